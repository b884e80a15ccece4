#pragma once

// The clock section's texts. Fixed English: the screen has no locale of its own.

#include <QDate>
#include <QString>
#include <QTime>

// "Monday" for 1 ... "Sunday" for 7 (QDate::dayOfWeek numbering); empty outside.
QString weekdayName(int dayOfWeek);
// "January" for 1 ... "December" for 12; empty outside.
QString monthName(int month);

// 12-hour clock without a leading zero and without a marker: 00:05 -> "12:05", 13:07 -> "1:07".
QString clockTime(const QTime &time);
// "March 9".
QString clockMonthDay(const QDate &date);
// "Monday, March 9".
QString clockDate(const QDate &date);
