#pragma once

#include "DockIconRenderer.h"
#include "DockPreview.h"
#include "DockPreviewPainter.h"

#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

// The sample Dock as a widget: a fixed-height strip as wide as the page offers. It tracks the tile under the
// pointer, animates the hover enlargement, and keeps one icon render run going for the current look: a change
// of the look's icon settings, inventory, focused item or Trash appearance cancels the run and starts another.
// The desktop photo behind it is read on the thread pool: until it is there the sample shows its plain backdrop.
class DockPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    DockPreviewWidget(const DockStyle& style, const DockLayout& layout, bool indicators, QWidget* parent = nullptr);

    const DockPreview& preview() const { return m_preview; }
    // Changes the sample's fields, then redraws and restarts the icon rendering when its request changed.
    void change(const std::function<void(DockPreview&)>& edit);
    void setStyle(const DockStyle& style);
    void setDockLayout(const DockLayout& layout);

    const DockIconRenderer& renderer() const { return m_renderer; }
    const DockPreviewPainter& painter() const { return m_painter; }
    DockIconRenderer& renderer() { return m_renderer; }

    // True once the desktop photo has been read (whether or not there was one) and the sample draws with it.
    bool photoReady() const { return m_photoReady; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void photoArrived();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void restartRendering();
    void setHovered(const std::optional<QString>& id);

    DockPreview m_preview;
    DockPreviewPainter m_painter;
    DockIconRenderer m_renderer;
    QVariantAnimation m_hoverAnimation;
    std::optional<DockPreview::RenderRequest> m_request;
    bool m_photoReady = false;
};
