#include "DockApplySteps.h"

#include "DockShelfTint.h"
#include "DockVantrelSetup.h"
#include "model/AccessRestoration.h"
#include "model/DockLayout.h"

namespace {

bool isSpacerTile(const QVariant& tile)
{
    if (tile.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariant type = tile.toMap().value(QStringLiteral("tile-type"));
    return type.typeId() == QMetaType::QString && DockSpacers::fromRawValue(type.toString()).has_value();
}

} // namespace

bool DockApplySteps::needsHelper(const DockStyle& style)
{
    if (style.radius.has_value() || style.glass != Glass::system)
        return true;
    if (!style.details)
        return false;
    DockThemeDetails withoutTint = *style.details;
    withoutTint.useTint = false;
    return withoutTint.requiresPatch();
}

std::optional<ActionResult> DockApplySteps::gate(const DockStyle& style, bool native)
{
    if (!style.valid())
        return ActionResult{false, QStringLiteral("The theme contains settings outside the supported range.")};
    if (style.details && style.details->useTint && !DockShelfTint::canReadDock()) {
        return ActionResult{false, QStringLiteral("Allow Dock Vantrel in System Settings → Privacy & Security → "
                                                  "Accessibility so the tint can follow the Dock. Then apply again.")};
    }
    if (native) {
        if (const std::optional<QString> block = DockVantrelSetup::read().featureBlock())
            return ActionResult{false, DockVantrelSetup::withHelpPointer(*block)};
    }
    return std::nullopt;
}

Result<std::optional<DockIconCatalog::Prepared>> DockApplySteps::iconCatalog(const DockStyle& style,
                                                                             DockIconCatalog& catalog)
{
    if (!style.details)
        return std::optional<DockIconCatalog::Prepared>();
    if (!style.details->hasGlobalIconStyle())
        return std::optional(DockIconCatalog::Prepared{*style.details, 0});
    const Result<QString> folder = catalog.create();
    if (!folder)
        return folder.error();
    std::optional<bool> runningOnly;
    std::optional<bool> showRecents;
    if (style.layout && style.layout->behavior) {
        runningOnly = style.layout->behavior->runningOnly;
        showRecents = style.layout->behavior->recents;
    }
    const QList<DockIconItem> items = DockIconItem::current(runningOnly, showRecents) + DockIconItem::installed();
    Result<DockIconCatalog::Prepared> prepared = DockIconCatalog::write(*style.details, items, *folder);
    if (!prepared)
        return prepared.error();
    return std::optional(std::move(prepared).value());
}

Result<HelperCommandLine::Arguments> DockApplySteps::helperCommandLine(const DockStyle& style, DockIconCatalog& catalog)
{
    const Result<std::optional<DockIconCatalog::Prepared>> prepared = iconCatalog(style, catalog);
    if (!prepared)
        return prepared.error();
    std::optional<DockThemeDetails> details;
    if (*prepared)
        details = (*prepared)->details;
    Result<HelperCommandLine::Arguments> commandLine = HelperCommandLine::dock(style, details, catalog.folder());
    if (!commandLine)
        return commandLine.error();
    HelperCommandLine::Arguments arguments = std::move(commandLine).value();
    if (*prepared)
        arguments.skipped += (*prepared)->skipped;
    return arguments;
}

ActionResult DockApplySteps::preparationFailure(const FileError& error)
{
    const QString failure = QStringLiteral("Couldn’t prepare the Dock artwork or theme settings.");
    return {false, error.description.isEmpty() ? failure : failure + QLatin1Char(' ') + error.description};
}

QVariantMap DockApplySteps::preferences(const DockStyle& style)
{
    QVariantMap values = style.layout ? style.layout->preferences() : QVariantMap();
    if (style.runningIndicators)
        values.insert(QStringLiteral("show-process-indicators"), *style.runningIndicators);
    return values;
}

std::optional<ActionResult> DockApplySteps::addSpacers(QVariantMap& values, const QList<DockSpacer>& spacers,
                                                       bool removeSpacers)
{
    if (!removeSpacers && spacers.isEmpty())
        return std::nullopt;
    const QVariant pinned = DockLayout::read(QStringLiteral("persistent-apps"));
    bool readable = pinned.typeId() == QMetaType::QVariantList;
    if (readable) {
        for (const QVariant& tile : pinned.toList())
            readable = readable && tile.typeId() == QMetaType::QVariantMap;
    }
    if (!readable) {
        if (!spacers.isEmpty())
            return ActionResult{false, QStringLiteral("Couldn’t read the Dock’s pinned items.")};
        return std::nullopt;
    }
    QVariantList kept;
    for (const QVariant& tile : pinned.toList()) {
        if (!removeSpacers || !isSpacerTile(tile))
            kept.append(tile);
    }
    const bool removed = kept.size() != pinned.toList().size();
    if (!removed && spacers.isEmpty())
        return std::nullopt;
    for (DockSpacer spacer : spacers) {
        kept.append(QVariantMap{{QStringLiteral("tile-type"), DockSpacers::rawValue(spacer)},
                                {QStringLiteral("tile-data"), QVariantMap()}});
    }
    values.insert(QStringLiteral("persistent-apps"), kept);
    return std::nullopt;
}

QStringList DockApplySteps::applyResetKeys(QVariantMap& values, const QStringList& resetPreferences)
{
    QStringList restored;
    for (const QString& key : resetPreferences) {
        const AccessRestoration::Restoration restoration =
            AccessRestoration::restoration(DockLayout::domain(), key, DockLayout::read(key));
        if (!restoration.restore) {
            values.remove(key);
            continue;
        }
        restored.append(key);
        if (restoration.original.isValid())
            values.insert(key, restoration.original);
        else
            values.remove(key);
    }
    QStringList keys = values.keys();
    for (const QString& key : restored) {
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

ActionResult DockApplySteps::writeWithRollback(const QVariantMap& values, const QStringList& keys,
                                               const std::function<ActionResult()>& apply,
                                               const std::function<ActionResult()>& restartDock)
{
    if (keys.isEmpty())
        return apply();
    const QVariantMap before = DockLayout::snapshot(keys);
    if (!DockLayout::write(values, keys)) {
        DockLayout::write(before, keys);
        return {false, QStringLiteral("Couldn’t save the Dock layout.")};
    }
    const ActionResult outcome = apply();
    if (outcome.success)
        return outcome;
    if (!DockLayout::write(before, keys))
        return {false, outcome.message + QStringLiteral(" The prior Dock layout couldn’t be restored.")};
    if (!restartDock().success)
        return {false, outcome.message + QStringLiteral(" Restart the Dock to reload its prior layout.")};
    return {false, outcome.message};
}

QString DockApplySteps::withSkipped(const QString& message, int skipped)
{
    if (skipped <= 0)
        return message;
    return message + QStringLiteral(" ") + QString::number(skipped) +
           QStringLiteral(" app icons didn’t fit in this Dock theme or had no readable artwork.");
}
