/*
 * A toggle is written to the binding and the box then shows what the binding reads, even if that
 * differs from the click.
 */
#include "BoundCheckBox.h"

#include <QSignalBlocker>

BoundCheckBox::BoundCheckBox(const QString& title, EditorBinding<bool> isOn, QWidget* parent)
    : QCheckBox(title, parent), m_isOn(std::move(isOn))
{
    setAccessibleName(title);
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        m_isOn.write(on);
        refresh();
    });
    refresh();
}

void BoundCheckBox::refresh()
{
    // Otherwise setChecked would emit toggled and write the value back.
    const QSignalBlocker blocker(this);
    setChecked(m_isOn());
}
