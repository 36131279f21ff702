/*
 * Joins a line edit and a unit label to a bound number. An entry runs from editingFinished through
 * commit() and the rule into the binding, and refresh() then writes the bound value back into the
 * field.
 */
#include "NumericValue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

NumericValue::NumericValue(const QString& title, EditorBinding<double> value, const NumberRule& rule,
                           const QString& suffix, QWidget* parent)
    : QWidget(parent), m_value(std::move(value)), m_rule(rule), m_field(new QLineEdit), m_unit(new QLabel)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_field->setFixedWidth(44);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setFont(monospacedDigits(m_field->font()));
    m_field->setAccessibleName(title + QStringLiteral(" value"));
    m_unit->setText(unitText(suffix));
    m_unit->setTextFormat(Qt::PlainText);
    QFont caption = m_unit->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_unit->setFont(caption);
    m_unit->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_field, 0, Qt::AlignVCenter);
    row->addWidget(m_unit, 0, Qt::AlignVCenter);
    // editingFinished comes on Return or loss of focus, so half-typed numbers are not stored.
    connect(m_field, &QLineEdit::editingFinished, this, &NumericValue::commit);
    refresh();
}

// The field loses its focus while it is destroyed: that is no entry to commit.
NumericValue::~NumericValue()
{
    disconnect(m_field, nullptr, this, nullptr);
}

QString NumericValue::unit() const
{
    return m_unit->text();
}

void NumericValue::refresh()
{
    // setText() does not emit editingFinished, so showing a value does not lead to another commit.
    m_field->setText(NumberRule::text(m_value(), locale()));
}

QFont NumericValue::monospacedDigits(QFont font)
{
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    return font;
}

// Trims from both ends and keeps inner blanks: "  px " becomes "px". If all is blank, start meets
// end and the result is empty.
QString NumericValue::unitText(const QString& suffix)
{
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t');
    };
    qsizetype start = 0;
    qsizetype end = suffix.size();
    while (start < end && blank(suffix.at(start)))
        ++start;
    while (end > start && blank(suffix.at(end - 1)))
        --end;
    return suffix.mid(start, end - start);
}

void NumericValue::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        refresh();
}

void NumericValue::commit()
{
    if (const std::optional<double> v = m_rule.commit(m_field->text(), locale()))
        m_value.write(*v);
    // Runs for rejected entries too, which brings the old value back, and shows an accepted one as
    // stored, rounded and clamped.
    refresh();
}
