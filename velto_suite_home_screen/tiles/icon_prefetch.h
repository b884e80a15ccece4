#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Decodes icon files on a thread of its own, ahead of the views that will ask for them. The
// first screen's tiles are built one after the other on the UI thread, each reading its icon in
// place, while the other core has nothing to do: decoded here in the order they are shown, the
// pictures are ready by the time their tiles ask. Only a few decoded pictures wait at a time
// (`kAhead`), so files queued that no view asks for cost little memory, until `stop` drops them.
class IconPrefetch {
public:
    // How many decoded pictures may wait for their views at once.
    static constexpr int kAhead = 12;

    // `decode` reads a file at its own size (a null image when it cannot); it runs on the
    // prefetch thread.
    explicit IconPrefetch(std::function<QImage(const QString &)> decode);
    ~IconPrefetch();
    IconPrefetch(const IconPrefetch &) = delete;
    IconPrefetch &operator=(const IconPrefetch &) = delete;

    // Queues files to decode, in this order; a file already queued keeps its place. Nothing is
    // queued once stopped.
    void add(const QStringList &files);
    // The decoded picture of `file`, taken (a second call gives none): waits while it is being
    // decoded. None when it was never queued, could not be read, or was not started yet (it is
    // then left to the caller, who would otherwise wait for the queue before it).
    std::optional<QImage> take(const QString &file);
    // Drops what is queued and decoded, and ends the thread once the file in hand is done.
    void stop();

    // How many decoded pictures wait to be taken.
    int waiting() const;

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        QImage image;
    };
    void run();

    const std::function<QImage(const QString &)> m_decode;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    QHash<QString, Entry> m_entries;
    std::deque<QString> m_order;
    int m_done = 0;
    bool m_stopped = false;
    std::thread m_thread;
};
