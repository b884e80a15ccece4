/*
 * Reads the time in microseconds from a living Fake or else the system clock, and derives
 * milliseconds and the local date from that one reading.
 */
#include "common/home_time.h"

#include <chrono>

namespace HomeTime {

namespace {

const Fake *g_fake = nullptr;

} // namespace

qint64 micros()
{
    if (g_fake)
        return g_fake->micros();
    using namespace std::chrono;
    return static_cast<qint64>(
            duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

qint64 millis()
{
    // Rounded down, also before the epoch, as the system's own millisecond reading is.
    const qint64 reading = micros();
    // Division alone rounds towards zero: -1 would give 0. Adding 999 first gives -1 for -1 and
    // for -1000, and -2 for -1001.
    return reading >= 0 ? reading / 1000 : -((-reading + 999) / 1000);
}

QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(millis(), Qt::LocalTime);
}

Fake::Fake() : Fake(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
}

Fake::Fake(const QDateTime &start) : m_micros(start.toMSecsSinceEpoch() * 1000)
{
    // The destructor clears the pointer without restoring an earlier clock, so two must not
    // overlap.
    Q_ASSERT(!g_fake);
    g_fake = this;
}

Fake::~Fake()
{
    g_fake = nullptr;
}

Fake &Fake::operator=(const QDateTime &time)
{
    setMillis(time.toMSecsSinceEpoch());
    return *this;
}

} // namespace HomeTime
