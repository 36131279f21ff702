#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

class ProfileBrowser;
class QWidget;
class Varnokit;

// Shows the save or rename profile sheet on the window while the editor's showSaveProfile is set: a window-modal
// dialog 330 points wide around saveProfileSheet. It closes when the flag is cleared (a save, Cancel), and
// closing it (Escape) clears the flag. The profile browser follows showProfileBrowser the same way.
class ProfileSheets : public QObject
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 330;
    static constexpr int sheetPadding = 22;

    ProfileSheets(Varnokit* editor, QWidget* window);

    QDialog* saveDialog() const { return m_save; }
    // The profile browser while it is open; null otherwise.
    ProfileBrowser* browser() const;

private:
    void follow();
    void followBrowser();

    Varnokit* m_editor;
    QWidget* m_window;
    QPointer<QDialog> m_save;
    QPointer<ProfileBrowser> m_browser;
};
