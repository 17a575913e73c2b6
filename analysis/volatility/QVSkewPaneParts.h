#pragma once

#include <functional>

class QMenu;
class QWidget;
class QVIndicatorPickView;
class QVMarketTabView;
class QVMarketTabViewDelegate;
class QVOptAnaFoldButton;
class QVVolatiSkeChartView;

namespace qv {

// The parts the two skew panes (by expiry, and today against yesterday) build alike.

// The option-kind tabs of a skew pane's title bar: out of the money of both kinds, calls, puts
// (0, 1, 2).
QVMarketTabView* makeSkewTypeTabView(QWidget* parent, QVMarketTabViewDelegate* delegate);

// The axis menu of a skew pane: strike (0) or delta (1); `picked` gets the chosen tag.
QMenu* makeSkewCoordMenu(QWidget* owner, std::function<void(unsigned tag)> picked);
// Ticks the item of `coordType` and no other.
void checkSkewCoordMenu(QMenu* menu, unsigned coordType);
// Opens the axis menu under its button.
void popUpSkewCoordMenu(QMenu* menu, QVOptAnaFoldButton* button);

// Lays a skew pane out: the expiry button at the title bar's right end, the tabs in its middle,
// the legend under it, the chart below, and the axis button over the chart's bottom left corner.
void layoutSkewPane(QWidget* pane, int titleBarHeight, int legendHeight, QVOptAnaFoldButton* dateButton,
                    QVMarketTabView* tabs, QVIndicatorPickView* legend, QVVolatiSkeChartView* chart,
                    QVOptAnaFoldButton* coordButton);

} // namespace qv
