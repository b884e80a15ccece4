/*
 * Plays the host's side of the channel for tests: it logs each incoming call as text and answers
 * from tables the test fills. Construction makes its messenger the one HostChannel hands out and
 * installs the handler, so it must exist before the code under test makes its first call. Values
 * from QML or C++ pass through encodableOf() on their way into the answer table.
 */
#include "fake_host.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>

using namespace velto::engine;

// Converts lists and maps recursively. Both integer types become 64-bit; a type not listed, such
// as an unsigned integer, ends as a null value.
EncodableValue encodableOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return EncodableValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return EncodableValue(int64_t(value.toLongLong()));
    case QMetaType::Double:
        return EncodableValue(value.toDouble());
    case QMetaType::QString:
        return EncodableValue(value.toString().toStdString());
    case QMetaType::QVariantList: {
        EncodableList list;
        for (const QVariant &item : value.toList())
            list.push_back(encodableOf(item));
        return EncodableValue(list);
    }
    case QMetaType::QVariantMap: {
        EncodableMap map;
        const QVariantMap members = value.toMap();
        for (auto it = members.begin(); it != members.end(); ++it)
            map.emplace(EncodableValue(it.key().toStdString()), encodableOf(it.value()));
        return EncodableValue(map);
    }
    default:
        // Values from QML can arrive wrapped in a QJSValue; they are unwrapped and sent through
        // the same conversion again.
        if (value.canConvert<QJSValue>())
            return encodableOf(value.value<QJSValue>().toVariant());
        return EncodableValue();
    }
}

FakeHost::FakeHost(QObject *parent) : QObject(parent), m_channel(&m_messenger, HostChannel::kName)
{
    HostChannel::setMessenger(&m_messenger);
    setPresent(true);
}

FakeHost::~FakeHost()
{
    // Another fake may have taken over since; its messenger must stay in place.
    if (HostChannel::messenger() == &m_messenger)
        HostChannel::setMessenger(nullptr);
}

void FakeHost::setPresent(bool present)
{
    if (!present) {
        m_channel.setMethodCallHandler({});
        return;
    }
    m_channel.setMethodCallHandler([this](const MethodCall &call,
                                          std::unique_ptr<MethodResult> result) {
        QString text = QString::fromStdString(call.method);
        if (const auto *map = call.arguments.getIf<EncodableMap>()) {
            for (const auto &[key, value] : *map) {
                const auto *name = key.getIf<std::string>();
                QString shown;
                if (const auto *b = value.getIf<bool>())
                    shown = *b ? QStringLiteral("true") : QStringLiteral("false");
                else if (const auto *s = value.getIf<std::string>())
                    shown = QString::fromStdString(*s);
                // Gives for example "openSettings which=wifi". A value that is neither bool nor
                // text leaves nothing after the equals sign.
                text += u' ' + QString::fromStdString(name ? *name : std::string()) + u'=' + shown;
            }
        }
        // Logged before the answer is chosen, so refused and unknown calls are counted too.
        m_calls.append(text);
        Q_EMIT called();
        // Checked first, so a refusal wins over a stored answer until answer() is called for that
        // method.
        if (m_refused.count(call.method)) {
            result->error("refused", "the host said no");
            return;
        }
        const auto it = m_answers.find(call.method);
        if (it == m_answers.end()) {
            result->notImplemented();
            return;
        }
        result->success(it->second);
    });
}

void FakeHost::answer(const QString &method, const QVariant &value)
{
    m_refused.erase(method.toStdString());
    m_answers[method.toStdString()] = encodableOf(value);
}

void FakeHost::refuse(const QString &method)
{
    m_refused[method.toStdString()] = true;
}

// Empties the log only; answers and refusals stay.
void FakeHost::clear()
{
    m_calls.clear();
    Q_EMIT called();
}

int FakeHost::count(const QString &method) const
{
    int n = 0;
    for (const QString &call : m_calls) {
        // The added space keeps a method from matching a longer name: "widgets" counts "widgets
        // a=b" but not "widgetsChanged".
        if (call == method || call.startsWith(method + u' '))
            ++n;
    }
    return n;
}

void FakeHost::reportSuite(const QVariantList &widgets, const QString &active)
{
    answer(QStringLiteral("suiteInstalled"), true);
    // The widget list travels as JSON text inside the map, not as a nested list.
    const QString json = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromVariantList(widgets)).toJson(QJsonDocument::Compact));
    answer(QStringLiteral("widgets"),
           QVariantMap {{QStringLiteral("json"), json}, {QStringLiteral("active"), active}});
}
