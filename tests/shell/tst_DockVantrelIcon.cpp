#include "shell/DockVantrelIcon.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestDockVantrelIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void darkIconIsTheMarkOnAPlate();
    void followsTheSystemSetting();
    void assetCatalogSwitchesTheWatchOff();
    void missingMarkKeepsTheBundleIcon();

private:
    static QString bundleWithMark(const QTemporaryDir& dir)
    {
        const QString resources = dir.path() + QStringLiteral("/Contents/Resources");
        QDir().mkpath(resources);
        QFile::copy(qEnvironmentVariable("DOCK_VANTREL_BIN") +
                        QStringLiteral("/Dock Vantrel.app/Contents/Resources/DockVantrelMark.svg"),
                    resources + QStringLiteral("/DockVantrelMark.svg"));
        return dir.path();
    }
};

void TestDockVantrelIcon::darkIconIsTheMarkOnAPlate()
{
    QTemporaryDir dir;
    const std::optional<QImage> icon = DockVantrelIcon::makeDarkIcon(bundleWithMark(dir));
    QVERIFY(icon);
    QCOMPARE(icon->size(), QSize(1024, 1024));
    QCOMPARE(icon->pixelColor(50, 512).alpha(), 0);           // outside the 108-point inset
    QCOMPARE(icon->pixelColor(120, 120).alpha(), 0);          // cut away by the 183.4-point corner
    QCOMPARE(icon->pixelColor(130, 512), QColor(21, 29, 46)); // the plate
    QCOMPARE(icon->pixelColor(1024 - 109, 512), QColor(21, 29, 46));
}

void TestDockVantrelIcon::followsTheSystemSetting()
{
    TestRoot root;
    QTemporaryDir dir;
    DockVantrelIcon icon(bundleWithMark(dir));
    root.writePreferences(QStringLiteral(".GlobalPreferences"),
                          {{QStringLiteral("AppleIconAppearanceTheme"), QStringLiteral("RegularAutomatic")}});
    icon.start();
    icon.start();
    QVERIFY(icon.isWatching());
    QCOMPARE(icon.findChildren<QTimer*>().size(), 1);
    QVERIFY(!icon.usesDarkIcon());

    root.writePreferences(QStringLiteral(".GlobalPreferences"),
                          {{QStringLiteral("AppleIconAppearanceTheme"), QStringLiteral("RegularAutomatic")},
                           {QStringLiteral("AppleInterfaceStyle"), QStringLiteral("Dark")}});
    QTRY_VERIFY_WITH_TIMEOUT(icon.usesDarkIcon(), 4000);
    QVERIFY(!QGuiApplication::windowIcon().isNull());

    root.writePreferences(QStringLiteral(".GlobalPreferences"),
                          {{QStringLiteral("AppleIconAppearanceTheme"), QStringLiteral("TintedAutomatic")},
                           {QStringLiteral("AppleInterfaceStyle"), QStringLiteral("Dark")}});
    QTRY_VERIFY_WITH_TIMEOUT(!icon.usesDarkIcon(), 4000);
}

void TestDockVantrelIcon::assetCatalogSwitchesTheWatchOff()
{
    TestRoot root;
    root.writePreferences(QStringLiteral(".GlobalPreferences"),
                          {{QStringLiteral("AppleIconAppearanceTheme"), QStringLiteral("RegularDark")}});
    QTemporaryDir dir;
    DockVantrelIcon icon(bundleWithMark(dir));
    QFile catalog(dir.path() + QStringLiteral("/Contents/Resources/Assets.car"));
    QVERIFY(catalog.open(QIODevice::WriteOnly));
    catalog.close();
    icon.start();
    QVERIFY(!icon.isWatching());
    QVERIFY(!icon.usesDarkIcon());
}

void TestDockVantrelIcon::missingMarkKeepsTheBundleIcon()
{
    TestRoot root;
    root.writePreferences(QStringLiteral(".GlobalPreferences"),
                          {{QStringLiteral("AppleIconAppearanceTheme"), QStringLiteral("RegularDark")}});
    QTemporaryDir dir;
    QVERIFY(!DockVantrelIcon::makeDarkIcon(dir.path()));
    DockVantrelIcon icon(dir.path());
    icon.start();
    QVERIFY(icon.isWatching());
    QVERIFY(!icon.usesDarkIcon());
}

QTEST_MAIN(TestDockVantrelIcon)
#include "tst_DockVantrelIcon.moc"
