#pragma once

#include "EditorFixture.h"
#include "engine/BuiltApp.h"
#include "engine/DockStartup.h"
#include "extras/DockHoverPreviews.h"
#include "model/DockLayout.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "support/AccessibilityTrust.h"
#include "support/AppearanceHelper.h"
#include "support/Scripts.h"
#include "support/StandInDockTree.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QColor>
#include <QFile>
#include <QList>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <utility>

// An editor on a copy of the plain stand-in Mac (ready for native theming, or with SIP enabled when blocked) with
// the built bundle: its Apply and
// resets run the real engine, its Accessibility probe the built program; the tint overlay is only recorded.
class DockApplyFixture
{
public:
    using TintCall = std::pair<std::optional<QColor>, std::optional<double>>;

    // adjust changes the engine services before the editor gets them; the editor is handed over once its
    // readiness snapshot has arrived and its start-up work on the pool has ended, unless waitForReadiness is false.
    // bindings are the editor's; by default bindings over nothing, as on the Overview page.
    explicit DockApplyFixture(bool blocked = false, const std::function<void(VarnokitServices&)>& adjust = {},
                              bool waitForReadiness = true, Varnokit::Bindings bindings = {})
        : m_root(std::make_unique<TestRoot>())
    {
        copyTemplate(m_root->root());
        m_app = std::make_unique<BuiltApp>();
        m_root->writePreferences(DockLayout::domain(), {{QStringLiteral("tilesize"), 48.0},
                                                        {QStringLiteral("persistent-apps"), QVariantList()}});
        if (blocked)
            m_root->writeFile(m_root->path(QStringLiteral("private/var/stand-in/sip")), "enabled");
        // The readiness snapshot comes from the stand-in's own tools, as the editor reads it.
        VarnokitServices services = VarnokitServices::standard();
        services.developerAccessAllowed = [] {
            return false;
        };
        services.setTint = [this](const std::optional<QColor>& color, std::optional<double> radius) {
            m_tints.append({color, radius});
        };
        if (adjust)
            adjust(services);
        m_editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), std::move(bindings), nullptr,
                                              &m_hoverPreviews, std::move(services));
        if (!waitForReadiness)
            return;
        if (!QTest::qWaitFor([this] { return !m_editor->state().checkingSetup; }, 30000))
            qWarning("The editor's readiness snapshot did not arrive.");
        QThreadPool::globalInstance()->waitForDone();
    }

    ~DockApplyFixture()
    {
        QThreadPool::globalInstance()->waitForDone();
        m_editor.reset();
    }

    Varnokit& editor() { return *m_editor; }
    TestRoot& root() { return *m_root; }
    DockHoverPreviews& hoverPreviews() { return m_hoverPreviews; }
    const QList<TintCall>& tints() const { return m_tints; }

    // The Dock's tree can be read: this process is trusted and a Dock with a shelf runs.
    void grantAccessibility(bool granted) const
    {
        AccessibilityTrust::write(*m_root, granted);
        StandInDockTree::write(*m_root, StandInDockTree::dock(QRectF(400, 1000, 600, 70), {QRectF(410, 1005, 60, 60)}));
        StandInDockTree::runDock(*m_root, 500);
    }

    QByteArray dockBytes() const
    {
        QFile file(PreferenceDomain(DockLayout::domain()).filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QVariantMap dockValues() const { return PropertyList::fromXml(dockBytes()).value_or(QVariant()).toMap(); }
    QString dockPid() const
    {
        return readText(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Dock.agent.pid")))
            .trimmed();
    }
    static QList<QStringList> helperRuns() { return AppearanceHelper::runs(); }
    std::optional<DockStyle> savedLook() const { return DockStartup::store().readAppliedAppearance(); }

private:
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<BuiltApp> m_app;
    DockHoverPreviews m_hoverPreviews;
    QList<TintCall> m_tints;
    std::unique_ptr<Varnokit> m_editor;
};
