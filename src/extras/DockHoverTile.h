#pragma once

#include "platform/AXUIElement.h"

#include <QString>
#include <QUrl>
#include <optional>

// An app tile of the Dock, found in the Dock's Accessibility tree: its element, the app bundle's file URL when it
// names one, and its title.
struct DockHoverTile
{
    // What a hover is about: the app's URL when the tile has one, else its title.
    struct Identity
    {
        bool isUrl = false;
        QString value;

        static Identity url(const QUrl& url) { return {true, url.toString()}; }
        static Identity title(const QString& title) { return {false, title}; }
        bool operator==(const Identity&) const = default;
    };

    AXUIElement element;
    std::optional<QUrl> url;
    QString title;
    Identity identity;

    // Nothing for an element that is no app tile (folders, stacks, the Trash, separators), and for one with
    // neither an app URL nor a title.
    static std::optional<DockHoverTile> from(const AXUIElement& element);
};
