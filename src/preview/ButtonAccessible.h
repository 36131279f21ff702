#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

// A button drawn by hand as accessibility sees it: named by its text when it has no accessible name, checkable and
// checked as the button is, pressed while held. Press, and Toggle where it is checkable, click it as the mouse does
// (the platform's Toggle would only flip the checked state). Buttons that say more override role, state or text.
class ButtonAccessible : public QAccessibleWidget
{
public:
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

    // Makes Accessible the interface of every Button from now on; once per Button.
    template <typename Button, typename Accessible> static void install()
    {
        static const bool installed = [] {
            QAccessible::installFactory(&make<Button, Accessible>);
            return true;
        }();
        Q_UNUSED(installed);
    }

protected:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

private:
    template <typename Button, typename Accessible>
    static QAccessibleInterface* make(const QString& className, QObject* object)
    {
        if (className == QLatin1String(Button::staticMetaObject.className()))
            if (auto* button = qobject_cast<Button*>(object))
                return new Accessible(button);
        return nullptr;
    }
};
