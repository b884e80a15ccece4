#pragma once

#include "app/home_state_view.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The clock section's view of the state: the texts of `now`, the sizes and the date's place,
// and the section's operations (size sliders, moving the date).
class HomeClock : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString time READ time NOTIFY changed)
    Q_PROPERTY(QString date READ date NOTIFY changed)
    Q_PROPERTY(QString monthDay READ monthDay NOTIFY changed)
    Q_PROPERTY(QString weekday READ weekday NOTIFY changed)
    Q_PROPERTY(double timeSize READ timeSize NOTIFY changed)
    Q_PROPERTY(double dateSize READ dateSize NOTIFY changed)
    Q_PROPERTY(bool dateBesideTime READ dateBesideTime NOTIFY changed)

public:
    static constexpr double kTimeMin = 32;
    static constexpr double kTimeMax = 120;
    static constexpr double kDateMin = 12;
    static constexpr double kDateMax = 40;

    using HomeStateView::HomeStateView;

    QString time() const;
    QString date() const;
    QString monthDay() const;
    QString weekday() const;
    double timeSize() const;
    double dateSize() const;
    bool dateBesideTime() const;

    // Live slider moves: the settings notify, nothing is written until sizeEnd().
    Q_INVOKABLE void setTimeSize(double value);
    Q_INVOKABLE void setDateSize(double value);
    Q_INVOKABLE void sizeEnd();
    // A drop of the date on one of its two places; stored even when it is already there.
    Q_INVOKABLE void moveDate(bool beside);
    // The date's drop zones take the word "date" and nothing else.
    Q_INVOKABLE static bool acceptsDrop(const QString &payload)
    {
        return payload == QLatin1String("date");
    }
    Q_INVOKABLE static QString dragPayload() { return QStringLiteral("date"); }
};
