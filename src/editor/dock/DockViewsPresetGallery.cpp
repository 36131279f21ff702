/*
 * Builds the strip of preset tiles, its header with the matching preset's name, and the buttons
 * that compare or discard a preview. A click on a tile goes to the editor or changes the draft,
 * and the resulting signal drives one refresh that rewrites captions, tile selection and sample
 * looks from the editor's state. Two small helper objects owned by the widgets keep the tile
 * widths and the row height fitting. Refreshing starts only once the classic shelf has been drawn,
 * either at once or after a background job, and the samples stay hidden until then.
 */
#include "DockViews.h"
#include "editor/frame/Varnokit.h"
#include "editor/state/DockPresetStaging.h"
#include "platform/Background.h"
#include "preview/DockPreviewWidget.h"
#include "preview/PreviewChoiceButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// In pixels. Once the tiles reach this width they stop shrinking, and the row scrolls sideways
// instead.
constexpr int minimumTileWidth = 110;

// Keeps the tiles as wide as a seventh of the gallery (less its gaps), never narrower than the minimum.
class PresetTileWidths : public QObject
{
public:
    PresetTileWidths(QWidget* gallery, QList<QWidget*> tiles) : QObject(gallery), m_tiles(std::move(tiles))
    {
        // The gallery is also this object's parent, so the filter lives exactly as long as the
        // widget it watches unless it is deleted earlier.
        gallery->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int count = int(m_tiles.size());
            // The 36 is the six gaps of 6 between seven tiles. With seven tiles, a gallery 1000
            // wide gives (1000 - 36) / 7 = 137 after rounding down, while one 700 wide gives 94
            // and is raised to 110. The list must not be empty, because its size is the divisor.
            const int width = std::max(minimumTileWidth, (static_cast<QWidget*>(watched)->width() - 36) / count);
            for (QWidget* tile : m_tiles)
                tile->setFixedWidth(width);
        }
        // The event is passed on rather than consumed, so the gallery still lays itself out on a
        // resize.
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QWidget*> m_tiles;
};

// Keeps the scroll area as tall as its row of tiles and the scroll bar below them, so the bar, shown while the row
// is wider than the area, never covers the tiles' names.
class PresetRowHeight : public QObject
{
public:
    PresetRowHeight(QScrollArea* area, QWidget* row) : QObject(area), m_area(area), m_row(row) {}

    // Adds up the row's preferred height, 2 spare pixels and the scroll bar's height, whether or
    // not the bar is showing. The result is a fixed height, so this has to run again after
    // anything that can change the row's size hint, such as a new tile name.
    void fit()
    {
        m_area->setFixedHeight(m_row->sizeHint().height() + 2 + m_area->horizontalScrollBar()->sizeHint().height());
    }

private:
    QScrollArea* m_area;
    QWidget* m_row;
};

QString objectNameOf(DockPreset preset)
{
    return QStringLiteral("presetTile-") + DockPresets::rawValue(preset);
}

} // namespace

QWidget* DockViews::dockPresetGallery(Varnokit& editor, QWidget* parent)
{
    auto* gallery = new QWidget(parent);
    gallery->setObjectName(QStringLiteral("dockPresetGallery"));
    auto* column = new QVBoxLayout(gallery);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* title = new QLabel(Varnokit::tr("Presets"), gallery);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* match = new QLabel(gallery);
    match->setObjectName(QStringLiteral("presetMatch"));
    match->setForegroundRole(QPalette::PlaceholderText);
    QFont caption = match->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    match->setFont(caption);
    auto* previewCaption = new QLabel(gallery);
    previewCaption->setObjectName(QStringLiteral("presetPreviewCaption"));
    previewCaption->setForegroundRole(QPalette::PlaceholderText);
    auto* compare = new QPushButton(gallery);
    compare->setObjectName(QStringLiteral("showBefore"));
    auto* discard = new QPushButton(Varnokit::tr("Discard Preview"), gallery);
    discard->setObjectName(QStringLiteral("discardPreview"));
    header->addWidget(title);
    header->addWidget(match);
    header->addStretch(1);
    header->addWidget(previewCaption);
    header->addWidget(compare);
    header->addWidget(discard);
    column->addLayout(header);

    auto* scroll = new QScrollArea(gallery);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QWidget(scroll);
    auto* tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(0, 2, 0, 2);
    tiles->setSpacing(6);
    QList<QWidget*> made;
    // Lets refresh reach each preset's button and sample by key. The hash has no fixed order,
    // which is harmless because the tiles' order on screen was settled when they were added to the
    // layout.
    QHash<DockPreset, std::pair<PreviewChoiceButton*, DockPreviewWidget*>> tileParts;
    // Centred in a page wider than the tiles.
    tiles->addStretch(1);
    for (DockPreset preset : DockPresets::allCases()) {
        auto* tile = new PreviewChoiceButton(row);
        tile->setObjectName(objectNameOf(preset));
        // Checked is how accessibility hears which preset the draft matches.
        tile->setCheckable(true);
        auto* stack = new QVBoxLayout(tile);
        stack->setContentsMargins(5, 5, 5, 5);
        stack->setSpacing(4);
        // The look comes with the gallery's first refresh.
        auto* sample = new DockPreviewWidget(DockStyle(), DockLayout::defaults(), true, tile);
        sample->change([](DockPreview& preview) { preview.setMiniature(true); });
        // The sample and the name lie on top of the button, so both let mouse events through.
        // Otherwise a click on either would not reach the tile itself.
        sample->setAttribute(Qt::WA_TransparentForMouseEvents);
        QSizePolicy keepsItsRoom = sample->sizePolicy();
        // A hidden sample still takes up its space, so the height fitted while the shelf is being
        // drawn already allows for the samples and the row does not jump when they appear.
        keepsItsRoom.setRetainSizeWhenHidden(true);
        sample->setSizePolicy(keepsItsRoom);
        auto* name = new QLabel(tile);
        name->setFont(caption);
        name->setAlignment(Qt::AlignCenter);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        name->setText(DockPresets::title(preset, true));
        name->setObjectName(QStringLiteral("presetTitle"));
        stack->addWidget(sample);
        stack->addWidget(name);
        tiles->addWidget(tile, 0, Qt::AlignVCenter);
        made.append(tile);
        tileParts.insert(preset, {tile, sample});
        QObject::connect(tile, &QAbstractButton::clicked, &editor, [&editor, preset] {
            // When the preset has no applicable appearance, the click only records it as the
            // sample preset and announces the change. Otherwise the editor takes over and previews
            // it.
            if (!DockPresets::applicableAppearance(preset, AppSettings::glass(), !editor.nativeBlocked())) {
                editor.state().dock.samplePreset = preset;
                Q_EMIT editor.stateChanged();
                return;
            }
            editor.previewPreset(preset);
        });
    }
    tiles->addStretch(1);
    scroll->setWidget(row);
    auto* rowHeight = new PresetRowHeight(scroll, row);
    column->addWidget(scroll);
    new PresetTileWidths(gallery, made);

    QObject::connect(compare, &QPushButton::clicked, &editor, &Varnokit::toggleComparingPreset);
    QObject::connect(discard, &QPushButton::clicked, &editor, &Varnokit::discardPresetPreview);

    auto refresh = [&editor, match, previewCaption, compare, discard, tileParts, rowHeight] {
        const bool blocked = editor.nativeBlocked();
        const std::optional<DockPreset> matched = editor.matchingDockPreset();
        match->setText(DockPresetStaging::matchName(matched));
        const DockPageState& dock = editor.state().dock;
        // True only while a preset is staged and the applied comparison is not being shown. The
        // caption and both buttons share this one flag, so they appear and vanish together.
        const bool previewing = dock.stagedPreset && !dock.showAppliedComparison;
        previewCaption->setVisible(previewing);
        compare->setVisible(previewing);
        discard->setVisible(previewing);
        previewCaption->setText(DockPresetStaging::previewCaption(dock.comparingPreset));
        compare->setText(DockPresetStaging::compareButtonTitle(dock.comparingPreset));
        for (auto it = tileParts.cbegin(); it != tileParts.cend(); ++it) {
            const DockPreset preset = it.key();
            PreviewChoiceButton* tile = it->first;
            tile->setSelected(matched == preset);
            // A click on a checkable button flips its checked state by itself. Setting it from the
            // match puts it right again, so a tile stays checked only if the draft really matches.
            // With no match the comparison is false for each tile. setChecked does not emit
            // clicked, so this cannot start another preview.
            tile->setChecked(matched == preset);
            tile->setAccessibleName(DockPresetStaging::tileAccessibleName(preset, blocked));
            tile->setToolTip(DockPresetStaging::tileHelp(preset, blocked));
            if (QLabel* name = tile->findChild<QLabel*>(QStringLiteral("presetTitle")))
                name->setText(DockPresets::title(preset, !blocked));
            it->second->setStyle(DockPresetStaging::tileLook(preset, AppSettings::glass(), blocked));
        }
        // Comes last because the names set above can change the height that the row asks for.
        rowHeight->fit();
    };
    // Connects to both signals and then refreshes once, to catch up with changes made before the
    // connection. It must run only once per gallery, or each signal would refresh twice.
    const auto follow = [&editor, gallery, refresh] {
        QObject::connect(&editor, &Varnokit::stateChanged, gallery, refresh);
        QObject::connect(&editor, &Varnokit::statusChanged, gallery, refresh);
        refresh();
    };
    if (DockThemeDetails::classicShelfDrawn()) {
        follow();
        return gallery;
    }
    // The first drawing of the Classic 3D shelf is slow: until the pool has drawn it the tiles show no sample,
    // the gallery no match and no preview controls.
    previewCaption->hide();
    compare->hide();
    discard->hide();
    for (const auto& parts : std::as_const(tileParts))
        parts.second->hide();
    rowHeight->fit();
    // The job's result is ignored, as only its completion matters. The samples are shown first,
    // then follow fills in their looks and brings the header to life. Until then no signal reaches
    // refresh, so nothing can reveal the preview controls early.
    inBackground(
        gallery, [] { return DockThemeDetails::classicShelf(); },
        [follow, tileParts](const DockThemeDetails&) {
            for (const auto& parts : tileParts)
                parts.second->show();
            follow();
        });
    return gallery;
}
