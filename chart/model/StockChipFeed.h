#pragma once

// The data side of the chip distribution panel: which security and bar it shows, whether chips
// exist for the chart beside it (forward-adjusted day K-line of an ordinary stock), the 0.15 s
// throttle of the chip request with the latest date winning, the check that drops replies for
// bars already left, and the histogram's geometry and the tips texts. Headless; main thread.

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "proto/order_book_tick.pb.h"

#include <QLineF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class StockChipFeed {
public:
    static constexpr double kThrottleSeconds = 0.15;

    StockChipFeed();

    // Sends the chip request (code, data type, date).
    std::function<void(const QString& code, const QString& dataType, const QString& date)> send;
    // The shown data changed (cleared, a reply taken, support changed): the panel refreshes.
    std::function<void()> refresh;

    void setClock(DelayTimeModel::Clock clock) { m_delay.setClock(std::move(clock)); }
    DelayTimeModel& delay() { return m_delay; }

    const QVStockItem& stock() const { return m_stock; }
    const QString& strDate() const { return m_strDate; }
    qint64 kChartType() const { return m_kChartType; }
    qint64 kFqType() const { return m_kFqType; }
    const std::optional<HqChipResponse>& chipDatas() const { return m_chipDatas; }
    bool isSupportChip() const;

    // The bar whose chips are wanted (empty date: only a new security is adopted).
    void updateWithStock(const QVStockItem& stock, const QString& date);
    void setKFqType(qint64 type);
    void setKChartType(qint64 type);
    // Takes a reply for the shown security and date; anything else is dropped (false).
    bool acceptReply(const HqChipResponse& reply);
    // Drops the data and refreshes.
    void cleanTipsInfo();
    int sentCount() const { return m_sent; }

private:
    void request();

    QVStockItem m_stock;
    QString m_strDate;
    qint64 m_kChartType = 0;
    qint64 m_kFqType = 0;
    std::optional<HqChipResponse> m_chipDatas;
    DelayTimeModel m_delay;
    int m_sent = 0;
};

// One histogram bar: from the left edge to x at height y (y grows upwards), with its price.
struct StockChipBar {
    QLineF line;
    QString price;
    double priceValue = 0;
};

struct StockChipGeometry {
    qint64 minVolume = 0;
    qint64 maxVolume = 1;
    std::vector<StockChipBar> bars;
    std::optional<double> avgY;

    // Volume range over the entries inside [minPrice, maxPrice], then the bars of those entries
    // and the average-cost height. coordsType 1: logarithmic axis.
    static StockChipGeometry compute(const HqChipResponse* reply, double maxPrice, double minPrice, qint64 coordsType,
                                     double width, double height, double topGap, double btmGap);
};

struct StockChipTips {
    QString date;
    QString profit;
    QString turnOver;
    QString range90;
    QString range70;
    QString overlap;

    static StockChipTips of(const HqChipResponse* reply, const QString& strDate, const QVStockItem& stock);
    // A security's price text (its market's digits); empty for an empty or unreadable text.
    static QString priceText(const QString& value, const QVStockItem& stock);
};

} // namespace qv
