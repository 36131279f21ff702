#include "HelperCommandLine.h"

#include "model/DockAppIcon.h"
#include "model/DockArtwork.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QLocale>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

QString helperInteger(double value)
{
    return QString::number(Numbers::clampedInteger(value, INT_MIN, INT_MAX));
}

// The shortest text that reads back as the same value, always with a fractional part.
QString helperReal(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// The images the helper reads: the background (faded to its opacity) and the Trash's two pictures.
Result<QStringList> imageOptions(const DockThemeDetails& details)
{
    QStringList list;
    if (details.artwork && (!details.imageOpacity || *details.imageOpacity > 0)) {
        const Result<DockArtwork> faded =
            DockArtwork{details.artworkName.value_or(QString()), *details.artwork}.withOpacity(
                details.imageOpacity.value_or(100));
        if (!faded)
            return faded.error();
        const Result<QString> file = faded->fileURL();
        if (!file)
            return file.error();
        list << QStringLiteral("--image") << *file;
    }
    for (const auto& [option, state] : {std::pair{QStringLiteral("--trash-empty"), TrashIconState::empty},
                                        std::pair{QStringLiteral("--trash-full"), TrashIconState::full}}) {
        const std::optional<DockArtwork>& trash = details.trashArtwork(state);
        if (!trash)
            continue;
        const Result<QString> file = trash->fileURL();
        if (!file)
            return file.error();
        list << option << *file;
    }
    return list;
}

// "--dock-icon <identifier> <real path>" per app while the helper's 4096-byte table has room; paths of more than
// 511 bytes never fit.
Result<void> perAppOptions(const DockThemeDetails& details, HelperCommandLine::Arguments& result)
{
    int budget = 8;
    for (const DockAppIcon& icon : details.appIcons.value_or(QList<DockAppIcon>())) {
        const Result<DockArtwork> shown = icon.artworkForDock();
        if (!shown)
            return shown.error();
        const Result<QString> file = shown->fileURL();
        if (!file)
            return file.error();
        char* resolved = ::realpath(QFile::encodeName(*file).constData(), nullptr);
        if (!resolved)
            return FileError{FileError::Code::ReadNoSuchFile, *file};
        const QString path = QFile::decodeName(resolved);
        std::free(resolved);
        const qsizetype pathBytes = path.toUtf8().size();
        const qsizetype cost = (icon.bundleIdentifier.toUtf8().size() + pathBytes + 9 + 3) / 4 * 4;
        if (pathBytes > 511 || budget + cost > 4096) {
            ++result.skipped;
            continue;
        }
        result.arguments << QStringLiteral("--dock-icon") << icon.bundleIdentifier << path;
        budget += static_cast<int>(cost);
    }
    return {};
}

} // namespace

Result<HelperCommandLine::Arguments> HelperCommandLine::dock(const DockStyle& style,
                                                             const std::optional<DockThemeDetails>& details,
                                                             const std::optional<QString>& catalogFolder)
{
    Arguments result;
    result.arguments << QStringLiteral("--glass") << Glasses::rawValue(style.glass);
    if (style.radius)
        result.arguments << QStringLiteral("--radius") << QString::number(*style.radius);
    if (catalogFolder)
        result.arguments << QStringLiteral("--dock-icon-directory") << *catalogFolder;
    if (!details)
        return result;
    const Result<Arguments> options = themeOptions(*details);
    if (!options)
        return options.error();
    result.arguments += options->arguments;
    result.skipped += options->skipped;
    return result;
}

Result<HelperCommandLine::Arguments> HelperCommandLine::themeOptions(const DockThemeDetails& details)
{
    Arguments result;
    QStringList& list = result.arguments;
    list << QStringLiteral("--opacity") << helperInteger(details.effectiveGlassOpacity());
    list << QStringLiteral("--separator") << helperInteger(details.separator);
    list << QStringLiteral("--border-width") << helperReal(details.borderWidth);
    list << QStringLiteral("--border") << details.borderColor;
    if (details.customIndicator)
        list << QStringLiteral("--indicator") << details.indicatorColor;
    if (details.customIndicatorSize)
        list << QStringLiteral("--indicator-size") << helperReal(details.indicatorSize);
    if (details.customBadge)
        list << QStringLiteral("--badge") << details.badgeColor;
    if (details.hideLabels)
        list << QStringLiteral("--hide-labels");
    if (details.iconShadow) {
        list << QStringLiteral("--shadow") << helperInteger(details.shadowOpacity);
        list << QStringLiteral("--shadow-radius") << helperReal(details.shadowRadius);
    }
    const Result<QStringList> images = imageOptions(details);
    if (!images)
        return images.error();
    list += *images;
    if (Result<void> perApp = perAppOptions(details, result); !perApp)
        return perApp.error();
    return result;
}

QStringList HelperCommandLine::finderSelection(int radius)
{
    return {QStringLiteral("--target"), QStringLiteral("finder"), QStringLiteral("--radius"), QString::number(radius)};
}
