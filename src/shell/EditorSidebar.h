#pragma once

#include "editor/frame/EditorSection.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>

class EditorPages;
class QPushButton;
class QToolButton;
class QScrollArea;
class QVBoxLayout;
class SidebarButton;
class Varnokit;

// The editor window's left column: the application's name, an entry per page in its group (title and symbol from
// the page list, the section's own for a section without a page), "My Profiles" with its Save New Profile button
// and a row per profile (or "Save Current Dock Settings…" while there is none), then Settings and About. Entries
// change the page through selectSection and rows load their profile; the whole column ignores input while an
// action runs. Follows the editor.
class EditorSidebar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int narrowestWidth = 200;
    static constexpr int idealWidth = 215;
    static constexpr int widestWidth = 260;

    EditorSidebar(Varnokit& editor, const EditorPages& pages, QWidget* parent = nullptr);

    SidebarButton* entry(EditorSection section) const { return m_entries.value(section); }
    QList<SidebarButton*> profileRows() const { return m_profileRows; }
    QToolButton* saveNewProfileButton() const { return m_saveNew; }
    QPushButton* saveCurrentButton() const { return m_saveCurrent; }

    QSize sizeHint() const override;
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* group(const QString& title, const QList<EditorSection>& sections, const EditorPages& pages);
    void rebuildProfileRows();
    // The "+" symbol, drawn from the palette: again whenever the scheme changes.
    void colourSaveNewSymbol();

    Varnokit& m_editor;
    QHash<EditorSection, SidebarButton*> m_entries;
    QHash<EditorSection, QString> m_symbols;
    QToolButton* m_saveNew = nullptr;
    QPushButton* m_saveCurrent = nullptr;
    QScrollArea* m_profiles = nullptr;
    QVBoxLayout* m_profileColumn = nullptr;
    QList<SidebarButton*> m_profileRows;
    QList<QPair<QUuid, QString>> m_shownProfiles;
};
