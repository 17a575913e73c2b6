#pragma once

#include "analysis/ccass/QVCountingRankingBaseViewController.h"
#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "analysis/ccass/QVStockTransferPromptViewController.h"
#include "ui/controls/QVBaseView.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

#include <array>

// The CCASS hub's first tab "数仓异动": seven framed areas side by side, the share-transfer
// notices, five ranking panels (increases, decreases, short selling, buybacks, top-5
// concentration) and a chart of the stock picked in any of them. It hands the hub's dates to the
// panels, turns the hub's 3-second tick into a refresh every fourth tick, and keeps at most one
// highlighted row across the six lists. The hub owns it; it owns its panels.
class QVCountingStatisticsViewController : public QVBaseView,
                                           public QVCountingRankingBaseViewControllerDelegate,
                                           public QVStockTransferPromptViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kTransferWidth = 430;
    static constexpr int kGap = 4;
    static inline const QString kTimeOnPageKey = QStringLiteral("analyse_shucang_statisticsTP");

    explicit QVCountingStatisticsViewController(QWidget* parent = nullptr);
    ~QVCountingStatisticsViewController() override;

    // Trade dates ("yyyy/MM/dd", newest first): an empty list is ignored; otherwise stored and
    // handed to the increase, short-selling, decrease and buyback panels, the last one to the
    // top-5 panel, and the notices asked again.
    void setDateArray(const QStringList& dates);
    // Short-position dates, stored and handed to the short-selling panel as they are.
    void setHollowDateArray(const QStringList& dates);
    const QStringList& dateArray() const { return m_dateArray; }
    const QStringList& hollowDateArray() const { return m_hollowDateArray; }
    // The hub's tick with its running count: acts on multiples of 4.
    void timerEventWithReloadCount(qint64 count);

    QVStockTransferPromptViewController* stockTransferPromptVc() const { return m_stockTransferPromptVc; }
    QVCountingRankingBaseViewController* addRankingVc() const { return m_addRankingVc; }
    QVCountingRankingBaseViewController* reduceRankVc() const { return m_reduceRankVc; }
    QVCountingRankingBaseViewController* hollowRankingVc() const { return m_hollowRankingVc; }
    QVCountingRankingBaseViewController* repoRankVc() const { return m_repoRankVc; }
    QVCountingRankingBaseViewController* top5Vc() const { return m_top5Vc; }
    QVCountingTimeChartViewController* timeSharingChartVc() const { return m_timeSharingChartVc; }
    // The five ranking panels in the tick's order: increase, decrease, short selling, buybacks, top 5.
    std::array<QVCountingRankingBaseViewController*, 5> rankingPanels() const;
    QVCountingRankingBaseViewController* lastSelectVc() const { return m_lastSelectVc; }
    bool lastSelecTransfertVc() const { return m_lastSelecTransfertVc; }

    // Whether the Hong Kong market trades now (grey market or regular session); tests set it.
    using TradingProbe = std::function<bool()>;
    void setTradingProbe(TradingProbe probe) { m_tradingProbe = std::move(probe); }

    void rankingBaseViewControllerSelectChanged(QVCountingRankingBaseViewController* panel,
                                                const std::optional<QVStockItem>& item) override;
    void transferControllerSelectChanged(QVStockTransferPromptViewController* list,
                                         const std::optional<QVStockItem>& item) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Frame;
    void setupUI();
    void layoutAreas();
    bool isTradingTime() const;
    static void clearRankingHighlight(QVCountingRankingBaseViewController* panel);

    QStringList m_dateArray;
    QStringList m_hollowDateArray;
    std::array<Frame*, 7> m_areas{};
    QPointer<QVStockTransferPromptViewController> m_stockTransferPromptVc;
    QPointer<QVCountingRankingBaseViewController> m_addRankingVc;
    QPointer<QVCountingRankingBaseViewController> m_reduceRankVc;
    QPointer<QVCountingRankingBaseViewController> m_hollowRankingVc;
    QPointer<QVCountingRankingBaseViewController> m_repoRankVc;
    QPointer<QVCountingRankingBaseViewController> m_top5Vc;
    QPointer<QVCountingTimeChartViewController> m_timeSharingChartVc;
    QPointer<QVCountingRankingBaseViewController> m_lastSelectVc;
    bool m_lastSelecTransfertVc = false;
    QDateTime m_userEnterDate;
    TradingProbe m_tradingProbe;
};
