#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where a value slider puts its thumb and the value text above it. The track is inset by 24 at
// each end, so the thumb centre runs from 24 to width - 24; the 120-wide text box is centred
// over it and may reach past the component's edges.
class ValueSliderMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(double min READ min WRITE setMin NOTIFY changed)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY changed)
    Q_PROPERTY(int divisions READ divisions WRITE setDivisions NOTIFY changed)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY changed)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(double shownValue READ shownValue NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(double labelX READ labelX NOTIFY changed)
    Q_PROPERTY(double stepSize READ stepSize NOTIFY changed)
    Q_PROPERTY(QString defaultText READ defaultText NOTIFY changed)

public:
    static constexpr double trackInset = 24;
    static constexpr double labelBoxWidth = 120;

    explicit ValueSliderMath(QObject *parent = nullptr);

    static double clamp(double value, double min, double max);
    static double fractionOf(double value, double min, double max);
    static double labelLeft(double fraction, double width);
    static double snap(double value, double min, double max, int divisions);
    static QString format(double value, int decimals);

    double value() const { return m_value; }
    void setValue(double v);
    double min() const { return m_min; }
    void setMin(double v);
    double max() const { return m_max; }
    void setMax(double v);
    int divisions() const { return m_divisions; }
    void setDivisions(int v);
    int decimals() const { return m_decimals; }
    void setDecimals(int v);
    double width() const { return m_width; }
    void setWidth(double v);

    double shownValue() const { return clamp(m_value, m_min, m_max); }
    double fraction() const { return fractionOf(m_value, m_min, m_max); }
    double labelX() const { return labelLeft(fraction(), m_width); }
    double stepSize() const;
    QString defaultText() const { return format(shownValue(), m_decimals); }

    // The value a drag to x (component coordinates) selects, snapped to the divisions.
    Q_INVOKABLE double valueAt(double x) const;

Q_SIGNALS:
    void changed();

private:
    template<typename T> void assign(T &field, T v);

    double m_value = 0;
    double m_min = 0;
    double m_max = 1;
    int m_divisions = 0;
    int m_decimals = 2;
    double m_width = 0;
};
