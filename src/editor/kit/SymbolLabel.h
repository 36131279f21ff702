#pragma once

#include <QPalette>
#include <QWidget>

class QLabel;

// A symbol before a short text, both in the caption font and in one colour of the palette.
class SymbolLabel : public QWidget
{
    Q_OBJECT

public:
    SymbolLabel(const QString& symbol, const QString& text, QPalette::ColorRole role, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    QString text() const;
    void setContent(const QString& symbol, const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void paintSymbol();

    QString m_symbol;
    QPalette::ColorRole m_role;
    QLabel* m_icon;
    QLabel* m_text;
};
