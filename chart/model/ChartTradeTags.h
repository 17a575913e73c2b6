#pragma once

// The request side of the user's order and trade tags on a chart host (the chart module, the
// single-chart factory), without widgets: when tags are drawn, which requests a pass sends (the
// day's orders on the time-sharing chart, the five days' trades, the K-line trades page by page
// back from the newest bar within the traded date range), the refresh interval, what an answer
// turns into, and the codes and order-list arguments of the tag pop-up's actions. Main thread.

#include "models/chart/KTimeTradeInfoObj.h"
#include "data/security/QVStockItem.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class KLineChartEntity;

namespace qv {

class ChartTradeTagFlow {
public:
    // Where the requests go (the host points them at its chart request handler).
    struct Port {
        std::function<void(const QString& code, qint64 market, const QString& date)> reqTimeEntrustData;
        std::function<void(const QString& code, qint64 market, const QString& start, const QString& end)>
            reqFiveTimeTradeData;
        std::function<void(const QString& code, qint64 market, const QString& start, const QString& direction,
                           qint64 chartType, qint64 limit)>
            reqKTradeData;
        std::function<void(const QString& code, qint64 market, qint64 chartType)> reqKTradeDateRange;
    };
    Port port;

    // The host's state, set by the host as it changes.
    QVStockItem stock;
    qint64 chartType = 0;
    qint64 klineLimit = 500;
    bool supportTradeTag = false;
    // The factory's variant of the guards (see the table in the module's notes): no deal-data
    // test in a pass, the trade test on the day's orders, no tag test on K-line pages.
    bool factoryRules = false;
    // Whether the trade account's data may be shown (default: the trade services' answer for the
    // security's trade type; a host may narrow it, e.g. the option list's mini chart).
    std::function<bool()> shouShowDealData;
    // The tag preferences (default: the account preferences, both on when absent).
    std::function<bool(int kind)> tagPreference;
    // The clock of the refresh interval (default: the system clock).
    std::function<QDateTime()> clock;
    // The interval in seconds (default: the configured holdings interval, at least 3).
    std::function<qint64()> interval;

    // Whether tags of a kind (1 trades, 0 orders) are drawn on the current chart.
    bool shouldDrawEntrustOrTradeTag(int kind) const;
    bool shouldDrawTradeTag() const { return shouldDrawEntrustOrTradeTag(1); }
    bool shouldDrawEntrustTag() const { return chartType == 0 && shouldDrawEntrustOrTradeTag(0); }
    bool dealDataShown() const;
    // The trade services' answer for the security's trade type (the default of shouShowDealData).
    static bool tradeAccountShowsData(const QVStockItem& stock);

    // The tags of the current chart; unforced passes within the interval send nothing.
    void reqEntrustAndTradeData(bool force, const KLineChartEntity& entity);
    // The traded date range of a K-line type (types 2 to 4 of a security that takes tags).
    void reqKTradeDateRange();
    // A new security, chart type or basic data: the next pass is not held back.
    void resetRequestTime() { m_lastReqTime = QDateTime(); }
    QDateTime entrustTradeLastReqTime() const { return m_lastReqTime; }
    // The date range answer; true when the module refetches at once (the factory only stores).
    bool dateRangeReceived(const QString& minDate, const QString& maxDate);
    const QString& minTradeDate() const { return m_minTradeDate; }
    const QString& maxTradeDate() const { return m_maxTradeDate; }
    void clearTradeDates()
    {
        m_minTradeDate.clear();
        m_maxTradeDate.clear();
    }

    // ---- Codes of the pop-up's actions ----
    // 3 futures; markets 0 HK, 1 A-share, 2 US; 4 any other.
    static qint64 tradeTypeFor(const QVStockItem& stock);
    // "K" HK; "t" Shanghai or "v" Shenzhen for A-shares; "P" otherwise.
    static QString exchangeTypeFor(const QVStockItem& stock);
    // The order list window's arguments for a trade tag. `usNow` is the US wall clock of the
    // server (used for the US market), `localNow` the server's own date elsewhere; the cut-off is
    // read from the client configuration's "TimeConfiguration" ("Hour", "Minutes"; 20:00 when
    // missing).
    static QVariantMap orderListInfo(const KTimeTradeInfoObj& trade, qint64 chartType, const QVStockItem& stock,
                                     const QDateTime& usNow, const QDate& localToday, const QJsonValue& timeConfig);
    // The server's time now as orderListInfo reads it: the US wall clock (US Central for the
    // securities quoted on Chicago time) to the minute, and the server's own date.
    static QDateTime serverUsNow(const QVStockItem& stock);
    static QDate serverToday();
    // The trade record a filled order's tag shows in the pop-up.
    static std::shared_ptr<KTimeTradeInfoObj> tradeFromOrder(const KTimeEntrustInfoObj& order);

private:
    bool withinInterval() const;
    void reqTimeEntrustTradeData(const KLineChartEntity& entity);
    void reqFiveTimeTradeData(const KLineChartEntity& entity);
    void reqKTradeData(const QString& start, const QString& direction);
    QDateTime now() const;

    QDateTime m_lastReqTime;
    QString m_minTradeDate;
    QString m_maxTradeDate;
};

} // namespace qv
