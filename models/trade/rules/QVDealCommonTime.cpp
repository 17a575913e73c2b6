// What the server clock, the configuration and the account allow right now. "Now" is always the
// server clock (QVTimestamper) read in a named zone, never the machine's own zone or calendar.
#include "models/trade/rules/QVDealCommon.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"

#include <QTimeZone>

namespace {

const QString kTimeLayout = QStringLiteral("yyyy/MM/dd HH:mm:ss");

QDateTime serverNowIn(const QTimeZone& zone)
{
    return KLineCommon::serverNow().toTimeZone(zone);
}

QString layoutText(const QDateTime& moment)
{
    return moment.toString(kTimeLayout);
}

// A window bound as the shared date comparison reads it; nothing for a text it cannot read.
bool isReadableTime(const QString& text)
{
    return CommonTools::_parseDateToNumYearMonthDayHourMinSeconds(text, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                  nullptr);
}

// "HH:mm" as minutes of the day; -1 when it does not split into hour and minute.
int minutesOfDay(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2)
        return -1;
    bool okHour = false, okMinute = false;
    const int hour = parts.at(0).trimmed().toInt(&okHour);
    const int minute = parts.at(1).trimmed().toInt(&okMinute);
    return okHour && okMinute ? hour * 60 + minute : -1;
}

} // namespace

bool QVDealCommon::judgeTradeTimeIsNightDeal()
{
    const QTime now = serverNowIn(QVTimestamper::beijingZone()).time();
    // The night session runs across midnight, so the hours before 03:00 belong to it too.
    return now >= QTime(17, 15) || now < QTime(3, 0);
}

QString QVDealCommon::currentSysTimesToUSTime()
{
    return layoutText(serverNowIn(QVTimestamper::newYorkZone()));
}

QString QVDealCommon::getCurrentTime()
{
    return layoutText(serverNowIn(QVTimestamper::beijingZone()));
}

QString QVDealCommon::getCurrentUSTime()
{
    return layoutText(serverNowIn(QVTimestamper::newYorkZone()));
}

QString QVDealCommon::getDateFormateUTCDate(const QString& time, const QString& zoneName)
{
    QDateTime moment = QDateTime::fromString(time, kTimeLayout);
    const QTimeZone zone(zoneName.toUtf8());
    if (!moment.isValid() || !zone.isValid())
        return QString();
    moment.setTimeZone(QTimeZone(8 * 3600));
    return layoutText(moment.toTimeZone(zone));
}

bool QVDealCommon::isSameDay(const QString& time, bool isLocal)
{
    if (time.size() < 10)
        return true;
    const QString now =
        layoutText(serverNowIn(isLocal ? QVTimestamper::beijingZone() : QVTimestamper::newYorkZone()));
    auto field = [](const QString& text, int from, int length) { return qv::textIntValue(text.mid(from, length)); };
    return field(time, 0, 4) == field(now, 0, 4) && field(time, 5, 2) == field(now, 5, 2)
           && field(time, 8, 2) == field(now, 8, 2);
}

QDate QVDealCommon::getCurrentDateNumberOfDays(int days)
{
    return serverNowIn(QVTimestamper::beijingZone()).date().addDays(days);
}

qint64 QVDealCommon::pleaseInsertStarTime(const QDateTime& start, const QDateTime& end)
{
    return start.secsTo(end);
}

QString QVDealCommon::getCurrentSuspendTips(const QVariantMap& window, int tradeType, bool isTradeLoginSuspend)
{
    if (window.isEmpty())
        return QString();
    // Futures windows are written in US Eastern time, stock and login windows in server time.
    const QString now = !isTradeLoginSuspend && tradeType == 3 ? getCurrentUSTime() : getCurrentTime();
    if (now.isEmpty())
        return QString();
    QString begin = window.value(QStringLiteral("beginDate")).toString();
    QString end = window.value(QStringLiteral("endDate")).toString();
    if (window.value(QStringLiteral("timeType")).toString() == u"1" && now.size() >= 11) {
        begin.prepend(now.left(11));
        end.prepend(now.left(11));
    }
    if (!isReadableTime(begin) || !isReadableTime(end)) {
        // The rules ask at every tick of the trade timer: the same window is reported once.
        static QString lastReported;
        const QString bounds = begin + QLatin1Char('\n') + end;
        if (bounds != lastReported) {
            lastReported = bounds;
            qCWarning(lcTrade) << "maintenance window with unreadable bounds ignored:" << begin << end;
        }
        return QString();
    }
    const bool active =
        CommonTools::compareDateWithDate(begin, now) <= 0 && CommonTools::compareDateWithDate(now, end) <= 0;
    if (!active)
        return QString();
    switch (QVClientConfig::shareClientConfig().localizedType()) {
    case 1: return window.value(QStringLiteral("tipTc")).toString();
    case 2: return window.value(QStringLiteral("tipUs")).toString();
    default: return window.value(QStringLiteral("tip")).toString();
    }
}

QString QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(int tradeType)
{
    const UserModel& user = UserModel::currentUser();
    const QString login = getCurrentSuspendTips(user.tradeLoginSuspendDict(), tradeType, true);
    if (!login.isEmpty())
        return login;
    if (tradeType >= 0 && tradeType <= 2)
        return getCurrentSuspendTips(user.stockTradeSuspendDict(), tradeType, false);
    if (tradeType == 3)
        return getCurrentSuspendTips(user.futureTradeSuspendDict(), tradeType, false);
    return login;
}

bool QVDealCommon::supportShow24H(const QVStockItem* item)
{
    if (!item)
        return false;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    return config.befAfterMarketType() == -3 && config.overnightTradeSwitch() == 1
           && config.usNightStockDict().contains(item->securityCode());
}

bool QVDealCommon::currentDealStateAllowShowData(int tradeType)
{
    if (qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("SSHNewDevicesLoginKey"))))
        return false;
    const UserModel& user = UserModel::currentUser();
    if (user.avoidSecretLogin())
        return true;
    return tradeType == 3 ? user.hasLoginStockSpAccount() : user.hasLoginStockAccount();
}

bool QVDealCommon::jumdgeCurrentFutureTradeSuspendTime()
{
    const std::optional<QJsonObject> window = QVClientConfig::shareClientConfig().futureTradeSuspendDict();
    if (!window)
        return false;
    const int start = minutesOfDay(window->value(u"startTime").toString());
    const int end = minutesOfDay(window->value(u"endTime").toString());
    if (start < 0 || end < 0)
        return false;
    const QTime now = serverNowIn(QVTimestamper::beijingZone()).time();
    const int current = now.hour() * 60 + now.minute();
    return current > start && current < end;
}

int QVDealCommon::judgeCurrentTimeAfBfMarketType()
{
    const QTime us = serverNowIn(QVTimestamper::newYorkZone()).time();
    const int t = us.hour() * 10000 + us.minute() * 100 + us.second();
    if (t >= 40000 && t < 93000)
        return 0;
    if (t >= 93000 && t < 160000)
        return 1;
    if (t >= 160000 && t < 200000)
        return 2;
    return 3;
}

bool QVDealCommon::currentOptionExpireReminder(const QString& optionName)
{
    const QStringList words = optionName.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    const qint64 days = daysBetweenTwoDates(optionExpireReminderDateExchange(words.at(1)));
    return qv::textLongLongValue(QVClientConfig::shareClientConfig().OptionExpiryReminderDays()) > days;
}

QString QVDealCommon::optionExpireReminderDateExchange(const QString& yyMMdd)
{
    // Two-digit years are of this century (option expiries lie a few years ahead at most).
    const QDate date = QDate::fromString(QStringLiteral("20") + yyMMdd, QStringLiteral("yyyyMMdd"));
    return yyMMdd.size() == 6 && date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

qint64 QVDealCommon::daysBetweenTwoDates(const QString& date)
{
    const QDate target = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!target.isValid()) {
        qCWarning(lcTrade).noquote() << "无法解析日期字符串" << date;
        return -1;
    }
    return serverNowIn(QVTimestamper::beijingZone()).date().daysTo(target);
}
