/*
 * Builds the name sheet and keeps it in step with the editor's state. Typing and Cancel write into
 * the profiles state through changeState, Save hands over to the editor's saveProfile, and
 * stateChanged brings the widgets back in line through refresh. Whether the sheet saves or renames
 * hangs on renamingProfile alone.
 */
#include "SaveProfileSheet.h"

#include "editor/frame/Varnokit.h"
#include "editor/state/ProfileNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

SaveProfileSheet::SaveProfileSheet(Varnokit* editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_title(new QLabel(this)), m_name(new QLineEdit(this)),
      m_note(new QLabel(takenNote, this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_save(new QPushButton(this))
{
    setObjectName(QStringLiteral("saveProfileSheet"));
    m_title->setObjectName(QStringLiteral("saveProfileTitle"));
    QFont headline = m_title->font();
    headline.setWeight(QFont::DemiBold);
    m_title->setFont(headline);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_name->setPlaceholderText(QStringLiteral("Profile name"));
    m_note->setObjectName(QStringLiteral("profileNameNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setForegroundRole(QPalette::PlaceholderText);
    // The note keeps its room while hidden, so the sheet does not jump as the name is typed.
    QSizePolicy keepsRoom = m_note->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_note->setSizePolicy(keepsRoom);
    QFont footnote = m_note->font();
    footnote.setPointSizeF(footnote.pointSizeF() * 0.85);
    m_note->setFont(footnote);
    m_cancel->setObjectName(QStringLiteral("cancelSaveProfile"));
    // Buttons in a dialog are auto-default, so a focused Cancel would answer Return itself;
    // without that, Return still goes to Save.
    m_cancel->setAutoDefault(false);
    m_save->setObjectName(QStringLiteral("saveProfile"));
    m_save->setDefault(true);
    // Escape clicks Cancel, so both clear showSaveProfile by one path.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, m_cancel, &QPushButton::click);
    escape->setContext(Qt::WidgetWithChildrenShortcut);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel, 0, Qt::AlignVCenter);
    buttons->addWidget(m_save, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    column->addWidget(m_title);
    column->addWidget(m_name);
    column->addWidget(m_note);
    column->addLayout(buttons);

    // textEdited follows the user's typing and not setText, so refresh can fill the field without
    // starting another state change.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor->changeState([&text](VarnokitState& state) { state.profiles.profileName = text; });
    });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { m_editor->changeState([](VarnokitState& state) { state.profiles.showSaveProfile = false; }); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_save->isEnabled())
            m_editor->saveProfile();
    });
    connect(editor, &Varnokit::stateChanged, this, &SaveProfileSheet::refresh);
    // Fills the title, name and buttons before the first state change arrives.
    refresh();
}

void SaveProfileSheet::refresh()
{
    const ProfilesState& profiles = m_editor->state().profiles;
    const bool renaming = profiles.renamingProfile.has_value();
    m_title->setText(renaming ? QStringLiteral("Rename Dock Profile") : QStringLiteral("Save Dock Profile"));
    m_save->setText(renaming ? QStringLiteral("Rename") : QStringLiteral("Save"));
    // setText moves the cursor to the end and drops the undo history, so equal text is left alone;
    // otherwise each key typed in the middle of a name would throw the cursor to its end.
    if (m_name->text() != profiles.profileName)
        m_name->setText(profiles.profileName);
    const QString name = ProfileNames::trimmed(profiles.profileName);
    const bool tooLong = ProfileNames::characterCount(name) > ProfileNames::longestName;
    // The length note wins: a name that is too long is not looked up at all. The profile being
    // renamed goes along, so that its own name does not count as taken.
    const bool taken = !tooLong && m_editor->profileNameTaken(name, profiles.renamingProfile);
    // A hidden note keeps its last text, so its room stays one line.
    if (tooLong || taken)
        m_note->setText(tooLong ? longNote : takenNote);
    m_note->setVisible(tooLong || taken);
    // An empty name brings up no note but still leaves Save disabled.
    m_save->setEnabled(ProfileNames::acceptable(profiles.list, profiles.profileName, profiles.renamingProfile));
}
