/*
 * Supplies the two Trash pictures and the strings that name their states. A picture is looked up
 * among the Dock's resources, and when the file cannot be read or decoded a can painted here takes
 * its place, so the caller gets a picture either way. The appearance is passed in rather than
 * looked up, so a caller that wants to follow the system asks systemIsDark first.
 */
#include "TrashIconState.h"

#include "ImageCodec.h"
#include "platform/AtomicFile.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/RawValues.h"

#include <QPainter>
#include <QPainterPath>

QString TrashIconStates::rawValue(TrashIconState state)
{
    return state == TrashIconState::empty ? QStringLiteral("Empty Trash") : QStringLiteral("Full Trash");
}

std::optional<TrashIconState> TrashIconStates::fromRawValue(const QString& raw)
{
    // Compares against rawValue over allCases, so both directions share one set of strings and a
    // new state must be in that list to be found.
    return caseWithRawValue(allCases(), &TrashIconStates::rawValue, raw);
}

const QList<TrashIconState>& TrashIconStates::allCases()
{
    static const QList<TrashIconState> cases{TrashIconState::empty, TrashIconState::full};
    return cases;
}

namespace {

// A trash can drawn in place of the system's named images, which this platform does not have.
QImage drawnTrash(bool full)
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath can;
    can.moveTo(64, 72);
    can.lineTo(192, 72);
    can.lineTo(178, 232);
    can.lineTo(78, 232);
    can.closeSubpath();
    painter.fillPath(can, QColor(214, 220, 228));
    painter.setPen(QPen(QColor(150, 158, 170), 4));
    painter.drawPath(can);
    for (int x : {100, 128, 156})
        painter.drawLine(QPointF(x, 96), QPointF(x + (x - 128) * 0.1, 212));
    painter.fillRect(QRectF(52, 56, 152, 16), QColor(190, 198, 208));
    // Painted after the lid, which spans y 56 to 72, so that the heaps overlap it; the first
    // reaches from y 26 to 70.
    if (full) {
        painter.setBrush(QColor(245, 245, 240));
        painter.setPen(QPen(QColor(170, 170, 160), 3));
        painter.drawEllipse(QPointF(104, 48), 30, 22);
        painter.drawEllipse(QPointF(150, 44), 26, 20);
    }
    return image;
}

} // namespace

QImage TrashIconStates::image(TrashIconState state, bool dark)
{
    const QString name =
        QString(state == TrashIconState::empty ? QStringLiteral("s-trashempty") : QStringLiteral("s-trashfull")) +
        (dark ? QStringLiteral("2") : QString()) + QStringLiteral("@2x.png");
    const QString path =
        MacRoot::path(QStringLiteral("/System/Library/CoreServices/Dock.app/Contents/Resources/") + name);
    if (Result<QByteArray> bytes = AtomicFile::read(path, 16 * 1024 * 1024)) {
        if (std::optional<QImage> decoded = ImageCodec::decode(*bytes, ImageCodec::Orientation::applied))
            return *decoded;
    }
    return drawnTrash(state == TrashIconState::full);
}

bool TrashIconStates::systemIsDark()
{
    const QVariant style =
        PreferenceDomain(PreferenceDomain::anyApplicationName()).value(QStringLiteral("AppleInterfaceStyle"));
    // Anything but the string "Dark", a value of another type included, counts as light.
    return style.typeId() == QMetaType::QString && style.toString() == QStringLiteral("Dark");
}
