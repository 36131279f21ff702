/*
 * Wraps the widget from settingsPanel in a padded column inside a frameless scroll area, which
 * takes ownership of both.
 */
#include "SettingsPage.h"

#include "Varnokit.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* SettingsPage::makeContent(QWidget* parent)
{
    QWidget* panel = m_editor.settingsPanel();
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(panel);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("settingsPage"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width down to its own minimum, so only the vertical
    // direction gets a bar.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(padded);
    return scroll;
}
