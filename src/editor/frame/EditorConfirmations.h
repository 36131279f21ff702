#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;
class Varnokit;

// The confirmations the pages ask for by setting the editor's flags: "Undo all Dock Vantrel changes?" while
// showResetEverything, the password-free reapply choice while confirmDeveloperAccess is set, and "Delete this
// profile?" while the profiles' showDeleteProfile. Each opens on the window once; closing it clears its flag, and
// only its action button acts.
class EditorConfirmations : public QObject
{
    Q_OBJECT

public:
    EditorConfirmations(Varnokit* editor, QWidget* window);

    QMessageBox* resetDialog() const { return m_reset; }
    QMessageBox* accessDialog() const { return m_access; }
    QMessageBox* deleteProfileDialog() const { return m_deleteProfile; }

private:
    void follow();

    Varnokit* m_editor;
    QWidget* m_window;
    QPointer<QMessageBox> m_reset;
    QPointer<QMessageBox> m_access;
    QPointer<QMessageBox> m_deleteProfile;
};
