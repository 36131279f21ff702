#include "DockIconIndividualPanel.h"

#include "DockIconsActions.h"
#include "DockIconsRules.h"
#include "IconShapeSlider.h"
#include "editor/frame/NativeFeatureControls.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DashboardCard.h"
#include "editor/kit/ElidedLabel.h"
#include "editor/kit/LinkButton.h"
#include "editor/kit/PlainToolTip.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/kit/ValueSlider.h"
#include "editor/kit/VisualChoices.h"
#include "model/AppSettings.h"
#include "preview/DashboardColumnsLayout.h"
#include "preview/PreviewChoiceButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int choicesHeight = 218;
constexpr int gridColumns = 4;

QPixmap iconPixmap(const std::optional<QImage>& image, int side, qreal scale)
{
    if (!image || image->isNull())
        return {};
    QPixmap pixmap =
        QPixmap::fromImage(image->scaled(QSize(side, side) * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

DockIconIndividualPanel::DockIconIndividualPanel(Varnokit* editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("dockIconIndividualPanel"));
    auto* cards = new DashboardColumnsLayout(12, 236);
    setLayout(cards);
    cards->addWidget(makeItemsCard());
    cards->addWidget(makeShapeCard());
    connect(editor, &Varnokit::stateChanged, this, &DockIconIndividualPanel::refresh);
    refresh();
}

QWidget* DockIconIndividualPanel::makeItemsCard()
{
    DashboardCard* card = m_editor->dashboardCard(DockIconsRules::itemsCardTitle, {}, this);
    card->setObjectName(QStringLiteral("dockItemsCard"));
    auto* content = new QWidget;
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("dockIconSearch"));
    m_search->setPlaceholderText(DockIconsRules::searchPrompt);
    m_search->setAccessibleName(DockIconsRules::searchPrompt);
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor->changeState([&text](VarnokitState& state) { state.dockIcons.dockIconSearch = text; });
    });
    auto* refreshItems = new QToolButton(content);
    refreshItems->setObjectName(QStringLiteral("refreshDockItems"));
    refreshItems->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refreshItems->setAccessibleName(DockIconsRules::refreshItems);
    refreshItems->setToolTip(DockIconsRules::refreshItemsHelp);
    refreshItems->setFocusPolicy(Qt::StrongFocus);
    connect(refreshItems, &QToolButton::clicked, this, [this] {
        m_editor->refreshDockIconItems();
        DockIconsActions::reconcileIndividualIconSelection(*m_editor);
    });
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(refreshItems);
    column->addLayout(searchRow);

    m_view = new SegmentedPicker(DockIconsRules::galleryView, {QStringLiteral("Grid"), QStringLiteral("List")},
                                 {[] { return AppSettings::dockIconGridView() ? 0 : 1; },
                                  [this](const int& index) {
                                      AppSettings::setDockIconGridView(index == 0);
                                      refresh();
                                  }},
                                 true, content);
    m_view->setObjectName(QStringLiteral("dockIconGalleryView"));
    m_view->setSymbols({QStringLiteral("square.grid.2x2"), QStringLiteral("list.bullet")});
    column->addWidget(m_view, 0, Qt::AlignLeft);

    m_stack = new QStackedWidget(content);
    m_stack->setFixedHeight(choicesHeight);
    m_noResults = new QLabel(m_stack);
    m_noResults->setObjectName(QStringLiteral("noResults"));
    m_noResults->setTextFormat(Qt::PlainText);
    m_noResults->setAlignment(Qt::AlignCenter);
    m_noResults->setForegroundRole(QPalette::PlaceholderText);
    m_noResults->setWordWrap(true);
    auto* scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("dockIconGrid"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFocusPolicy(Qt::NoFocus);
    m_grid = new QWidget;
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(4, 4, 4, 4);
    m_gridLayout->setSpacing(6);
    m_gridLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_grid);
    m_list = new QListWidget(m_stack);
    m_list->setObjectName(QStringLiteral("dockIconList"));
    m_list->setAccessibleName(DockIconsRules::itemsCardTitle);
    m_list->setIconSize(QSize(24, 24));
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current)
            DockIconsActions::selectDockIcon(*m_editor, current->data(Qt::UserRole).toString());
    });
    m_stack->addWidget(m_noResults);
    m_stack->addWidget(scroll);
    m_stack->addWidget(m_list);
    column->addWidget(m_stack);

    m_choose = PanelPieces::button(DockIconsRules::chooseApp, QStringLiteral("chooseApp"));
    connect(m_choose, &QPushButton::clicked, this, [this] { DockIconsActions::chooseAppToShape(*m_editor, window()); });
    column->addWidget(m_choose, 0, Qt::AlignLeft);
    card->addContent(content);
    return card;
}

QWidget* DockIconIndividualPanel::makeShapeCard()
{
    auto* holder = new QWidget(this);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    m_shapeCard = m_editor->dashboardCard(DockIconsRules::individualShape, {}, holder);
    m_shapeCard->setObjectName(QStringLiteral("individualShapeCard"));
    m_native = new NativeFeatureControls(m_editor, DockIconsRules::individualShape, false, false);
    m_message = PanelPieces::note(QString(), QStringLiteral("individualShapeMessage"));
    m_native->addControl(m_message);

    m_shapeControls = new QWidget;
    m_shapeControls->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(m_shapeControls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    Varnokit* editor = m_editor;
    m_shape = new IconShapeSlider(
        DockIconsRules::globalShapeTitle,
        {[editor] {
             const VarnokitState& state = editor->state();
             const std::optional<DockIconItem> item = DockIconsRules::selected(state.dockIcons, state.dock.details);
             if (!item || !item->bundleIdentifier)
                 return 0;
             const std::optional<DockAppIcon> own = DockIconsRules::entry(state.dock.details, *item->bundleIdentifier);
             return own ? own->cornerRadiusPercent.value_or(0) : 0;
         },
         [editor](const int& value) {
             const VarnokitState& state = editor->state();
             const std::optional<DockIconItem> item = DockIconsRules::selected(state.dockIcons, state.dock.details);
             if (item && item->bundleIdentifier)
                 DockIconsActions::setDockIconShape(*editor, value, *item, *item->bundleIdentifier);
         }},
        std::nullopt, m_shapeControls);
    m_shape->setObjectName(QStringLiteral("individualShape"));
    column->addWidget(m_shape);
    m_note = PanelPieces::note(QString(), QStringLiteral("individualShapeNote"));
    column->addWidget(m_note);
    m_live = PanelPieces::note(DockIconsRules::liveIcon, QStringLiteral("liveIconNote"));
    column->addWidget(m_live);
    m_restore = PanelPieces::button(DockIconsRules::restoreShape, QStringLiteral("restoreOriginalShape"));
    connect(m_restore, &QPushButton::clicked, this, [this] {
        const VarnokitState& state = m_editor->state();
        const std::optional<DockIconItem> item = DockIconsRules::selected(state.dockIcons, state.dock.details);
        if (item && item->bundleIdentifier)
            DockIconsActions::setDockIconShape(*m_editor, 0, *item, *item->bundleIdentifier);
    });
    column->addWidget(m_restore, 0, Qt::AlignLeft);
    m_useIndividual = new LinkButton(DockIconsRules::useIndividualShapes);
    m_useIndividual->setObjectName(QStringLiteral("useIndividualShapes"));
    connect(m_useIndividual, &QPushButton::clicked, this, [this] {
        m_editor->editDraftDetails([](DockThemeDetails& details) { details.allIconRadiusPercent.reset(); });
    });
    column->addWidget(m_useIndividual, 0, Qt::AlignLeft);
    m_native->addControl(m_shapeControls);
    m_shapeCard->addContent(m_native);
    holderColumn->addWidget(m_shapeCard);
    holderColumn->addStretch(1);
    return holder;
}

std::optional<QImage> DockIconIndividualPanel::imageOf(const DockIconItem& item)
{
    const auto found = m_images.constFind(item.id);
    if (found != m_images.constEnd())
        return *found;
    const std::optional<QImage> image = item.image();
    m_images.insert(item.id, image);
    return image;
}

void DockIconIndividualPanel::rebuildChoices(const QList<DockIconItem>& shown)
{
    QStringList ids;
    for (const DockIconItem& item : shown)
        ids.append(item.id + QLatin1Char('\n') + item.name);
    if (ids == m_shownIds)
        return;
    m_shownIds = ids;
    for (QWidget* tile : std::as_const(m_tiles))
        delete tile;
    m_tiles.clear();
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    const qreal scale = devicePixelRatioF();
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const DockIconItem& item = shown.at(at);
        const std::optional<QImage> image = imageOf(item);
        auto* tile = new PreviewChoiceButton(m_grid);
        tile->setObjectName(QStringLiteral("dockIconTile"));
        tile->setAccessibleName(item.name);
        tile->setToolTip(PlainToolTip::of(item.name));
        tile->setCheckable(true);
        auto* stack = new QVBoxLayout(tile);
        stack->setContentsMargins(4, 6, 4, 6);
        stack->setSpacing(3);
        auto* picture = new QLabel(tile);
        picture->setPixmap(iconPixmap(image, 36, scale));
        picture->setAlignment(Qt::AlignCenter);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* name = new ElidedLabel(Qt::ElideRight, tile);
        name->setText(item.name);
        QFont caption = name->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.8);
        name->setFont(caption);
        name->setAlignment(Qt::AlignCenter);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        stack->addWidget(picture);
        stack->addWidget(name);
        connect(tile, &QAbstractButton::clicked, this,
                [this, id = item.id] { DockIconsActions::selectDockIcon(*m_editor, id); });
        m_gridLayout->addWidget(tile, int(at / gridColumns), int(at % gridColumns));
        m_tiles.insert(item.id, tile);

        auto* row = new QListWidgetItem(QIcon(iconPixmap(image, 24, scale)), item.name, m_list);
        row->setData(Qt::UserRole, item.id);
    }
    // Tiles made later still come between the view picker and the list in the Tab order.
    QWidget* previous = m_view->segment(m_view->count() - 1);
    for (const DockIconItem& item : shown) {
        QWidget::setTabOrder(previous, m_tiles.value(item.id));
        previous = m_tiles.value(item.id);
    }
    QWidget::setTabOrder(previous, m_list);
    QWidget::setTabOrder(m_list, m_choose);
}

void DockIconIndividualPanel::refresh()
{
    const VarnokitState& state = m_editor->state();
    const DockThemeDetails& draft = state.dock.details;
    const QList<DockIconItem> choices = DockIconsRules::choices(state.dockIcons, draft);
    const QList<DockIconItem> shown = DockIconsRules::shown(choices, state.dockIcons.dockIconSearch);
    if (m_search->text() != state.dockIcons.dockIconSearch)
        m_search->setText(state.dockIcons.dockIconSearch);
    m_view->refresh();
    rebuildChoices(shown);
    const bool grid = AppSettings::dockIconGridView();
    m_noResults->setText(DockIconsRules::noResults.arg(state.dockIcons.dockIconSearch.trimmed()));
    m_stack->setCurrentIndex(shown.isEmpty() ? 0 : (grid ? 1 : 2));

    const std::optional<QString>& selectedID = state.dockIcons.selectedDockIconID;
    for (auto tile = m_tiles.constBegin(); tile != m_tiles.constEnd(); ++tile) {
        auto* button = static_cast<PreviewChoiceButton*>(tile.value());
        const bool on = selectedID && *selectedID == tile.key();
        button->setSelected(on);
        button->setChecked(on);
    }
    {
        const QSignalBlocker quiet(m_list);
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem* item = m_list->item(row);
            const QString id = item->data(Qt::UserRole).toString();
            if (selectedID && id == *selectedID)
                m_list->setCurrentItem(item);
            QString text = shown.value(row).name;
            const std::optional<QString>& identifier = shown.value(row).bundleIdentifier;
            if (identifier) {
                const std::optional<DockAppIcon> own = DockIconsRules::entry(draft, *identifier);
                if (own && own->cornerRadiusPercent)
                    text += QLatin1Char('\n') + DockIconsRules::individualShapeLine(*own->cornerRadiusPercent);
            }
            item->setText(text);
        }
    }
    const bool locked = m_editor->lockedFeatures().has_value();
    m_choose->setEnabled(!locked);
    m_native->refresh();

    const std::optional<DockIconItem> item = DockIconsRules::selected(state.dockIcons, draft);
    m_shapeCard->setTitle(item ? item->name : DockIconsRules::individualShape);
    const bool app = item && item->bundleIdentifier;
    m_message->setVisible(!app);
    m_message->setText(!item ? DockIconsRules::selectAnApp : DockIconsRules::appIconsOnly);
    m_shapeControls->setVisible(app);
    if (!app)
        return;
    const QString identifier = *item->bundleIdentifier;
    m_shape->choices()->setAccessibleName(item->name + QStringLiteral(" icon shape"));
    m_shape->slider()->setAccessibleName(item->name + QStringLiteral(" icon shape"));
    m_shape->setSample(SampleIconArtwork::Source{imageOf(*item), item->name, item->id});
    m_shape->refresh();
    const std::optional<QString> note = DockIconsRules::shapeNote(draft, identifier);
    m_note->setVisible(note.has_value());
    m_note->setText(note.value_or(QString()));
    m_live->setVisible(item->hasLiveDockIcon());
    const std::optional<DockAppIcon> own = DockIconsRules::entry(draft, identifier);
    m_restore->setVisible(own && own->cornerRadiusPercent);
    m_useIndividual->setVisible(draft.allIconRadiusPercent.has_value());
}
