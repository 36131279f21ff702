#pragma once

#include "DockStyle.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

// A named Dock look the user saved. The id stays the same through renames and edits of the look.
struct DockProfile
{
    QUuid id;
    QString name;
    DockStyle style;

    // The 36-character text form of the id: upper-case hexadecimal digits in groups of 8-4-4-4-12.
    static QString idText(const QUuid& id);
    // Nothing unless the text has exactly that form; lower-case digits are read too.
    static std::optional<QUuid> idFromText(const QString& text);

    QJsonObject toJson() const;
    static std::optional<DockProfile> fromJson(const QJsonValue& value);

    bool operator==(const DockProfile&) const = default;
};
