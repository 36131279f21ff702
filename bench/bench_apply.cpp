#include "CaseTiming.h"
#include "engine/Backend.h"
#include "engine/DockIconCatalog.h"
#include "engine/NativeThemeBinaries.h"
#include "model/DockIconItem.h"
#include "model/DockThemeDetails.h"
#include "model/ProfileLibrary.h"
#include "support/Bundles.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

// The costly steps of one Apply, one line per case: "<case> <median ms> <min ms>".
//   catalog60  the icon catalog of a Dock with 60 apps, with a corner radius and the Sepia effect
//   catalog120 the same with 120 apps: twice catalog60 where the catalog's time is linear in apps
//   catalog240 the same with 240 apps
//   catalog60Qt, catalog240Qt  plain Qt doing the same work for the same apps: each app's icon read, drawn at 384
//              pixels, toned sepia, clipped to a rounded rectangle, encoded as PNG and saved (QSaveFile, flushed to
//              disk) inside one thread pool task
//   profiles1000  loading the profile file of 1,000 profiles, each with a layout, a behaviour and theme details
//   profiles1000Qt  plain Qt reading the same file (QFile) and parsing it (QJsonDocument)
//   updateDock a whole updateDock run with the stand-in appearance helper
// Without --case a case and its plain Qt one run interleaved, one run of each in turn.
// Options: --case NAME (only that case), --runs N. Under callgrind each case's runs are dumped on their own.
namespace {

struct Case
{
    const char* name;
    int runs;
    // Prepares the case in the root and returns one run of it.
    std::function<std::function<void()>(TestRoot&)> prepare;
};

// The apps of a Dock of the given size, with their bundles made in the root.
QList<DockIconItem> makeApps(int apps)
{
    QList<DockIconItem> items;
    for (int i = 0; i < apps; ++i) {
        const QString identifier = QStringLiteral("com.example.app%1").arg(i);
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}},
                   QColor::fromHsv((i * 6) % 360, 200, 230));
        items.append(
            DockIconItem{identifier, QStringLiteral("App %1").arg(i), path, QStringLiteral("Pinned"), identifier});
    }
    return items;
}

// The icon catalog of a Dock with the given number of apps.
std::function<void()> catalogOf(TestRoot& root, int apps)
{
    auto items = std::make_shared<QList<DockIconItem>>(makeApps(apps));
    auto details = std::make_shared<DockThemeDetails>();
    details->allIconRadiusPercent = 40;
    details->iconTheme = IconTheme{};
    details->iconTheme->effect = IconTheme::Effect::sepia;
    auto round = std::make_shared<int>(0);
    return [&root, items, details, round] {
        const QString folder = root.path(QStringLiteral("catalog-%1").arg((*round)++));
        QDir().mkpath(folder);
        const Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(*details, *items, folder);
        if (!result || result->skipped != 0)
            qFatal("catalog: the catalog was not written whole");
        QDir(folder).removeRecursively();
    };
}

// The catalog case for the given number of apps.
std::function<std::function<void()>(TestRoot&)> catalog(int apps)
{
    return [apps](TestRoot& root) {
        return catalogOf(root, apps);
    };
}

// One app's icon file as plain Qt makes it: sepia at full strength, corners of 40 % of half the content's side.
QByteArray plainIcon(const QString& bundle)
{
    QFile plist(bundle + QStringLiteral("/Contents/Info.plist"));
    if (!plist.open(QIODevice::ReadOnly) || plist.readAll().isEmpty())
        return {};
    const QImage source(bundle + QStringLiteral("/Contents/Resources/AppIcon.png"));
    QImage bitmap(384, 384, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, 384, 384), source);
    }
    QImage toned = bitmap.convertToFormat(QImage::Format_RGBA8888);
    for (int row = 0; row < toned.height(); ++row) {
        uchar* pixel = toned.scanLine(row);
        for (int column = 0; column < toned.width(); ++column, pixel += 4) {
            const float r = pixel[0] / 255.0f;
            const float g = pixel[1] / 255.0f;
            const float b = pixel[2] / 255.0f;
            pixel[0] = uchar(std::min(1.0f, 0.393f * r + 0.769f * g + 0.189f * b) * 255.0f + 0.5f);
            pixel[1] = uchar(std::min(1.0f, 0.349f * r + 0.686f * g + 0.168f * b) * 255.0f + 0.5f);
            pixel[2] = uchar(std::min(1.0f, 0.272f * r + 0.534f * g + 0.131f * b) * 255.0f + 0.5f);
        }
    }
    const QImage premultiplied = toned.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QRect box;
    for (int row = 0; row < premultiplied.height(); ++row) {
        const uchar* pixel = premultiplied.constScanLine(row);
        for (int column = 0; column < premultiplied.width(); ++column, pixel += 4) {
            if (pixel[3] >= 16)
                box |= QRect(column, row, 1, 1);
        }
    }
    QImage shaped(premultiplied.size(), QImage::Format_RGBA8888_Premultiplied);
    shaped.fill(Qt::transparent);
    {
        const double corner = 0.5 * std::min(box.width(), box.height()) * 0.4;
        QPainterPath path;
        path.addRoundedRect(QRectF(box), corner, corner);
        QPainter painter(&shaped);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(path);
        painter.drawImage(0, 0, premultiplied);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    shaped.save(&buffer, "PNG");
    return png;
}

// Plain Qt's catalog of the same apps: one pool task for each app renders its icon and saves its file.
std::function<void()> plainCatalogOf(TestRoot& root, int apps)
{
    auto items = std::make_shared<QList<DockIconItem>>(makeApps(apps));
    auto round = std::make_shared<int>(0);
    return [&root, items, round] {
        const QString folder = root.path(QStringLiteral("plain-%1").arg((*round)++));
        QDir().mkpath(folder);
        QSemaphore done;
        std::atomic<int> failed = 0;
        for (const DockIconItem& item : *items) {
            const QString bundle = root.path(*item.url);
            const QString file = folder + QStringLiteral("/icon-") + item.bundleIdentifier->toLower();
            QThreadPool::globalInstance()->start([bundle, file, &done, &failed] {
                const QByteArray png = plainIcon(bundle);
                QSaveFile saved(file);
                if (png.isEmpty() || !saved.open(QIODevice::WriteOnly) || saved.write(png) != png.size() ||
                    !saved.commit())
                    ++failed;
                done.release();
            });
        }
        done.acquire(int(items->size()));
        if (failed != 0)
            qFatal("plain catalog: a file was not written");
        QDir(folder).removeRecursively();
    };
}

std::function<std::function<void()>(TestRoot&)> plainCatalog(int apps)
{
    return [apps](TestRoot& root) {
        return plainCatalogOf(root, apps);
    };
}

// The profile file of 1,000 profiles in the root.
void writeProfiles(TestRoot&)
{
    QList<DockProfile> profiles;
    for (int i = 0; i < 1000; ++i) {
        DockStyle style;
        style.glass = i % 2 ? Glass::clear : Glass::opaque;
        style.radius = 10 + i % 20;
        DockBehavior behavior;
        behavior.revealDelay = 0;
        behavior.minimizeEffect = DockBehavior::MinimizeEffect::scale;
        style.layout = DockLayout{40 + i % 40, DockEdge::bottom, true, false, behavior};
        DockThemeDetails details;
        details.useTint = true;
        details.tint = QStringLiteral("FF%1").arg(i % 256, 4, 16, QLatin1Char('0')).toUpper();
        details.borderWidth = 1;
        details.allIconRadiusPercent = 30;
        style.details = details;
        style.runningIndicators = i % 3 != 0;
        profiles.append(DockProfile{QUuid::createUuid(), QStringLiteral("Profile %1").arg(i), style});
    }
    if (!ProfileLibrary::save(profiles))
        qFatal("profiles: the profile file was not written");
}

std::function<void()> profiles(TestRoot& root)
{
    writeProfiles(root);
    return [] {
        if (ProfileLibrary::load().size() != 1000)
            qFatal("profiles: the profiles were not loaded");
    };
}

std::function<void()> plainProfiles(TestRoot& root)
{
    writeProfiles(root);
    const Result<QString> url = ProfileLibrary::libraryURL();
    const QString path = url ? *url : QString();
    return [path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || QJsonDocument::fromJson(file.readAll()).array().size() != 1000)
            qFatal("plain profiles: the profiles were not read");
    };
}

std::function<void()> updateDock(TestRoot& root)
{
    if (!copyTemplate(root.root()))
        qFatal("updateDock: no stand-in Mac template");
    qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(builtBundle()));
    NativeThemeBinaries::resetCurrentForTesting();
    root.writePreferences(QStringLiteral("com.apple.dock"), {{QStringLiteral("tilesize"), 48.0}});
    auto style = std::make_shared<DockStyle>();
    style->glass = Glass::clear;
    style->radius = 20;
    style->layout = DockLayout{56, DockEdge::bottom};
    style->details = DockThemeDetails();
    style->details->borderWidth = 1;
    return [style] {
        const ActionResult result = Backend::updateDock(*style);
        if (!result.success)
            qFatal("updateDock: %s", qPrintable(result.message));
    };
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DOCK_VANTREL_BIN"))
        qputenv("DOCK_VANTREL_BIN", DOCK_VANTREL_BIN_DIR);
    QCoreApplication app(argc, argv);
    const CaseOptions options(app);

    // Each case with the plain Qt case it runs interleaved with, if any.
    const QList<std::pair<Case, std::optional<Case>>> cases{
        {{"catalog60", 11, catalog(60)}, Case{"catalog60Qt", 11, plainCatalog(60)}},
        {{"catalog120", 11, catalog(120)}, std::nullopt},
        {{"catalog240", 11, catalog(240)}, Case{"catalog240Qt", 11, plainCatalog(240)}},
        {{"profiles1000", 51, profiles}, Case{"profiles1000Qt", 51, plainProfiles}},
        {{"updateDock", 11, updateDock}, std::nullopt}};
    for (const auto& [entry, plain] : cases) {
        if (plain && !options.skips(entry.name) && !options.skips(plain->name)) {
            TestRoot root;
            const std::function<void()> run = entry.prepare(root);
            const std::function<void()> plainRun = plain->prepare(root);
            timeInterleaved({{entry.name, {}, run}, {plain->name, {}, plainRun}}, options.runs(entry.runs), true);
            continue;
        }
        for (const Case* one : {&entry, plain ? &*plain : nullptr}) {
            if (!one || options.skips(one->name))
                continue;
            TestRoot root;
            const std::function<void()> run = one->prepare(root);
            timeCase(one->name, options.runs(one->runs), run);
        }
    }
    qunsetenv("DOCK_VANTREL_BUNDLE");
    return 0;
}
