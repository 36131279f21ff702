#pragma once

#include "AXError.h"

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
//
// A process that has no tree file but windows on the X server is answered from there (WindowServerAccessibility):
// its application element lists them as "AXWindows", and each window element is known by its X window id.
class AXUIElement
{
public:
    using Error = AXError;

    // The null element: every request fails with invalidUIElement.
    AXUIElement() = default;
    static AXUIElement application(qint32 processIdentifier);
    // The element of one X server window of a process.
    static AXUIElement window(qint32 processIdentifier, quint32 windowNumber);

    bool isNull() const { return m_null; }
    // The X window id of a window element; nothing for any other element.
    std::optional<quint32> windowNumber() const;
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

    // Fails with attributeUnsupported where the attribute cannot be set, and as copyAttributeValue does.
    Error setAttributeValue(const QString& name, const QVariant& value) const;
    // Fails with actionUnsupported where the element has no such action, and as copyAttributeValue does.
    Error performAction(const QString& action) const;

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
        return m_null == other.m_null && m_pid == other.m_pid && m_path == other.m_path && m_window == other.m_window;
    }

private:
    struct Step
    {
        QString attribute;
        qsizetype index = -1; // the position in an array value; -1 for a single element
        bool operator==(const Step&) const = default;
    };

    // Whether the element is answered by the X server rather than a tree file.
    bool onWindowServer() const;
    Error resolve(QVariantMap& node) const;
    AXUIElement descendant(const QList<Step>& steps) const;
    std::optional<QVariant> value(const QVariant& raw, const QString& name) const;

    bool m_null = true;
    qint32 m_pid = 0;
    QList<Step> m_path;
    quint32 m_window = 0; // an X window element's id; 0 for the others
    double m_timeout = 0;
};

Q_DECLARE_METATYPE(AXUIElement)
