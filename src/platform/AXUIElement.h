#pragma once

#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <optional>

// An element of an application's Accessibility tree. On the stand-in Mac the tree of a process is a property
// list (Accessibility::treePath), and every request reads the file as it is now.
//
// The file is the application element: a dictionary whose keys are attribute names ("AXRole", "AXChildren", …)
// and whose values are the attribute values:
// - strings, numbers, Booleans, dates and data stand for themselves, an array for an array of values;
// - a dictionary holding the key "kind" is a value of the Accessibility interface: {kind "point", x, y},
//   {kind "size", width, height}, {kind "rect", x, y, width, height} or {kind "url", url "file:///…"};
// - any other dictionary is an element, written the same way.
// "AXParent" is not read from the file: it is the element whose attribute holds this one. Elements are known by
// their place in the tree (the attributes and array positions leading to them), so they stay valid while the
// file is rewritten with the same shape, and become invalid when their place is gone or the process has ended.
class AXUIElement
{
public:
    enum class Error
    {
        success = 0,
        failure = -25200,
        illegalArgument = -25201,
        invalidUIElement = -25202,
        cannotComplete = -25204,
        attributeUnsupported = -25205,
        apiDisabled = -25211,
        noValue = -25212,
    };

    // The null element: every request fails with invalidUIElement.
    AXUIElement() = default;
    static AXUIElement application(qint32 processIdentifier);

    bool isNull() const { return m_null; }
    std::optional<qint32> processIdentifier() const;
    // The longest one request waits for the application; 0 is the system's default. The stand-in answers at
    // once or not at all.
    void setMessagingTimeout(double seconds) { m_timeout = seconds; }
    double messagingTimeout() const { return m_timeout; }

    // Values come as: elements AXUIElement, arrays QVariantList, points QPointF, sizes QSizeF, rectangles QRectF,
    // URLs QUrl; everything else as the property list has it. Fails with apiDisabled when this process is not
    // trusted, invalidUIElement when the process is not running or the element is gone, cannotComplete when the
    // process does not answer (no readable tree), attributeUnsupported for a missing attribute and failure for
    // a value that is not one of the forms above.
    Error copyAttributeValue(const QString& name, QVariant& value) const;
    // The deepest descendant whose bounds hold the point (top-left-origin screen coordinates); noValue when none.
    Error copyElementAtPosition(float x, float y, AXUIElement& element) const;

    // The value, or nothing when the copy fails for any reason.
    std::optional<QVariant> attribute(const QString& name) const;
    // From "AXPosition" (a point) and "AXSize" (a size), in top-left-origin screen coordinates; nothing when
    // either is missing or of another kind, or when the width or the height is not greater than 0.
    std::optional<QRectF> bounds() const;
    std::optional<QString> stringAttribute(const QString& name) const;
    // Nothing when missing, not an array, or when any item is not an element.
    std::optional<QList<AXUIElement>> elementsAttribute(const QString& name) const;

    // The same process and the same place in its tree.
    bool operator==(const AXUIElement& other) const
    {
        return m_null == other.m_null && m_pid == other.m_pid && m_path == other.m_path;
    }

private:
    struct Step
    {
        QString attribute;
        qsizetype index = -1; // the position in an array value; -1 for a single element
        bool operator==(const Step&) const = default;
    };

    Error resolve(QVariantMap& node) const;
    AXUIElement descendant(const QList<Step>& steps) const;
    std::optional<QVariant> value(const QVariant& raw, const QString& name) const;

    bool m_null = true;
    qint32 m_pid = 0;
    QList<Step> m_path;
    double m_timeout = 0;
};

Q_DECLARE_METATYPE(AXUIElement)
