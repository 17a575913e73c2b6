/*
 * Turns the back end's request counters into sentences about requests that broke their budget,
 * have none, or went unanswered; an empty list means nothing to report. The functions that take a
 * back end fetch its counters as JSON and hand them to functions that work on the JSON alone. The
 * check first adds the rows up into budget units, then judges each unit's sum.
 */
#include "tests/support/RequestBudgetCheck.h"

#include "proto/QVRequestBudgets.h"
#include "tests/support/BackendProcess.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonArray>


namespace qvtest {

namespace {

// Adds the named field over the rows of one request type, whatever their connection. An empty code
// takes in every security: rows of 3 and 4 give 7. A reading without rates gives 0, the same as
// nothing sent.
int countOf(const QJsonObject& rates, int requestType, const QString& code, const char* field)
{
    int n = 0;
    for (const QJsonValue& v : rates.value(u"rates").toArray()) {
        const QJsonObject row = v.toObject();
        if (row.value(u"requestMsgType").toInt() == requestType
            && (code.isEmpty() || row.value(u"securityCode").toString() == code))
            n += row.value(QLatin1String(field)).toInt();
    }
    return n;
}

} // namespace

QStringList requestBudgetFaults(const QJsonObject& rates, const QJsonObject& unhandled)
{
    QStringList faults;
    // Tests for the key, not for rows: an empty array is a good reading of no traffic, while a
    // missing one would pass the loops below without a fault.
    if (!rates.contains(u"rates"))
        faults << QStringLiteral("the back end's request rates could not be read");
    if (!unhandled.contains(u"unhandled"))
        faults << QStringLiteral("the back end's unhandled requests could not be read");
    // Counts per budget unit: (connection, type, code) for per-security rows, (connection, type)
    // for per-connection rows.
    struct Unit {
        QString connection;
        int type = 0;
        QString code;
        int count = 0;
    };
    // Maps a unit's key to its position in the list, so faults come out in the order the units
    // first appeared rather than in hash order.
    QHash<QString, qsizetype> index;
    QList<Unit> units;
    for (const QJsonValue& v : rates.value(u"rates").toArray()) {
        const QJsonObject row = v.toObject();
        const int type = row.value(u"requestMsgType").toInt();
        const QString connection = row.value(u"connection").toString();
        const qv::QVRequestBudgets::Budget* budget = qv::QVRequestBudgets::budgetOf(type);
        // Reported even when the window count is 0. Skipping the row here also means every stored
        // unit has a budget, which the second loop relies on when it uses the pointer unchecked.
        if (!budget) {
            faults << QStringLiteral("request %1 on the %2 connection has no budget row (%3 sent)")
                          .arg(type)
                          .arg(connection)
                          .arg(row.value(u"total").toInt());
            continue;
        }
        // Leaving the code blank merges a connection's securities: counts of 3 and 4 are judged as
        // 7 there, but apart when the budget is per security.
        const QString code = budget->scope == qv::QVRequestBudgets::PerSecurity ? row.value(u"securityCode").toString()
                                                                                 : QString();
        const QString key = connection + u'|' + QString::number(type) + u'|' + code;
        if (!index.contains(key)) {
            index.insert(key, units.size());
            units.append(Unit{connection, type, code, 0});
        }
        units[index.value(key)].count += row.value(u"window").toInt();
    }
    for (const Unit& unit : std::as_const(units)) {
        const QString& connection = unit.connection;
        const int type = unit.type;
        const QString& code = unit.code;
        const qv::QVRequestBudgets::Budget* budget = qv::QVRequestBudgets::budgetOf(type);
        const int n = unit.count;
        // Reaching the limit is allowed: with a budget of 5, a count of 5 passes and 6 is
        // reported.
        if (budget->windowSeconds == 10 && n <= budget->maxCount)
            continue;
        // A count over 10 s cannot be held against another window, so such a budget is a fault
        // whatever the count.
        if (budget->windowSeconds != 10) {
            faults << QStringLiteral("request %1 has a %2 s budget window; the back end counts 10 s")
                          .arg(type)
                          .arg(budget->windowSeconds);
            continue;
        }
        faults << QStringLiteral("request %1 on the %2 connection%3: %4 in the last 10 s, budget %5 (%6)")
                      .arg(type)
                      .arg(connection)
                      .arg(code.isEmpty() ? QString() : QStringLiteral(" for ") + code)
                      .arg(n)
                      .arg(budget->maxCount)
                      .arg(QString::fromUtf8(budget->basis));
    }
    // A listed request is a fault whether or not it kept within its budget.
    for (const QJsonValue& v : unhandled.value(u"unhandled").toArray()) {
        const QJsonObject row = v.toObject();
        faults << QStringLiteral("request %1 has no handler in the back end (%2 unanswered)")
                      .arg(row.value(u"requestMsgType").toInt())
                      .arg(row.value(u"count").toInt());
    }
    return faults;
}

QStringList requestBudgetFaults(const BackendProcess& backend)
{
    // Read once, so the logged line and the verdict come from the same counters.
    const QJsonObject rates = backend.controlGet(QStringLiteral("/socket/rates"));
    // QV_REQUEST_RATES_LOG=FILE keeps every reading (one JSON line each), to see what the screens
    // really send when a budget is set or changed.
    if (const QString log = qEnvironmentVariable("QV_REQUEST_RATES_LOG"); !log.isEmpty()) {
        QFile f(log);
        // A log that cannot be opened is passed over and the check goes on.
        if (f.open(QIODevice::Append))
            f.write(QJsonDocument(rates).toJson(QJsonDocument::Compact) + '\n');
    }
    return requestBudgetFaults(rates, backend.controlGet(QStringLiteral("/socket/unhandled")));
}

// Each call takes a new reading, so two calls in a row can differ.
int requestsInWindow(const BackendProcess& backend, int requestType, const QString& securityCode)
{
    return countOf(backend.controlGet(QStringLiteral("/socket/rates")), requestType, securityCode, "window");
}

int requestsSinceStart(const BackendProcess& backend, int requestType, const QString& securityCode)
{
    return countOf(backend.controlGet(QStringLiteral("/socket/rates")), requestType, securityCode, "total");
}

} // namespace qvtest
