#include "DesktopPictures.h"

#include "AtomicFile.h"
#include "MacRoot.h"
#include "PropertyList.h"
#include "Screens.h"

#include <QDir>
#include <QFileInfo>

QString DesktopPictures::listPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/desktop-pictures.plist"));
}

std::optional<QString> DesktopPictures::imageURL(int screenIndex)
{
    if (screenIndex < 0 || screenIndex >= Screens::list().size())
        return std::nullopt;
    const Result<QByteArray> bytes = AtomicFile::read(listPath(), 1024 * 1024);
    if (!bytes)
        return std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList pictures = root->toList();
    if (screenIndex >= pictures.size() || pictures.at(screenIndex).typeId() != QMetaType::QString)
        return std::nullopt;
    const QString path = pictures.at(screenIndex).toString();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> DesktopPictures::mainScreenImageURL()
{
    return imageURL(0);
}

bool DesktopPictures::write(const QStringList& pictures)
{
    const std::optional<QByteArray> xml = PropertyList::toXml(QVariantList(pictures.cbegin(), pictures.cend()));
    if (!xml || !QDir().mkpath(QFileInfo(listPath()).absolutePath()))
        return false;
    return AtomicFile::write(listPath(), *xml).ok();
}
