// Not a test: the home page with its bars in a real window, for looking at them (and driving
// them with a pointer) on a display. The apps come from a stand-in plugin; the settings are the
// real ones of XDG_CONFIG_HOME, so bars made here are there at the next start.

#include "velto_ui_style.h"

#include <velto/engine/binary_messenger.h>
#include <velto/engine/method_channel.h>
#include <velto_windows_apps/windows_apps.h>

#include "common/host_channel.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    using namespace velto::engine;
    QGuiApplication app(argc, argv);
    veltoUiInstallStyle();

    BinaryMessenger messenger;
    WindowsApps::setMessenger(&messenger);
    HostChannel::setMessenger(&messenger);
    MethodChannel plugin(&messenger, WindowsApps::kChannel);
    plugin.setMethodCallHandler([](const MethodCall &call, std::unique_ptr<MethodResult> result) {
        if (call.method != "apps") {
            result->success(EncodableValue(true));
            return;
        }
        EncodableList list;
        for (const char *label :
             {"Calculator", "Calendar", "Camera", "Chess", "Clocks", "Files", "Mail", "Maps",
              "Music", "Notes", "Photos", "Terminal", "Text Editor", "Videos", "Weather"}) {
            const std::string name(label);
            std::string id = "org.velto.gallery.";
            for (char c : name)
                if (c != ' ')
                    id += char(std::tolower(c));
            list.push_back(EncodableMap {{EncodableValue("label"), EncodableValue(name)},
                                         {EncodableValue("id"), EncodableValue(id + ".desktop")}});
        }
        result->success(EncodableValue(list));
    });

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl::fromLocalFile(QStringLiteral(BARS_GALLERY_QML)));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
