#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the window-preview demonstration shows, moved only by pointer and click events on its sample Dock and
// cards: whether the cards are shown, the card under the pointer and the card last clicked.
class WindowPreviewDemonstrationState
{
public:
    static QStringList defaultNames();

    // names must not be empty; the cards are shown, nothing hovered and nothing in front.
    explicit WindowPreviewDemonstrationState(QStringList names = defaultNames());

    const QStringList& names() const { return m_names; }
    bool gallery() const { return m_gallery; }
    const std::optional<QString>& hovered() const { return m_hovered; }
    const std::optional<QString>& front() const { return m_front; }

    // The sample Dock pointed at or clicked: the cards are shown. The pointer leaving it changes nothing.
    void showCards();
    void pointerEntered(const QString& card);
    // Clears the hover only while it is still this card's, so a neighbour's pointer-in that came first stays.
    void pointerLeft(const QString& card);
    void click(const QString& card);

    // The sample window drawn large: the hovered card, else the front one, else the first name.
    QString largeWindow() const;
    bool largeWindowHighlighted() const { return m_hovered || m_front; }
    bool cardHighlighted(const QString& card) const { return m_hovered == card; }
    QString caption() const;

private:
    QStringList m_names;
    bool m_gallery = true;
    std::optional<QString> m_hovered;
    std::optional<QString> m_front;
};
