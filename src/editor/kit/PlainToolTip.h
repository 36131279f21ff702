#pragma once

#include <QString>

// A tooltip that shows its text as it is: Qt takes a tooltip that looks like markup as rich text, so text from
// outside (an app's or a file's name) is escaped and marked as such.
namespace PlainToolTip {

QString of(const QString& text);

} // namespace PlainToolTip
