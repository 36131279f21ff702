#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "shell/MainWindow.h"

#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsTheEditorSeededFromThisMac();
};

void TestMainWindow::holdsTheEditorSeededFromThisMac()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    MainWindow window;
    Varnokit* editor = window.editor();
    QVERIFY(editor);
    QCOMPARE(editor->bindings().section(), EditorSection::overview);
    QCOMPARE(editor->bindings().appearance(), DockVantrelAppearance::system);
    QVERIFY(editor->bindings().showsMenuBarIcon());
    QVERIFY(!editor->bindings().showHoverPreviews());
    editor->bindings().section.write(EditorSection::about);
    QCOMPARE(editor->bindings().section(), EditorSection::about);

    QCOMPARE(editor->state().setup.sip, SIPStatus::enabled);
    QCOMPARE(editor->state().setup.featureBlock(), QStringLiteral("Unavailable with SIP enabled"));
    QCOMPARE(editor->state().startup, DockStartup::State());
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("statusLine")));
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
