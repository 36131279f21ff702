#include "MenuBarItem.h"

#include <QTimer>

MenuBarItem::MenuBarItem(QObject* parent) : QObject(parent)
{
    m_entries = {
        {Action::reapply, reapplyTitle, {}},
        {Action::open, QStringLiteral("Open Dock Vantrel"), {}},
        {Action::settings, QStringLiteral("Settings…"), QStringLiteral(",")},
        {Action::update, checkTitle, {}},
        {Action::quit, QStringLiteral("Quit Dock Vantrel"), {}, true, true, true},
    };
}

const MenuBarItem::Entry& MenuBarItem::entry(Action action) const
{
    return const_cast<MenuBarItem*>(this)->find(action);
}

MenuBarItem::Entry& MenuBarItem::find(Action action)
{
    for (Entry& entry : m_entries) {
        if (entry.action == action)
            return entry;
    }
    Q_UNREACHABLE();
}

void MenuBarItem::setTitle(Action action, const QString& title)
{
    Entry& entry = find(action);
    if (entry.title == title)
        return;
    entry.title = title;
    Q_EMIT changed();
}

void MenuBarItem::setVisible(Action action, bool visible)
{
    Entry& entry = find(action);
    if (entry.visible == visible)
        return;
    entry.visible = visible;
    Q_EMIT changed();
}

void MenuBarItem::setEnabled(Action action, bool enabled)
{
    Entry& entry = find(action);
    if (entry.enabled == enabled)
        return;
    entry.enabled = enabled;
    Q_EMIT changed();
}

void MenuBarItem::setSymbol(const QString& symbol, const QString& description)
{
    if (m_symbol == symbol && m_toolTip == description)
        return;
    m_symbol = symbol;
    m_toolTip = description;
    Q_EMIT changed();
}

void MenuBarItem::trigger(Action action)
{
    const Entry& picked = entry(action);
    if (picked.visible && picked.enabled)
        Q_EMIT triggered(action);
}

void MenuBarItem::startRefreshTimer(int intervalMs)
{
    delete m_refreshTimer;
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(intervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &MenuBarItem::menuNeedsUpdate);
    m_refreshTimer->start();
}
