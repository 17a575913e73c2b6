#pragma once

// The right-hand column of the market pages: the time-sharing card over the day-K card of the
// security selected in the list beside it. The market module shows it when a list page asks for
// it and hands it every row the page sends.

#include "data/security/QVStockItem.h"
#include "ui/controls/QVBaseView.h"

class QVMarketDayKView;
class QVMarketFenshiView;

class QVMarketSatelliteInfoView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kPreferredWidth = 340;

    explicit QVMarketSatelliteInfoView(QWidget* parent = nullptr);

    // Both cards show the security (the same code only reloads their charts).
    void setItem(const QVStockItem& item);
    QVMarketFenshiView* fenshiView() const { return m_fenshi; }
    QVMarketDayKView* dayKView() const { return m_dayK; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVMarketFenshiView* m_fenshi = nullptr;
    QVMarketDayKView* m_dayK = nullptr;
    QVBaseView* m_leftLine = nullptr;
};
