#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "app/home_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// Entering and leaving edit mode. Every change made in edit mode is stored at once; leaving
// compares a fresh snapshot with the one taken on entry and, when they differ, the view asks
// whether to keep editing, cancel the edits (restore the snapshot) or save.
class EditMode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeScreenState *state READ state WRITE setState NOTIFY stateChanged)

public:
    using QObject::QObject;

    HomeScreenState *state() const { return m_state; }
    void setState(HomeScreenState *state);

    Q_INVOKABLE void startEdit();
    // Leaves at once when nothing changed; otherwise emits saveQuestionAsked and waits for
    // answer().
    Q_INVOKABLE void finishEdit();
    // "keep", "cancel" or "save"; anything else (a dismissed dialog) keeps editing.
    Q_INVOKABLE void answer(const QString &answer);
    QCoro::Task<> answerAndWait(QString answer);
    // Leaves without asking and without restoring; the snapshot stays until the next entry.
    Q_INVOKABLE void leave();

    static QString cancelledMessage() { return QStringLiteral("Edits cancelled."); }

Q_SIGNALS:
    void stateChanged();
    void saveQuestionAsked();
    // A message for the notification bar.
    void message(const QString &text);

private:
    void end();

    QPointer<HomeScreenState> m_state;
};
