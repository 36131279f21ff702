#include "engine/Backend.h"
#include "engine/DockIconCatalog.h"
#include "engine/NativeThemeBinaries.h"
#include "model/DockIconItem.h"
#include "model/DockThemeDetails.h"
#include "platform/MacRoot.h"
#include "support/Bundles.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QColor>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The costly steps of one Apply: the icon catalog of a Dock with 60 apps, and a whole updateDock run with the
// stand-in appearance helper.
class BenchApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void catalogFor60Apps();
    void updateDockWithStandInHelper();
};

void BenchApply::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DOCK_VANTREL_BIN"))
        qputenv("DOCK_VANTREL_BIN", DOCK_VANTREL_BIN_DIR);
}

void BenchApply::catalogFor60Apps()
{
    TestRoot root;
    QList<DockIconItem> items;
    for (int i = 0; i < 60; ++i) {
        const QString identifier = QStringLiteral("com.example.app%1").arg(i);
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}}, QColor::fromHsv(i * 6, 200, 230));
        items.append(
            DockIconItem{identifier, QStringLiteral("App %1").arg(i), path, QStringLiteral("Pinned"), identifier});
    }
    DockThemeDetails details;
    details.allIconRadiusPercent = 40;
    details.iconTheme = IconTheme{};
    details.iconTheme->effect = IconTheme::Effect::sepia;
    int round = 0;
    QBENCHMARK
    {
        const QString folder = root.path(QStringLiteral("catalog-%1").arg(round++));
        QDir().mkpath(folder);
        const Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(details, items, folder);
        QVERIFY(result && result->skipped == 0);
    }
}

void BenchApply::updateDockWithStandInHelper()
{
    TestRoot root;
    QVERIFY(copyTemplate(root.root()));
    qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(builtBundle()));
    NativeThemeBinaries::resetCurrentForTesting();
    root.writePreferences(QStringLiteral("com.apple.dock"), {{QStringLiteral("tilesize"), 48.0}});
    DockStyle style;
    style.glass = Glass::clear;
    style.radius = 20;
    style.layout = DockLayout{56, DockEdge::bottom};
    style.details = DockThemeDetails();
    style.details->borderWidth = 1;
    QBENCHMARK
    {
        const ActionResult result = Backend::updateDock(style);
        QVERIFY2(result.success, qPrintable(result.message));
    }
    qunsetenv("DOCK_VANTREL_BUNDLE");
}

QTEST_GUILESS_MAIN(BenchApply)
#include "bench_apply.moc"
