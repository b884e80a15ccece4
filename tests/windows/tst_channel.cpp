// The apps channel's answers on the Windows side. Calls travel as the engine's codec bytes and
// the answers are read back from the reply envelope, so the check covers what the application
// would receive. The dispatch is the plugin's own (common/channel_protocol.h); the engine's
// channel, the worker thread and the posted reply message need Qt and are not built here.
#include "check.h"

#include "common/channel_protocol.h"
#include "common/platform.h"

#include <velto/engine/standard_codec.h>

#include <windows.h>

#include <objbase.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace velto_windows_apps;
using velto::engine::EncodableBytes;
using velto::engine::EncodableList;
using velto::engine::EncodableMap;
using velto::engine::EncodableValue;
using velto::engine::MethodCall;
using velto::engine::MethodError;
using velto::engine::MethodReply;
using velto::engine::StandardCodec;

namespace {

// What reached the caller of one call.
struct Outcome {
    // A count rather than a flag, so that a call answered twice shows as 2. The cases expect 1, or
    // 0 where the result was passed on to a worker.
    int completions = 0;
    // Stays empty after notImplemented(), which sets its own flag; reply() then has nothing to
    // decode.
    std::optional<EncodableBytes> envelope; // success or error, as the engine would send it
    bool notImplemented = false;
    bool droppedUnanswered = false;
};

// The engine's result interface as the dispatch uses it, recording into an Outcome.
class RecordingResult {
public:
    explicit RecordingResult(Outcome *outcome) : m_outcome(outcome) { }
    // One object stands for one pending answer. A copy would run the destructor a second time
    // against the same Outcome.
    RecordingResult(const RecordingResult &) = delete;
    RecordingResult &operator=(const RecordingResult &) = delete;
    ~RecordingResult()
    {
        if (m_outcome->completions == 0)
            m_outcome->droppedUnanswered = true;
    }
    void success(const EncodableValue &value)
    {
        ++m_outcome->completions;
        m_outcome->envelope = StandardCodec::encodeSuccessEnvelope(value);
    }
    void error(const std::string &code, const std::string &message)
    {
        ++m_outcome->completions;
        // The empty third field is the error's details, which the "no_dir" rows expect to read
        // back as null.
        m_outcome->envelope = StandardCodec::encodeErrorEnvelope(MethodError {code, message, {}});
    }
    void notImplemented()
    {
        ++m_outcome->completions;
        m_outcome->notImplemented = true;
    }

private:
    // Not owned. The Outcome must outlive this object, because the destructor reads the count and
    // may still write to it.
    Outcome *m_outcome;
};

struct Dispatched {
    Outcome outcome;
    // The folder and id texts are kept as the callbacks received them, already converted to
    // UTF-16. Lists rather than single values, so a second call for one dispatch would show.
    std::vector<std::u16string> appsStarted;
    std::vector<std::u16string> launched;
    // Null unless the dispatch hands its result to the start callback.
    std::unique_ptr<RecordingResult> heldByWorker; // the result an "apps" worker would own
};

using Launcher = bool (*)(const std::u16string &);

// One call, encoded and decoded the way the engine carries it, then dispatched.
Dispatched dispatch(const std::string &method, const EncodableValue &arguments,
                    Launcher launcher = nullptr, bool launcherResult = true)
{
    Dispatched out;
    const auto decoded
            = StandardCodec::decodeMethodCall(StandardCodec::encodeMethodCall({method, arguments}));
    // std::get throws if decoding did not give a MethodCall, so a codec failure cannot be taken
    // for an answer of the dispatch.
    const auto &call = std::get<MethodCall>(decoded);
    // The result moves into the dispatch, which either answers through it or passes it on to the
    // first callback. Both callbacks hold out by reference, so they may run only while this
    // function does.
    DispatchAppsChannelCall(
            call.method, call.arguments, std::make_unique<RecordingResult>(&out.outcome),
            [&out](std::u16string iconDir, std::unique_ptr<RecordingResult> result) {
                out.appsStarted.push_back(std::move(iconDir));
                // Keeping the result, instead of letting it go at the end of the callback, leaves
                // the call open: completions stays 0.
                out.heldByWorker = std::move(result);
            },
            [&](const std::u16string &id) {
                // Recorded before the launcher runs, so a refused id is listed as well.
                out.launched.push_back(id);
                // A given launcher decides the answer and launcherResult is then ignored. Without
                // one nothing is started on the system.
                return launcher ? launcher(id) : launcherResult;
            });
    return out;
}

// Gives nothing both for a missing envelope and for one that does not decode, so callers test the
// optional before they look inside. The reply within is again one of two things: a plain value or
// a MethodError.
std::optional<MethodReply> reply(const Outcome &outcome)
{
    if (!outcome.envelope)
        return std::nullopt;
    const auto decoded = StandardCodec::decodeEnvelope(*outcome.envelope);
    if (!std::holds_alternative<MethodReply>(decoded))
        return std::nullopt;
    return std::get<MethodReply>(decoded);
}

EncodableValue mapOf(const char *key, EncodableValue value)
{
    EncodableMap map;
    map.emplace(EncodableValue(key), std::move(value));
    return EncodableValue(std::move(map));
}

} // namespace

WINDOWS_CASE(channel, apps_without_a_folder)
{
    struct Row {
        const char *name;
        EncodableValue arguments;
    };
    // A missing map, a missing key and a value of another type must end like an empty folder. The
    // list row shows that a string inside a list does not count, and the last row that keys are
    // case-sensitive.
    const Row rows[] = {
            {"empty folder", mapOf("iconDir", "")},
            {"no arguments", EncodableValue()},
            {"a number", mapOf("iconDir", EncodableValue(std::int32_t(3)))},
            {"a list", mapOf("iconDir", EncodableValue(EncodableList {EncodableValue("C:\\x")}))},
            {"arguments not a map", EncodableValue(EncodableList {EncodableValue("C:\\x")})},
            {"another key", mapOf("icondir", "C:\\x")},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        const Dispatched d = dispatch("apps", row.arguments);
        CHECK(d.appsStarted.empty());
        CHECK_EQ(d.outcome.completions, 1);
        const auto answer = reply(d.outcome);
        // Called directly because its result is needed: std::get below would throw on an answer
        // that is not an error.
        if (!test.check(answer && std::holds_alternative<MethodError>(*answer), __FILE__, __LINE__,
                        "the reply is an error envelope"))
            continue;
        const auto &error = std::get<MethodError>(*answer);
        CHECK_EQ(error.code, std::string("no_dir"));
        CHECK(error.message && *error.message == "iconDir is needed");
        CHECK(error.details.isNull());
    }
}

WINDOWS_CASE(channel, apps_with_a_folder_goes_to_a_worker)
{
    struct Row {
        const char *name;
        std::string folder;
        std::u16string expected;
    };
    // Folders go in as UTF-8 and must arrive as UTF-16. The bytes c3 bc become the single unit
    // 00fc, and e6 97 a5 become 65e5. The four bytes f0 9f 98 80 are U+1F600, which needs the
    // surrogate pair d83d de00.
    const Row rows[] = {
            {"plain", "C:\\Users\\me\\AppData\\Local\\VeltoSuite\\HomeScreen\\app_icons",
             u"C:\\Users\\me\\AppData\\Local\\VeltoSuite\\HomeScreen\\app_icons"},
            {"non-ASCII user", "C:\\Users\\J\xc3\xbcrgen \xe6\x97\xa5\\icons",
             u"C:\\Users\\J\u00fcrgen \u65e5\\icons"},
            {"character outside the BMP", "C:\\\xf0\x9f\x98\x80", u"C:\\\U0001F600"},
            {"trailing backslash kept", "C:\\icons\\", u"C:\\icons\\"},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        Dispatched d = dispatch("apps", mapOf("iconDir", EncodableValue(row.folder)));
        // The call is answered later by the worker, once: not here.
        CHECK_EQ(d.outcome.completions, 0);
        CHECK(d.heldByWorker != nullptr);
        // front() on an empty vector is undefined, so the case must not go on without an entry.
        REQUIRE(d.appsStarted.size() == 1);
        CHECK_EQ(d.appsStarted.front(), row.expected);
        CHECK(d.launched.empty());
    }
}

WINDOWS_CASE(channel, launch_without_an_id_is_false)
{
    struct Row {
        const char *name;
        EncodableValue arguments;
    };
    // Unlike "apps" without a folder, a "launch" without a usable id is no error: the reply is a
    // success envelope that holds false, and the launcher is not asked.
    const Row rows[] = {
            {"empty id", mapOf("id", "")},
            {"no arguments", EncodableValue()},
            {"a number", mapOf("id", EncodableValue(std::int64_t(7)))},
            {"a boolean", mapOf("id", EncodableValue(true))},
            {"another key", mapOf("ID", "Microsoft.WindowsCalculator_8wekyb3d8bbwe!App")},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        const Dispatched d = dispatch("launch", row.arguments);
        CHECK(d.launched.empty());
        CHECK_EQ(d.outcome.completions, 1);
        const auto answer = reply(d.outcome);
        CHECK(answer && std::holds_alternative<EncodableValue>(*answer)
              && std::get<EncodableValue>(*answer) == EncodableValue(false));
    }
}

WINDOWS_CASE(channel, launch_answers_what_the_shell_said)
{
    struct Row {
        const char *name;
        std::string id;
        std::u16string expected;
        bool accepted;
    };
    const Row rows[] = {
            {"accepted", "Microsoft.WindowsCalculator_8wekyb3d8bbwe!App",
             u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", true},
            {"refused", "Some.App_x!App", u"Some.App_x!App", false},
            {"non-ASCII id", "J\xc3\xbcrgen.\xe6\x97\xa5!App", u"J\u00fcrgen.\u65e5!App", true},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        // With no launcher given, row.accepted is what the callback returns, and it must come back
        // unchanged as the reply.
        const Dispatched d
                = dispatch("launch", mapOf("id", EncodableValue(row.id)), nullptr, row.accepted);
        REQUIRE(d.launched.size() == 1);
        CHECK_EQ(d.launched.front(), row.expected);
        CHECK_EQ(d.outcome.completions, 1);
        const auto answer = reply(d.outcome);
        CHECK(answer && std::holds_alternative<EncodableValue>(*answer)
              && std::get<EncodableValue>(*answer) == EncodableValue(row.accepted));
    }
}

WINDOWS_CASE(channel, launch_of_an_id_the_shell_cannot_start)
{
    // The real ShellExecuteW path: an id that names no app is false, never an error. The UI
    // thread has the runner's single-threaded apartment when "launch" runs.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The second id has spaces and a non-ASCII letter, so it also passes through the conversion to
    // UTF-16 before the shell sees it.
    const char *ids[] = {"No.Such.App_0000000000000!App", "no such app \xc3\xa9"};
    for (const char *id : ids) {
        test.row(id);
        const Dispatched d = dispatch("launch", mapOf("id", EncodableValue(id)), LaunchApp);
        // The id did reach LaunchApp, so the false below is its answer and not the one the
        // dispatch gives for an unusable id.
        CHECK_EQ(d.launched.size(), std::size_t(1));
        CHECK_EQ(d.outcome.completions, 1);
        const auto answer = reply(d.outcome);
        CHECK(answer && std::holds_alternative<EncodableValue>(*answer)
              && std::get<EncodableValue>(*answer) == EncodableValue(false));
    }
    // S_FALSE, for a thread already initialised in this mode, counts as success and needs its own
    // CoUninitialize. A failed call, such as one on a thread of the other kind, must not be
    // balanced.
    if (SUCCEEDED(com))
        CoUninitialize();
}

WINDOWS_CASE(channel, other_methods_are_not_implemented)
{
    const char *methods[] = {"Apps", "APPS", "Launch", "apps ", "list", ""};
    for (const char *method : methods) {
        test.row(method);
        // The arguments would do for "apps", so a match that ignored case or trailing spaces would
        // show up in appsStarted.
        const Dispatched d = dispatch(method, mapOf("iconDir", "C:\\icons"));
        CHECK_EQ(d.outcome.completions, 1);
        CHECK(d.outcome.notImplemented);
        CHECK(!d.outcome.envelope);
        CHECK(d.appsStarted.empty());
        CHECK(d.launched.empty());
    }
    // A name that holds a zero byte is not "launch" either: names match byte for byte.
    test.row("launch and a zero byte");
    // The length is given because a string built from the literal alone would end at the zero byte
    // and be plain "launch". The id is usable, so a match on the first six bytes would reach the
    // launcher.
    const Dispatched d = dispatch(std::string("launch\0", 7), mapOf("id", "x"));
    CHECK(d.outcome.notImplemented);
    CHECK(d.launched.empty());
}
