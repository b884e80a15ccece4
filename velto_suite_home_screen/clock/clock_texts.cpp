/*
 * Turns a date or a time into fixed English text from two constant name tables. The formatters
 * build on one another: the full date joins the weekday name to the month-and-day text.
 */
#include "clock/clock_texts.h"

#include <array>

namespace {
constexpr std::array<const char *, 7> kWeekdays {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};
constexpr std::array<const char *, 12> kMonths {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
} // namespace

QString weekdayName(int dayOfWeek)
{
    // The numbering starts at 1 and the table at 0, so 7 reads index 6. An invalid QDate reports 0
    // and ends here.
    if (dayOfWeek < 1 || dayOfWeek > int(kWeekdays.size()))
        return {};
    return QString::fromLatin1(kWeekdays[size_t(dayOfWeek - 1)]);
}

QString monthName(int month)
{
    if (month < 1 || month > int(kMonths.size()))
        return {};
    return QString::fromLatin1(kMonths[size_t(month - 1)]);
}

QString clockTime(const QTime &time)
{
    // 13 becomes 1, while 0 and 12 both become 0, which is then written as 12.
    const int hour = time.hour() % 12;
    return QString::number(hour == 0 ? 12 : hour) + u':'
            + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString clockMonthDay(const QDate &date)
{
    return monthName(date.month()) + u' ' + QString::number(date.day());
}

QString clockDate(const QDate &date)
{
    return weekdayName(date.dayOfWeek()) + QStringLiteral(", ") + clockMonthDay(date);
}
