#pragma once

#include <QAbstractButton>

// One row of the sidebar, a page entry or a profile: the symbol and the title on one line, shrunk to 0.9 of its
// size before it is cut short, 9 points in and 7 above and below, on a rounded highlight of the tint while
// selected. Accessibility hears it as a button, selected while it is. Return, Enter and Space click it; the arrow
// keys move to the row above or below.
class SidebarButton : public QAbstractButton
{
    Q_OBJECT

public:
    SidebarButton(const QString& title, const QString& symbol, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString m_symbol;
    bool m_selected = false;
    // The focus came from the keyboard, which shows its ring.
    bool m_keyboardFocus = false;
};
