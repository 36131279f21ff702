#include "PanelPieces.h"

#include "ActionControls.h"
#include "Varnokit.h"
#include "editor/kit/ReadableToggle.h"
#include "extras/DockWidgets.h"

#include <QCheckBox>
#include <QLabel>

namespace PanelPieces {

Refreshes refreshesOf(Varnokit* editor, QWidget* view)
{
    auto refreshes = std::make_shared<std::vector<std::function<void()>>>();
    const auto all = [refreshes] { runAll(refreshes); };
    QObject::connect(editor, &Varnokit::stateChanged, view, all);
    QObject::connect(editor, &Varnokit::busyChanged, view, all);
    QObject::connect(editor, &Varnokit::setupArrived, view, all);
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
    for (const std::function<void()>& refresh : *refreshes)
        refresh();
}

QLabel* note(const QString& text, const QString& name, double scale)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    QSizePolicy wide = label->sizePolicy();
    wide.setHorizontalPolicy(QSizePolicy::Expanding);
    label->setSizePolicy(wide);
    return label;
}

ReadableToggle* toggle(const QString& title, const QString& name, EditorBinding<bool> binding,
                       const Refreshes& refreshes)
{
    auto* made = new ReadableToggle(title, std::move(binding));
    made->setObjectName(name);
    made->box()->setObjectName(name + QStringLiteral("Box"));
    refreshes->push_back([made] { made->refresh(); });
    return made;
}

ReadableToggle* reapplyAtLogin(Varnokit* editor, QWidget* view, const Refreshes& refreshes)
{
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
