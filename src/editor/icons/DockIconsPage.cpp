#include "DockIconsPage.h"

#include "DockIconsPanelView.h"
#include "editor/frame/DockActionsView.h"
#include "editor/frame/Varnokit.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

QWidget* DockIconsPage::makeContent(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("dockIconsPage"));
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(24, 24, 24, 24);
    contentColumn->addWidget(dockIconsPanel(m_editor, content));
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("dockIconsPageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    auto* divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    auto* holder = new QWidget(page);
    auto* bar = new QVBoxLayout(holder);
    bar->setContentsMargins(24, 12, 24, 12);
    bar->addWidget(new DockActionsView(&m_editor, DockResetArea::iconStyle, holder));
    QObject::connect(&m_editor, &Varnokit::busyChanged, holder, [holder](bool busy) { holder->setEnabled(!busy); });
    holder->setEnabled(!m_editor.busy());

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    column->addWidget(divider);
    column->addWidget(holder);
    return page;
}

QWidget* DockIconsPage::dockIconsPanel(Varnokit& editor, QWidget* parent)
{
    return new DockIconsPanelView(&editor, parent);
}
