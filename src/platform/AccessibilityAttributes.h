/*
 * Shared vocabulary of attribute-name strings, held as constants so that code asking for an
 * attribute and code answering it compare the same text. There is no state beyond the strings and
 * no order of use.
 */
#pragma once

#include <QString>

// The names of the Accessibility attributes this program reads, sets or answers.
class AccessibilityAttributes
{
public:
    // The text must match the system's own spelling exactly, case included. Being inline, each
    // constant has one definition however many files include this header.
    static inline const QString role = QStringLiteral("AXRole");
    static inline const QString subrole = QStringLiteral("AXSubrole");
    static inline const QString title = QStringLiteral("AXTitle");
    static inline const QString description = QStringLiteral("AXDescription");
    static inline const QString value = QStringLiteral("AXValue");
    static inline const QString url = QStringLiteral("AXURL");
    static inline const QString position = QStringLiteral("AXPosition");
    static inline const QString size = QStringLiteral("AXSize");
    static inline const QString parent = QStringLiteral("AXParent");
    static inline const QString children = QStringLiteral("AXChildren");
    // A subset of the children: the ones currently visible, so it can't stand in for the full
    // list.
    static inline const QString visibleChildren = QStringLiteral("AXVisibleChildren");
    static inline const QString selectedChildren = QStringLiteral("AXSelectedChildren");
    static inline const QString tabs = QStringLiteral("AXTabs");
    static inline const QString windows = QStringLiteral("AXWindows");
    static inline const QString focusedWindow = QStringLiteral("AXFocusedWindow");
    static inline const QString frontmost = QStringLiteral("AXFrontmost");
    // Main and focused are separate: a window can be main while keyboard focus is elsewhere.
    static inline const QString main = QStringLiteral("AXMain");
    static inline const QString focused = QStringLiteral("AXFocused");
    static inline const QString minimized = QStringLiteral("AXMinimized");
    static inline const QString selected = QStringLiteral("AXSelected");
    static inline const QString isApplicationRunning = QStringLiteral("AXIsApplicationRunning");
};
