#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "app/home_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The base of every view helper on the home state: it follows the state's rebuilds, edit mode
// and the settings' notifications (and whatever more a helper names in follow()), and calls
// refresh() on each. The default refresh tells the views through changed(); a helper that keeps
// its values overrides it to notify only what differs, so bindings re-run only where the shown
// value moved.
class HomeStateView : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(HomeScreenState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)

public:
    using QObject::QObject;

    HomeScreenState *state() const { return m_state; }
    void setState(HomeScreenState *state);
    bool editing() const { return m_state && m_state->editing(); }

Q_SIGNALS:
    void stateChanged();
    void editingChanged();
    void changed();

protected:
    HomeSettings *settings() const { return m_state ? m_state->settings() : nullptr; }
    // More sources to follow on a new state.
    virtual QList<QMetaObject::Connection> follow(HomeScreenState *) { return {}; }
    // Something the views may show changed.
    virtual void refresh() { Q_EMIT changed(); }
    void notify();

private:
    QPointer<HomeScreenState> m_state;
    QList<QMetaObject::Connection> m_connections;
    bool m_editing = false;
};
