#pragma once

#include "DemonstrationMedia.h"
#include "WindowPreviewDemonstrationState.h"

#include <QWidget>

class DemonstrationButton;
class QLabel;
class SampleWindowView;

// A miniature desktop that shows what window previews do, touching no real Dock or window: pointing at or
// clicking its sample Dock shows a row of sample window cards, pointing at a card draws that window large and
// highlighted, and clicking a card brings it to the front and hides the cards. Only pointer events move it; it
// starts afresh each time it is made.
class WindowPreviewDemonstration : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize largeWindowSize{190, 94};
    static constexpr QSize cardSize{108, 59};
    static constexpr double iconSide = 29;

    explicit WindowPreviewDemonstration(QWidget* parent = nullptr);
    explicit WindowPreviewDemonstration(DemonstrationMedia media, QWidget* parent = nullptr);

    const WindowPreviewDemonstrationState& state() const { return m_state; }
    const DemonstrationMedia& media() const { return m_media; }

    QWidget* desktop() const { return m_desktop; }
    SampleWindowView* largeWindow() const { return m_largeWindow; }
    // The row of cards: hidden, disabled and out of the accessibility tree while the cards are not shown, keeping
    // its place either way.
    QWidget* cardRow() const { return m_cardRow; }
    DemonstrationButton* card(const QString& name) const;
    DemonstrationButton* dockButton() const { return m_dock; }
    QLabel* caption() const { return m_caption; }

    // The sample Dock's icons that this Mac has, in their order.
    static QStringList dockBundleIdentifiers();

private:
    DemonstrationButton* makeCard(const QString& name);
    DemonstrationButton* makeDock();
    void change(const std::function<void(WindowPreviewDemonstrationState&)>& edit);
    void refresh();

    DemonstrationMedia m_media;
    WindowPreviewDemonstrationState m_state;
    QWidget* m_desktop;
    SampleWindowView* m_largeWindow;
    QWidget* m_cardRow;
    QList<DemonstrationButton*> m_cards;
    DemonstrationButton* m_dock;
    QLabel* m_caption;
};
