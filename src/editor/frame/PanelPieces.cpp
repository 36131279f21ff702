/*
 * Builds small widgets for settings panes and ties them to one shared list of callbacks.
 * refreshesOf connects the editor's signals to that list, toggle appends to it, and runAll calls
 * the entries in the order they were added. The connections share the list itself and not a copy,
 * so pieces added after connecting are refreshed too.
 */
#include "PanelPieces.h"

#include "ActionControls.h"
#include "Varnokit.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SecondaryText.h"
#include "extras/DockWidgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace PanelPieces {

Refreshes refreshesOf(Varnokit* editor, QWidget* view)
{
    auto refreshes = std::make_shared<std::vector<std::function<void()>>>();
    // The lambda holds its own reference, so the list outlives the caller's pointer for as long as
    // a connection remains. The view is the context of those connections, which end with it.
    const auto all = [refreshes] {
        runAll(refreshes);
    };
    QObject::connect(editor, &Varnokit::stateChanged, view, all);
    QObject::connect(editor, &Varnokit::busyChanged, view, all);
    QObject::connect(editor, &Varnokit::setupArrived, view, all);
    // A setting changed elsewhere, as from the application's menu, shows here too.
    QObject::connect(&editor->settings(), &AppSettings::changed, view, all);
    // The widgets object may be null, and is looked up only this once, when the view is set up.
    if (DockWidgets* widgets = editor->dockWidgets()) {
        QObject::connect(widgets, &DockWidgets::selectedChanged, view, all);
        QObject::connect(widgets, &DockWidgets::startsAtLoginChanged, view, all);
        QObject::connect(widgets, &DockWidgets::noticeChanged, view, all);
        QObject::connect(widgets, &DockWidgets::needsLoginApprovalChanged, view, all);
    }
    return refreshes;
}

void runAll(const Refreshes& refreshes)
{
    // The loop walks the live vector, so a refresh must not add to the list: push_back could
    // reallocate it and invalidate the loop's iterators.
    for (const std::function<void()>& refresh : *refreshes)
        refresh();
}

QLabel* note(const QString& text, const QString& name, double scale)
{
    QLabel* label = SecondaryText::label(text, name, scale, true);
    // Only the horizontal part changes, so the height-for-width flag of a wrapping label survives.
    QSizePolicy wide = label->sizePolicy();
    wide.setHorizontalPolicy(QSizePolicy::Expanding);
    label->setSizePolicy(wide);
    return label;
}

QPushButton* button(const QString& title, const QString& name)
{
    // "&" stands for itself, not for a shortcut.
    auto* made = new QPushButton(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    made->setObjectName(name);
    // The accessible name takes the title as given: "A & B" is handed to the button as "A && B"
    // but announced with a single "&".
    made->setAccessibleName(title);
    return made;
}

QWidget* divider()
{
    // The line sits in a widget that takes the card's width, whatever the alignment of the card's column.
    auto* space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(space);
    column->setContentsMargins(0, 2, 0, 2);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    column->addWidget(line);
    return space;
}

ReadableToggle* toggle(const QString& title, const QString& name, EditorBinding<bool> binding,
                       const Refreshes& refreshes)
{
    auto* made = new ReadableToggle(title, std::move(binding));
    made->setObjectName(name);
    made->box()->setObjectName(name + QStringLiteral("Box"));
    // The callback holds a bare pointer, so the toggle must not be destroyed while the list can
    // still run.
    refreshes->push_back([made] { made->refresh(); });
    return made;
}

ReadableToggle* reapplyAtLogin(Varnokit* editor, QWidget* view, const Refreshes& refreshes)
{
    // The binding stores no value of its own: reads ask the editor's startup state, and writes go
    // through setStartupEnabled.
    ReadableToggle* made = toggle(QStringLiteral("Reapply Dock appearance at login"), QStringLiteral("reapplyAtLogin"),
                                  {[editor] { return editor->state().startup.enabled; },
                                   [editor](const bool& on) {
                                       editor->setStartupEnabled(on);
                                   }},
                                  refreshes);
    (new ActionControls(editor, view))->add(made);
    return made;
}

} // namespace PanelPieces
