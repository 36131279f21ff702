#include "DockGalleryView.h"

#include "DockGalleryCard.h"
#include "DockWindowGallery.h"
#include "DockWindowThumbnail.h"
#include "PlainText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* arrow(const QString& name, Qt::ArrowType direction, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(direction);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace

DockGalleryView::DockGalleryView(DockWindowGallery* gallery, QWidget* parent)
    : QWidget(parent), m_gallery(gallery), m_title(new QLabel(gallery->title(), this)), m_row(new QHBoxLayout)
{
    setObjectName(QStringLiteral("windowGallery"));
    setFixedSize(gallery->size().toSize());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(7);
    m_title->setObjectName(QStringLiteral("galleryTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont headline = font();
    headline.setBold(true);
    m_title->setFont(headline);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(m_title, 1);
    if (gallery->pageCount() >= 2) {
        m_previous = arrow(QStringLiteral("Previous windows"), Qt::LeftArrow, this);
        m_next = arrow(QStringLiteral("Next windows"), Qt::RightArrow, this);
        m_pageText = new QLabel(this);
        m_pageText->setObjectName(QStringLiteral("pageText"));
        QFont caption = font();
        caption.setPointSizeF(font().pointSizeF() * 0.85);
        caption.setStyleHint(QFont::Monospace);
        caption.setFamily(QStringLiteral("monospace"));
        m_pageText->setFont(caption);
        QPalette secondary = m_pageText->palette();
        QColor text = secondary.color(QPalette::WindowText);
        text.setAlphaF(0.6f);
        secondary.setColor(QPalette::WindowText, text);
        m_pageText->setPalette(secondary);
        connect(m_previous, &QToolButton::clicked, this, [this] { Q_EMIT turnPage(-1); });
        connect(m_next, &QToolButton::clicked, this, [this] { Q_EMIT turnPage(1); });
        header->addWidget(m_previous);
        header->addWidget(m_pageText);
        header->addWidget(m_next);
    }
    stack->addLayout(header);
    // One line: a name longer than the header's room is shortened, and shown whole in the tool tip.
    int room = width() - 24;
    if (m_previous) {
        const QString widest = QStringLiteral("%1 / %1").arg(gallery->pageCount());
        room -= m_previous->sizeHint().width() + m_next->sizeHint().width() + 3 * header->spacing() +
                m_pageText->fontMetrics().horizontalAdvance(widest);
    }
    const QString shown = m_title->fontMetrics().elidedText(gallery->title(), Qt::ElideRight, std::max(room, 0));
    m_title->setText(shown);
    if (shown != gallery->title())
        m_title->setToolTip(PlainText::toolTip(gallery->title()));
    m_row->setSpacing(10);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stack->addLayout(m_row);
    stack->addStretch();
    connect(gallery, &DockWindowGallery::pageChanged, this, &DockGalleryView::showPage);
    showPage();
}

void DockGalleryView::showPage()
{
    for (DockGalleryCard* card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    for (const DockPreviewWindow& window : m_gallery->visibleWindows()) {
        auto* card = new DockGalleryCard(window, m_gallery->thumbnail(window.id), m_gallery->hasTabs(), this);
        card->setFixedWidth(int(m_gallery->cardWidth()));
        const int id = window.id;
        connect(card, &DockGalleryCard::opened, this, [this, id](int tab) { Q_EMIT open(id, tab); });
        connect(card, &DockGalleryCard::hoverChanged, this, [this, id](bool inside) { Q_EMIT hover(id, inside); });
        m_row->addWidget(card, 0, Qt::AlignTop);
        m_cards.append(card);
    }
    if (m_pageText) {
        const int page = m_gallery->page();
        m_pageText->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(m_gallery->pageCount()));
        m_previous->setEnabled(page > 0);
        m_next->setEnabled(page + 1 < m_gallery->pageCount());
    }
}

void DockGalleryView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
    QColor material = palette().color(QPalette::Window);
    material.setAlphaF(0.94f);
    painter.fillPath(path, material);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.12f);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(path);
}
