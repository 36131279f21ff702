#include "DockVantrelIcon.h"

#include "model/DockTrashAppearance.h"
#include "platform/AppBundle.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTimer>

DockVantrelIcon& DockVantrelIcon::shared()
{
    static DockVantrelIcon* instance = new DockVantrelIcon(AppBundle::bundlePath());
    return *instance;
}

DockVantrelIcon::DockVantrelIcon(QString bundlePath) : m_bundlePath(std::move(bundlePath)) {}

void DockVantrelIcon::start()
{
    if (m_timer)
        return;
    if (QFileInfo::exists(m_bundlePath + QStringLiteral("/Contents/Resources/Assets.car")))
        return;
    refresh();
    m_timer = new QTimer(this);
    m_timer->setInterval(2000);
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &DockVantrelIcon::refresh);
    m_timer->start();
}

QIcon DockVantrelIcon::currentIcon() const
{
    const QIcon set = QGuiApplication::windowIcon();
    if (!set.isNull())
        return set;
    const QString bundleIcon = m_bundlePath + QStringLiteral("/Contents/Resources/AppIcon.svg");
    return QFileInfo::exists(bundleIcon) ? QIcon(bundleIcon) : QIcon();
}

void DockVantrelIcon::refresh()
{
    const bool wanted = DockTrashAppearance::iconsAreDark();
    if (wanted == m_usesDarkIcon)
        return;
    if (wanted) {
        if (!m_darkIcon)
            m_darkIcon = makeDarkIcon(m_bundlePath);
        if (!*m_darkIcon)
            return;
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(**m_darkIcon)));
    } else {
        const QString bundleIcon = m_bundlePath + QStringLiteral("/Contents/Resources/AppIcon.svg");
        QGuiApplication::setWindowIcon(QFileInfo::exists(bundleIcon) ? QIcon(bundleIcon) : QIcon());
    }
    m_usesDarkIcon = wanted;
    Q_EMIT iconChanged();
}

std::optional<QImage> DockVantrelIcon::makeDarkIcon(const QString& bundlePath)
{
    const QString markPath = bundlePath + QStringLiteral("/Contents/Resources/DockVantrelMark.svg");
    if (!QFileInfo(markPath).isFile())
        return std::nullopt;
    QSvgRenderer mark(markPath);
    if (!mark.isValid())
        return std::nullopt;
    QImage icon(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, 1024, 1024);
    const QRectF inset = bounds.adjusted(bounds.width() * 27 / 256, bounds.height() * 27 / 256,
                                         -bounds.width() * 27 / 256, -bounds.height() * 27 / 256);
    const qreal radius = 0.227 * inset.width();
    QPainterPath plate;
    plate.addRoundedRect(inset, radius, radius);
    painter.fillPath(plate, QColor(21, 29, 46));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    mark.render(&painter, inset);
    painter.end();
    return icon;
}
