#pragma once

#include "loupe_touch.h"

#include <QHash>
#include <QMetaObject>
#include <QRectF>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The text field that owns the keyboard focus, as the hold loupe needs to see it.
struct FocusedField {
    QPointer<QQuickItem> item;
    QRectF sceneRect;
    int selectionStart = -1;
    int selectionEnd = -1;
};

// The rules of the hold loupe around the whole application: a touch held still for holdDelay
// shows the lens, which then follows the finger; over the focused text field a hint says what
// lifting the finger will offer, and a lift with a hint asks for the field's copy/paste
// toolbar 200 ms later.
class HoldLoupeController : public LoupeTouchListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int holdDelay READ holdDelay WRITE setHoldDelay NOTIFY holdDelayChanged)
    Q_PROPERTY(QVariant fingerPosition READ fingerPosition NOTIFY fingerPositionChanged)
    // Empty when there is no hint.
    Q_PROPERTY(QString hintText READ hintText NOTIFY hintTextChanged)

public:
    static constexpr double maxDrift = 18;
    static constexpr int secondHintDelay = 150;
    static constexpr int toolbarDelay = 200;

    using FieldProbe = std::function<std::optional<FocusedField>()>;
    using ClipboardProbe = std::function<bool()>;

    explicit HoldLoupeController(QObject *parent = nullptr);
    ~HoldLoupeController() override;

    static QString hintFor(int selectionStart, int selectionEnd, bool clipboardHasText);
    // The editable text item nearest above `focused` (itself included), if any.
    static QQuickItem *editableTextAt(QQuickItem *focused);

    int holdDelay() const { return m_holdTimer.interval(); }
    void setHoldDelay(int ms);
    QVariant fingerPosition() const;
    QString hintText() const { return m_hint; }

    bool lensShown() const { return m_finger.has_value(); }
    bool holdPending() const { return m_holdTimer.isActive(); }
    double scrolled() const { return m_scrolled; }

    // Replace how the focused field and the clipboard are read (the defaults ask the window
    // and the system clipboard).
    void setFieldProbe(FieldProbe probe) { m_fieldProbe = std::move(probe); }
    void setClipboardProbe(ClipboardProbe probe) { m_clipboardProbe = std::move(probe); }

    // A scroll of distance d anywhere in the application; viewportHeight is used when the
    // window has no height.
    Q_INVOKABLE void scrollUpdate(double distance, double viewportHeight);
    // The end of the hold delay; public so that the hold can be stepped without a clock.
    Q_INVOKABLE void holdElapsed();
    Q_INVOKABLE void sayHint();

Q_SIGNALS:
    void holdDelayChanged();
    void fingerPositionChanged();
    void hintTextChanged();
    void toolbarRequested(QQuickItem *field);

protected:
    void fingerDown(int id, QPointF scenePos) override;
    void fingerMove(int id, QPointF scenePos) override;
    void fingerUp(int id, QPointF scenePos, bool cancelled) override;
    void allFingersUp() override;

private Q_SLOTS:
    void onScrollableMoved();

private:
    void stop();
    void readClipboard();
    void setFinger(std::optional<QPointF> finger);
    void setHint(const QString &hint);
    std::optional<FocusedField> focusedField() const;
    void watchScrollables(QPointF scenePos);
    void unwatchScrollables();
    double windowHeight() const;

    QTimer m_holdTimer;
    std::optional<QPointF> m_holdPosition;
    std::optional<QPointF> m_finger;
    QString m_hint;
    double m_scrolled = 0;
    bool m_clipboardHasText = false;
    FieldProbe m_fieldProbe;
    ClipboardProbe m_clipboardProbe;
    QHash<QQuickItem *, QPointF> m_scrollPositions;
    QList<QMetaObject::Connection> m_scrollConnections;
};
