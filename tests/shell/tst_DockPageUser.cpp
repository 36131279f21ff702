#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/DisclosureGroup.h"
#include "editor/kit/NumericValue.h"
#include "model/DockLayout.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "shell/DockVantrelApp.h"
#include "shell/MainWindow.h"
#include "support/AppearanceHelper.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <algorithm>

namespace {

QVariantMap dockValues()
{
    QFile file(PreferenceDomain(DockLayout::domain()).filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
}

QString option(const QStringList& run, const QString& name)
{
    const qsizetype at = run.indexOf(name);
    return at < 0 ? QString() : run.value(at + 1);
}

// The Dock page of a main window on a stand-in Mac ready for native theming, used with the mouse and keys only.
class DockPageUser
{
public:
    DockPageUser() : m_app({QStringLiteral("dock-vantrel")})
    {
        m_mac.root().writePreferences(DockLayout::domain(), {{QStringLiteral("tilesize"), 48.0},
                                                             {QStringLiteral("persistent-apps"), QVariantList()}});
        m_window = std::make_unique<MainWindow>(m_app);
        m_app.setSection(EditorSection::dock);
        m_window->resize(900, 760);
        m_window->show();
    }
    ~DockPageUser()
    {
        QThreadPool::globalInstance()->waitForDone();
        m_window.reset();
    }

    bool ready() const { return m_mac.ready(); }
    MainWindow& window() { return *m_window; }
    Varnokit& editor() { return *m_window->editor(); }

    template <typename T> T* page(const QString& name) const { return m_window->dockPage()->findChild<T*>(name); }
    template <typename T> T* bar(const QString& name) const { return m_window->dockActionBar()->findChild<T*>(name); }

    // Scrolls the control into view first, as someone reaching for it would.
    void click(QWidget* control) const
    {
        if (auto* scroll = m_window->dockPage()->findChild<QScrollArea*>())
            scroll->ensureWidgetVisible(control);
        // A check box takes clicks on its box and its text, which start at its left.
        const QPoint at = qobject_cast<QCheckBox*>(control)
                              ? QPoint(std::min(8, control->width() / 2), control->height() / 2)
                              : control->rect().center();
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

private:
    SetupMac m_mac;
    DockVantrelApp m_app;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace

class TestDockPageUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void presetWithItsOwnRadiusReachesTheDock();
};

void TestDockPageUser::presetWithItsOwnRadiusReachesTheDock()
{
    DockPageUser user;
    QVERIFY(user.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&user.window()));
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().state().checkingSetup, 30000);
    QThreadPool::globalInstance()->waitForDone();
    // The gallery follows the draft once its looks have come from the pool.
    QTRY_VERIFY(!user.page<QLabel>(u"presetMatch"_qs)->text().isEmpty());
    QVERIFY(!user.editor().lockedFeatures());
    auto* apply = user.bar<QAbstractButton>(u"applyDock"_qs);
    QVERIFY(!apply->isEnabled());

    // The "Invisible Shelf" tile: no glass, no separator, no radius of its own.
    user.click(user.page<QAbstractButton>(u"presetTile-Invisible Shelf"_qs));
    QCOMPARE(user.page<QLabel>(u"presetMatch"_qs)->text(), u"Invisible Shelf"_qs);
    QCOMPARE(apply->text(), u"Apply Preset"_qs);
    QVERIFY(apply->isEnabled());

    auto* advanced = user.page<DisclosureGroup>(u"advancedBackground"_qs);
    if (!advanced->isExpanded())
        user.click(advanced->header());
    QVERIFY(advanced->isExpanded());
    auto* custom = user.page<QCheckBox>(u"customCornerRadius"_qs);
    auto* radius = user.page<DashboardSlider>(u"cornerRadius"_qs);
    QVERIFY(custom->isVisible() && radius->isVisible());
    QVERIFY(!custom->isChecked());
    QVERIFY(!radius->slider()->isEnabled());
    user.click(custom);
    QVERIFY(custom->isChecked());
    QVERIFY(radius->slider()->isEnabled());

    // Three steps up from where the slider stands, with the keyboard.
    const int start = radius->slider()->value();
    const int wanted = start + 3 <= radius->slider()->maximum() ? start + 3 : start - 3;
    radius->slider()->setFocus();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(radius->slider(), wanted > start ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(radius->slider()->value(), wanted);
    QCOMPARE(radius->number()->field()->text(), QString::number(wanted));
    QCOMPARE(user.editor().currentStyle().radius, wanted);
    // The draft is no longer the preset as staged.
    QCOMPARE(user.page<QLabel>(u"presetMatch"_qs)->text(), u"Custom"_qs);
    QCOMPARE(apply->text(), u"Apply to Dock"_qs);

    // Running indicators off: a standard setting of the look, written to the Dock's own preferences.
    auto* indicators = user.page<QCheckBox>(u"showRunningIndicators"_qs);
    const bool indicatorsBefore = indicators->isChecked();
    user.click(indicators);
    QCOMPARE(indicators->isChecked(), !indicatorsBefore);

    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().busy(), 60000);
    QVERIFY2(user.editor().state().succeeded, qPrintable(user.editor().state().status));

    const QVariantMap dock = dockValues();
    QCOMPARE(dock.value(u"show-process-indicators"_qs), QVariant(!indicatorsBefore));
    QCOMPARE(dock.value(u"tilesize"_qs).toDouble(), 48.0);
    const QList<QStringList> runs = AppearanceHelper::runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(option(runs[0], u"--radius"_qs), QString::number(wanted));
    QCOMPARE(option(runs[0], u"--opacity"_qs), u"0"_qs);
    QCOMPARE(option(runs[0], u"--separator"_qs), u"0"_qs);
    QCOMPARE(option(runs[0], u"--glass"_qs), u"system"_qs);

    // The page now shows the look as applied: nothing left to apply, the applied sample drawing the new radius.
    QVERIFY(!apply->isEnabled());
    QCOMPARE(user.editor().state().dock.appliedDockAppearance.value_or(DockStyle()).radius, wanted);
    QCOMPARE(user.editor().appliedDockPreviewStyle().radius, wanted);
}

QTEST_MAIN(TestDockPageUser)
#include "tst_DockPageUser.moc"
