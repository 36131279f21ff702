#include "SetupMac.h"
#include "editor/frame/EditorCard.h"
#include "editor/frame/EditorFixture.h"
#include "editor/frame/FeatureRequirement.h"
#include "editor/frame/LockedAppearanceCard.h"
#include "editor/frame/NativeFeatureControls.h"
#include "editor/frame/SecurityStatus.h"
#include "preview/DockVantrelPageTitle.h"
#include "shell/DockVantrelColorScheme.h"
#include "support/LayoutChecks.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

namespace {

std::unique_ptr<Varnokit> editorOnThisMac()
{
    VarnokitServices services = EditorFixture::services();
    services.readSetup = [] {
        return DockVantrelSetup::read();
    };
    return EditorFixture::editor(std::move(services));
}

// What a page builds from the cards: a header with the SIP status, the locked "Native Dock Themes" card while
// native theming is locked, and a Finder card whose file-selection group carries its note.
QWidget* page(Varnokit* editor)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    header->addWidget(new DockVantrelPageTitle(QStringLiteral("Dock")));
    header->addStretch(1);
    header->addWidget(new SecurityStatus(editor), 0, Qt::AlignVCenter);
    column->addLayout(header);
    if (const std::optional<QString> reason = editor->lockedFeatures()) {
        column->addWidget(
            new LockedAppearanceCard(editor, QStringLiteral("Native Dock Themes"), *reason,
                                     {new QPushButton(QStringLiteral("Explore Preview…")),
                                      new QPushButton(QStringLiteral("Customize Standard Dock Settings"))}));
    }
    auto* finder = new EditorCard(QStringLiteral("Finder"));
    auto* group = new NativeFeatureControls(editor, QStringLiteral("File selection corners"), true, true);
    auto* toggle = new QCheckBox(QStringLiteral("Custom file selection corners"));
    toggle->setChecked(true);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider->setValue(40);
    group->addControl(toggle);
    group->addControl(slider);
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    finder->addContent(group);
    column->addWidget(finder);
    column->addStretch(1);
    return page;
}

// Every text shown whole: no widget narrower than its minimum, nothing shorter than its lines, and the one-line
// SIP status not cut short.
void verifyNothingClipped(const QWidget& page)
{
    LayoutChecks::verifyWidgetsWhole(page);
    if (QTest::currentTestFailed())
        return;
    const auto* status = page.findChild<SecurityStatus*>();
    QVERIFY(status);
    QVERIFY(status->width() >= status->sizeHint().width());
}

} // namespace

class TestEditorCardsLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QApplication::setPalette(DockVantrelColorScheme::palette(false)); }
    void lockedAndUnlocked_data();
    void lockedAndUnlocked();
};

void TestEditorCardsLook::lockedAndUnlocked_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("dark");

    QTest::addRow("locked in light") << true << false;
    QTest::addRow("locked in dark") << true << true;
    QTest::addRow("unlocked in light") << false << false;
    QTest::addRow("unlocked in dark") << false << true;
}

void TestEditorCardsLook::lockedAndUnlocked()
{
    QFETCH(bool, locked);
    QFETCH(bool, dark);
    SetupMac mac;
    QVERIFY(mac.ready());
    if (locked)
        mac.setSip("enabled");
    QApplication::setPalette(DockVantrelColorScheme::palette(dark));
    const auto editor = editorOnThisMac();
    QCOMPARE(editor->lockedFeatures().has_value(), locked);

    std::unique_ptr<QWidget> shown(page(editor.get()));
    shown->resize(560, shown->sizeHint().height());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    verifyNothingClipped(*shown);
    if (QTest::currentTestFailed())
        return;
    const auto* group = shown->findChild<NativeFeatureControls*>();
    QCOMPARE(group->controls()->isEnabled(), !locked);
    QCOMPARE(group->note()->isVisible(), locked);

    const QString name = QStringLiteral("editor-cards-%1-%2")
                             .arg(locked ? QStringLiteral("locked") : QStringLiteral("unlocked"),
                                  dark ? QStringLiteral("dark") : QStringLiteral("light"));
    QVERIFY(Screenshots::save(shown->grab().toImage(), name));
}

QTEST_MAIN(TestEditorCardsLook)
#include "tst_EditorCardsLook.moc"
