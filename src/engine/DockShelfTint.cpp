#include "DockShelfTint.h"

#include "DockShelfTintPanel.h"
#include "platform/Accessibility.h"
#include "platform/AccessibilityAttributes.h"
#include "platform/AppBundle.h"
#include "platform/ChildProcess.h"
#include "platform/DockProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The child's requests give up after 0.1 seconds each; a child that still has not ended by then hangs.
constexpr double probeTimeLimitSeconds = 10;
constexpr double dockMessagingTimeout = 0.1;

void explain(const char* reason)
{
    std::fputs(reason, stderr);
    std::fputc('\n', stderr);
}

} // namespace

DockShelfTint::DockShelfTint() = default;
DockShelfTint::~DockShelfTint() = default;

DockShelfTint& DockShelfTint::shared()
{
    static DockShelfTint* const instance = new DockShelfTint;
    return *instance;
}

bool DockShelfTint::canReadDock()
{
    if (!QCoreApplication::instance())
        return false;
    return canReadDock(AppBundle::executablePath());
}

bool DockShelfTint::canReadDock(const QString& executable)
{
    if (executable.isEmpty())
        return false;
    ChildProcess::Options options;
    options.output = ChildProcess::Output::Discard;
    options.timeLimitSeconds = probeTimeLimitSeconds;
    // The probe runs in "/" as apps the system starts do, so it is started by its absolute path: a relative one
    // would name another file there, or none.
    options.workingDirectory = QStringLiteral("/");
    return ChildProcess::run(QFileInfo(executable).absoluteFilePath(), {permissionCheckArgument}, options).succeeded();
}

bool DockShelfTint::probeDockAccess()
{
    if (!Accessibility::isProcessTrusted()) {
        explain("Dock Vantrel is not trusted to use Accessibility.");
        return false;
    }
    const std::optional<qint32> pid = DockProcess::processIdentifier();
    if (!pid) {
        explain("The Dock is not running.");
        return false;
    }
    AXUIElement dock = AXUIElement::application(*pid);
    dock.setMessagingTimeout(dockMessagingTimeout);
    QVariant children;
    if (dock.copyAttributeValue(AccessibilityAttributes::children, children) != AXUIElement::Error::success) {
        explain("The Dock’s Accessibility children can’t be read.");
        return false;
    }
    return true;
}

void DockShelfTint::set(const std::optional<QColor>& color, std::optional<double> radius)
{
    m_radius = radius;
    m_color = color;
    if (m_color) {
        refresh();
        if (!m_tracker) {
            m_tracker = std::make_unique<QTimer>();
            m_tracker->setTimerType(Qt::PreciseTimer);
            m_tracker->setInterval(trackerIntervalMs);
            m_tracker->callOnTimeout([this] { refresh(); });
            m_tracker->start();
        }
        return;
    }
    m_tracker.reset();
    hide();
    m_panel.reset();
    m_dock.reset();
    m_pid.reset();
}

void DockShelfTint::hide()
{
    if (m_panel && m_panel->isVisible())
        m_panel->hide();
}

std::optional<QRectF> DockShelfTint::shelfFrame(const AXUIElement& dock, const QList<Screens::Screen>& screens)
{
    if (screens.isEmpty())
        return std::nullopt;
    const QRectF& primary = screens.first().frame;
    const double globalTop = primary.y() + primary.height();

    const std::optional<QList<AXUIElement>> children = dock.elementsAttribute(AccessibilityAttributes::children);
    if (!children)
        return std::nullopt;
    const auto shelf = std::find_if(children->begin(), children->end(), [](const AXUIElement& child) {
        return child.stringAttribute(AccessibilityAttributes::role) == QStringLiteral("AXList");
    });
    if (shelf == children->end())
        return std::nullopt;
    const std::optional<QRectF> list = shelf->bounds();
    if (!list)
        return std::nullopt;
    const std::optional<QList<AXUIElement>> tiles = shelf->elementsAttribute(AccessibilityAttributes::visibleChildren);
    if (!tiles || tiles->isEmpty())
        return std::nullopt;

    // A tile as thick as the list marks where the shelf's drawn part begins across the Dock.
    QRectF rect = *list;
    const bool horizontal = list->width() >= list->height();
    for (const AXUIElement& tile : *tiles) {
        const std::optional<QRectF> frame = tile.bounds();
        if (!frame)
            continue;
        if (horizontal && std::abs(frame->height() - list->height()) < 1) {
            rect.moveTop(frame->y());
            break;
        }
        if (!horizontal && std::abs(frame->width() - list->width()) < 1) {
            rect.moveLeft(frame->x());
            break;
        }
    }

    const QRectF appKit(rect.x(), globalTop - (rect.y() + rect.height()), rect.width(), rect.height());
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&appKit](const Screens::Screen& screen) {
        return screen.frame.contains(appKit);
    });
    if (!onScreen)
        return std::nullopt;
    return appKit;
}

double DockShelfTint::cornerRadius(const QRectF& frame, std::optional<double> radius)
{
    const double shorter = std::min(frame.width(), frame.height());
    return std::min(shorter / 2, radius ? *radius : shorter / 3);
}

void DockShelfTint::refresh()
{
    if (!m_color)
        return hide();
    const std::optional<qint32> pid = DockProcess::processIdentifier();
    if (!pid)
        return hide();
    const QList<Screens::Screen> screens = Screens::list();
    if (screens.isEmpty())
        return hide();
    if (!m_pid || *m_pid != *pid) {
        m_pid = pid;
        m_dock = AXUIElement::application(*pid);
        m_dock->setMessagingTimeout(dockMessagingTimeout);
    }
    const std::optional<QRectF> frame = shelfFrame(*m_dock, screens);
    if (!frame)
        return hide();
    if (!m_panel) {
        // The panel is a window: only a GUI process can have one.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        m_panel = std::make_unique<DockShelfTintPanel>();
    }
    const QRectF& primary = screens.first().frame;
    if (m_panel->frame() != *frame)
        m_panel->setFrame(*frame, primary.y() + primary.height());
    m_panel->setTint(*m_color, cornerRadius(*frame, m_radius));
    if (!m_panel->isVisible())
        m_panel->show();
}
