/*
 * Defines the categories whose names logging rules use to switch the home screen's debug lines.
 */
#include "common/home_log.h"

Q_LOGGING_CATEGORY(lcHome, "velto.home")
Q_LOGGING_CATEGORY(lcHomeCache, "velto.home.cache")
Q_LOGGING_CATEGORY(lcHomeWidgets, "velto.home.widgets")
