#pragma once

#include "EditorBinding.h"

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// A titled group that shows its content only while expanded; the expansion is a two-way binding, so it lives
// with whoever owns the value. A click on the title flips it.
class DisclosureGroup : public QWidget
{
    Q_OBJECT

public:
    DisclosureGroup(const QString& title, EditorBinding<bool> expanded, QWidget* parent = nullptr);
    // A group that keeps its own expansion, closed at first, holding content.
    DisclosureGroup(const QString& title, QWidget* content, QWidget* parent = nullptr);

    QToolButton* header() const { return m_header; }
    QWidget* content() const { return m_content; }
    QVBoxLayout* contentLayout() const { return m_stack; }
    bool isExpanded() const;
    // Shows the bound expansion again, after someone else changed it.
    void refresh();

private:
    bool m_ownExpansion = false;
    EditorBinding<bool> m_expanded;
    QToolButton* m_header;
    QWidget* m_content;
    QVBoxLayout* m_stack;
};
