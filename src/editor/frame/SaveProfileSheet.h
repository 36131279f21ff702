#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class Varnokit;

// The save or rename profile sheet's content: "Save Dock Profile" or "Rename Dock Profile", the name field over
// the editor's profileName, the note while the name is taken, and Cancel beside Save or Rename, which is the
// default button and takes only a name of 1 to 60 characters that no other profile has. Follows the editor.
class SaveProfileSheet : public QWidget
{
    Q_OBJECT

public:
    static inline const QString takenNote = QStringLiteral("That profile name is already in use.");

    explicit SaveProfileSheet(Varnokit* editor, QWidget* parent = nullptr);

    QLabel* title() const { return m_title; }
    QLineEdit* nameField() const { return m_name; }
    QLabel* takenLabel() const { return m_taken; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }
    void refresh();

private:
    Varnokit* m_editor;
    QLabel* m_title;
    QLineEdit* m_name;
    QLabel* m_taken;
    QPushButton* m_cancel;
    QPushButton* m_save;
};
