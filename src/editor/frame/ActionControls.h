#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class Varnokit;

// The controls that start actions through the editor's runner: disabled while any action runs, and otherwise
// enabled as their own condition says.
class ActionControls : public QObject
{
    Q_OBJECT

public:
    explicit ActionControls(Varnokit* editor, QObject* parent = nullptr);

    // enabledWhenIdle absent: enabled whenever no action runs.
    void add(QWidget* control, std::function<bool()> enabledWhenIdle = {});
    // Re-evaluates every control, for a change of their own conditions.
    void refresh();

private:
    struct Control
    {
        QPointer<QWidget> widget;
        std::function<bool()> enabledWhenIdle;
    };

    Varnokit* m_editor;
    QList<Control> m_controls;
};
