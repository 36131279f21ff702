#include "DockGalleryCardButton.h"

#include "DockWindowThumbnail.h"
#include "PlainText.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QFont captionFont(const QFont& base, bool medium)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    if (medium)
        font.setWeight(QFont::Medium);
    return font;
}

// A window outline with its title bar; with the minus badge for a minimized window.
void paintWindowSymbol(QPainter& painter, const QRectF& box, const QColor& color, bool badge)
{
    painter.save();
    painter.setPen(QPen(color, 1.4));
    painter.setBrush(Qt::NoBrush);
    const QRectF outline = box.adjusted(1, 1, -1, -1);
    painter.drawRoundedRect(outline, 2.5, 2.5);
    painter.drawLine(QPointF(outline.left(), outline.top() + outline.height() * 0.3),
                     QPointF(outline.right(), outline.top() + outline.height() * 0.3));
    if (badge) {
        const QRectF circle(outline.right() - 7, outline.bottom() - 7, 10, 10);
        painter.setBrush(painter.background());
        painter.drawEllipse(circle);
        painter.drawLine(QPointF(circle.left() + 2.5, circle.center().y()),
                         QPointF(circle.right() - 2.5, circle.center().y()));
    }
    painter.restore();
}

} // namespace

DockGalleryCardButton::DockGalleryCardButton(const DockPreviewWindow& window, DockWindowThumbnail* thumbnail,
                                             QWidget* parent)
    : QAbstractButton(parent), m_window(window), m_thumbnail(thumbnail), m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("windowCard"));
    setEnabled(window.element.has_value());
    setAttribute(Qt::WA_Hover);
    setToolTip(PlainText::toolTip(window.element
                                      ? QStringLiteral("Open ") + window.title
                                      : QStringLiteral("macOS can preview this window but can\u2019t select it.")));
    setAccessibleName(window.title);
    m_title->setObjectName(QStringLiteral("windowTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(window.title);
    m_title->setFont(captionFont(font(), true));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_thumbnail)
        connect(m_thumbnail, &DockWindowThumbnail::changed, this, qOverload<>(&QWidget::update));
}

DockGalleryCardButton::Picture DockGalleryCardButton::picture() const
{
    if (m_thumbnail && !m_thumbnail->image().isNull())
        return Picture::image;
    if (!m_window.window || (m_thumbnail && m_thumbnail->unavailable()))
        return m_window.minimized ? Picture::minimized : Picture::unavailable;
    return Picture::loading;
}

QSize DockGalleryCardButton::sizeHint() const
{
    return QSize(200, margin + pictureHeight + spacing + m_title->sizeHint().height() + margin);
}

QRectF DockGalleryCardButton::pictureRect() const
{
    return QRectF(margin, margin, width() - 2 * margin, pictureHeight);
}

void DockGalleryCardButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    const int top = margin + pictureHeight + spacing;
    m_title->setGeometry(margin, top, width() - 2 * margin, m_title->sizeHint().height());
    elideTitle();
}

void DockGalleryCardButton::elideTitle()
{
    m_title->setText(m_title->fontMetrics().elidedText(m_window.title, Qt::ElideRight, m_title->width()));
}

void DockGalleryCardButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
    Q_EMIT hoverChanged(true);
}

void DockGalleryCardButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
    Q_EMIT hoverChanged(false);
}

void DockGalleryCardButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    if (m_hovered && isEnabled())
        painter.fillPath(
            [this] {
                QPainterPath path;
                path.addRoundedRect(QRectF(rect()), 9, 9);
                return path;
            }(),
            withAlpha(colors.color(QPalette::Highlight), 0.14));

    const QRectF area = pictureRect();
    QPainterPath well;
    well.addRoundedRect(area, 7, 7);
    painter.fillPath(well, withAlpha(colors.color(QPalette::WindowText), 0.08));

    switch (picture()) {
    case Picture::image: {
        const QImage& image = m_thumbnail->image();
        const QRectF inner = area.adjusted(2, 2, -2, -2);
        const QSizeF fitted = QSizeF(image.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        const QRectF target(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
        break;
    }
    case Picture::minimized:
    case Picture::unavailable:
        paintPlaceholder(painter, area, picture() == Picture::minimized);
        break;
    case Picture::loading: {
        // A small progress ring.
        const QRectF ring(area.center() - QPointF(8, 8), QSizeF(16, 16));
        painter.setPen(QPen(withAlpha(colors.color(QPalette::WindowText), 0.2), 2));
        painter.drawEllipse(ring);
        painter.setPen(QPen(withAlpha(colors.color(QPalette::WindowText), 0.6), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -120 * 16);
        break;
    }
    }
    if (!isEnabled())
        painter.fillPath(well, withAlpha(colors.color(QPalette::Window), 0.35));
}

void DockGalleryCardButton::paintPlaceholder(QPainter& painter, const QRectF& area, bool minimized) const
{
    const QColor secondary = withAlpha(palette().color(QPalette::WindowText), 0.55);
    const QFont caption = captionFont(font(), false);
    const QString text = minimized ? QStringLiteral("Minimized") : QStringLiteral("Preview unavailable");
    const QFontMetricsF metrics(caption);
    const QSizeF symbol(22, 17);
    const double height = symbol.height() + 4 + metrics.height();
    const double top = area.center().y() - height / 2;
    paintWindowSymbol(painter, QRectF(QPointF(area.center().x() - symbol.width() / 2, top), symbol), secondary,
                      minimized);
    painter.setFont(caption);
    painter.setPen(secondary);
    painter.drawText(QRectF(area.left(), top + symbol.height() + 4, area.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, text);
}
