#include "DockHoverPreviews.h"

#include <QTimer>

namespace {

struct StatusText
{
    DockHoverPreviews::Status status;
    const char16_t* text;
};

constexpr StatusText statusTexts[] = {
    {DockHoverPreviews::Status::ready, u"Ready. Hover over an app with an open window."},
    {DockHoverPreviews::Status::noApplication, u"Open an app window to preview it."},
    {DockHoverPreviews::Status::starting, u"Opening the live preview\u2026"},
    {DockHoverPreviews::Status::noWindow, u"This app has no open windows available to preview."},
    {DockHoverPreviews::Status::showing, u"Showing the app\u2019s open windows."},
    {DockHoverPreviews::Status::failed, u"macOS couldn\u2019t preview this window. Move off the icon and try again."},
    {DockHoverPreviews::Status::focusFailed, u"macOS couldn\u2019t bring the selected window forward."},
};

} // namespace

QString DockHoverPreviews::text(Status status)
{
    for (const StatusText& entry : statusTexts) {
        if (entry.status == status)
            return QString::fromUtf16(entry.text);
    }
    return {};
}

std::optional<DockHoverPreviews::Status> DockHoverPreviews::status(const QString& text)
{
    for (const StatusText& entry : statusTexts) {
        if (text == QString::fromUtf16(entry.text))
            return entry.status;
    }
    return std::nullopt;
}

DockHoverPreviews::DockHoverPreviews(QObject* parent) : QObject(parent) {}

void DockHoverPreviews::setHasAccessibility(bool readable)
{
    if (m_hasAccessibility == readable)
        return;
    m_hasAccessibility = readable;
    Q_EMIT hasAccessibilityChanged(readable);
}

void DockHoverPreviews::setEnabled(bool enabled)
{
    if (!enabled) {
        delete m_timer;
        m_timer = nullptr;
        return;
    }
    if (m_timer)
        return;
    setStatus(Status::ready);
    // A child of the engine: the timer goes when the engine goes. Coarse timing lets the system coalesce it.
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setInterval(sampleIntervalMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &DockHoverPreviews::checkHover);
    m_timer->start();
}

void DockHoverPreviews::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

void DockHoverPreviews::checkHover()
{
    // The Dock tile hit test and the hover's states are not part of this build; a tick does nothing yet.
}
