#pragma once

#include "settings/home_settings.h"
#include "settings/preferences_store.h"

#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

// Runs a task to its end in a nested event loop and rethrows its failure (QCoro::waitFor would
// wait forever for a task that throws).
inline void run(QCoro::Task<> task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    const auto wrapper = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = wrapper();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
}

// A preferences folder of its own: XDG_CONFIG_HOME points into a temporary folder for the
// lifetime of the object, so the store finds its file where the program would.
class PreferencesFolder {
public:
    PreferencesFolder();
    ~PreferencesFolder();

    QString folder() const { return m_folder; }
    QString file() const;
    bool exists() const;
    QStringList otherFiles() const; // every file in the folder but the preferences file

    // The file's members with our prefix, without it; a missing file gives an empty object.
    nlohmann::ordered_json read() const;
    // Writes the given members under our prefix.
    void write(const nlohmann::ordered_json &members) const;
    void writeRaw(const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfigHome;
    bool m_hadConfigHome;
    QString m_folder;
};

// Stream of complete states used by the crash test: state i sets every field to values derived
// from i, so a file holding a mix of two states is detected.
QString streamSnapshot(int index);
qint64 streamLaunchTime(int index);
QString streamPackage(int index);
// The keys a file holding state i has, without our prefix.
QStringList streamKeys(int index);
// The state index that loaded settings hold, from their newest web search; none for defaults.
std::optional<int> streamIndexOf(const HomeSettings &settings);
// Loads the file in the folder and checks that it holds exactly one complete state; returns its
// index or, in error, why it does not.
std::optional<int> checkStreamFile(const QString &folder, QString *error);
