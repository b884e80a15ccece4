#pragma once

#include "loupe_touch.h"

#include <QList>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The rules of the thumb loupe around a value slider: a touch that lands on `item` is followed
// at once, claimed so that the hold loupe leaves it alone, and shown under a lens until it
// lifts or the page scrolls more than a sixth of the window height.
class ThumbLoupeController : public LoupeTouchListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant fingerPosition READ fingerPosition NOTIFY fingerPositionChanged)
    Q_PROPERTY(bool lensShown READ lensShown NOTIFY lensShownChanged)

public:
    explicit ThumbLoupeController(QObject *parent = nullptr);
    ~ThumbLoupeController() override;

    // Pointers currently followed by some thumb loupe.
    static QSet<int> &claimed();
    // Hands a scroll of distance d in a viewport of height h to every visible thumb loupe.
    static void notifyScroll(double distance, double viewportHeight);

    QVariant fingerPosition() const;
    bool lensShown() const { return m_lensShown; }
    double scrolled() const { return m_scrolled; }

    void onScroll(double distance, double viewportHeight);

Q_SIGNALS:
    void fingerPositionChanged();
    void lensShownChanged();

protected:
    void fingerDown(int id, QPointF scenePos) override;
    void fingerMove(int id, QPointF scenePos) override;
    void fingerUp(int id, QPointF scenePos, bool cancelled) override;

private:
    static QList<ThumbLoupeController *> &scrollWatchers();
    void setFinger(std::optional<QPointF> finger);
    void setLensShown(bool shown);
    void hide();
    void release();

    std::optional<QPointF> m_finger;
    bool m_lensShown = false;
    double m_scrolled = 0;
};
