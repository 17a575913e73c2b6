/*
 * Builds the shared card with chart type 2 and the return-to-type option switched on.
 */
#include "chart/module/QVMarketDayKView.h"

QVMarketDayKView* QVMarketDayKView::marketDayKView(QWidget* parent)
{
    return new QVMarketDayKView(parent);
}

QVMarketDayKView::QVMarketDayKView(QWidget* parent) : QVMarketChartCard(2, "日K图", true, parent)
{
    setObjectName(QStringLiteral("marketDayKView"));
}
