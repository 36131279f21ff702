#pragma once

#include "model/DockStyle.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The login record: whether, what and when the login agent reapplies. Kept as "Dock Startup.json".
struct DockStartupRecord
{
    // The look whose native part the agent reapplies.
    std::optional<DockStyle> appearance{};
    // The boot session and Dock process of the last mark.
    std::optional<QString> lastBoot{};
    std::optional<qint32> lastDockPID{};
    // The sentence of the last failed reapply.
    std::optional<QString> failure{};

    std::optional<DockStyle> nativeAppearance() const;
    bool usesTint() const;
    // Whether the agent reapplies to the Dock process pid in the boot session boot.
    bool shouldApply(qint32 pid, const std::optional<QString>& boot) const;
    void mark(const std::optional<QString>& boot, std::optional<qint32> pid, const std::optional<QString>& failure);

    QJsonObject toJson() const;
    static std::optional<DockStartupRecord> fromJson(const QJsonValue& value);
    std::optional<QByteArray> encoded() const;
    static std::optional<DockStartupRecord> decode(const QByteArray& bytes);

    bool operator==(const DockStartupRecord&) const = default;
};
