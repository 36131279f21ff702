#pragma once

#include "DockPreviewWindow.h"

#include <QWidget>

class DockGalleryCardButton;
class DockWindowThumbnail;
class QScrollArea;

// One window card: its button and, in a gallery with tabs, the window's tabs below it. Only a window with an
// Accessibility element can be selected.
class DockGalleryCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int tabListHeight = 74;

    DockGalleryCard(const DockPreviewWindow& window, DockWindowThumbnail* thumbnail, bool showTabs,
                    QWidget* parent = nullptr);

    DockGalleryCardButton* button() const { return m_button; }
    // Nothing when the card shows no tabs.
    QScrollArea* tabList() const { return m_tabs; }

Q_SIGNALS:
    // A click on the card (tabID -1) or on one of its tabs.
    void opened(int tabID);
    void hoverChanged(bool inside);

private:
    QScrollArea* makeTabList(const QList<DockPreviewTab>& tabs);

    DockGalleryCardButton* m_button;
    QScrollArea* m_tabs = nullptr;
};
