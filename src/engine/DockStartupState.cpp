// The reads of DockStartup that take no lock and change nothing, which the login agent needs while it polls; the
// applies are in DockStartup.cpp.
#include "DockStartup.h"
#include "platform/Sysctl.h"

namespace {

using Status = AppService::Status;

} // namespace

std::optional<QString> DockStartup::bootID()
{
    const std::optional<QString> text = Sysctl::string(QStringLiteral("kern.bootsessionuuid"));
    if (!text)
        return std::nullopt;
    const QByteArray bytes = text->toUtf8();
    // sysctlbyname's size counts the closing zero byte.
    if (bytes.size() + 1 < 2 || bytes.size() + 1 > 256)
        return std::nullopt;
    const qsizetype zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

DockStartup::State DockStartup::state()
{
    Result<std::optional<DockStartupRecord>> read = store().read();
    if (!read || !read->has_value())
        return State();
    const DockStartupRecord& record = **read;
    switch (agent().status()) {
    case Status::requiresApproval:
        return {true, true, std::nullopt,
                QStringLiteral("Allow Dock Vantrel in Login Items & Extensions to finish setup.")};
    case Status::enabled:
        if (record.failure && record.lastBoot == bootID()) {
            return {true, false, record.failure,
                    QStringLiteral("Your Dock look wasn’t reapplied after login, so the Dock kept its previous "
                                   "settings. Choose Reapply Now to try again. ") +
                        *record.failure};
        }
        return {true, false, std::nullopt,
                record.appearance ? QStringLiteral("On. Apply to Dock to update the saved appearance.")
                                  : QStringLiteral("On. Apply a custom Dock appearance to save it for login.")};
    case Status::notRegistered:
    case Status::notFound:
        break;
    }
    return {false, false, std::nullopt,
            QStringLiteral("Turn on Reapply at Login to register Dock Vantrel’s background helper.")};
}
