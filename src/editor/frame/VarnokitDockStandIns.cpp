/*
 * Builds a plain widget with one label and returns it as the Dock settings panel; the name is both
 * label text and object name.
 */
#include "Varnokit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* standIn(const QString& name, QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(name, card));
    return card;
}

} // namespace

QWidget* Varnokit::dockSettingsPanel(QWidget* parent)
{
    return standIn(QStringLiteral("dockSettingsPanel"), parent);
}
