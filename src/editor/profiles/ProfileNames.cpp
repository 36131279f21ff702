/*
 * Measures, cuts and compares profile names. Lengths are counted in grapheme clusters, what a
 * reader sees as one character, and not in QChars. acceptable() judges a typed name, while
 * unique() and duplicateName() make one that is free in the given list.
 */
#include "ProfileNames.h"

#include <QTextBoundaryFinder>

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
    // Each step passes one character until -1 marks the end: an "e" followed by a combining accent
    // is two QChars but counts as 1.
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
        if (next == -1)
            break;
        // Moves only to whole boundaries, so the cut never splits a character; a name shorter than
        // count comes back whole.
        end = next;
    }
    return name.left(end);
}

bool ProfileNames::taken(const QList<DockProfile>& profiles, const QString& name, const std::optional<QUuid>& excluding)
{
    for (const DockProfile& profile : profiles) {
        // Lets a profile keep its own name while it is being renamed.
        if (excluding && profile.id == *excluding)
            continue;
        if (profile.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ProfileNames::unique(const QList<DockProfile>& profiles, const QString& name)
{
    if (!taken(profiles, name))
        return name;
    // With "Work" and "work 2" in the list, "Work" becomes "Work 3". The list is finite, so a free
    // number is always reached.
    for (qsizetype number = 2;; ++number) {
        const QString candidate = name + QLatin1Char(' ') + QString::number(number);
        if (!taken(profiles, candidate))
            return candidate;
    }
}

bool ProfileNames::acceptable(const QList<DockProfile>& profiles, const QString& name,
                              const std::optional<QUuid>& excluding)
{
    const QString clean = trimmed(name);
    const int length = characterCount(clean);
    return length >= 1 && length <= longestName && !taken(profiles, clean, excluding);
}

QString ProfileNames::duplicateName(const QList<DockProfile>& profiles, const QString& name)
{
    return unique(profiles, prefix(name, duplicateStem) + QStringLiteral(" Copy"));
}
