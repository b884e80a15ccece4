#include "velto_notification_access/velto_notification_access.h"

#include <QMetaObject>

QCoro::Task<bool> VeltoNotificationAccess::hasAccess()
{
    co_return false;
}

std::unique_ptr<NotificationCountsStream> VeltoNotificationAccess::countsStream()
{
    auto stream = std::make_unique<NotificationCountsStream>();
    // Queued, so that the subscriber has connected before the stream ends.
    QMetaObject::invokeMethod(stream.get(), &NotificationCountsStream::ended, Qt::QueuedConnection);
    return stream;
}
