#include "CaseTiming.h"
#include "engine/Backend.h"
#include "engine/DockIconCatalog.h"
#include "engine/NativeThemeBinaries.h"
#include "model/DockIconItem.h"
#include "model/DockThemeDetails.h"
#include "support/Bundles.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// The costly steps of one Apply, one line per case: "<case> <median ms> <min ms>".
//   catalog60  the icon catalog of a Dock with 60 apps, with a corner radius and the Sepia effect
//   catalog120 the same with 120 apps: twice catalog60 where the catalog's time is linear in apps
//   updateDock a whole updateDock run with the stand-in appearance helper
// Options: --case NAME (only that case), --runs N. Under callgrind each case's runs are dumped on their own.
namespace {

struct Case
{
    const char* name;
    int runs;
    // Prepares the case in the root and returns one run of it.
    std::function<std::function<void()>(TestRoot&)> prepare;
};

// The icon catalog of a Dock with the given number of apps.
std::function<void()> catalogOf(TestRoot& root, int apps)
{
    auto items = std::make_shared<QList<DockIconItem>>();
    for (int i = 0; i < apps; ++i) {
        const QString identifier = QStringLiteral("com.example.app%1").arg(i);
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}},
                   QColor::fromHsv((i * 6) % 360, 200, 230));
        items->append(
            DockIconItem{identifier, QStringLiteral("App %1").arg(i), path, QStringLiteral("Pinned"), identifier});
    }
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

    const QList<Case> cases{
        {"catalog60", 11, catalog(60)}, {"catalog120", 11, catalog(120)}, {"updateDock", 11, updateDock}};
    for (const Case& entry : cases) {
        if (options.skips(entry.name))
            continue;
        const int runs = options.runs(entry.runs);
        TestRoot root;
        const std::function<void()> run = entry.prepare(root);
        timeCase(entry.name, runs, run);
    }
    qunsetenv("DOCK_VANTREL_BUNDLE");
    return 0;
}
