/*
 * Runs a caller-supplied decode function on one worker thread and hands each result out once.
 * `add` lists files and starts the thread when there is first something to do, `run` works through
 * the queue from the front, and `take` removes a finished picture or withdraws a file not yet
 * begun. They share the entry table, the queue and the count of finished pictures under one mutex,
 * and one condition variable wakes both the worker and waiting callers. Stopping is final: a later
 * `add` does nothing.
 */
#include "tiles/icon_prefetch.h"

#include <utility>

IconPrefetch::IconPrefetch(std::function<QImage(const QString &)> decode)
    : m_decode(std::move(decode))
{
}

IconPrefetch::~IconPrefetch()
{
    stop();
}

void IconPrefetch::add(const QStringList &files)
{
    {
        const std::lock_guard lock(m_lock);
        if (m_stopped)
            return;
        for (const QString &file : files) {
            if (file.isEmpty() || m_entries.contains(file))
                continue;
            m_entries.insert(file, Entry {});
            m_order.push_back(file);
        }
        if (!m_thread.joinable() && !m_order.empty())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

std::optional<QImage> IconPrefetch::take(const QString &file)
{
    std::unique_lock lock(m_lock);
    auto found = m_entries.find(file);
    if (found == m_entries.end())
        return std::nullopt;
    if (found->state == State::Queued) {
        // The thread skips a file that is no longer listed.
        m_entries.erase(found);
        return std::nullopt;
    }
    // The lock is released during the wait and the table may change, so the entry is looked up
    // afresh each time; an iterator from before could be stale.
    m_changed.wait(lock, [&] {
        found = m_entries.find(file);
        return found == m_entries.end() || found->state == State::Done;
    });
    if (found == m_entries.end())
        return std::nullopt;
    QImage image = std::move(found->image);
    m_entries.erase(found);
    --m_done;
    lock.unlock();
    // A place for one more picture ahead.
    m_changed.notify_all();
    if (image.isNull())
        return std::nullopt;
    return image;
}

void IconPrefetch::stop()
{
    std::thread ending;
    {
        const std::lock_guard lock(m_lock);
        m_stopped = true;
        m_order.clear();
        // A file being decoded stays listed until it is done, for a `take` waiting on it.
        m_entries.removeIf(
                [](const auto &entry) { return entry.value().state != State::Decoding; });
        m_done = 0;
        // Moved out so that the join runs without the lock, which the worker needs to store its
        // last picture.
        ending = std::move(m_thread);
    }
    m_changed.notify_all();
    if (ending.joinable())
        ending.join();
    const std::lock_guard lock(m_lock);
    m_entries.clear();
    m_done = 0;
}

int IconPrefetch::waiting() const
{
    const std::lock_guard lock(m_lock);
    return m_done;
}

void IconPrefetch::run()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        // With 12 pictures done the worker sleeps until a `take` brings the count to 11.
        m_changed.wait(lock, [this] { return m_stopped || (!m_order.empty() && m_done < kAhead); });
        if (m_stopped)
            return;
        const QString file = m_order.front();
        m_order.pop_front();
        auto entry = m_entries.find(file);
        if (entry == m_entries.end() || entry->state != State::Queued)
            continue;
        entry->state = State::Decoding;
        lock.unlock();
        QImage image = m_decode(file);
        lock.lock();
        // Still listed: only `take` and `stop` drop entries, and both leave one being decoded.
        entry = m_entries.find(file);
        entry->image = std::move(image);
        entry->state = State::Done;
        ++m_done;
        m_changed.notify_all();
    }
}
