/*
 * Carries the Dock's settings between the com.apple.dock preferences, typed structs and JSON.
 * Reading preferences is lenient, with wrong or missing values replaced by defaults and numbers
 * brought into range, while reading JSON is strict and one bad field rejects the whole object. To
 * apply a layout, its preferences() map goes to write() together with a list of keys; a listed key
 * that the map lacks is removed from the domain. A snapshot taken earlier with the same key list
 * can be written back the same way to restore the former state.
 */
#include "DockLayout.h"

#include "AccessRestoration.h"
#include "Json.h"
#include "platform/Numbers.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/RawValues.h"

#include <algorithm>
#include <cmath>

namespace {

QVariantMap dockPreferences()
{
    return PreferenceDomain(DockLayout::domain()).values();
}

// A number (Booleans count) clamped into lower...upper; anything else gives the fallback. NaN ends at lower.
double readNumber(const QVariantMap& values, const QString& key, double fallback, double lower, double upper)
{
    const double value = PropertyList::number(values.value(key)).value_or(fallback);
    if (std::isnan(value))
        return lower;
    // With the range 16 to 128, a stored 200 becomes 128 and a stored 5 becomes 16.
    return std::min(std::max(lower, value), upper);
}

// Any non-zero number is true; an absent key or another type gives the fallback.
bool readFlag(const QVariantMap& values, const QString& key, bool fallback)
{
    const std::optional<double> value = PropertyList::number(values.value(key));
    return value ? *value != 0 : fallback;
}

// A value of another type is treated as absent instead of being converted to text.
std::optional<QString> readString(const QVariantMap& values, const QString& key)
{
    const QVariant value = values.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

QString DockEdges::rawValue(DockEdge edge)
{
    switch (edge) {
    case DockEdge::left:
        return QStringLiteral("left");
    case DockEdge::bottom:
        return QStringLiteral("bottom");
    case DockEdge::right:
        return QStringLiteral("right");
    }
    return QStringLiteral("bottom");
}

// Capitalises the raw value, so "left" becomes "L" plus "eft". A new edge gets its label from its
// raw value without further work here.
QString DockEdges::label(DockEdge edge)
{
    const QString raw = rawValue(edge);
    return raw.left(1).toUpper() + raw.mid(1);
}

std::optional<DockEdge> DockEdges::fromRawValue(const QString& raw)
{
    return caseWithRawValue(allCases(), &DockEdges::rawValue, raw);
}

const QList<DockEdge>& DockEdges::allCases()
{
    static const QList<DockEdge> cases = {DockEdge::left, DockEdge::bottom, DockEdge::right};
    return cases;
}

QString DockBehavior::rawValue(MinimizeEffect effect)
{
    return effect == MinimizeEffect::scale ? QStringLiteral("scale") : QStringLiteral("genie");
}

// The match is exact and case-sensitive, so "Genie" gives nothing. fromJson() depends on that
// empty result to reject an unknown effect.
std::optional<DockBehavior::MinimizeEffect> DockBehavior::effectFromRawValue(const QString& raw)
{
    if (raw == QLatin1String("genie"))
        return MinimizeEffect::genie;
    if (raw == QLatin1String("scale"))
        return MinimizeEffect::scale;
    return std::nullopt;
}

// Has to name the same keys as preferences(). A key listed here but missing there would be removed
// by write(), and a key missing here would be left out of the snapshots, records and resets that
// work from this list.
const QStringList& DockBehavior::keys()
{
    static const QStringList list = {
        QStringLiteral("largesize"),
        QStringLiteral("autohide-delay"),
        QStringLiteral("autohide-time-modifier"),
        QStringLiteral("show-process-indicators"),
        QStringLiteral("show-recents"),
        QStringLiteral("launchanim"),
        QStringLiteral("minimize-to-application"),
        QStringLiteral("mineffect"),
        QStringLiteral("static-only"),
        QStringLiteral("mouse-over-hilite-stack"),
    };
    return list;
}

// Uses the same bounds that current() clamps to. fromJson() does not apply them, so a decoded
// behavior can still fail this test.
bool DockBehavior::valid() const
{
    return Numbers::inRange(magnificationSize, 16, 128) && Numbers::inRange(revealDelay, 0, 3) &&
           Numbers::inRange(revealDuration, 0, 3);
}

// Includes every setting, even those equal to their defaults, so writing this map stores explicit
// values and does not leave a key unset.
QVariantMap DockBehavior::preferences() const
{
    return {
        {QStringLiteral("largesize"), magnificationSize},
        {QStringLiteral("autohide-delay"), revealDelay},
        {QStringLiteral("autohide-time-modifier"), revealDuration},
        {QStringLiteral("show-process-indicators"), indicators},
        {QStringLiteral("show-recents"), recents},
        {QStringLiteral("launchanim"), animateLaunch},
        {QStringLiteral("minimize-to-application"), minimizeIntoApp},
        {QStringLiteral("mineffect"), rawValue(minimizeEffect)},
        {QStringLiteral("static-only"), runningOnly},
        {QStringLiteral("mouse-over-hilite-stack"), highlightStacks},
    };
}

// Reads the domain once so that all settings come from the same set of values. The fallbacks
// repeat the struct's member defaults, and a change to one has to be made in the other to keep
// them equal.
DockBehavior DockBehavior::current()
{
    const QVariantMap values = dockPreferences();
    DockBehavior behavior;
    behavior.magnificationSize = readNumber(values, QStringLiteral("largesize"), 96, 16, 128);
    behavior.revealDelay = readNumber(values, QStringLiteral("autohide-delay"), 0.5, 0, 3);
    behavior.revealDuration = readNumber(values, QStringLiteral("autohide-time-modifier"), 0.5, 0, 3);
    behavior.indicators = readFlag(values, QStringLiteral("show-process-indicators"), true);
    behavior.recents = readFlag(values, QStringLiteral("show-recents"), true);
    behavior.animateLaunch = readFlag(values, QStringLiteral("launchanim"), true);
    behavior.minimizeIntoApp = readFlag(values, QStringLiteral("minimize-to-application"), false);
    // An absent optional never equals the text, so a missing, non-string or unknown effect ends as
    // genie.
    behavior.minimizeEffect = readString(values, QStringLiteral("mineffect")) == QLatin1String("scale")
                                  ? MinimizeEffect::scale
                                  : MinimizeEffect::genie;
    behavior.runningOnly = readFlag(values, QStringLiteral("static-only"), false);
    behavior.highlightStacks = readFlag(values, QStringLiteral("mouse-over-hilite-stack"), false);
    return behavior;
}

// The member names follow the struct's fields, not the Dock's preference keys: "recents" here is
// "show-recents" in preferences(). fromJson() reads these same names.
QJsonObject DockBehavior::toJson() const
{
    return {
        {QStringLiteral("magnificationSize"), magnificationSize},
        {QStringLiteral("revealDelay"), revealDelay},
        {QStringLiteral("revealDuration"), revealDuration},
        {QStringLiteral("indicators"), indicators},
        {QStringLiteral("recents"), recents},
        {QStringLiteral("animateLaunch"), animateLaunch},
        {QStringLiteral("minimizeIntoApp"), minimizeIntoApp},
        {QStringLiteral("minimizeEffect"), rawValue(minimizeEffect)},
        {QStringLiteral("runningOnly"), runningOnly},
        {QStringLiteral("highlightStacks"), highlightStacks},
    };
}

// All fields are read before the outcome is tested once at the end, so a half-filled behavior is
// never returned after a failure. Numeric ranges are left to valid().
std::optional<DockBehavior> DockBehavior::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockBehavior behavior;
    behavior.magnificationSize = reader.real("magnificationSize");
    behavior.revealDelay = reader.real("revealDelay");
    behavior.revealDuration = reader.real("revealDuration");
    behavior.indicators = reader.boolean("indicators");
    behavior.recents = reader.boolean("recents");
    behavior.animateLaunch = reader.boolean("animateLaunch");
    behavior.minimizeIntoApp = reader.boolean("minimizeIntoApp");
    const std::optional<MinimizeEffect> effect = effectFromRawValue(reader.string("minimizeEffect"));
    if (!effect)
        reader.fail();
    // Genie only fills the field after an unknown effect; the reader is already marked as failed,
    // and the ok() test below decides the result.
    behavior.minimizeEffect = effect.value_or(MinimizeEffect::genie);
    behavior.runningOnly = reader.boolean("runningOnly");
    behavior.highlightStacks = reader.boolean("highlightStacks");
    if (!reader.ok())
        return std::nullopt;
    return behavior;
}

const QString& DockLayout::domain()
{
    static const QString name = QStringLiteral("com.apple.dock");
    return name;
}

const QStringList& DockLayout::keys()
{
    static const QStringList list = {
        QStringLiteral("tilesize"),
        QStringLiteral("orientation"),
        QStringLiteral("autohide"),
        QStringLiteral("magnification"),
    };
    return list;
}

const QStringList& DockLayout::resetKeys()
{
    static const QStringList list = keys() + DockBehavior::keys();
    return list;
}

// The size is stored as a real number, so 64 is written as 64.0. Without a behavior the map has
// just four entries: written with keys() it leaves the behavior settings alone, but written with
// resetKeys() it removes them.
QVariantMap DockLayout::preferences() const
{
    QVariantMap values = {
        {QStringLiteral("tilesize"), static_cast<double>(size)},
        {QStringLiteral("orientation"), DockEdges::rawValue(edge)},
        {QStringLiteral("autohide"), autoHide},
        {QStringLiteral("magnification"), magnify},
    };
    if (behavior)
        values.insert(behavior->preferences());
    return values;
}

DockLayout DockLayout::current()
{
    const QVariantMap values = dockPreferences();
    DockLayout layout;
    const std::optional<double> size = PropertyList::number(values.value(QStringLiteral("tilesize")));
    // A missing or non-numeric size gives 64, while a number out of range is pulled to the nearest
    // bound: 200 gives 128.
    layout.size = size ? Numbers::clampedInt(*size, 16, 128) : 64;
    const std::optional<QString> orientation = readString(values, QStringLiteral("orientation"));
    // An absent, non-string or unknown orientation ends as bottom, the struct's own default.
    layout.edge = DockEdges::fromRawValue(orientation.value_or(QString())).value_or(DockEdge::bottom);
    layout.autoHide = readFlag(values, QStringLiteral("autohide"), false);
    layout.magnify = readFlag(values, QStringLiteral("magnification"), false);
    return layout;
}

QVariant DockLayout::read(const QString& key)
{
    return PreferenceDomain(domain()).value(key);
}

// A key that is not set gets no entry, which keeps "not set" distinct from any stored value. Given
// back to write() with the same key list, the snapshot therefore removes that key again instead of
// inventing a value for it.
QVariantMap DockLayout::snapshot(const QStringList& keys)
{
    QVariantMap values;
    const PreferenceDomain dock(domain());
    for (const QString& key : keys) {
        const QVariant value = dock.value(key);
        if (value.isValid())
            values.insert(key, value);
        else
            values.remove(key);
    }
    return values;
}

// With the keys tilesize and autohide and a map holding only tilesize, this sets tilesize and
// removes autohide. Entries of values outside keys are written too, but they get no record below,
// so callers should list each key they set.
bool DockLayout::write(const QVariantMap& values, const QStringList& keys)
{
    // Has to be taken before the first change, because the records below need the values that were
    // there earlier.
    const QVariantMap before = snapshot(keys);
    PreferenceDomain dock(domain());
    for (auto it = values.begin(); it != values.end(); ++it)
        dock.setValue(it.key(), it.value());
    for (const QString& key : keys) {
        if (!values.contains(key))
            dock.remove(key);
    }
    if (!dock.synchronize()) {
        // Nothing reached the file; keep no unsaved value in this process either, or a later write carries it.
        dock.discardChanges();
        return false;
    }
    // Runs only after a successful synchronisation, so a failed write leaves no record of a change
    // that did not happen. For a removed key the new value passed is an invalid QVariant, and the
    // old one is invalid when the key was not set before.
    for (const QString& key : keys)
        AccessRestoration::record(domain(), key, before.value(key), values.value(key));
    return true;
}

QJsonObject DockLayout::toJson() const
{
    QJsonObject object = {
        {QStringLiteral("size"), size},
        {QStringLiteral("edge"), DockEdges::rawValue(edge)},
        {QStringLiteral("autoHide"), autoHide},
        {QStringLiteral("magnify"), magnify},
    };
    if (behavior)
        object.insert(QStringLiteral("behavior"), behavior->toJson());
    return object;
}

// As in DockBehavior::fromJson(), one bad field rejects the whole layout. The size is taken as
// read, without the clamping to 16 to 128 that current() does.
std::optional<DockLayout> DockLayout::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockLayout layout;
    layout.size = reader.integer("size");
    const std::optional<DockEdge> edge = DockEdges::fromRawValue(reader.string("edge"));
    if (!edge)
        reader.fail();
    layout.edge = edge.value_or(DockEdge::bottom);
    layout.autoHide = reader.boolean("autoHide");
    layout.magnify = reader.boolean("magnify");
    // Read as optional because toJson() leaves this member out when the layout has no behavior.
    layout.behavior = reader.optionalNested<DockBehavior>("behavior");
    if (!reader.ok())
        return std::nullopt;
    return layout;
}
