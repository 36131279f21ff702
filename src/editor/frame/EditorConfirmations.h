#pragma once

#include "ConfirmationBox.h"

#include <QObject>
#include <QPointer>

class QWidget;
class Varnokit;

// The confirmations the pages ask for by setting the editor's flags: "Undo all Dock Vantrel changes?" while
// showResetEverything, the password-free reapply choice while confirmDeveloperAccess is set, and "Delete this
// profile?" while the profiles' showDeleteProfile, and "Apply and reopen all apps?" while the System Appearance
// page's confirmReopenAll. Each opens on the window once; closing it clears its flag, and only its action button
// acts, which is red for the reset and the deletion.
class EditorConfirmations : public QObject
{
    Q_OBJECT

public:
    EditorConfirmations(Varnokit* editor, QWidget* window);

    ConfirmationBox* resetDialog() const { return m_reset; }
    ConfirmationBox* accessDialog() const { return m_access; }
    ConfirmationBox* deleteProfileDialog() const { return m_deleteProfile; }
    ConfirmationBox* reopenAllDialog() const { return m_reopenAll; }

    static inline const QString reopenAllTitle = QStringLiteral("Apply and reopen all apps?");
    static inline const QString reopenAllMessage =
        QStringLiteral("Save your work and finish any Finder transfers first. Dock Vantrel will close and reopen your "
                       "open apps. Apps can still ask you to save or cancel. Dock Vantrel stays open.");

private:
    void follow();

    Varnokit* m_editor;
    QWidget* m_window;
    QPointer<ConfirmationBox> m_reset;
    QPointer<ConfirmationBox> m_access;
    QPointer<ConfirmationBox> m_deleteProfile;
    QPointer<ConfirmationBox> m_reopenAll;
};
