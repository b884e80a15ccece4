#pragma once

#include <velto/engine/async_call.h>
#include <velto/engine/binary_messenger.h>
#include <velto/engine/method_channel.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <string>

class QQmlEngine;
class QJSEngine;

// The channel "velto_home" to the native host. On a Linux desktop the runner's desktop host
// answers part of it; the rest fails and each caller takes its documented fallback. Tests install
// a handler on the same messenger to exercise the answered paths.
class HostChannel {
public:
    static constexpr const char *kName = "velto_home";
    // Where the host's own calls ("home", "appsChanged") arrive on the engine's messenger; they
    // are handed on to the app's handler of "velto_home".
    static constexpr const char *kFromHostName = "velto_home/from_host";

    // Whether a failed call is a user's control that did nothing: then the user is told.
    enum class Failure { Quiet, Say };

    // Set once by the app's entry (or a test) before the first call.
    static void setMessenger(velto::engine::BinaryMessenger *messenger);
    static velto::engine::BinaryMessenger *messenger();
    static velto::engine::MethodChannel &channel();
    // Where the app's handler of the host's calls listens (see HomeScreenState::hostCalls).
    static velto::engine::BinaryMessenger &incoming();

    // An awaited call: yields the answer, throws the failure (PlatformException or
    // MissingPluginException) to the caller.
    static QCoro::Task<velto::engine::EncodableValue>
    call(std::string method, velto::engine::EncodableValue arguments = {},
         Failure failure = Failure::Quiet);

    // A call that is only sent, from a user's control: its failure goes to the log of unhandled
    // failures and the user is told that the control is not available.
    static void send(std::string method, velto::engine::EncodableValue arguments = {});
};

// Tells the views that a control's call failed on this computer; the views show it in the
// notification bar. A banner already showing the text is left alone, so a burst of failures
// says it once.
class HostNotices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HostNotices *instance();
    static HostNotices *create(QQmlEngine *, QJSEngine *);

    static QString unavailableText() { return QStringLiteral("Not available on this computer"); }
    void sayUnavailable();

Q_SIGNALS:
    void unavailable(const QString &message);

private:
    // Private, so that QML takes the one instance through create() instead of making its own.
    HostNotices() = default;
};
