#pragma once

#include <QPushButton>

// A push button in the prominent style of a sheet's or page's main action: filled with the accent colour, or red for an
// action that destroys something, with white text. The colours are taken from the scheme in use at each paint,
// so the button follows a Light/Dark change; a disabled one is drawn as a plain disabled button.
class ProminentButton : public QPushButton
{
    Q_OBJECT

public:
    enum class Role
    {
        standard,
        destructive,
    };

    ProminentButton(const QString& text, Role role, QWidget* parent = nullptr);

    Role role() const { return m_role; }
    // The fill of an enabled button of this role in the given scheme.
    static QColor fill(Role role, const QPalette& palette);

    // Room around the text on both sides, as a filled button has where a plain one draws a wider bezel.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Role m_role;
};
