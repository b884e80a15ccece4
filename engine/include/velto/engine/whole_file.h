#pragma once

// Files that are replaced whole: a reader, or the next start after a crash or a power cut, finds
// the old file or the new one, never a mix. The bytes go to a fixed temporary name beside the
// target (the target's name followed by ".part"), are flushed and synced, the temporary file is
// renamed over the target and the folder is synced. A writer killed half-way leaves only the
// temporary file, which removeStrayTemporaries() deletes at the next start.

#include "velto/engine/export.h"

#include <QByteArray>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velto::engine {

// The temporary file a target is written through: the target's path followed by ".part".
VELTO_ENGINE_EXPORT QString temporaryPathOf(const QString &target);

// Replaces target with bytes (see above), creating its folder when it is missing. Blocks on the
// disk, so it belongs off the UI thread. Any thread or process may write the same target at the
// same time: they take turns on a lock of the temporary file. Returns what failed, or an empty
// text; on failure the old target is left as it was and no temporary file remains.
VELTO_ENGINE_EXPORT QString writeFileWhole(const QString &target, const QByteArray &bytes);

// Deletes the temporary files a killed writer left in folder: regular files whose whole name
// matches temporaryName, skipping any that a live writer holds. Returns the names deleted.
VELTO_ENGINE_EXPORT QStringList removeStrayTemporaries(const QString &folder,
                                                       const QRegularExpression &temporaryName);

// Writes files whole on a thread of its own, in the order they were asked for, and reports each
// outcome through finished() on the thread this object lives in. Outcomes still on their way
// when the object goes are dropped with it.
class VELTO_ENGINE_EXPORT FileWriter : public QObject {
    Q_OBJECT

public:
    // Makes the file's bytes on the writer thread, so that encoding stays off the UI thread
    // too. An exception it throws fails that write with its message.
    using Contents = std::function<QByteArray()>;
    enum class Queued {
        Keep, // every write asked for runs
        Replace, // a write of the same file still waiting to start is dropped for this one
    };

    explicit FileWriter(QObject *parent = nullptr);
    // Waits for every write asked for.
    ~FileWriter() override;

    // Returns the write's ticket, as finished() reports it.
    quint64 write(const QString &path, Contents contents, Queued queued = Queued::Keep);
    // Blocks until every write asked for has ended (their finished() still arrive through the
    // event loop).
    void waitForDone();
    // Whether a write runs or waits.
    bool busy() const;

Q_SIGNALS:
    // error is empty when the file was written; a write dropped for a newer one reports nothing.
    void finished(quint64 ticket, const QString &path, const QString &error);

private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;
};

} // namespace velto::engine
