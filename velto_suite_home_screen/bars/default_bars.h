#pragma once

#include "common/records.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velto::engine {
class EncodableValue;
}

// The two bars a new user starts with: a top bar of well-known apps and a bottom bar of
// messaging apps, each holding only what is installed.
class DefaultBars {
public:
    // The host's default apps; a missing one is none.
    struct HostApps {
        std::optional<QString> phone;
        std::optional<QString> sms;
        std::optional<QString> camera;
        std::optional<QString> browser; // a desktop host's default browser
    };

    // The host's answer to "defaultApps": a map of texts; anything else reads as none.
    static HostApps fromHostAnswer(const velto::engine::EncodableValue &answer);

    // The top bar, then the bottom bar; their ids are the stamp followed by 't' and 'b'.
    static QList<QuickBar> make(const QSet<QString> &installed, const HostApps &apps,
                                const QString &stamp);
};
