#pragma once

#include "data/security/QVStockItem.h"
#include "proto/order_book_tick.pb.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVDealsStatisticsTableVC;
class QVPieChartView;
struct QVNotification;

// The deal statistics panel beside the tick page's grid: the day's average trade price, count of
// trades and shares per trade, a pie of the active-buy, active-sell and neutral shares of the
// volume with the three volumes, and the volume-by-price table. It has no timer: its host asks it
// to refresh (each call sends one request 10116; answers are taken in the order they come, also a
// late one for the previous security), and a chosen table row reports its price to the host.
// Owned by the tick page.
class QVDealsStatisticsVC : public QWidget {
    Q_OBJECT
public:
    using Sender = std::function<void(const HqRealTimeTradeStaticsV2Request&, const QString& requestId)>;

    static QVDealsStatisticsVC* dealsStatistics(QWidget* parent = nullptr);
    explicit QVDealsStatisticsVC(QWidget* parent = nullptr);
    ~QVDealsStatisticsVC() override;

    void reqTradeStatics(const std::optional<QVStockItem>& item);
    void clearDataAction();
    void setIsTodayListingHKWarrant(bool on);
    bool isTodayListingHKWarrant() const { return m_isTodayListingHKWarrant; }
    void setDidSelectRowBlock(std::function<void(const QString& price)> block) { m_didSelectRowBlock = std::move(block); }
    // An answer of the quote connection (tests hand one in directly).
    void takeAnswer(int responseCode, const QString& requestId, const HqTradeStaticsV2Response& answer);
    void configUIWithResponse(const HqTradeStaticsV2Response& response);
    static QString fourSignificantFigures(const QString& text);

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QVDealsStatisticsTableVC* tableVc() const { return m_tableVc; }
    QVPieChartView* pieChartView() const { return m_pieChartView; }
    QString requestIdPrefix() const;
    int requestsSent() const { return m_requestsSent; }
    // The value texts: average price, count, per trade, buy, sell, neutral.
    QString avgValueText() const;
    QString totalValueText() const;
    QString avgPerValueText() const;
    QString buyValueText() const;
    QString sellValueText() const;
    QString middleValueText() const;
    // Replaces the quote connection (tests).
    void setSender(Sender sender) { m_sender = std::move(sender); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onAnswer(const QVNotification& n);
    void setEmptyPie();
    void layoutViews();

    std::optional<QVStockItem> m_stockItem;
    bool m_isTodayListingHKWarrant = false;
    std::function<void(const QString&)> m_didSelectRowBlock;
    QVDealsStatisticsTableVC* m_tableVc = nullptr;
    QVPieChartView* m_pieChartView = nullptr;
    QColor m_rise, m_fall, m_stop, m_bg;
    QLabel *m_totalTitleLabel = nullptr, *m_statisticsTitleLabel = nullptr;
    QLabel *m_avgKeyLabel = nullptr, *m_totalKeyLabel = nullptr, *m_avgPerKeyLabel = nullptr;
    QLabel *m_avgValueLabel = nullptr, *m_totalValueLabel = nullptr, *m_avgPerValueLabel = nullptr;
    QLabel *m_buyKeyLabel = nullptr, *m_sellKeyLabel = nullptr, *m_middleKeyLabel = nullptr;
    QLabel *m_buyValueLabel = nullptr, *m_sellValueLabel = nullptr, *m_middleValueLabel = nullptr;
    QWidget *m_buyColorView = nullptr, *m_sellColorView = nullptr, *m_middleColorView = nullptr;
    bool m_registered = false;
    int m_requestsSent = 0;
    Sender m_sender;
};
