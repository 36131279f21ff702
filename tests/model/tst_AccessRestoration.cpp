/*
 * Checks the bookkeeping that remembers what a preference held before the application first wrote
 * it. Most tests open a TestRoot, give record() the value found and the value written, and then
 * read the raw record through stored() or ask restoration() whether the old value may come back.
 * Successive record() calls in one test build on each other: each one is judged against the record
 * left by the one before, so their order matters.
 */
#include "model/AccessRestoration.h"
#include "platform/UserDefaults.h"
#include "support/TestRoot.h"

#include <QTest>

class TestAccessRestoration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equality_data();
    void equality();
    void unchangedValueKeepsNoRecord();
    void firstWriteOfAbsentKeyThenRemoval();
    void chainKeepsTheFirstOriginal();
    void someoneElsesChangeStartsANewChain();
    void malformedRecordReadsAsNone();
    void restorationOnlyWhileTheAppliedValueStands();

private:
    static const QString domain;
    static const QString key;
    // The record's key is spelled out, not built with recordKey(), so a change to the stored key
    // format fails these tests. An invalid QVariant means there is no record.
    static QVariant stored()
    {
        return UserDefaults::standard().object(QStringLiteral("managedPreference.com.apple.dock.tilesize"));
    }
};

const QString TestAccessRestoration::domain = QStringLiteral("com.apple.dock");
const QString TestAccessRestoration::key = QStringLiteral("tilesize");

void TestAccessRestoration::equality_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("equal");
    QTest::addRow("both absent") << QVariant() << QVariant() << true;
    QTest::addRow("one absent") << QVariant(48.0) << QVariant() << false;
    // Numbers compare by value whatever their type, and true equals 1, but the string "48" is not
    // the number 48.
    QTest::addRow("integer and real") << QVariant(qlonglong(48)) << QVariant(48.0) << true;
    QTest::addRow("Boolean and one") << QVariant(true) << QVariant(qlonglong(1)) << true;
    QTest::addRow("string and number") << QVariant(QStringLiteral("48")) << QVariant(48.0) << false;
    QTest::addRow("arrays") << QVariant(QVariantList{1, QStringLiteral("a")})
                            << QVariant(QVariantList{1.0, QStringLiteral("a")}) << true;
}

void TestAccessRestoration::equality()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, equal);
    QCOMPARE(AccessRestoration::equal(a, b), equal);
}

void TestAccessRestoration::unchangedValueKeepsNoRecord()
{
    TestRoot root;
    // The integer 48 equals the real 48.0, so nothing changed and nothing needs remembering.
    AccessRestoration::record(domain, key, 48.0, qlonglong(48));
    QVERIFY(!stored().isValid());
}

void TestAccessRestoration::firstWriteOfAbsentKeyThenRemoval()
{
    TestRoot root;
    AccessRestoration::record(domain, key, QVariant(), 36.0);
    // The missing "original" entry is what records that the key was absent before the write.
    QCOMPARE(stored().toMap(), (QVariantMap{{QStringLiteral("applied"), 36.0}}));
    AccessRestoration::record(domain, key, 36.0, QVariant());
    QVERIFY(!stored().isValid());
}

void TestAccessRestoration::chainKeepsTheFirstOriginal()
{
    TestRoot root;
    AccessRestoration::record(domain, key, 64.0, 48.0);
    // The value found, 48, is the one applied last, so the chain goes on: the original stays 64
    // and only the applied value moves to 32.
    AccessRestoration::record(domain, key, 48.0, 32.0);
    QCOMPARE(stored().toMap(), (QVariantMap{{QStringLiteral("original"), 64.0}, {QStringLiteral("applied"), 32.0}}));
    // Writing 64 returns to the original, which ends the chain and deletes the record.
    AccessRestoration::record(domain, key, 32.0, 64.0);
    QVERIFY(!stored().isValid());
}

void TestAccessRestoration::someoneElsesChangeStartsANewChain()
{
    TestRoot root;
    AccessRestoration::record(domain, key, 64.0, 48.0);
    // The user set 40 in System Settings; the application now writes 20.
    AccessRestoration::record(domain, key, 40.0, 20.0);
    // 40 is not the applied 48, so the old original 64 is dropped and 40 takes its place.
    QCOMPARE(stored().toMap(), (QVariantMap{{QStringLiteral("original"), 40.0}, {QStringLiteral("applied"), 20.0}}));
}

void TestAccessRestoration::malformedRecordReadsAsNone()
{
    TestRoot root;
    // A string stands where a map is expected; the next record() must start afresh instead of
    // failing.
    UserDefaults::standard().set(AccessRestoration::recordKey(domain, key), QStringLiteral("garbage"));
    AccessRestoration::record(domain, key, 64.0, 48.0);
    QCOMPARE(stored().toMap(), (QVariantMap{{QStringLiteral("original"), 64.0}, {QStringLiteral("applied"), 48.0}}));
}

void TestAccessRestoration::restorationOnlyWhileTheAppliedValueStands()
{
    TestRoot root;
    QVERIFY(!AccessRestoration::restoration(domain, key, 48.0).restore);
    AccessRestoration::record(domain, key, 64.0, 48.0);
    const AccessRestoration::Restoration back = AccessRestoration::restoration(domain, key, 48.0);
    QVERIFY(back.restore);
    QCOMPARE(back.original, QVariant(64.0));
    // 50 is not the applied 48, so restoring 64 would overwrite a change made by someone else.
    QVERIFY(!AccessRestoration::restoration(domain, key, 50.0).restore);

    AccessRestoration::record(domain, QStringLiteral("autohide"), QVariant(), true);
    const AccessRestoration::Restoration removal =
        AccessRestoration::restoration(domain, QStringLiteral("autohide"), true);
    QVERIFY(removal.restore);
    // An invalid original together with restore set means the key is to be removed. Callers must
    // look at the flag, not at the validity of the value.
    QVERIFY(!removal.original.isValid());
}

QTEST_GUILESS_MAIN(TestAccessRestoration)
#include "tst_AccessRestoration.moc"
