/*
 * Reads and writes the application's settings through one table that gives each key its stored
 * name, type, default and optional test. Reads pass through reading, which turns a missing,
 * mistyped or refused value into the default, so get gives a value of the entry's type. set stores
 * the value and, when the reading changes, emits changed on the registered AppSettings objects.
 * That list is shared by the whole process and guarded by listenersLock; the typed getters add
 * range limits on top of get.
 */
#include "AppSettings.h"

#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QList>
#include <QMutex>
#include <algorithm>
#include <cmath>

namespace {

enum class Type
{
    boolean,
    number,
    string,
    data,
};

struct Entry
{
    AppSettings::Key key;
    QString name;
    Type type;
    QVariant fallback;
    // A stored value of the right type that this refuses reads as the default; none accepts every value.
    bool (*accepts)(const QVariant& value) = nullptr;
};

// Refuses NaN and the infinities. std::clamp would pass NaN through, so the radius and tile width
// getters rely on this test.
bool finite(const QVariant& value)
{
    return std::isfinite(value.toDouble());
}

// For limits and intervals where zero or less makes no sense: a stored tool time limit of -5 reads
// as 30.
bool positive(const QVariant& value)
{
    return finite(value) && value.toDouble() > 0;
}

bool namesAppearance(const QVariant& value)
{
    for (DockVantrelAppearance appearance :
         {DockVantrelAppearance::system, DockVantrelAppearance::light, DockVantrelAppearance::dark}) {
        if (DockVantrelAppearances::rawValue(appearance) == value.toString())
            return true;
    }
    return false;
}

bool namesGlass(const QVariant& value)
{
    return Glasses::fromRawValue(value.toString()).has_value();
}

using Key = AppSettings::Key;

// Rows stand in the order of the Key enum, because entry uses the key's number as the index. A new
// key needs its row at the same position. The table is built on first use, so it does not depend
// on the initialization order of other files' statics.
const QList<Entry>& entries()
{
    static const QList<Entry> table{
        {Key::helperTimeLimit, QStringLiteral("dockVantrelHelperTimeLimit"), Type::number, 120.0, positive},
        {Key::toolTimeLimit, QStringLiteral("dockVantrelToolTimeLimit"), Type::number, 30.0, positive},
        {Key::agentPollInterval, QStringLiteral("dockVantrelAgentPollInterval"), Type::number, 3.0, positive},
        {Key::releaseListHost, QStringLiteral("dockVantrelReleaseListHost"), Type::string,
         QStringLiteral("https://api.github.com")},
        {Key::automaticUpdateChecks, QStringLiteral("automaticallyCheckForDockVantrelUpdates"), Type::boolean, true},
        {Key::lastUpdateCheck, QStringLiteral("lastDockVantrelUpdateCheck"), Type::number, 0.0},
        {Key::appearance, QStringLiteral("dockVantrelAppearance"), Type::string,
         DockVantrelAppearances::rawValue(DockVantrelAppearance::system), namesAppearance},
        {Key::showsMenuBarIcon, QStringLiteral("showDockVantrelMenuBarIcon"), Type::boolean, true},
        {Key::hoverPreviews, QStringLiteral("dockVantrelHoverPreviews"), Type::boolean, false},
        {Key::hasSeenSetup, QStringLiteral("hasSeenDockVantrelSetup"), Type::boolean, false},
        {Key::hideStartupReminder, QStringLiteral("hideDockVantrelStartupReminder"), Type::boolean, false},
        {Key::dockRadius, QStringLiteral("dockRadius"), Type::number, 19.0, finite},
        {Key::customDockRadius, QStringLiteral("customDockRadius"), Type::boolean, false},
        {Key::dockGlass, QStringLiteral("dockGlass"), Type::string, Glasses::rawValue(Glass::system), namesGlass},
        {Key::customFileRadius, QStringLiteral("customFileRadius"), Type::boolean, false},
        {Key::fileRadius, QStringLiteral("fileRadius"), Type::number, 6.0, finite},
        {Key::finderSelectionMayBeApplied, QStringLiteral("finderSelectionMayBeApplied"), Type::boolean, false},
        {Key::lastIndividualDockIcon, QStringLiteral("lastIndividualDockIcon"), Type::string, QString()},
        {Key::dockIconGridView, QStringLiteral("dockIconGridView"), Type::boolean, true},
        {Key::iconGalleryFolderPaths, QStringLiteral("iconGalleryFolderPaths"), Type::data, QByteArray()},
        {Key::appIconGalleryFilter, QStringLiteral("appIconGalleryFilter"), Type::string, QString()},
        {Key::iconGalleryTileWidth, QStringLiteral("iconGalleryTileWidth"), Type::number, 100.0, finite},
        {Key::dockStartupChosenByUser, QStringLiteral("dockStartupChosenByUser"), Type::boolean, false},
    };
    return table;
}

const Entry& entry(Key key)
{
    const Entry& found = entries()[static_cast<qsizetype>(key)];
    // Catches a row out of order, but only in builds with assertions on; elsewhere a key would
    // quietly get another key's name and default.
    Q_ASSERT(found.key == key);
    return found;
}

// What a value reads as under the entry: a number as a double, anything of another type or refused as the default.
QVariant reading(const Entry& entry, const QVariant& value)
{
    QVariant typed;
    switch (entry.type) {
    case Type::boolean:
        if (value.typeId() == QMetaType::Bool)
            typed = value;
        break;
    case Type::number:
        // Booleans are ruled out first so that a stored true does not read as 1.0. Integers become
        // doubles, which lets set compare 19 and 19.0 as the same reading.
        if (value.typeId() != QMetaType::Bool && PropertyList::isNumber(value))
            typed = value.toDouble();
        break;
    case Type::string:
        if (value.typeId() == QMetaType::QString)
            typed = value;
        break;
    case Type::data:
        if (value.typeId() == QMetaType::QByteArray)
            typed = value;
        break;
    }
    // typed stays invalid when the type did not match, so accepts only ever sees a value of the
    // entry's type.
    if (!typed.isValid() || (entry.accepts && !entry.accepts(typed)))
        return entry.fallback;
    return typed;
}

QMutex& listenersLock()
{
    static QMutex lock;
    return lock;
}

QList<AppSettings*>& listeners()
{
    static QList<AppSettings*> list;
    return list;
}

} // namespace

// Each instance is registered for its whole life, so a set made anywhere in the process reaches
// its changed signal.
AppSettings::AppSettings(QObject* parent) : QObject(parent)
{
    const QMutexLocker locker(&listenersLock());
    listeners().append(this);
}

AppSettings::~AppSettings()
{
    const QMutexLocker locker(&listenersLock());
    listeners().removeOne(this);
}

QString AppSettings::name(Key key)
{
    return entry(key).name;
}

// The fallback as the table has it, without the limits that the typed getters apply.
QVariant AppSettings::defaultValue(Key key)
{
    return entry(key).fallback;
}

// Looks the value up in the defaults on each call and keeps no copy here. Numbers come back
// without range limits.
QVariant AppSettings::get(Key key)
{
    const Entry& setting = entry(key);
    return reading(setting, UserDefaults::standard().object(setting.name));
}

Result<void> AppSettings::set(Key key, const QVariant& value)
{
    const Entry& setting = entry(key);
    // The signal carries what a later get would read, not the raw argument: setting the Dock
    // radius to infinity announces 19.0, and announces nothing if the reading was 19.0 already.
    const QVariant now = reading(setting, value);
    // Has to come before the write, since get would otherwise read the new value and find no
    // difference.
    const bool differs = now != get(key);
    Result<void> written = UserDefaults::standard().set(setting.name, value);
    if (differs) {
        QList<AppSettings*> receivers;
        {
            // The list is copied and the lock released before emitting. QMutex is not recursive,
            // so a slot that creates or destroys an AppSettings in this thread would deadlock if
            // the lock were still held.
            const QMutexLocker locker(&listenersLock());
            receivers = listeners();
        }
        for (AppSettings* receiver : receivers)
            Q_EMIT receiver->changed(key, now);
    }
    return written;
}

DockVantrelAppearance AppSettings::appearance()
{
    const QString raw = get(Key::appearance).toString();
    // system is left out of the loop because it is also the answer when neither name matches.
    for (DockVantrelAppearance appearance : {DockVantrelAppearance::light, DockVantrelAppearance::dark}) {
        if (DockVantrelAppearances::rawValue(appearance) == raw)
            return appearance;
    }
    return DockVantrelAppearance::system;
}

void AppSettings::setAppearance(DockVantrelAppearance appearance)
{
    (void)set(Key::appearance, DockVantrelAppearances::rawValue(appearance));
}

// The limits apply to the reading only; the stored number stays as it is. A negative radius gives
// 0, while an infinite one has already become the default in get rather than the maximum.
double AppSettings::dockRadius()
{
    return std::clamp(get(Key::dockRadius).toDouble(), 0.0, maximumDockRadius);
}

double AppSettings::fileRadius()
{
    return std::clamp(get(Key::fileRadius).toDouble(), 0.0, maximumFileRadius);
}

// Unlike the radii this has a lower limit above its own, so a stored 0 gives the minimum width and
// not the default of 100.
double AppSettings::iconGalleryTileWidth()
{
    return std::clamp(get(Key::iconGalleryTileWidth).toDouble(), minimumIconGalleryTileWidth,
                      maximumIconGalleryTileWidth);
}

// namesGlass has already turned unknown names into the default, whose name comes from
// Glasses::rawValue; value_or covers a name that still does not convert.
Glass AppSettings::glass()
{
    return Glasses::fromRawValue(get(Key::dockGlass).toString()).value_or(Glass::system);
}
