#pragma once

#include "editor/kit/EditorBinding.h"

#include <QWidget>

class NumericValue;
class QLabel;
class ReadableToggle;
class ValueSlider;

// A corner radius that is either the system's or the user's: a switch titled as the radius and, while it is on,
// a slider over 0...maximum in whole points with the number field and "pt"; while off, "Uses the default radius.".
class RadiusRow : public QWidget
{
    Q_OBJECT

public:
    RadiusRow(const QString& title, EditorBinding<bool> isOn, EditorBinding<double> value, double maximum,
              QWidget* parent = nullptr);

    ReadableToggle* toggle() const { return m_toggle; }
    ValueSlider* slider() const { return m_slider; }
    NumericValue* number() const { return m_number; }
    QLabel* defaultNote() const { return m_default; }
    void refresh();

private:
    EditorBinding<bool> m_isOn;
    EditorBinding<double> m_value;
    ReadableToggle* m_toggle;
    QWidget* m_custom;
    ValueSlider* m_slider;
    NumericValue* m_number;
    QLabel* m_default;
};
