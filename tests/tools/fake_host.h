#pragma once

// A stand-in for the phone host behind "velto_home": records every call and answers from a
// table (a value, a host error, or no answer at all for methods it does not know).

#include "common/host_channel.h"

#include <velto/engine/binary_messenger.h>
#include <velto/engine/method_channel.h>

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <map>
#include <optional>
#include <string>

class FakeHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY called)

public:
    explicit FakeHost(QObject *parent = nullptr);
    ~FakeHost() override;

    // Installs the fake as the host (true) or leaves the channel without any handler (false).
    Q_INVOKABLE void setPresent(bool present);
    Q_INVOKABLE void answer(const QString &method, const QVariant &value);
    Q_INVOKABLE void refuse(const QString &method);
    Q_INVOKABLE void clear();
    // "method" or "method key=value" for calls with a map argument.
    QStringList calls() const { return m_calls; }
    Q_INVOKABLE int count(const QString &method) const;

    // The suite with widgets, as the catalogue reads it.
    Q_INVOKABLE void reportSuite(const QVariantList &widgets, const QString &active);

    velto::engine::BinaryMessenger &messenger() { return m_messenger; }

Q_SIGNALS:
    void called();

private:
    velto::engine::BinaryMessenger m_messenger;
    velto::engine::MethodChannel m_channel;
    std::map<std::string, velto::engine::EncodableValue> m_answers;
    std::map<std::string, bool> m_refused;
    QStringList m_calls;
};

velto::engine::EncodableValue encodableOf(const QVariant &value);
