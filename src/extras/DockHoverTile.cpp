/*
 * Decides whether a Dock element is an app tile and gives it an identity that stays comparable
 * from one hit test to the next.
 */
#include "DockHoverTile.h"

#include "platform/AccessibilityAttributes.h"
#include "platform/MacPath.h"

namespace {

std::optional<QUrl> appUrl(const AXUIElement& element)
{
    const std::optional<QVariant> value = element.attribute(AccessibilityAttributes::url);
    if (!value)
        return std::nullopt;
    QUrl url;
    // The attribute is accepted as a URL or as text; any other type leaves url empty, which the
    // validity check refuses.
    if (value->typeId() == QMetaType::QUrl)
        url = value->toUrl();
    else if (value->typeId() == QMetaType::QString)
        url = QUrl(value->toString());
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    if (!MacPath::hasApplicationExtension(url.path()))
        return std::nullopt;
    return url;
}

} // namespace

std::optional<DockHoverTile> DockHoverTile::from(const AXUIElement& element)
{
    const std::optional<QString> subrole = element.stringAttribute(AccessibilityAttributes::subrole);
    const std::optional<QUrl> url = appUrl(element);
    // The role counts only when there is no subrole at all, and then an app URL is required,
    // because the role alone does not single out apps.
    const bool appTile =
        subrole == QLatin1String("AXApplicationDockItem") ||
        (!subrole && url && element.stringAttribute(AccessibilityAttributes::role) == QLatin1String("AXDockItem"));
    if (!appTile)
        return std::nullopt;
    const QString title = element.stringAttribute(AccessibilityAttributes::title).value_or(QString());
    if (!url && title.isEmpty())
        return std::nullopt;
    return DockHoverTile{element, url, title, url ? Identity::url(*url) : Identity::title(title)};
}
