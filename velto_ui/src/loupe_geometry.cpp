/*
 * Computes where the two lenses and the hint pill go for a finger position, and which part of the
 * picture they magnify. Setters that affect the placement run update(), which calls the pure
 * function place() and emits one shared signal.
 */
#include "loupe_geometry.h"

#include <QtMath>
#include <algorithm>

LoupeGeometry::LoupeGeometry(QObject *parent) : QObject(parent)
{
}

LoupePlacement LoupeGeometry::place(QPointF finger, double availableWidth, double lensSize,
                                    double lensGap, double magnification)
{
    LoupePlacement p;
    const double x = finger.x();
    const double y = finger.y();
    // A window narrower than a lens centres it, overhanging both sides equally.
    p.lensX = availableWidth >= lensSize
            ? std::clamp(x - lensSize / 2, 0.0, availableWidth - lensSize)
            : (availableWidth - lensSize) / 2;
    // With the default sizes and a finger at y 400, the upper lens spans 100 to 330 and the lower
    // one starts at 470.
    p.upperY = y - lensGap - lensSize;
    p.lowerY = y + lensGap;
    // The pill goes into whichever lens starts inside the window, near its bottom.
    const double top = p.upperY >= 0 ? p.upperY : p.lowerY;
    // At y 250 the upper lens would start at -50, so the pill goes to the lower one, at 320 + 230
    // - 42 = 508.
    p.pillY = top + lensSize - pillLift;
    // Zero or a negative magnification counts as 1, which avoids dividing by zero.
    const double m = magnification > 0 ? magnification : 1;
    const double side = lensSize / m;
    p.sourceRect = QRectF(x - side / 2, y - side / 2, side, side);
    return p;
}

std::optional<QPointF> LoupeGeometry::pointOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The type test rejects other values even where QVariant could convert them.
    if (value.canConvert<QPointF>()
        && (value.typeId() == QMetaType::QPointF || value.typeId() == QMetaType::QPoint))
        return value.toPointF();
    return std::nullopt;
}

void LoupeGeometry::setFingerPosition(const QVariant &v)
{
    if (m_finger == v)
        return;
    m_finger = v;
    update();
}

void LoupeGeometry::setAvailableWidth(double v)
{
    if (m_width == v)
        return;
    m_width = v;
    update();
}

void LoupeGeometry::setLensSize(double v)
{
    if (m_lensSize == v)
        return;
    m_lensSize = v;
    update();
}

void LoupeGeometry::setLensGap(double v)
{
    if (m_lensGap == v)
        return;
    m_lensGap = v;
    update();
}

void LoupeGeometry::setMagnification(double v)
{
    if (m_magnification == v)
        return;
    m_magnification = v;
    update();
}

void LoupeGeometry::setPixelRatio(double v)
{
    if (m_pixelRatio == v)
        return;
    m_pixelRatio = v;
    // No new placement is needed, since only textureSize() depends on the ratio.
    Q_EMIT changed();
}

QSize LoupeGeometry::textureSize() const
{
    // Rounded up: 230 at a ratio of 1.25 is 287.5 and gives 288.
    const int side = qCeil(m_lensSize * qMax(1.0, m_pixelRatio));
    return QSize(side, side);
}

void LoupeGeometry::update()
{
    // Without a finger the last placement stays, and only shown() turns false.
    if (const auto finger = pointOf(m_finger))
        m_place = place(*finger, m_width, m_lensSize, m_lensGap, m_magnification);
    Q_EMIT changed();
}
