#include "label_fit.h"

namespace velto {

namespace {
// Half a pixel of slack: a word that fits by layout should not be called too wide by rounding.
constexpr qreal kSlack = 0.5;
} // namespace

const QFontMetricsF &LabelFit::metricsOf(const QFont &font) const
{
    const QString key = font.key();
    auto found = m_metrics.constFind(key);
    if (found == m_metrics.constEnd())
        found = m_metrics.insert(key, std::make_shared<QFontMetricsF>(font));
    return *found.value();
}

bool LabelFit::wordsFit(const QString &text, const QFont &font, qreal width) const
{
    if (width <= 0 || text.isEmpty())
        return true;
    const QFontMetricsF &metrics = metricsOf(font);
    // No word is wider than the whole text on one line: most labels end here.
    if (metrics.horizontalAdvance(text) <= width + kSlack)
        return true;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        while (start < size && text.at(start).isSpace())
            ++start;
        qsizetype end = start;
        while (end < size && !text.at(end).isSpace())
            ++end;
        if (end > start
            && metrics.horizontalAdvance(QStringView(text).mid(start, end - start).toString())
                    > width + kSlack)
            return false;
        start = end;
    }
    return true;
}

} // namespace velto
