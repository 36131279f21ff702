#pragma once

#include <QByteArray>
#include <QVariant>

class TestRoot;

// The stand-in's Accessibility trust file (accessibility/trust.plist).
namespace AccessibilityTrust {

// The file's bytes: a dictionary whose "trusted" holds value (a Boolean, or another value to see it refused).
QByteArray bytes(const QVariant& value);
// Writes the file, trusting this process or not.
void write(const TestRoot& root, bool trusted);

} // namespace AccessibilityTrust
