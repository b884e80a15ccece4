#pragma once

#include <QList>
#include <QObject>

// View objects follow the one state they are given; when it is replaced, every connection to the
// old one goes.
inline void disconnectAll(QList<QMetaObject::Connection> &connections)
{
    for (const auto &connection : std::as_const(connections))
        QObject::disconnect(connection);
    connections.clear();
}
