#pragma once

#include <QDialog>
#include <QList>
#include <QUuid>

class PreviewChoiceButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class Varnokit;

// The profile browser sheet, 390 points wide: "My Profiles", a row per saved profile with a miniature sample Dock
// of its look (the selected one checked, one that cannot be used here disabled) in a list at most 220 points high,
// and "Import Profile…" beside "Done". A row loads its profile and opens the Dock page, and the import runs once the
// sheet has gone; every action closes it. The rows and the import ignore input while an action runs.
class ProfileBrowser : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 390;
    static constexpr int sheetPadding = 20;
    static constexpr int listHeight = 220;

    explicit ProfileBrowser(Varnokit& editor, QWidget* parent = nullptr);

    QList<PreviewChoiceButton*> rows() const { return m_rows; }
    QLabel* emptyText() const { return m_empty; }
    QScrollArea* list() const { return m_list; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* doneButton() const { return m_done; }
    void refresh();

private:
    void rebuildRows();

    Varnokit& m_editor;
    QLabel* m_empty;
    QScrollArea* m_list;
    QVBoxLayout* m_rowColumn;
    QList<PreviewChoiceButton*> m_rows;
    QList<QPair<QUuid, QString>> m_shown;
    QPushButton* m_import;
    QPushButton* m_done;
};
