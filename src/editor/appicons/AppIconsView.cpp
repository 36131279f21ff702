/*
 * Builds the gallery page once and then brings it in line with the library after every change.
 * User actions go to the library, never straight to the widgets; its changed signal leads to show,
 * which updates the header, the gallery page, the row for the selection and the status line. Only
 * that selection row is built anew each time, and it carries the keyboard focus over. Symbols are
 * pixmaps with their colour painted in, so a palette change needs them drawn again. The view takes
 * no input while the library applies artwork.
 */
#include "AppIconsView.h"

#include "AppIconGrid.h"
#include "AppIconInspection.h"
#include "AppIconInspector.h"
#include "AppIconLibrary.h"
#include "AppIconSymbol.h"
#include "AppIconTile.h"
#include "TrashArtworkCards.h"
#include "editor/frame/ConfirmationBox.h"
#include "editor/kit/SecondaryText.h"
#include "editor/kit/SegmentedPicker.h"
#include "model/AppSettings.h"
#include "preview/DockVantrelPageTitle.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    // A plain line is drawn in the WindowText colour, so making that colour faint in the line's
    // own palette is enough.
    QPalette colors = line->palette();
    QColor color = colors.color(QPalette::WindowText);
    color.setAlphaF(0.12f);
    colors.setColor(QPalette::WindowText, color);
    line->setPalette(colors);
    return line;
}

// A surface filled with the text colour at a faint opacity.
class TintedBox : public QWidget
{
public:
    TintedBox(qreal opacity, qreal radius, QWidget* parent) : QWidget(parent), m_opacity(opacity), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Read from the palette at every paint, so the tint follows a change between light and
        // dark by itself.
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(float(m_opacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    qreal m_opacity;
    qreal m_radius;
};

QLabel* symbolLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setSymbol(QLabel* label, const QString& symbol, double side, QPalette::ColorRole role)
{
    // The colour and the screen's pixel ratio are fixed in the pixmap at this moment; paintSymbols
    // calls again when the palette changes.
    label->setPixmap(AppIconSymbol::pixmap(symbol, side, label->palette().color(role), label->devicePixelRatioF()));
}

const QList<AppIconFilter>& filters()
{
    // The order of this list is the index in both the menu and the segmented picker, so one index
    // means the same filter in each.
    return AppIconFilters::allCases();
}

} // namespace

// The header, the gallery and the bottom bar must all exist before the first show, since it
// touches widgets of each. The grid is also made before the bottom bar, whose size slider updates
// it.
AppIconsView::AppIconsView(AppIconLibrary& library, QWidget* parent) : QWidget(parent), m_library(library)
{
    setObjectName(QStringLiteral("appIconsView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(divider(this));

    m_gallery = new QStackedWidget(this);
    m_gallery->setObjectName(QStringLiteral("appIconGallery"));
    m_trash = new TrashArtworkCards(m_library, m_gallery);
    m_gallery->addWidget(m_trash);
    m_progress = new QWidget(m_gallery);
    {
        auto* box = new QVBoxLayout(m_progress);
        box->addStretch();
        auto* bar = new QProgressBar(m_progress);
        // An empty range makes the bar a moving busy indicator without a percentage.
        bar->setRange(0, 0);
        bar->setMaximumWidth(160);
        bar->setTextVisible(false);
        bar->setAccessibleName(QStringLiteral("Finding apps…"));
        box->addWidget(bar, 0, Qt::AlignHCenter);
        box->addWidget(SecondaryText::label(QStringLiteral("Finding apps…"), QStringLiteral("appIconProgress")), 0,
                       Qt::AlignHCenter);
        box->addStretch();
    }
    m_gallery->addWidget(m_progress);
    m_empty = new QWidget(m_gallery);
    {
        auto* box = new QVBoxLayout(m_empty);
        box->addStretch();
        m_emptyIcon = symbolLabel(m_empty);
        box->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
        m_emptyTitle = new QLabel(m_empty);
        m_emptyTitle->setObjectName(QStringLiteral("appIconEmptyTitle"));
        QFont title = m_emptyTitle->font();
        title.setPointSizeF(title.pointSizeF() * 1.3);
        title.setWeight(QFont::DemiBold);
        m_emptyTitle->setFont(title);
        box->addWidget(m_emptyTitle, 0, Qt::AlignHCenter);
        m_emptyDescription = SecondaryText::label(QString(), QStringLiteral("appIconEmptyDescription"));
        box->addWidget(m_emptyDescription, 0, Qt::AlignHCenter);
        box->addStretch();
    }
    m_gallery->addWidget(m_empty);
    m_scroll = new QScrollArea(m_gallery);
    m_scroll->setObjectName(QStringLiteral("appIconScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With the bar always present the viewport keeps its width whether or not the rows overflow,
    // so the columns do not shift when a filter shortens the list.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid = new AppIconGrid(m_library);
    // The scroll area takes ownership of the grid, which was made without a parent.
    m_scroll->setWidget(m_grid);
    // The grid is as wide as the viewport and as tall as its rows.
    m_scroll->viewport()->installEventFilter(this);
    m_gallery->addWidget(m_scroll);
    column->addWidget(m_gallery, 1);
    column->addWidget(divider(this));
    column->addWidget(makeBottomBar());

    // A change of the library runs the full update, while arriving pictures go straight to the
    // grid and leave the header and the selection row as they are.
    connect(&m_library, &AppIconLibrary::changed, this, &AppIconsView::show);
    connect(&m_library, &AppIconLibrary::iconsArrived, m_grid, &AppIconGrid::takeIcons);
    // The signals report only later changes, so the library's present state is shown once by hand.
    show();
    paintSymbols();
}

QWidget* AppIconsView::makeHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("appIconsHeader"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(new DockVantrelPageTitle(QStringLiteral("App Icons"), header));
    titles->addWidget(SecondaryText::label(QStringLiteral("Customize the icons for apps, folders, and Trash."),
                                           QStringLiteral("appIconsSubtitle")));
    top->addLayout(titles);
    top->addStretch();
    auto* security = new QPushButton(header);
    security->setObjectName(QStringLiteral("appIconsSecurity"));
    security->setFlat(true);
    security->setCursor(Qt::PointingHandCursor);
    security->setToolTip(QStringLiteral("System Integrity Protection and icon requirements"));
    QFont caption = security->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    security->setFont(caption);
    connect(security, &QPushButton::clicked, this, [this] { m_library.showDockRequirements(); });
    m_security = security;
    top->addWidget(security);
    auto* addFolder = new QPushButton(QStringLiteral("Add Folder…"), header);
    addFolder->setObjectName(QStringLiteral("appIconsAddFolder"));
    connect(addFolder, &QPushButton::clicked, this, [this] { m_library.chooseFolder(); });
    m_addFolder = addFolder;
    top->addWidget(addFolder);
    auto* refresh = new QToolButton(header);
    refresh->setObjectName(QStringLiteral("appIconsRefresh"));
    refresh->setToolTip(QStringLiteral("Refresh icons"));
    refresh->setAccessibleName(QStringLiteral("Refresh Icons"));
    // A tool button takes focus by Tab alone by default; this lets a click focus it as well.
    refresh->setFocusPolicy(Qt::StrongFocus);
    connect(refresh, &QToolButton::clicked, this, [this] { m_library.refresh(); });
    m_refresh = refresh;
    top->addWidget(refresh);
    column->addLayout(top);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* editable = new QPushButton(QStringLiteral("Editable"), header);
    editable->setObjectName(QStringLiteral("appIconsEditableFilter"));
    connect(editable, &QPushButton::clicked, this, [this] { m_library.setFilterSelection(AppIconFilter::editable); });
    m_editableButton = editable;
    row->addWidget(editable);
    QStringList labels;
    for (const AppIconFilter filter : filters())
        labels.append(AppIconFilters::rawValue(filter));
    m_menu = new QComboBox(header);
    m_menu->setObjectName(QStringLiteral("appIconsFilterMenu"));
    m_menu->setAccessibleName(QStringLiteral("App Filter"));
    m_menu->addItems(labels);
    // The activated signal comes from the user's choice only. The index that showHeader sets in
    // code does not come back here as a new selection.
    connect(m_menu, &QComboBox::activated, this,
            [this](int index) { m_library.setFilterSelection(filters().value(index)); });
    row->addWidget(m_menu);
    // The picker reads and writes the library through this pair and keeps no filter of its own. An
    // index outside the list, such as -1 for no segment, is dropped instead of being used to read
    // the list.
    const EditorBinding<int> selection{[this] { return int(filters().indexOf(m_library.filterSelection())); },
                                       [this](const int& index) {
                                           if (index >= 0 && index < filters().size())
                                               m_library.setFilterSelection(filters()[index]);
                                       }};
    m_picker = new SegmentedPicker(QStringLiteral("App Filter"), labels, selection, true, header);
    m_picker->setObjectName(QStringLiteral("appIconsFilter"));
    row->addWidget(m_picker);
    row->addStretch();
    row->addWidget(makeSearch());
    column->addLayout(row);
    return header;
}

QWidget* AppIconsView::makeSearch()
{
    auto* box = new TintedBox(0.055, 7, this);
    box->setObjectName(QStringLiteral("appIconsSearchBox"));
    box->setMinimumWidth(150);
    box->setMaximumWidth(230);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(7, 4, 7, 4);
    row->setSpacing(6);
    m_searchIcon = symbolLabel(box);
    row->addWidget(m_searchIcon);
    m_search = new QLineEdit(box);
    m_search->setObjectName(QStringLiteral("appIconsSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search icons"));
    m_search->setAccessibleName(QStringLiteral("Search Icons"));
    m_search->setFrame(false);
    // textEdited reports typing only, so the text that showHeader puts into the field does not
    // return to the library as another search.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_library.setSearch(text); });
    row->addWidget(m_search, 1);
    auto* clear = new QToolButton(box);
    clear->setObjectName(QStringLiteral("appIconsClearSearch"));
    clear->setAutoRaise(true);
    clear->setAccessibleName(QStringLiteral("Clear Search"));
    clear->setToolTip(QStringLiteral("Clear Search"));
    // Clears the search in the library, not in the field; showHeader then empties the field when
    // it finds the two texts different.
    connect(clear, &QToolButton::clicked, this, [this] { m_library.setSearch(QString()); });
    m_clearSearch = clear;
    row->addWidget(clear);
    m_searchBox = box;
    return box;
}

QWidget* AppIconsView::makeBottomBar()
{
    auto* bar = new TintedBox(0.035, 0, this);
    bar->setObjectName(QStringLiteral("appIconsBottomBar"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(24, 14, 24, 14);
    column->setSpacing(8);
    // Left empty here. showFirstRow puts the hint, the inspector or the Dock link into it and
    // replaces it at each update.
    m_firstRowSlot = new QVBoxLayout;
    m_firstRowSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_firstRowSlot);

    auto* second = new QHBoxLayout;
    second->setSpacing(8);
    auto* reset = new QPushButton(QStringLiteral("Reset to Apple Defaults"), bar);
    reset->setObjectName(QStringLiteral("appIconsReset"));
    // The click only opens the question; nothing is reset until it is confirmed.
    connect(reset, &QPushButton::clicked, this, &AppIconsView::confirmRestore);
    m_reset = reset;
    second->addWidget(reset);
    second->addStretch();
    m_sizeControls = new QWidget(bar);
    m_sizeControls->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* size = new QHBoxLayout(m_sizeControls);
    size->setContentsMargins(0, 0, 0, 0);
    size->setSpacing(4);
    m_sizeIcon = symbolLabel(m_sizeControls);
    size->addWidget(m_sizeIcon);
    QLabel* sizeLabel = SecondaryText::label(QStringLiteral("Icon Size"), QStringLiteral("appIconsSizeLabel"), 0.85);
    size->addWidget(sizeLabel);
    m_size = new QSlider(Qt::Horizontal, m_sizeControls);
    m_size->setObjectName(QStringLiteral("appIconsSize"));
    m_size->setAccessibleName(QStringLiteral("Icon Size"));
    m_size->setRange(int(AppSettings::minimumIconGalleryTileWidth), int(AppSettings::maximumIconGalleryTileWidth));
    m_size->setSingleStep(2);
    m_size->setPageStep(10);
    m_size->setFixedWidth(96);
    // Set before the signal is connected, so building the page does not write the setting back.
    m_size->setValue(int(AppIconLibrary::tileWidth()));
    connect(m_size, &QSlider::valueChanged, this, [this](int value) {
        // Dragging can stop between two steps, so the value is rounded down to an even distance
        // from the minimum. If the minimum were 70, a value of 75 would be stored as 75 - 5 % 2 =
        // 74. The setting is written before the grid updates.
        const int stepped = value - (value - int(AppSettings::minimumIconGalleryTileWidth)) % 2;
        AppSettings::setIconGalleryTileWidth(stepped);
        m_grid->update();
    });
    size->addWidget(m_size);
    second->addWidget(m_sizeControls);
    column->addLayout(second);

    m_status = new QWidget(bar);
    auto* status = new QHBoxLayout(m_status);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(4);
    m_statusIcon = symbolLabel(m_status);
    status->addWidget(m_statusIcon);
    m_statusText = new QLabel(m_status);
    m_statusText->setObjectName(QStringLiteral("appIconsStatus"));
    // A message may contain text such as a file name with "<" in it; as plain text it is shown as
    // written, not read as markup.
    m_statusText->setTextFormat(Qt::PlainText);
    m_statusText->setWordWrap(true);
    QFont footnote = m_statusText->font();
    footnote.setPointSizeF(footnote.pointSizeF() * 0.9);
    m_statusText->setFont(footnote);
    status->addWidget(m_statusText, 1);
    column->addWidget(m_status);
    return bar;
}

// This and emptyDescription return what the labels hold. The texts stay from the last empty
// gallery, so they do not tell whether the empty page is showing now.
QString AppIconsView::emptyTitle() const
{
    return m_emptyTitle->text();
}

QString AppIconsView::emptyDescription() const
{
    return m_emptyDescription->text();
}

// Inside this class the name hides QWidget::show: it brings the content up to date and does not
// make the widget visible. It can be called at any time after construction, as it takes everything
// from the library anew.
void AppIconsView::show()
{
    setEnabled(!m_library.applying());
    showHeader();
    showGallery();
    showFirstRow();
    showStatus();
}

void AppIconsView::showHeader()
{
    const AppIconFilter filter = m_library.filterSelection();
    m_security->setText(m_library.inputs().securityStatus);
    m_security->setAccessibleName(m_library.inputs().securityStatus);
    m_security->setVisible(filter == AppIconFilter::system || filter == AppIconFilter::trash);
    m_addFolder->setVisible(filter == AppIconFilter::folders);
    m_refresh->setVisible(filter != AppIconFilter::trash);
    m_refresh->setEnabled(m_library.loaded());
    m_picker->refresh();
    m_menu->setCurrentIndex(int(filters().indexOf(filter)));
    // Goes by the row layout chosen last time; chooseFilterRow at the end settles it again for the
    // present width.
    m_editableButton->setVisible(m_narrowRow != nullptr && filter != AppIconFilter::editable);
    m_searchBox->setVisible(filter != AppIconFilter::trash);
    // While the user types, the library already holds the same text. Setting it again would move
    // the cursor to the end and clear the undo history.
    if (m_search->text() != m_library.search())
        m_search->setText(m_library.search());
    m_clearSearch->setVisible(!m_library.search().isEmpty());
    chooseFilterRow();
}

void AppIconsView::chooseFilterRow()
{
    // The segmented picker while it fits beside the narrowest search box, else the Editable button and a menu.
    const int needed = 48 + m_picker->sizeHint().width() + 12 + 150;
    // The sum is the header's two side margins of 24, the picker, one gap of 12 and the search
    // box's minimum of 150, so it must change along with makeHeader and makeSearch. A picker 400
    // wide needs 48 + 400 + 12 + 150 = 610; at 609 the menu takes its place. A width of 0 counts
    // as wide.
    const bool wide = width() == 0 || width() >= needed;
    m_picker->setVisible(wide);
    m_menu->setVisible(!wide);
    // Non-null exactly while the menu is in use, which is how showHeader knows the narrow layout.
    m_narrowRow = wide ? nullptr : m_menu;
    m_editableButton->setVisible(!wide && m_library.filterSelection() != AppIconFilter::editable);
}

void AppIconsView::showGallery()
{
    const AppIconFilter filter = m_library.filterSelection();
    // The Trash cards do not depend on the list of apps, so they come before the check for a
    // finished search and show even while apps are still being found.
    if (filter == AppIconFilter::trash) {
        m_trash->refresh();
        m_gallery->setCurrentWidget(m_trash);
        return;
    }
    if (!m_library.loaded()) {
        m_gallery->setCurrentWidget(m_progress);
        return;
    }
    const QList<AppIconEntry> visible = m_library.visibleApps();
    if (visible.isEmpty()) {
        m_emptyTitle->setText(filter == AppIconFilter::customized ? QStringLiteral("No Matching Custom Icons")
                              : filter == AppIconFilter::folders  ? QStringLiteral("No Folders Found")
                                                                  : QStringLiteral("No Apps Found"));
        QString description;
        // A search text explains an empty gallery better than the filter does, so it is tested
        // first. Under the customized filter, a search without a match gives the title "No
        // Matching Custom Icons" with "Try a different search."
        if (!m_library.search().isEmpty())
            description = QStringLiteral("Try a different search.");
        else if (filter == AppIconFilter::editable)
            description = QStringLiteral("No editable apps were found.");
        else if (filter == AppIconFilter::customized)
            description = QStringLiteral("App and folder icons appear here after you apply new artwork.");
        else
            description = QStringLiteral("Use Refresh Icons to look again.");
        m_emptyDescription->setText(description);
        m_gallery->setCurrentWidget(m_empty);
        // The grid is brought up to date with an empty list too, even though another page is
        // showing.
        m_grid->update();
        return;
    }
    // Updated before its page comes to the front, so the previous filter's tiles are not shown
    // first.
    m_grid->update();
    m_gallery->setCurrentWidget(m_scroll);
}

// The cases are tested in order of weight. The Trash filter comes first, so an app that is still
// selected does not bring its inspector under the Trash cards, and a Dock requirement replaces the
// Trash hint. After that a selected entry wins over the filter's hint. Exactly one row is made on
// every path, so the code below can rely on it.
void AppIconsView::showFirstRow()
{
    const AppIconFilter filter = m_library.filterSelection();
    QWidget* row = nullptr;
    // The status line was made as a child of the bottom bar, so its parent is the bar that the new
    // row needs.
    QWidget* bar = m_status->parentWidget();
    const std::optional<AppIconEntry> selected = m_library.selectedEntry();
    if (filter == AppIconFilter::trash && m_library.inputs().dockRequirement) {
        auto* link = new QPushButton(*m_library.inputs().dockRequirement, bar);
        link->setObjectName(QStringLiteral("appIconsDockLock"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setToolTip(QStringLiteral("Show the requirements for Dock customization"));
        link->setAccessibleName(*m_library.inputs().dockRequirement);
        link->setIcon(AppIconSymbol::pixmap(AppIconInspection::dockLockSymbol(m_library.inputs().sipEnabled), 12,
                                            palette().color(QPalette::Link), devicePixelRatioF()));
        connect(link, &QPushButton::clicked, this, [this] { m_library.showDockRequirements(); });
        row = link;
    } else if (filter == AppIconFilter::trash) {
        row = SecondaryText::label(QStringLiteral("Choose separate artwork for an empty or full Trash."),
                                   QStringLiteral("appIconsHint"), 1, false, bar);
    } else if (selected) {
        row = new AppIconInspector(m_library, *selected, bar);
    } else if (filter == AppIconFilter::system) {
        row = SecondaryText::label(
            QStringLiteral("Protected macOS app icons are read-only. Dock artwork requires SIP off."),
            QStringLiteral("appIconsHint"), 1, false, bar);
    } else {
        const QString hint = filter == AppIconFilter::all
                                 ? QStringLiteral("Choose Editable to find icons you can customize.")
                             : filter == AppIconFilter::customized
                                 ? QStringLiteral("Select an icon to edit or restore its original artwork.")
                                 : QStringLiteral("Select an icon to customize it, or drop an image onto it.");
        row = SecondaryText::label(hint, QStringLiteral("appIconsHint"), 1, false, bar);
    }
    // A button of the row that had the focus hands it to its namesake in the new row, else to the row's first.
    QWidget* focused = QApplication::focusWidget();
    // Noted before the old row is hidden, because hiding a focused widget moves the focus away and
    // the answer would be lost.
    const bool hadFocus = m_firstRow && focused && m_firstRow->isAncestorOf(focused);
    const auto* focusedButton = qobject_cast<const QAbstractButton*>(focused);
    const QString focusedText = hadFocus && focusedButton ? focusedButton->text() : QString();
    if (m_firstRow) {
        // Hidden at once so that the two rows never show together, but deleted later: this update
        // may have been started by a click on a button in that very row, which must outlive its
        // own signal.
        m_firstRow->hide();
        m_firstRow->deleteLater();
    }
    m_firstRow = row;
    m_firstRowSlot->addWidget(row);
    if (hadFocus) {
        QAbstractButton* next = nullptr;
        for (QAbstractButton* button : row->findChildren<QAbstractButton*>()) {
            if (!button->isEnabled())
                continue;
            // The first enabled button is the fallback and a namesake replaces it. With the focus
            // on "B" and new buttons "A", "B", "C", next becomes "A", then "B", and the loop ends.
            // If "B" is disabled it is skipped and "A" keeps the place.
            if (!next || button->text() == focusedText)
                next = button;
            if (button->text() == focusedText)
                break;
        }
        if (next)
            next->setFocus(Qt::OtherFocusReason);
    }
}

void AppIconsView::showStatus()
{
    const AppIconFilter filter = m_library.filterSelection();
    m_reset->setEnabled(m_library.loaded());
    m_sizeControls->setVisible(filter != AppIconFilter::trash);
    // Without a message the whole line goes, icon included, and leaves no gap in the bar.
    m_status->setVisible(!m_library.message().isEmpty());
    m_statusText->setText(m_library.message());
    // Begins with the label's own palette and replaces one colour, so its other roles stay. The
    // icon below takes its colour from the same palette and so always matches the text.
    QPalette colors = m_statusText->palette();
    colors.setColor(QPalette::WindowText,
                    m_library.error() ? QColor(0xd7, 0x2c, 0x2c) : palette().color(QPalette::PlaceholderText));
    m_statusText->setPalette(colors);
    m_statusIcon->setPixmap(AppIconSymbol::pixmap(m_library.error() ? QStringLiteral("exclamationmark.circle")
                                                                    : QStringLiteral("info.circle"),
                                                  12, colors.color(QPalette::WindowText), devicePixelRatioF()));
}

void AppIconsView::confirmRestore()
{
    auto* box = new ConfirmationBox(
        QStringLiteral("Reset all icon artwork?"),
        QStringLiteral("This removes custom icons from editable apps and folders in the gallery, including icons set "
                       "outside Dock Vantrel. It also removes Dock icon replacements and custom Trash artwork."),
        QStringLiteral("Reset to Apple Defaults"), ConfirmationBox::Action::destructive, window());
    box->setObjectName(QStringLiteral("appIconsResetDialog"));
    // The box is opened without blocking and nothing here keeps a pointer to it, so it has to
    // delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box] {
        // Judged by the role of the clicked button, not by the result code. Cancelling or closing
        // the box gives another role, and then nothing happens.
        if (box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole)
            m_library.restoreArtwork();
    });
    // Returns at once; the answer arrives in the handler above. With the view as its context, that
    // handler is dropped if the view is destroyed first.
    box->open();
}

bool AppIconsView::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's width is used, not the view's, since it leaves out the scroll bar. The event
    // is only watched: the base class's answer is passed on, so the viewport still handles its own
    // resize.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_grid->fitTo(m_scroll->viewport()->width());
    return QWidget::eventFilter(watched, event);
}

void AppIconsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width decides between picker and menu, so each resize asks again. The filter itself is
    // not touched, and both controls already show the same one.
    chooseFilterRow();
}

void AppIconsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Widgets that draw from the palette follow the change by themselves; the finished pixmaps do
    // not.
    if (event->type() == QEvent::PaletteChange)
        paintSymbols();
}

// Runs once at the end of the constructor and again after each palette change, so every widget
// named here must have been made before the first call. The labels take the colour from their own
// palette, the buttons from the view's.
void AppIconsView::paintSymbols()
{
    setSymbol(m_emptyIcon, QStringLiteral("magnifyingglass"), 36, QPalette::PlaceholderText);
    setSymbol(m_searchIcon, QStringLiteral("magnifyingglass"), 12, QPalette::PlaceholderText);
    setSymbol(m_sizeIcon, QStringLiteral("square.grid.2x2"), 11, QPalette::PlaceholderText);
    // The casts in this method go back to the types that makeHeader and makeSearch created, so a
    // change of a button's class there must be repeated here.
    auto* refresh = static_cast<QToolButton*>(m_refresh);
    refresh->setIcon(AppIconSymbol::pixmap(QStringLiteral("arrow.clockwise"), 14, palette().color(QPalette::ButtonText),
                                           devicePixelRatioF()));
    auto* clear = static_cast<QToolButton*>(m_clearSearch);
    clear->setIcon(AppIconSymbol::pixmap(QStringLiteral("xmark.circle.fill"), 12,
                                         palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    auto* security = static_cast<QPushButton*>(m_security);
    security->setIcon(
        AppIconSymbol::pixmap(QStringLiteral("shield"), 12, palette().color(QPalette::Link), devicePixelRatioF()));
    auto* addFolder = static_cast<QPushButton*>(m_addFolder);
    addFolder->setIcon(AppIconSymbol::pixmap(QStringLiteral("folder.badge.plus"), 14,
                                             palette().color(QPalette::ButtonText), devicePixelRatioF()));
}
