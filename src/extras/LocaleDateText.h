#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Dates as the locale writes a set of fields: the skeleton names the fields (Unicode date-field symbols, as
// "EEEEMMMd" for weekday, abbreviated month and day) and the locale decides their order, forms and punctuation.
// The date is shown in local time.
namespace LocaleDateText {

QString format(const QDateTime& date, const QString& skeleton, const QLocale& locale = QLocale());
// The same without the day-period marker (AM, PM) that a 12-hour locale writes beside the hour.
QString formatWithoutDayPeriod(const QDateTime& date, const QString& skeleton, const QLocale& locale = QLocale());

} // namespace LocaleDateText
