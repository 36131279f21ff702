/*
 * Prepares the folders of the root that MacRoot points at and writes test files there, with
 * writePreferences() and writePlist() both ending in writeFile().
 */
#include "TestRoot.h"

#include "platform/MacRoot.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestRoot::TestRoot()
{
    QDir().mkpath(MacRoot::preferencesDirectory());
    QDir().mkpath(MacRoot::temporaryDirectory());
}

QString TestRoot::home() const
{
    return MacRoot::home();
}

void TestRoot::writePreferences(const QString& domain, const QVariantMap& values) const
{
    // The domain is the file's name: com.example.app gives com.example.app.plist.
    writePlist(MacRoot::preferencesDirectory() + QLatin1Char('/') + domain + QStringLiteral(".plist"), values);
}

void TestRoot::writePlist(const QString& path, const QVariant& value) const
{
    writeFile(path, PropertyList::toXml(value).value());
}

void TestRoot::writeFile(const QString& path, const QByteArray& bytes) const
{
    // open() does not create folders, so the parents are made first; an existing file is replaced
    // whole.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
