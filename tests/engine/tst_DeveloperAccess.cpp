#include "engine/DeveloperAccess.h"
#include "platform/AdministratorApproval.h"
#include "platform/GroupDatabase.h"
#include "platform/MacRoot.h"
#include "platform/UserDefaults.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QTest>
#include <unistd.h>

class TestDeveloperAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheModeFromTheTool_data();
    void readsTheModeFromTheTool();
    void modeIsReadAtMostOncePerFiveSeconds();
    void membership_data();
    void membership();
    void switchingOn_data();
    void switchingOn();
    void switchingOff_data();
    void switchingOff();
    void refusedApprovalChangesNothing();
    void switchingOnThatFailsHalfWay();
    void switchingOffThatFailsHalfWay();
    void loginNames_data();
    void loginNames();
    void everyPathIsQuotedForTheShell();
};

namespace {

QString user()
{
    return MacRoot::loginName();
}

// A group line that has the current user among its members.
QString withUser(const QString& name, uint id)
{
    return QStringLiteral("%1:*:%2:other,%3\n").arg(name).arg(id).arg(user());
}

const QString plainGroups = QStringLiteral("wheel:*:0:\nstaff:*:20:\nadmin:*:80:\n_developer:*:204:\n");

// A user in 70 groups besides the base group, _developer among them.
QString manyGroups()
{
    QString text = QStringLiteral("admin:*:80:\n");
    for (uint i = 0; i < 69; ++i)
        text += withUser(QStringLiteral("team%1").arg(i), 3000 + i);
    return text + withUser(QStringLiteral("_developer"), 204);
}

// The stand-in Mac with the template's tools, DevToolsSecurity logging each run, and an approval that records
// each command line it is given (one line per prompt) and runs it, or refuses.
class Mac
{
public:
    explicit Mac(const QString& root = QString(), bool approves = true)
    {
        if (!root.isEmpty())
            qputenv("DOCK_VANTREL_ROOT", QFile::encodeName(root));
        QDir().mkpath(MacRoot::preferencesDirectory());
        copyTemplate(MacRoot::root());
        const QString tool = MacRoot::path(QStringLiteral("/usr/sbin/DevToolsSecurity"));
        QFile::rename(tool, tool + QStringLiteral(".tool"));
        writeScript(tool, QStringLiteral("echo \"$*\" >> '%1'\nexec \"$0.tool\" \"$@\"\n").arg(toolLog()));
        setApproval(approves);
        // A switch-off with nothing recorded runs nothing and forgets the cached mode of an earlier test.
        DeveloperAccess::set(false);
    }
    ~Mac() { qunsetenv(AdministratorApproval::launcherVariable().constData()); }

    void setApproval(bool approves) const
    {
        const QString script = m_dir.path() + QStringLiteral("/approve.sh");
        writeScript(script, QStringLiteral("printf '%s\\0' \"$@\" >> '%1'\necho >> '%1'\n").arg(promptLog()) +
                                (approves ? QStringLiteral("exec \"$@\"\n") : QStringLiteral("exit 126\n")));
        qputenv(AdministratorApproval::launcherVariable().constData(), QFile::encodeName(script));
    }

    QString toolLog() const { return m_dir.path() + QStringLiteral("/tool.log"); }
    QString promptLog() const { return m_dir.path() + QStringLiteral("/prompts.log"); }
    int toolRuns() const { return static_cast<int>(readText(toolLog()).count(QLatin1Char('\n'))); }
    // The command line of each prompt, after checking that it was handed to "/bin/sh -c".
    QStringList prompts() const
    {
        QStringList lines;
        for (const QString& call : readText(promptLog()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList argv = call.split(QLatin1Char('\0'), Qt::SkipEmptyParts);
            if (argv.size() != 3 || argv[0] != QStringLiteral("/bin/sh") || argv[1] != QStringLiteral("-c"))
                return {QStringLiteral("unexpected argv: ") + argv.join(QLatin1Char(' '))};
            lines.append(argv[2]);
        }
        return lines;
    }

    void setMode(bool enabled) const
    {
        writeState(QStringLiteral("developer-mode"), enabled ? "enabled\n" : "disabled\n");
    }
    bool modeFile() const
    {
        return readText(MacRoot::path(QStringLiteral("/private/var/stand-in/developer-mode"))).trimmed() ==
               QStringLiteral("enabled");
    }
    void setGroups(const QString& text) const { writeState(QStringLiteral("groups"), text.toUtf8()); }
    QString groups() const { return readText(GroupDatabase::databasePath()); }
    void setKeys(bool mode, bool group) const
    {
        UserDefaults defaults = UserDefaults::standard();
        if (mode)
            defaults.set(DeveloperAccess::modeKey, true);
        if (group)
            defaults.set(DeveloperAccess::groupKey, true);
    }
    QString keys() const
    {
        const UserDefaults defaults = UserDefaults::standard();
        QStringList set;
        if (defaults.contains(DeveloperAccess::modeKey))
            set.append(QStringLiteral("mode=") + defaults.object(DeveloperAccess::modeKey).toString());
        if (defaults.contains(DeveloperAccess::groupKey))
            set.append(QStringLiteral("group=") + defaults.object(DeveloperAccess::groupKey).toString());
        return set.join(QLatin1Char(' '));
    }

private:
    void writeState(const QString& name, const QByteArray& bytes) const
    {
        const QString path = MacRoot::path(QStringLiteral("/private/var/stand-in/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    QTemporaryDir m_dir;
};

// "%D" and "%G" stand for the quoted tool paths, "%U" for the quoted login name.
QString expanded(QString line)
{
    line.replace(QStringLiteral("%D"),
                 AdministratorApproval::shellQuoted(MacRoot::path(QStringLiteral("/usr/sbin/DevToolsSecurity"))));
    line.replace(QStringLiteral("%G"),
                 AdministratorApproval::shellQuoted(MacRoot::path(QStringLiteral("/usr/sbin/dseditgroup"))));
    line.replace(QStringLiteral("%U"), QLatin1Char('\'') + user() + QLatin1Char('\''));
    return line;
}

const QString enableAndJoin = QStringLiteral("%D -enable && %G -o edit -a %U -t user _developer");

} // namespace

void TestDeveloperAccess::readsTheModeFromTheTool_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("enabled") << "echo 'Developer mode is currently enabled.'" << true;
    QTest::addRow("disabled") << "echo 'Developer mode is currently disabled.'" << false;
    QTest::addRow("any case") << "echo 'DEVELOPER MODE IS CURRENTLY ENABLED'" << true;
    QTest::addRow("exit status is not consulted") << "echo 'currently enabled'; exit 3" << true;
    QTest::addRow("invalid UTF-8 around the words") << "printf '\\377\\376 currently enabled \\300'" << true;
    QTest::addRow("the words only on standard error") << "echo 'currently enabled' >&2" << false;
    QTest::addRow("not a program") << "" << false;
}

void TestDeveloperAccess::readsTheModeFromTheTool()
{
    QFETCH(QString, body);
    QFETCH(bool, enabled);
    TestRoot root;
    Mac mac;
    const QString tool = MacRoot::path(QStringLiteral("/usr/sbin/DevToolsSecurity"));
    if (body.isEmpty()) {
        QFile::remove(tool);
        QFile::remove(tool + QStringLiteral(".tool"));
    } else {
        writeScript(tool + QStringLiteral(".tool"), QStringLiteral("[ \"$1\" = -status ] || exit 9\n") + body);
    }
    QCOMPARE(DeveloperAccess::developerModeEnabled(), enabled);
}

void TestDeveloperAccess::modeIsReadAtMostOncePerFiveSeconds()
{
    TestRoot root;
    Mac mac;
    mac.setMode(true);
    QVERIFY(DeveloperAccess::developerModeEnabled());
    mac.setMode(false);
    QVERIFY(DeveloperAccess::developerModeEnabled());
    QCOMPARE(mac.toolRuns(), 1);
    QCOMPARE(readText(mac.toolLog()), QStringLiteral("-status\n"));

    // A switch clears the cache, so the next reading asks the tool again.
    QVERIFY(DeveloperAccess::set(false));
    QVERIFY(!DeveloperAccess::developerModeEnabled());
    QCOMPARE(mac.toolRuns(), 2);
}

void TestDeveloperAccess::membership_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("member");
    QTest::addRow("listed member") << plainGroups + withUser(QStringLiteral("team"), 500) << "team" << true;
    QTest::addRow("not listed") << plainGroups << "admin" << false;
    QTest::addRow("another user with a longer name")
        << QStringLiteral("admin:*:80:%1x,x%1\n").arg(user()) << "admin" << false;
    QTest::addRow("no such group") << plainGroups << "_developer2" << false;
    QTest::addRow("no group database") << QString() << "admin" << false;
    QTest::addRow("the process's group counts") << QStringLiteral("mine:*:%1:\n").arg(::getgid()) << "mine" << true;
    QTest::addRow("malformed lines are skipped")
        << QStringLiteral("broken\nadmin:*:eighty:%1\n:*:81:%1\n").arg(user()) + withUser(QStringLiteral("ok"), 90)
        << "ok" << true;
    QTest::addRow("more than 64 groups") << manyGroups() << "_developer" << true;
    QTest::addRow("more than 64 groups, not in admin") << manyGroups() << "admin" << false;
}

void TestDeveloperAccess::membership()
{
    QFETCH(QString, groups);
    QFETCH(QString, group);
    QFETCH(bool, member);
    TestRoot root;
    Mac mac;
    if (groups.isNull())
        QFile::remove(GroupDatabase::databasePath());
    else
        mac.setGroups(groups);
    QCOMPARE(DeveloperAccess::isMember(group), member);
}

void TestDeveloperAccess::switchingOn_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<bool>("modeOn");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("keys");
    QTest::addRow("standard user, mode off: both commands under one prompt")
        << plainGroups << false << QStringList{enableAndJoin} << "mode=true group=true";
    QTest::addRow("administrator, mode off: only the mode")
        << plainGroups + withUser(QStringLiteral("admin"), 80) << false << QStringList{QStringLiteral("%D -enable")}
        << "mode=true";
    QTest::addRow("standard user, mode on: only the group")
        << plainGroups << true << QStringList{QStringLiteral("%G -o edit -a %U -t user _developer")} << "group=true";
    QTest::addRow("administrator, mode on: nothing to do")
        << plainGroups + withUser(QStringLiteral("admin"), 80) << true << QStringList() << "";
    QTest::addRow("already in _developer through more than 64 groups")
        << manyGroups() << false << QStringList{QStringLiteral("%D -enable")} << "mode=true";
}

void TestDeveloperAccess::switchingOn()
{
    QFETCH(QString, groups);
    QFETCH(bool, modeOn);
    QFETCH(QStringList, prompts);
    QFETCH(QString, keys);
    TestRoot root;
    Mac mac;
    mac.setGroups(groups);
    mac.setMode(modeOn);
    QVERIFY(!DeveloperAccess::changedByDockVantrel());

    QVERIFY(DeveloperAccess::set(true));
    for (QString& line : prompts)
        line = expanded(line);
    QCOMPARE(mac.prompts(), prompts);
    QCOMPARE(mac.keys(), keys);
    QCOMPARE(DeveloperAccess::changedByDockVantrel(), !keys.isEmpty());
    QVERIFY(mac.modeFile());
    QVERIFY(DeveloperAccess::allowsWithoutPassword());
}

void TestDeveloperAccess::switchingOff_data()
{
    QTest::addColumn<bool>("modeKey");
    QTest::addColumn<bool>("groupKey");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<bool>("modeAfter");
    QTest::addColumn<bool>("memberAfter");
    QTest::addRow("nothing recorded: no prompt") << false << false << QStringList() << true << true;
    QTest::addRow("only the group recorded: the mode stays on")
        << false << true << QStringList{QStringLiteral("%G -o edit -d %U -t user _developer")} << true << false;
    QTest::addRow("only the mode recorded: the membership stays")
        << true << false << QStringList{QStringLiteral("%D -disable")} << false << true;
    QTest::addRow("both recorded") << true << true
                                   << QStringList{QStringLiteral("%D -disable && %G -o edit -d %U -t user _developer")}
                                   << false << false;
}

void TestDeveloperAccess::switchingOff()
{
    QFETCH(bool, modeKey);
    QFETCH(bool, groupKey);
    QFETCH(QStringList, prompts);
    QFETCH(bool, modeAfter);
    QFETCH(bool, memberAfter);
    TestRoot root;
    Mac mac;
    mac.setGroups(plainGroups + withUser(QStringLiteral("_developer"), 204));
    mac.setMode(true);
    mac.setKeys(modeKey, groupKey);
    QCOMPARE(DeveloperAccess::changedByDockVantrel(), modeKey || groupKey);

    QVERIFY(DeveloperAccess::set(false));
    for (QString& line : prompts)
        line = expanded(line);
    QCOMPARE(mac.prompts(), prompts);
    QCOMPARE(mac.keys(), QString());
    QCOMPARE(mac.modeFile(), modeAfter);
    QCOMPARE(DeveloperAccess::isMember(QStringLiteral("_developer")), memberAfter);
    QCOMPARE(mac.groups().contains(QStringLiteral("other,") + user()), memberAfter);
}

void TestDeveloperAccess::refusedApprovalChangesNothing()
{
    TestRoot root;
    Mac mac;
    mac.setApproval(false);
    mac.setGroups(plainGroups);
    mac.setMode(false);
    QVERIFY(!DeveloperAccess::set(true));
    QCOMPARE(mac.prompts(), QStringList{expanded(enableAndJoin)});
    QCOMPARE(mac.keys(), QString());
    QCOMPARE(mac.groups(), plainGroups);

    mac.setKeys(true, true);
    QVERIFY(!DeveloperAccess::set(false));
    QCOMPARE(mac.keys(), QStringLiteral("mode=true group=true"));
    // The cached reading is kept: no new run of the tool.
    const int runs = mac.toolRuns();
    QVERIFY(!DeveloperAccess::developerModeEnabled());
    QCOMPARE(mac.toolRuns(), runs);
}

void TestDeveloperAccess::switchingOnThatFailsHalfWay()
{
    TestRoot root;
    Mac mac;
    // No "_developer" group: dseditgroup fails after the mode was enabled.
    mac.setGroups(QStringLiteral("staff:*:20:\n"));
    mac.setMode(false);
    QVERIFY(!DeveloperAccess::set(true));
    QCOMPARE(mac.prompts(), QStringList{expanded(enableAndJoin)});
    QVERIFY(mac.modeFile());
    QCOMPARE(mac.keys(), QStringLiteral("mode=true"));
    QVERIFY(DeveloperAccess::changedByDockVantrel());

    // Switching off undoes the one change that took effect.
    QVERIFY(DeveloperAccess::set(false));
    QCOMPARE(mac.prompts().value(1), expanded(QStringLiteral("%D -disable")));
    QVERIFY(!mac.modeFile());
    QVERIFY(!DeveloperAccess::developerModeEnabled());
    QCOMPARE(mac.keys(), QString());
}

void TestDeveloperAccess::switchingOffThatFailsHalfWay()
{
    TestRoot root;
    Mac mac;
    mac.setGroups(plainGroups);
    mac.setMode(false);
    QVERIFY(DeveloperAccess::set(true));
    QCOMPARE(mac.keys(), QStringLiteral("mode=true group=true"));
    // dseditgroup refuses to remove anyone; the mode is turned off before it runs.
    const QString tool = MacRoot::path(QStringLiteral("/usr/sbin/dseditgroup"));
    QVERIFY(QFile::rename(tool, tool + QStringLiteral(".tool")));
    writeScript(tool, QStringLiteral("case \" $* \" in *' -d '*) echo 'Permission denied' >&2; exit 1;; esac\n"
                                     "exec \"$0.tool\" \"$@\"\n"));

    QVERIFY(!DeveloperAccess::set(false));
    QVERIFY(!mac.modeFile());
    QVERIFY(DeveloperAccess::isMember(QStringLiteral("_developer")));
    QCOMPARE(mac.keys(), QStringLiteral("group=true"));

    // The next switch-off leaves the mode alone and removes only the membership.
    QVERIFY(QFile::remove(tool));
    QVERIFY(QFile::rename(tool + QStringLiteral(".tool"), tool));
    mac.setMode(true);
    QVERIFY(DeveloperAccess::set(false));
    QCOMPARE(mac.prompts().constLast(), expanded(QStringLiteral("%G -o edit -d %U -t user _developer")));
    QVERIFY(mac.modeFile());
    QVERIFY(!DeveloperAccess::isMember(QStringLiteral("_developer")));
    QCOMPARE(mac.keys(), QString());
}

void TestDeveloperAccess::loginNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("plain") << "jane" << true;
    QTest::addRow("dots, digits, underscores and dashes") << "j.doe_2-x" << true;
    QTest::addRow("leading dot") << ".jane" << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("space") << "jane doe" << false;
    QTest::addRow("apostrophe") << "o'neil" << false;
    QTest::addRow("shell substitution") << "$(id)" << false;
    QTest::addRow("trailing line feed") << "jane\n" << false;
    QTest::addRow("non-ASCII letter") << "jürgen" << false;
    QTest::addRow("begins with a dash, read as an option") << "-rf" << false;
    QTest::addRow("only a dash") << "-" << false;
}

void TestDeveloperAccess::loginNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(DeveloperAccess::acceptsLoginName(name), accepted);
}

void TestDeveloperAccess::everyPathIsQuotedForTheShell()
{
    TestRoot root;
    const QString odd = root.path(QStringLiteral("Mac HD's $(touch pwned) `touch pwned2` \"x\" && y"));
    Mac mac(odd);
    mac.setGroups(plainGroups);
    mac.setMode(false);
    QVERIFY(DeveloperAccess::set(true));
    QCOMPARE(mac.prompts(), QStringList{expanded(enableAndJoin)});
    QVERIFY(mac.prompts().constFirst().startsWith(QStringLiteral("'") + odd.left(10)));
    QVERIFY(mac.modeFile());
    QVERIFY(DeveloperAccess::isMember(QStringLiteral("_developer")));
    QCOMPARE(QDir(odd).entryList({QStringLiteral("pwned*")}), QStringList());
    QCOMPARE(QDir(root.root()).entryList({QStringLiteral("pwned*")}), QStringList());
    QCOMPARE(QDir::current().entryList({QStringLiteral("pwned*")}), QStringList());
}

QTEST_GUILESS_MAIN(TestDeveloperAccess)
#include "tst_DeveloperAccess.moc"
