/*
 * Runs the welcome sheet as one column in which all pages' widgets exist from the start and are
 * shown or hidden by page. Buttons and picker never alter the widgets directly: they change the
 * page or the style in the editor's state, and the editor's signal leads back to refresh, which
 * redraws the sheet from that state. On the last page the main button closes the sheet and hands
 * the chosen style over to the Dock page.
 */
#include "WelcomeSheet.h"

#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plain text keeps Qt from reading markup into the string. The caller still has to fix the width,
// which decides how many lines the text wraps to.
QLabel* wrapped(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Builds the widgets of all pages, connects them and ends with a refresh, which gives the title,
// the picker and the page their first content.
WelcomeSheet::WelcomeSheet(Varnokit& editor, QWidget* parent)
    : QDialog(parent), m_editor(editor), m_title(new DockVantrelPageTitle(QString(), this))
{
    setObjectName(QStringLiteral("welcomeSheet"));
    setWindowTitle(QStringLiteral("Welcome to Dock Vantrel"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    column->setSpacing(16);
    // Ties the dialog to its layout's size hint: it shrinks or grows with the page's visible
    // widgets and can't be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    m_title->setObjectName(QStringLiteral("welcomeTitle"));
    column->addWidget(m_title);

    m_sample = new DockPreviewWidget(DockStyle(), DockLayout::defaults(), true, this);
    m_sample->setObjectName(QStringLiteral("welcomeSample"));
    // The width inside the padding: 510 - 2 * 24 = 462.
    m_sample->setFixedWidth(sheetWidth - 2 * sheetPadding);
    column->addWidget(m_sample);
    m_introduction = wrapped(
        QStringLiteral("Personalize the Dock that came with your Mac. Start with a style, then fine-tune the details."),
        QStringLiteral("welcomeIntroduction"), this);
    column->addWidget(m_introduction);

    m_styleRow = new QWidget(this);
    auto* styleColumn = new QVBoxLayout(m_styleRow);
    styleColumn->setContentsMargins(0, 0, 0, 0);
    styleColumn->setSpacing(8);
    auto* pickerRow = new QHBoxLayout;
    auto* pickerLabel = new QLabel(QStringLiteral("Style preview"), m_styleRow);
    m_picker = new QComboBox(m_styleRow);
    m_picker->setObjectName(QStringLiteral("welcomeStyle"));
    m_picker->setAccessibleName(pickerLabel->text());
    pickerLabel->setBuddy(m_picker);
    pickerRow->addWidget(pickerLabel);
    pickerRow->addWidget(m_picker, 1);
    styleColumn->addLayout(pickerRow);
    m_styleNote = wrapped(QStringLiteral("Explore any style here. Your Mac keeps its current appearance until you "
                                         "apply a supported style."),
                          QStringLiteral("welcomeStyleNote"), m_styleRow);
    QFont callout = m_styleNote->font();
    callout.setPointSizeF(callout.pointSizeF() * 0.92);
    m_styleNote->setFont(callout);
    m_styleNote->setForegroundRole(QPalette::PlaceholderText);
    styleColumn->addWidget(m_styleNote);
    column->addWidget(m_styleRow);

    m_permissions = wrapped(QStringLiteral("Accessibility keeps tint aligned and lets you select windows. Screen "
                                           "Recording supplies their live thumbnails. You can review both in "
                                           "Permissions & Security."),
                            QStringLiteral("welcomePermissions"), this);
    column->addWidget(m_permissions);
    // The fixed width gives the wrapped labels a definite height, and the sheet stays equally wide
    // on each page.
    for (QLabel* text : {m_introduction, m_permissions})
        text->setFixedWidth(sheetWidth - 2 * sheetPadding);
    m_styleRow->setFixedWidth(sheetWidth - 2 * sheetPadding);

    column->addWidget(PanelPieces::divider());
    auto* buttons = new QHBoxLayout;
    m_skip = PanelPieces::button(QStringLiteral("Skip"), QStringLiteral("welcomeSkip"));
    m_back = PanelPieces::button(QStringLiteral("Back"), QStringLiteral("welcomeBack"));
    m_main = PanelPieces::button(QStringLiteral("Continue"), QStringLiteral("welcomeContinue"));
    // Return presses the main button. The other two give up autoDefault, as a dialog would
    // otherwise make either of them the default while it has the focus.
    m_main->setDefault(true);
    m_skip->setAutoDefault(false);
    m_back->setAutoDefault(false);
    buttons->addWidget(m_skip);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_main);
    column->addLayout(buttons);

    // Skipping leaves page and style in the editor's state as they are.
    connect(m_skip, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_back, &QPushButton::clicked, this, [this] {
        // Stops at the first page: from 2 to 1, from 0 to 0.
        m_editor.changeState(
            [](VarnokitState& state) { state.welcome.welcomePage = std::max(0, state.welcome.welcomePage - 1); });
    });
    connect(m_main, &QPushButton::clicked, this, &WelcomeSheet::advance);
    // The activated signal comes only from the user's choice, so filling the picker and setting
    // its index in refresh do not write back to the state.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        const std::optional<DockPreset> preset = DockPresets::fromRawValue(m_picker->itemData(index).toString());
        if (preset)
            m_editor.changeState([preset](VarnokitState& state) { state.welcome.welcomeStyle = *preset; });
    });
    // The styles on offer depend on the editor's locked features as well as on its state, so both
    // signals lead to a refresh.
    connect(&editor, &Varnokit::stateChanged, this, &WelcomeSheet::refresh);
    connect(&editor, &Varnokit::setupArrived, this, &WelcomeSheet::refresh);
    refresh();
}

// Derives everything that varies from the editor's state and keeps nothing of its own, so it can
// be called at any time and as often as needed.
void WelcomeSheet::refresh()
{
    const WelcomeSheetState& welcome = m_editor.state().welcome;
    const bool nativeAvailable = !m_editor.lockedFeatures();
    // A stored page outside the range shows the nearest valid one; the state itself is not
    // corrected.
    const int page = std::clamp(welcome.welcomePage, 0, WelcomeSheetState::lastPage);
    const DockPreset chosen = welcome.chosenStyle(nativeAvailable);
    m_title->setText(WelcomeSheetState::title(page));

    const QList<DockPreset> offered = WelcomeSheetState::offeredStyles(nativeAvailable);
    QStringList shown;
    // Title and raw value are compared together, since a title can depend on nativeAvailable while
    // the preset stays the same.
    for (int i = 0; i < m_picker->count(); ++i)
        shown.append(m_picker->itemText(i) + QLatin1Char('\n') + m_picker->itemData(i).toString());
    QStringList wanted;
    for (DockPreset preset : offered)
        wanted.append(DockPresets::title(preset, nativeAvailable) + QLatin1Char('\n') + DockPresets::rawValue(preset));
    // The entries are rebuilt only when they differ, so a mere change of page or style does not
    // empty the picker.
    if (shown != wanted) {
        m_picker->clear();
        for (DockPreset preset : offered)
            m_picker->addItem(DockPresets::title(preset, nativeAvailable), DockPresets::rawValue(preset));
    }
    // The index is set even without a rebuild, as the style may have changed. A style that is not
    // on offer gives -1, an empty selection.
    m_picker->setCurrentIndex(m_picker->findData(DockPresets::rawValue(chosen)));

    // A preset without an applicable look is shown as a default DockStyle.
    const std::optional<DockStyle> look = DockPresets::applicableAppearance(chosen, Glass::system, nativeAvailable);
    m_sample->setStyle(look.value_or(DockStyle()));
    // The sample serves pages 0 and 1; each text block below belongs to a single page.
    m_sample->setVisible(page < 2);
    m_introduction->setVisible(page == 0);
    m_styleRow->setVisible(page == 1);
    m_permissions->setVisible(page == 2);
    m_back->setVisible(page > 0);
    m_main->setText(page < WelcomeSheetState::lastPage ? QStringLiteral("Continue")
                                                       : QStringLiteral("Open Dock Appearance"));
    // Follows the text, so a screen reader hears the button's present action.
    m_main->setAccessibleName(m_main->text());
    // The sheet takes its new page's size at once.
    layout()->activate();
}

// Moves one page on, or from the last page leaves for the Dock page.
void WelcomeSheet::advance()
{
    const WelcomeSheetState& welcome = m_editor.state().welcome;
    // The page is raised only while below the last one, so the button cannot push it past the end.
    if (welcome.welcomePage < WelcomeSheetState::lastPage) {
        m_editor.changeState([](VarnokitState& state) { ++state.welcome.welcomePage; });
        return;
    }
    // Copied before the sheet closes and the state changes below, so none of them can alter which
    // style is handed over.
    const DockPreset chosen = welcome.chosenStyle(!m_editor.lockedFeatures());
    accept();
    // The section and its Appearance pane are set first, so the style is previewed with its pane
    // already chosen.
    m_editor.selectSection(EditorSection::dock);
    m_editor.changeState([](VarnokitState& state) { state.dock.dockPane = DockPane::appearance; });
    if (chosen != DockPreset::apple)
        m_editor.previewPreset(chosen);
}
