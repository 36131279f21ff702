/*
 * Lists the saved profiles in a sheet and hands the user's choice back to the editor. The
 * constructor builds the fixed parts, and refresh() brings the rest in line with the editor
 * whenever its state, its busy flag or its setup changes. refresh() first lets rebuildRows()
 * replace the rows if the ids or names differ, then updates selection, enabling and samples in
 * place. Rows and profiles are matched by position, so that order must be kept. Choosing a row or
 * importing closes the sheet before the editor acts.
 */
#include "ProfileBrowser.h"

#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/PageSymbol.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"
#include "preview/PreviewChoiceButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int sampleWidth = 98;

// Returns a copy, so the result stays valid if the editor's list changes afterwards, and nothing
// if the id is no longer in the list.
std::optional<DockProfile> profileWithId(const Varnokit& editor, const QUuid& id)
{
    for (const DockProfile& profile : editor.state().profiles.list) {
        if (profile.id == id)
            return profile;
    }
    return std::nullopt;
}

} // namespace

ProfileBrowser::ProfileBrowser(Varnokit& editor, QWidget* parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("profileBrowser"));
    setWindowTitle(QStringLiteral("My Profiles"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    column->setSpacing(12);
    // Keeps the dialog at its layout's size hint, so it grows and shrinks by itself when refresh()
    // swaps the empty text for the list or alters the list's height.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // 390 less 20 on either side leaves 350 for the texts and the list.
    const int inner = sheetWidth - 2 * sheetPadding;
    column->addWidget(new DockVantrelPageTitle(QStringLiteral("My Profiles"), this));
    auto* explanation = new QLabel(
        QStringLiteral("Profiles include Dock appearance and icon effects, plus layout and behavior when included."),
        this);
    explanation->setWordWrap(true);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    explanation->setFixedWidth(inner);
    column->addWidget(explanation);

    m_empty = new QLabel(QStringLiteral("Save your current Dock settings to use them again."), this);
    m_empty->setObjectName(QStringLiteral("profileBrowserEmpty"));
    m_empty->setWordWrap(true);
    m_empty->setFixedWidth(inner);
    QFont callout = m_empty->font();
    callout.setPointSizeF(callout.pointSizeF() * 0.92);
    m_empty->setFont(callout);
    column->addWidget(m_empty);

    m_list = new QScrollArea(this);
    m_list->setObjectName(QStringLiteral("profileBrowserList"));
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setFixedWidth(inner);
    auto* rows = new QWidget;
    m_rowColumn = new QVBoxLayout(rows);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(7);
    // The stretch stays last and takes up spare height, so the rows gather at the top.
    m_rowColumn->addStretch(1);
    m_list->setWidget(rows);
    column->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    m_import = PanelPieces::button(QStringLiteral("Import Profile…"), QStringLiteral("importProfile"));
    m_done = PanelPieces::button(QStringLiteral("Done"), QStringLiteral("profileBrowserDone"));
    // In a dialog a focused auto-default button takes over the Return key; turning that off here
    // leaves Done as the default.
    m_import->setAutoDefault(false);
    m_done->setDefault(true);
    buttons->addWidget(m_import);
    buttons->addStretch(1);
    buttons->addWidget(m_done);
    column->addLayout(buttons);

    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_import, &QPushButton::clicked, this, [this] {
        // Checked again at the click, in addition to the disabling in refresh().
        if (m_editor.busy())
            return;
        accept();
        // The open panel comes once the sheet has gone, over the window.
        QPointer<QWidget> window(parentWidget());
        // The lambda holds the editor and not the sheet, which may be deleted by the time it runs.
        // The editor is also the timer's context, so the call is dropped if the editor goes first,
        // and the QPointer turns null if the window does.
        QTimer::singleShot(0, &m_editor, [root = &m_editor, window] { root->importTheme(window); });
    });
    connect(&editor, &Varnokit::stateChanged, this, &ProfileBrowser::refresh);
    connect(&editor, &Varnokit::busyChanged, this, &ProfileBrowser::refresh);
    connect(&editor, &Varnokit::setupArrived, this, &ProfileBrowser::refresh);
    refresh();
}

void ProfileBrowser::refresh()
{
    rebuildRows();
    const QList<DockProfile>& profiles = m_editor.state().profiles.list;
    m_empty->setVisible(profiles.isEmpty());
    m_list->setVisible(!profiles.isEmpty());
    const bool busy = m_editor.busy();
    m_import->setEnabled(!busy);
    // Testing both sizes keeps the lookup in range even if rows and profiles should differ in
    // number.
    for (qsizetype i = 0; i < m_rows.size() && i < profiles.size(); ++i) {
        PreviewChoiceButton* row = m_rows.at(i);
        const DockProfile& profile = profiles.at(i);
        const bool selected = m_editor.state().profiles.selectedProfile == profile.id;
        row->setSelected(selected);
        // A click on a checkable button flips its check by itself; setting it from the state here
        // makes the editor's selection decide.
        row->setChecked(selected);
        // No profile is loaded under a running apply.
        row->setEnabled(!busy && !m_editor.profileNeedsNativeTheme(profile));
        if (auto* check = row->findChild<QLabel*>(QStringLiteral("profileCheckmark")))
            check->setVisible(selected);
        // The style is set on every refresh because rebuildRows() compares only ids and names, so
        // a changed look reaches an existing row only here.
        if (auto* sample = row->findChild<DockPreviewWidget*>())
            sample->setStyle(profile.style);
    }
    int height = 0;
    for (PreviewChoiceButton* row : std::as_const(m_rows))
        height += row->sizeHint().height();
    // Three rows 50 high need 150 plus two gaps of 7, so 164. Five need 278, which is cut to 220
    // and scrolls. The max keeps an empty list from subtracting a gap.
    height += int(std::max<qsizetype>(0, m_rows.size() - 1)) * m_rowColumn->spacing();
    m_list->setFixedHeight(std::min(height, listHeight));
}

void ProfileBrowser::rebuildRows()
{
    QList<QPair<QUuid, QString>> shown;
    for (const DockProfile& profile : m_editor.state().profiles.list)
        shown.append({profile.id, profile.name});
    // Stopping here keeps the existing rows, and with them the keyboard focus and scroll position,
    // when only the selection, a style or the busy flag has changed.
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Deferred deletion lets a row whose click handler is still running finish first.
    for (PreviewChoiceButton* row : std::as_const(m_rows))
        row->deleteLater();
    m_rows.clear();
    QWidget* holder = m_list->widget();
    const QColor ink = palette().color(QPalette::WindowText);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        auto* row = new PreviewChoiceButton(holder);
        row->setObjectName(QStringLiteral("profileBrowserRow"));
        row->setCheckable(true);
        row->setFocusPolicy(Qt::StrongFocus);
        row->setAccessibleName(shown.at(i).second);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(5, 5, 5, 5);
        line->setSpacing(8);
        auto* sample = new DockPreviewWidget(DockStyle(), DockLayout::defaults(), true, row);
        sample->change([](DockPreview& preview) { preview.setMiniature(true); });
        sample->setFixedWidth(sampleWidth);
        // Here and on the labels below, this lets a click pass through to the row, so its whole
        // area works as one button.
        sample->setAttribute(Qt::WA_TransparentForMouseEvents);
        sample->setAccessibleName(QString());
        line->addWidget(sample);
        auto* name = new QLabel(row);
        name->setObjectName(QStringLiteral("profileName"));
        // A name that contains markup is shown as typed.
        name->setTextFormat(Qt::PlainText);
        name->setText(shown.at(i).second);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(name, 1);
        auto* check = new QLabel(row);
        check->setObjectName(QStringLiteral("profileCheckmark"));
        const int side = fontMetrics().height();
        check->setPixmap(PageSymbol::pixmap(QStringLiteral("checkmark"), side, ink, devicePixelRatioF()));
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(check);
        // Inserting at the row's own index puts it ahead of the stretch and of old rows still
        // waiting for deletion.
        m_rowColumn->insertWidget(int(i), row);
        m_rows.append(row);
        // Captures the id and not the position or the profile, so the click finds the profile as
        // it is at that moment.
        connect(row, &QAbstractButton::clicked, this, [this, id = shown.at(i).first] {
            if (m_editor.busy())
                return;
            // Looked up and copied before accept(), whose finished signal can set off state
            // changes. If the profile has gone, the sheet just closes.
            const std::optional<DockProfile> profile = profileWithId(m_editor, id);
            accept();
            if (profile)
                m_editor.selectDockProfile(*profile);
        });
    }
}
