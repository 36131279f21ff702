/*
 * Builds the page once in the constructor and afterwards only updates it through refresh(), which
 * reads the binding and the engine and pushes the results into the toggle, the status line and the
 * permission rows. The engine's three change signals, a flip of the toggle and the constructor all
 * lead there. Showing the panel asks the engine to read the permissions again. The engine pointer
 * may be null, and each use of it is guarded.
 */
#include "WindowPreviewsPanel.h"

#include "PermissionRow.h"
#include "WindowPreviewDemonstration.h"
#include "editor/kit/ExtrasGroupBox.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SecondaryText.h"
#include "extras/DockHoverPreviews.h"
#include "extras/ExtrasPanelRules.h"
#include "preview/DockVantrelPageTitle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A hairline in a faint tint of the text colour, visible in light and dark alike.
class Divider : public QWidget
{
public:
    explicit Divider(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is read from the palette at each paint, so a change between light and dark
        // needs no further handling.
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.14f);
        QPainter(this).fillRect(rect(), line);
    }
};

} // namespace

WindowPreviewsPanel::WindowPreviewsPanel(EditorBinding<bool> showHoverPreviews, DockHoverPreviews* hoverPreviews,
                                         QWidget* parent)
    : QWidget(parent), m_showHoverPreviews(std::move(showHoverPreviews)), m_hoverPreviews(hoverPreviews)
{
    setObjectName(QStringLiteral("windowPreviewsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 18);
    column->setSpacing(16);
    column->addWidget(new DockVantrelPageTitle(QStringLiteral("Window Previews"), this));
    column->addWidget(makeContent());
    column->addStretch(1);
    // Must follow makeContent(), because refresh() uses the toggle, the status line and both rows
    // without checking them for null.
    refresh();
}

QWidget* WindowPreviewsPanel::makeContent()
{
    auto* page = new QWidget(this);
    auto* content = new QVBoxLayout(page);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);

    m_demonstration = new WindowPreviewDemonstration(page);
    content->addWidget(m_demonstration);

    auto* hover = new ExtrasGroupBox(QStringLiteral("Dock Hover"), page);
    hover->setObjectName(QStringLiteral("dockHoverBox"));
    auto* hoverStack = new QVBoxLayout;
    hoverStack->setSpacing(10);
    // The toggle gets the binding's own getter but a wrapped setter: after the write, refresh()
    // runs so that the status line, which depends on the switch as well, changes with it.
    m_hoverToggle = new ReadableToggle(QStringLiteral("Show live previews when hovering over Dock icons"),
                                       {m_showHoverPreviews.get,
                                        [this](const bool& on) {
                                            m_showHoverPreviews.write(on);
                                            refresh();
                                        }},
                                       hover->box());
    m_hoverToggle->setObjectName(QStringLiteral("hoverPreviewsToggle"));
    m_statusLine = SecondaryText::label(QString(), QStringLiteral("hoverStatusLine"), 0.85, true, hover->box());
    hoverStack->addWidget(m_hoverToggle);
    hoverStack->addWidget(m_statusLine);
    hover->setContent(hoverStack);
    content->addWidget(hover);

    auto* permissions = new ExtrasGroupBox(QStringLiteral("Permissions"), page);
    permissions->setObjectName(QStringLiteral("permissionsBox"));
    auto* permissionStack = new QVBoxLayout;
    permissionStack->setSpacing(10);
    m_accessibility = new PermissionRow(
        QStringLiteral("Accessibility"), QStringLiteral("Recognizes which Dock icon you\u2019re hovering over."),
        [this] {
            // Tested at the time of the click, so without an engine the row is still shown and its
            // request does nothing.
            if (m_hoverPreviews)
                m_hoverPreviews->requestAccessibility();
        },
        permissions->box());
    m_screenRecording = new PermissionRow(
        QStringLiteral("Screen Recording"), QStringLiteral("Captures thumbnails of open windows."),
        [this] {
            if (m_hoverPreviews)
                m_hoverPreviews->requestScreenRecording();
        },
        permissions->box());
    permissionStack->addWidget(m_accessibility);
    permissionStack->addWidget(new Divider(permissions->box()));
    permissionStack->addWidget(m_screenRecording);
    permissions->setContent(permissionStack);
    content->addWidget(permissions);

    if (m_hoverPreviews) {
        // Each of these signals can alter the status line, so all three run the full refresh()
        // instead of updating one widget. With the panel as receiver, the connections end when it
        // is destroyed, which matters because the page makes a new panel at each selection.
        connect(m_hoverPreviews, &DockHoverPreviews::statusChanged, this, &WindowPreviewsPanel::refresh);
        connect(m_hoverPreviews, &DockHoverPreviews::hasAccessibilityChanged, this, &WindowPreviewsPanel::refresh);
        connect(m_hoverPreviews, &DockHoverPreviews::hasScreenRecordingChanged, this, &WindowPreviewsPanel::refresh);
    }
    return page;
}

void WindowPreviewsPanel::refresh()
{
    // Without an engine both permissions count as not granted and the status as ready, so the page
    // can still be drawn in full.
    const bool accessibility = m_hoverPreviews && m_hoverPreviews->hasAccessibility();
    const bool screenRecording = m_hoverPreviews && m_hoverPreviews->hasScreenRecording();
    const DockHoverPreviews::Status status =
        m_hoverPreviews ? m_hoverPreviews->status() : DockHoverPreviews::Status::ready;
    m_hoverToggle->refresh();
    // The line depends on four inputs together, the switch, both permissions and the status, so it
    // is worked out again whole whichever of them changed.
    m_statusLine->setText(
        ExtrasPanelRules::hoverStatusLine(m_showHoverPreviews(), accessibility, screenRecording, status));
    m_accessibility->setGranted(accessibility);
    m_screenRecording->setGranted(screenRecording);
}

void WindowPreviewsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The rows show what the engine last knew until this call. If it finds a difference, the
    // change signals connected in makeContent() bring the new values to the rows.
    if (m_hoverPreviews)
        m_hoverPreviews->refreshPermissions();
}
