#pragma once

#include <QWidget>

class DockWindowGallery;
class DockGalleryCard;
class QHBoxLayout;
class QLabel;
class QToolButton;

// The gallery of one hovered app: its name with the page arrows above a row of window cards, on a rounded
// panel background. It shows the gallery's visible page and follows its page turns; it keeps no state.
class DockGalleryView : public QWidget
{
    Q_OBJECT

public:
    explicit DockGalleryView(DockWindowGallery* gallery, QWidget* parent = nullptr);

    QList<DockGalleryCard*> cards() const { return m_cards; }

Q_SIGNALS:
    void turnPage(int step);
    // A card (tabID -1) or a tab row was clicked.
    void open(int windowID, int tabID);
    void hover(int windowID, bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPage();

    DockWindowGallery* m_gallery;
    QLabel* m_title;
    QToolButton* m_previous = nullptr;
    QLabel* m_pageText = nullptr;
    QToolButton* m_next = nullptr;
    QHBoxLayout* m_row;
    QList<DockGalleryCard*> m_cards;
};
