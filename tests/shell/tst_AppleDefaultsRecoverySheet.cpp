/*
 * Drives the recovery sheet as a user would, by clicking its buttons, and then reads its labels,
 * its buttons and the object behind state(). A run picks an area, clicks "Restore Defaults…",
 * answers the message box that confirmation() hands out and, if it confirmed, waits for the
 * finished signal before it looks at result(). Every test creates its TestRoot before the sheet,
 * so the root is destroyed after it. The static helpers find widgets by their exact text, so a
 * changed wording fails here too.
 */
#include "editor/kit/ProminentButton.h"
#include "model/FinderCorners.h"
#include "platform/PreferenceDomain.h"
#include "preview/DockVantrelPageTitle.h"
#include "shell/AppleDefaultsRecoverySheet.h"
#include "shell/DockVantrelColorScheme.h"
#include "support/Images.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using Area = AppleDefaultsRecovery::Area;
// Makes Area known to Qt's meta-type system, through which addColumn<Area> and QFETCH carry it
// from the data table to the test.
Q_DECLARE_METATYPE(Area)

class TestAppleDefaultsRecoverySheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheChosenArea();
    void cancelledConfirmationDoesNothing();
    void confirmedRestoreLocksTheSheetUntilItEnds();
    void outcomeIsShownWhole();
    void restoreIsTheDestructiveProminentButton();
    void confirmationFitsItsTextAndIsRed_data();
    void confirmationFitsItsTextAndIsRed();
    void screenshot();
    // Runs after each test and each data row, even a failed one. Some tests end with the dark
    // palette set for the whole application, and the next one would otherwise start with it.
    void cleanup() { QApplication::setPalette(DockVantrelColorScheme::palette(false)); }

private:
    // The match is exact, so the ellipsis tells the sheet's "Restore Defaults…", which asks, from
    // the box's "Restore Defaults", which acts. The result is null if no button has the text.
    static QPushButton* button(const QWidget& parent, const QString& text)
    {
        for (QPushButton* candidate : parent.findChildren<QPushButton*>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    // Visibility counts here, because findChildren also returns hidden labels, which keep their
    // text.
    static bool shows(const QWidget& parent, const QString& text)
    {
        for (QLabel* label : parent.findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisible())
                return true;
        }
        return false;
    }
    // Unlike shows(), this returns a hidden label as well; wholeInside() then judges whether it
    // can be seen.
    static QLabel* label(const QWidget& parent, const QString& text)
    {
        for (QLabel* candidate : parent.findChildren<QLabel*>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    // The widget lies inside the sheet, and a wrapped text has the height its lines need.
    static bool wholeInside(const QWidget& sheet, const QWidget* part)
    {
        // A null part gives false, so a label or button that was not found fails the caller's
        // check instead of crashing it.
        if (!part || !part->isVisible())
            return false;
        // The part's own geometry is relative to its direct parent, so it is mapped into the
        // sheet's coordinates before the two are compared.
        const QRect frame(part->mapTo(&sheet, QPoint(0, 0)), part->size());
        if (!sheet.rect().contains(frame))
            return false;
        const auto* text = qobject_cast<const QLabel*>(part);
        // Lying inside the sheet is not enough for a wrapped label: one that is 32 pixels high but
        // needs 48 for its three lines would be cut off and still lie inside. For other widgets
        // the frame alone decides.
        return !text || !text->wordWrap() || part->height() >= part->heightForWidth(part->width());
    }
};

void TestAppleDefaultsRecoverySheet::showsTheChosenArea()
{
    TestRoot root;
    AppleDefaultsRecoverySheet sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QCOMPARE(sheet.width(), 460);
    auto* title = sheet.findChild<DockVantrelPageTitle*>();
    QVERIFY(title);
    QCOMPARE(title->title(), QStringLiteral("Restore Apple Defaults"));
    QVERIFY(shows(sheet, QStringLiteral("Settings to restore")));

    auto* picker = sheet.findChild<QComboBox*>();
    QVERIFY(picker);
    QStringList entries;
    for (int i = 0; i < picker->count(); ++i)
        entries.append(picker->itemText(i));
    // The order matters as well as the names, since the steps below pick the fourth entry by its
    // index, 3.
    QCOMPARE(entries, (QStringList{QStringLiteral("Dock"), QStringLiteral("Finder"), QStringLiteral("App windows"),
                                   QStringLiteral("App and folder icons")}));
    QCOMPARE(picker->currentText(), QStringLiteral("Dock"));
    QVERIFY(shows(sheet, AppleDefaultsRecovery::description(Area::dock)));

    picker->setCurrentIndex(3);
    // QComboBox emits activated only when a user chooses an entry, not on setCurrentIndex, so the
    // signal is sent by hand to complete the choice.
    Q_EMIT picker->activated(3);
    QCOMPARE(sheet.state().area(), Area::icons);
    QVERIFY(shows(sheet, AppleDefaultsRecovery::description(Area::icons)));
    QVERIFY(!sheet.findChild<QProgressBar*>()->isVisible());
}

void TestAppleDefaultsRecoverySheet::cancelledConfirmationDoesNothing()
{
    TestRoot root;
    AppleDefaultsRecoverySheet sheet;
    sheet.show();
    sheet.state().setArea(Area::finder);
    button(sheet, QStringLiteral("Restore Defaults…"))->click();
    QMessageBox* confirmation = sheet.confirmation();
    QVERIFY(confirmation);
    QCOMPARE(confirmation->text(), QStringLiteral("Restore Finder defaults?"));
    QCOMPARE(confirmation->informativeText(), AppleDefaultsRecovery::description(Area::finder));
    QVERIFY(button(*confirmation, QStringLiteral("Restore Defaults")));
    confirmation->button(QMessageBox::Cancel)->click();
    // Cancelling must leave no trace: no box, no running restore, no pending question and no
    // result, which a finished restore would have set.
    QVERIFY(!sheet.confirmation());
    QVERIFY(!sheet.state().busy());
    QVERIFY(!sheet.state().showsConfirmation());
    QVERIFY(!sheet.state().result());
}

void TestAppleDefaultsRecoverySheet::confirmedRestoreLocksTheSheetUntilItEnds()
{
    TestRoot root;
    // Gives the restore something to remove. Without this value the check at the end, that the key
    // is gone, would hold before anything had run.
    root.writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 12.0}});
    AppleDefaultsRecoverySheet sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    sheet.state().setArea(Area::windows);
    button(sheet, QStringLiteral("Restore Defaults…"))->click();
    QVERIFY(sheet.confirmation());
    QCOMPARE(sheet.confirmation()->text(), QStringLiteral("Restore App windows defaults?"));

    // The spy is connected before the click, so it cannot miss the signal. Its wait() returns
    // early only for a signal that arrives during the wait, which fits because the sheet is still
    // busy after the click.
    QSignalSpy finished(&sheet.state(), &AppleDefaultsRecovery::finished);
    button(*sheet.confirmation(), QStringLiteral("Restore Defaults"))->click();
    QVERIFY(sheet.state().busy());
    QVERIFY(!button(sheet, QStringLiteral("Done"))->isEnabled());
    QVERIFY(!sheet.findChild<QComboBox*>()->isEnabled());
    QVERIFY(sheet.findChild<QProgressBar*>()->isVisible());
    // Neither Escape nor closing the window ends the sheet meanwhile.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.close();
    QVERIFY(sheet.isVisible());

    QVERIFY(finished.wait(20000));
    QVERIFY(shows(sheet, QStringLiteral("Restored the system radius.")));
    QVERIFY(button(sheet, QStringLiteral("Done"))->isEnabled());
    QVERIFY(!sheet.findChild<QProgressBar*>()->isVisible());
    // Reads the domain through a new object rather than trusting the sheet's message. An invalid
    // value means that nothing is stored under the key any more.
    QVERIFY(!PreferenceDomain(PreferenceDomain::anyApplicationName()).value(FinderCorners::window()).isValid());

    button(sheet, QStringLiteral("Done"))->click();
    QVERIFY(!sheet.isVisible());
}

void TestAppleDefaultsRecoverySheet::outcomeIsShownWhole()
{
    TestRoot root;
    AppleDefaultsRecoverySheet sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    sheet.state().setArea(Area::dock);
    // Lets the pending layout work run, so the height taken next belongs to the Dock description.
    QCoreApplication::processEvents();
    const int before = sheet.height();
    sheet.state().setArea(Area::windows);
    button(sheet, QStringLiteral("Restore Defaults…"))->click();
    QSignalSpy finished(&sheet.state(), &AppleDefaultsRecovery::finished);
    button(*sheet.confirmation(), QStringLiteral("Restore Defaults"))->click();
    QVERIFY(finished.wait(20000));
    // Back to the area of the first measurement: with the same description both times, the growth
    // in height comes from the outcome text. The result must also survive this change of area.
    sheet.state().setArea(Area::dock);
    QCoreApplication::processEvents();
    QVERIFY(sheet.state().result());
    QVERIFY(wholeInside(sheet, label(sheet, *sheet.state().result())));
    QVERIFY(wholeInside(sheet, label(sheet, AppleDefaultsRecovery::description(Area::dock))));
    QVERIFY(wholeInside(sheet, button(sheet, QStringLiteral("Done"))));
    QVERIFY(sheet.height() > before);
}

void TestAppleDefaultsRecoverySheet::restoreIsTheDestructiveProminentButton()
{
    TestRoot root;
    AppleDefaultsRecoverySheet sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // The cast gives null for a missing button and for one of another class, so the next check
    // covers both.
    auto* restore = qobject_cast<ProminentButton*>(button(sheet, QStringLiteral("Restore Defaults…")));
    QVERIFY(restore);
    QCOMPARE(restore->role(), ProminentButton::Role::destructive);
    QVERIFY(restore->isDefault());
    QVERIFY(!qobject_cast<ProminentButton*>(button(sheet, QStringLiteral("Done"))));
    for (bool dark : {false, true}) {
        QApplication::setPalette(DockVantrelColorScheme::palette(dark));
        // The open sheet has to take up the new palette before it is grabbed, or the dark pass
        // could judge the light drawing.
        QCoreApplication::processEvents();
        const QImage drawn = sheet.grab(QRect(restore->mapTo(&sheet, QPoint(0, 0)), restore->size())).toImage();
        QVERIFY(mostlyRed(drawn));
    }
}

void TestAppleDefaultsRecoverySheet::confirmationFitsItsTextAndIsRed_data()
{
    // Values are streamed in the order of these columns. The titles are written out in full, so
    // the wording of the box is compared with fixed text.
    QTest::addColumn<Area>("area");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("title");
    QTest::addRow("Dock") << Area::dock << false << u"Restore Dock defaults?"_qs;
    QTest::addRow("Finder") << Area::finder << false << u"Restore Finder defaults?"_qs;
    QTest::addRow("App windows") << Area::windows << false << u"Restore App windows defaults?"_qs;
    QTest::addRow("App and folder icons, light")
        << Area::icons << false << u"Restore App and folder icons defaults?"_qs;
    QTest::addRow("App and folder icons, dark") << Area::icons << true << u"Restore App and folder icons defaults?"_qs;
}

void TestAppleDefaultsRecoverySheet::confirmationFitsItsTextAndIsRed()
{
    QFETCH(Area, area);
    QFETCH(bool, dark);
    QFETCH(QString, title);
    TestRoot root;
    QApplication::setPalette(DockVantrelColorScheme::palette(dark));
    AppleDefaultsRecoverySheet sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    sheet.state().setArea(area);
    button(sheet, QStringLiteral("Restore Defaults…"))->click();
    QMessageBox* confirmation = sheet.confirmation();
    QVERIFY(confirmation);
    // The sizes measured below mean something only once the box is shown and laid out, so this
    // keeps the event loop running until then.
    QTRY_VERIFY(confirmation->isVisible());
    QCOMPARE(confirmation->text(), title);

    // The whole question on one line, the description at a reading width.
    QLabel* question = label(*confirmation, title);
    QVERIFY(question);
    QVERIFY(question->fontMetrics().horizontalAdvance(title) <= question->contentsRect().width());
    // With a line spacing of 16 pixels the label must stay below 32, which a question wrapped onto
    // two lines would not.
    QVERIFY(question->height() < 2 * question->fontMetrics().lineSpacing());
    QLabel* description = label(*confirmation, AppleDefaultsRecovery::description(area));
    QVERIFY(description);
    const QFontMetrics metrics = description->fontMetrics();
    // The smaller of two widths is asked for. With characters averaging 7 pixels, a long
    // description must get at least 280 pixels before it wraps, while one of 150 pixels needs only
    // its own width.
    QVERIFY(description->width() >=
            std::min(metrics.horizontalAdvance(description->text()), 40 * metrics.averageCharWidth()));
    QVERIFY(description->height() >= description->heightForWidth(description->width()));

    // "Restore Defaults" is red as the sheet's own button is; Cancel stays the default.
    auto* restore = qobject_cast<ProminentButton*>(button(*confirmation, QStringLiteral("Restore Defaults")));
    QVERIFY(restore);
    QCOMPARE(restore->role(), ProminentButton::Role::destructive);
    // With Cancel as the default, pressing Return in the box does not start a restore.
    QVERIFY(!restore->isDefault());
    QCOMPARE(confirmation->defaultButton(), confirmation->button(QMessageBox::Cancel));
    // Only the icons area has a row for each scheme, so each of the two pictures is written once.
    if (area == Area::icons)
        QVERIFY(Screenshots::save(confirmation->grab().toImage(),
                                  dark ? u"restore-confirmation-dark"_qs : u"restore-confirmation-light"_qs));
    confirmation->button(QMessageBox::Cancel)->click();
    QVERIFY(!sheet.state().busy());
}

void TestAppleDefaultsRecoverySheet::screenshot()
{
    TestRoot root;
    for (bool dark : {false, true}) {
        QApplication::setPalette(DockVantrelColorScheme::palette(dark));
        // A new sheet for each scheme, so the second picture does not start with the result of the
        // first.
        AppleDefaultsRecoverySheet sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        sheet.state().setArea(Area::windows);
        button(sheet, QStringLiteral("Restore Defaults…"))->click();
        QSignalSpy finished(&sheet.state(), &AppleDefaultsRecovery::finished);
        button(*sheet.confirmation(), QStringLiteral("Restore Defaults"))->click();
        QVERIFY(finished.wait(20000));
        sheet.state().setArea(Area::dock);
        QCoreApplication::processEvents();
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(Screenshots::save(sheet.grab().toImage(), QStringLiteral("restore-defaults-") + scheme));
    }
}

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestAppleDefaultsRecoverySheet)
#include "tst_AppleDefaultsRecoverySheet.moc"
