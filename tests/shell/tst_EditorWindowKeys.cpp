#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "model/AppSettings.h"
#include "model/DockThemeDetails.h"
#include "platform/UserDefaults.h"
#include "shell/DockVantrelApp.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/EditorSidebar.h"
#include "shell/MainWindow.h"
#include "shell/SidebarButton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(EditorSection)

namespace {

QString described(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    return QStringLiteral("%1 “%2” (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text, widget->objectName());
}

// A name a screen reader speaks: its own, or that of the label it is labelled by.
bool named(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return false;
    if (!accessible->text(QAccessible::Name).trimmed().isEmpty())
        return true;
    const auto labels = accessible->relations(QAccessible::Label);
    for (const auto& label : labels) {
        if (!label.first->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    }
    return false;
}

// Controls the Tab key should stop at: shown, enabled and taking focus from Tab, in the page or the sidebar.
QSet<QWidget*> tabStops(const MainWindow& window)
{
    QSet<QWidget*> stops;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisible() || !widget->isEnabled() || widget->focusProxy() ||
            (widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        stops.insert(widget);
    }
    return stops;
}

} // namespace

class TestEditorWindowKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        DockVantrelColorScheme::apply(false);
    }
    void everyControlOfEveryPageIsATabStopWithAName_data();
    void everyControlOfEveryPageIsATabStopWithAName();
};

void TestEditorWindowKeys::everyControlOfEveryPageIsATabStopWithAName_data()
{
    QTest::addColumn<EditorSection>("section");
    for (EditorSection section : EditorSections::allCases())
        QTest::addRow("%s", qPrintable(EditorSections::rawValue(section))) << section;
}

void TestEditorWindowKeys::everyControlOfEveryPageIsATabStopWithAName()
{
    QFETCH(EditorSection, section);
    SetupMac mac;
    QVERIFY(mac.ready());
    UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
    AppSettings::setHasSeenSetup(true);
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    DockVantrelColorScheme::apply(false);
    MainWindow window(app);
    window.resize(760, 660);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!window.editor()->state().checkingSetup, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(DockThemeDetails::classicShelfDrawn(), 30000);
    window.editor()->state().profiles.list = {DockProfile{QUuid::createUuid(), QStringLiteral("Evening"), {}}};
    Q_EMIT window.editor()->stateChanged();

    SidebarButton* entry = window.sidebar()->entry(section);
    QTest::mouseClick(entry, Qt::LeftButton);
    QCOMPARE(app.section(), section);
    QCoreApplication::processEvents();
    entry->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), entry);

    // Around the whole chain once: each stop is named and scrolled into sight when it takes the focus.
    QSet<QWidget*> reached{entry};
    for (int presses = 0; presses < 500; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && focused->window() == &window, qPrintable(described(focused)));
        if (focused == entry)
            break;
        QVERIFY2(!reached.contains(focused), qPrintable(u"Tab came back to "_qs + described(focused)));
        reached.insert(focused);
        QVERIFY2(named(focused), qPrintable(u"No accessible name: "_qs + described(focused)));
        QVERIFY2(!focused->visibleRegion().isEmpty(), qPrintable(u"Focused out of sight: "_qs + described(focused)));
    }
    QCOMPARE(QApplication::focusWidget(), entry);
    for (QWidget* stop : tabStops(window))
        QVERIFY2(reached.contains(stop), qPrintable(u"Never reached by Tab: "_qs + described(stop)));
}

QTEST_MAIN(TestEditorWindowKeys)
#include "tst_EditorWindowKeys.moc"
