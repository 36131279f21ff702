#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTimer;

// The menu-bar item as the application keeps it: its symbol, tooltip and menu, whether or not the desktop shows
// a tray. Each installation of the item is a new object with its own refresh timer. Main thread only.
class MenuBarItem : public QObject
{
    Q_OBJECT

public:
    enum class Action
    {
        reapply,
        open,
        settings,
        update,
        quit,
    };

    struct Entry
    {
        Action action;
        QString title;
        // A key with the Command modifier, or empty.
        QString keyEquivalent;
        bool visible = true;
        bool enabled = true;
        // A separator comes before this entry.
        bool separatorBefore = false;
    };

    static inline const QString reapplyTitle = QStringLiteral("Reapply Dock Look");
    static inline const QString reapplyFailedTitle = QStringLiteral("Dock Look Not Reapplied — Try Again");
    static inline const QString checkTitle = QStringLiteral("Check for Updates…");
    static inline const QString updateAvailableTitle = QStringLiteral("Update Available…");

    explicit MenuBarItem(QObject* parent = nullptr);

    // In menu order.
    const QList<Entry>& entries() const { return m_entries; }
    const Entry& entry(Action action) const;
    void setTitle(Action action, const QString& title);
    void setVisible(Action action, bool visible);
    void setEnabled(Action action, bool enabled);

    // A system symbol name; its description is also the tooltip.
    const QString& symbol() const { return m_symbol; }
    const QString& toolTip() const { return m_toolTip; }
    void setSymbol(const QString& symbol, const QString& description);

    // Picks the entry, as a click does; a hidden or disabled one does nothing.
    void trigger(Action action);
    // The menu is about to open.
    void aboutToShow() { Q_EMIT menuNeedsUpdate(); }

    QTimer* refreshTimer() const { return m_refreshTimer; }
    void startRefreshTimer(int intervalMs);

Q_SIGNALS:
    void changed();
    void triggered(MenuBarItem::Action action);
    void menuNeedsUpdate();

private:
    Entry& find(Action action);

    QList<Entry> m_entries;
    QString m_symbol;
    QString m_toolTip;
    QTimer* m_refreshTimer = nullptr;
};
