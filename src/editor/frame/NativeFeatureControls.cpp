/*
 * Disables a group of controls while a feature gate gives a reason, and turns clicks on them into
 * a request to show the requirements. An event filter spreads from the container to its
 * descendants and swallows mouse presses and releases before the controls see them, asking the
 * gate afresh each time. The enabled state and the note are updated by refresh instead, once at
 * construction and then on the editor's state changes.
 */
#include "NativeFeatureControls.h"

#include "FeatureGates.h"
#include "FeatureRequirement.h"
#include "Varnokit.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <utility>

NativeFeatureControls::NativeFeatureControls(Varnokit* editor, const QString& title, bool showNote, bool forFinder,
                                             QWidget* parent)
    : QWidget(parent), m_editor(editor), m_forFinder(forFinder), m_controls(new QWidget),
      m_stack(new QVBoxLayout(m_controls))
{
    setObjectName(QStringLiteral("nativeFeatureControls"));
    // Its rows take the card's width, as the card's other rows do.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (showNote) {
        m_note = new FeatureRequirement(editor, title, std::nullopt);
        column->addWidget(m_note);
    }
    m_controls->setObjectName(QStringLiteral("nativeControls"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(10);
    column->addWidget(m_controls);
    // The container is watched before it holds a control, so controls added later reach the filter
    // through its ChildAdded events.
    watch(m_controls);
    connect(editor, &Varnokit::stateChanged, this, &NativeFeatureControls::refresh);
    refresh();
}

void NativeFeatureControls::addControl(QWidget* control)
{
    m_stack->addWidget(control);
}

std::optional<QString> NativeFeatureControls::block() const
{
    return FeatureGates::block(m_editor->state().setup, m_forFinder);
}

void NativeFeatureControls::refresh()
{
    const std::optional<QString> reason = block();
    m_controls->setEnabled(!reason);
    if (m_note)
        m_note->setReason(reason);
}

void NativeFeatureControls::watch(QObject* object)
{
    // Installing the same filter again moves it instead of doubling it, so an object met twice
    // still passes each event here once.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

// Disabled buttons keep the clicks they get, so the group takes every click in its controls' area before the
// controls see it: while locked, a press and release there open the requirements. Nothing stands over the controls
// for assistive technologies.
bool NativeFeatureControls::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // ChildAdded can be sent before the child's constructor has finished, so the child is used
        // only as a QObject here.
        watch(static_cast<QChildEvent*>(event)->child());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!locked())
            return false;
        // Only a left press arms the click; a press of another button disarms it.
        m_pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonRelease: {
        if (!locked())
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool inside = widget && widget->rect().contains(mouse->position().toPoint());
        // The exchange clears the press whatever the outcome: a left press released outside the
        // watched widget opens nothing and leaves nothing armed for the next release.
        if (std::exchange(m_pressed, false) && mouse->button() == Qt::LeftButton && inside)
            m_editor->showRequirements();
        return true;
    }
    default:
        return false;
    }
}
