/*
 * Mirrors an item's entries, symbol and tooltip into a system tray icon with a menu. The item's
 * changed signal runs rebuild(), which empties the menu and fills it again, and picking an entry
 * goes back to the item through trigger(). The item is both the parent and the data source, so
 * destroying it destroys the tray too.
 */
#include "MenuBarTray.h"

#include "MenuBarItem.h"
#include "platform/AppBundle.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// The application's icon, also before any window has set one (login-window mode opens none).
QIcon applicationIcon()
{
    if (!QApplication::windowIcon().isNull())
        return QApplication::windowIcon();
    const QString bundleIcon = AppBundle::bundlePath() + QStringLiteral("/Contents/Resources/AppIcon.svg");
    return QFileInfo::exists(bundleIcon) ? QIcon(bundleIcon) : QIcon();
}

// The desktop's nearest icon to each symbol the item shows.
QIcon symbolIcon(const QString& symbol)
{
    if (symbol == QLatin1String("exclamationmark.triangle.fill"))
        return QIcon::fromTheme(QStringLiteral("dialog-warning"), applicationIcon());
    if (symbol == QLatin1String("arrow.down.circle.fill"))
        return QIcon::fromTheme(QStringLiteral("software-update-available"), applicationIcon());
    return applicationIcon();
}

} // namespace

MenuBarTray::MenuBarTray(MenuBarItem& item)
    : QObject(&item), m_item(item), m_menu(new QMenu), m_tray(new QSystemTrayIcon(this))
{
    connect(m_menu, &QMenu::aboutToShow, &m_item, &MenuBarItem::aboutToShow);
    connect(&m_item, &MenuBarItem::changed, this, &MenuBarTray::rebuild);
    rebuild();
    m_tray->setContextMenu(m_menu);
    m_tray->show();
}

MenuBarTray::~MenuBarTray()
{
    m_tray->hide();
    // The menu has no parent and setContextMenu() takes no ownership, so it is deleted by hand;
    // the tray icon is a child and goes with this object.
    delete m_menu;
}

bool MenuBarTray::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MenuBarTray::rebuild()
{
    // clear() also deletes the actions the menu owns, and their triggered connections with them,
    // so rebuilds do not pile up.
    m_menu->clear();
    for (const MenuBarItem::Entry& entry : m_item.entries()) {
        if (entry.separatorBefore)
            m_menu->addSeparator();
        QAction* action = m_menu->addAction(entry.title);
        action->setVisible(entry.visible);
        action->setEnabled(entry.enabled);
        if (!entry.keyEquivalent.isEmpty())
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + entry.keyEquivalent));
        // Copied, since the lambda runs long after the loop's entry reference is gone.
        const MenuBarItem::Action picked = entry.action;
        connect(action, &QAction::triggered, &m_item, [this, picked] { m_item.trigger(picked); });
    }
    m_tray->setIcon(symbolIcon(m_item.symbol()));
    m_tray->setToolTip(m_item.toolTip());
}
