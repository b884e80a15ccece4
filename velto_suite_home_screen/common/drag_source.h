#pragma once

#include <QBasicTimer>
#include <QPointF>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The pointer handling of a tile, a bar entry and a top button: a tap, and a press held for
// 500 ms, which arms a drag when the source has a payload and may drag now, and is reported as
// `held` otherwise. Moved once armed, the payload goes as text to any drop target (the drop
// zones, the bars), while the picture (a `DragPicture`) follows the pointer at 85% from where it
// was grabbed. The picture is made when the press arms the drag and goes when it ends.
//
// An item of its own rather than a mouse area with handlers in QML: every cell of a page carries
// one, and the QML form cost each cell about 10 KB and a fifth of its build time.
class DragSource : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
    Q_PROPERTY(bool dragEnabled READ dragEnabled WRITE setDragEnabled NOTIFY dragEnabledChanged)
    // What the pointer carries: a view, else the app icon of `pictureSource`, in a square of
    // `pictureSize` (inset by `pictureMargin`) whose top-left corner is at `pictureOrigin` in
    // this item (centred in it unless set); the point pressed stays under the pointer.
    Q_PROPERTY(QQmlComponent *picture READ picture WRITE setPicture NOTIFY pictureChanged)
    Q_PROPERTY(QUrl pictureSource READ pictureSource WRITE setPictureSource NOTIFY
                       pictureSourceChanged)
    Q_PROPERTY(qreal pictureSize READ pictureSize WRITE setPictureSize NOTIFY pictureSizeChanged)
    Q_PROPERTY(qreal pictureMargin READ pictureMargin WRITE setPictureMargin NOTIFY
                       pictureMarginChanged)
    Q_PROPERTY(QPointF pictureOrigin READ pictureOrigin WRITE setPictureOrigin RESET
                       resetPictureOrigin NOTIFY pictureOriginChanged)
    // How far an armed press moves before the drag starts.
    Q_PROPERTY(qreal dragThreshold READ dragThreshold WRITE setDragThreshold NOTIFY
                       dragThresholdChanged)
    // A source that is only ever dragged (the date in edit mode) arms at the press itself.
    Q_PROPERTY(bool armsAtPress READ armsAtPress WRITE setArmsAtPress NOTIFY armsAtPressChanged)
    // A right click asks for the context menu (`menuClicked`) instead of acting as a press.
    Q_PROPERTY(bool menuButton READ menuButton WRITE setMenuButton NOTIFY menuButtonChanged)
    Q_PROPERTY(bool hoverEnabled READ hoverEnabled WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
    Q_PROPERTY(Qt::CursorShape cursorShape READ cursorShape WRITE setCursorShape NOTIFY
                       cursorShapeChanged)

    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    // Under the pointer: hovered (with `hoverEnabled`), or pressed with the pointer inside.
    Q_PROPERTY(bool containsMouse READ containsMouse NOTIFY containsMouseChanged)
    Q_PROPERTY(bool armed READ isArmed NOTIFY proxyChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)
    Q_PROPERTY(QQuickItem *proxy READ proxy NOTIFY proxyChanged)

public:
    explicit DragSource(QQuickItem *parent = nullptr);
    ~DragSource() override;

    QString payload() const { return m_payload; }
    void setPayload(const QString &payload);
    bool dragEnabled() const { return m_dragEnabled; }
    void setDragEnabled(bool enabled);
    QQmlComponent *picture() const { return m_picture; }
    void setPicture(QQmlComponent *picture);
    QUrl pictureSource() const { return m_pictureSource; }
    void setPictureSource(const QUrl &source);
    qreal pictureSize() const { return m_pictureSize; }
    void setPictureSize(qreal size);
    qreal pictureMargin() const { return m_pictureMargin; }
    void setPictureMargin(qreal margin);
    QPointF pictureOrigin() const;
    void setPictureOrigin(QPointF origin);
    void resetPictureOrigin();
    qreal dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(qreal threshold);
    bool armsAtPress() const { return m_armsAtPress; }
    void setArmsAtPress(bool arms);
    bool menuButton() const { return m_menuButton; }
    void setMenuButton(bool menu);
    bool hoverEnabled() const { return acceptHoverEvents(); }
    void setHoverEnabled(bool enabled);
    Qt::CursorShape cursorShape() const;
    void setCursorShape(Qt::CursorShape shape);

    bool isPressed() const { return m_pressed; }
    bool containsMouse() const { return m_containsMouse; }
    bool isArmed() const { return m_proxy != nullptr; }
    bool isDragging() const;
    QQuickItem *proxy() const { return m_proxy; }

    // Drops the picture and the drag, if any, without reporting an end.
    Q_INVOKABLE void disarm();

signals:
    void payloadChanged();
    void dragEnabledChanged();
    void pictureChanged();
    void pictureSourceChanged();
    void pictureSizeChanged();
    void pictureMarginChanged();
    void pictureOriginChanged();
    void dragThresholdChanged();
    void armsAtPressChanged();
    void menuButtonChanged();
    void hoverEnabledChanged();
    void cursorShapeChanged();
    void pressedChanged();
    void containsMouseChanged();
    void proxyChanged();
    void draggingChanged();

    void tapped();
    void menuClicked();
    void held();
    void dragStarted();
    void dragFinished(bool accepted);

private slots:
    void pictureEscaped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void arm();
    // Ends a drag in flight: a release offers the payload to the target under the pointer, a
    // cancel (the pointer taken away) offers it to none.
    void finish(bool released);
    // The press ends without a release: the grab taken away, the source disabled or hidden.
    void cancelPress();
    void setPressed(bool pressed);
    void setContainsMouse(bool contains);

    QString m_payload;
    bool m_dragEnabled = true;
    QPointer<QQmlComponent> m_picture;
    QUrl m_pictureSource;
    qreal m_pictureSize = 44;
    qreal m_pictureMargin = 0;
    std::optional<QPointF> m_pictureOrigin;
    qreal m_dragThreshold = 4;
    bool m_armsAtPress = false;
    bool m_menuButton = false;

    bool m_pressed = false;
    bool m_containsMouse = false;
    // A press held past the interval: its release is no tap.
    bool m_held = false;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QPointF m_pressedAt;
    QBasicTimer m_holdTimer;
    QPointer<QQuickItem> m_proxy;
};
