#pragma once

#include <QWidget>

class QToolButton;

// A titled group whose content shows only while it is open; it starts closed.
class DisclosureGroup : public QWidget
{
    Q_OBJECT

public:
    DisclosureGroup(const QString& title, QWidget* content, QWidget* parent = nullptr);

    QToolButton* toggle() const { return m_toggle; }
    QWidget* content() const { return m_content; }
    bool isOpen() const;

private:
    QToolButton* m_toggle;
    QWidget* m_content;
};
