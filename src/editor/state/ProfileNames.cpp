/*
 * Trims, measures, shortens and compares profile names. Lengths count grapheme clusters, not
 * UTF-16 units, so a cut does not split a visible character. Names that differ only in case count
 * as the same: taken compares them directly, while unique looks up folded keys.
 */
#include "ProfileNames.h"

#include <QSet>
#include <QTextBoundaryFinder>

namespace {

// Two names are equal ignoring case, as QString::compare takes them, exactly when their keys are equal: each code
// point folded on its own.
QString foldedKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t codePoint = name.at(i).unicode();
        // A surrogate pair is folded as one code point and uses up two units; an unpaired
        // surrogate is folded as it stands.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        const char32_t folded = QChar::toCaseFolded(codePoint);
        if (QChar::requiresSurrogates(folded)) {
            key.append(QChar(QChar::highSurrogate(folded)));
            key.append(QChar(QChar::lowSurrogate(folded)));
        } else {
            key.append(QChar(char16_t(folded)));
        }
    }
    return key;
}

} // namespace

QString ProfileNames::trimmed(const QString& name)
{
    return name.trimmed();
}

int ProfileNames::characterCount(const QString& name)
{
    if (name.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    // Each step ends one cluster, so "e" with a combining accent counts as 1.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString ProfileNames::prefix(const QString& name, int count)
{
    if (count <= 0 || name.isEmpty())
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        // A name shorter than count runs out here and is returned whole.
        if (next == -1)
            break;
        end = next;
    }
    return name.left(end);
}

bool ProfileNames::taken(const QList<DockProfile>& profiles, const QString& name, const std::optional<QUuid>& excluding)
{
    for (const DockProfile& profile : profiles) {
        // Lets a profile keep its own name while it is being edited.
        if (excluding && profile.id == *excluding)
            continue;
        if (profile.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ProfileNames::unique(const QList<DockProfile>& profiles, const QString& name)
{
    // One pass to gather the names: of n profiles at most n candidates are taken, each looked up at once.
    QSet<QString> names;
    names.reserve(profiles.size());
    for (const DockProfile& profile : profiles)
        names.insert(foldedKey(profile.name));
    const QString key = foldedKey(name);
    if (!names.contains(key))
        return name;
    // Folding leaves a space and digits unchanged, so key plus suffix is the folded candidate.
    // With "Dock" and "dock 2" present, "Dock" becomes "Dock 3". The set is finite, so the loop
    // ends.
    for (qsizetype number = 2;; ++number) {
        const QString suffix = QLatin1Char(' ') + QString::number(number);
        if (!names.contains(key + suffix))
            return name + suffix;
    }
}

bool ProfileNames::acceptable(const QList<DockProfile>& profiles, const QString& name,
                              const std::optional<QUuid>& excluding)
{
    const QString clean = trimmed(name);
    const int length = characterCount(clean);
    // The trimmed name is what gets measured and compared, so " Dock " collides with "dock".
    return length >= 1 && length <= longestName && !taken(profiles, clean, excluding);
}

QString ProfileNames::duplicateName(const QList<DockProfile>& profiles, const QString& name)
{
    // The stem is cut before " Copy" is added, so the ending survives a long name. "Dock" gives
    // "Dock Copy", and "Dock Copy 2" when that exists.
    return unique(profiles, prefix(name, duplicateStem) + QStringLiteral(" Copy"));
}
