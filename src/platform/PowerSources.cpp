#include "PowerSources.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint64 attributeLimit = 4096;

std::optional<QString> attribute(const QString& entry, const QString& name)
{
    Result<QByteArray> bytes = AtomicFile::read(entry + QLatin1Char('/') + name, attributeLimit);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes).trimmed();
}

QVariant number(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? QVariant(value) : QVariant(text);
}

// The current and full amounts of the first pair the entry reports.
void addCapacities(const QString& entry, QVariantMap& description)
{
    if (const std::optional<QString> percent = attribute(entry, QStringLiteral("capacity"))) {
        description.insert(QStringLiteral("Current Capacity"), number(*percent));
        description.insert(QStringLiteral("Max Capacity"), qlonglong(100));
        return;
    }
    for (const QString& kind : {QStringLiteral("energy"), QStringLiteral("charge")}) {
        const std::optional<QString> now = attribute(entry, kind + QStringLiteral("_now"));
        const std::optional<QString> full = attribute(entry, kind + QStringLiteral("_full"));
        if (now && full) {
            description.insert(QStringLiteral("Current Capacity"), number(*now));
            description.insert(QStringLiteral("Max Capacity"), number(*full));
            return;
        }
    }
}

} // namespace

QString PowerSources::directory()
{
    const QString configured = qEnvironmentVariable("DOCK_VANTREL_POWER_SUPPLY");
    return configured.isEmpty() ? QStringLiteral("/sys/class/power_supply") : configured;
}

std::optional<QList<QVariantMap>> PowerSources::list()
{
    const QDir folder(directory());
    if (!QFileInfo(folder.path()).isDir() || !folder.isReadable())
        return std::nullopt;
    QList<QVariantMap> sources;
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString entry = folder.filePath(name);
        if (attribute(entry, QStringLiteral("present")) == QStringLiteral("0"))
            continue;
        const QString type = attribute(entry, QStringLiteral("type")).value_or(QString());
        const bool device = attribute(entry, QStringLiteral("scope")) == QStringLiteral("Device");
        QVariantMap description;
        description.insert(QStringLiteral("Type"),
                           type == QStringLiteral("Battery") && !device ? QStringLiteral("InternalBattery") : type);
        addCapacities(entry, description);
        if (const std::optional<QString> status = attribute(entry, QStringLiteral("status")))
            description.insert(QStringLiteral("Is Charging"), *status == QStringLiteral("Charging"));
        sources.append(description);
    }
    return sources;
}
