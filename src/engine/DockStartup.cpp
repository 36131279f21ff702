#include "DockStartup.h"

#include "Backend.h"
#include "model/DockArtworkFolder.h"
#include "model/WidgetIconStyle.h"

namespace {

using Status = AppService::Status;

const QString invalidLook = QStringLiteral("The current appearance has settings outside the supported range.");
const QString notEnabled = QStringLiteral("macOS didn’t enable the background helper.");
const QString nothingSaved =
    QStringLiteral("There’s no saved Dock look to reapply. Apply one from Dock Vantrel first.");

} // namespace

ActionResult DockStartup::removeRecord()
{
    const Result<bool> removed = store().locked([]() -> Result<bool> {
        if (Result<void> written = store().write(std::nullopt); !written)
            return written.error();
        return true;
    });
    if (!removed)
        return {false, removed.error().localizedDescription()};
    return {true, QString()};
}

ActionResult DockStartup::setEnabled(bool on, const DockStyle& appearance)
{
    const AppService service = agent();
    if (!on) {
        if (const ActionResult removed = removeRecord(); !removed.success)
            return removed;
        const Status status = service.status();
        if (status == Status::enabled || status == Status::requiresApproval) {
            if (Result<void> unregistered = service.unregisterService(); !unregistered)
                return {false, unregistered.error().localizedDescription()};
        }
        return {true, QStringLiteral("Automatic Dock reapplying is off.")};
    }

    if (!appearance.valid())
        return {false, invalidLook};
    const std::optional<DockStyle> runtime = appearance.runtimeAppearance();
    const Result<bool> written = store().locked([&]() -> Result<bool> {
        DockStartupRecord record;
        record.appearance = runtime;
        record.mark(bootID(), Backend::currentDockPID(), std::nullopt);
        if (Result<void> stored = store().write(record); !stored)
            return stored.error();
        return true;
    });
    if (!written)
        return {false, written.error().localizedDescription()};

    if (service.status() != Status::enabled) {
        if (Result<void> registered = service.registerService();
            !registered && service.status() != Status::requiresApproval) {
            const ActionResult removed = removeRecord();
            return {false, removed.success ? registered.error().localizedDescription() : removed.message};
        }
    }
    switch (service.status()) {
    case Status::requiresApproval:
        return {true, QStringLiteral("Approve Dock Vantrel in Login Items & Extensions.")};
    case Status::enabled:
        if (!runtime)
            return {true, QStringLiteral("Reapply at Login is on. Apply a Dock appearance to save it.")};
        return {true,
                QStringLiteral("Your applied Dock appearance will be restored at login or after the Dock restarts.")};
    case Status::notRegistered:
    case Status::notFound:
        break;
    }
    if (const ActionResult removed = removeRecord(); !removed.success)
        return removed;
    return {false, notEnabled};
}

void DockStartup::openLoginItems()
{
    AppService::openSystemSettingsLoginItems();
}

std::optional<DockStyle> DockStartup::lastAppliedAppearance()
{
    return store().readAppliedAppearance();
}

ActionResult DockStartup::applyManually(const DockStyle& style, const QList<DockSpacer>& spacers, bool removeSpacers,
                                        bool preserveNativeAppearance, const QStringList& resetPreferences,
                                        bool useStandardSettings)
{
    const Result<ActionResult> result = store().locked([&]() -> Result<ActionResult> {
        return applyUnderLock(style, spacers, removeSpacers, preserveNativeAppearance, resetPreferences,
                              useStandardSettings);
    });
    if (!result)
        return {false, result.error().localizedDescription()};
    return *result;
}

ActionResult DockStartup::applyUnderLock(const DockStyle& style, const QList<DockSpacer>& spacers, bool removeSpacers,
                                         bool preserveNativeAppearance, const QStringList& resetPreferences,
                                         bool useStandardSettings)
{
    const DockStartupStore files = store();
    const DockStyle sent = useStandardSettings ? style.standardSettingsOnly() : style;
    const ActionResult applied =
        Backend::updateDock(sent, spacers, removeSpacers, resetPreferences, !preserveNativeAppearance);
    if (!applied.success)
        return applied;
    QString message = applied.message;

    const DockStyle remembered = preserveNativeAppearance
                                     ? files.readAppliedAppearance().value_or(DockStyle::apple()).replacingTint(style)
                                     : style;
    if (!files.writeAppliedAppearance(remembered))
        message += QStringLiteral(" The last applied appearance couldn’t be saved.");

    if (remembered.details)
        WidgetIconStyle::publish(remembered.details->iconTheme, remembered.details->allIconRadiusPercent);
    else
        WidgetIconStyle::publish(std::nullopt, std::nullopt);

    if (files.configured()) {
        bool saved = false;
        Result<std::optional<DockStartupRecord>> read = files.read();
        if (read && !read->has_value()) {
            saved = true; // turned off meanwhile
        } else if (read) {
            DockStartupRecord record = **read;
            const DockStyle base =
                preserveNativeAppearance ? record.appearance.value_or(DockStyle::apple()).replacingTint(style) : style;
            record.appearance = base.runtimeAppearance();
            std::optional<qint32> pid = Backend::appliedDockPID(applied.message);
            if (!pid)
                pid = Backend::currentDockPID();
            record.mark(bootID(), pid, std::nullopt);
            saved = files.write(record).ok();
        }
        if (!saved)
            message += QStringLiteral(" The startup appearance couldn’t be saved.");
    }
    return {true, message};
}

ActionResult DockStartup::reapplySaved()
{
    const std::optional<DockStyle> saved = store().readAppliedAppearance();
    if (!saved || !saved->runtimeAppearance())
        return {false, nothingSaved};
    const Result<ActionResult> result =
        store().locked([&]() -> Result<ActionResult> { return applyUnderLock(*saved, {}, false, false, {}, false); });
    if (!result)
        return {false, result.error().localizedDescription()};
    if (!result->success)
        return *result;
    return {true, QStringLiteral("Your Dock look is back. ") + result->message};
}

void DockStartup::pruneArtwork(const QList<DockStyle>& kept)
{
    const auto addNames = [](QSet<QString>& names, const std::optional<DockStyle>& style) {
        if (style && style->details)
            names.unite(DockArtworkFolder::namedBy(*style->details));
    };
    QSet<QString> names;
    for (const DockStyle& style : kept)
        addNames(names, style);
    store().locked([&]() -> Result<bool> {
        addNames(names, store().readAppliedAppearance());
        if (const Result<std::optional<DockStartupRecord>> record = store().read(); record && *record)
            addNames(names, (*record)->appearance);
        DockArtworkFolder::prune(names);
        return true;
    });
}
