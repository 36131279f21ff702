/*
 * Wraps a new PermissionsPanel in a 24-point margin and a frameless scroll area that resizes it
 * with the page; the stretch below keeps the panel at the top when there is height to spare.
 */
#include "PermissionsPage.h"

#include "PermissionsPanel.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* PermissionsPage::makeContent(QWidget* parent)
{
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new PermissionsPanel(m_editor));
    column->addStretch(1);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("permissionsPage"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(padded);
    return scroll;
}
