#pragma once

#include "common/records.h"

#include <velto/engine/encodable_value.h>

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <QCoroTask>

// The app information sheet's data: the host's record of an installed app (name, comment,
// categories, id, desktop file) with the icon the catalogue already holds.
namespace AppInfo {
// The sheet's fields from the host's answer: id, name, comment, categories (one text), path,
// folder and iconUrl. Empty when the answer is no map. Missing members read as empty texts;
// the catalogue's label stands in for a missing name.
QVariantMap fromAnswer(const velto::engine::EncodableValue &answer, const AppPtr &app);

// Asks the host for "appInfo" and, when it answers, calls the receiver's invokable or signal
// "appInfoShown(QVariantMap)". A failure is logged and the user is told that it is not
// available.
QCoro::Task<> show(QPointer<QObject> receiver, QString package, AppPtr app);

// Opens the folder of the app's desktop file; only sent.
void openFolder(const QString &package);
} // namespace AppInfo
