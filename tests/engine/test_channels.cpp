/*
 * Exercises method channels over an in-process messenger, where a server and a client channel of
 * the same name meet. Plain calls report into a shared Outcome through callbacks, and calls made
 * through the coroutine helper leave one string each. Answers arrive through the event loop, so a
 * test sends first, waits with a QTRY macro, then compares. The last two tests send raw bytes to
 * the messenger and check what a plugin registrar owns and how delegates pass window messages on.
 */
#include <velto/engine/async_call.h>
#include <velto/engine/method_channel.h>
#include <velto/engine/plugin_registrar.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace velto::engine;

namespace {

struct Outcome {
    int successes = 0;
    int errors = 0;
    int notImplemented = 0;
    EncodableValue value;
    MethodError error;
};

// The three callbacks each hold a copy of the shared pointer, so a late answer still has somewhere
// to write after the test function has returned on a failed check.
std::unique_ptr<MethodResult> recordInto(std::shared_ptr<Outcome> outcome)
{
    return std::make_unique<MethodResultFunctions>(
            [outcome](const EncodableValue &v) {
                ++outcome->successes;
                outcome->value = v;
            },
            [outcome](const MethodError &e) {
                ++outcome->errors;
                outcome->error = e;
            },
            [outcome] { ++outcome->notImplemented; });
}

// Callers discard the task and watch *out, which stays empty until the call has ended. The name
// and the pointer are taken by value because the coroutine outlives the calling expression; the
// channel is a reference and must live until the answer. Failures are caught here and turned into
// text, as nobody awaits the task to receive an exception.
QCoro::Task<void> awaitCall(MethodChannel &channel, std::string method,
                            std::shared_ptr<std::string> out)
{
    try {
        auto value = co_await invoke(channel, method, EncodableValue("arg"));
        *out = "value:" + value.toDebugString();
    } catch (const std::exception &e) {
        *out = e.what();
    }
}

} // namespace

class ChannelTest : public QObject {
    Q_OBJECT

private slots:
    void callWithoutHandlerNamesMethodAndChannel()
    {
        BinaryMessenger messenger;
        MethodChannel channel(&messenger, "velto_home");
        auto outcome = std::make_shared<Outcome>();
        channel.invokeMethod("suiteInstalled", EncodableValue(), recordInto(outcome));
        QCOMPARE(outcome->errors, 0); // delivered from the event loop, never inside the call
        QTRY_COMPARE(outcome->errors, 1);
        QCOMPARE(outcome->error.code, std::string(MethodChannel::kMissingPlugin));
        QCOMPARE(
                *outcome->error.message,
                std::string(
                        "No implementation found for method suiteInstalled on channel velto_home"));
    }

    void handlerAnswersEachWay()
    {
        BinaryMessenger messenger;
        MethodChannel server(&messenger, "demo");
        server.setMethodCallHandler(
                [](const MethodCall &call, std::unique_ptr<MethodResult> result) {
                    if (call.method == "echo")
                        result->success(call.arguments);
                    else if (call.method == "fail")
                        result->error("bad", "it failed", EncodableValue(std::int32_t {7}));
                    else
                        result->notImplemented();
                });
        MethodChannel client(&messenger, "demo");
        auto echo = std::make_shared<Outcome>();
        auto fail = std::make_shared<Outcome>();
        auto other = std::make_shared<Outcome>();
        client.invokeMethod("echo", EncodableValue("hi"), recordInto(echo));
        client.invokeMethod("fail", EncodableValue(), recordInto(fail));
        // The handler compares names by case, so "Echo" misses the echo branch and reaches
        // notImplemented.
        client.invokeMethod("Echo", EncodableValue(), recordInto(other));
        // Only the last call is waited for. The plain compares below therefore also require that
        // the two earlier calls were answered before it.
        QTRY_COMPARE(other->notImplemented, 1);
        QCOMPARE(echo->successes, 1);
        QVERIFY(echo->value == EncodableValue("hi"));
        QCOMPARE(fail->errors, 1);
        QCOMPARE(fail->error.code, std::string("bad"));
        QVERIFY(fail->error.details == EncodableValue(std::int32_t {7}));
    }

    void resultCompletesAtMostOnce()
    {
        BinaryMessenger messenger;
        MethodChannel server(&messenger, "demo");
        server.setMethodCallHandler([](const MethodCall &, std::unique_ptr<MethodResult> result) {
            result->success(EncodableValue(std::int32_t {1}));
            // The expected warning is announced before the call that logs it; a warning that never
            // comes fails the test as well.
            QTest::ignoreMessage(QtWarningMsg,
                                 "a method result was completed twice (error ignored)");
            result->error("late");
            QTest::ignoreMessage(QtWarningMsg,
                                 "a method result was completed twice (notImplemented ignored)");
            result->notImplemented();
        });
        MethodChannel client(&messenger, "demo");
        auto outcome = std::make_shared<Outcome>();
        client.invokeMethod("x", EncodableValue(), recordInto(outcome));
        QTRY_COMPARE(outcome->successes, 1);
        QCOMPARE(outcome->errors + outcome->notImplemented, 0);
    }

    void awaitedCallsThrowTheFailure()
    {
        BinaryMessenger messenger;
        MethodChannel server(&messenger, "demo");
        server.setMethodCallHandler(
                [](const MethodCall &call, std::unique_ptr<MethodResult> result) {
                    if (call.method == "ok")
                        result->success(EncodableValue(true));
                    else if (call.method == "err")
                        result->error("no_dir", "iconDir is needed");
                    else if (call.method == "drop")
                        result.reset(); // answered never: the awaiting side must not hang
                    else
                        result->notImplemented();
                });
        MethodChannel client(&messenger, "demo");
        MethodChannel nobody(&messenger, "velto_home");
        auto ok = std::make_shared<std::string>();
        auto err = std::make_shared<std::string>();
        auto missing = std::make_shared<std::string>();
        auto notImpl = std::make_shared<std::string>();
        auto dropped = std::make_shared<std::string>();
        awaitCall(client, "ok", ok);
        awaitCall(client, "err", err);
        awaitCall(nobody, "widgets", missing);
        awaitCall(client, "what", notImpl);
        awaitCall(client, "drop", dropped);
        QTRY_VERIFY(!dropped->empty());
        QTRY_VERIFY(!ok->empty() && !err->empty() && !missing->empty() && !notImpl->empty());
        QCOMPARE(*ok, std::string("value:true"));
        // The text holds code, message and details in that order; the handler gave no details, so
        // the last part is null.
        QCOMPARE(*err, std::string("PlatformException(no_dir, iconDir is needed, null)"));
        QCOMPARE(*missing,
                 std::string("MissingPluginException(No implementation found for method widgets on "
                             "channel velto_home)"));
        // A handler that answers notImplemented gives the caller the same exception as a channel
        // with no handler, with only the names differing.
        QCOMPARE(*notImpl,
                 std::string("MissingPluginException(No implementation found for method what on "
                             "channel demo)"));
        QVERIFY(dropped->find("abandoned") != std::string::npos);
    }

    void undecodableCallIsAnsweredWithAnError()
    {
        BinaryMessenger messenger;
        MethodChannel server(&messenger, "demo");
        int calls = 0;
        server.setMethodCallHandler([&calls](const MethodCall &, std::unique_ptr<MethodResult> r) {
            ++calls;
            r->success();
        });
        std::optional<EncodableBytes> reply;
        bool answered = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("undecodable call on demo"));
        // Tag 7 opens a string and 50 claims its length, but no bytes follow, so the method name
        // cannot be read. The raw send goes around MethodChannel, which would encode a well-formed
        // call.
        messenger.send("demo", EncodableBytes {7, 50}, [&](std::optional<EncodableBytes> r) {
            reply = std::move(r);
            answered = true;
        });
        QTRY_VERIFY(answered);
        // The handler is not entered for a broken call, yet the sender gets an error envelope
        // instead of silence.
        QCOMPARE(calls, 0);
        auto envelope = StandardCodec::decodeEnvelope(*reply);
        QVERIFY(std::holds_alternative<MethodError>(std::get<MethodReply>(envelope)));
    }

    void registrarOwnsPluginsAndDelegates()
    {
        struct Probe : Plugin {
            explicit Probe(bool *alive) : alive(alive) { *alive = true; }
            ~Probe() override { *alive = false; }
            bool *alive;
        };
        BinaryMessenger messenger;
        WindowDelegates delegates;
        bool alive = false;
        {
            // The inner scope ends the registrar before the messenger and the delegates whose
            // addresses it was given.
            PluginRegistrar registrar(&messenger, nullptr, &delegates);
            registrar.addPlugin(std::make_unique<Probe>(&alive));
            int seen = 0;
            // This delegate claims message 5 with the result 0. A claim is told by the optional
            // holding a value, so 0 still counts; nullopt lets the message go on to the next
            // delegate.
            const int first
                    = registrar.registerTopLevelWindowDelegate([&seen](const WindowMessage &m) {
                          ++seen;
                          return m.message == 5 ? std::optional<std::int64_t>(0) : std::nullopt;
                      });
            registrar.registerTopLevelWindowDelegate([](const WindowMessage &m) {
                return m.message == 6 ? std::optional<std::int64_t>(42) : std::nullopt;
            });
            QCOMPARE(delegates.offer({0, 5, 0, 0, nullptr}).value(), 0);
            QCOMPARE(delegates.offer({0, 6, 0, 0, nullptr}).value(), 42);
            QVERIFY(!delegates.offer({0, 7, 0, 0, nullptr}));
            // The first delegate was asked about 5, 6 and 7, including the two it declined, which
            // makes three calls.
            QCOMPARE(seen, 3);
            registrar.unregisterTopLevelWindowDelegate(first);
            QVERIFY(!delegates.offer({0, 5, 0, 0, nullptr}));
            QCOMPARE(seen, 3);
            QVERIFY(alive);
        }
        // The plugin was moved into the registrar and dies with it.
        QVERIFY(!alive);
    }
};

std::unique_ptr<QObject> makeChannelTest()
{
    return std::make_unique<ChannelTest>();
}

#include "test_channels.moc"
