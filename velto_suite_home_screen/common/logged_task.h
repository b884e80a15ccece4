#pragma once

#include <QCoroTask>

// Starts a task that nobody awaits (a view's call into the rules): a failure is logged, not lost
// and not thrown into the event loop.
void startLogged(QCoro::Task<> task);
