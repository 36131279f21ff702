#pragma once

#include <QList>
#include <QString>
#include <optional>

// The ten pages of the editor, in sidebar order; the raw value is the page title.
enum class EditorSection
{
    overview,
    dock,
    icons,
    appIcons,
    systemAppearance,
    windowPreviews,
    widgets,
    permissions,
    settings,
    about,
};

namespace EditorSections {
QString rawValue(EditorSection section);
// The system symbol of the section's sidebar entry.
QString symbol(EditorSection section);
// The section whose title is exactly raw; nothing otherwise.
std::optional<EditorSection> fromRawValue(const QString& raw);
const QList<EditorSection>& allCases();
} // namespace EditorSections
