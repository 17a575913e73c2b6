#pragma once

// The day-K card of the market pages' right-hand column (see QVMarketFenshiView.h): every setItem
// also brings its chart back to the day K-line on the next turn of the event loop.

#include "chart/module/QVMarketFenshiView.h"

class QVMarketDayKView : public QVMarketChartCard {
    Q_OBJECT
public:
    static QVMarketDayKView* marketDayKView(QWidget* parent = nullptr);
    QWidget* dayKTitleView() const { return titleView(); }
    QWidget* dayKKLineView() const { return chartContainer(); }
    QVLabel* dayKTextField() const { return chartTitleField(); }

private:
    explicit QVMarketDayKView(QWidget* parent);
};
