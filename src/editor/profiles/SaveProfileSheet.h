#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class Varnokit;

// The save or rename profile sheet's content: "Save Dock Profile" or "Rename Dock Profile", the name field over
// the editor's profileName, a note while the name is too long or taken, and Cancel beside Save or Rename, which is
// the default button and takes only a name of 1 to 60 characters that no other profile has. Follows the editor.
class SaveProfileSheet : public QWidget
{
    Q_OBJECT

public:
    static inline const QString takenNote = QStringLiteral("That profile name is already in use.");
    static inline const QString longNote = QStringLiteral("That profile name is longer than 60 characters.");

    explicit SaveProfileSheet(Varnokit* editor, QWidget* parent = nullptr);

    QLabel* title() const { return m_title; }
    QLineEdit* nameField() const { return m_name; }
    // The note under the name field, shown while the name is too long or taken.
    QLabel* noteLabel() const { return m_note; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }
    void refresh();

private:
    Varnokit* m_editor;
    QLabel* m_title;
    QLineEdit* m_name;
    QLabel* m_note;
    QPushButton* m_cancel;
    QPushButton* m_save;
};
