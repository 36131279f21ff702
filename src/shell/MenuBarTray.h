#pragma once

#include <QObject>

class MenuBarItem;
class QMenu;
class QSystemTrayIcon;

// Shows a MenuBarItem as the desktop's tray icon with its menu, following every change of the item. Made only
// where the desktop has a tray; goes with its item.
class MenuBarTray : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarTray(MenuBarItem& item);
    ~MenuBarTray() override;

    static bool available();

private:
    void rebuild();

    MenuBarItem& m_item;
    QMenu* m_menu;
    QSystemTrayIcon* m_tray;
};
