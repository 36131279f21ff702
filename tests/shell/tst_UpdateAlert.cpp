/*
 * Shows the update alert on real windows and follows what its buttons do. A test puts a notice
 * into an UpdateCheckState, raises its show flag, presents the alert and then presses a button or
 * rejects the box. The outcome is read from that flag and from the addresses collected by
 * m_opened, which is made anew before each test and dropped after it so that no address carries
 * over.
 */
#include "ReleaseFixtures.h"
#include "shell/UpdateAlert.h"
#include "shell/UpdateCheckState.h"
#include "support/OpenedUrls.h"

#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace ReleaseFixtures;

namespace {

// The notice comes out of the real release parser, not a struct filled in by hand. The result is
// read without a check, so the fixture's v1.5.0 must stay newer than the 1.4.0 passed as
// installed.
ReleaseUpdates::Update update(const QString& body)
{
    const QByteArray releases = list({release(QStringLiteral("v1.5.0"), false, body)});
    return *ReleaseUpdates::newerRelease(releases, QStringLiteral("1.4.0"), 0, ReleaseUpdates::Channel::stable)
                .update();
}

// Matches the whole visible title; null means that no button has it, which the tests also use to
// prove a button is there.
QPushButton* button(QMessageBox* box, const QString& title)
{
    for (QAbstractButton* candidate : box->buttons()) {
        if (candidate->text() == title)
            return qobject_cast<QPushButton*>(candidate);
    }
    return nullptr;
}

} // namespace

class TestUpdateAlert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_opened = std::make_unique<OpenedUrls>(); }
    void cleanup() { m_opened.reset(); }

    void downloadOpensTheCheckedAddressAndCloses();
    void laterOpensNothing();
    void withoutAReleaseOnlyLaterIsOffered();

private:
    std::unique_ptr<OpenedUrls> m_opened;
};

void TestUpdateAlert::downloadOpensTheCheckedAddressAndCloses()
{
    UpdateCheckState state;
    const ReleaseUpdates::Update found = update(QStringLiteral("Build 0 <b>not bold</b>"));
    state.setStatus(UpdateNotice::available(found));
    state.setShowUpdateAlert(true);
    QMainWindow window;
    window.show();

    QMessageBox* box = UpdateAlert::present(state, &window);
    QCOMPARE(box->text(), QStringLiteral("Dock Vantrel update available"));
    QCOMPARE(box->informativeText(), QStringLiteral("Build 0 <b>not bold</b>"));
    // This is the object name Qt itself gives the label inside the message box. Its format matters
    // because a QLabel left to detect the format would draw the <b> as bold text.
    auto* notes = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(notes);
    QCOMPARE(notes->textFormat(), Qt::PlainText);
    QCOMPARE(box->buttons().size(), 2);
    QPushButton* download = button(box, QStringLiteral("Download Update"));
    QVERIFY(download);
    QVERIFY(button(box, QStringLiteral("Later")));

    // The box is deleted from the event loop after the click, so a pointer that turns null on
    // deletion is watched and waited for.
    QPointer<QMessageBox> watched(box);
    download->click();
    QCOMPARE(m_opened->urls(), QList<QUrl>{found.downloadURL});
    QVERIFY(!state.showUpdateAlert());
    QTRY_VERIFY(!watched);
}

void TestUpdateAlert::laterOpensNothing()
{
    UpdateCheckState state;
    state.setStatus(UpdateNotice::available(update(QString())));
    state.setShowUpdateAlert(true);
    QMainWindow window;
    window.show();

    UpdateAlert alert(state);
    // The release has empty notes here, so the alert falls back to a fixed sentence.
    QCOMPARE(alert.message(), QStringLiteral("See the release page for details."));
    QMessageBox* box = UpdateAlert::present(state, &window);
    // Asked for again while it is shown, the same alert stays the only one.
    QCOMPARE(UpdateAlert::present(state, &window), box);
    QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);
    button(box, QStringLiteral("Later"))->click();
    QVERIFY(m_opened->urls().isEmpty());
    QVERIFY(!state.showUpdateAlert());
}

void TestUpdateAlert::withoutAReleaseOnlyLaterIsOffered()
{
    UpdateCheckState state;
    state.setStatus(UpdateNotice::current());
    state.setShowUpdateAlert(true);
    UpdateAlert alert(state);
    QVERIFY(!alert.offersDownload());
    QVERIFY(alert.message().isEmpty());

    QMainWindow window;
    window.show();
    QMessageBox* box = UpdateAlert::present(state, &window);
    QCOMPARE(box->buttons().size(), 1);
    QVERIFY(box->informativeText().isEmpty());
    // Closing the box without any button must lower the flag too, or the state would still ask for
    // an alert.
    box->reject();
    QVERIFY(!state.showUpdateAlert());
    // With no release in the state there is no address to open, so a direct call does nothing.
    alert.download();
    QVERIFY(m_opened->urls().isEmpty());
}

QTEST_MAIN(TestUpdateAlert)
#include "tst_UpdateAlert.moc"
