#pragma once

#include <QDialog>

class DockPreviewWidget;
class DockVantrelPageTitle;
class QComboBox;
class QLabel;
class QPushButton;
class Varnokit;

// The welcome sheet of a first start, 510 points wide: three pages (a sample Dock, a starting look among those
// this Mac can apply, the two optional permissions) and a row of Skip, Back and the default button, which moves on
// and on the last page opens the Dock page's Appearance pane with the chosen look staged (Apple's stages
// nothing). Nothing reaches the Dock from here. The page and the look are the editor's, so a later opening resumes
// where this one was left; however the sheet goes, the editor hears it (welcomeClosed).
class WelcomeSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 510;
    static constexpr int sheetPadding = 24;

    explicit WelcomeSheet(Varnokit& editor, QWidget* parent = nullptr);

    DockVantrelPageTitle* title() const { return m_title; }
    DockPreviewWidget* sample() const { return m_sample; }
    QComboBox* stylePicker() const { return m_picker; }
    QPushButton* skipButton() const { return m_skip; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* mainButton() const { return m_main; }
    void refresh();

private:
    void advance();

    Varnokit& m_editor;
    DockVantrelPageTitle* m_title;
    DockPreviewWidget* m_sample;
    QLabel* m_introduction;
    QWidget* m_styleRow;
    QComboBox* m_picker;
    QLabel* m_styleNote;
    QLabel* m_permissions;
    QPushButton* m_skip;
    QPushButton* m_back;
    QPushButton* m_main;
};
