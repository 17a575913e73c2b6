#pragma once

#include "market/hot/QVHotMarketRankListPanel.h"

// The turnover panel of the dashboards: turnover rate, turnover and volume ratio ("换手率",
// "成交额", "量比"; a Hong Kong user without real-time quotes sees "成交额" alone, the US panel
// turnover rate and volume ratio of its main stocks). Market type 0 Hong Kong, 1 A-share, 2 US.
class QVHKHotMarketTurnOver : public QVHotMarketRankListPanel {
    Q_OBJECT
public:
    explicit QVHKHotMarketTurnOver(qint64 marketType, QWidget* parent = nullptr);

    enum Ranking { TurnOverRate = 0, TurnOver = 1, RelativeRatio = 2 };
    int rankingOfTab(int tab) const override;

    void refreshTurnOverData(bool force = false) { refreshList(force); }
    qint64 turnOverRateSelectedRow() const { return selectedRow(TurnOverRate); }
    qint64 turnOverSelectedRow() const { return selectedRow(TurnOver); }
    qint64 relativeRatioSelectedRow() const { return selectedRow(RelativeRatio); }
    void setTurnOverRateSelectedRow(qint64 row) { setSelectedRow(TurnOverRate, row); }
    void setTurnOverSelectedRow(qint64 row) { setSelectedRow(TurnOver, row); }
    void setRelativeRatioSelectedRow(qint64 row) { setSelectedRow(RelativeRatio, row); }

protected:
    QStringList tabTitles() const override;
};
