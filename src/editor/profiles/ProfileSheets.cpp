/*
 * Opens and closes the two profile dialogs to match flags in the editor's state. Every state
 * change runs follow(), which opens a dialog whose flag is set, closes one whose flag is cleared
 * and leaves a matching one alone. In the other direction, a dialog the user closes clears its own
 * flag, so state and screen agree whichever side moved first.
 */
#include "ProfileSheets.h"

#include "ProfileBrowser.h"
#include "SaveProfileSheet.h"
#include "editor/frame/Varnokit.h"

#include <QVBoxLayout>

ProfileSheets::ProfileSheets(Varnokit* editor, QWidget* window) : QObject(window), m_editor(editor), m_window(window)
{
    connect(editor, &Varnokit::stateChanged, this, &ProfileSheets::follow);
    // Picks up a flag that was already set before the connection was made.
    follow();
}

void ProfileSheets::follow()
{
    // Comes first because the save dialog's branches below return early.
    followBrowser();
    const bool shown = m_editor->state().profiles.showSaveProfile;
    if (!shown && m_save) {
        m_save->close();
        return;
    }
    if (!shown)
        return;
    const QString title = m_editor->state().profiles.renamingProfile ? QStringLiteral("Rename Dock Profile")
                                                                     : QStringLiteral("Save Dock Profile");
    if (m_save) {
        // The open dialog is kept, with whatever it holds, and only its title follows
        // renamingProfile.
        m_save->setWindowTitle(title);
        return;
    }
    m_save = new QDialog(m_window);
    m_save->setObjectName(QStringLiteral("saveProfileDialog"));
    m_save->setAttribute(Qt::WA_DeleteOnClose);
    m_save->setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(m_save);
    column->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    column->setSpacing(15);
    // The dialog takes the sheet's height at the sheet's width.
    column->setSizeConstraint(QLayout::SetFixedSize);
    QWidget* sheet = new SaveProfileSheet(m_editor, m_save);
    sheet->setFixedWidth(sheetWidth - 2 * sheetPadding);
    column->addWidget(sheet);
    m_save->setWindowTitle(title);
    QDialog* dialog = m_save;
    connect(dialog, &QDialog::finished, this, [this] {
        // When follow() closed the dialog the flag is already false and nothing is left to write;
        // it is still true only if the dialog was closed from its own side.
        if (!m_editor->state().profiles.showSaveProfile)
            return;
        m_editor->changeState([](VarnokitState& state) { state.profiles.showSaveProfile = false; });
    });
    // open() returns at once, so follow() never waits inside a state change for the user to
    // finish.
    dialog->open();
}

ProfileBrowser* ProfileSheets::browser() const
{
    return m_browser;
}

void ProfileSheets::followBrowser()
{
    const bool shown = m_editor->state().profiles.showProfileBrowser;
    if (!shown && m_browser) {
        m_browser->close();
        return;
    }
    // An open browser needs nothing here, since it listens to the editor and refreshes itself.
    if (!shown || m_browser)
        return;
    m_browser = new ProfileBrowser(*m_editor, m_window);
    m_browser->setAttribute(Qt::WA_DeleteOnClose);
    ProfileBrowser* browser = m_browser;
    connect(browser, &QDialog::finished, this, [this] {
        if (!m_editor->state().profiles.showProfileBrowser)
            return;
        m_editor->changeState([](VarnokitState& state) { state.profiles.showProfileBrowser = false; });
    });
    browser->open();
}
