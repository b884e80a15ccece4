/*
 * Decides when the page is searching, words the web search title and picks the history entries to
 * suggest.
 */
#include "search_row_rules.h"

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
        if (rows.size() >= kMaxHistoryRows)
            break;
        const QString lower = entry.toLower();
        // With "cat", the history "Cat", "cat food", "dog" gives only "cat food". An empty query
        // matches every entry that is not empty.
        if (lower != needle && lower.contains(needle))
            rows.append(entry);
    }
    return rows;
}

} // namespace SearchRowRules
