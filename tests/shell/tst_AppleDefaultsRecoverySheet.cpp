#include "model/FinderCorners.h"
#include "platform/PreferenceDomain.h"
#include "preview/DockVantrelPageTitle.h"
#include "shell/AppleDefaultsRecoverySheet.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using Area = AppleDefaultsRecovery::Area;

class TestAppleDefaultsRecoverySheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheChosenArea();
    void cancelledConfirmationDoesNothing();
    void confirmedRestoreLocksTheSheetUntilItEnds();

private:
    static QPushButton* button(const QWidget& parent, const QString& text)
    {
        for (QPushButton* candidate : parent.findChildren<QPushButton*>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    static bool shows(const QWidget& parent, const QString& text)
    {
        for (QLabel* label : parent.findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisible())
                return true;
        }
        return false;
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
    QCOMPARE(entries, (QStringList{QStringLiteral("Dock"), QStringLiteral("Finder"), QStringLiteral("App windows"),
                                   QStringLiteral("App and folder icons")}));
    QCOMPARE(picker->currentText(), QStringLiteral("Dock"));
    QVERIFY(shows(sheet, AppleDefaultsRecovery::description(Area::dock)));

    picker->setCurrentIndex(3);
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
    QVERIFY(!sheet.confirmation());
    QVERIFY(!sheet.state().busy());
    QVERIFY(!sheet.state().showsConfirmation());
    QVERIFY(!sheet.state().result());
}

void TestAppleDefaultsRecoverySheet::confirmedRestoreLocksTheSheetUntilItEnds()
{
    TestRoot root;
    root.writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 12.0}});
    AppleDefaultsRecoverySheet sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    sheet.state().setArea(Area::windows);
    button(sheet, QStringLiteral("Restore Defaults…"))->click();
    QVERIFY(sheet.confirmation());
    QCOMPARE(sheet.confirmation()->text(), QStringLiteral("Restore App windows defaults?"));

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
    QVERIFY(!PreferenceDomain(PreferenceDomain::anyApplicationName()).value(FinderCorners::window()).isValid());

    button(sheet, QStringLiteral("Done"))->click();
    QVERIFY(!sheet.isVisible());
}

QTEST_MAIN(TestAppleDefaultsRecoverySheet)
#include "tst_AppleDefaultsRecoverySheet.moc"
