#pragma once

// Checks what the terminal sent against the request budget table: reads the back end's counts of
// the last 10 s (GET /socket/rates) and its unanswered request types (GET /socket/unhandled).
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace qvtest {

class BackendProcess;

// One line per fault: a request type over its budget (type, connection, security code and count
// against the budget), a type sent without a budget row, a request type the back end could not
// answer. Empty when all is well (also when the back end cannot be read: that line says so).
QStringList requestBudgetFaults(const BackendProcess& backend);
// The same, from the two answers already read (for tests of the check itself).
QStringList requestBudgetFaults(const QJsonObject& rates, const QJsonObject& unhandled);
// Requests of a type (and security code, when given) in the back end's current 10-second window
// and since its start.
int requestsInWindow(const BackendProcess& backend, int requestType, const QString& securityCode = {});
int requestsSinceStart(const BackendProcess& backend, int requestType, const QString& securityCode = {});

} // namespace qvtest

// A test's check after a step: every request type within its budget, every request answered.
#define EXPECT_REQUESTS_WITHIN_BUDGET(backend) EXPECT_EQ(qvtest::requestBudgetFaults(backend).join(u'\n').toStdString(), std::string())
