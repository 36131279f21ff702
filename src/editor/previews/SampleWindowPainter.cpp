/*
 * Paints a miniature window in layers: background, title strip, sidebar, items and finally the
 * border. Geometry is worked out apart from painting, each step resting on the one before:
 * titleStrip() measures the font, body() takes what lies below it, and items() places pictures in
 * that body. paint() uses the same functions, so the rectangles items() reports are the ones
 * drawn.
 */
#include "SampleWindowPainter.h"

#include "editor/kit/ExtrasSymbol.h"
#include "preview/ContinuousRoundedRect.h"
#include "preview/PreviewText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr double margin = 3;
constexpr double spacing = 5;
constexpr double itemHeight = 20;

// Multiplies the colour's own alpha instead of replacing it, so a palette colour that is already
// translucent gets fainter still: alpha 0.5 at opacity 0.35 becomes 0.175.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QFont titleFont(const QPaintDevice* device)
{
    return PreviewText::font(PreviewText::caption2Size, QFont::DemiBold, device);
}

bool isDownloads(const QString& name)
{
    return name == u"Downloads";
}

} // namespace

// The palette is copied but the media is held by reference, so the media must outlive the painter.
SampleWindowPainter::SampleWindowPainter(const QPalette& palette, const DemonstrationMedia& media)
    : m_palette(palette), m_media(media)
{
}

QColor SampleWindowPainter::orange()
{
    return QColor(0xff, 0x95, 0x00);
}

QColor SampleWindowPainter::borderColor(bool highlighted) const
{
    return highlighted ? m_palette.color(QPalette::Highlight) : faded(m_palette.color(QPalette::PlaceholderText), 0.35);
}

// The strip is one text line plus a margin above and below, cut to the frame's height when the
// frame is lower than that.
QRectF SampleWindowPainter::titleStrip(const QRectF& frame, const QPaintDevice* device) const
{
    const double height = QFontMetricsF(titleFont(device), device).height() + 2 * margin;
    return QRectF(frame.left(), frame.top(), frame.width(), qMin(height, frame.height()));
}

QRectF SampleWindowPainter::body(const QRectF& frame, const QPaintDevice* device) const
{
    const QRectF strip = titleStrip(frame, device);
    return QRectF(frame.left(), strip.bottom(), frame.width(), frame.bottom() - strip.bottom())
        .adjusted(margin, margin, -margin, -margin);
}

// Places the items from left to right after the sidebar, centred vertically. In a frame 100 points
// wide the body is 94 wide, so each of three icons gets (94 - 21 - 15) / 3 = 19.33 points; they
// start 29 points from the frame's left and end at 97, the body's right edge.
QList<SampleWindowPainter::Item> SampleWindowPainter::items(const QRectF& frame, const QString& name,
                                                            const QPaintDevice* device) const
{
    const QRectF area = body(frame, device);
    QList<Item::Kind> kinds;
    QList<double> widths;
    if (isDownloads(name)) {
        // Without a desktop photo the archive box stands alone and moves to the first place.
        if (m_media.desktopPhoto) {
            kinds << Item::photo;
            widths << 31;
        }
        kinds << Item::archiveBox;
        widths << 20;
    } else {
        kinds = {Item::folder, Item::document, Item::folder};
        // Scaled to fit 23 by 20 points, and smaller when the window lacks the room.
        const double room = (area.width() - sidebarWidth - spacing * 3) / 3;
        widths = QList<double>(3, qBound(0.0, room, itemHeight));
    }
    QList<Item> placed;
    double x = area.left() + sidebarWidth + spacing;
    const double height = qMin(itemHeight, area.height());
    for (int i = 0; i < kinds.size(); ++i) {
        // A low body flattens the photo, which keeps its width, while the others shrink as
        // squares.
        const double side = kinds[i] == Item::photo ? height : qMin(widths[i], height);
        const double width = kinds[i] == Item::photo ? widths[i] : side;
        placed.append({kinds[i], QRectF(x, area.center().y() - side / 2, width, side)});
        // Advances by the planned width, not the drawn one, so icons shrunk by a low body keep
        // their columns.
        x += widths[i] + spacing;
    }
    return placed;
}

void SampleWindowPainter::paintSidebar(QPainter& painter, const QRectF& sidebar) const
{
    painter.fillRect(sidebar, faded(m_palette.color(QPalette::WindowText), 0.035));
    const QColor capsule = faded(m_palette.color(QPalette::PlaceholderText), 0.45);
    double y = sidebar.top() + 4;
    for (const double width : {13.0, 9.0, 11.0}) {
        // Stops at the first capsule that would cross the bottom. They start 4, 10 and 16 points
        // down, so a sidebar 15 points high gets two.
        if (y + 2 > sidebar.bottom())
            break;
        QPainterPath path;
        path.addRoundedRect(QRectF(sidebar.left() + 4, y, width, 2), 1, 1);
        painter.fillPath(path, capsule);
        y += 2 + 4;
    }
}

void SampleWindowPainter::paint(QPainter& painter, const QRectF& frame, const QString& name, bool highlighted) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath outline = ContinuousRoundedRect::path(frame, cornerRadius);
    // Intersecting keeps any clip the caller has already set, and the strip's square corners are
    // cut to the rounded outline.
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.fillPath(outline, m_palette.color(QPalette::Window));

    const QRectF strip = titleStrip(frame, painter.device());
    painter.fillRect(strip, faded(m_palette.color(QPalette::WindowText), 0.08));
    painter.setFont(titleFont(painter.device()));
    painter.setPen(m_palette.color(QPalette::WindowText));
    painter.drawText(strip, Qt::AlignCenter | Qt::TextSingleLine, name);

    const QRectF area = body(frame, painter.device());
    paintSidebar(painter, QRectF(area.left(), area.top(), sidebarWidth, area.height()));
    for (const Item& item : items(frame, name, painter.device())) {
        switch (item.kind) {
        case Item::photo:
            // items() lists a photo only when there is one, which makes this dereference valid.
            painter.drawImage(item.rect, *m_media.desktopPhoto);
            break;
        case Item::archiveBox:
            ExtrasSymbol::paint(painter, QStringLiteral("archivebox.fill"), item.rect, orange());
            break;
        case Item::folder:
            painter.drawImage(item.rect, m_media.folder);
            break;
        case Item::document:
            painter.drawImage(item.rect, m_media.document);
            break;
        }
    }
    // The clip would shave the antialiased border along the outline, so it is off for the stroke;
    // restore() brings back the caller's clip.
    painter.setClipping(false);

    painter.setPen(QPen(borderColor(highlighted), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(frame, cornerRadius, 1));
    painter.restore();
}
