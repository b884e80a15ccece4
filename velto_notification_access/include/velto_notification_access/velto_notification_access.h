#pragma once

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

// A stream of notification counts per package. A subscriber connects to counts() and ended();
// deleting the stream cancels the subscription. Events arrive from the event loop, never while
// the subscriber is still connecting.
class NotificationCountsStream : public QObject {
    Q_OBJECT
public:
    using Counts = QMap<QString, int>;
    using QObject::QObject;

Q_SIGNALS:
    void counts(const NotificationCountsStream::Counts &counts);
    void ended();
};

// The facade the home screen asks about notification access and badge counts.
class VeltoNotificationAccess {
public:
    // Whether the user granted access to the notifications; never on this desktop.
    static QCoro::Task<bool> hasAccess();

    // A new stream of counts; on this desktop it ends at once without an event.
    static std::unique_ptr<NotificationCountsStream> countsStream();
};
