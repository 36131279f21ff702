#pragma once

#include "DemonstrationMedia.h"

#include <QPalette>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

// One sample window of the window-preview demonstration, painted into any frame: a title strip with its name
// over a body of a sidebar and a few items; the Downloads window shows the desktop photo and an archive box, any
// other window folder and document icons. The highlighted window has an accent border.
class SampleWindowPainter
{
public:
    static constexpr double cornerRadius = 6;
    static constexpr double sidebarWidth = 21;

    SampleWindowPainter(const QPalette& palette, const DemonstrationMedia& media);

    void paint(QPainter& painter, const QRectF& frame, const QString& name, bool highlighted) const;

    // The items of the body: where each picture lies for a window of this name in this frame.
    struct Item
    {
        enum Kind
        {
            photo,
            archiveBox,
            folder,
            document,
        };
        Kind kind;
        QRectF rect;
    };
    // device is the one painted on, whose resolution sets the title's height.
    QList<Item> items(const QRectF& frame, const QString& name, const QPaintDevice* device) const;
    QRectF titleStrip(const QRectF& frame, const QPaintDevice* device) const;
    QColor borderColor(bool highlighted) const;

    static QColor orange();

private:
    QRectF body(const QRectF& frame, const QPaintDevice* device) const;
    void paintSidebar(QPainter& painter, const QRectF& sidebar) const;

    QPalette m_palette;
    const DemonstrationMedia& m_media;
};
