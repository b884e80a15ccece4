#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One question put to the user (dialog, confirmation, sheet, menu sheet). It finishes exactly
// once, with the value the popup closed with, or with dismissedValue when it was dismissed
// (nothing for most questions, false for a confirmation). C++ callers await `finished`.
class DialogRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool done READ done NOTIFY finished)
    Q_PROPERTY(QVariant result READ result NOTIFY finished)
    Q_PROPERTY(QVariant dismissedValue READ dismissedValue WRITE setDismissedValue)
    // The popup that asks, while it is open.
    Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY popupChanged)

public:
    explicit DialogRequest(QObject *parent = nullptr);

    bool done() const { return m_done; }
    QVariant result() const { return m_result; }
    QVariant dismissedValue() const { return m_dismissedValue; }
    void setDismissedValue(const QVariant &value) { m_dismissedValue = value; }
    QObject *popup() const { return m_popup.data(); }
    void setPopup(QObject *popup);

    // Later calls are ignored: a popup that closes after a button already answered adds nothing.
    Q_INVOKABLE void finish(const QVariant &value);

Q_SIGNALS:
    void finished(const QVariant &result);
    void popupChanged();

private:
    QPointer<QObject> m_popup;
    QVariant m_result;
    QVariant m_dismissedValue;
    bool m_done = false;
};

// Where popups of an item go: the window the item is shown in. Items outside a window have
// no overlay, so nothing can be shown for them.
class OverlayHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OverlayHost(QObject *parent = nullptr);

    Q_INVOKABLE static bool hasOverlay(QQuickItem *context);
    // The window's content item: it covers the window from its origin, so coordinates of
    // popups parented to it are window coordinates.
    Q_INVOKABLE static QQuickItem *rootOf(QQuickItem *context);
    // The outermost item holding `context` below the window's content item: the application's
    // picture without the overlay, which a lens in the overlay can magnify without drawing
    // itself.
    Q_INVOKABLE static QQuickItem *pictureOf(QQuickItem *context);
};
