#include "DockGalleryCard.h"

#include "DockGalleryCardButton.h"
#include "PlainText.h"

#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "circle.inset.filled" for the selected tab, "circle" for the others.
QIcon tabIcon(bool selected, const QColor& color)
{
    QPixmap pixmap(QSize(24, 24));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2));
    painter.drawEllipse(QRectF(3, 3, 18, 18));
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(7.5, 7.5, 9, 9));
    }
    return QIcon(pixmap);
}

} // namespace

DockGalleryCard::DockGalleryCard(const DockPreviewWindow& window, DockWindowThumbnail* thumbnail, bool showTabs,
                                 QWidget* parent)
    : QWidget(parent), m_button(new DockGalleryCardButton(window, thumbnail, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] { Q_EMIT opened(-1); });
    connect(m_button, &DockGalleryCardButton::hoverChanged, this, &DockGalleryCard::hoverChanged);
    if (showTabs && !window.tabs.isEmpty()) {
        m_tabs = makeTabList(window.tabs);
        layout->addWidget(m_tabs);
    }
    layout->addStretch();
}

QScrollArea* DockGalleryCard::makeTabList(const QList<DockPreviewTab>& tabs)
{
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("windowTabs"));
    area->setAccessibleName(QStringLiteral("Window tabs"));
    area->setFixedHeight(tabListHeight);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    // The list lies on the panel's own background.
    QPalette clear = area->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Window, Qt::transparent);
    area->setPalette(clear);
    area->viewport()->setAutoFillBackground(false);
    auto* rows = new QWidget;
    rows->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(3);
    QFont caption = font();
    caption.setPointSizeF(font().pointSizeF() * 0.85);
    const QColor color = palette().color(QPalette::WindowText);
    for (const DockPreviewTab& tab : tabs) {
        auto* row = new QToolButton(rows);
        row->setObjectName(QStringLiteral("windowTab"));
        row->setAutoRaise(true);
        row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->setIcon(tabIcon(tab.selected, color));
        row->setIconSize(QSize(10, 10));
        row->setFont(caption);
        row->setText(PlainText::buttonText(tab.title));
        row->setAccessibleName(tab.title);
        row->setToolTip(PlainText::toolTip(QStringLiteral("Open tab ") + tab.title));
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int id = tab.id;
        connect(row, &QToolButton::clicked, this, [this, id] { Q_EMIT opened(id); });
        layout->addWidget(row);
    }
    layout->addStretch();
    area->setWidget(rows);
    return area;
}
