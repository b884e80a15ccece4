#pragma once

// The per-user preferences file: one JSON object whose members are our keys with the prefix
// "veltohs." in front. The file is read once, on first use; reads are served from memory.
//
// Writing never blocks the UI thread: every change updates memory at once and marks the file
// dirty; the dirty state is written by the store's FileWriter, one whole-file replace at a time,
// so a crash leaves either the old or the new file (and a temporary file that the next start
// deletes). Changes made in the same event-loop turn share one write. flushed() completes, on
// the UI thread, once the file holds every change made before the call.
//
// A file that exists but cannot be read (permissions, an I/O error) is never written over: the
// program runs on the defaults and keeps its changes in memory. A file that was read but is not
// a JSON object is moved aside by the first write.

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <velto/engine/whole_file.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

enum class PrefStatus {
    Ok,
    Missing,
    WrongType, // the key is stored with another type than asked for
};

template<typename T> struct PrefValue {
    PrefStatus status = PrefStatus::Missing;
    T value {};

    bool ok() const { return status == PrefStatus::Ok; }
    const T &valueOr(const T &fallback) const { return ok() ? value : fallback; }
};

class PreferencesStore : public QObject {
    Q_OBJECT

public:
    static constexpr const char *kPrefix = "veltohs.";
    static constexpr const char *kFileName = "preferences.json";

    // The folder of the preferences file: $XDG_CONFIG_HOME (else $HOME/.config) followed by
    // "Velto Suite/Velto Suite Home Screen" on Linux, %APPDATA%\Velto Suite\Velto Suite Home
    // Screen on Windows.
    static QString defaultFolder();

    // The store of the running program, made on first use in defaultFolder().
    static PreferencesStore &instance();

    explicit PreferencesStore(const QString &folder, QObject *parent = nullptr);
    // Waits for the write in progress and writes any change not yet in the file.
    ~PreferencesStore() override;

    QString filePath() const;

    // Reads (the first one reads the file). Keys are given without the prefix.
    bool contains(const QString &key);
    PrefValue<bool> getBool(const QString &key);
    PrefValue<double> getDouble(const QString &key); // any JSON number
    PrefValue<QString> getString(const QString &key);
    PrefValue<QStringList> getStringList(const QString &key); // an array holding only strings

    // Changes: memory at once, the file soon after (see flushed()).
    void setBool(const QString &key, bool value);
    void setDouble(const QString &key, double value);
    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);
    void remove(const QString &key);

    // Completes when the file holds every change made before this call (at once when there is
    // none pending). A failed write is logged here and the values stay dirty, so the next change
    // writes them again; the task completes all the same.
    QCoro::Task<> flushed();

    // Blocks until the file holds every change: for the end of the program, when no event loop
    // will deliver the completion of a write any more.
    void flushNow();

    // How many whole-file writes were attempted so far (for benchmarks and tests).
    quint64 fileWrites() const { return m_fileWrites; }
    // The file exists but could not be read: nothing is written to it in this session.
    bool unreadable() const { return m_unreadable; }

Q_SIGNALS:
    void writeFinished();

private:
    static std::string storedKey(const QString &key);
    void ensureRead();
    const nlohmann::ordered_json *find(const QString &key);
    void set(const QString &key, nlohmann::ordered_json value);
    void changed();
    void scheduleWrite();
    void startWrite();
    void writeDone(bool ok);

    QString m_folder;
    bool m_read = false;
    bool m_unreadable = false; // the file could not be read: never write over it
    bool m_keepAside = false; // the file on disk is not a JSON object: move it aside first
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
    quint64 m_generation = 0; // bumped by every change
    quint64 m_written = 0; // the generation the file last reached (or failed to)
    bool m_scheduled = false;
    bool m_writing = false;
    quint64 m_writingGeneration = 0; // of the write in progress
    bool m_writingKeepsAside = false; // the write in progress moves the old file aside
    quint64 m_fileWrites = 0;
    velto::engine::FileWriter m_files;
};
