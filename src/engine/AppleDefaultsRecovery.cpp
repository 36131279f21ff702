#include "AppleDefaultsRecovery.h"

#include "Backend.h"
#include "DockStartup.h"
#include "WindowCorners.h"
#include "model/AppSettings.h"
#include "model/DockLayout.h"
#include "model/DockStyle.h"
#include "platform/Background.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <utility>

const QList<AppleDefaultsRecovery::Area>& AppleDefaultsRecovery::allAreas()
{
    static const QList<Area> areas{Area::dock, Area::finder, Area::windows, Area::icons};
    return areas;
}

QString AppleDefaultsRecovery::rawValue(Area area)
{
    switch (area) {
    case Area::dock:
        return QStringLiteral("Dock");
    case Area::finder:
        return QStringLiteral("Finder");
    case Area::windows:
        return QStringLiteral("App windows");
    case Area::icons:
        return QStringLiteral("App and folder icons");
    }
    return {};
}

QString AppleDefaultsRecovery::description(Area area)
{
    switch (area) {
    case Area::dock:
        return QStringLiteral("Undo Dock Vantrel’s Dock layout and appearance changes, remove spacers, and restart the "
                              "Dock. Your own Dock settings and pinned apps stay.");
    case Area::finder:
        return QStringLiteral("Restore Finder corner settings and restart Finder. Finish file transfers before "
                              "continuing.");
    case Area::windows:
        return QStringLiteral("Restore the macOS window radius. Open apps pick it up when reopened.");
    case Area::icons:
        return QStringLiteral("Remove custom icons from writable apps and folders in the gallery, including icons set "
                              "outside Dock Vantrel.");
    }
    return {};
}

QString AppleDefaultsRecovery::confirmationTitle(Area area)
{
    return QStringLiteral("Restore %1 defaults?").arg(rawValue(area));
}

AppleDefaultsRecovery::AppleDefaultsRecovery(QObject* parent) : QObject(parent) {}

void AppleDefaultsRecovery::setArea(Area area)
{
    if (m_busy || area == m_area)
        return;
    m_area = area;
    Q_EMIT changed();
}

void AppleDefaultsRecovery::requestRestore()
{
    if (m_busy)
        return;
    m_showConfirmation = true;
    Q_EMIT changed();
}

void AppleDefaultsRecovery::cancelConfirmation()
{
    if (!m_showConfirmation)
        return;
    m_showConfirmation = false;
    Q_EMIT changed();
}

void AppleDefaultsRecovery::restore()
{
    if (m_busy)
        return;
    const Area area = m_area;
    m_showConfirmation = false;
    m_busy = true;
    m_result.reset();
    Q_EMIT changed();

    if (area == Area::icons) {
        const QStringList extra = extraFolderPaths(AppSettings::iconGalleryFolderPaths());
        inBackground(
            this, [extra]() { return iconCandidates(extra); },
            [this](QList<AppIconEntry> candidates) {
                m_candidates = std::move(candidates);
                m_next = 0;
                m_restored = 0;
                m_failed = 0;
                removeNextIcon();
            });
        return;
    }

    inBackground(
        this, [area]() { return restoreSettings(area); },
        [this, area](ActionResult outcome) {
            if (area == Area::finder && outcome.success) {
                AppSettings::setFinderSelectionMayBeApplied(false);
                AppSettings::setCustomFileRadius(false);
                AppSettings::setFileRadius(6.0);
            }
            Q_EMIT settingsRestored(area, outcome);
            finish(outcome.message);
        });
}

void AppleDefaultsRecovery::removeNextIcon()
{
    while (m_next < m_candidates.size()) {
        const AppIconEntry& entry = m_candidates.at(m_next++);
        if (!qualifies(entry))
            continue;
        if (entry.setIcon(std::nullopt))
            ++m_restored;
        else
            ++m_failed;
        // Lets other work of this thread run before the next removal.
        QTimer::singleShot(0, this, &AppleDefaultsRecovery::removeNextIcon);
        return;
    }
    m_candidates.clear();
    finish(iconSentence(m_restored, m_failed));
}

void AppleDefaultsRecovery::finish(const QString& sentence)
{
    m_result = sentence;
    m_busy = false;
    Q_EMIT changed();
    Q_EMIT finished();
}

ActionResult AppleDefaultsRecovery::restoreSettings(Area area)
{
    switch (area) {
    case Area::dock:
        return DockStartup::applyManually(DockStyle(), {}, true, false, DockLayout::resetKeys(), false);
    case Area::finder:
        return Backend::updateFinder(std::nullopt, std::nullopt, true);
    case Area::windows:
        return WindowCorners::apply(std::nullopt);
    case Area::icons:
        break;
    }
    return {false, QString()};
}

QStringList AppleDefaultsRecovery::extraFolderPaths(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QStringList paths;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return {};
        paths.append(value.toString());
    }
    return paths;
}

QList<AppIconEntry> AppleDefaultsRecovery::iconCandidates(const QStringList& extraPaths)
{
    return AppIconEntry::discover() + AppIconEntry::folders(extraPaths);
}

bool AppleDefaultsRecovery::qualifies(const AppIconEntry& entry)
{
    return (entry.canCustomize() || entry.needsAdministrator()) && entry.hasCustomIcon();
}

QString AppleDefaultsRecovery::iconSentence(int restored, int failed)
{
    return QStringLiteral("Restored %1 icons. %2 couldn’t be restored.").arg(restored).arg(failed);
}
