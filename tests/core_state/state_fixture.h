/*
 * Builds the surroundings of one test and takes them down again. The constructor points the
 * environment at a temporary folder, registers the messenger, installs the fake plugin and opens
 * the store and settings; a test then prepares files and answers and calls make() to get a state.
 * An "apps" call travels over the messenger to the handler, which answers with reply at once or
 * parks the result in held until releaseHeld().
 */
#pragma once

// A home screen state on a real messenger: a fake apps plugin whose answer a test sets, an
// optional fake host, temporary XDG folders and settings on their own preferences store.

#include "app/home_screen_state.h"
#include "common/host_channel.h"
#include "settings/home_settings.h"
#include "settings/preferences_store.h"

#include <velto/engine/method_channel.h>
#include <velto_windows_apps/windows_apps.h>

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include <memory>
#include <vector>

struct FakeApp {
    QString label;
    QString id;
    std::optional<QString> icon;
};

inline velto::engine::EncodableValue appsReply(const std::vector<FakeApp> &apps)
{
    using namespace velto::engine;
    EncodableList list;
    list.reserve(apps.size());
    for (const FakeApp &app : apps) {
        EncodableMap entry {{EncodableValue("label"), EncodableValue(app.label.toStdString())},
                            {EncodableValue("id"), EncodableValue(app.id.toStdString())}};
        // An app without an icon leaves the key out of its entry; it isn't sent as null.
        if (app.icon)
            entry[EncodableValue("icon")] = EncodableValue(app.icon->toStdString());
        list.push_back(std::move(entry));
    }
    return list;
}

class StateFixture {
public:
    StateFixture()
    {
        root.setAutoRemove(true);
        // The paths must be in the environment before a state is made, since the data folder is
        // looked up there.
        qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("HOME", (root.path() + QStringLiteral("/home")).toLocal8Bit());
        HostChannel::setMessenger(&messenger);
        WindowsApps::setMessenger(&messenger);
        // The handler captures this, so the fixture must stay at one address while the plugin can
        // be called.
        plugin.setMethodCallHandler([this](const velto::engine::MethodCall &call,
                                           std::unique_ptr<velto::engine::MethodResult> result) {
            if (call.method == "apps") {
                // Counted before the hold is looked at, so a call that still waits for its answer
                // is included.
                ++appsCalls;
                if (const auto *dir = velto::engine::findKey(call.arguments, "iconDir"))
                    lastIconDir = QString::fromStdString(WindowsApps::textOf(*dir));
                // Keeping the result object is what leaves the call unanswered.
                if (holdApps)
                    held.push_back(std::move(result));
                else
                    result->success(reply);
            } else if (call.method == "launch") {
                launched << QString::fromStdString(
                        WindowsApps::textOf(*velto::engine::findKey(call.arguments, "id")));
                result->success(true);
            } else {
                result->notImplemented();
            }
        });
        store = std::make_unique<PreferencesStore>(root.path() + QStringLiteral("/config/prefs"));
        settings = std::make_unique<HomeSettings>(store.get());
    }

    ~StateFixture()
    {
        // Users go before what they use: the testers watch the state's models, the state holds the
        // settings, and the settings hold the store.
        testers.clear();
        state.reset();
        settings.reset();
        store.reset();
        HostChannel::setMessenger(nullptr);
        WindowsApps::setMessenger(nullptr);
    }

    QString dataDir() const { return root.path() + QStringLiteral("/data/VeltoSuite/HomeScreen"); }

    HomeScreenState &make(bool testModels = true)
    {
        // The testers watch models of the previous state, so they go before it is replaced. A
        // reference from an earlier make() ends here too.
        testers.clear();
        state = std::make_unique<HomeScreenState>(settings.get());
        if (!testModels)
            return *state;
        // These testers check the models' signals and indexes on each change, so a wrong row
        // notification fails the running test.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(state->appsModel()));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(state->listedAppsModel()));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(state->widgetsModel()));
        return *state;
    }

    void releaseHeld()
    {
        // held is emptied first, so a call that arrives while these are answered waits for the
        // next release. The answer is reply as it stands now, not as it was when the call came.
        for (auto &result : std::exchange(held, {}))
            result->success(reply);
    }

    QTemporaryDir root;
    // Declared before plugin, which takes its address while being constructed.
    velto::engine::BinaryMessenger messenger;
    velto::engine::MethodChannel plugin {&messenger, WindowsApps::kChannel};
    velto::engine::EncodableValue reply = appsReply({});
    bool holdApps = false;
    std::vector<std::unique_ptr<velto::engine::MethodResult>> held;
    int appsCalls = 0;
    QString lastIconDir;
    QStringList launched;
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<HomeSettings> settings;
    std::unique_ptr<HomeScreenState> state;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};
