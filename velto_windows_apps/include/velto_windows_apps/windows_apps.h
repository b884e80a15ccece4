#pragma once

#include <velto/engine/binary_messenger.h>
#include <velto/engine/encodable_value.h>

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The app's side of the channel "veltosuite/windows_apps": the installed apps with their icon
// files, and starting one of them. The operations keep no state between calls; only the
// messenger the channel runs on is set once, by the app's entry or a test.
class WindowsApps {
public:
    static constexpr const char *kChannel = "veltosuite/windows_apps";

    // One app as the plugin reports it. The home core turns these into its catalogue records;
    // this library stays below the core so that the core can link it.
    struct Entry {
        QString label;
        QString id;
        std::optional<QString> icon;

        bool operator==(const Entry &) const = default;
    };

    static void setMessenger(velto::engine::BinaryMessenger *messenger);

    // "apps" with {"iconDir": iconDir}. Entries that are not maps are skipped; a label or id of
    // another type is taken in its text form. Throws the plugin's error, a missing plugin, a
    // reply that is neither a list nor nothing, and an "icon" that is neither text nor absent.
    static QCoro::Task<std::vector<Entry>> list(QString iconDir);
    // The same, ended by a PlatformException with the code "timeout" when the plugin has not
    // answered within `budget`. A reply that comes later is dropped.
    static QCoro::Task<std::vector<Entry>> list(QString iconDir, std::chrono::milliseconds budget);

    // "launch" with {"id": id}: whether the desktop accepted the start; nothing counts as false.
    static QCoro::Task<bool> launch(QString id);

    // The text form of a channel value, as logs and lenient readers show it: text as it is,
    // "null", "true"/"false", numbers in decimal, lists and maps in brackets.
    static std::string textOf(const velto::engine::EncodableValue &value);
};
