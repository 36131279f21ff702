/*
 * Draws the tile once at start, then a single-shot timer drives it: each timeout arms the timer
 * for the next minute and draws again. Between timeouts the event loop waits. Only the path and
 * the timer last from one drawing to the next.
 */
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTime>
#include <QTimer>
#include <cstdio>

// bench_widgethost's comparison: a QGuiApplication off screen drawing a clock tile (a rounded blue square, a clock
// symbol and the time of day) at 128 points and twice the pixels, written as a PNG file at each whole minute.
//     bench_plain_widget_tile <png path>
namespace {

void draw(const QString& path)
{
    const double side = 128;
    QImage image(int(side * 2), int(side * 2), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With the ratio of 2, painter units run from 0 to 128 over 256 pixels; s is 107.52, which
        // leaves a margin of 10.24 on each side.
        const double s = 0.84 * side;
        const QRectF face((side - s) / 2, (side - s) / 2, s, s);
        const QColor blue = QColor::fromRgbF(0.16f, 0.38f, 0.66f);
        QPainterPath square;
        square.addRoundedRect(face, 0.24 * s, 0.24 * s);
        painter.fillPath(square, blue);
        const QRectF symbol(face.center().x() - 0.135 * s, face.top() + 0.15 * s, 0.27 * s, 0.27 * s);
        painter.setPen(QPen(Qt::white, 0.025 * s));
        painter.drawEllipse(symbol);
        painter.drawLine(symbol.center(), symbol.center() - QPointF(0, 0.09 * s));
        painter.drawLine(symbol.center(), symbol.center() + QPointF(0.07 * s, 0));
        QFont font = QGuiApplication::font();
        font.setPixelSize(int(0.29 * s));
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.drawText(QRectF(face.left(), symbol.bottom() + 0.035 * s, s, 0.4 * s), Qt::AlignHCenter | Qt::AlignTop,
                         QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    }
    // The target is replaced only on commit, so a process waiting for the file to exist does not
    // find a half-written PNG.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && QImageWriter(&file, "png").write(image))
        file.commit();
}

void scheduleMinute(QTimer& timer)
{
    const QTime now = QTime::currentTime();
    // At 42.250 s past the minute this waits 17750 ms; exactly on the minute it waits 60000, never
    // 0.
    timer.start(60000 - (now.second() * 1000 + now.msec()));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks the platform plugin while constructing the application, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 1;
    const QString path = QString::fromLocal8Bit(argv[1]);
    // QSaveFile does not create missing directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        scheduleMinute(timer);
        draw(path);
    });
    draw(path);
    scheduleMinute(timer);
    return app.exec();
}
