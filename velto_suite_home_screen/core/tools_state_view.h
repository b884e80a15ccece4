#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "home_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// A view helper on the home state: it follows the state's rebuilds, edit mode and the settings'
// notifications, and tells its views through changed() (with a revision for bindings that call
// invokables).
class HomeStateView : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(HomeScreenState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    using QObject::QObject;

    HomeScreenState *state() const { return m_state; }
    void setState(HomeScreenState *state);
    bool editing() const { return m_state && m_state->editing(); }
    int revision() const { return m_revision; }

Q_SIGNALS:
    void stateChanged();
    void changed();

protected:
    HomeSettings *settings() const { return m_state ? m_state->settings() : nullptr; }
    // More sources to follow on a new state.
    virtual QList<QMetaObject::Connection> follow(HomeScreenState *) { return {}; }
    void notify();

private:
    QPointer<HomeScreenState> m_state;
    QList<QMetaObject::Connection> m_connections;
    int m_revision = 0;
};
