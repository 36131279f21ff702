#pragma once

#include <QWidget>

class QLabel;
class ProgressSpinner;
class Varnokit;

// The status line at the foot of the main column: a progress indicator while an action runs, else a checkmark
// or an orange warning, and the status text, selectable.
class EditorStatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit EditorStatusLine(Varnokit* editor, QWidget* parent = nullptr);

    void refresh();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Varnokit* m_editor;
    ProgressSpinner* m_progress;
    QLabel* m_symbol;
    QLabel* m_text;
};
