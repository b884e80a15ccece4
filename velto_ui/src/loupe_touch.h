#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

class QTouchEvent;

// Sees the touch events of the window that holds `item` before the window delivers them, and
// never takes them: the loupes only look. Mouse, pen and touchpad input never reach the
// finger callbacks, so they never show a loupe.
class LoupeTouchListener : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)

public:
    explicit LoupeTouchListener(QObject *parent = nullptr);
    ~LoupeTouchListener() override;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);

    // The followed pointer, if any.
    std::optional<int> trackedPointer() const { return m_tracked; }

Q_SIGNALS:
    void itemChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void fingerDown(int id, QPointF scenePos) = 0;
    virtual void fingerMove(int id, QPointF scenePos) = 0;
    virtual void fingerUp(int id, QPointF scenePos, bool cancelled) = 0;
    // Every touch has left the screen.
    virtual void allFingersUp() { }

    QQuickWindow *window() const { return m_window; }

    std::optional<int> m_tracked;

private:
    void attachWindow(QQuickWindow *window);
    void stayFirst();
    void handleTouch(QTouchEvent *event);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
};
