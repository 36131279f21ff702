/*
 * Opens the editor's confirmation boxes and checks their wording, buttons and layout in a light
 * and a dark palette. The one test runs once per row: it sets the palette, changes the editor's
 * state, and expects EditorConfirmations to answer that change by showing the matching box. It
 * then compares the texts, checks which button is the default and which is red, measures the
 * labels and saves a screenshot. The palette belongs to the whole application, so cleanup() puts
 * it back after every row.
 */
#include "EditorFixture.h"
#include "editor/frame/EditorConfirmations.h"
#include "editor/kit/ProminentButton.h"
#include "support/Images.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <algorithm>

namespace {

// Names the question a row asks. The last two share one dialog and one state field, which is set
// to true for allowDeveloperAccess and to false for askForAPassword, so false opens a box as well.
enum class Kind
{
    resetEverything,
    deleteProfile,
    allowDeveloperAccess,
    askForAPassword,
};

// The label of the box that shows exactly this text.
QLabel* labelShowing(const QWidget& box, const QString& text)
{
    // Hidden labels are passed over, so the box must already be on screen when this is called. The
    // text has to match in full, and null is returned when no label does.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisible())
            return label;
    }
    return nullptr;
}

} // namespace

// Lets Kind travel through the data table's QVariants. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestEditorConfirmations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs even when a check has ended the test early, which a reset on the test's last line would
    // not.
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void confirmationFitsItsTextAndMarksItsAction_data();
    void confirmationFitsItsTextAndMarksItsAction();
};

void TestEditorConfirmations::confirmationFitsItsTextAndMarksItsAction_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("destructive");

    // These texts are compared with the boxes word for word, so a change of wording has to be made
    // in both places.
    const QString reset =
        u"Undo Dock Vantrel’s changes to the Dock, icon styles and artwork, Finder corners, and app window corners. "
        u"Settings you changed yourself stay, as do pinned apps, spacers, widgets, and profiles. The Dock and Finder "
        u"restart. Finish file transfers before continuing."_qs;
    const QString allow =
        u"Turns on macOS Developer mode (the same setting Xcode turns on), so Dock Vantrel can reapply your Dock look "
        u"after login without asking. Debugging tools you run can then inspect your own apps without a password too. "
        u"An administrator approves this once."_qs;
    const QString ask =
        u"Turns off the macOS Developer mode that Dock Vantrel turned on. An administrator approves this change."_qs;
    // Four questions in two schemes give eight rows. The scheme in the row's name also keeps the
    // screenshots apart.
    for (bool dark : {false, true}) {
        const char* scheme = dark ? "dark" : "light";
        QTest::addRow("reset everything, %s", scheme)
            << Kind::resetEverything << dark << u"Undo all Dock Vantrel changes?"_qs << reset << u"Reset Everything"_qs
            << true;
        // This question has no explanation, so its empty message also skips the explanation checks
        // in the test.
        QTest::addRow("delete a profile, %s", scheme)
            << Kind::deleteProfile << dark << u"Delete this profile?"_qs << QString() << u"Delete Profile"_qs << true;
        QTest::addRow("reapply without a password, %s", scheme)
            << Kind::allowDeveloperAccess << dark << u"Reapply without a password?"_qs << allow << u"Continue"_qs
            << false;
        QTest::addRow("ask for a password again, %s", scheme)
            << Kind::askForAPassword << dark << u"Ask for a password again?"_qs << ask << u"Ask for a Password"_qs
            << false;
    }
}

void TestEditorConfirmations::confirmationFitsItsTextAndMarksItsAction()
{
    QFETCH(Kind, kind);
    QFETCH(bool, dark);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, action);
    QFETCH(bool, destructive);
    TestRoot root;
    // Set before the window and the boxes are built, so that they start out with the row's
    // colours.
    QApplication::setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    auto editor = EditorFixture::editor();
    QWidget window;
    window.resize(880, 730);
    EditorConfirmations confirmations(editor.get(), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The boxes are not opened directly: changing the state through changeState is what makes them
    // appear.
    editor->changeState([kind](VarnokitState& state) {
        if (kind == Kind::resetEverything)
            state.showResetEverything = true;
        else if (kind == Kind::deleteProfile)
            state.profiles.showDeleteProfile = true;
        else
            state.confirmDeveloperAccess = kind == Kind::allowDeveloperAccess;
    });
    QMessageBox* box = kind == Kind::resetEverything ? confirmations.resetDialog()
                       : kind == Kind::deleteProfile ? confirmations.deleteProfileDialog()
                                                     : confirmations.accessDialog();
    QVERIFY(box);
    // Keeps the event loop running until the box shows, so it need not be visible as soon as the
    // state changes.
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->text(), title);
    QCOMPARE(box->informativeText(), message);

    // Cancel is the default; the action says what it does, filled red when it destroys something.
    auto* confirm = box->findChild<QPushButton*>(u"confirm"_qs);
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), action);
    // With Cancel as the default, pressing Return does not carry out the action.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    QVERIFY(!confirm->isDefault());
    auto* prominent = qobject_cast<ProminentButton*>(confirm);
    // A plain push button makes the cast null and the left side false, which is right for the two
    // access questions. The next check looks at the painted pixels, since the role alone does not
    // prove the colour.
    QCOMPARE(prominent && prominent->role() == ProminentButton::Role::destructive, destructive);
    QCOMPARE(mostlyRed(confirm->grab().toImage()), destructive);

    // The question on one line; the explanation at a reading width, not in a narrow column.
    QLabel* question = labelShowing(*box, title);
    QVERIFY(question);
    // Two checks are needed for one line: the text must fit the width without being cut, and the
    // height must stay below two lines.
    QVERIFY2(question->fontMetrics().horizontalAdvance(title) <= question->contentsRect().width(),
             qPrintable(QString::number(question->width())));
    QVERIFY(question->height() < 2 * question->fontMetrics().lineSpacing());
    if (!message.isEmpty()) {
        QLabel* explanation = labelShowing(*box, message);
        QVERIFY(explanation);
        const QFontMetrics metrics = explanation->fontMetrics();
        // A short message needs only its own width. With an average character of 7 pixels, a
        // 2000-pixel message must get at least 280, while a 200-pixel one must get 200.
        const int wanted = std::min(metrics.horizontalAdvance(message), 40 * metrics.averageCharWidth());
        QVERIFY2(explanation->width() >= wanted, qPrintable(u"%1 < %2"_qs.arg(explanation->width()).arg(wanted)));
        QVERIFY(explanation->height() >= explanation->heightForWidth(explanation->width()));
    }
    for (const QWidget* part : box->findChildren<QWidget*>()) {
        // findChildren also returns nested widgets, whose geometry is relative to another parent,
        // so only direct children can be compared with the box.
        if (part->isVisible() && part->parentWidget() == box)
            QVERIFY2(box->rect().contains(part->geometry()), qPrintable(part->objectName()));
    }
    for (const QPushButton* button : box->findChildren<QPushButton*>())
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));

    // The comma and space go first: "reset everything, dark" becomes "reset everything-dark", then
    // "reset-everything-dark". The other order would leave the comma in the file name.
    QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u", "_qs, u"-"_qs).replace(u' ', u'-');
    QVERIFY(Screenshots::save(box->grab().toImage(), u"confirmation-"_qs + name));
    // Closes the box while the editor, the window and the confirmations still exist.
    box->reject();
}

QTEST_MAIN(TestEditorConfirmations)
#include "tst_EditorConfirmations.moc"
