#include "EditorSection.h"

#include "platform/RawValues.h"

QString EditorSections::rawValue(EditorSection section)
{
    switch (section) {
    case EditorSection::overview:
        return QStringLiteral("Overview");
    case EditorSection::dock:
        return QStringLiteral("Dock");
    case EditorSection::icons:
        return QStringLiteral("Dock Icons");
    case EditorSection::appIcons:
        return QStringLiteral("App Icons");
    case EditorSection::systemAppearance:
        return QStringLiteral("System Appearance");
    case EditorSection::windowPreviews:
        return QStringLiteral("Window Previews");
    case EditorSection::widgets:
        return QStringLiteral("Dock Widgets");
    case EditorSection::permissions:
        return QStringLiteral("Permissions & Security");
    case EditorSection::settings:
        return QStringLiteral("Settings");
    case EditorSection::about:
        return QStringLiteral("About");
    }
    return {};
}

QString EditorSections::symbol(EditorSection section)
{
    switch (section) {
    case EditorSection::overview:
        return QStringLiteral("house");
    case EditorSection::dock:
        return QStringLiteral("dock.rectangle");
    case EditorSection::icons:
        return QStringLiteral("paintbrush");
    case EditorSection::appIcons:
        return QStringLiteral("square.grid.2x2");
    case EditorSection::systemAppearance:
        return QStringLiteral("macwindow");
    case EditorSection::windowPreviews:
        return QStringLiteral("rectangle.on.rectangle");
    case EditorSection::widgets:
        return QStringLiteral("square.grid.2x2.fill");
    case EditorSection::permissions:
        return QStringLiteral("checkmark.shield");
    case EditorSection::settings:
        return QStringLiteral("gearshape");
    case EditorSection::about:
        return QStringLiteral("info.circle");
    }
    return {};
}

std::optional<EditorSection> EditorSections::fromRawValue(const QString& raw)
{
    return caseWithRawValue(allCases(), &EditorSections::rawValue, raw);
}

const QList<EditorSection>& EditorSections::allCases()
{
    static const QList<EditorSection> cases = {
        EditorSection::overview,
        EditorSection::dock,
        EditorSection::icons,
        EditorSection::appIcons,
        EditorSection::systemAppearance,
        EditorSection::windowPreviews,
        EditorSection::widgets,
        EditorSection::permissions,
        EditorSection::settings,
        EditorSection::about,
    };
    return cases;
}
