/*
 * Builds the pane for the corners of app windows: a preview, five corner styles, a radius slider
 * for the custom style and a footnote. Choices and slider write to the page's draft in the
 * editor's state, and the refresh step reads that draft back into the widgets. Preview and
 * footnote both rest on the radius the editor proposes for the draft, so they cannot disagree
 * about it.
 */
#include "SystemAppearanceViews.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/VisualChoices.h"
#include "preview/WindowAppearancePreviewWidget.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace PanelPieces;

namespace {

// Without a proposed radius the window is drawn with 16 and marked as not custom. The test is for
// presence, not for value: a proposal of 0 is drawn with 0 and counts as custom.
WindowAppearancePreview windowPreview(const Varnokit& editor)
{
    const std::optional<int> proposal = editor.proposedWindowRadius();
    return WindowAppearancePreview(WindowAppearancePreview::Mode::appWindow(), proposal ? *proposal : 16,
                                   WindowAppearancePreview::FinderFocus::sidebar, proposal.has_value());
}

} // namespace

QWidget* SystemAppearanceViews::windowsPanel(Varnokit& editor, QWidget* parent)
{
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("windowsPanel"));
    const Refreshes refreshes = refreshesOf(&editor, pane);
    auto* stack = new QVBoxLayout(pane);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);

    auto* preview = new WindowAppearancePreviewWidget(windowPreview(editor), pane);
    preview->setObjectName(QStringLiteral("windowPreview"));
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(preview);

    // The second number is the enum's raw value, which the callback below turns back into a
    // choice.
    const QList<VisualChoices::Option> options{
        {QStringLiteral("Sharp"), int(WindowCornerChoice::sharp), 0},
        {QStringLiteral("Subtle"), int(WindowCornerChoice::subtle), 4},
        {QStringLiteral("System Default"), int(WindowCornerChoice::systemDefault), 7},
        {QStringLiteral("Rounded"), int(WindowCornerChoice::rounded), 12},
        {QStringLiteral("Custom"), int(WindowCornerChoice::custom), 9}};
    auto* choices = new VisualChoices(
        QStringLiteral("Window corner styles"), options, false,
        [&editor](int value) {
            const std::optional<WindowCornerChoice> choice = WindowCornerChoices::fromRawValue(value);
            // A value that belongs to no choice leaves the draft as it was.
            if (!choice)
                return;
            // Only the style changes; windowRadius keeps its value, so returning to Custom brings
            // back the radius set before.
            editor.changeState([choice](VarnokitState& state) { state.systemAppearance.windowCornerChoice = *choice; });
        },
        pane);
    choices->setObjectName(QStringLiteral("windowChoices"));
    stack->addWidget(choices);

    DashboardSlider* radius = editor.dashboardSlider(
        QStringLiteral("Corner radius"),
        {[&editor] { return editor.state().systemAppearance.windowRadius; },
         [&editor](const double& value) {
             editor.changeState([value](VarnokitState& state) { state.systemAppearance.windowRadius = value; });
         }},
        0, 48, 1, QStringLiteral(" pt"), pane);
    radius->setObjectName(QStringLiteral("windowRadius"));
    stack->addWidget(radius);

    // Starts empty, since its text depends on the draft and is set by the refresh.
    QLabel* footnote = note(QString(), QStringLiteral("windowsFootnote"), 0.85);
    stack->addWidget(footnote);

    refreshes->push_back([&editor, preview, choices, radius, footnote] {
        const SystemAppearancePageState& system = editor.state().systemAppearance;
        preview->setPreview(windowPreview(editor));
        choices->setSelected(int(editor.state().systemAppearance.windowCornerChoice));
        // The slider matters to Custom alone and is hidden for the other four styles.
        radius->setVisible(system.windowCornerChoice == WindowCornerChoice::custom);
        // The wording depends on whether the proposed radius matches the one last recorded as
        // applied.
        footnote->setText(WindowCornerChoices::footnote(
            WindowCornerChoices::matchesApplied(editor.proposedWindowRadius(), system.appliedWindowRadius)));
    });
    // Needed once here for the footnote's text, the marked style and the slider's visibility.
    runAll(refreshes);
    return pane;
}
