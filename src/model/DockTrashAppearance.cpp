/*
 * Reads the Trash state from the Dock's preferences and the icon darkness from the any-application
 * domain, afresh on each call to current. The decision itself sits in prefersDarkIcon, which reads
 * no preferences and depends on its arguments alone.
 */
#include "DockTrashAppearance.h"

#include "DockLayout.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"

bool DockTrashAppearance::prefersDarkIcon(const std::optional<QString>& style, bool systemIsDark)
{
    // An absent style equals neither string and so ends at false.
    if (style == QStringLiteral("RegularDark"))
        return true;
    if (style == QStringLiteral("RegularAutomatic"))
        return systemIsDark;
    return false;
}

DockTrashAppearance DockTrashAppearance::current()
{
    DockTrashAppearance appearance;
    // When the key holds no number, state stays absent rather than claiming an empty Trash.
    if (const std::optional<double> full = PropertyList::number(DockLayout::read(QStringLiteral("trash-full"))))
        appearance.state = *full != 0 ? TrashIconState::full : TrashIconState::empty;

    appearance.dark = iconsAreDark();
    return appearance;
}

bool DockTrashAppearance::iconsAreDark()
{
    const QVariantMap global = PreferenceDomain(PreferenceDomain::anyApplicationName()).values();
    const QVariant theme = global.value(QStringLiteral("AppleIconAppearanceTheme"));
    std::optional<QString> style;
    // The type is checked first because QVariant would convert a number to a string as well.
    if (theme.typeId() == QMetaType::QString)
        style = theme.toString();
    const QVariant interface = global.value(QStringLiteral("AppleInterfaceStyle"));
    const bool dark = interface.typeId() == QMetaType::QString && interface.toString() == QStringLiteral("Dark");
    return prefersDarkIcon(style, dark);
}
