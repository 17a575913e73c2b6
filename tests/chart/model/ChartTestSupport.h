#pragma once

// Fixtures of the chart helper's tests: securities by data type, the user's entitlements, the
// interface language and the server clock set to a wall-clock time of any exchange.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <ctime>

namespace charttest {

// A security of a market and type (the identity's own derivation is bypassed on purpose).
inline QVStockModel security(qint64 market, qint64 type, const QString& code = QStringLiteral("CODE"),
                             const QString& dataType = QStringLiteral("10000"))
{
    QVStockModel s;
    s.setSecurityCode(code);
    if (!dataType.isEmpty())
        s.setDataType(dataType);
    s.setMarketType(market);
    s.setStockType(type);
    return s;
}

inline QVMarketPermission& permission()
{
    return UserModel::currentUser().marketPermission();
}

// Chinese (0) or English (2) units and words.
inline void setLanguage(qint64 localizedType)
{
    QVClientConfig::shareClientConfig().setLocalizedType(localizedType);
}

// Sets the server clock to a wall-clock time in a zone (the clock keeps UTC+8 fields).
inline void setClock(const QTimeZone& zone, int y, int mo, int d, int h, int mi, int s = 0)
{
    const QDateTime at = QDateTime(QDate(y, mo, d), QTime(h, mi, s), zone).toTimeZone(QTimeZone(8 * 3600));
    QVTimestamper::shareTimestamper().setClockFields(at.date().year(), at.date().month(), at.date().day(),
                                                     at.time().hour(), at.time().minute(), at.time().second());
}
inline QTimeZone hongKong() { return QTimeZone("Asia/Hong_Kong"); }
inline QTimeZone newYork() { return QTimeZone("America/New_York"); }
inline QTimeZone chicago() { return QTimeZone("America/Chicago"); }

// Today's trading-day flags, as the 10013 answer delivers them.
inline void setTradingDays(bool hk, bool us, bool ashare)
{
    QVTimestamper& clock = QVTimestamper::shareTimestamper();
    HqPublicQueryTradeDateResponse answer;
    answer.mutable_data()->set_istradedatehk(hk ? "1" : "0");
    answer.mutable_data()->set_istradedateus(us ? "1" : "0");
    answer.mutable_data()->set_istradedateashare(ashare ? "1" : "0");
    PBResponse response;
    response.set_requestid(CommonTools::generalRequestID(&clock).toStdString());
    response.set_responsecode(0);
    qv::QVAnyPacking::pack(answer, response.mutable_payload());
    clock.queryTodayIsTradingDayCallback(response);
}

// Runs a scope under another machine time zone (TZ), restoring the previous one after.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace charttest
