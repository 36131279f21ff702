#pragma once

#include "ActionResult.h"
#include "icons/AppIconEntry.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// The recovery sheet's state: it restores Apple's defaults for one area at a time (the Dock, Finder's corners,
// the app-window radius, or the custom icons of apps and folders) after a confirmation, and keeps the outcome as
// one sentence. Views show it and call its members; nothing here needs a window.
class AppleDefaultsRecovery : public QObject
{
    Q_OBJECT

public:
    enum class Area
    {
        dock,
        finder,
        windows,
        icons,
    };
    static const QList<Area>& allAreas();
    static QString rawValue(Area area);
    static QString description(Area area);
    static QString confirmationTitle(Area area);

    explicit AppleDefaultsRecovery(QObject* parent = nullptr);

    Area area() const { return m_area; }
    // A new choice keeps the earlier result.
    void setArea(Area area);
    bool showsConfirmation() const { return m_showConfirmation; }
    // "Restore Defaults…": asks for confirmation (ignored while busy).
    void requestRestore();
    // The confirmation's own cancel.
    void cancelConfirmation();
    bool busy() const { return m_busy; }
    const std::optional<QString>& result() const { return m_result; }

    // The confirmation's "Restore Defaults": restores the area chosen now. The Dock, Finder and window restores
    // and the icon discovery run in the background; icon removals run one at a time on this object's thread,
    // letting other work in between. Ignored while busy.
    void restore();

    // The synchronous restore of the Dock, Finder and window areas; any thread.
    static ActionResult restoreSettings(Area area);
    // The extra gallery folders kept as a JSON array of path strings; nothing for anything else.
    static QStringList extraFolderPaths(const QByteArray& json);
    // The apps and folders whose custom icons the icon restore removes, in gallery order.
    static QList<AppIconEntry> iconCandidates(const QStringList& extraPaths);
    static bool qualifies(const AppIconEntry& entry);
    static QString iconSentence(int restored, int failed);

Q_SIGNALS:
    // Any of area, confirmation, busy and result changed.
    void changed();
    // A restore of the Dock, Finder or window area ended with the outcome, just before finished.
    void settingsRestored(AppleDefaultsRecovery::Area area, const ActionResult& outcome);
    // A restore ended and its sentence is the result.
    void finished();

private:
    void finish(const QString& sentence);
    void removeNextIcon();

    Area m_area = Area::dock;
    bool m_showConfirmation = false;
    bool m_busy = false;
    std::optional<QString> m_result;

    QList<AppIconEntry> m_candidates;
    qsizetype m_next = 0;
    int m_restored = 0;
    int m_failed = 0;
};
