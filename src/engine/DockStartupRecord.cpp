#include "DockStartupRecord.h"

#include "model/Json.h"

std::optional<DockStyle> DockStartupRecord::nativeAppearance() const
{
    if (!appearance)
        return std::nullopt;
    return appearance->appearanceWithoutTint();
}

bool DockStartupRecord::usesTint() const
{
    return appearance && appearance->details && appearance->details->useTint;
}

bool DockStartupRecord::shouldApply(qint32 pid, const std::optional<QString>& boot) const
{
    if (!nativeAppearance())
        return false;
    if (boot != lastBoot)
        return true;
    if (failure)
        return false;
    return lastDockPID != pid;
}

void DockStartupRecord::mark(const std::optional<QString>& boot, std::optional<qint32> pid,
                             const std::optional<QString>& failureText)
{
    lastBoot = boot;
    lastDockPID = pid;
    failure = failureText;
}

QJsonObject DockStartupRecord::toJson() const
{
    QJsonObject object;
    if (appearance)
        object.insert(QStringLiteral("appearance"), appearance->toJson());
    Json::insertOptional(object, "lastBoot", lastBoot);
    if (lastDockPID)
        object.insert(QStringLiteral("lastDockPID"), *lastDockPID);
    Json::insertOptional(object, "failure", failure);
    return object;
}

std::optional<DockStartupRecord> DockStartupRecord::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockStartupRecord record;
    record.appearance = reader.optionalNested<DockStyle>("appearance");
    record.lastBoot = reader.optionalString("lastBoot");
    record.lastDockPID = reader.optionalExactInteger("lastDockPID");
    record.failure = reader.optionalString("failure");
    if (!reader.ok())
        return std::nullopt;
    return record;
}

std::optional<QByteArray> DockStartupRecord::encoded() const
{
    return Json::encode(toJson());
}

std::optional<DockStartupRecord> DockStartupRecord::decode(const QByteArray& bytes)
{
    const std::optional<QJsonObject> object = Json::parseObject(bytes);
    if (!object)
        return std::nullopt;
    return fromJson(*object);
}
