#include "DockPage.h"

#include "DockPanelView.h"
#include "editor/frame/DockActionBar.h"
#include "editor/frame/DockActionsView.h"
#include "editor/frame/Varnokit.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The Tab key goes through the page's controls, then the action bar's, whatever order they were made in (the
// panel makes some late, as their pictures arrive), and then on past the page.
class BarLastPage : public QWidget
{
public:
    using QWidget::QWidget;
    QWidget* bar = nullptr;

protected:
    bool focusNextPrevChild(bool next) override
    {
        QWidget* focus = QApplication::focusWidget();
        if (!bar || !focus || !isAncestorOf(focus))
            return QWidget::focusNextPrevChild(next);
        QList<QWidget*> stops;
        QList<QWidget*> barStops;
        for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
            if (isAncestorOf(widget) && takesTab(widget))
                (bar->isAncestorOf(widget) ? barStops : stops).append(widget);
        }
        stops += barStops;
        const qsizetype at = stops.indexOf(focus);
        if (at < 0)
            return QWidget::focusNextPrevChild(next);
        const qsizetype to = at + (next ? 1 : -1);
        QWidget* target = to >= 0 && to < stops.size() ? stops.at(to) : outside(next);
        if (!target)
            target = next ? stops.first() : stops.last();
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    bool takesTab(const QWidget* widget) const
    {
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(this) &&
               !widget->focusProxy();
    }

    // The first control past the page in the window's order, either way.
    QWidget* outside(bool next) const
    {
        QWidget* start = const_cast<BarLastPage*>(this);
        for (QWidget* widget = next ? start->nextInFocusChain() : start->previousInFocusChain(); widget != start;
             widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
            if (!isAncestorOf(widget) && widget->window() == window() && widget != window() &&
                (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible() &&
                !widget->focusProxy())
                return widget;
        }
        return nullptr;
    }
};

} // namespace

QWidget* DockPage::makeContent(QWidget* parent)
{
    auto* page = new BarLastPage(parent);
    page->setObjectName(QStringLiteral("dockPage"));
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(24, 24, 24, 24);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("dockPageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(content);
    // Made before the bar, so the Tab key coming from the sidebar reaches the page's controls before the bar's.
    contentColumn->addWidget(dockPanel(m_editor, content));

    auto* divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    m_barHolder = new QWidget(page);
    page->bar = m_barHolder;
    auto* bar = new QVBoxLayout(m_barHolder);
    bar->setContentsMargins(24, 12, 24, 12);
    // The bar ignores input while an action runs, as the page above it does.
    QObject::connect(&m_editor, &Varnokit::busyChanged, m_barHolder,
                     [holder = m_barHolder](bool busy) { holder->setEnabled(!busy); });
    m_barHolder->setEnabled(!m_editor.busy());
    QObject::connect(&m_editor, &Varnokit::stateChanged, m_barHolder, [this] { followResetArea(); });
    followResetArea();

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    column->addWidget(divider);
    column->addWidget(m_barHolder);
    return page;
}

void DockPage::followResetArea()
{
    const DockResetArea area = DockActionBar::resetArea(DockActionBar::Section::dock, m_editor.state().dock.dockPane);
    if (auto* shown = qobject_cast<DockActionsView*>(m_bar); shown && shown->area() == area)
        return;
    // A click on the old bar may be what changed the area: it goes once that click is over.
    if (m_bar) {
        m_bar->hide();
        m_bar->deleteLater();
    }
    m_bar = dockActions(m_editor, area, m_barHolder);
    m_barHolder->layout()->addWidget(m_bar);
}

QWidget* DockPage::dockPanel(Varnokit& editor, QWidget* parent)
{
    return new DockPanelView(&editor, parent);
}

QWidget* DockPage::dockActions(Varnokit& editor, DockResetArea area, QWidget* parent)
{
    return new DockActionsView(&editor, area, parent);
}
