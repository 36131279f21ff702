#pragma once

#include <QAbstractButton>

// A button in the link style: the shield symbol and a text in the link colour, with no frame. On one line the text
// is cut short with "…" when the button is narrower than it; wrapping, it takes as many lines as its width needs.
class SymbolLinkButton : public QAbstractButton
{
    Q_OBJECT

public:
    // scale: the font size against the application's; weight: the text's.
    SymbolLinkButton(bool wraps, qreal scale, QFont::Weight weight, QWidget* parent = nullptr);

    bool wraps() const { return m_wraps; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int indent() const;

    bool m_wraps;
};
