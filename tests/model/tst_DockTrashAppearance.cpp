/*
 * Exercises how trash fullness and the dark-icon choice are derived from stored preferences, and
 * which image results. The two data-driven tests build a TestRoot, write one preferences domain
 * per row and then call DockTrashAppearance::current(), so the write has to come before the read.
 * The remaining tests cover image lookup with its fallback, raw-value parsing and the per-state
 * artwork fields.
 */
#include "model/DockThemeDetails.h"
#include "model/DockTrashAppearance.h"
#include "platform/MacRoot.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QTest>

// QTest tables identify column types through the meta-type system, so the optional is declared
// here for addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<TrashIconState>)

class TestDockTrashAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTrashState_data();
    void readsTrashState();
    void readsDarkIcons_data();
    void readsDarkIcons();
    void imageComesFromTheDockResources();
    void rawValuesAndArtworkFields();
};

void TestDockTrashAppearance::readsTrashState_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<std::optional<TrashIconState>>("state");
    // An invalid QVariant marks a key that is not stored; the expected state is then nullopt, not
    // empty.
    QTest::addRow("absent") << QVariant() << std::optional<TrashIconState>();
    QTest::addRow("one") << QVariant(qlonglong(1)) << std::optional(TrashIconState::full);
    QTest::addRow("zero") << QVariant(qlonglong(0)) << std::optional(TrashIconState::empty);
    QTest::addRow("true") << QVariant(true) << std::optional(TrashIconState::full);
    QTest::addRow("false") << QVariant(false) << std::optional(TrashIconState::empty);
    // The string "1" could be converted to a number, yet it must give no state: the stored type
    // counts, not just the value.
    QTest::addRow("string") << QVariant(QStringLiteral("1")) << std::optional<TrashIconState>();
}

void TestDockTrashAppearance::readsTrashState()
{
    QFETCH(QVariant, stored);
    QFETCH(std::optional<TrashIconState>, state);
    TestRoot root;
    QVariantMap dock;
    // For the "absent" row the map stays empty but is still written, so the case tested is a
    // missing key in the domain.
    if (stored.isValid())
        dock.insert(QStringLiteral("trash-full"), stored);
    root.writePreferences(QStringLiteral("com.apple.dock"), dock);
    QCOMPARE(DockTrashAppearance::current().state, state);
}

void TestDockTrashAppearance::readsDarkIcons_data()
{
    QTest::addColumn<QVariant>("theme");
    QTest::addColumn<QVariant>("interface");
    QTest::addColumn<bool>("dark");
    QTest::addRow("dark style in light mode") << QVariant(QStringLiteral("RegularDark")) << QVariant() << true;
    QTest::addRow("automatic style in dark mode")
        << QVariant(QStringLiteral("RegularAutomatic")) << QVariant(QStringLiteral("Dark")) << true;
    QTest::addRow("automatic style in light mode")
        << QVariant(QStringLiteral("RegularAutomatic")) << QVariant() << false;
    // Dark mode alone is not enough: without a stored style the icons stay light.
    QTest::addRow("no style in dark mode") << QVariant() << QVariant(QStringLiteral("Dark")) << false;
    // This value also ends in "Automatic", so matching on the suffix alone would wrongly report
    // dark icons.
    QTest::addRow("tinted style") << QVariant(QStringLiteral("TintedAutomatic")) << QVariant(QStringLiteral("Dark"))
                                  << false;
    QTest::addRow("style in another case") << QVariant(QStringLiteral("regulardark")) << QVariant() << false;
    QTest::addRow("style of another type") << QVariant(qlonglong(1)) << QVariant(QStringLiteral("Dark")) << false;
    QTest::addRow("dark mode in another case")
        << QVariant(QStringLiteral("RegularAutomatic")) << QVariant(QStringLiteral("dark")) << false;
}

void TestDockTrashAppearance::readsDarkIcons()
{
    QFETCH(QVariant, theme);
    QFETCH(QVariant, interface);
    QFETCH(bool, dark);
    TestRoot root;
    QVariantMap global;
    if (theme.isValid())
        global.insert(QStringLiteral("AppleIconAppearanceTheme"), theme);
    if (interface.isValid())
        global.insert(QStringLiteral("AppleInterfaceStyle"), interface);
    root.writePreferences(QStringLiteral(".GlobalPreferences"), global);
    QCOMPARE(DockTrashAppearance::current().dark, dark);
    // systemIsDark() follows the interface style alone. With "RegularDark" and no interface style,
    // dark is true while this is false; lowercase "dark" also gives false.
    QCOMPARE(TrashIconStates::systemIsDark(), interface == QVariant(QStringLiteral("Dark")));
}

void TestDockTrashAppearance::imageComesFromTheDockResources()
{
    TestRoot root;
    const QByteArray png = pngBytes(40, 30, QColor(10, 200, 30));
    const QString resources = MacRoot::path(QStringLiteral("/System/Library/CoreServices/Dock.app/Contents/Resources"));
    root.writeFile(resources + QStringLiteral("/s-trashfull2@2x.png"), png);

    const QImage dark = TrashIconStates::image(TrashIconState::full, true);
    // The size and colour match the written PNG, which shows that the file was loaded and not a
    // drawn substitute.
    QCOMPARE(dark.size(), QSize(40, 30));
    QCOMPARE(dark.pixelColor(5, 5), QColor(10, 200, 30));
    // No light variant in the Dock's resources: the drawn trash can stands in.
    const QImage light = TrashIconStates::image(TrashIconState::full, false);
    QVERIFY(!light.isNull());
    // The odd 40 by 30 size tells the two sources apart: a different size means the dark file was
    // not reused for the light request.
    QVERIFY(light.size() != QSize(40, 30));
    // No file was written for the empty state, so this request must also yield a usable image.
    QVERIFY(!TrashIconStates::image(TrashIconState::empty, true).isNull());
}

void TestDockTrashAppearance::rawValuesAndArtworkFields()
{
    QCOMPARE(TrashIconStates::fromRawValue(QStringLiteral("Full Trash")), std::optional(TrashIconState::full));
    // Raw values match case-sensitively, and an unknown one gives nullopt.
    QCOMPARE(TrashIconStates::fromRawValue(QStringLiteral("full trash")), std::nullopt);
    DockThemeDetails details;
    details.setTrashArtwork(TrashIconState::full, DockArtwork{QStringLiteral("x"), QByteArray("y")});
    // Setting artwork for one state must leave the other state's field unset.
    QVERIFY(details.trashFull);
    QVERIFY(!details.trashEmpty);
    QCOMPARE(details.trashArtwork(TrashIconState::full), details.trashFull);
    QCOMPARE(details.trashArtwork(TrashIconState::empty), std::nullopt);
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    QVERIFY(DockTrashAppearance{} != (DockTrashAppearance{TrashIconState::empty, false}));
}

// Runs without a GUI application object, so the tests must keep to types such as QImage that do
// not need one.
QTEST_GUILESS_MAIN(TestDockTrashAppearance)
#include "tst_DockTrashAppearance.moc"
