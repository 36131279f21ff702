#include "SystemAppearanceViews.h"

#include "editor/frame/PanelPieces.h"
#include "editor/frame/SecurityStatus.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/state/FinderApplyPlan.h"
#include "preview/DockVantrelPageTitle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PanelPieces;

namespace {

const QList<SystemAppearancePane> panes{SystemAppearancePane::windows, SystemAppearancePane::finder};

bool onFinder(const Varnokit& editor)
{
    return editor.state().systemAppearance.systemPane == SystemAppearancePane::finder;
}

} // namespace

QWidget* SystemAppearanceViews::systemAppearanceHeader(Varnokit& editor, QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("systemAppearanceHeader"));
    const Refreshes refreshes = refreshesOf(&editor, header);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* title = new DockVantrelPageTitle(QStringLiteral("System Appearance"), header);
    row->addWidget(title, 0, Qt::AlignVCenter);

    QStringList titles;
    for (SystemAppearancePane pane : panes)
        titles.append(SystemAppearancePanes::title(pane));
    const EditorBinding<SystemAppearancePane> pane{
        [&editor] { return editor.state().systemAppearance.systemPane; },
        [&editor](const SystemAppearancePane& chosen) {
            editor.changeState([chosen](VarnokitState& state) { state.systemAppearance.systemPane = chosen; });
        }};
    auto* picker = new SegmentedPicker(QStringLiteral("System Appearance pane"), titles,
                                       SegmentedPicker::choiceBinding(panes, pane), true, header);
    picker->setObjectName(QStringLiteral("systemPanePicker"));
    row->addWidget(picker, 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto* status = new SecurityStatus(&editor, header);
    status->setObjectName(QStringLiteral("securityStatus"));
    row->addWidget(status, 0, Qt::AlignVCenter);
    refreshes->push_back([&editor, picker, status] {
        picker->refresh();
        status->refresh();
        status->setVisible(onFinder(editor));
    });
    runAll(refreshes);
    return header;
}

QWidget* SystemAppearanceViews::systemAppearancePanel(Varnokit& editor, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("systemAppearancePanel"));
    const Refreshes refreshes = refreshesOf(&editor, panel);
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    QWidget* windows = windowsPanel(editor, panel);
    QWidget* finder = finderPanel(editor, panel);
    stack->addWidget(windows);
    stack->addWidget(finder);
    stack->addStretch(1);
    refreshes->push_back([&editor, windows, finder] {
        windows->setVisible(!onFinder(editor));
        finder->setVisible(onFinder(editor));
    });
    runAll(refreshes);
    return panel;
}

QWidget* SystemAppearanceViews::systemAppearanceActions(Varnokit& editor, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("systemAppearanceActions"));
    const Refreshes refreshes = refreshesOf(&editor, bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* reset = button(QStringLiteral("Reset to Apple Defaults"), QStringLiteral("resetSystemAppearance"));
    row->addWidget(reset);
    row->addStretch(1);
    auto* applyFinder = new ProminentButton(QString(), ProminentButton::Role::standard, bar);
    applyFinder->setObjectName(QStringLiteral("applyFinder"));
    auto* applyWindows =
        new ProminentButton(QStringLiteral("Apply to All Apps…"), ProminentButton::Role::standard, bar);
    applyWindows->setObjectName(QStringLiteral("applyWindows"));
    applyWindows->setAccessibleName(applyWindows->text());
    applyWindows->setToolTip(QStringLiteral("Apply the window corners and reopen your open apps."));
    row->addWidget(applyFinder);
    row->addWidget(applyWindows);

    QObject::connect(reset, &QPushButton::clicked, bar, [&editor] {
        if (onFinder(editor))
            editor.applyFinder(true);
        else
            editor.applyWindows(true, {});
    });
    QObject::connect(applyFinder, &QPushButton::clicked, bar, [&editor] { editor.applyFinder(false); });
    QObject::connect(applyWindows, &QPushButton::clicked, bar, [&editor] {
        editor.changeState([](VarnokitState& state) { state.systemAppearance.confirmReopenAll = true; });
    });
    refreshes->push_back([&editor, reset, applyFinder, applyWindows] {
        const bool finder = onFinder(editor);
        reset->setToolTip(finder ? QStringLiteral("Reset Finder corner settings and restart Finder.")
                                 : QStringLiteral("Reset the app window corner setting. Open apps pick it up when "
                                                  "reopened."));
        applyFinder->setVisible(finder);
        applyWindows->setVisible(!finder);
        const QString title =
            editor.lockedFinderSelection() ? QStringLiteral("Apply Sidebar") : QStringLiteral("Apply to Finder");
        applyFinder->setText(title);
        applyFinder->setAccessibleName(title);
        const bool blocked = editor.finderApplyBlocked();
        applyFinder->setEnabled(!blocked);
        applyFinder->setToolTip(blocked ? FinderApplyPlan::blockedHelp : FinderApplyPlan::applyHelp);
    });
    runAll(refreshes);
    return bar;
}
