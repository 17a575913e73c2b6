#pragma once

// The rules of a live time-sharing chart without widgets: which quote feeds a chart takes for its
// US session, which pushes it applies, how pushes of another market are cut at that market's
// close, how the redraw throttle spaces reloads and when the minute timer asks for new minutes.
// QVTimeChart applies them; tested headless.

#include <QtGlobal>

#include <functional>

class DelayTimeModel;
class QObject;

namespace qv {

// The quote feeds of one security on a chart.
struct TimeChartFeeds {
    bool regular = false;   // topic "11", notify 0
    bool greyMarket = false; // notify 20 on the same topic
    bool bfAft = false;     // topic "23", notify 33
    bool overnight = false; // topic "35", notify 60
};
TimeChartFeeds timeChartFeeds(qint64 timeTradeType, bool isPreIpo, bool supportBfAft, bool supportUSOverNight);

// Whether a push of market-time type mktTmType belongs on a chart showing timeTradeType: the
// pre-market, after-hours and overnight views take only their own session's pushes.
bool pushSessionAccepted(qint64 timeTradeType, qint64 mktTmType);

// Whether a push for a security of targetMarket, stamped hour:minute (UTC+8), is applied on a
// chart of chartMarket: a US chart takes no other market, an A-share chart drops Hong Kong pushes
// after the A-share morning and afternoon closes.
bool pushMarketAccepted(qint64 chartMarket, qint64 targetMarket, int hour, int minute);

// The redraw throttle: the interval (the configured push frequency, at least 0.5 s) and, for the
// seconds since the last reload, the delay of the next one (0: reload now).
double pushRedrawInterval(double pushFrequencyNum);
double pushRedrawDelay(double pushFrequencyNum, double secondsSinceLastReload);
// Applies the throttle on the chart's delay model: `reload` runs now when the last reload is an
// interval old (a pending one is cancelled), else once when the interval is over; later pushes
// before then move nothing. `reload` is not run once `owner` is gone.
void throttledPushReload(DelayTimeModel& model, QObject* owner, const std::function<void()>& reload);

// Whether a chart's market trades now: inside the session of `timeTradeType` (KLineCommon's
// trading-time rule), or for a Hong Kong share or fund in its closing auction (whose matching
// the day's last minute takes), and on a trading day of the market unless the security is a
// future.
bool chartMarketTrading(qint64 marketType, qint64 stockType, qint64 aBlockType, qint64 timeTradeType,
                        bool earlyClose, bool preIpo);
// Whether a Hong Kong wall-clock minute lies in the closing auction of a security's regular
// chart: the ten minutes from 16:00 (12:00 on a half day), for the shares and funds that take
// part (not an index, a future, a warrant or the grey market).
bool hkClosingAuctionMinute(qint64 marketType, qint64 stockType, qint64 timeTradeType, bool earlyClose, bool preIpo,
                            int hour, int minute);

// What the 1-second timer does on one tick.
enum class MinuteTick { Nothing, Pause, AskHost };
struct MinuteTickInput {
    bool appeared = false;
    bool hasSecurity = false;
    bool trading = false;
    bool supportPush = false;
    bool tradingDay = false;
    qint64 second = 0; // server clock
};
MinuteTick minuteTick(const MinuteTickInput& in);

} // namespace qv
