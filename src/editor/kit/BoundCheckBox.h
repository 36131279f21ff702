#pragma once

#include "EditorBinding.h"

#include <QCheckBox>

// The platform's checkbox with its title as its label, over a two-way binding.
class BoundCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    BoundCheckBox(const QString& title, EditorBinding<bool> isOn, QWidget* parent = nullptr);

    // Shows the bound value again, after someone else changed it.
    void refresh();

private:
    EditorBinding<bool> m_isOn;
};
