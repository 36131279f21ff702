#include "EditorConfirmations.h"

#include "Varnokit.h"
#include "editor/settings/DeveloperAccessChoice.h"
#include "editor/settings/ResetEverything.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox* dialog(QWidget* window, const QString& title, const QString& message, const QString& action,
                    QMessageBox::ButtonRole role)
{
    auto* box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setText(title);
    if (!message.isEmpty())
        box->setInformativeText(message);
    box->addButton(action, role)->setObjectName(QStringLiteral("confirm"));
    box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    return box;
}

} // namespace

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
        m_reset = dialog(m_window, ResetEverything::confirmationTitle, ResetEverything::confirmationMessage,
                         ResetEverything::confirmationButton, QMessageBox::DestructiveRole);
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
        m_deleteProfile = dialog(m_window, QStringLiteral("Delete this profile?"), QString(),
                                 QStringLiteral("Delete Profile"), QMessageBox::DestructiveRole);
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
    if (state.confirmDeveloperAccess && !m_access) {
        const bool allow = *state.confirmDeveloperAccess;
        m_access = dialog(m_window, DeveloperAccessChoice::title(allow), DeveloperAccessChoice::message(allow),
                          DeveloperAccessChoice::button(allow), QMessageBox::AcceptRole);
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
