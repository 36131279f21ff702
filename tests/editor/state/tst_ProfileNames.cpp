/*
 * Checks the naming rules for dock profiles: which free name is picked when one is taken, which
 * typed names are accepted, how a copy is shortened and numbered, and how text is measured in
 * characters a reader sees. A method ending in _data fills a table, and Qt runs the method of the
 * same name once for each row. Rows hold plain strings, which named() turns into profiles before
 * the call under test.
 */
#include "editor/state/ProfileNames.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// Every profile gets its own random id, so equal names would still make distinct profiles. The
// order of the names is kept, which lets a test address profiles[0].
QList<DockProfile> named(const QStringList& names)
{
    QList<DockProfile> profiles;
    for (const QString& name : names)
        profiles.append({QUuid::createUuid(), name, DockStyle()});
    return profiles;
}

} // namespace

class TestProfileNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unique_data();
    void unique();
    void uniqueAmongTenThousandIsQuick();
    void acceptable_data();
    void acceptable();
    void renamingKeepsItsOwnNameFree();
    void duplicateName_data();
    void duplicateName();
    void prefixKeepsWholeCharacters();
};

void TestProfileNames::unique_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::addRow("a free name stays") << QStringList{u"Home"_qs} << u"Work"_qs << u"Work"_qs;
    // Numbering starts at 2 and ignores case: "work 2" blocks "Work 2", so 3 is the first free
    // number.
    QTest::addRow("Work and work 2 taken gives Work 3")
        << QStringList{u"Work"_qs, u"work 2"_qs} << u"Work"_qs << u"Work 3"_qs;
    // The lowest free number wins, not the highest taken plus one. The result keeps the case of
    // the name asked for, not that of the one in the list.
    QTest::addRow("a gap is filled") << QStringList{u"Work"_qs, u"Work 3"_qs} << u"work"_qs << u"work 2"_qs;
    QTest::addRow("an empty list takes anything") << QStringList{} << u"Evening"_qs << u"Evening"_qs;
    QTest::addRow("a name differing only in case is taken")
        << QStringList{u"EVENING"_qs} << u"evening"_qs << u"evening 2"_qs;
    QTest::addRow("numbers up to 4 taken in any order give 5")
        << QStringList{u"Work 4"_qs, u"Work 2"_qs, u"Work"_qs, u"WORK 3"_qs} << u"Work"_qs << u"Work 5"_qs;
    QTest::addRow("a numbered name free while its stem is free stays")
        << QStringList{u"Work 2"_qs} << u"Work"_qs << u"Work"_qs;
    // A trailing number is not read as a counter: "Work 2" as a whole is the stem, so the result
    // is "Work 2 2" and not "Work 3".
    QTest::addRow("a numbered name taken gains its own number")
        << QStringList{u"Work 2"_qs} << u"Work 2"_qs << u"Work 2 2"_qs;
    QTest::addRow("Greek capitals fold as QString compares them")
        << QStringList{u"ΣΟΦΙΑ"_qs} << u"σοφια"_qs << u"σοφια 2"_qs;
    // Each of these letters is a surrogate pair in UTF-16. Folding one QChar at a time would leave
    // them different and miss the clash.
    QTest::addRow("a letter beyond 16 bits folds too")
        << QStringList{u"\U00010400"_qs} << u"\U00010428"_qs << u"\U00010428 2"_qs;
    // Comparison has to work on the UTF-16 units. Conversion to UTF-8 would replace both lone
    // surrogates with the same character and make the names equal.
    QTest::addRow("different lone surrogates are different names")
        << QStringList{QString(QChar(0xD800))} << QString(QChar(0xD801)) << QString(QChar(0xD801));
    // The empty stem follows the same pattern, stem, blank, number: " 2" is taken, so " 3" comes
    // next.
    QTest::addRow("an empty name among empty ones") << QStringList{QString(), u" 2"_qs} << QString() << u" 3"_qs;
}

void TestProfileNames::unique()
{
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    QTEST(ProfileNames::unique(named(names), name), "expected");
}

void TestProfileNames::uniqueAmongTenThousandIsQuick()
{
    // "Theme", "Theme 2" … "Theme 40000": the only free name is "Theme 40001".
    QStringList names{u"Theme"_qs};
    // The lower-case stem makes each candidate clash only after folding, so the time measured
    // includes the folding.
    for (int number = 2; number <= 40000; ++number)
        names.append(u"theme %1"_qs.arg(number));
    const QList<DockProfile> profiles = named(names);
    QElapsedTimer timer;
    // Starts after the profiles are built, so only the search for the name counts.
    timer.start();
    const QString name = ProfileNames::unique(profiles, u"Theme"_qs);
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(name, u"Theme 40001"_qs);
    // Checking every candidate against every profile takes 1.6 billion comparisons, half a minute under the
    // sanitizers; one pass takes a fraction of a second however loaded the machine.
    QVERIFY2(elapsed < 5000, qPrintable(u"%1 ms"_qs.arg(elapsed)));
}

void TestProfileNames::acceptable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("a new name") << u"Evening"_qs << true;
    QTest::addRow("60 characters") << QString(60, u'x') << true;
    QTest::addRow("61 characters") << QString(61, u'x') << false;
    // Blanks at the ends do not count towards the limit: 63 characters typed, 60 left after
    // trimming.
    QTest::addRow("60 characters between blanks") << u"  "_qs + QString(60, u'x') + u"\n"_qs << true;
    QTest::addRow("blanks only") << u"  \t \n"_qs << false;
    QTest::addRow("empty") << QString() << false;
    QTest::addRow("work between blanks collides with Work") << u"  work "_qs << false;
    QTest::addRow("WORK collides with Work") << u"WORK"_qs << false;
    // Sixty flags, each two code points: counted as sixty characters.
    QString flags;
    // A flag takes four UTF-16 units, so sixty make 240. A limit on QString::size() would refuse
    // this name.
    for (int i = 0; i < 60; ++i)
        flags += u"🇫🇷"_qs;
    QTest::addRow("60 flags of two code points each") << flags << true;
    QTest::addRow("61 flags") << flags + u"🇫🇷"_qs << false;
}

void TestProfileNames::acceptable()
{
    QFETCH(QString, name);
    // With no id given, no profile is left out of the clash check, as for a name that belongs to
    // nobody yet.
    QTEST(ProfileNames::acceptable(named({u"Work"_qs, u"Home"_qs}), name, std::nullopt), "accepted");
}

// The id names the profile being renamed, whose present name does not count as taken. "Work" may
// therefore become "WORK", while "home" still clashes with the other profile.
void TestProfileNames::renamingKeepsItsOwnNameFree()
{
    const QList<DockProfile> profiles = named({u"Work"_qs, u"Home"_qs});
    QVERIFY(ProfileNames::acceptable(profiles, u"WORK"_qs, profiles[0].id));
    QVERIFY(!ProfileNames::acceptable(profiles, u"home"_qs, profiles[0].id));
    QVERIFY(!ProfileNames::taken(profiles, u"work"_qs, profiles[0].id));
    QVERIFY(ProfileNames::taken(profiles, u"work"_qs));
}

void TestProfileNames::duplicateName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("expected");

    // Exactly at the limit of 60. The change of letter after 46 shows where the cut falls: 46 and
    // the five of " Copy" make 51, which leaves room for a number.
    const QString sixty = QString(46, u'a') + QString(14, u'b');
    QTest::addRow("a short name gains Copy") << QStringList{u"Work"_qs} << u"Work"_qs << u"Work Copy"_qs;
    QTest::addRow("60 characters keep their first 46")
        << QStringList{sixty} << sixty << QString(46, u'a') + u" Copy"_qs;
    // The shortened copy is itself taken, so the number goes after "Copy" and the stem stays at 46
    // characters.
    QTest::addRow("a second copy gains 2")
        << QStringList{sixty, QString(46, u'a') + u" Copy"_qs} << sixty << QString(46, u'a') + u" Copy 2"_qs;
}

void TestProfileNames::duplicateName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, original);
    QTEST(ProfileNames::duplicateName(named(names), original), "expected");
}

void TestProfileNames::prefixKeepsWholeCharacters()
{
    // "e" with a combining acute accent is one character of two code points.
    const QString accented = u"e\u0301"_qs;
    // The text has five code points but three characters. Cutting at two code points would return
    // a single accented letter.
    QCOMPARE(ProfileNames::prefix(accented + accented + u"x"_qs, 2), accented + accented);
    QCOMPARE(ProfileNames::characterCount(accented + u"x"_qs), 2);
    // A limit beyond the length returns the text whole, and a limit of zero returns an empty one.
    QCOMPARE(ProfileNames::prefix(u"short"_qs, 52), u"short"_qs);
    QCOMPARE(ProfileNames::prefix(u"short"_qs, 0), QString());
}

QTEST_GUILESS_MAIN(TestProfileNames)
#include "tst_ProfileNames.moc"
