/*
 * Tests the screen capture permission, which is kept in a small property list file. preflight()
 * only reports whether access is granted, while request() also counts the prompt in the file when
 * it is not. The tests write that file in various states, call both functions and read it back to
 * see what changed.
 */
#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"
#include "platform/ScreenCaptureAccess.h"
#include "support/TestRoot.h"

#include <QTest>

class TestScreenCaptureAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grantedOnlyByATrueBoolean_data();
    void grantedOnlyByATrueBoolean();
    void requestWhileNotGrantedCountsThePrompt();
    void requestLeavesAnUnreadableFileAlone();
};

void TestScreenCaptureAccess::grantedOnlyByATrueBoolean_data()
{
    // An empty array means that no file is written at all, not that an empty file exists.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("granted");

    const auto with = [](const QVariant& value) {
        return PropertyList::toXml(QVariantMap{{QStringLiteral("granted"), value}}).value();
    };
    QTest::addRow("a missing file grants nothing") << QByteArray() << false;
    QTest::addRow("granted true grants capture") << with(true) << true;
    QTest::addRow("granted false grants nothing") << with(false) << false;
    // The stored type has to be checked, because QVariant would convert the string "yes" to true.
    QTest::addRow("a granted that is no Boolean grants nothing") << with(QStringLiteral("yes")) << false;
    QTest::addRow("a file that is no property list grants nothing") << QByteArray("granted: true") << false;
}

void TestScreenCaptureAccess::grantedOnlyByATrueBoolean()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, granted);
    TestRoot root;
    if (!file.isEmpty())
        root.writeFile(ScreenCaptureAccess::path(), file);
    // preflight() goes first, since request() may write to the file when access is not granted.
    QCOMPARE(ScreenCaptureAccess::preflight(), granted);
    QCOMPARE(ScreenCaptureAccess::request(), granted);
}

void TestScreenCaptureAccess::requestWhileNotGrantedCountsThePrompt()
{
    TestRoot root;
    QVERIFY(!ScreenCaptureAccess::request());
    QVERIFY(!ScreenCaptureAccess::request());
    const Result<QByteArray> bytes = AtomicFile::read(ScreenCaptureAccess::path(), 65536);
    QVERIFY(bytes);
    const QVariantMap permission = PropertyList::fromXml(*bytes).value_or(QVariant()).toMap();
    // Two refused requests give a count of 2, so the second one read and raised the number the
    // first had stored.
    QCOMPARE(permission.value(QStringLiteral("requestCount")).toInt(), 2);
    // The file now exists but grants nothing, so the count alone must not be taken for a
    // permission.
    QVERIFY(!ScreenCaptureAccess::preflight());

    root.writeFile(ScreenCaptureAccess::path(),
                   PropertyList::toXml(QVariantMap{{QStringLiteral("granted"), true}}).value());
    QVERIFY(ScreenCaptureAccess::request());
    const QVariantMap granted =
        PropertyList::fromXml(*AtomicFile::read(ScreenCaptureAccess::path(), 65536)).value_or(QVariant()).toMap();
    // Once access is granted, request() succeeds without adding a count to the file.
    QVERIFY(!granted.contains(QStringLiteral("requestCount")));
}

void TestScreenCaptureAccess::requestLeavesAnUnreadableFileAlone()
{
    TestRoot root;
    const QByteArray unreadable("<plist><dict><key>granted</key>");
    root.writeFile(ScreenCaptureAccess::path(), unreadable);
    // The request is refused and its prompt goes uncounted, because saving a count would replace
    // contents that could not be read.
    QVERIFY(!ScreenCaptureAccess::request());
    QCOMPARE(*AtomicFile::read(ScreenCaptureAccess::path(), 65536), unreadable);
}

QTEST_GUILESS_MAIN(TestScreenCaptureAccess)
#include "tst_ScreenCaptureAccess.moc"
