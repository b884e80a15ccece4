// The desktop host's answers, on a made-up desktop: temporary XDG folders with a few desktop
// entries and a mimeapps.list, read by the real GIO. Programs are never started: opening an
// address and starting an app are recorded instead.
#include "desktop_host.h"

#include <velto/engine/binary_messenger.h>
#include <velto/engine/method_channel.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace velto::engine;

namespace {

// Drives a DesktopHost through its method channel and compares its replies, and what it tried to
// open or start, with a prepared desktop. The environment must point at the temporary folders
// before the application object exists, so main() calls makeDesktop() first. For each test, init()
// builds a fresh host whose opening, launching and installed check are replaced by recorders, and
// cleanup() drops it. A test sends a request with call(), which waits for the answer and returns
// it as this struct, then looks at the recorded lists.
struct Reply {
    bool done = false;
    // Set by the success callback alone, so has_value() tells success from failure even when the
    // answer itself is a null value.
    std::optional<EncodableValue> value;
    std::string errorCode;
    bool notImplemented = false;
};

// A pointer, because main() decides its lifetime: made before the application object, deleted
// after the last test, which removes the folder from disk.
QTemporaryDir *g_root = nullptr;

// Creates missing parent folders and replaces an existing file. QFile closes on return, so the
// text is on disk before the caller goes on.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The extra lines are appended as they are, so each must end with its own newline. GIO loads an
// entry only if the program in its Exec line can be found, hence a real one that does nothing.
QByteArray entry(const char *name, const char *extra = "")
{
    return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=/bin/true %U\n"
            + extra;
}

// Set before anything reads the environment: GIO reads the XDG folders once.
void makeDesktop()
{
    g_root = new QTemporaryDir;
    const QString root = g_root->path();
    // All four XDG folders are moved into the temporary root; one left out would let the entries
    // or defaults of the machine running the tests change the answers.
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_DATA_DIRS", (root + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", (root + QStringLiteral("/etc")).toUtf8());
    // GIO also uses this name to look for desktop-specific mimeapps.list files, so it is fixed
    // instead of inherited from the session.
    qputenv("XDG_CURRENT_DESKTOP", "Velto");
    qputenv("HOME", root.toUtf8());
    const QString apps = root + QStringLiteral("/share/applications/");
    writeFile(apps + "org.velto.browser.desktop",
              entry("Browser",
                    "MimeType=x-scheme-handler/https;x-scheme-handler/http;\n"
                    "Comment=Browse the web\nCategories=Network;WebBrowser;\n"
                    "Icon=web-browser\n"));
    writeFile(apps + "org.velto.mail.desktop",
              entry("Mail", "MimeType=x-scheme-handler/mailto;\n"));
    writeFile(apps + "org.velto.files.desktop", entry("Files", "MimeType=inode/directory;\n"));
    writeFile(apps + "org.velto.terminal.desktop",
              entry("Terminal", "Categories=TerminalEmulator;\n"));
    writeFile(root + "/config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/https=org.velto.browser.desktop\n"
              "x-scheme-handler/mailto=org.velto.mail.desktop\n"
              "inode/directory=org.velto.files.desktop\n");
    // A comment line and an id without a desktop entry come before the terminal, so defaultApps
    // gives the expected answer only when both are passed over.
    writeFile(root + "/config/xdg-terminals.list",
              "# the user's terminal\nnot.installed.desktop\norg.velto.terminal.desktop\n");
}

} // namespace

class TestDesktopHost : public QObject {
    Q_OBJECT

    BinaryMessenger m_messenger;
    // Declared after the messenger it points to, so it is destroyed before it.
    std::unique_ptr<DesktopHost> m_host;
    QStringList m_opened;
    QStringList m_launched;
    // What the replaced installed check answers from. It starts empty, so nothing counts as
    // installed until a test fills it.
    QSet<QString> m_installed;
    // The result of the replaced openUri. The address is recorded in m_opened either way, so a
    // failed attempt is visible too.
    bool m_openSucceeds = true;

    // Sends one request and processes events until one of the three callbacks has run. On a
    // timeout the test is marked as failed and the reply comes back with no value, no error code
    // and notImplemented false.
    Reply call(const std::string &method, EncodableValue arguments = {})
    {
        // Shared with the callbacks, because after a timeout they may still run when this function
        // has already returned.
        auto reply = std::make_shared<Reply>();
        MethodChannel channel(&m_messenger, DesktopHost::kChannel);
        channel.invokeMethod(method, arguments,
                             std::make_unique<MethodResultFunctions>(
                                     [reply](const EncodableValue &value) {
                                         reply->value = value;
                                         reply->done = true;
                                     },
                                     [reply](const MethodError &error) {
                                         reply->errorCode = error.code;
                                         reply->done = true;
                                     },
                                     [reply] {
                                         reply->notImplemented = true;
                                         reply->done = true;
                                     }));
        // QTRY_VERIFY leaves the enclosing function with a plain return on failure, which a
        // function returning Reply can't have; the lambda gives it a void function to leave.
        [&] { QTRY_VERIFY(reply->done); }();
        return *reply;
    }

    static EncodableValue map(std::initializer_list<std::pair<const char *, std::string>> members)
    {
        EncodableMap result;
        for (const auto &[key, value] : members)
            result.emplace(EncodableValue(key), EncodableValue(value));
        return EncodableValue(std::move(result));
    }

    static std::string textAt(const EncodableValue &value, const char *key)
    {
        const auto *member = findKey(value, key);
        const auto *text = member ? member->getIf<std::string>() : nullptr;
        return text ? *text : std::string("<none>");
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so what one row
    // recorded can't count in the next.
    void init()
    {
        m_opened.clear();
        m_launched.clear();
        m_installed.clear();
        m_openSucceeds = true;
        // Starts from the real desktop, so lookups still go through GIO, and replaces just the
        // three members set below.
        DesktopHost::Desktop desktop = DesktopHost::realDesktop();
        desktop.openUri = [this](const QString &uri, QString *error) {
            m_opened.append(uri);
            if (!m_openSucceeds && error)
                *error = QStringLiteral("no handler");
            return m_openSucceeds;
        };
        desktop.launch = [this](const QString &id, QString *) {
            m_launched.append(id);
            return true;
        };
        // Reads m_installed when asked, not when the host is built, which lets openSettings() fill
        // the set after init() has run.
        desktop.installed = [this](const QString &id) { return m_installed.contains(id); };
        m_host = std::make_unique<DesktopHost>(&m_messenger, desktop, false);
    }

    // Without the reset, the next init() would build its host while the old one still existed on
    // the same messenger.
    void cleanup() { m_host.reset(); }

    void webSearch_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://duckduckgo.com/?q=a%20b" << true;
        QTest::newRow("http") << "http://search.example/?q=x" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "steam://run/1" << false;
        // The scheme is an accepted one but the host part is empty, so checking the scheme alone
        // would let this row through.
        QTest::newRow("no host") << "https:///x" << false;
        // An empty cell stands for a request without any "url" member; webSearch() leaves the key
        // out instead of sending an empty text.
        QTest::newRow("missing") << "" << false;
    }

    void webSearch()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        const Reply reply = url.isEmpty()
                ? call("webSearch", map({{"query", "a b"}}))
                : call("webSearch", map({{"query", "a b"}, {"url", url.toStdString()}}));
        QCOMPARE(reply.value.has_value(), opened);
        QCOMPARE(reply.errorCode, opened ? std::string() : std::string("bad_url"));
        // For a rejected address the list must be empty: the host has to refuse before it asks the
        // desktop. For an accepted one the text must arrive unchanged, with "%20" still encoded.
        QCOMPARE(m_opened, opened ? QStringList {url} : QStringList {});
    }

    void webSearchWithoutBrowserFails()
    {
        // The address below is acceptable, so the failure can come only from openUri, and its code
        // "unavailable" differs from the "bad_url" of a rejected address.
        m_openSucceeds = false;
        const Reply reply = call("webSearch", map({{"url", "https://example.org/?q=x"}}));
        QCOMPARE(reply.errorCode, std::string("unavailable"));
    }

    void openSettings_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("started"); // "" when the call fails
        const QStringList gnome {"org.gnome.Settings.desktop", "gnome-wifi-panel.desktop",
                                 "gnome-network-panel.desktop", "gnome-bluetooth-panel.desktop",
                                 "gnome-default-apps-panel.desktop"};
        QTest::newRow("gnome main") << "openSettings"
                                    << "android" << gnome << "org.gnome.Settings.desktop";
        QTest::newRow("gnome wifi") << "openSettings"
                                    << "wifi" << gnome << "gnome-wifi-panel.desktop";
        QTest::newRow("gnome airplane: network")
                << "openSettings"
                << "airplane" << gnome << "gnome-network-panel.desktop";
        QTest::newRow("gnome bluetooth") << "openSettings"
                                         << "bluetooth" << gnome << "gnome-bluetooth-panel.desktop";
        QTest::newRow("gnome default apps") << "homeSettings"
                                            << "" << gnome << "gnome-default-apps-panel.desktop";
        // Without its own panel, bluetooth falls back to the main settings window, the only GNOME
        // entry installed in this row.
        QTest::newRow("panel missing: main window")
                << "openSettings"
                << "bluetooth" << QStringList {"org.gnome.Settings.desktop"}
                << "org.gnome.Settings.desktop";
        // Both the main window and the network module are installed; the more specific one must
        // win.
        QTest::newRow("kde wifi") << "openSettings"
                                  << "wifi"
                                  << QStringList {"systemsettings.desktop",
                                                  "kcm_networkmanagement.desktop"}
                                  << "kcm_networkmanagement.desktop";
        QTest::newRow("xfce wifi: the manager")
                << "openSettings"
                << "wifi" << QStringList {"xfce-settings-manager.desktop"}
                << "xfce-settings-manager.desktop";
        // Unlike openSettings, homeSettings has no fallback: the main window is installed here and
        // the call must still fail.
        QTest::newRow("no default apps panel")
                << "homeSettings"
                << "" << QStringList {"org.gnome.Settings.desktop"} << "";
        QTest::newRow("nothing installed") << "openSettings"
                                           << "wifi" << QStringList {} << "";
        // A name the host doesn't know fails even with every GNOME entry of the list installed,
        // instead of opening the main window.
        QTest::newRow("unknown panel") << "openSettings"
                                       << "display" << gnome << "";
    }

    void openSettings()
    {
        QFETCH(QString, method);
        QFETCH(QString, which);
        QFETCH(QStringList, installed);
        QFETCH(QString, started);
        m_installed = QSet<QString>(installed.begin(), installed.end());
        // The homeSettings rows send an empty "which" as well, so one call form serves both
        // methods.
        const Reply reply = call(method.toStdString(), map({{"which", which.toStdString()}}));
        QCOMPARE(reply.value.has_value(), !started.isEmpty());
        QCOMPARE(reply.errorCode, started.isEmpty() ? std::string("unavailable") : std::string());
        // Exactly one start is expected. For the bluetooth fallback row that is the main window
        // alone; the missing panel must not show up as an attempt.
        QCOMPARE(m_launched, started.isEmpty() ? QStringList {} : QStringList {started});
    }

    void theRunningDesktopComesFirst()
    {
        QCOMPARE(DesktopHost::settingsCandidates("android", "KDE").first(),
                 QStringLiteral("systemsettings.desktop"));
        QCOMPARE(DesktopHost::settingsCandidates("android", "XFCE").first(),
                 QStringLiteral("xfce-settings-manager.desktop"));
        // XDG_CURRENT_DESKTOP may hold several names separated by colons, so GNOME has to be found
        // as the second one. Only the first candidate is checked; the order of the others is left
        // open.
        QCOMPARE(DesktopHost::settingsCandidates("android", "ubuntu:GNOME").first(),
                 QStringLiteral("org.gnome.Settings.desktop"));
    }

    void defaultApps()
    {
        // The replaced installed check says no to every id here, so these answers must not depend
        // on it.
        const Reply reply = call("defaultApps");
        QVERIFY(reply.value);
        const EncodableValue &answer = *reply.value;
        QCOMPARE(textAt(answer, "browser"), "org.velto.browser.desktop");
        QCOMPARE(textAt(answer, "mail"), "org.velto.mail.desktop");
        QCOMPARE(textAt(answer, "files"), "org.velto.files.desktop");
        // The first installed entry of xdg-terminals.list.
        QCOMPARE(textAt(answer, "terminal"), "org.velto.terminal.desktop");
        // The roles of the default bars.
        QCOMPARE(textAt(answer, "camera"), "org.velto.files.desktop");
        QCOMPARE(textAt(answer, "phone"), "org.velto.mail.desktop");
        QCOMPARE(textAt(answer, "sms"), "org.velto.terminal.desktop");
    }

    void appInfo()
    {
        const Reply reply = call("appInfo", map({{"package", "org.velto.browser.desktop"}}));
        QVERIFY(reply.value);
        QCOMPARE(textAt(*reply.value, "name"), "Browser");
        QCOMPARE(textAt(*reply.value, "comment"), "Browse the web");
        QCOMPARE(textAt(*reply.value, "icon"), "web-browser");
        QCOMPARE(QString::fromStdString(textAt(*reply.value, "path")),
                 g_root->path() + "/share/applications/org.velto.browser.desktop");
        const auto *categories = findKey(*reply.value, "categories");
        QVERIFY(categories && categories->holds<EncodableList>());
        // The entry has "Network;WebBrowser;", so the closing semicolon must not add an empty
        // third category.
        QCOMPARE(categories->getIf<EncodableList>()->size(), std::size_t(2));

        QCOMPARE(call("appInfo", map({{"package", "org.velto.none.desktop"}})).errorCode,
                 std::string("not_found"));
        // A path in place of an entry id gets the same answer as an unknown id, not an error of
        // its own.
        QCOMPARE(call("appInfo", map({{"package", "../../etc/passwd"}})).errorCode,
                 std::string("not_found"));
    }

    void openFolderOpensTheEntrysFolderOnly()
    {
        QVERIFY(call("openFolder", map({{"package", "org.velto.mail.desktop"}})).value);
        // The folder goes through openUri as a file address, and it is the folder, not the desktop
        // entry inside it. The list is compared before the second call, so it holds the first
        // call's result alone.
        QCOMPARE(m_opened,
                 QStringList {
                         QUrl::fromLocalFile(g_root->path() + "/share/applications").toString()});
        QCOMPARE(call("openFolder", map({{"package", "/etc"}})).errorCode,
                 std::string("not_found"));
    }

    void callsWithoutADesktopSource_data()
    {
        QTest::addColumn<QString>("method");
        for (const char *method : {"usage", "torch", "askUsage", "states", "suiteInstalled",
                                   "widgets", "createWidget", "useWidget", "editWidget"})
            QTest::newRow(method) << method;
    }

    void callsWithoutADesktopSource()
    {
        QFETCH(QString, method);
        // Not implemented is an answer apart from an error: it tells the caller that the host
        // doesn't offer the call, not that an attempt failed.
        QVERIFY(call(method.toStdString()).notImplemented);
    }

    void appsChangedReachesTheApp()
    {
        // A host that watches: a desktop entry written now is reported to the app.
        m_host.reset();
        // Built only after the reset above, so two hosts never share the messenger. The last
        // argument turns on the watch that init() leaves off.
        m_host = std::make_unique<DesktopHost>(&m_messenger, DesktopHost::realDesktop(), true);
        int told = 0;
        MethodChannel app(&m_messenger, DesktopHost::kToAppChannel);
        // Here the test plays the app's side: the host calls in on this second channel, and each
        // call gets an answer.
        app.setMethodCallHandler([&told](const MethodCall &call, std::unique_ptr<MethodResult> r) {
            if (call.method == "appsChanged")
                ++told;
            r->success();
        });
        writeFile(g_root->path() + "/share/applications/org.velto.new.desktop", entry("New"));
        // At least one, not exactly one, since creating and then writing a file can raise more
        // than one change notice.
        QTRY_VERIFY_WITH_TIMEOUT(told >= 1, 5000);
        // The watch is kept: a removal is reported too.
        const int before = told;
        QVERIFY(QFile::remove(g_root->path() + "/share/applications/org.velto.new.desktop"));
        QTRY_VERIFY_WITH_TIMEOUT(told > before, 5000);
        // The handler refers to the local counter, so it has to go before this function returns.
        app.setMethodCallHandler(nullptr);
    }
};

// Written out instead of using a QTEST macro, because makeDesktop() has to run before
// QCoreApplication is created. By the time the folder is deleted, cleanup() has already dropped
// the last host that used it.
int main(int argc, char **argv)
{
    makeDesktop();
    QCoreApplication app(argc, argv);
    TestDesktopHost test;
    const int code = QTest::qExec(&test, argc, argv);
    delete g_root;
    return code;
}

#include "test_desktop_host.moc"
