/*
 * Keeps the stored selection, the login items and the running widget apps in step with the user's
 * choices. set() and setStartsAtLogin() record a change, then call syncLoginItems(), which
 * compares each widget's registration with what is wanted and ends by refreshing the approval
 * flag. start() opens an app on a later turn of the event loop, so it checks the state again by
 * then. Failures reach the user through one notice, where a later one replaces an earlier one.
 */
#include "DockWidgets.h"

#include "model/WidgetIconStyle.h"
#include "platform/AppBundle.h"
#include "platform/AppService.h"
#include "platform/PreferenceDomain.h"
#include "platform/Workspace.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

DockWidgets::DockWidgets(UserDefaults store, bool isPreview, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_isPreview(isPreview)
{
    m_startsAtLogin = m_store.boolean(atLoginKey(), true);
    // A stored list wins even when it is empty, so turning every widget off is not undone by the
    // earlier setting. Unknown raw values are left out of the selection but stay in the store
    // until it is next written.
    if (const std::optional<QStringList> stored = m_store.stringArray(DockWidget::selectionKey())) {
        for (const QString& rawValue : *stored) {
            if (const std::optional<DockWidget> widget = DockWidget::fromRawValue(rawValue))
                m_selected.insert(*widget);
        }
        return;
    }
    if (const std::optional<QString> single = m_store.string(singleWidgetKey())) {
        // fromRawValue() matches exactly, so a stored "Battery" has to become "battery" first.
        if (const std::optional<DockWidget> widget = DockWidget::fromRawValue(single->toLower()))
            m_selected.insert(*widget);
    }
    // Written even when empty, so the earlier setting is not consulted again at the next launch.
    persistSelection();
}

QList<DockWidget> DockWidgets::selectedInOrder() const
{
    QList<DockWidget> widgets;
    // The set has no order of its own; walking all cases gives the same order each time.
    for (DockWidget widget : DockWidget::allCases()) {
        if (m_selected.contains(widget))
            widgets.append(widget);
    }
    return widgets;
}

QString DockWidgets::bundlePath(DockWidget widget)
{
    return AppBundle::bundlePath() + QStringLiteral("/Contents/Library/LoginItems/") + widget.bundleName();
}

QList<RunningApplications::Application> DockWidgets::running(DockWidget widget)
{
    QList<RunningApplications::Application> apps = RunningApplications::list();
    apps.removeIf([&](const RunningApplications::Application& app) {
        // An app that has ended but is still listed must not count, or start() would take the
        // widget for running.
        return app.bundleIdentifier != widget.bundleIdentifier() || Workspace::hasTerminated(app);
    });
    return apps;
}

void DockWidgets::set(DockWidget widget, bool enabled)
{
    if (m_selected.contains(widget) == enabled)
        return;
    // Cleared before the work below, which may set a new notice.
    setNotice(std::nullopt);
    if (enabled)
        m_selected.insert(widget);
    else
        m_selected.remove(widget);
    Q_EMIT selectedChanged();
    persistSelection();
    syncLoginItems();
    if (enabled) {
        start(widget);
        return;
    }
    // Quits each running copy, not just the first.
    for (const RunningApplications::Application& app : running(widget))
        Workspace::terminate(app);
}

void DockWidgets::setStartsAtLogin(bool startsAtLogin)
{
    const bool changed = startsAtLogin != m_startsAtLogin;
    m_startsAtLogin = startsAtLogin;
    // The store and the login items are updated even when the flag is unchanged; only the signal
    // depends on a change.
    m_store.set(atLoginKey(), startsAtLogin);
    if (changed)
        Q_EMIT startsAtLoginChanged(startsAtLogin);
    setNotice(std::nullopt);
    syncLoginItems();
    if (startsAtLogin)
        return;
    // Unregistering a login item may end its running app; the selected widgets come back up shortly after.
    QTimer::singleShot(restartDelayMs, this, [this] {
        // The user may have turned starting at login on again during the wait. Widgets that kept
        // running are skipped by start().
        if (m_startsAtLogin)
            return;
        for (DockWidget widget : selectedInOrder())
            start(widget);
    });
}

void DockWidgets::syncLoginItems()
{
    // Goes through all widgets, not just the selected ones, so that the items of those turned off
    // are removed.
    for (DockWidget widget : DockWidget::allCases()) {
        const AppService item = AppService::loginItem(widget.bundleIdentifier());
        const AppService::Status status = item.status();
        const bool wanted = m_startsAtLogin && m_selected.contains(widget);
        const QString failed = QStringLiteral("Couldn’t update login settings for ") + widget.title() + u'.';
        if (wanted) {
            // An item that is enabled or awaits approval is already registered and is left alone.
            if (status == AppService::Status::notRegistered) {
                if (!item.registerService())
                    setNotice(failed);
            } else if (status == AppService::Status::notFound) {
                setNotice(QStringLiteral("macOS couldn’t find the ") + widget.title() + QStringLiteral(" login item."));
            }
        } else if (status == AppService::Status::enabled || status == AppService::Status::requiresApproval) {
            if (!item.unregisterService())
                setNotice(failed);
        }
    }
    refreshLoginApproval();
}

void DockWidgets::refreshLoginApproval()
{
    if (m_isPreview)
        return;
    bool waiting = false;
    if (m_startsAtLogin) {
        for (DockWidget widget : selectedInOrder()) {
            if (AppService::loginItem(widget.bundleIdentifier()).status() == AppService::Status::requiresApproval) {
                waiting = true;
                break;
            }
        }
    }
    // Signals only a real change, so this can be called repeatedly.
    if (waiting == m_needsLoginApproval)
        return;
    m_needsLoginApproval = waiting;
    Q_EMIT needsLoginApprovalChanged(waiting);
}

void DockWidgets::openLoginSettings() const
{
    AppService::openSystemSettingsLoginItems();
}

void DockWidgets::startSelected(const std::optional<DockStyle>& lastApplied)
{
    if (m_startedSelected)
        return;
    m_startedSelected = true;
    if (lastApplied) {
        // A look without details publishes no theme and no radius, whereas without any look
        // nothing is published.
        const std::optional<DockThemeDetails>& details = lastApplied->details;
        WidgetIconStyle::publish(details ? details->iconTheme : std::nullopt,
                                 details ? details->allIconRadiusPercent : std::nullopt);
    }
    syncLoginItems();
    for (DockWidget widget : selectedInOrder())
        start(widget);
}

void DockWidgets::start(DockWidget widget)
{
    if (!running(widget).isEmpty())
        return;
    const QString path = bundlePath(widget);
    if (!QFileInfo::exists(path)) {
        setNotice(QStringLiteral("Couldn’t find the ") + widget.title() + QStringLiteral(" widget in Dock Vantrel."));
        return;
    }
    // The open completes on a later turn of the event loop, as the workspace's does, and reads the selection then:
    // a widget turned off meanwhile is quit at once.
    QTimer::singleShot(0, this, [this, widget, path] {
        // Checked again because two calls to start() before this turn would both have passed the
        // first check.
        if (!running(widget).isEmpty())
            return;
        const Result<RunningApplications::Application> opened = Workspace::openApplication(path);
        const bool wanted = m_selected.contains(widget);
        if (opened) {
            if (!wanted)
                Workspace::terminate(*opened);
        } else if (wanted) {
            // A failure is reported only while the widget is still wanted.
            setNotice(QStringLiteral("Couldn’t start ") + widget.title() +
                      QStringLiteral(". Turn it off and back on to retry."));
        }
    });
}

void DockWidgets::setNotice(const std::optional<QString>& notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

void DockWidgets::persistSelection()
{
    QVariantList rawValues;
    for (DockWidget widget : selectedInOrder())
        rawValues.append(widget.rawValue());
    // A store that cannot be written keeps the selection for this run.
    m_store.set(DockWidget::selectionKey(), rawValues);
    // Pushes the written selection out for the widget hosts, which are separate processes.
    PreferenceDomain(DockWidget::ownerIdentifier()).synchronize();
}
