#pragma once

#include <QList>
#include <QWidget>

class DockPreviewWidget;
class PreviewChoiceButton;
class QGridLayout;
class QLabel;
class Varnokit;

// The Overview page's content: the greeting, a sample Dock in the classic shelf look, and the six cards in a grid
// of three columns where the page is 650 points wide, else two. The cards ignore input while an action runs.
class OverviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewPanel(Varnokit& editor, QWidget* parent = nullptr);

    QList<PreviewChoiceButton*> cards() const { return m_cards; }
    int columns() const { return m_columns; }
    DockPreviewWidget* sample() const { return m_sample; }
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut(int columns);

    Varnokit& m_editor;
    DockPreviewWidget* m_sample;
    QGridLayout* m_grid;
    QList<PreviewChoiceButton*> m_cards;
    QList<QLabel*> m_details;
    int m_columns = 0;
};
