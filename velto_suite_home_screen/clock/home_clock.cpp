/*
 * Serves QML the clock texts and sizes, read afresh from the state and the settings on each call,
 * and hands changes back to the settings. Without a state the texts are empty, without settings
 * the getters fall back to fixed values and the operations do nothing.
 */
#include "clock/home_clock.h"

#include "clock/clock_texts.h"

#include <algorithm>

QString HomeClock::time() const
{
    return state() ? clockTime(state()->now().time()) : QString();
}

QString HomeClock::date() const
{
    return state() ? clockDate(state()->now().date()) : QString();
}

QString HomeClock::monthDay() const
{
    return state() ? clockMonthDay(state()->now().date()) : QString();
}

QString HomeClock::weekday() const
{
    return state() ? weekdayName(state()->now().date().dayOfWeek()) : QString();
}

double HomeClock::timeSize() const
{
    return settings() ? settings()->timeSize() : kTimeMin;
}

double HomeClock::dateSize() const
{
    return settings() ? settings()->dateSize() : kDateMin;
}

bool HomeClock::dateBesideTime() const
{
    return settings() ? settings()->dateBesideTime() : true;
}

void HomeClock::setTimeSize(double value)
{
    // The value is clamped before it is passed on, so 200 arrives as 120 and 10 as 32.
    if (settings())
        settings()->sizes(std::clamp(value, kTimeMin, kTimeMax), std::nullopt, std::nullopt);
}

void HomeClock::setDateSize(double value)
{
    if (settings())
        settings()->sizes(std::nullopt, std::clamp(value, kDateMin, kDateMax), std::nullopt);
}

void HomeClock::sizeEnd()
{
    if (settings())
        settings()->saveFromView();
}

void HomeClock::moveDate(bool beside)
{
    if (settings())
        settings()->setDateBesideTimeFromView(beside);
}
