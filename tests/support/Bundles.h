#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

// Makes an app bundle at the Mac path (inside the current test root) with the given Info.plist entries and,
// when iconColor is valid, an icon "AppIcon.png" of 64 × 64 pixels in that colour.
void makeBundle(const QString& macPath, const QVariantMap& info, const QColor& iconColor = QColor());
// A Dock tile dictionary as the Dock keeps it in "persistent-apps".
QVariantMap dockTile(const QString& macPath, const QString& bundleIdentifier, const QString& label = QString());
