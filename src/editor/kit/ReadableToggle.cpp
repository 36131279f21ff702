/*
 * Pairs a checkbox with a separate label and keeps the box in step with a bound flag. Clicks on
 * either end in the box's toggled signal, which writes the binding and then reads it back.
 */
#include "ReadableToggle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

ReadableToggle::ReadableToggle(const QString& title, EditorBinding<bool> isOn, QWidget* parent)
    : QWidget(parent), m_isOn(std::move(isOn)), m_box(new QCheckBox), m_label(new QLabel(title))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    m_box->setAccessibleName(title);
    m_label->setTextFormat(Qt::PlainText);
    // The clicks on the text come to the row, which hands them to the box.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_box, 0, Qt::AlignVCenter);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch();
    connect(m_box, &QCheckBox::toggled, this, [this](bool on) {
        m_isOn.write(on);
        // Reading back makes the box show what the binding holds, even if that differs from the
        // click.
        refresh();
    });
    refresh();
}

void ReadableToggle::refresh()
{
    // Without the blocker, setChecked() would emit toggled and write the binding again.
    const QSignalBlocker blocker(m_box);
    m_box->setChecked(m_isOn());
}

void ReadableToggle::mouseReleaseEvent(QMouseEvent* event)
{
    // click() acts like a click on the box itself, so a disabled box stays as it is.
    if (event->button() == Qt::LeftButton && m_label->geometry().contains(event->position().toPoint()))
        m_box->click();
    QWidget::mouseReleaseEvent(event);
}
