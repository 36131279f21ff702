/*
 * Derives what the page shows from its state and the draft, and applies edits to the draft it is
 * handed, keeping no state between calls. A 0 in a shape control stands for an empty optional in
 * the draft, and saved or chosen apps get their lower-cased bundle identifier as id. The list made
 * by choices() is the common base: selected() looks ids up in it, while shown() and reconciled()
 * take such a list as an argument.
 */
#include "DockIconsRules.h"

#include "editor/state/DockIconStyle.h"
#include "platform/BundleInfo.h"
#include "platform/BundleLookup.h"
#include "platform/MacPath.h"

#include <QCollator>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace {

// Case- and accent-blind text for the search.
QString folded(const QString& text)
{
    // Form D splits an accented letter into the letter and a combining mark, and the loop drops
    // the marks: "Café" becomes "cafe". Without the split, "é" would be one character and survive.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain.toCaseFolded();
}

} // namespace

const QList<DockIconsRules::ShapeChoice>& DockIconsRules::shapeChoices()
{
    static const QList<ShapeChoice> choices{
        {QStringLiteral("Original"), 0, 7}, {QStringLiteral("Squircle"), 40, 10}, {QStringLiteral("Circle"), 100, 15}};
    return choices;
}

void DockIconsRules::setGlobalShape(DockThemeDetails& draft, int value)
{
    draft.allIconRadiusPercent = value == 0 ? std::nullopt : std::optional(value);
}

IconTheme DockIconsRules::effect(const DockThemeDetails& draft)
{
    if (draft.iconTheme)
        return *draft.iconTheme;
    IconTheme theme;
    theme.name = newThemeName;
    return theme;
}

// Choosing Original drops the whole theme, its name included, so effect() next returns a fresh
// theme with the default name.
void DockIconsRules::setEffect(DockThemeDetails& draft, const IconTheme& theme)
{
    if (theme.effect == IconTheme::Effect::original)
        draft.iconTheme.reset();
    else
        draft.iconTheme = theme;
}

IconTheme DockIconsRules::sheetTheme(const DockThemeDetails& draft)
{
    IconTheme theme = effect(draft);
    // The draft's global radius replaces whatever shape the stored theme carries, and no radius
    // becomes 0. Only the copy is changed.
    theme.shape = draft.allIconRadiusPercent.value_or(0);
    return theme;
}

QString DockIconsRules::shapeValue(int value)
{
    if (value == 0)
        return QStringLiteral("Original");
    return QStringLiteral("%1 percent %2")
        .arg(std::abs(value))
        .arg(value < 0 ? QStringLiteral("squarer") : QStringLiteral("rounder"));
}

// Unlike shapeValue() this has no case for 0, which would read "0% rounder", so it suits only apps
// that have a shape.
QString DockIconsRules::individualShapeLine(int value)
{
    return QStringLiteral("Individual shape · %1% %2")
        .arg(std::abs(value))
        .arg(value < 0 ? QStringLiteral("squarer") : QStringLiteral("rounder"));
}

// Sources are added in order of precedence, and the first one to claim an id wins. An app in the
// Dock that also has a saved entry therefore appears once, as the Dock's item.
QList<DockIconItem> DockIconsRules::choices(const DockIconsPageState& page, const DockThemeDetails& draft)
{
    QList<DockIconItem> list = page.dockIconItems;
    QSet<QString> ids;
    for (const DockIconItem& item : list)
        ids.insert(item.id);
    if (page.additionalDockIcon && !ids.contains(page.additionalDockIcon->id)) {
        list.append(*page.additionalDockIcon);
        ids.insert(page.additionalDockIcon->id);
    }
    for (const DockAppIcon& icon : draft.appIcons.value_or(QList<DockAppIcon>())) {
        const QString id = icon.bundleIdentifier.toLower();
        if (ids.contains(id))
            continue;
        ids.insert(id);
        std::optional<QString> url;
        // An app that cannot be found is still listed, just without a path, so its saved settings
        // stay within reach.
        if (const std::optional<QUrl> installed = BundleLookup::urlForApplication(icon.bundleIdentifier))
            url = installed->toLocalFile();
        list.append({id, icon.appName, url, savedKind, icon.bundleIdentifier});
    }
    return list;
}

QList<DockIconItem> DockIconsRules::shown(const QList<DockIconItem>& choices, const QString& search)
{
    const QString wanted = folded(search.trimmed());
    // A search of nothing but spaces is empty after trimming and returns the full list.
    if (wanted.isEmpty())
        return choices;
    QList<DockIconItem> list;
    for (const DockIconItem& item : choices) {
        if (folded(item.name).contains(wanted))
            list.append(item);
    }
    return list;
}

std::optional<DockIconItem> DockIconsRules::selected(const DockIconsPageState& page, const DockThemeDetails& draft)
{
    if (!page.selectedDockIconID)
        return std::nullopt;
    for (const DockIconItem& item : choices(page, draft)) {
        if (item.id == *page.selectedDockIconID)
            return item;
    }
    return std::nullopt;
}

std::optional<DockAppIcon> DockIconsRules::entry(const DockThemeDetails& draft, const QString& bundleIdentifier)
{
    for (const DockAppIcon& icon : draft.appIcons.value_or(QList<DockAppIcon>())) {
        if (icon.bundleIdentifier.compare(bundleIdentifier, Qt::CaseInsensitive) == 0)
            return icon;
    }
    return std::nullopt;
}

// The three passes keep the ranking: a match of higher rank late in the list must beat one of
// lower rank before it. With Mail and Notes as choices and a selection that is gone, a remembered
// Notes wins although Mail comes first; with nothing remembered, Mail is taken. Items without a
// bundle identifier are not picked by the last pass.
std::optional<QString> DockIconsRules::reconciled(const QList<DockIconItem>& choices,
                                                  const std::optional<QString>& selected, const QString& last)
{
    for (const DockIconItem& item : choices) {
        if (selected && item.id == *selected)
            return selected;
    }
    for (const DockIconItem& item : choices) {
        if (item.id == last)
            return item.id;
    }
    for (const DockIconItem& item : choices) {
        if (item.bundleIdentifier)
            return item.id;
    }
    return std::nullopt;
}

std::optional<QString> DockIconsRules::setShape(DockThemeDetails& draft, int percent, const DockIconItem& item,
                                                const QString& bundleIdentifier)
{
    // Edits go to a copy that is assigned back only on success, which is what leaves the draft
    // unchanged when a sentence is returned.
    QList<DockAppIcon> icons = draft.appIcons.value_or(QList<DockAppIcon>());
    for (qsizetype at = 0; at < icons.size(); ++at) {
        DockAppIcon& icon = icons[at];
        if (icon.bundleIdentifier.compare(bundleIdentifier, Qt::CaseInsensitive) != 0)
            continue;
        // At 0 an entry with custom artwork loses only its radius, so the artwork survives; any
        // other entry is removed. The return below must follow directly, since removal invalidates
        // both the reference and the index.
        if (percent != 0)
            icon.cornerRadiusPercent = percent;
        else if (icon.hasCustomArtwork())
            icon.cornerRadiusPercent.reset();
        else
            icons.removeAt(at);
        draft.appIcons = icons;
        return std::nullopt;
    }
    // This comes before the limit check, so resetting an app without an entry succeeds even when
    // the list is full. The limit concerns new entries only; existing ones were handled above.
    if (percent == 0)
        return std::nullopt;
    if (icons.size() >= DockAppIcon::limit)
        return DockIconStyle::limitMessage();
    // A new entry needs artwork, so the app's present icon is stored with it.
    const std::optional<QImage> image = item.image();
    const std::optional<DockArtwork> artwork =
        image ? DockIconItem::artwork(*image, DockAppIcon::existingAppIconName()) : std::nullopt;
    if (!artwork)
        return QStringLiteral("Couldn’t read the existing %1 icon.").arg(item.name);
    icons.append({bundleIdentifier, item.name, *artwork, percent, true});
    draft.appIcons = icons;
    return std::nullopt;
}

std::optional<QString> DockIconsRules::shapeNote(const DockThemeDetails& draft, const QString& bundleIdentifier)
{
    // An entry with artwork but no radius still gets a note, because its shape comes from
    // elsewhere.
    const std::optional<DockAppIcon> own = entry(draft, bundleIdentifier);
    if (own && own->cornerRadiusPercent)
        return std::nullopt;
    return draft.allIconRadiusPercent ? usesGlobal : usesOriginal;
}

std::optional<DockIconItem> DockIconsRules::chosenApp(const QString& macPath)
{
    QString path = macPath;
    // "/Applications/Mail.app//" is cut to "/Applications/Mail.app"; the size check keeps a lone
    // "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const std::optional<BundleInfo> bundle = BundleInfo::open(path);
    const std::optional<QString> identifier = bundle ? bundle->bundleIdentifier() : std::nullopt;
    if (!identifier)
        return std::nullopt;
    QString name = MacPath::lastComponent(path);
    const QString extension = MacPath::extension(path);
    // The extra 1 is the dot: "Mail.app" loses four characters and leaves "Mail".
    if (!extension.isEmpty())
        name.chop(extension.size() + 1);
    return DockIconItem{identifier->toLower(), name, path, chosenKind, *identifier};
}

DockStyle DockIconsRules::sampleStyle(const DockStyle& appliedPreview, const DockThemeDetails& draft, bool blocked)
{
    DockStyle style = appliedPreview;
    if (blocked)
        return style;
    DockThemeDetails details = style.details.value_or(DockThemeDetails());
    // The merge works on a copy, so if it returns a problem the sample keeps the applied details.
    if (!DockIconStyle::merge(draft, details))
        style.details = details;
    return style;
}
