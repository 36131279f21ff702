/*
 * Lays out one card per Trash icon state and passes their button clicks and dropped files to the
 * AppIconLibrary. The cards keep no copy of the library's state: fill() reads it once while a card
 * is built, and paintEvent() reads it again for the background. TrashArtworkCards::refresh()
 * therefore deletes the cards and builds new ones. It has to be called after the library changes,
 * since nothing here listens for that. A pointer from card() is good only until the next
 * refresh().
 */
#include "TrashArtworkCards.h"

#include "AppIconLibrary.h"
#include "AppIconSymbol.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SecondaryText.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// With two cards the row needs 492 across: 2 × 220 for the cards, 12 between them and 2 × 20 of
// margin.
constexpr int minimumCardWidth = 220;
constexpr int spacing = 12;
constexpr int padding = 20;
constexpr int pictureSide = 60;

// One card: its surface, filled stronger while the state has a draft or applied artwork, and its drop target.
class TrashCard : public QWidget
{
public:
    // fill() reads m_library and m_state, so both are set in the initialiser list before the body
    // runs. The library is held by reference and has to outlive the card.
    TrashCard(AppIconLibrary& library, TrashIconState state, QWidget* parent)
        : QWidget(parent), m_library(library), m_state(state)
    {
        setObjectName(QStringLiteral("trashCard ") + TrashIconStates::rawValue(state));
        setAcceptDrops(true);
        setMinimumSize(minimumCardWidth, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(10);
        column->setAlignment(Qt::AlignHCenter);
        fill(column);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::Highlight);
        // Looked up at every repaint, while the labels and buttons stay as fill() made them. A
        // draft or applied artwork alone is enough for the stronger fill.
        const bool emphasised = m_library.trashDrafts().contains(m_state) || m_library.hasAppliedTrashArtwork(m_state);
        fill.setAlphaF(emphasised ? 0.13f : 0.04f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, fill);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // A drag with URLs is let in whatever their number or kind, and dropEvent() does the
        // closer check. Qt sends no drop to a widget that didn't accept the enter event.
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override
    {
        const QList<QUrl> urls = event->mimeData()->urls();
        // The tests run left to right, so first() isn't reached on an empty list and stageTrash()
        // runs only for a single local file. Two files, a web address or a false from stageTrash()
        // end in ignore().
        if (urls.size() == 1 && urls.first().isLocalFile() && m_library.stageTrash(urls.first().toLocalFile(), m_state))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    QPushButton* button(const QString& title, bool prominent, std::function<void()> run)
    {
        QPushButton* button = prominent ? new ProminentButton(title, ProminentButton::Role::standard, this)
                                        : new QPushButton(title, this);
        // The cards share button titles, so the state's raw value is added to tell them apart in a
        // screen reader.
        button->setAccessibleName(title + QStringLiteral(", ") + TrashIconStates::rawValue(m_state));
        connect(button, &QPushButton::clicked, this, std::move(run));
        return button;
    }

    QWidget* symbolLine(const QString& symbol, const QString& text)
    {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* icon = new QLabel(row);
        icon->setPixmap(
            AppIconSymbol::pixmap(symbol, 11, palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
        layout->addWidget(icon);
        QLabel* label = SecondaryText::label(text, QStringLiteral("trashStatus"), 0.85, false, row);
        layout->addWidget(label);
        return row;
    }

    // Adds the picture, title, status line and buttons from top to bottom. It only ever appends,
    // so a second call on the same card would put another set below the first.
    void fill(QVBoxLayout* column)
    {
        const QString title = TrashIconStates::rawValue(m_state);
        // Gates Apply Icon, Restore Original and Choose Image…; Discard stays enabled without it.
        const bool ready = m_library.canApplyTrashArtwork();
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("trashPicture"));
        picture->setFixedSize(pictureSide, pictureSide);
        picture->setAlignment(Qt::AlignCenter);
        const QImage image = m_library.trashPicture(m_state);
        const qreal ratio = devicePixelRatioF();
        if (!image.isNull()) {
            // Scaled in device pixels, then marked with the ratio so that it keeps its logical
            // size. At ratio 2 a 200 × 100 image becomes 120 × 60 pixels and shows as 60 × 30.
            QImage scaled =
                image.scaled(QSize(pictureSide, pictureSide) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(ratio);
            picture->setPixmap(QPixmap::fromImage(scaled));
        } else {
            picture->setPixmap(
                AppIconSymbol::pixmap(QStringLiteral("trash"), 40, palette().color(QPalette::WindowText), ratio));
        }
        column->addWidget(picture, 0, Qt::AlignHCenter);
        auto* heading = new QLabel(title, this);
        heading->setTextFormat(Qt::PlainText);
        QFont bold = heading->font();
        bold.setWeight(QFont::DemiBold);
        heading->setFont(bold);
        column->addWidget(heading, 0, Qt::AlignHCenter);

        const auto draft = m_library.trashDrafts().constFind(m_state);
        // A draft comes before applied artwork in the status line. With both, the card shows the
        // draft's name with Discard and Apply Icon, and Restore Original still appears below
        // because that check is separate.
        if (draft != m_library.trashDrafts().cend()) {
            column->addWidget(symbolLine(QStringLiteral("clock"), draft->artwork.name), 0, Qt::AlignHCenter);
            auto* row = new QHBoxLayout;
            row->addStretch();
            row->addWidget(button(QStringLiteral("Discard"), false, [this] { m_library.discardTrashDraft(m_state); }));
            QPushButton* apply =
                button(QStringLiteral("Apply Icon"), true, [this] { m_library.applyTrashDraft(m_state); });
            apply->setEnabled(ready);
            row->addWidget(apply);
            row->addStretch();
            column->addLayout(row);
        } else if (m_library.hasAppliedTrashArtwork(m_state)) {
            column->addWidget(symbolLine(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Customized icon")), 0,
                              Qt::AlignHCenter);
        } else {
            column->addWidget(symbolLine(QStringLiteral("trash"), QStringLiteral("Original icon")), 0,
                              Qt::AlignHCenter);
        }
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        if (m_library.hasAppliedTrashArtwork(m_state)) {
            QPushButton* restore =
                button(QStringLiteral("Restore Original"), false, [this] { m_library.restoreTrash(m_state); });
            restore->setEnabled(ready);
            buttons->addWidget(restore);
        }
        QPushButton* choose =
            button(QStringLiteral("Choose Image…"), false, [this] { m_library.chooseTrashImage(m_state); });
        choose->setEnabled(ready);
        buttons->addWidget(choose);
        buttons->addStretch();
        column->addLayout(buttons);
    }

    AppIconLibrary& m_library;
    TrashIconState m_state;
};

} // namespace

TrashArtworkCards::TrashArtworkCards(AppIconLibrary& library, QWidget* parent) : QWidget(parent), m_library(library)
{
    setObjectName(QStringLiteral("trashArtworkCards"));
    // refresh() casts layout() to QBoxLayout, so a layout of this type has to be installed before
    // the call below.
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->setAlignment(Qt::AlignTop);
    refresh();
}

void TrashArtworkCards::refresh()
{
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    QWidget* focused = focusWidget();
    // Worked out before the loop, because the focused widget may be a button that is deleted with
    // its card.
    const bool hadFocus = focused && isAncestorOf(focused);
    for (QWidget* card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    for (const TrashIconState state : TrashIconStates::allCases()) {
        auto* card = new TrashCard(m_library, state, this);
        layout->addWidget(card, 1, Qt::AlignTop);
        m_cards.append(card);
    }
    if (hadFocus && !m_cards.isEmpty())
        m_cards.first()->setFocus();
}

QWidget* TrashArtworkCards::card(TrashIconState state) const
{
    // refresh() fills m_cards in the order of allCases(), so an index in one fits the other. For a
    // state not in the list indexOf() gives -1, and value() then returns a null pointer.
    const qsizetype index = TrashIconStates::allCases().indexOf(state);
    return m_cards.value(index);
}
