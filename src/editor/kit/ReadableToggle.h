#pragma once

#include "EditorBinding.h"

#include <QWidget>

class QCheckBox;
class QLabel;

// A checkbox whose title reads as ordinary text beside it; a click on the text works the box.
class ReadableToggle : public QWidget
{
    Q_OBJECT

public:
    ReadableToggle(const QString& title, EditorBinding<bool> isOn, QWidget* parent = nullptr);

    QCheckBox* box() const { return m_box; }
    QLabel* label() const { return m_label; }
    void refresh();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditorBinding<bool> m_isOn;
    QCheckBox* m_box;
    QLabel* m_label;
};
