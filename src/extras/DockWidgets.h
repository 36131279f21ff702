#pragma once

#include "DockWidget.h"
#include "model/DockStyle.h"
#include "platform/RunningApplications.h"
#include "platform/UserDefaults.h"

#include <QObject>
#include <QSet>
#include <optional>

// The application's record of the Dock widgets: which the user turned on, whether they start at login and whether
// the system waits for the user to approve their login items. The selection lives in the store, where every
// widget host reads it. It starts the widget apps of the application's bundle, quits those turned off and keeps
// their login items. Main thread only.
class DockWidgets : public QObject
{
    Q_OBJECT

public:
    static QString atLoginKey() { return QStringLiteral("dockVantrelWidgetsAtLogin"); }
    // The one widget of the earlier single-widget setting; only read, to migrate it.
    static QString singleWidgetKey() { return QStringLiteral("dockVantrelTileWidget"); }
    // After starting at login is turned off, the selected widgets are started again this much later.
    static constexpr int restartDelayMs = 350;

    // Reads the selection and the login flag from the store. Without a stored selection the earlier single
    // widget becomes the selection, which is stored at once (also when empty).
    DockWidgets(UserDefaults store, bool isPreview, QObject* parent = nullptr);

    const QSet<DockWidget>& selected() const { return m_selected; }
    // The selection in the order of DockWidget::allCases().
    QList<DockWidget> selectedInOrder() const;
    bool startsAtLogin() const { return m_startsAtLogin; }
    const std::optional<QString>& notice() const { return m_notice; }
    bool needsLoginApproval() const { return m_needsLoginApproval; }
    bool isPreview() const { return m_isPreview; }

    // Turns one widget on or off: stores the selection, updates the login items and starts or quits its app.
    void set(DockWidget widget, bool enabled);
    // Turns starting at login on or off for the selected widgets.
    void setStartsAtLogin(bool startsAtLogin);
    // Outside a preview: whether starting at login is on and some selected widget's login item waits for the
    // user's approval.
    void refreshLoginApproval();
    void openLoginSettings() const;
    // Once per process: publishes the icon style of the last applied look (when there is one), updates the login
    // items and starts every selected widget.
    void startSelected(const std::optional<DockStyle>& lastApplied);

    // The widget's app inside the application's bundle.
    static QString bundlePath(DockWidget widget);
    // The widget's running apps.
    static QList<RunningApplications::Application> running(DockWidget widget);

Q_SIGNALS:
    void selectedChanged();
    void startsAtLoginChanged(bool startsAtLogin);
    void noticeChanged();
    void needsLoginApprovalChanged(bool needsApproval);

private:
    void persistSelection();
    void syncLoginItems();
    void start(DockWidget widget);
    void setNotice(const std::optional<QString>& notice);

    UserDefaults m_store;
    bool m_isPreview;
    QSet<DockWidget> m_selected;
    bool m_startsAtLogin = true;
    std::optional<QString> m_notice;
    bool m_needsLoginApproval = false;
    bool m_startedSelected = false;
};
