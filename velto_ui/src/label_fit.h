#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velto {

// Whether a label may wrap between words: every word fits the width on a line of its own. Asked
// by every label of a grid each time its cells are made, so the font's metrics are kept here
// once per font instead of in an object per label.
class LabelFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool wordsFit(const QString &text, const QFont &font, qreal width) const;

private:
    const QFontMetricsF &metricsOf(const QFont &font) const;

    mutable QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
};

} // namespace velto
