#pragma once

#include <QString>
#include <QStringList>

// Texts and lists of the search row and its web search panel.
namespace SearchRowRules {
// The page is searching when the text, trimmed, is not empty.
bool searching(const QString &text);
QString webSearchTitle(const QString &query);
// Up to six history entries that contain the query (case ignored) and are not equal to it.
QStringList historyRows(const QStringList &history, const QString &query);
} // namespace SearchRowRules
