#pragma once

#include <QPushButton>

// A button in the link style: its text in the scheme's link colour (the style's own while disabled), with no frame,
// a pointing hand over it. The colour follows a change of scheme.
class LinkButton : public QPushButton
{
    Q_OBJECT

public:
    explicit LinkButton(const QString& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void takeLinkColour();
};
