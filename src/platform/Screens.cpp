/*
 * Supplies the displays from a property-list file, or from Qt when that file does not exist.
 * Reading is strict: one malformed entry empties the whole list, so callers never get a partial
 * arrangement. Qt's rectangles are flipped into the bottom-left coordinates that the file already
 * uses.
 */
#include "Screens.h"

#include "AtomicFile.h"
#include "MacRoot.h"
#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <optional>

namespace {

const QString frameKey = QStringLiteral("frame");
const QString visibleFrameKey = QStringLiteral("visibleFrame");

std::optional<QRectF> rectangle(const QVariant& raw)
{
    if (raw.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = raw.toMap();
    const std::optional<double> x = PropertyList::finiteNumber(map, QStringLiteral("x"));
    const std::optional<double> y = PropertyList::finiteNumber(map, QStringLiteral("y"));
    const std::optional<double> width = PropertyList::finiteNumber(map, QStringLiteral("width"));
    const std::optional<double> height = PropertyList::finiteNumber(map, QStringLiteral("height"));
    // finiteNumber has already ruled out infinity and NaN. The origin may be negative, as for a
    // screen left of the primary one, but the size must be above 0.
    if (!x || !y || !width || !height || !(*width > 0) || !(*height > 0))
        return std::nullopt;
    return QRectF(*x, *y, *width, *height);
}

QVariantMap dictionary(const QRectF& rect)
{
    return {{QStringLiteral("x"), rect.x()},
            {QStringLiteral("y"), rect.y()},
            {QStringLiteral("width"), rect.width()},
            {QStringLiteral("height"), rect.height()}};
}

// Qt's global coordinates grow downwards from the top of the primary screen.
QList<Screens::Screen> qtScreens()
{
    // Without a QGuiApplication there are no screens to ask for; the cast also gives null when no
    // application object exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    // The primary screen goes first whatever its place in Qt's list, and the loop skips it so that
    // it does not appear twice.
    QList<QScreen*> ordered{primary};
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            ordered.append(screen);
    }
    // Added up by hand because QRect::bottom() is one less than y plus height.
    const double bottom = primary->geometry().y() + primary->geometry().height();
    const auto appKit = [bottom](const QRect& rect) {
        // With a primary screen 1080 high at y 0, that screen keeps y 0, and one 720 high below it
        // at y 1080 gets 1080 - 1800 = -720.
        return QRectF(rect.x(), bottom - (rect.y() + rect.height()), rect.width(), rect.height());
    };
    QList<Screens::Screen> screens;
    for (QScreen* screen : ordered)
        screens.append({appKit(screen->geometry()), appKit(screen->availableGeometry())});
    return screens;
}

} // namespace

QString Screens::listPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/screens.plist"));
}

QList<Screens::Screen> Screens::list()
{
    Result<QByteArray> bytes = AtomicFile::read(listPath(), 1024 * 1024);
    // Only a missing file falls back to Qt; any other read error gives an empty list.
    if (!bytes)
        return bytes.error().code == FileError::Code::ReadNoSuchFile ? qtScreens() : QList<Screen>();
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantList)
        return {};
    QList<Screen> screens;
    for (const QVariant& item : root->toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            return {};
        const QVariantMap entry = item.toMap();
        const std::optional<QRectF> frame = rectangle(entry.value(frameKey));
        if (!frame)
            return {};
        std::optional<QRectF> visible = frame;
        // An absent visible frame means the full frame, but one that is present and malformed
        // rejects the list.
        if (entry.contains(visibleFrameKey))
            visible = rectangle(entry.value(visibleFrameKey));
        if (!visible)
            return {};
        screens.append({*frame, *visible});
    }
    return screens;
}

// Each width and height must be above 0, or list() will read the whole file as empty. An empty
// list is stored as an empty array, which list() returns without turning to Qt.
bool Screens::write(const QList<Screen>& screens)
{
    QVariantList list;
    for (const Screen& screen : screens)
        list.append(
            QVariantMap{{frameKey, dictionary(screen.frame)}, {visibleFrameKey, dictionary(screen.visibleFrame)}});
    const std::optional<QByteArray> xml = PropertyList::toXml(list);
    if (!xml || !QDir().mkpath(QFileInfo(listPath()).absolutePath()))
        return false;
    return AtomicFile::write(listPath(), *xml).ok();
}
