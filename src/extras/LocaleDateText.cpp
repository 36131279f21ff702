/*
 * Formats dates with ICU in two steps: bestPattern() turns the skeleton into the locale's own
 * pattern, and formatPattern() applies that pattern to the local time. The variant without a day
 * period strips the marker from the pattern between the two steps, so it never has to search
 * finished text for it.
 */
#include "LocaleDateText.h"

#include <memory>
#include <unicode/udat.h>
#include <unicode/udatpg.h>

namespace {

// The pointer refers to the string's own UTF-16 data, so the string must outlive its use and stay
// unchanged meanwhile.
const UChar* chars(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

QString fromChars(const UChar* text, int32_t length)
{
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// If ICU fails, or the pattern does not fit into 128 units, the skeleton itself serves as the
// pattern: its fields still appear, but without the locale's order and punctuation.
QString bestPattern(const QByteArray& localeId, const QString& skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
        udatpg_open(localeId.constData(), &status), udatpg_close);
    if (U_FAILURE(status))
        return skeleton;
    UChar pattern[128];
    const int32_t length =
        udatpg_getBestPattern(generator.get(), chars(skeleton), static_cast<int32_t>(skeleton.size()), pattern,
                              static_cast<int32_t>(std::size(pattern)), &status);
    if (U_FAILURE(status))
        return skeleton;
    return fromChars(pattern, length);
}

bool isSpace(QChar c)
{
    return c.isSpace() || c == QChar(0x202F) || c == QChar(0x00A0);
}

// The pattern without its day-period fields (a, b, B outside quotes) and the blanks that set them apart.
QString withoutDayPeriod(const QString& pattern)
{
    QString kept;
    bool quoted = false;
    bool removed = false;
    for (QChar c : pattern) {
        // A doubled quote, which stands for a literal one, flips the flag twice and leaves it as
        // it was.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('b') || c == QLatin1Char('B'))) {
            while (!kept.isEmpty() && isSpace(kept.back()))
                kept.chop(1);
            removed = true;
            continue;
        }
        // Drops every blank up to the next kept character, which then clears the flag.
        if (removed && isSpace(c))
            continue;
        removed = false;
        kept.append(c);
    }
    return kept.trimmed();
}

QString formatPattern(const QDateTime& date, const QString& pattern, const QByteArray& localeId)
{
    // The local wall-clock time written as if it were universal time, so the fields match the local hour and day.
    const QDateTime local = date.toLocalTime();
    // 09:30 at two hours ahead of UTC is passed on as 09:30 UTC, and the formatter, also set to
    // UTC, writes 9:30 again. Both sides must name the same zone, or the hour shifts. A failure,
    // or a text longer than 256 units, gives an empty string.
    const UDate moment = static_cast<UDate>(QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch());
    const QString zone = QStringLiteral("UTC");
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateFormat, decltype(&udat_close)> formatter(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, localeId.constData(), chars(zone), static_cast<int32_t>(zone.size()),
                  chars(pattern), static_cast<int32_t>(pattern.size()), &status),
        udat_close);
    if (U_FAILURE(status))
        return {};
    UChar text[256];
    const int32_t length =
        udat_format(formatter.get(), moment, text, static_cast<int32_t>(std::size(text)), nullptr, &status);
    if (U_FAILURE(status))
        return {};
    return fromChars(text, length);
}

} // namespace

QString LocaleDateText::format(const QDateTime& date, const QString& skeleton, const QLocale& locale)
{
    const QByteArray localeId = locale.name().toUtf8();
    return formatPattern(date, bestPattern(localeId, skeleton), localeId);
}

QString LocaleDateText::formatWithoutDayPeriod(const QDateTime& date, const QString& skeleton, const QLocale& locale)
{
    const QByteArray localeId = locale.name().toUtf8();
    return formatPattern(date, withoutDayPeriod(bestPattern(localeId, skeleton)), localeId);
}
