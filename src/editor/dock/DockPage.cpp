#include "DockPage.h"

#include "DockActionBar.h"
#include "DockActionsView.h"
#include "DockPanelView.h"
#include "editor/frame/Varnokit.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

QWidget* DockPage::makeContent(QWidget* parent)
{
    auto* page = new QWidget(parent);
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

    auto* divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    m_barHolder = new QWidget(page);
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
    contentColumn->addWidget(dockPanel(m_editor, content));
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
