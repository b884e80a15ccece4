/*
 * Sends "launch" requests to the URL launcher plugin over an in-process messenger and checks both
 * the answer and whether an address got through. The function given at registration takes the
 * place of the desktop's opener, so nothing is really opened. Each test builds its own messenger,
 * registrar and channel, registers the plugin before the first request, and then waits for the
 * reply in the event loop.
 */
#include "url_launcher_plugin.h"

#include <velto/engine/async_call.h>

#include <QTest>

using namespace velto::engine;

class UrlLauncherTest : public QObject {
    Q_OBJECT

private slots:
    // Only web and mail addresses may ever reach the desktop's handler.
    void opensOnlyWebAndMailAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org/search?q=a%20b" << true;
        QTest::newRow("http") << "http://example.org" << true;
        // Schemes are case-insensitive, so comparing the raw text with "https" would wrongly
        // refuse this one.
        QTest::newRow("upper-case scheme") << "HTTPS://example.org" << true;
        QTest::newRow("mailto") << "mailto:someone@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("custom handler") << "steam://run/1" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty mailto") << "mailto:" << false;
        QTest::newRow("relative") << "example.org" << false;
    }

    void opensOnlyWebAndMailAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        BinaryMessenger messenger;
        WindowDelegates delegates;
        PluginRegistrar registrar(&messenger, nullptr, &delegates);
        QList<QUrl> seen;
        UrlLauncherPlugin::registerWithRegistrar(&registrar, [&seen](const QUrl &u) {
            seen << u;
            return true;
        });
        MethodChannel channel(&messenger, UrlLauncherPlugin::kChannel);
        std::optional<EncodableValue> reply;
        // Only the success callback is given. An error or a not-implemented answer would leave the
        // reply empty and let the wait below time out, so a refusal has to arrive as the value
        // false.
        channel.invokeMethod(
                "launch", EncodableMap {{EncodableValue("url"), EncodableValue(url.toStdString())}},
                std::make_unique<MethodResultFunctions>(
                        [&reply](const EncodableValue &v) { reply = v; }, nullptr, nullptr));
        QTRY_VERIFY(reply.has_value());
        QVERIFY(*reply == EncodableValue(opened));
        QCOMPARE(seen.size(), opened ? 1 : 0);
    }

    void missingUrlAnswersFalseAndOtherMethodsAreNotImplemented()
    {
        BinaryMessenger messenger;
        WindowDelegates delegates;
        PluginRegistrar registrar(&messenger, nullptr, &delegates);
        // This opener always reports success, so a false answer can come only from the plugin's
        // own check.
        UrlLauncherPlugin::registerWithRegistrar(&registrar, [](const QUrl &) { return true; });
        MethodChannel channel(&messenger, UrlLauncherPlugin::kChannel);
        std::optional<EncodableValue> reply;
        bool notImplemented = false;
        channel.invokeMethod(
                "launch", EncodableValue(std::int32_t {3}),
                std::make_unique<MethodResultFunctions>(
                        [&reply](const EncodableValue &v) { reply = v; }, nullptr, nullptr));
        channel.invokeMethod("canLaunch", EncodableValue(),
                             std::make_unique<MethodResultFunctions>(
                                     nullptr, nullptr, [&] { notImplemented = true; }));
        // Both requests are already sent; the wait ends once each has had its answer.
        QTRY_VERIFY(reply.has_value() && notImplemented);
        QVERIFY(*reply == EncodableValue(false));
    }
};

QTEST_GUILESS_MAIN(UrlLauncherTest)
#include "test_url_launcher.moc"
