/*
 * Lets C++ coroutines put a question to the user through the QML dialogs singleton. Each entry
 * point packs its parameters into a QVariantList, startRequest invokes the named QML function and
 * hands back its DialogRequest, and await suspends until that request finishes. A null request is
 * the one failure signal between them: await turns it into the caller's fallback, so callers need
 * no check of their own.
 */
#include "velto_dialogs.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <qcoro/qcorosignal.h>

namespace Velto {

namespace {

QCoro::Task<QVariant> await(DialogRequest *request, QVariant fallback)
{
    if (!request)
        co_return fallback;
    // The request is ours from here on: QML must not collect it while we wait.
    QJSEngine::setObjectOwnership(request, QJSEngine::CppOwnership);
    // A request that is already done is read directly, because a signal emitted before the wait
    // begins would not resume this coroutine.
    QVariant result = request->done() ? request->result()
                                      : co_await qCoro(request, &DialogRequest::finished);
    // The coroutine may be running inside the request's own finished emission, so deletion is left
    // to the event loop. The result has been copied out by then.
    request->deleteLater();
    co_return result;
}

} // namespace

DialogRequest *startRequest(QQuickItem *context, const char *function,
                            const QVariantList &arguments)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    const int typeId = qmlTypeId("Velto.Ui", 1, 0, "VeltoDialogs");
    QObject *dialogs = typeId >= 0 ? engine->singletonInstance<QObject *>(typeId) : nullptr;
    if (!dialogs)
        return nullptr;
    // The QML functions take the context, the arguments and a callback, which C++ leaves
    // empty: it awaits the request instead.
    const QVariant ctx = QVariant::fromValue(context);
    const QVariant none;
    const QVariantList &a = arguments;
    QVariant returned;
    bool ok = false;
    // invokeMethod matches the number and types of the parameters, so each list size needs its own
    // call. One argument becomes three QML parameters: context, a[0] and the empty callback. An
    // empty list or more than three arguments leaves ok false and yields null.
    switch (a.size()) {
    case 1:
        ok = QMetaObject::invokeMethod(dialogs, function, Q_RETURN_ARG(QVariant, returned),
                                       Q_ARG(QVariant, ctx), Q_ARG(QVariant, a[0]),
                                       Q_ARG(QVariant, none));
        break;
    case 2:
        ok = QMetaObject::invokeMethod(dialogs, function, Q_RETURN_ARG(QVariant, returned),
                                       Q_ARG(QVariant, ctx), Q_ARG(QVariant, a[0]),
                                       Q_ARG(QVariant, a[1]), Q_ARG(QVariant, none));
        break;
    case 3:
        ok = QMetaObject::invokeMethod(dialogs, function, Q_RETURN_ARG(QVariant, returned),
                                       Q_ARG(QVariant, ctx), Q_ARG(QVariant, a[0]),
                                       Q_ARG(QVariant, a[1]), Q_ARG(QVariant, a[2]),
                                       Q_ARG(QVariant, none));
        break;
    default:
        break;
    }
    if (!ok)
        return nullptr;
    // A QML function that returns something other than a DialogRequest also ends as null here.
    return qobject_cast<DialogRequest *>(returned.value<QObject *>());
}

QCoro::Task<QVariant> veltoDialog(QQuickItem *context, QVariantMap options)
{
    DialogRequest *request = startRequest(context, "veltoDialog", QVariantList {options});
    co_return co_await await(request, QVariant());
}

QCoro::Task<bool> veltoConfirm(QQuickItem *context, ConfirmOptions options)
{
    const QVariantMap map {{QStringLiteral("confirm"), options.confirmLabel},
                           {QStringLiteral("title"), options.title},
                           {QStringLiteral("message"), options.message},
                           {QStringLiteral("cancel"), options.cancelLabel}};
    DialogRequest *request = startRequest(context, "veltoConfirm", QVariantList {map});
    // False covers a question that never started; a result without a value also converts to false,
    // so only a truthy answer confirms.
    const QVariant result = co_await await(request, QVariant(false));
    co_return result.toBool();
}

QCoro::Task<QVariant> veltoSheet(QQuickItem *context, QObject *builder, bool scrollable)
{
    DialogRequest *request = startRequest(context, "veltoSheet",
                                          QVariantList {QVariant::fromValue(builder), scrollable});
    co_return co_await await(request, QVariant());
}

QCoro::Task<QVariant> showVeltoMenuSheet(QQuickItem *context, QVariantList items, QString title,
                                         QString subtitle)
{
    // The items list is nested as a single element, so the size is 3 however many items it holds.
    DialogRequest *request
            = startRequest(context, "showVeltoMenuSheet", QVariantList {items, title, subtitle});
    co_return co_await await(request, QVariant());
}

} // namespace Velto
