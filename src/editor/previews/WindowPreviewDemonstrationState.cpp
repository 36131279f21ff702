/*
 * Keeps a hover, a front card and a shown flag, and works out the large window and caption from
 * them on each call, so neither can fall behind the events.
 */
#include "WindowPreviewDemonstrationState.h"

QStringList WindowPreviewDemonstrationState::defaultNames()
{
    return {QStringLiteral("Documents"), QStringLiteral("Downloads")};
}

WindowPreviewDemonstrationState::WindowPreviewDemonstrationState(QStringList names) : m_names(std::move(names))
{
    Q_ASSERT(!m_names.isEmpty());
}

void WindowPreviewDemonstrationState::showCards()
{
    m_gallery = true;
}

void WindowPreviewDemonstrationState::pointerEntered(const QString& card)
{
    m_hovered = card;
}

void WindowPreviewDemonstrationState::pointerLeft(const QString& card)
{
    if (m_hovered == card)
        m_hovered.reset();
}

void WindowPreviewDemonstrationState::click(const QString& card)
{
    m_front = card;
    m_gallery = false;
    // Otherwise the old hover would still outrank the front window in largeWindow().
    m_hovered.reset();
}

QString WindowPreviewDemonstrationState::largeWindow() const
{
    // value(0) yields an empty string rather than reading out of range if the list is empty.
    return m_hovered.value_or(m_front.value_or(m_names.value(0)));
}

QString WindowPreviewDemonstrationState::caption() const
{
    if (m_front)
        return *m_front + QStringLiteral(" is in front");
    return QStringLiteral("Hover over Finder in the sample Dock, then choose a window.");
}
