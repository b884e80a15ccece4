#pragma once

#include <QLoggingCategory>

// One category per kind of failure that the home screen swallows and logs. Every line starts
// with its tag ("home: ", "home cache: ", "home widgets: ") so that the log reads the same
// whichever category is enabled.
Q_DECLARE_LOGGING_CATEGORY(lcHome)
Q_DECLARE_LOGGING_CATEGORY(lcHomeCache)
Q_DECLARE_LOGGING_CATEGORY(lcHomeWidgets)

#define HOME_LOG(category, tag, text) qCDebug(category).noquote().nospace() << (tag) << (text)
