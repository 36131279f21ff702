#pragma once

#include <QLabel>

// A text in the secondary colour behind the shield symbol, wrapped onto as many lines as it needs: the reason a
// group of native-theme controls is locked.
class ShieldLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ShieldLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateIndent();
};
