#pragma once

// A stand-in Mac with apps and folders of every kind the App Icons page tells apart, the approval stand-in and
// pictures to stage, for the page's tests.

#include "editor/appicons/AppIconLibrary.h"
#include "icons/AdministratorIconWriter.h"
#include "icons/IconFixtures.h"
#include "platform/AdministratorApproval.h"
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace AppIconsFixture {

using namespace IconFixtures;

inline const QString owned = QStringLiteral("/Applications/Owned.app");
inline const QString cafe = QStringLiteral("/Applications/Café.app");
inline const QString installed = QStringLiteral("/Applications/Installed.app");
inline const QString locked = QStringLiteral("~/Applications/Locked.app");
inline const QString calendar = QStringLiteral("/System/Applications/Calendar.app");

inline QString lockedPath()
{
    return MacPath::homePath() + QStringLiteral("/Applications/Locked.app");
}

inline QByteArray fileBytes(const QString& macPath)
{
    QFile file(MacRoot::path(macPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The colour in the middle of the item's custom icon; invalid when it has none.
inline QColor customIconColour(const QString& macPath)
{
    const std::optional<QImage> image = ImageFile::decode(fileBytes(FileIcons::customIconPath(macPath)));
    return image ? centreOf(*image) : QColor();
}

// The apps: two the user owns, one under /Applications only the administrator can write, one read-only in the
// home folder's Applications (Dock artwork only) and a protected system app.
inline void makeGallery()
{
    ::makeBundle(owned, {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("local.owned")}}, Qt::darkCyan);
    ::makeBundle(cafe, {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("local.cafe")}}, Qt::darkYellow);
    ::makeBundle(installed, {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("local.installed")}},
                 Qt::darkMagenta);
    ::makeBundle(lockedPath(), {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("local.locked")}}, Qt::darkRed);
    ::makeBundle(calendar, {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.iCal")}}, Qt::darkBlue);
    setMode(installed, 0555);
    setMode(lockedPath(), 0555);
    for (const QString& name : AppIconEntry::homeFolderNames())
        makeFolder(MacPath::homePath() + QLatin1Char('/') + name);
}

// A PNG of one colour at a real path inside the root, as an open panel would give it.
inline QString pictureFile(const TestRoot& root, const QString& name, QColor colour, QSize size = {96, 96})
{
    const QString path = root.path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(png(solidImage(size.width(), size.height(), colour)));
    return path;
}

inline QString writerPath()
{
    QString bin = qEnvironmentVariable("DOCK_VANTREL_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return QDir::cleanPath(bin + QStringLiteral("/dock-vantrel-icon-writer"));
}

// The administrator's approval for the scope of the object: approving runs the writer with the bundle writable
// for the duration, refusing answers as a declined prompt.
class Approval
{
public:
    Approval(const TestRoot& root, bool approves)
    {
        const QString script = root.path(QStringLiteral("approve.sh"));
        writeScript(script, approves ? QStringLiteral("chmod u+w \"$3$4\"\n"
                                                      "\"$@\"\n"
                                                      "status=$?\n"
                                                      "chmod u-w \"$3$4\"\n"
                                                      "exit $status\n")
                                     : QStringLiteral("exit 126\n"));
        qputenv(AdministratorApproval::launcherVariable().constData(), QFile::encodeName(script));
        qputenv(AdministratorIconWriter::writerVariable().constData(), QFile::encodeName(writerPath()));
    }
    ~Approval()
    {
        qunsetenv(AdministratorApproval::launcherVariable().constData());
        qunsetenv(AdministratorIconWriter::writerVariable().constData());
    }
    Approval(const Approval&) = delete;
    Approval& operator=(const Approval&) = delete;
};

inline bool load(AppIconLibrary& library)
{
    library.refresh();
    return QTest::qWaitFor([&library] { return library.loaded(); }, 20000);
}

inline std::optional<AppIconEntry> entryAt(const AppIconLibrary& library, const QString& macPath)
{
    for (const AppIconEntry& entry : library.apps()) {
        if (entry.path() == macPath)
            return entry;
    }
    return std::nullopt;
}

inline QStringList names(const QList<AppIconEntry>& entries)
{
    QStringList list;
    for (const AppIconEntry& entry : entries)
        list.append(entry.name());
    return list;
}

} // namespace AppIconsFixture
