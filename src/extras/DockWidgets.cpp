#include "DockWidgets.h"

#include "platform/AppService.h"
#include "platform/PreferenceDomain.h"

#include <QVariantList>

DockWidgets::DockWidgets(UserDefaults store, bool isPreview, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_isPreview(isPreview)
{
    m_startsAtLogin = m_store.boolean(atLoginKey(), true);
    if (const std::optional<QStringList> stored = m_store.stringArray(DockWidget::selectionKey())) {
        for (const QString& rawValue : *stored) {
            if (const std::optional<DockWidget> widget = DockWidget::fromRawValue(rawValue))
                m_selected.insert(*widget);
        }
        return;
    }
    if (const std::optional<QString> single = m_store.string(singleWidgetKey())) {
        if (const std::optional<DockWidget> widget = DockWidget::fromRawValue(single->toLower()))
            m_selected.insert(*widget);
    }
    persistSelection();
}

QList<DockWidget> DockWidgets::selectedInOrder() const
{
    QList<DockWidget> widgets;
    for (DockWidget widget : DockWidget::allCases()) {
        if (m_selected.contains(widget))
            widgets.append(widget);
    }
    return widgets;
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
    if (waiting == m_needsLoginApproval)
        return;
    m_needsLoginApproval = waiting;
    Q_EMIT needsLoginApprovalChanged(waiting);
}

void DockWidgets::persistSelection()
{
    QVariantList rawValues;
    for (DockWidget widget : selectedInOrder())
        rawValues.append(widget.rawValue());
    // A store that cannot be written keeps the selection for this run.
    m_store.set(DockWidget::selectionKey(), rawValues);
    PreferenceDomain(DockWidget::ownerIdentifier()).synchronize();
}
