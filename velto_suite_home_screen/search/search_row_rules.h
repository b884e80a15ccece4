#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Texts and lists of the search row and its web search panel, and the web search engine's
// address for a query.
namespace SearchRowRules {
// The page is searching when the text, trimmed, is not empty.
bool searching(const QString &text);
QString webSearchTitle(const QString &query);
// Up to six history entries that contain the query (case ignored) and are not equal to it.
QStringList historyRows(const QStringList &history, const QString &query);

// A web search engine: its name and its address template, in which "%s" stands for the query.
struct SearchEngine {
    QString name;
    QString urlTemplate;
};
// The engines offered by name; the first one, which keeps no profile of its users, is the
// default.
QList<SearchEngine> knownEngines();
QString defaultEngineTemplate();
// A template a user may set: an http or https address with a host that holds "%s".
bool validEngineTemplate(const QString &urlTemplate);
// The name of a known engine's template, otherwise "Custom".
QString engineName(const QString &urlTemplate);
// The template with every "%s" replaced by the query, percent-encoded as UTF-8 (everything but
// letters, digits and "-._~"), so that no query can add parameters or change the address. An
// invalid template gives the default engine's address.
QString webSearchUrl(const QString &urlTemplate, const QString &query);
} // namespace SearchRowRules
