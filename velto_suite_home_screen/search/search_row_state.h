#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "app/home_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// What the search row and its web search panel show and do: the query, the panel's rows,
// starting the one listed app, and web searches.
class SearchRowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeScreenState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    // The trimmed search text.
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString webSearchTitle READ webSearchTitle NOTIFY changed)
    Q_PROPERTY(QStringList historyRows READ historyRows NOTIFY changed)

public:
    using QObject::QObject;

    HomeScreenState *state() const { return m_state; }
    void setState(HomeScreenState *state);

    bool searching() const;
    QString query() const;
    QString webSearchTitle() const;
    QStringList historyRows() const;

    // Enter in the field: starts the listed app when exactly one is listed. True when it did.
    Q_INVOKABLE bool submit();
    Q_INVOKABLE void searchWeb(const QString &text);
    QCoro::Task<> searchWebAndWait(QString text);

Q_SIGNALS:
    void stateChanged();
    void changed();
    // The keyboard focus must leave the field.
    void focusReleaseRequested();

private:
    QPointer<HomeScreenState> m_state;
    QList<QMetaObject::Connection> m_connections;
};
