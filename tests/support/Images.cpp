#include "Images.h"

#include <QBuffer>
#include <QImage>

QByteArray pngBytes(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray earlierStoredTiff()
{
    return QByteArray::fromBase64(
        "SUkqAFQAAAAA//8ABP8A/wCA/wAJ/wAKFB4o+vDm//8ACP8AChQeKPrw5v///wAE/wD/AIAA//8ABP8A/wCA/wAJ/wAKFB4o+vDm/wgACAAIAA"
        "gACwAAAQQAAQAAAAUAAAABAQQAAQAAAAMAAAACAQMABAAAAEwAAAADAQMAAQAAAAWAAAAGAQMAAQAAAAIAAAARAQQAAQAAAAgAAAAVAQMAAQAA"
        "AAQAAAAWAQQAAQAAAAMAAAAXAQQAAQAAAEQAAAAcAQMAAQAAAAEAAABSAQMAAQAAAAIAAAAAAAAA");
}

QList<QColor> earlierStoredTiffRow()
{
    return {QColor(255, 0, 0), QColor(0, 255, 0, 128), QColor(0, 0, 255, 0), QColor(10, 20, 30, 40),
            QColor(250, 240, 230)};
}
