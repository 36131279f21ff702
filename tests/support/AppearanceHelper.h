#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The stand-in appearance helper of the root in use.
namespace AppearanceHelper {

// The argument lists of the helper's runs, oldest first, from the log it keeps; the readiness check's layout
// probe ("--probe") is left out.
QList<QStringList> runs();
// Replaces the helper's python3 with a script that runs body for every run but the layout probe, which still
// reaches the real helper.
void replace(const QString& body);

} // namespace AppearanceHelper
