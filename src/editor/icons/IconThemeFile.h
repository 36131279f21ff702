#pragma once

#include "model/IconTheme.h"

#include <QString>
#include <optional>

// Icon themes as files "<name>.dock-vantrel-icon-theme.json": the name proposed for an export, and the import
// and export with the sentence the icon-theme sheet shows for each. Plain functions.
class IconThemeFile
{
public:
    static inline const QString extension = QStringLiteral(".dock-vantrel-icon-theme.json");
    static inline const QString openMessage = QStringLiteral("Choose a Dock Vantrel Dock icon theme.");
    static inline const QString unsupported = QStringLiteral("This file isn’t a supported Dock Vantrel icon theme.");
    static inline const QString notSaved = QStringLiteral("The theme couldn’t be saved.");

    struct Imported
    {
        // Nothing when the file was refused; the theme stays as it was.
        std::optional<IconTheme> theme;
        QString message;
    };

    // The theme's name trimmed, "/" and ":" made "-", then the extension.
    static QString suggestedName(const QString& themeName);
    // The theme of a file; a file without a shape takes currentShape.
    static Imported read(const QString& path, std::optional<int> currentShape);
    // Writes the theme atomically; gives the sentence to show.
    static QString write(const IconTheme& theme, const QString& path);
};
