#pragma once

#include <QAbstractButton>

// A switch-style toggle without a visible label: a track that fills with the accent colour while on and a knob
// that sits at its trailing end. Its title is its accessibility label.
class ExtrasSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ExtrasSwitch(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(34, 20); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
