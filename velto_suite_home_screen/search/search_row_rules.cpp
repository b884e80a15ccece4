/*
 * Pure functions behind the search row: one part picks history rows and texts, the other checks
 * web search templates and fills them in. Nothing is kept between calls, and the engine list is
 * built anew on each one.
 */
#include "search/search_row_rules.h"

#include <QUrl>

namespace SearchRowRules {

namespace {
constexpr int kMaxHistoryRows = 6;
}

bool searching(const QString &text)
{
    return !text.trimmed().isEmpty();
}

QString webSearchTitle(const QString &query)
{
    return QStringLiteral("Search the web for \"") + query + QStringLiteral("\"");
}

QStringList historyRows(const QStringList &history, const QString &query)
{
    const QString needle = query.toLower();
    QStringList rows;
    for (const QString &entry : history) {
        // Tested before each entry, so the scan stops once six rows are found. Rows keep the order
        // of the history passed in.
        if (rows.size() >= kMaxHistoryRows)
            break;
        const QString lower = entry.toLower();
        // For the query "cat", the entry "Cat" is left out as a repeat, while "Cat food" and
        // "concat" stay. An empty query would match every non-empty entry, so the caller checks
        // searching() first.
        if (lower != needle && lower.contains(needle))
            rows.append(entry);
    }
    return rows;
}

} // namespace SearchRowRules

namespace SearchRowRules {

namespace {
const QString kQueryMark = QStringLiteral("%s");
}

QList<SearchEngine> knownEngines()
{
    return {
            {QStringLiteral("DuckDuckGo"), QStringLiteral("https://duckduckgo.com/?q=%s")},
            {QStringLiteral("Startpage"),
             QStringLiteral("https://www.startpage.com/do/search?query=%s")},
            {QStringLiteral("Google"), QStringLiteral("https://www.google.com/search?q=%s")},
            {QStringLiteral("Bing"), QStringLiteral("https://www.bing.com/search?q=%s")},
            {QStringLiteral("Ecosia"), QStringLiteral("https://www.ecosia.org/search?q=%s")},
    };
}

QString defaultEngineTemplate()
{
    return knownEngines().constFirst().urlTemplate;
}

bool validEngineTemplate(const QString &urlTemplate)
{
    if (!urlTemplate.contains(kQueryMark))
        return false;
    // Checked with a plain word in the query's place, as the address will be opened.
    QString sample = urlTemplate;
    // The mark has to go before parsing: "%s" is a malformed percent escape, which strict mode
    // rejects.
    sample.replace(kQueryMark, QStringLiteral("query"));
    const QUrl url(sample, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString engineName(const QString &urlTemplate)
{
    for (const SearchEngine &engine : knownEngines()) {
        if (engine.urlTemplate == urlTemplate)
            return engine.name;
    }
    return QStringLiteral("Custom");
}

QString webSearchUrl(const QString &urlTemplate, const QString &query)
{
    QString url = validEngineTemplate(urlTemplate) ? urlTemplate : defaultEngineTemplate();
    // Encoding comes before insertion, so "a&b c" goes in as "a%26b%20c" and stays one parameter
    // value.
    url.replace(kQueryMark, QString::fromLatin1(QUrl::toPercentEncoding(query)));
    return url;
}

} // namespace SearchRowRules
