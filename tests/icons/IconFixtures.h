#pragma once

// Bundles, images and permissions for the icon tests, on the stand-in Mac of a TestRoot.

#include "icons/AppIconEntry.h"
#include "platform/ImageFile.h"
#include "platform/MacPath.h"
#include "platform/MacRoot.h"
#include "support/Bundles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QVariantMap>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace IconFixtures {

inline void writeBytes(const QString& macPath, const QByteArray& bytes)
{
    const QString real = MacRoot::path(macPath);
    QDir().mkpath(QFileInfo(real).absolutePath());
    QFile file(real);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The entry of the app or folder at the Mac path, as the icon list holds it.
inline AppIconEntry app(const QString& macPath)
{
    return AppIconEntry(QUrl::fromLocalFile(macPath), MacPath::lastComponent(macPath), false);
}

inline AppIconEntry folder(const QString& macPath)
{
    return AppIconEntry(QUrl::fromLocalFile(macPath), MacPath::lastComponent(macPath), true);
}

inline QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

inline void makeFolder(const QString& macPath)
{
    QDir().mkpath(MacRoot::path(macPath));
}

// An app bundle with an Info.plist; an empty identifier leaves CFBundleIdentifier out.
inline void makeBundle(const QString& macPath, const QString& identifier, const QVariantMap& extra = {})
{
    QVariantMap info = extra;
    if (!identifier.isEmpty())
        info.insert(QStringLiteral("CFBundleIdentifier"), identifier);
    ::makeBundle(macPath, info);
}

// A link at macPath whose target is the real path of the Mac path target.
inline bool makeLink(const QString& macPath, const QString& target)
{
    QDir().mkpath(QFileInfo(MacRoot::path(macPath)).absolutePath());
    return QFile::link(MacRoot::path(target), MacRoot::path(macPath));
}

inline QImage solidImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

inline QByteArray png(const QImage& image)
{
    return ImageFile::encodePng(image).value();
}

inline void setMode(const QString& macPath, mode_t mode)
{
    ::chmod(QFile::encodeName(MacRoot::path(macPath)).constData(), mode);
}

// The permission checks of an ordinary user for the scope of this object. Root passes every write check through
// CAP_DAC_OVERRIDE; it is taken out of the effective set (and put back afterwards), so a folder without write
// permission reads as not writable. Programs started meanwhile get their full rights back when they start.
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) {
            m_ok = false;
            return;
        }
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_ok = ::syscall(SYS_capset, &m_header, lowered) == 0;
        m_lowered = m_ok;
    }
    ~OrdinaryUser()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when the rights could not be lowered; the test cannot hold then.
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = true;
    bool m_lowered = false;
};

} // namespace IconFixtures
