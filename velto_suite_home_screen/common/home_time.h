#pragma once

#include <QDateTime>
#include <QtGlobal>

// The one clock of the home core: the time the screen shows, launch records, the refresh
// throttle and the ids of new bars all read it, so a test that sets it sets all of them. It is
// the system clock unless a HomeTime::Fake exists. Read on the UI thread only.
namespace HomeTime {

// Microseconds since the epoch.
qint64 micros();
// Milliseconds since the epoch.
qint64 millis();
// The local date and time.
QDateTime now();

// A clock that stands still until it is set or moved, in place of the system clock for as long
// as the object lives. One at a time.
class Fake {
public:
    // At the epoch.
    Fake();
    explicit Fake(const QDateTime &start);
    ~Fake();
    Fake(const Fake &) = delete;
    Fake &operator=(const Fake &) = delete;

    Fake &operator=(const QDateTime &time);
    void setMillis(qint64 millis) { m_micros = millis * 1000; }
    void setMicros(qint64 micros) { m_micros = micros; }
    void advance(qint64 millis) { m_micros += millis * 1000; }
    qint64 micros() const { return m_micros; }

private:
    qint64 m_micros;
};

} // namespace HomeTime
