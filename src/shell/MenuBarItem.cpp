/*
 * Holds the menu as a list of entries looked up by action, and tells its listeners through
 * changed() only when a value really differs. Clicks go out as triggered(), and both an opening
 * menu and the refresh timer ask for fresh content through menuNeedsUpdate().
 */
#include "MenuBarItem.h"

#include <QTimer>

namespace {

// Sets field to value; true when that changed it.
template <class T> bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

MenuBarItem::MenuBarItem(QObject* parent) : QObject(parent)
{
    // Fields left out keep the defaults in Entry. Quit spells out all three flags only to reach
    // the last one, its separator.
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
    // find() only searches the list, so casting const away changes nothing.
    return const_cast<MenuBarItem*>(this)->find(action);
}

MenuBarItem::Entry& MenuBarItem::find(Action action)
{
    for (Entry& entry : m_entries) {
        if (entry.action == action)
            return entry;
    }
    // Each Action needs an entry in the constructor's list; looking up one without it is undefined
    // behavior.
    Q_UNREACHABLE();
}

void MenuBarItem::setTitle(Action action, const QString& title)
{
    if (assign(find(action).title, title))
        Q_EMIT changed();
}

void MenuBarItem::setVisible(Action action, bool visible)
{
    if (assign(find(action).visible, visible))
        Q_EMIT changed();
}

void MenuBarItem::setEnabled(Action action, bool enabled)
{
    if (assign(find(action).enabled, enabled))
        Q_EMIT changed();
}

void MenuBarItem::setSymbol(const QString& symbol, const QString& description)
{
    // Both values are compared together, so a new symbol with a new description emits changed()
    // once.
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
    // Only one timer may beat at a time. Deleting null does nothing, so the first start needs no
    // check, but a pointer taken earlier from refreshTimer() is no longer valid.
    delete m_refreshTimer;
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(intervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &MenuBarItem::menuNeedsUpdate);
    m_refreshTimer->start();
}
