#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;
class Varnokit;

// The confirmations the Settings page and the startup rows ask for by setting the editor's flags: "Undo all Dock
// Vantrel changes?" while showResetEverything, and the password-free reapply choice while confirmDeveloperAccess
// is set. Each opens on the window once; closing it clears its flag, and only its action button acts.
class EditorConfirmations : public QObject
{
    Q_OBJECT

public:
    EditorConfirmations(Varnokit* editor, QWidget* window);

    QMessageBox* resetDialog() const { return m_reset; }
    QMessageBox* accessDialog() const { return m_access; }

private:
    void follow();

    Varnokit* m_editor;
    QWidget* m_window;
    QPointer<QMessageBox> m_reset;
    QPointer<QMessageBox> m_access;
};
