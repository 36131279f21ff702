/*
 * Turns a screen point into a Dock tile, and a tile into a running app. applicationTile() finds
 * the Dock's process, asks its element what lies at the point, tries that element and its parent,
 * and otherwise hands over to fallback(), which searches the Dock's lists by their frames. The
 * process id and the element are set and cleared together, so a lost Dock is looked up afresh by
 * the next question. runningApplication() uses none of that state and tries the strictest match
 * first.
 */
#include "DockTileHitTest.h"

#include "platform/AccessibilityAttributes.h"
#include "platform/BundleInfo.h"
#include "platform/MacRoot.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Right and bottom edges excluded, as the window server's rectangles have it.
bool holds(const QRectF& frame, QPointF p)
{
    // A frame from x 100 with width 50 holds 100 but not 150, so a point on the border of two
    // adjoining tiles belongs to one of them.
    return p.x() >= frame.x() && p.x() < frame.x() + frame.width() && p.y() >= frame.y() &&
           p.y() < frame.y() + frame.height();
}

// A Mac path inside the root with its links resolved, for comparing bundles.
QString resolvedPath(const QString& macPath)
{
    const QString path = MacRoot::path(macPath);
    // The canonical path is empty when nothing exists there; the cleaned path then still allows a
    // comparison by text.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

void DockTileHitTest::forget()
{
    m_dockPID.reset();
    m_dockElement = AXUIElement();
}

std::optional<DockHoverTile> DockTileHitTest::applicationTile(QPointF point)
{
    if (!m_dockPID) {
        const QList<RunningApplications::Application> apps = RunningApplications::list();
        const auto dock = std::find_if(apps.begin(), apps.end(), [](const RunningApplications::Application& app) {
            return app.bundleIdentifier == QLatin1String("com.apple.dock");
        });
        // Nothing is kept when no Dock runs, so the next call searches again.
        if (dock == apps.end())
            return std::nullopt;
        m_dockPID = static_cast<qint32>(dock->processIdentifier);
        m_dockElement = AXUIElement::application(*m_dockPID);
        // The questions block the main thread, so the wait for a Dock that does not respond is
        // kept short.
        m_dockElement.setMessagingTimeout(messagingTimeout);
    }
    AXUIElement hit;
    const AXUIElement::Error error =
        m_dockElement.copyElementAtPosition(static_cast<float>(point.x()), static_cast<float>(point.y()), hit);
    if (error == AXUIElement::Error::invalidUIElement || error == AXUIElement::Error::cannotComplete) {
        // The Dock restarted or hangs; the next tick asks a new element.
        forget();
        return std::nullopt;
    }
    if (error == AXUIElement::Error::success) {
        // Something of another process covers the point; the search by frames must not find the
        // tile beneath it.
        if (hit.processIdentifier() != m_dockPID)
            return std::nullopt;
        if (std::optional<DockHoverTile> found = DockHoverTile::from(hit))
            return found;
        // These roles end the search here, because fallback() goes by frames alone and could
        // report the tile under an open menu.
        const std::optional<QString> role = hit.stringAttribute(AccessibilityAttributes::role);
        // A tile that is no app's, or an open Dock menu over the point.
        if (role == QLatin1String("AXDockItem") || role == QLatin1String("AXMenu") ||
            role == QLatin1String("AXMenuItem"))
            return std::nullopt;
        // The hit may be a part inside a tile, so its direct parent gets a try, one level up and
        // no further.
        const std::optional<QVariant> parent = hit.attribute(AccessibilityAttributes::parent);
        if (parent && parent->canConvert<AXUIElement>()) {
            if (std::optional<DockHoverTile> found = DockHoverTile::from(parent->value<AXUIElement>()))
                return found;
        }
    }
    return fallback(point);
}

std::optional<DockHoverTile> DockTileHitTest::fallback(QPointF point) const
{
    const QList<AXUIElement> children =
        m_dockElement.elementsAttribute(AccessibilityAttributes::children).value_or(QList<AXUIElement>());
    for (const AXUIElement& child : children) {
        if (child.stringAttribute(AccessibilityAttributes::role) != QLatin1String("AXList"))
            continue;
        // Selected tiles are tried before the list's own bounds, so one that reaches outside the
        // list's frame is still found.
        const QList<AXUIElement> selected =
            child.elementsAttribute(AccessibilityAttributes::selectedChildren).value_or(QList<AXUIElement>());
        if (std::optional<DockHoverTile> found = tile(point, selected))
            return found;
        // The first list that holds the point decides, even when none of its tiles does.
        const std::optional<QRectF> bounds = child.bounds();
        if (bounds && holds(*bounds, point))
            return tile(point,
                        child.elementsAttribute(AccessibilityAttributes::children).value_or(QList<AXUIElement>()));
    }
    return std::nullopt;
}

std::optional<DockHoverTile> DockTileHitTest::tile(QPointF point, const QList<AXUIElement>& elements)
{
    for (const AXUIElement& element : elements) {
        // An element without readable bounds is passed over.
        const std::optional<QRectF> bounds = element.bounds();
        if (bounds && holds(*bounds, point))
            return DockHoverTile::from(element);
    }
    return std::nullopt;
}

std::optional<RunningApplications::Application> DockTileHitTest::runningApplication(const DockHoverTile& tile)
{
    using Application = RunningApplications::Application;
    QList<Application> candidates = RunningApplications::list();
    // Ended apps go first, as one still listed would spoil the counts of one below.
    candidates.removeIf([](const Application& app) { return Workspace::hasTerminated(app); });
    if (tile.url) {
        const QString target = resolvedPath(tile.url->path());
        for (const Application& app : candidates) {
            if (app.bundlePath && resolvedPath(*app.bundlePath) == target)
                return app;
        }
        const std::optional<BundleInfo> bundle = BundleInfo::open(tile.url->path());
        // Without an identifier this step is skipped, so that two missing identifiers do not count
        // as a match.
        if (const std::optional<QString> identifier = bundle ? bundle->bundleIdentifier() : std::nullopt) {
            QList<Application> same = candidates;
            same.removeIf([&](const Application& app) { return app.bundleIdentifier != identifier; });
            // Two running copies with the same identifier are ambiguous, and the title decides
            // instead.
            if (same.size() == 1)
                return same.first();
        }
    }
    // The identifier step filtered a copy, so the title is compared against all the running
    // candidates.
    candidates.removeIf([&](const Application& app) {
        return app.activationPolicy != RunningApplications::ActivationPolicy::regular ||
               app.localizedName != tile.title;
    });
    if (candidates.size() == 1)
        return candidates.first();
    return std::nullopt;
}
