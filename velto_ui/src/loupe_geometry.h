#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Placement of the two lenses of a loupe and of its hint pill, in the layer's coordinates
// (which are the window's). Both lenses share one left edge; the upper one stands above the
// finger and the lower one below it, each lensGap away, so one of them is always clear of it.
struct LoupePlacement {
    double lensX = 0;
    double upperY = 0;
    double lowerY = 0;
    double pillY = 0;
    // The part of the picture shown magnified: centred on the finger, lensSize / magnification.
    QRectF sourceRect;
};

class LoupeGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A point, or null/undefined when nothing is drawn.
    Q_PROPERTY(QVariant fingerPosition READ fingerPosition WRITE setFingerPosition NOTIFY changed)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY changed)
    Q_PROPERTY(double lensSize READ lensSize WRITE setLensSize NOTIFY changed)
    Q_PROPERTY(double lensGap READ lensGap WRITE setLensGap NOTIFY changed)
    Q_PROPERTY(double magnification READ magnification WRITE setMagnification NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(double lensX READ lensX NOTIFY changed)
    Q_PROPERTY(double upperY READ upperY NOTIFY changed)
    Q_PROPERTY(double lowerY READ lowerY NOTIFY changed)
    Q_PROPERTY(double pillY READ pillY NOTIFY changed)
    Q_PROPERTY(QRectF sourceRect READ sourceRect NOTIFY changed)
    // Device pixels per logical pixel of the screen the lens is drawn on.
    Q_PROPERTY(double pixelRatio READ pixelRatio WRITE setPixelRatio NOTIFY changed)
    // The texture of a lens's picture: one texel per device pixel of the drawn lens, so the
    // magnified picture is sampled at full resolution.
    Q_PROPERTY(QSize textureSize READ textureSize NOTIFY changed)

public:
    static constexpr double pillLift = 32 + 10;

    explicit LoupeGeometry(QObject *parent = nullptr);

    static LoupePlacement place(QPointF finger, double availableWidth, double lensSize,
                                double lensGap, double magnification);
    // A finger position as QML hands it over: a point, or nothing.
    static std::optional<QPointF> pointOf(const QVariant &value);

    QVariant fingerPosition() const { return m_finger; }
    void setFingerPosition(const QVariant &v);
    double availableWidth() const { return m_width; }
    void setAvailableWidth(double v);
    double lensSize() const { return m_lensSize; }
    void setLensSize(double v);
    double lensGap() const { return m_lensGap; }
    void setLensGap(double v);
    double magnification() const { return m_magnification; }
    void setMagnification(double v);
    double pixelRatio() const { return m_pixelRatio; }
    void setPixelRatio(double v);
    QSize textureSize() const;

    bool shown() const { return pointOf(m_finger).has_value(); }
    double lensX() const { return m_place.lensX; }
    double upperY() const { return m_place.upperY; }
    double lowerY() const { return m_place.lowerY; }
    double pillY() const { return m_place.pillY; }
    QRectF sourceRect() const { return m_place.sourceRect; }

Q_SIGNALS:
    void changed();

private:
    void update();

    QVariant m_finger;
    double m_width = 0;
    double m_lensSize = 230;
    double m_lensGap = 70;
    double m_magnification = 1.5;
    double m_pixelRatio = 1;
    LoupePlacement m_place;
};
