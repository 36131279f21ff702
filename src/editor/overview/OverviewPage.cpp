/*
 * Puts a new panel into a padded, vertically scrolling area.
 */
#include "OverviewPage.h"

#include "OverviewPanel.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* OverviewPage::makeContent(QWidget* parent)
{
    // Needs no parent here: setWidget below hands it to the scroll area.
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new OverviewPanel(m_editor));
    column->addStretch(1);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("overviewPage"));
    // Lets the content follow the viewport's width, from which the panel picks its columns.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(padded);
    return scroll;
}
