#include "DockVantrelSetup.h"

#include "TimeLimits.h"
#include "platform/ChildProcess.h"
#include "platform/MacRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <unistd.h>

namespace {

bool isExecutableFile(const QString& path)
{
    return QFileInfo(path).isFile() && ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}

// The Mac path of the folder that holds macPath.
QString parentFolder(QString macPath)
{
    while (macPath.size() > 1 && macPath.endsWith(QLatin1Char('/')))
        macPath.chop(1);
    const qsizetype slash = macPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : macPath.left(slash);
}

std::optional<qint64> majorVersion(const QString& version)
{
    const QStringList pieces = version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(pieces.first()).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 major = pieces.first().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return major;
}

} // namespace

QString DockVantrelSetup::command(const QString& macPath, const QString& argument)
{
    ChildProcess::Options options;
    options.output = ChildProcess::Output::Stdout;
    options.timeLimitSeconds = TimeLimits::tool();
    options.extraEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const ChildProcess::Outcome outcome = ChildProcess::run(MacRoot::path(macPath), {argument}, options);
    if (!outcome.succeeded())
        return {};
    return QString::fromUtf8(outcome.output).trimmed();
}

bool DockVantrelSetup::findsDeveloperTools(const QString& developerFolder)
{
    if (developerFolder.isEmpty())
        return false;
    for (const QString& base : {developerFolder, parentFolder(developerFolder)}) {
        for (const QString& relative :
             {QStringLiteral("Library/PrivateFrameworks"), QStringLiteral("SharedFrameworks")}) {
            const QString debugserver =
                base + QLatin1Char('/') + relative + QStringLiteral("/LLDB.framework/Versions/A/Resources/debugserver");
            if (isExecutableFile(MacRoot::path(debugserver)))
                return true;
        }
    }
    return false;
}

DockVantrelSetup DockVantrelSetup::read()
{
    DockVantrelSetup setup;
    setup.hardware = RecoveryHardware::current();
    setup.version = command(QStringLiteral("/usr/bin/sw_vers"), QStringLiteral("-productVersion"));
    setup.build = command(QStringLiteral("/usr/bin/sw_vers"), QStringLiteral("-buildVersion"));
    setup.sip = SIPStatus(command(QStringLiteral("/usr/bin/csrutil"), QStringLiteral("status")));
    setup.developerTools = findsDeveloperTools(command(QStringLiteral("/usr/bin/xcode-select"), QStringLiteral("-p")));
    setup.nativeBinaries = NativeThemeBinaries::current();
    return setup;
}

bool DockVantrelSetup::supports(NativeThemeBinaries::Target target) const
{
    if (hardware != RecoveryHardware::appleSilicon)
        return false;
    const std::optional<qint64> major = majorVersion(version);
    if (!major || *major < 27)
        return false;
    const NativeThemeBinaries::Status::Kind kind = nativeBinaries.status(target).kind;
    return kind == NativeThemeBinaries::Status::supported || kind == NativeThemeBinaries::Status::layoutMatched;
}

std::optional<QString> DockVantrelSetup::sipBlock() const
{
    switch (sip.value()) {
    case SIPStatus::enabled:
        return QStringLiteral("Unavailable with SIP enabled");
    case SIPStatus::custom:
        return QStringLiteral("Unavailable with this SIP configuration");
    case SIPStatus::unknown:
        return QStringLiteral("SIP status could not be verified");
    case SIPStatus::disabled:
        break;
    }
    if (!developerTools)
        return QStringLiteral("Requires Apple’s Command Line Tools");
    return std::nullopt;
}

std::optional<QString> DockVantrelSetup::featureBlock(NativeThemeBinaries::Target target) const
{
    if (hardware != RecoveryHardware::appleSilicon)
        return QStringLiteral("Advanced settings require Apple silicon");
    if (!supports(target)) {
        const QString name = NativeThemeBinaries::rawValue(target);
        return QStringLiteral("Native %1 effects haven’t been verified for the installed %1 on macOS %2.")
            .arg(name, version);
    }
    return sipBlock();
}

QString DockVantrelSetup::compatibilityDescription(NativeThemeBinaries::Target target) const
{
    const QString name = NativeThemeBinaries::rawValue(target);
    const NativeThemeBinaries::Status status = nativeBinaries.status(target);
    const QString macOS = QStringLiteral("macOS %1 (%2)").arg(version, build);
    const QString separator = QStringLiteral(" · ");
    const std::optional<QString> sipReason = sipBlock();
    const QString sipSuffix = sipReason ? QStringLiteral(" %1.").arg(*sipReason) : QString();

    switch (status.kind) {
    case NativeThemeBinaries::Status::supported:
        return featureBlock(target).value_or(QStringLiteral("Advanced effects available"));
    case NativeThemeBinaries::Status::layoutMatched:
        return featureBlock(target).value_or(
            QStringLiteral("Advanced effects available · %1 layout matched on %2").arg(name, macOS));
    case NativeThemeBinaries::Status::observed:
        return macOS + separator + name + QStringLiteral(" recognized. Advanced effects pending validation.") +
               sipSuffix;
    case NativeThemeBinaries::Status::unknown:
        break;
    }
    if (nativeBinaries.installed.contains(name))
        return macOS + separator + QStringLiteral("This %1 executable has no compatibility record.").arg(name) +
               sipSuffix;
    return macOS + separator + QStringLiteral("Couldn’t determine native %1 compatibility.").arg(name) + sipSuffix;
}

QString DockVantrelSetup::joiningSentence(const QString& text, const QString& sentence)
{
    QString joined = text;
    while (joined.endsWith(QLatin1Char('.')))
        joined.chop(1);
    return joined + QStringLiteral(". ") + sentence;
}

QString DockVantrelSetup::withHelpPointer(const QString& reason)
{
    return joiningSentence(reason, QStringLiteral("See Getting Started and SIP in Help."));
}
