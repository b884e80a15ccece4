/*
 * Converts between slider values, track fractions and pixel positions. The static functions hold
 * the arithmetic, and the object feeds its stored properties to them. Setters go through assign(),
 * which raises the one changed() signal that the derived properties share. The value is stored
 * unclamped, so widening the bounds later can bring it back.
 */
#include "value_slider_math.h"

#include <algorithm>
#include <cmath>

ValueSliderMath::ValueSliderMath(QObject *parent) : QObject(parent)
{
}

double ValueSliderMath::clamp(double value, double min, double max)
{
    // Written as a negation so that a NaN bound also counts as an empty range.
    if (!(max > min))
        return min;
    if (std::isnan(value))
        return min;
    return std::clamp(value, min, max);
}

double ValueSliderMath::fractionOf(double value, double min, double max)
{
    if (!(max > min))
        return 0;
    return std::clamp((clamp(value, min, max) - min) / (max - min), 0.0, 1.0);
}

double ValueSliderMath::labelLeft(double fraction, double width)
{
    // At width 300, fraction 0 gives 24 - 60 = -36 and 0.5 gives 126 + 24 - 60 = 90.
    return fraction * (width - 2 * trackInset) + trackInset - labelBoxWidth / 2;
}

double ValueSliderMath::snap(double value, double min, double max, int divisions)
{
    const double v = clamp(value, min, max);
    if (divisions <= 0 || !(max > min))
        return v;
    const double step = (max - min) / divisions;
    // From 0 to 10 in 4 divisions the step is 2.5: 6 is 2.4 steps, rounds to 2 and gives 5.
    return std::clamp(min + std::round((v - min) / step) * step, min, max);
}

QString ValueSliderMath::format(double value, int decimals)
{
    return QString::number(value, 'f', std::max(0, decimals));
}

template<typename T> void ValueSliderMath::assign(T &field, T v)
{
    if (field == v)
        return;
    field = v;
    Q_EMIT changed();
}

void ValueSliderMath::setValue(double v)
{
    assign(m_value, v);
}
void ValueSliderMath::setMin(double v)
{
    assign(m_min, v);
}
void ValueSliderMath::setMax(double v)
{
    assign(m_max, v);
}
void ValueSliderMath::setDivisions(int v)
{
    assign(m_divisions, std::max(0, v));
}
void ValueSliderMath::setDecimals(int v)
{
    assign(m_decimals, v);
}
void ValueSliderMath::setWidth(double v)
{
    assign(m_width, v);
}

double ValueSliderMath::stepSize() const
{
    if (m_divisions <= 0 || !(m_max > m_min))
        return 0;
    return (m_max - m_min) / m_divisions;
}

double ValueSliderMath::valueAt(double x) const
{
    const double track = m_width - 2 * trackInset;
    // With no room for a track the result is min; otherwise points beyond an end select that end.
    const double t = track > 0 ? std::clamp((x - trackInset) / track, 0.0, 1.0) : 0.0;
    return snap(m_min + t * (m_max - m_min), m_min, m_max, m_divisions);
}
