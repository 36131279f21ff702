#include "EditorConfirmations.h"

#include "ConfirmationBox.h"
#include "Varnokit.h"
#include "editor/state/DeveloperAccessChoice.h"
#include "editor/state/ResetEverything.h"

EditorConfirmations::EditorConfirmations(Varnokit* editor, QWidget* window)
    : QObject(window), m_editor(editor), m_window(window)
{
    connect(editor, &Varnokit::stateChanged, this, &EditorConfirmations::follow);
    follow();
}

void EditorConfirmations::follow()
{
    VarnokitState& state = m_editor->state();
    if (state.showResetEverything && !m_reset) {
        m_reset =
            new ConfirmationBox(ResetEverything::confirmationTitle, ResetEverything::confirmationMessage,
                                ResetEverything::confirmationButton, ConfirmationBox::Action::destructive, m_window);
        m_reset->setObjectName(QStringLiteral("resetEverythingDialog"));
        QMessageBox* box = m_reset;
        connect(box, &QMessageBox::finished, this, [this, box] {
            const bool confirmed = box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole;
            m_editor->state().showResetEverything = false;
            if (confirmed)
                m_editor->resetEverything();
            Q_EMIT m_editor->stateChanged();
        });
        box->open();
    }
    if (state.profiles.showDeleteProfile && !m_deleteProfile) {
        m_deleteProfile =
            new ConfirmationBox(QStringLiteral("Delete this profile?"), QString(), QStringLiteral("Delete Profile"),
                                ConfirmationBox::Action::destructive, m_window);
        m_deleteProfile->setObjectName(QStringLiteral("deleteProfileDialog"));
        QMessageBox* box = m_deleteProfile;
        connect(box, &QMessageBox::finished, this, [this, box] {
            const bool confirmed = box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole;
            m_editor->state().profiles.showDeleteProfile = false;
            if (confirmed)
                m_editor->deleteProfile();
            Q_EMIT m_editor->stateChanged();
        });
        box->open();
    }
    if (state.systemAppearance.confirmReopenAll && !m_reopenAll) {
        // "&&" is the button's one ampersand.
        m_reopenAll = new ConfirmationBox(reopenAllTitle, reopenAllMessage, QStringLiteral("Apply && Reopen All Apps"),
                                          ConfirmationBox::Action::standard, m_window);
        m_reopenAll->setObjectName(QStringLiteral("reopenAllDialog"));
        QMessageBox* box = m_reopenAll;
        connect(box, &QMessageBox::finished, this, [this, box] {
            const bool confirmed = box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
            m_editor->state().systemAppearance.confirmReopenAll = false;
            // The apps open at the moment of the choice.
            if (confirmed)
                m_editor->applyWindows(false, m_editor->runningAppsToReopen());
            Q_EMIT m_editor->stateChanged();
        });
        box->open();
    }
    if (state.confirmDeveloperAccess && !m_access) {
        const bool allow = *state.confirmDeveloperAccess;
        m_access =
            new ConfirmationBox(DeveloperAccessChoice::title(allow), DeveloperAccessChoice::message(allow),
                                DeveloperAccessChoice::button(allow), ConfirmationBox::Action::standard, m_window);
        m_access->setObjectName(QStringLiteral("developerAccessDialog"));
        QMessageBox* box = m_access;
        connect(box, &QMessageBox::finished, this, [this, box, allow] {
            if (box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole) {
                m_editor->setDeveloperAccess(allow);
                return;
            }
            m_editor->state().confirmDeveloperAccess.reset();
            Q_EMIT m_editor->stateChanged();
        });
        box->open();
    }
}
