/*
 * Answers Accessibility requests from one of two sources: a property list tree on disk or the
 * window server. An element holds no attribute data, just a process id with a path of steps or a
 * window number, and its place is looked up again for each request. Reading, setting and
 * performing first ask onWindowServer; otherwise resolve walks the path to a raw dictionary, whose
 * entries value turns into elements and geometry. The typed readers at the end all go through
 * attribute. Parsed trees are shared by all elements through one cache behind a mutex.
 */
#include "AXUIElement.h"

#include "Accessibility.h"
#include "AccessibilityAttributes.h"
#include "AtomicFile.h"
#include "PropertyList.h"
#include "WindowServer.h"
#include "WindowServerAccessibility.h"

#include <QMutex>
#include <QPointF>
#include <QSizeF>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 treeFileLimit = 16 * 1024 * 1024;
// Bounds the descent of copyElementAtPosition; in a deeper tree the element reached after 64
// levels is the answer.
constexpr int deepestHitTest = 64;

// The presence of this key alone tells a value from an element, so no element can have an
// attribute of this name.
const QString kindKey = QStringLiteral("kind");

// The last tree read, kept while the file's bytes stay the same: a tracker reads the tree many times a second.
struct TreeCache
{
    // Guards the three fields below, which belong together and are replaced together.
    QMutex mutex;
    QString path;
    QByteArray bytes;
    // Also empty for bytes that do not hold a dictionary, so a malformed file is parsed once and
    // not again at each request.
    std::optional<QVariantMap> tree;
};

TreeCache& treeCache()
{
    static TreeCache cache;
    return cache;
}

std::optional<QVariantMap> readTree(const QString& path)
{
    // The file is read on each call, outside the lock; the cache saves the parsing alone.
    Result<QByteArray> bytes = AtomicFile::read(path, treeFileLimit);
    if (!bytes)
        return std::nullopt;
    TreeCache& cache = treeCache();
    QMutexLocker lock(&cache.mutex);
    // Comparing the bytes themselves notices any rewrite, even one that keeps the file's length.
    if (cache.path == path && cache.bytes == *bytes)
        return cache.tree;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    cache.path = path;
    cache.bytes = *bytes;
    cache.tree =
        root && root->typeId() == QMetaType::QVariantMap ? std::optional<QVariantMap>(root->toMap()) : std::nullopt;
    return cache.tree;
}

bool isElement(const QVariant& raw)
{
    return raw.typeId() == QMetaType::QVariantMap && !raw.toMap().contains(kindKey);
}

// A value of the Accessibility interface written as {kind …}; nothing when it is malformed.
std::optional<QVariant> accessibilityValue(const QVariantMap& map)
{
    const QVariant kind = map.value(kindKey);
    if (kind.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString name = kind.toString();
    if (name == QLatin1String("url")) {
        const QVariant text = map.value(QStringLiteral("url"));
        if (text.typeId() != QMetaType::QString)
            return std::nullopt;
        // Strict parsing refuses malformed text instead of repairing it, and an empty URL counts
        // as malformed too.
        const QUrl url(text.toString(), QUrl::StrictMode);
        if (!url.isValid() || url.isEmpty())
            return std::nullopt;
        return QVariant(url);
    }
    const bool point = name == QLatin1String("point");
    const bool size = name == QLatin1String("size");
    const bool rect = name == QLatin1String("rect");
    if (!point && !size && !rect)
        return std::nullopt;
    // A point needs x and y, a size width and height, a rect all four. One missing number makes
    // the whole value malformed: a size with a width of 10 and no height gives nothing.
    std::optional<double> x, y, width, height;
    if (point || rect) {
        x = PropertyList::finiteNumber(map, QStringLiteral("x"));
        y = PropertyList::finiteNumber(map, QStringLiteral("y"));
        if (!x || !y)
            return std::nullopt;
    }
    if (size || rect) {
        width = PropertyList::finiteNumber(map, QStringLiteral("width"));
        height = PropertyList::finiteNumber(map, QStringLiteral("height"));
        if (!width || !height)
            return std::nullopt;
    }
    if (point)
        return QVariant(QPointF(*x, *y));
    if (size)
        return QVariant(QSizeF(*width, *height));
    return QVariant(QRectF(*x, *y, *width, *height));
}

// Works on the raw dictionary, so that hit testing can measure a child without making an element
// and resolving it from the root.
std::optional<QRectF> rawBounds(const QVariantMap& node)
{
    const QVariant position = node.value(AccessibilityAttributes::position);
    const QVariant size = node.value(AccessibilityAttributes::size);
    if (position.typeId() != QMetaType::QVariantMap || size.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const std::optional<QVariant> origin = accessibilityValue(position.toMap());
    const std::optional<QVariant> extent = accessibilityValue(size.toMap());
    if (!origin || !extent || origin->typeId() != QMetaType::QPointF || extent->typeId() != QMetaType::QSizeF)
        return std::nullopt;
    const QSizeF s = extent->toSizeF();
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(s.width() > 0) || !(s.height() > 0))
        return std::nullopt;
    return QRectF(origin->toPointF(), s);
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, whereas
// QRectF::contains accepts all four. Of two tiles spanning x 0 to 50 and 50 to 100, the point at
// 50 thus hits the second alone.
bool holds(const QRectF& rect, const QPointF& point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

// The window server's values with its windows as elements.
QVariant fromWindowServer(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<WindowServerAccessibility::Window>()) {
        const auto window = value.value<WindowServerAccessibility::Window>();
        return QVariant::fromValue(AXUIElement::window(window.processIdentifier, window.number));
    }
    if (value.typeId() != QMetaType::QVariantList)
        return value;
    QVariantList items = value.toList();
    // Arrays are converted item by item at any depth, so a list of windows comes back as a list of
    // elements.
    for (QVariant& item : items)
        item = fromWindowServer(item);
    return items;
}

// A window element as the window server names it; any other value as it is.
QVariant toWindowServer(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<AXUIElement>())
        return value;
    const AXUIElement element = value.value<AXUIElement>();
    const std::optional<quint32> number = element.windowNumber();
    const std::optional<qint32> pid = element.processIdentifier();
    // An element without a window number, such as an application, is passed on unchanged.
    if (!number || !pid)
        return value;
    return QVariant::fromValue(WindowServerAccessibility::Window{*pid, *number});
}

} // namespace

// The empty path and window number 0 stand for the root. Whether the process exists is not checked
// here; the requests find that out.
AXUIElement AXUIElement::application(qint32 processIdentifier)
{
    AXUIElement element;
    element.m_null = false;
    element.m_pid = processIdentifier;
    return element;
}

// Number 0 would give the application element, since 0 marks the absence of a window.
AXUIElement AXUIElement::window(qint32 processIdentifier, quint32 windowNumber)
{
    AXUIElement element = application(processIdentifier);
    element.m_window = windowNumber;
    return element;
}

std::optional<quint32> AXUIElement::windowNumber() const
{
    if (m_null || m_window == 0)
        return std::nullopt;
    return m_window;
}

bool AXUIElement::onWindowServer() const
{
    if (m_null)
        return false;
    // A window number settles the source by itself, before any tree is considered.
    if (m_window != 0)
        return true;
    // An app of the X server; any other process without a tree (a Dock that has gone, say) stays invalid.
    if (Accessibility::treePath(m_pid))
        return false;
    // The windows are listed anew at each request. Once a process without a tree has closed its
    // last one, its application element is no longer answered by the window server and resolve
    // reports it as invalid.
    const QList<ShareableWindow> windows = WindowServer::clientWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [this](const ShareableWindow& window) { return window.owningProcessID == m_pid; });
}

std::optional<qint32> AXUIElement::processIdentifier() const
{
    if (m_null)
        return std::nullopt;
    return m_pid;
}

// Finds the element's dictionary by walking m_path from the root of the current tree; node is
// written on success alone. Trust is checked before the tree, so without it the answer is
// apiDisabled even when the process has no tree.
AXUIElement::Error AXUIElement::resolve(QVariantMap& node) const
{
    if (m_null)
        return Error::invalidUIElement;
    if (!Accessibility::isProcessTrusted())
        return Error::apiDisabled;
    const std::optional<QString> path = Accessibility::treePath(m_pid);
    if (!path)
        return Error::invalidUIElement;
    const std::optional<QVariantMap> tree = readTree(*path);
    if (!tree)
        return Error::cannotComplete;
    QVariantMap current = *tree;
    for (const Step& step : m_path) {
        // Each step goes one level down. The path AXChildren 1, AXChildren 3 takes the root's
        // second child and then that child's fourth. A missing attribute gives an invalid variant,
        // which the type checks below turn into invalidUIElement.
        QVariant next = current.value(step.attribute);
        if (step.index >= 0) {
            if (next.typeId() != QMetaType::QVariantList)
                return Error::invalidUIElement;
            const QVariantList items = next.toList();
            // The array may have shrunk since the element was made: with 3 items left, index 3 is
            // gone.
            if (step.index >= items.size())
                return Error::invalidUIElement;
            next = items.at(step.index);
        }
        if (!isElement(next))
            return Error::invalidUIElement;
        current = next.toMap();
    }
    node = current;
    return Error::success;
}

// The steps are relative to this element and are added behind its own path.
AXUIElement AXUIElement::descendant(const QList<Step>& steps) const
{
    AXUIElement element = application(m_pid);
    element.m_path = m_path + steps;
    return element;
}

// Converts the raw entry found under name in this element's dictionary. Nested elements become
// paths and not copies of their contents, so they are looked up afresh when used. The name must be
// the attribute that raw came from, or the new path would lead elsewhere.
std::optional<QVariant> AXUIElement::value(const QVariant& raw, const QString& name) const
{
    if (raw.typeId() == QMetaType::QVariantMap) {
        if (isElement(raw))
            return QVariant::fromValue(descendant({Step{name, -1}}));
        return accessibilityValue(raw.toMap());
    }
    if (raw.typeId() != QMetaType::QVariantList)
        return raw;
    const QVariantList items = raw.toList();
    QVariantList values;
    values.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariant& item = items.at(i);
        if (isElement(item)) {
            // The index counts all items of the array, plain values included, because resolve
            // indexes the same unfiltered array.
            values.append(QVariant::fromValue(descendant({Step{name, i}})));
        } else if (item.typeId() == QMetaType::QVariantMap) {
            const std::optional<QVariant> converted = accessibilityValue(item.toMap());
            // One malformed item fails the whole array, which copyAttributeValue reports as
            // failure.
            if (!converted)
                return std::nullopt;
            values.append(*converted);
        } else if (item.typeId() == QMetaType::QVariantList) {
            // Elements inside nested arrays would have no place to be found by; no attribute needs them.
            return std::nullopt;
        } else {
            values.append(item);
        }
    }
    return QVariant(values);
}

AXUIElement::Error AXUIElement::copyAttributeValue(const QString& name, QVariant& value) const
{
    if (onWindowServer()) {
        // A window's parent is its application element, made here without asking the window
        // server, so trust has to be checked here as well.
        if (name == AccessibilityAttributes::parent && m_window != 0) {
            value = QVariant::fromValue(application(m_pid));
            return Accessibility::isProcessTrusted() ? Error::success : Error::apiDisabled;
        }
        const Error error = WindowServerAccessibility::copyAttributeValue(m_pid, m_window, name, value);
        if (error == Error::success)
            value = fromWindowServer(value);
        return error;
    }
    QVariantMap node;
    if (const Error error = resolve(node); error != Error::success)
        return error;
    if (name == AccessibilityAttributes::parent) {
        // The root has no parent, which is reported as noValue and not as an unsupported
        // attribute.
        if (m_path.isEmpty())
            return Error::noValue;
        AXUIElement parent = application(m_pid);
        // A step holds both the attribute and the array position, so dropping one goes up exactly
        // one level: AXChildren 1, AXChildren 3 becomes AXChildren 1.
        parent.m_path = m_path.first(m_path.size() - 1);
        value = QVariant::fromValue(parent);
        return Error::success;
    }
    const auto found = node.constFind(name);
    if (found == node.constEnd())
        return Error::attributeUnsupported;
    const std::optional<QVariant> converted = this->value(found.value(), name);
    if (!converted)
        return Error::failure;
    value = *converted;
    return Error::success;
}

AXUIElement::Error AXUIElement::setAttributeValue(const QString& name, const QVariant& value) const
{
    if (onWindowServer())
        return WindowServerAccessibility::setAttributeValue(m_pid, m_window, name, toWindowServer(value));
    // The Dock's tree is the stand-in's file: nothing in it can be set from here.
    QVariantMap node;
    // Resolved for the error alone: a lost place or missing trust is reported ahead of
    // attributeUnsupported.
    if (const Error error = resolve(node); error != Error::success)
        return error;
    return Error::attributeUnsupported;
}

AXUIElement::Error AXUIElement::performAction(const QString& action) const
{
    if (onWindowServer())
        return WindowServerAccessibility::performAction(m_pid, m_window, action);
    QVariantMap node;
    // As in setAttributeValue, an element that cannot be reached is reported before the
    // unsupported action.
    if (const Error error = resolve(node); error != Error::success)
        return error;
    return Error::actionUnsupported;
}

AXUIElement::Error AXUIElement::copyElementAtPosition(float x, float y, AXUIElement& element) const
{
    // NaN would fail every comparison in holds and look like a plain miss, so it is refused first,
    // along with the infinities.
    if (!std::isfinite(x) || !std::isfinite(y))
        return Error::illegalArgument;
    QVariantMap node;
    if (const Error error = resolve(node); error != Error::success)
        return error;
    const QPointF point(static_cast<double>(x), static_cast<double>(y));
    QList<Step> steps;
    // At each level the first child whose bounds hold the point is entered.
    for (int depth = 0; depth < deepestHitTest; ++depth) {
        const QVariant children = node.value(AccessibilityAttributes::children);
        if (children.typeId() != QMetaType::QVariantList)
            break;
        const QVariantList items = children.toList();
        bool entered = false;
        // Where siblings overlap the earlier one wins, and the choice is final: if none of its own
        // children holds the point, that child is the answer and later siblings are not tried.
        for (qsizetype i = 0; i < items.size() && !entered; ++i) {
            if (!isElement(items.at(i)))
                continue;
            const QVariantMap child = items.at(i).toMap();
            const std::optional<QRectF> frame = rawBounds(child);
            // A child without usable bounds is passed over together with everything below it.
            if (frame && holds(*frame, point)) {
                steps.append(Step{AccessibilityAttributes::children, i});
                node = child;
                entered = true;
            }
        }
        if (!entered)
            break;
    }
    // The starting element is never its own answer; a point that lies in none of its children
    // gives noValue.
    if (steps.isEmpty())
        return Error::noValue;
    element = descendant(steps);
    return Error::success;
}

std::optional<QVariant> AXUIElement::attribute(const QString& name) const
{
    QVariant value;
    if (copyAttributeValue(name, value) != Error::success)
        return std::nullopt;
    return value;
}

// Applies the same rules as rawBounds, but to converted values, so it serves elements of either
// source.
std::optional<QRectF> AXUIElement::bounds() const
{
    const std::optional<QVariant> position = attribute(AccessibilityAttributes::position);
    const std::optional<QVariant> size = attribute(AccessibilityAttributes::size);
    if (!position || !size || position->typeId() != QMetaType::QPointF || size->typeId() != QMetaType::QSizeF)
        return std::nullopt;
    const QSizeF extent = size->toSizeF();
    if (!(extent.width() > 0) || !(extent.height() > 0))
        return std::nullopt;
    return QRectF(position->toPointF(), extent);
}

std::optional<QString> AXUIElement::stringAttribute(const QString& name) const
{
    const std::optional<QVariant> value = attribute(name);
    // Nothing is converted to text: a number gives nothing, not its digits.
    if (!value || value->typeId() != QMetaType::QString)
        return std::nullopt;
    return value->toString();
}

std::optional<QList<AXUIElement>> AXUIElement::elementsAttribute(const QString& name) const
{
    const std::optional<QVariant> value = attribute(name);
    if (!value || value->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    // An empty array gives an empty list, which differs from the nothing returned for a missing
    // attribute.
    QList<AXUIElement> elements;
    for (const QVariant& item : value->toList()) {
        if (item.metaType() != QMetaType::fromType<AXUIElement>())
            return std::nullopt;
        elements.append(item.value<AXUIElement>());
    }
    return elements;
}
