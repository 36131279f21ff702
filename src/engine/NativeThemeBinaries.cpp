#include "NativeThemeBinaries.h"

#include "HelperCommandLine.h"
#include "TimeLimits.h"
#include "platform/AppBundle.h"
#include "platform/AtomicFile.h"
#include "platform/ChildProcess.h"
#include "platform/MacRoot.h"
#include "platform/Sha256.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <unistd.h>

namespace {

constexpr qint64 catalogSizeLimit = 16 << 20;

QMutex currentMutex;
std::optional<NativeThemeBinaries> currentValue;

std::optional<QString> stringMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool isExecutableFile(const QString& path)
{
    return QFileInfo(path).isFile() && ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}

std::optional<QString> digestOfFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > 0) {
        if (uchar* mapped = file.map(0, size)) {
            const QString digest = Sha256::hex(
                QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), static_cast<qsizetype>(size)));
            file.unmap(mapped);
            return digest;
        }
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Sha256::hex(bytes);
}

} // namespace

std::optional<NativeThemeBinaries::Observation::Binary>
NativeThemeBinaries::Observation::Binary::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const std::optional<QString> sha256 = stringMember(value.toObject(), QStringLiteral("sha256"));
    if (!sha256)
        return std::nullopt;
    return Binary{*sha256};
}

std::optional<NativeThemeBinaries::Observation> NativeThemeBinaries::Observation::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    Observation observation;
    const std::optional<QString> version = stringMember(object, QStringLiteral("macOSVersion"));
    const std::optional<QString> build = stringMember(object, QStringLiteral("macOSBuild"));
    const QJsonValue binaries = object.value(QStringLiteral("binaries"));
    if (!version || !build || !binaries.isObject())
        return std::nullopt;
    observation.macOSVersion = *version;
    observation.macOSBuild = *build;
    const QJsonObject binaryObject = binaries.toObject();
    for (auto it = binaryObject.begin(); it != binaryObject.end(); ++it) {
        const std::optional<Binary> binary = Binary::fromJson(it.value());
        if (!binary)
            return std::nullopt;
        observation.binaries.insert(it.key(), *binary);
    }
    return observation;
}

std::optional<NativeThemeBinaries::Catalog> NativeThemeBinaries::Catalog::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue supported = object.value(QStringLiteral("supported"));
    const QJsonValue observed = object.value(QStringLiteral("observed"));
    if (!supported.isObject() || !observed.isArray())
        return std::nullopt;
    Catalog catalog;
    const QJsonObject supportedObject = supported.toObject();
    for (auto it = supportedObject.begin(); it != supportedObject.end(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QStringList digests;
        for (const QJsonValue& digest : it.value().toArray()) {
            if (!digest.isString())
                return std::nullopt;
            digests.append(digest.toString());
        }
        catalog.supported.insert(it.key(), digests);
    }
    for (const QJsonValue& entry : observed.toArray()) {
        const std::optional<Observation> observation = Observation::fromJson(entry);
        if (!observation)
            return std::nullopt;
        catalog.observed.append(*observation);
    }
    return catalog;
}

std::optional<NativeThemeBinaries::Catalog> NativeThemeBinaries::Catalog::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

QString NativeThemeBinaries::rawValue(Target target)
{
    return target == Target::dock ? QStringLiteral("Dock") : QStringLiteral("Finder");
}

std::optional<NativeThemeBinaries::Target> NativeThemeBinaries::targetFromRawValue(const QString& raw)
{
    if (raw == QStringLiteral("Dock"))
        return Target::dock;
    if (raw == QStringLiteral("Finder"))
        return Target::finder;
    return std::nullopt;
}

const QList<NativeThemeBinaries::Target>& NativeThemeBinaries::allTargets()
{
    static const QList<Target> targets{Target::dock, Target::finder};
    return targets;
}

QString NativeThemeBinaries::executable(Target target)
{
    const QString name = rawValue(target);
    return QStringLiteral("/System/Library/CoreServices/%1.app/Contents/MacOS/%1").arg(name);
}

NativeThemeBinaries NativeThemeBinaries::current()
{
    // Held while computing, so a second first reader waits for the first one's result.
    QMutexLocker locker(&currentMutex);
    if (!currentValue)
        currentValue = compute();
    return *currentValue;
}

void NativeThemeBinaries::resetCurrentForTesting()
{
    QMutexLocker locker(&currentMutex);
    currentValue.reset();
}

NativeThemeBinaries NativeThemeBinaries::compute()
{
    const std::optional<QString> resource =
        AppBundle::resource(QStringLiteral("native-theme-binaries"), QStringLiteral("json"));
    if (!resource)
        return {};
    Result<QByteArray> bytes = AtomicFile::read(*resource, catalogSizeLimit);
    if (!bytes)
        return {};
    std::optional<Catalog> catalog = Catalog::decode(*bytes);
    if (!catalog)
        return {};

    NativeThemeBinaries value;
    value.catalog = std::move(*catalog);
    for (Target target : allTargets()) {
        if (const std::optional<QString> digest = digestOfFile(MacRoot::path(executable(target))))
            value.installed.insert(rawValue(target), *digest);
    }
    value.layoutMatches = probeLayouts();
    return value;
}

NativeThemeBinaries::Status NativeThemeBinaries::status(Target target) const
{
    const QString name = rawValue(target);
    const auto digest = installed.constFind(name);
    if (digest == installed.constEnd())
        return {};
    if (catalog.supported.value(name).contains(*digest))
        return {Status::supported};
    if (layoutMatches.contains(name))
        return {Status::layoutMatched};
    for (const Observation& observation : catalog.observed) {
        const auto binary = observation.binaries.constFind(name);
        if (binary != observation.binaries.constEnd() && binary->sha256 == *digest)
            return {Status::observed, observation};
    }
    return {};
}

QSet<QString> NativeThemeBinaries::layoutMatchesFromProbe(const QByteArray& output)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    QSet<QString> matches;
    const QJsonObject reply = document.object();
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        if (!it.value().isObject())
            return {};
        const QJsonObject inner = it.value().toObject();
        for (const QJsonValue& member : inner) {
            if (!member.isString())
                return {};
        }
        if (inner.value(QStringLiteral("status")).toString() == QStringLiteral("resolved"))
            matches.insert(it.key());
    }
    return matches;
}

QSet<QString> NativeThemeBinaries::probeLayouts()
{
    const std::optional<QString> helper = AppBundle::resource(QStringLiteral("dock"), QStringLiteral("py"));
    if (!helper)
        return {};

    ChildProcess::Options options;
    options.output = ChildProcess::Output::Stdout;
    options.timeLimitSeconds = TimeLimits::tool();
    const ChildProcess::Outcome selected =
        ChildProcess::run(MacRoot::path(QStringLiteral("/usr/bin/xcode-select")), {QStringLiteral("-p")}, options);
    if (!selected.succeeded())
        return {};
    const QString developerFolder = QString::fromUtf8(selected.output).trimmed();
    if (developerFolder.isEmpty() ||
        !isExecutableFile(MacRoot::path(developerFolder + QStringLiteral("/usr/bin/python3"))))
        return {};

    options.timeLimitSeconds = TimeLimits::helper();
    const ChildProcess::Outcome probe = ChildProcess::run(MacRoot::path(QStringLiteral("/usr/bin/python3")),
                                                          QStringList{*helper} + HelperCommandLine::probe(), options);
    // The exit status is not consulted, but a probe stopped at its time or output limit has no whole reply.
    if (!probe.started || probe.timedOut || probe.outputOverflowed)
        return {};
    return layoutMatchesFromProbe(probe.output);
}
