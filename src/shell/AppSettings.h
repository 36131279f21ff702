#pragma once

#include "editor/frame/DockVantrelAppearance.h"

#include <QObject>
#include <QString>

// The application's own stored settings in the standard user defaults. Each setter stores the value and, when it
// differs from the stored one, announces it, so every handler of a setting runs whoever changed it. A stored
// value of another type, or an appearance string that names no case, reads as the default.
class AppSettings : public QObject
{
    Q_OBJECT

public:
    static inline const QString appearanceKey = QStringLiteral("dockVantrelAppearance");
    static inline const QString menuBarIconKey = QStringLiteral("showDockVantrelMenuBarIcon");
    static inline const QString hoverPreviewsKey = QStringLiteral("dockVantrelHoverPreviews");

    explicit AppSettings(QObject* parent = nullptr) : QObject(parent) {}

    static DockVantrelAppearance appearanceFromRawValue(const QString& raw);

    DockVantrelAppearance appearance() const;
    void setAppearance(DockVantrelAppearance appearance);
    bool showsMenuBarIcon() const;
    void setShowsMenuBarIcon(bool shows);
    bool showHoverPreviews() const;
    void setShowHoverPreviews(bool shows);
    bool automaticUpdates() const;
    void setAutomaticUpdates(bool automatic);

Q_SIGNALS:
    void appearanceChanged(DockVantrelAppearance appearance);
    void showsMenuBarIconChanged(bool shows);
    void showHoverPreviewsChanged(bool shows);
    void automaticUpdatesChanged(bool automatic);
};
