#pragma once

#include "EditorBinding.h"
#include "NumberRule.h"
#include "ValueSlider.h"

#include <QWidget>

class NumericValue;
class QLabel;

// A one-line slider row: the title in 96 points (shrunk to 80 % of its size, then cut), a slider over the range
// in the rule's steps, and the number field with its unit.
class DashboardSlider : public QWidget
{
    Q_OBJECT

public:
    DashboardSlider(const QString& title, EditorBinding<double> value, const NumberRule& rule, const QString& suffix,
                    QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    ValueSlider* slider() const { return m_slider; }
    NumericValue* number() const { return m_number; }
    void refresh();

    // The font and text that fit the title into width: the font shrunk down to smallest (80 %), then the text
    // elided.
    static std::pair<QFont, QString> fitted(const QFont& font, const QString& title, int width, double smallest = 0.8);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitTitle();

    EditorBinding<double> m_value;
    QString m_fullTitle;
    QLabel* m_title;
    ValueSlider* m_slider;
    NumericValue* m_number;
};
