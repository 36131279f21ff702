#include "DockTile.h"

#include "Accessibility.h"
#include "AccessibilityAttributes.h"
#include "AtomicFile.h"
#include "FileDescriptor.h"
#include "FileLock.h"
#include "MacRoot.h"
#include "PropertyList.h"
#include "StaleTemporaryFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 treeLimit = 16 * 1024 * 1024;
const QString kindKey = QStringLiteral("kind");

std::optional<QVariantMap> readTree()
{
    Result<QByteArray> bytes = AtomicFile::read(Accessibility::dockTreePath(), treeLimit);
    if (!bytes)
        return std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

bool isElement(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap && !value.toMap().contains(kindKey);
}

std::optional<double> number(const QVariantMap& value, const QString& key)
{
    return PropertyList::number(value.value(key));
}

std::optional<QPointF> positionOf(const QVariantMap& element)
{
    const QVariantMap value = element.value(AccessibilityAttributes::position).toMap();
    const std::optional<double> x = number(value, QStringLiteral("x"));
    const std::optional<double> y = number(value, QStringLiteral("y"));
    if (value.value(kindKey) != QStringLiteral("point") || !x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

std::optional<QSizeF> sizeOf(const QVariantMap& element)
{
    const QVariantMap value = element.value(AccessibilityAttributes::size).toMap();
    const std::optional<double> width = number(value, QStringLiteral("width"));
    const std::optional<double> height = number(value, QStringLiteral("height"));
    if (value.value(kindKey) != QStringLiteral("size") || !width || !height)
        return std::nullopt;
    return QSizeF(*width, *height);
}

QVariantMap pointValue(const QPointF& point)
{
    return {{kindKey, QStringLiteral("point")}, {QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
}

QVariantMap sizeValue(const QSizeF& size)
{
    return {{kindKey, QStringLiteral("size")},
            {QStringLiteral("width"), size.width()},
            {QStringLiteral("height"), size.height()}};
}

// The shelf: the first child of the Dock's element that is a list.
qsizetype shelfIndex(const QVariantMap& tree)
{
    const QVariantList children = tree.value(AccessibilityAttributes::children).toList();
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (isElement(children[i]) &&
            children[i].toMap().value(AccessibilityAttributes::role) == QStringLiteral("AXList"))
            return i;
    }
    return -1;
}

qsizetype tileIndex(const QVariantList& tiles, const QString& url)
{
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        if (isElement(tiles[i]) &&
            tiles[i].toMap().value(AccessibilityAttributes::url).toMap().value(QStringLiteral("url")) == url)
            return i;
    }
    return -1;
}

void moveTiles(QVariantList& tiles, qsizetype from, const QPointF& offset)
{
    for (qsizetype i = from; i < tiles.size(); ++i) {
        QVariantMap tile = tiles[i].toMap();
        if (const std::optional<QPointF> position = positionOf(tile)) {
            tile.insert(AccessibilityAttributes::position, pointValue(*position + offset));
            tiles[i] = tile;
        }
    }
}

// The offset one tile of that size takes along the shelf.
QPointF step(bool horizontal, const QSizeF& size)
{
    return horizontal ? QPointF(size.width(), 0) : QPointF(0, size.height());
}

// Changes the tree under the lock and writes it back when the edit asks for it.
Result<void> editTree(const std::function<bool(QVariantMap& shelf)>& edit)
{
    const QString path = Accessibility::dockTreePath();
    const FileLock lock(path + QStringLiteral(".lock"));
    if (lock.error() != 0)
        return FileError::fromErrno(lock.error(), path);
    std::optional<QVariantMap> tree = readTree();
    if (!tree)
        return FileError::readCorruptFile();
    const qsizetype index = shelfIndex(*tree);
    if (index < 0)
        return FileError::readCorruptFile();
    QVariantList children = tree->value(AccessibilityAttributes::children).toList();
    QVariantMap shelf = children[index].toMap();
    if (!edit(shelf))
        return {};
    children[index] = shelf;
    tree->insert(AccessibilityAttributes::children, children);
    const std::optional<QByteArray> xml = PropertyList::toXml(*tree);
    if (!xml)
        return FileError::writeUnknown();
    return AtomicFile::write(path, *xml);
}

// The tiles' folder, opened without following a link in its place, so no picture is written or removed elsewhere;
// made first when create is set.
Result<int> openTilesFolder(bool create)
{
    const QFileInfo folder(DockTile::folder());
    const QString parentPath = folder.absolutePath();
    if (create && !QDir().mkpath(parentPath))
        return FileError::fromErrno(errno, parentPath);
    const FileDescriptor parent(::open(QFile::encodeName(parentPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen())
        return FileError::fromErrno(errno, parentPath);
    const QByteArray name = QFile::encodeName(folder.fileName());
    if (create && ::mkdirat(parent.get(), name.constData(), 0777) != 0 && errno != EEXIST)
        return FileError::fromErrno(errno, folder.filePath());
    const int fd = ::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FileError::fromErrno(errno == ELOOP ? ENOTDIR : errno, folder.filePath());
    return fd;
}

// ".<name>.XXXXXX", the naming of every atomic write's new file.
QByteArray temporaryName(const QByteArray& name)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray temporary = '.' + name + '.';
    for (int i = 0; i < 6; ++i)
        temporary.append(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return temporary;
}

bool isTemporaryOf(std::string_view candidate, const QByteArray& name)
{
    const QByteArray prefix = '.' + name + '.';
    return QByteArrayView(candidate.data(), qsizetype(candidate.size())).startsWith(prefix) &&
           qsizetype(candidate.size()) == prefix.size() + 6;
}

} // namespace

DockTile::DockTile(QString bundleIdentifier, QString bundlePath, QString title)
    : m_bundleIdentifier(std::move(bundleIdentifier)), m_bundlePath(std::move(bundlePath)), m_title(std::move(title))
{
}

QString DockTile::folder()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/dock-tiles"));
}

QString DockTile::imagePath() const
{
    return folder() + QLatin1Char('/') + m_bundleIdentifier + QStringLiteral(".png");
}

QString DockTile::url() const
{
    return QUrl::fromLocalFile(QDir::cleanPath(m_bundlePath) + QLatin1Char('/')).toString(QUrl::FullyEncoded);
}

Result<void> DockTile::show() const
{
    return editTree([this](QVariantMap& shelf) {
        QVariantList tiles = shelf.value(AccessibilityAttributes::children).toList();
        if (tileIndex(tiles, url()) >= 0)
            return false;
        const QPointF shelfOrigin = positionOf(shelf).value_or(QPointF());
        const QSizeF shelfSize = sizeOf(shelf).value_or(QSizeF(0, 0));
        const bool horizontal = shelfSize.width() >= shelfSize.height();

        // After the last application tile, where a newly opened app appears.
        qsizetype at = 0;
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            if (isElement(tiles[i]) &&
                tiles[i].toMap().value(AccessibilityAttributes::subrole) == QStringLiteral("AXApplicationDockItem"))
                at = i + 1;
        }
        QPointF position = shelfOrigin;
        const double thickness = std::min(shelfSize.width(), shelfSize.height());
        QSizeF tileSize(thickness, thickness);
        if (at > 0) {
            const QVariantMap before = tiles[at - 1].toMap();
            if (const std::optional<QSizeF> beforeSize = sizeOf(before))
                tileSize = *beforeSize;
            if (const std::optional<QPointF> beforePosition = positionOf(before))
                position = *beforePosition + step(horizontal, tileSize);
        }
        const QVariantMap tile{
            {AccessibilityAttributes::role, QStringLiteral("AXDockItem")},
            {AccessibilityAttributes::subrole, QStringLiteral("AXApplicationDockItem")},
            {AccessibilityAttributes::title, m_title},
            {AccessibilityAttributes::url,
             QVariantMap{{kindKey, QStringLiteral("url")}, {QStringLiteral("url"), url()}}},
            {AccessibilityAttributes::isApplicationRunning, true},
            {AccessibilityAttributes::position, pointValue(position)},
            {AccessibilityAttributes::size, sizeValue(tileSize)},
        };
        const QPointF offset = step(horizontal, tileSize);
        moveTiles(tiles, at, offset);
        tiles.insert(at, tile);
        shelf.insert(AccessibilityAttributes::children, tiles);
        if (shelf.contains(AccessibilityAttributes::visibleChildren)) {
            QVariantList visible = shelf.value(AccessibilityAttributes::visibleChildren).toList();
            const qsizetype visibleAt = std::min(at, visible.size());
            moveTiles(visible, visibleAt, offset);
            visible.insert(visibleAt, tile);
            shelf.insert(AccessibilityAttributes::visibleChildren, visible);
        }
        if (!shelfSize.isNull())
            shelf.insert(AccessibilityAttributes::size, sizeValue(shelfSize + QSizeF(offset.x(), offset.y())));
        return true;
    });
}

QSizeF DockTile::size() const
{
    const std::optional<QVariantMap> tree = readTree();
    if (!tree)
        return QSizeF(0, 0);
    const qsizetype index = shelfIndex(*tree);
    if (index < 0)
        return QSizeF(0, 0);
    const QVariantList tiles = tree->value(AccessibilityAttributes::children)
                                   .toList()[index]
                                   .toMap()
                                   .value(AccessibilityAttributes::children)
                                   .toList();
    const qsizetype at = tileIndex(tiles, url());
    if (at < 0)
        return QSizeF(0, 0);
    return sizeOf(tiles[at].toMap()).value_or(QSizeF(0, 0));
}

Result<void> DockTile::display(const QImage& image) const
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return FileError::writeUnknown();
    Result<int> opened = openTilesFolder(true);
    if (!opened)
        return opened.error();
    const FileDescriptor folder(*opened);
    const QByteArray name = QFile::encodeName(m_bundleIdentifier + QStringLiteral(".png"));
    if (name.contains('/'))
        return FileError::fromErrno(EINVAL, imagePath());
    StaleTemporaryFiles::remove(
        folder.get(), [&name](std::string_view candidate) { return isTemporaryOf(candidate, name); },
        AtomicFile::staleTemporaryAge);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryName(name);
        fd = ::openat(folder.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            return FileError::fromErrno(errno, imagePath());
    }
    if (fd < 0)
        return FileError::fromErrno(EEXIST, imagePath());
    return AtomicFile::commit(folder.get(), fd, temporary, name, png, 0644, imagePath());
}

void DockTile::remove() const
{
    editTree([this](QVariantMap& shelf) {
        QVariantList tiles = shelf.value(AccessibilityAttributes::children).toList();
        const qsizetype at = tileIndex(tiles, url());
        if (at < 0)
            return false;
        const QSizeF shelfSize = sizeOf(shelf).value_or(QSizeF(0, 0));
        const bool horizontal = shelfSize.width() >= shelfSize.height();
        const QPointF offset = -step(horizontal, sizeOf(tiles[at].toMap()).value_or(QSizeF()));
        tiles.removeAt(at);
        moveTiles(tiles, at, offset);
        shelf.insert(AccessibilityAttributes::children, tiles);
        QVariantList visible = shelf.value(AccessibilityAttributes::visibleChildren).toList();
        if (const qsizetype visibleAt = tileIndex(visible, url()); visibleAt >= 0) {
            visible.removeAt(visibleAt);
            moveTiles(visible, visibleAt, offset);
            shelf.insert(AccessibilityAttributes::visibleChildren, visible);
        }
        if (!shelfSize.isNull())
            shelf.insert(AccessibilityAttributes::size, sizeValue(shelfSize + QSizeF(offset.x(), offset.y())));
        return true;
    });
    const QByteArray name = QFile::encodeName(m_bundleIdentifier + QStringLiteral(".png"));
    if (name.contains('/'))
        return;
    if (Result<int> opened = openTilesFolder(false)) {
        const FileDescriptor folder(*opened);
        ::unlinkat(folder.get(), name.constData(), 0);
    }
}
