#pragma once

#include "DockWidget.h"
#include "platform/UserDefaults.h"

#include <QObject>
#include <QSet>
#include <optional>

// The application's record of the Dock widgets: which the user turned on, whether they start at login and whether
// the system waits for the user to approve their login items. The selection lives in the store, where every
// widget host reads it. Main thread only.
class DockWidgets : public QObject
{
    Q_OBJECT

public:
    static QString atLoginKey() { return QStringLiteral("dockVantrelWidgetsAtLogin"); }
    // The one widget of the earlier single-widget setting; only read, to migrate it.
    static QString singleWidgetKey() { return QStringLiteral("dockVantrelTileWidget"); }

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

    // Outside a preview: whether starting at login is on and some selected widget's login item waits for the
    // user's approval.
    void refreshLoginApproval();

Q_SIGNALS:
    void needsLoginApprovalChanged(bool needsApproval);

private:
    void persistSelection();

    UserDefaults m_store;
    bool m_isPreview;
    QSet<DockWidget> m_selected;
    bool m_startsAtLogin = true;
    std::optional<QString> m_notice;
    bool m_needsLoginApproval = false;
};
