#pragma once

#include <QWidget>

class AppIconGrid;
class AppIconLibrary;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class SegmentedPicker;
class TrashArtworkCards;

// The App Icons page as the window shows it, over its AppIconLibrary: the header with the title, the requirement,
// folder and refresh controls and the filter and search row; the gallery (the grid, the Trash cards, a progress or
// an empty state); and the bottom bar with the inspector or a hint, the reset and icon-size controls and the
// page's status line. It shows the library's state again whenever that changes.
class AppIconsView : public QWidget
{
    Q_OBJECT

public:
    explicit AppIconsView(AppIconLibrary& library, QWidget* parent = nullptr);

    AppIconLibrary& library() const { return m_library; }
    AppIconGrid* grid() const { return m_grid; }
    QScrollArea* galleryScroll() const { return m_scroll; }
    TrashArtworkCards* trashCards() const { return m_trash; }
    QLineEdit* searchField() const { return m_search; }
    // The title of the empty state and its description; the hint or inspector row.
    QString emptyTitle() const;
    QString emptyDescription() const;
    QWidget* firstRow() const { return m_firstRow; }
    // Opens "Reset all icon artwork?"; tests answer it.
    void confirmRestore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeSearch();
    QWidget* makeBottomBar();
    void show();
    void showHeader();
    void showGallery();
    void showFirstRow();
    void showStatus();
    void chooseFilterRow();
    void paintSymbols();

    AppIconLibrary& m_library;
    QAbstractButton* m_security = nullptr;
    QAbstractButton* m_addFolder = nullptr;
    QAbstractButton* m_refresh = nullptr;
    QWidget* m_wideRow = nullptr;
    QWidget* m_narrowRow = nullptr;
    SegmentedPicker* m_picker = nullptr;
    QComboBox* m_menu = nullptr;
    QAbstractButton* m_editableButton = nullptr;
    QWidget* m_searchBox = nullptr;
    QWidget* m_narrowSearchSlot = nullptr;
    QWidget* m_wideSearchSlot = nullptr;
    QLineEdit* m_search = nullptr;
    QAbstractButton* m_clearSearch = nullptr;
    QStackedWidget* m_gallery = nullptr;
    TrashArtworkCards* m_trash = nullptr;
    QWidget* m_progress = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyDescription = nullptr;
    QScrollArea* m_scroll = nullptr;
    AppIconGrid* m_grid = nullptr;
    QVBoxLayout* m_firstRowSlot = nullptr;
    QWidget* m_firstRow = nullptr;
    QAbstractButton* m_reset = nullptr;
    QWidget* m_sizeControls = nullptr;
    QSlider* m_size = nullptr;
    QWidget* m_status = nullptr;
    QLabel* m_statusIcon = nullptr;
    QLabel* m_statusText = nullptr;
    QLabel* m_sizeIcon = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_searchIcon = nullptr;
    int m_shownFilter = -1;
};
