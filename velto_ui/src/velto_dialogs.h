#pragma once

#include "dialog_request.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QQuickItem;

// C++ entry points of the questions of the UI kit; each opens the same popup as the QML
// VeltoDialogs singleton and resumes when it closes. A context outside a window shows nothing
// and yields the dismissed value at once.
namespace Velto {

struct ConfirmOptions {
    QString confirmLabel;
    QString title;
    QString message;
    QString cancelLabel = QStringLiteral("Cancel");
};

// options: title, content, actions (list of {text, kind, value}), builder (a QQmlComponent).
QCoro::Task<QVariant> veltoDialog(QQuickItem *context, QVariantMap options);
QCoro::Task<bool> veltoConfirm(QQuickItem *context, ConfirmOptions options);
QCoro::Task<QVariant> veltoSheet(QQuickItem *context, QObject *builder, bool scrollable = false);
// items: list of {icon, color, label, value, trailing}.
QCoro::Task<QVariant> showVeltoMenuSheet(QQuickItem *context, QVariantList items, QString title,
                                         QString subtitle = {});

// Starts a question through the QML singleton; null when the context has no QML engine.
DialogRequest *startRequest(QQuickItem *context, const char *function,
                            const QVariantList &arguments);

} // namespace Velto
