/*
 * Decides which feeds and pushes a live chart takes, when it reloads and when its timer asks for
 * minutes. Most of it is plain functions of their arguments. The throttle is the exception that
 * keeps state: the time of the last reload and the pending delay live in the delay model passed
 * in. The trading check also depends on the moment of the call, as it reads the server clock.
 */
#include "chart/model/TimeChartLive.h"

#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/push/DelayTimeModel.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace qv {

TimeChartFeeds timeChartFeeds(qint64 timeTradeType, bool isPreIpo, bool supportBfAft, bool supportUSOverNight)
{
    TimeChartFeeds f;
    f.regular = timeTradeType != 0 && timeTradeType != 2;
    // Built on `regular`, so trade types 0 and 2 get no grey-market feed even for a pre-IPO
    // security.
    f.greyMarket = f.regular && isPreIpo;
    f.bfAft = supportBfAft;
    f.overnight = supportUSOverNight;
    return f;
}

bool pushSessionAccepted(qint64 timeTradeType, qint64 mktTmType)
{
    switch (timeTradeType) {
    case 0: return mktTmType == -1;
    case 2: return mktTmType == -2;
    case 3: return mktTmType == -3;
    default: return true;
    }
}

bool pushMarketAccepted(qint64 chartMarket, qint64 targetMarket, int hour, int minute)
{
    if (chartMarket == targetMarket)
        return true;
    if (chartMarket == 2)
        return false;
    if (chartMarket == 1 && targetMarket == 0) {
        // The closing minute itself still passes: 11:30 and 15:00 are applied, 11:31 and 15:01 are
        // dropped.
        if (hour == 11 && minute > 30)
            return false;
        if (hour > 15 || (hour == 15 && minute >= 1))
            return false;
    }
    return true;
}

double pushRedrawInterval(double pushFrequencyNum)
{
    // The finite test has to come first, since std::max with NaN as its first argument returns
    // NaN. A setting of 0.2 becomes 0.5; 3 stays 3.
    return std::isfinite(pushFrequencyNum) ? std::max(pushFrequencyNum, 0.5) : 0.5;
}

double pushRedrawDelay(double pushFrequencyNum, double secondsSinceLastReload)
{
    const double interval = pushRedrawInterval(pushFrequencyNum);
    // With a 3 s interval and 1.2 s gone, the next reload is 1.8 s away.
    return secondsSinceLastReload >= interval ? 0.0 : interval - secondsSinceLastReload;
}

void throttledPushReload(DelayTimeModel& model, QObject* owner, const std::function<void()>& reload)
{
    const QDateTime t = model.now();
    const double elapsed = double(model.date().msecsTo(t)) / 1000.0;
    const double delay = pushRedrawDelay(QVClientConfig::shareClientConfig().pushFrequencyNum(), elapsed);
    if (delay <= 0) {
        // A reload still waiting would repeat the one about to run, so it is dropped first.
        if (model.isDelaying())
            model.cancelDelayAction();
        reload();
        // Uses the time taken on entry, so the interval counts from the start of the reload and
        // not from its end.
        model.setDate(t);
        return;
    }
    // QPointer turns null when the owner is destroyed, and the block, which can run long after
    // this call, checks it. `reload` is captured by value for the same reason.
    QPointer<QObject> guard(owner);
    model.setBackBlock([guard, reload](const std::shared_ptr<void>&) {
        if (guard)
            reload();
    });
    model.beginDelayAction(delay);
}

bool hkClosingAuctionMinute(qint64 marketType, qint64 stockType, qint64 timeTradeType, bool earlyClose, bool preIpo,
                            int hour, int minute)
{
    const int type = int(stockType);
    if (marketType != 0 || preIpo || timeTradeType != 1 || CommonTools::isIndexType(type)
        || CommonTools::isFuturesType(type) || CommonTools::isWarrantType(type))
        return false;
    // Minutes since midnight, end excluded: 960 to 969 on a full day, so 16:09 is in and 16:10 is
    // out; 720 to 729 on a half day.
    const int at = hour * 60 + minute, close = earlyClose ? 12 * 60 : 16 * 60;
    return at >= close && at < close + 10;
}

bool chartMarketTrading(qint64 marketType, qint64 stockType, qint64 aBlockType, qint64 timeTradeType,
                        bool earlyClose, bool preIpo)
{
    if (!KLineCommon::_isTradingTimeForMarket(marketType, stockType, aBlockType, timeTradeType, earlyClose, preIpo)) {
        // Beijing and Hong Kong share UTC+8, so this is the wall clock the auction rule expects.
        const QDateTime now = KLineCommon::serverNow().toTimeZone(QVTimestamper::beijingZone());
        if (!hkClosingAuctionMinute(marketType, stockType, timeTradeType, earlyClose, preIpo, now.time().hour(),
                                    now.time().minute()))
            return false;
    }
    // Must precede the trading-day test, which would otherwise decide for futures too.
    if (CommonTools::isFuturesType(int(stockType)))
        return true;
    return QVTimestamper::shareTimestamper().isTradingDayForMarket(int(marketType));
}

MinuteTick minuteTick(const MinuteTickInput& in)
{
    // Tested before the pause: a chart that is hidden, empty or out of session gets Nothing even
    // when push is unsupported.
    if (!in.appeared || !in.hasSecurity || !in.trading)
        return MinuteTick::Nothing;
    if (!in.supportPush || !in.tradingDay)
        return MinuteTick::Pause;
    // Asks at server seconds 0, 3, 6 and so on, about one tick in three.
    return in.second % 3 == 0 ? MinuteTick::AskHost : MinuteTick::Nothing;
}

} // namespace qv
