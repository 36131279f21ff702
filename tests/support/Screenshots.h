#pragma once

#include <QImage>
#include <QString>

// Screenshots that tests take to be looked at: PNG files in "screenshots" beside the test executable, so always
// inside the build folder the test runs from, whatever the environment holds.
namespace Screenshots {

QString folder();
// Writes <folder>/<name>.png, making the folder first; false when either fails.
bool save(const QImage& image, const QString& name);

} // namespace Screenshots
