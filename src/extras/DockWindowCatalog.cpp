/*
 * Pairs a process's on-screen captures with its Accessibility windows and turns the outcome into
 * numbered records. windows() filters and sorts the captures, then lets each take its match out of
 * a shrinking list by title and frame; what stays in that list follows as records without a
 * capture. The order of the two passes matters, since the second compares its windows with the
 * captured records to leave out background tabs. tabs(), a breadth-first search of the element
 * tree, supplies the tabs in both passes. Cancellation is polled between windows and between tree
 * levels.
 */
#include "DockWindowCatalog.h"

#include "platform/AccessibilityAttributes.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The window itself is the first level, so a tab group is found at most three steps below it.
constexpr int tabSearchLevels = 4;

// The attributes are read once into this snapshot, so the matching in windows() compares stored
// values and does not query the app again for every capture.
struct AccessibleWindow
{
    AXUIElement element;
    QString title;
    // Empty when the element reports no bounds; such a window can then be matched by title only.
    std::optional<QRectF> bounds;
    bool minimized = false;
};

bool isCancelled(const DockWindowCatalog::Cancelled& cancelled)
{
    return cancelled && cancelled();
}

// A missing attribute and one of another type both give nullopt, so the caller picks the default;
// a number 1 does not count as true.
std::optional<bool> booleanAttribute(const AXUIElement& element, const QString& name)
{
    const std::optional<QVariant> value = element.attribute(name);
    if (!value || value->typeId() != QMetaType::Bool)
        return std::nullopt;
    return value->toBool();
}

// Each of the four values may be off by the full tolerance on its own, limit included: with 4, a
// left edge of 100 matches 104 but not 105.
bool near(const QRectF& a, const QRectF& b)
{
    const double tolerance = DockWindowCatalog::frameTolerance;
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

QList<AccessibleWindow> accessibleWindows(const AXUIElement& application)
{
    QList<AccessibleWindow> windows;
    for (const AXUIElement& element :
         application.elementsAttribute(AccessibilityAttributes::windows).value_or(QList<AXUIElement>())) {
        const std::optional<QString> role = element.stringAttribute(AccessibilityAttributes::role);
        const std::optional<QString> subrole = element.stringAttribute(AccessibilityAttributes::subrole);
        // An element without a role is skipped here, while one without a subrole passes the next
        // test; only a subrole that is present and different rules it out.
        if (role != QLatin1String("AXWindow"))
            continue;
        if (subrole && *subrole != QLatin1String("AXStandardWindow") && *subrole != QLatin1String("AXDialog"))
            continue;
        windows.append(AccessibleWindow{
            element, element.stringAttribute(AccessibilityAttributes::title).value_or(QString()), element.bounds(),
            booleanAttribute(element, AccessibilityAttributes::minimized).value_or(false)});
    }
    return windows;
}

// The position becomes the tab's id and counts untitled buttons too. Of three buttons with the
// second untitled, the tabs get the ids 0 and 2, so an id is not an index into the returned list.
std::optional<DockPreviewTab> tabOf(const AXUIElement& element, int position)
{
    std::optional<QString> title = element.stringAttribute(AccessibilityAttributes::title);
    if (!title)
        title = element.stringAttribute(AccessibilityAttributes::description);
    if (!title || title->isEmpty())
        return std::nullopt;
    const bool selected = booleanAttribute(element, AccessibilityAttributes::selected)
                              .value_or(booleanAttribute(element, AccessibilityAttributes::value).value_or(false));
    return DockPreviewTab{position, *title, selected, element};
}

} // namespace

// windows() passes nullopt for the side that a record lacks. An empty title counts as missing, so
// it cannot hide a usable one from the other source.
QString DockWindowCatalog::title(const std::optional<QString>& accessibilityTitle,
                                 const std::optional<QString>& captureTitle)
{
    if (accessibilityTitle && !accessibilityTitle->isEmpty())
        return *accessibilityTitle;
    if (captureTitle && !captureTitle->isEmpty())
        return *captureTitle;
    return QStringLiteral("Untitled Window");
}

QList<DockPreviewTab> DockWindowCatalog::tabs(const AXUIElement& window, const Cancelled& cancelled)
{
    QList<AXUIElement> level{window};
    for (int depth = 0; depth < tabSearchLevels && !level.isEmpty(); ++depth) {
        if (isCancelled(cancelled))
            return {};
        QList<AXUIElement> next;
        for (const AXUIElement& element : level) {
            const std::optional<QString> role = element.stringAttribute(AccessibilityAttributes::role);
            if (!role)
                continue;
            if (*role == QLatin1String("AXTabGroup")) {
                QList<AXUIElement> buttons =
                    element.elementsAttribute(AccessibilityAttributes::tabs).value_or(QList<AXUIElement>());
                // The group names no tabs of its own, so its direct children are taken instead
                // when their subrole or role marks them as tab buttons.
                if (buttons.isEmpty()) {
                    for (const AXUIElement& child :
                         element.elementsAttribute(AccessibilityAttributes::children).value_or(QList<AXUIElement>())) {
                        if (child.stringAttribute(AccessibilityAttributes::subrole) == QLatin1String("AXTabButton") ||
                            child.stringAttribute(AccessibilityAttributes::role) == QLatin1String("AXRadioButton"))
                            buttons.append(child);
                    }
                }
                QList<DockPreviewTab> found;
                for (qsizetype i = 0; i < buttons.size(); ++i) {
                    if (std::optional<DockPreviewTab> tab = tabOf(buttons.at(i), static_cast<int>(i)))
                        found.append(*tab);
                }
                // A group with fewer than two titled tabs does not end the search: the rest of
                // this level and the next are still looked at, but not the group's own children.
                if (found.size() > 1)
                    return found;
            } else if (*role == QLatin1String("AXWindow") || *role == QLatin1String("AXGroup") ||
                       *role == QLatin1String("AXToolbar") || *role == QLatin1String("AXSplitGroup")) {
                // Only these container roles are opened further, which keeps the number of
                // blocking queries down; other elements are dropped with all that lies below them.
                next.append(
                    element.elementsAttribute(AccessibilityAttributes::children).value_or(QList<AXUIElement>()));
            }
        }
        level = next;
    }
    return {};
}

QList<DockPreviewWindow> DockWindowCatalog::windows(qint32 processIdentifier, const QList<ShareableWindow>& captures,
                                                    const QList<quint32>& ordering, const Cancelled& cancelled)
{
    AXUIElement application = AXUIElement::application(processIdentifier);
    application.setMessagingTimeout(messagingTimeout);
    // Holds the windows no capture has claimed yet; the second pass lists what is left.
    QList<AccessibleWindow> remaining = accessibleWindows(application);

    QHash<quint32, qsizetype> rank;
    // A number that occurs twice keeps its frontmost place: for the ordering 7, 9, 7 the rank of 7
    // stays 0.
    for (qsizetype i = 0; i < ordering.size(); ++i)
        rank.insert(ordering.at(i), std::min(rank.value(ordering.at(i), i), i));
    const auto rankOf = [&rank](const ShareableWindow& window) {
        // Windows missing from the ordering sort behind all ranked ones, and the stable sort keeps
        // them in the order of captures.
        return rank.value(window.windowID, std::numeric_limits<qsizetype>::max());
    };

    QList<ShareableWindow> kept;
    for (const ShareableWindow& capture : captures) {
        if (capture.owningProcessID == processIdentifier && capture.windowLayer == 0 && capture.onScreen &&
            capture.frame.width() >= minimumWidth && capture.frame.height() >= minimumHeight)
            kept.append(capture);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [&rankOf](const ShareableWindow& a, const ShareableWindow& b) { return rankOf(a) < rankOf(b); });

    QList<DockPreviewWindow> result;
    const auto append = [&result](DockPreviewWindow record) {
        // The id is the record's place in the result, which the gallery relies on to find windows
        // and thumbnails by id.
        record.id = static_cast<int>(result.size());
        result.append(std::move(record));
    };
    for (const ShareableWindow& capture : kept) {
        if (isCancelled(cancelled))
            return {};
        const bool titled = capture.title && !capture.title->isEmpty();
        QList<qsizetype> byTitle;
        QList<qsizetype> byFrame;
        // The indexes are collected anew for each capture, because taking a window out of the list
        // shifts those behind it.
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            const AccessibleWindow& window = remaining.at(i);
            if (titled && window.title == *capture.title)
                byTitle.append(i);
            // A minimized window is not matched by frame, but it can still match by title above.
            if (!window.minimized && window.bounds && near(*window.bounds, capture.frame))
                byFrame.append(i);
        }
        std::optional<qsizetype> choice;
        // A window that agrees in both title and frame wins. With windows A and B at the same
        // frame, a capture titled B takes B although the frame alone is ambiguous.
        for (qsizetype candidate : byFrame) {
            if (byTitle.contains(candidate)) {
                choice = candidate;
                break;
            }
        }
        // Failing that, a single match decides, the frame before the title. Two or more candidates
        // are not guessed between.
        if (!choice && byFrame.size() == 1)
            choice = byFrame.first();
        if (!choice && byTitle.size() == 1)
            choice = byTitle.first();
        if (!choice) {
            // A titled capture is still listed, without an element and without tabs. An untitled
            // one is dropped, and its possible matches stay for the second pass.
            if (titled)
                append(DockPreviewWindow{0, title(std::nullopt, capture.title), capture, std::nullopt, false, {}});
            continue;
        }
        // Taking the window out of the list keeps a second capture from claiming it too.
        AccessibleWindow chosen = remaining.takeAt(*choice);
        // Reached through the title alone. The window goes back on the list and the capture is
        // dropped, so that the second pass shows the window once, as minimized.
        if (chosen.minimized) {
            remaining.append(chosen);
            continue;
        }
        const QList<DockPreviewTab> windowTabs = tabs(chosen.element, cancelled);
        append(DockPreviewWindow{0, title(chosen.title, capture.title), capture, chosen.element, false, windowTabs});
    }
    for (const AccessibleWindow& window : std::as_const(remaining)) {
        if (isCancelled(cancelled))
            return {};
        const QList<DockPreviewTab> windowTabs = tabs(window.element, cancelled);
        if (!window.minimized && window.bounds) {
            // A window at the frame of a captured record that carries the title of one of its
            // unselected tabs is already reachable through that record, so it gets no card of its
            // own. Records from this pass have no capture and are not compared.
            const bool backgroundTab = std::any_of(result.begin(), result.end(), [&window](const DockPreviewWindow& r) {
                return r.window && near(r.window->frame, *window.bounds) &&
                       std::any_of(r.tabs.begin(), r.tabs.end(), [&window](const DockPreviewTab& tab) {
                           return !tab.selected && tab.title == window.title;
                       });
            });
            if (backgroundTab)
                continue;
        }
        append(DockPreviewWindow{0, title(window.title, std::nullopt), std::nullopt, window.element, window.minimized,
                                 windowTabs});
    }
    return result;
}
