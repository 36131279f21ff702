#pragma once

#include "WindowAppearancePreview.h"
#include "WindowAppearancePreviewPainter.h"

#include <QWidget>

// WindowAppearancePreview as a widget: as wide as offered, as high as its sample area and caption. To
// accessibility it is one element labelled with the shown radius.
class WindowAppearancePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WindowAppearancePreviewWidget(const WindowAppearancePreview& preview, QWidget* parent = nullptr);

    const WindowAppearancePreview& preview() const { return m_preview; }
    void setPreview(const WindowAppearancePreview& preview);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowAppearancePreview m_preview;
    WindowAppearancePreviewPainter m_painter;
    PreviewPalette m_palette;
};
