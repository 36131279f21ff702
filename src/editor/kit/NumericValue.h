#pragma once

#include "EditorBinding.h"
#include "NumberRule.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// A number field 44 points wide with its unit: it shows the bound value with at most two fraction digits in the
// widget's locale and stores each committed entry through its rule; an entry that is no finite number changes
// nothing and the field shows the value again.
class NumericValue : public QWidget
{
    Q_OBJECT

public:
    NumericValue(const QString& title, EditorBinding<double> value, const NumberRule& rule, const QString& suffix,
                 QWidget* parent = nullptr);
    ~NumericValue() override;

    QLineEdit* field() const { return m_field; }
    QString unit() const;
    // Shows the bound value again, after someone else changed it.
    void refresh();
    // The suffix without spaces and tabs at either end.
    static QString unitText(const QString& suffix);
    // The font at the same size and weight whose digits are all one width, so that values line up as they change.
    static QFont monospacedDigits(QFont font);

protected:
    void changeEvent(QEvent* event) override;

private:
    void commit();

    EditorBinding<double> m_value;
    NumberRule m_rule;
    QLineEdit* m_field;
    QLabel* m_unit;
};
