#pragma once

#include "analysis/model/warrant/QVWarrantMarketTexts.h"

#include <QWidget>

class QVRecentChartVc;
class QVRecentLineChartVc;
class QVRoundLotVc;
class QVCowBearListVc;

// The warrant market page of the analysis centre: today's turnover panel with its ring chart,
// the month's market turnover columns, the month's warrant and CBBC share lines and the most
// active underlyings. The host calls threeSecondEvent() every 3 seconds while the page is shown.
class QVRoundLotMarketVc : public QWidget {
public:
    explicit QVRoundLotMarketVc(QWidget* parent = nullptr);
    ~QVRoundLotMarketVc() override;

    void threeSecondEvent();
    // timerTick false: a forced refresh (the quote connection is ready again).
    void refreshEvent(bool timerTick);
    void hqInitSuccessNotyEvent();

    QVRoundLotVc* roundLotVc() const { return m_roundLot; }
    QVRecentChartVc* columnarChartVc() const { return m_columnar; }
    QVRecentLineChartVc* lineChartVc() const { return m_line; }
    QVCowBearListVc* cowListVc() const { return m_cowList; }
    int refreshCount() const { return m_counter.count(); }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QVWarrantMarketTexts::RefreshCounter m_counter;
    QVRoundLotVc* m_roundLot;
    QVRecentChartVc* m_columnar;
    QVRecentLineChartVc* m_line;
    QVCowBearListVc* m_cowList;
};
