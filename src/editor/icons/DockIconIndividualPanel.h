#pragma once

#include "model/DockIconItem.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QWidget>

class DashboardCard;
class IconShapeSlider;
class NativeFeatureControls;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class SegmentedPicker;
class Varnokit;

// The Per App scope of the Dock Icons page: the card of the Dock's items (search, refresh, grid or list, "Choose
// App…") and the card of the selected app's own shape. It edits the draft only; the page's Apply sends it.
class DockIconIndividualPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DockIconIndividualPanel(Varnokit* editor, QWidget* parent = nullptr);

    void refresh();
    QLineEdit* search() const { return m_search; }
    QListWidget* list() const { return m_list; }
    IconShapeSlider* shapeSlider() const { return m_shape; }
    // The grid tile of a choice; null when it is not shown.
    QWidget* tile(const QString& id) const { return m_tiles.value(id); }

private:
    QWidget* makeItemsCard();
    QWidget* makeShapeCard();
    void rebuildChoices(const QList<DockIconItem>& shown);
    std::optional<QImage> imageOf(const DockIconItem& item);

    Varnokit* m_editor;
    QLineEdit* m_search = nullptr;
    SegmentedPicker* m_view = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_noResults = nullptr;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_choose = nullptr;
    DashboardCard* m_shapeCard = nullptr;
    NativeFeatureControls* m_native = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_shapeControls = nullptr;
    IconShapeSlider* m_shape = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_live = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_useIndividual = nullptr;
    QStringList m_shownIds;
    QHash<QString, QWidget*> m_tiles;
    QHash<QString, std::optional<QImage>> m_images;
};
