/*
 * Changes or removes an app's icon by way of a separate program that runs once approval is given.
 * An image is first fitted into a fixed square and encoded as PNG, so a picture that cannot be
 * used fails before approval.run() is reached; a removal sends no bytes. After the run, success
 * needs the approval, the writer's answer and a look at the disk to agree.
 */
#include "AdministratorIconWriter.h"

#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/MacRoot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

QString AdministratorIconWriter::writerPath()
{
    const QString configured = qEnvironmentVariable(writerVariable().constData());
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dock-vantrel-icon-writer");
}

std::optional<QImage> AdministratorIconWriter::preparedImage(const QImage& image)
{
    const QSizeF size = image.deviceIndependentSize();
    // The negated comparisons also turn away a NaN size; a side of zero would make the scale below
    // infinite.
    if (image.isNull() || !(size.width() > 0) || !(size.height() > 0))
        return std::nullopt;
    QImage bitmap(iconSide, iconSide, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull())
        return std::nullopt;
    bitmap.fill(Qt::transparent);
    // The smaller ratio makes both sides fit: 512 x 128 gives min(0.5, 2) = 0.5, so 256 x 64 is
    // drawn at (0, 96).
    const qreal scale = std::min(iconSide / size.width(), iconSide / size.height());
    const QSizeF drawn(size.width() * scale, size.height() * scale);
    const QPointF origin((iconSide - drawn.width()) / 2, (iconSide - drawn.height()) / 2);
    QPainter painter(&bitmap);
    if (!painter.isActive())
        return std::nullopt;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(origin, drawn), image);
    painter.end();
    return bitmap;
}

bool AdministratorIconWriter::write(const QString& macPath, const std::optional<QImage>& image)
{
    const std::unique_ptr<AdministratorApproval> approval = AdministratorApproval::standard();
    return write(macPath, image, *approval);
}

bool AdministratorIconWriter::write(const QString& macPath, const std::optional<QImage>& image,
                                    AdministratorApproval& approval)
{
    QByteArray png;
    if (image) {
        const std::optional<QImage> prepared = preparedImage(*image);
        if (!prepared)
            return false;
        const std::optional<QByteArray> encoded = ImageFile::encodePng(*prepared);
        if (!encoded)
            return false;
        png = *encoded;
    }
    // The writer refuses a root reached through a link, so it is handed the root's own place.
    const QFileInfo rootInfo(MacRoot::root());
    // canonicalFilePath() is empty for a root that does not exist; the absolute path stands in
    // then.
    const QString root =
        rootInfo.canonicalFilePath().isEmpty() ? rootInfo.absoluteFilePath() : rootInfo.canonicalFilePath();
    const QStringList arguments{image ? QStringLiteral("set") : QStringLiteral("remove"), root, macPath};
    const AdministratorApproval::Outcome outcome = approval.run(writerPath(), arguments, png);
    if (!outcome.approved)
        return false;
    QByteArray answer = outcome.output;
    // One trailing newline is allowed for, no more: "ok" with a single line end passes, with two
    // it fails.
    if (answer.endsWith('\n'))
        answer.chop(1);
    if (answer != "ok")
        return false;
    return FileIcons::hasCustomIconFile(macPath) == image.has_value();
}
