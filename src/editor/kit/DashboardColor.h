#pragma once

#include "EditorBinding.h"

#include <QToolButton>

// A colour well over a look's hex colour: it shows the colour the hex text reads as and writes six upper-case
// digits for each colour picked, without alpha.
class DashboardColor : public QToolButton
{
    Q_OBJECT

public:
    DashboardColor(const QString& title, EditorBinding<QString> hex, QWidget* parent = nullptr);

    QColor color() const;
    // Writes the colour's hex text; a colour with no sRGB form writes nothing.
    void pick(const QColor& color);

    // Its fixed size, whatever size the style would give a tool button.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    QString m_title;
    EditorBinding<QString> m_hex;
};
