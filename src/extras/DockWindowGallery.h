#pragma once

#include "DockPreviewWindow.h"

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

class DockWindowThumbnail;

// The gallery of one hover: the app's windows with one picture slot each, shown a page of one to three cards at
// a time. Sized once from the width of the screen that holds the hovered tile.
class DockWindowGallery : public QObject
{
    Q_OBJECT

public:
    static constexpr double minimumCardWidth = 130;
    static constexpr double maximumCardWidth = 230;
    static constexpr double cardSpacing = 10;
    static constexpr double heightWithTabs = 282;
    static constexpr double heightWithoutTabs = 196;

    // windows is never empty; windows[i].id is i.
    DockWindowGallery(QString title, QList<DockPreviewWindow> windows, double screenWidth, QObject* parent = nullptr);

    const QString& title() const { return m_title; }
    const QList<DockPreviewWindow>& windows() const { return m_windows; }
    DockWindowThumbnail* thumbnail(int windowID) const { return m_thumbnails.value(windowID); }
    int itemsPerPage() const { return m_itemsPerPage; }
    bool hasTabs() const { return m_hasTabs; }
    double cardWidth() const { return m_cardWidth; }
    int page() const { return m_page; }

    QSizeF size() const;
    int pageCount() const;
    QList<DockPreviewWindow> visibleWindows() const;

    // Moves by step pages, kept within the first and last; announced only when the page changes.
    void turnPage(int step);

Q_SIGNALS:
    void pageChanged(int page);

private:
    QString m_title;
    QList<DockPreviewWindow> m_windows;
    QList<DockWindowThumbnail*> m_thumbnails;
    int m_itemsPerPage = 1;
    bool m_hasTabs = false;
    double m_cardWidth = minimumCardWidth;
    int m_page = 0;
};
