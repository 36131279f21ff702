/*
 * Maps the glass choices to stored names, to titles for display, and back from a stored name. The
 * stored names end up in saved looks through DockStyle::toJson, so changing one would make
 * existing looks unreadable, while titles can change freely.
 */
#include "Glass.h"

#include "platform/RawValues.h"

QString Glasses::rawValue(Glass glass)
{
    switch (glass) {
    case Glass::system:
        return QStringLiteral("system");
    case Glass::clear:
        return QStringLiteral("clear");
    case Glass::opaque:
        return QStringLiteral("opaque");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("system");
}

QString Glasses::title(Glass glass)
{
    switch (glass) {
    case Glass::system:
        return QStringLiteral("System");
    case Glass::clear:
        return QStringLiteral("More translucent");
    case Glass::opaque:
        return QStringLiteral("Less translucent");
    }
    return QStringLiteral("System");
}

std::optional<Glass> Glasses::fromRawValue(const QString& raw)
{
    return caseWithRawValue(allCases(), &Glasses::rawValue, raw);
}

const QList<Glass>& Glasses::allCases()
{
    // A new case must be added here too, or fromRawValue could not find its name.
    static const QList<Glass> cases{Glass::system, Glass::clear, Glass::opaque};
    return cases;
}
