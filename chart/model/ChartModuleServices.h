#pragma once

// What the chart module (chart/module/KlineTimeChartSwitchView) asks of windows and pages that
// live above the chart folder: the fast trade window, the watchlist pop-up, the alert window,
// the sectors window, the indicator settings, the drawing palette,
// the main window's switch to another security, and the indicator bars that sit around the
// chart. The application shell installs the real ones (app/QVDialogServices.cpp); an unset hook
// does nothing, and the module keeps the bars' room empty.

#include "data/security/QVStockItem.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <QList>

#include <functional>
#include <memory>

class QVChartRecord;
class QWidget;
class UserTradeModel;

namespace qv {

struct ChartModuleServices {
    // The fast trade window for a security; type 0 opens it on buy, any other type on sell.
    std::function<void(const QVStockItem& stock, int type)> showFastTradeWin;
    // The watchlist group pop-up for a security: type 0 adds it to the chosen groups, 1 deletes it.
    // Unset: the pop-up of the session's watchlist manager.
    std::function<void(const QVStockItem& stock, int type)> popOptionalGroupWindow;
    // The alert window of a security.
    std::function<void(const QVStockItem& stock)> showStockWarning;
    // The sectors of a security.
    std::function<void(const QVStockItem& stock)> showSpecifiedSectionWin;
    // The similar K-line window of a security, and the pattern window on a tab (1: my patterns).
    std::function<void(const QVStockItem& stock)> showSimilarKLineWin;
    std::function<void(int tab)> openKChooseSimilarPattern;
    // The indicator settings window on an indicator type.
    std::function<void(qint64 techIdxType)> showTechIdxSettings;
    // The drawing palette of the module: open it when closed, close it when open.
    std::function<void(QWidget* module)> toggleDrawingPalette;
    // The main window shows another security on the stock page (Page Up / Page Down).
    std::function<void(const QVStockItem& stock)> switchToStock;
    // The main-chart indicator overlay bar and the indicator selector bar of a module (parent,
    // chart type). Unset: their room stays empty.
    std::function<QWidget*(QWidget* parent, qint64 chartType)> makeOverlayBar;
    std::function<QWidget*(QWidget* parent, qint64 chartType)> makeSelectorBar;
    // The chart type changed under a bar made above.
    std::function<void(QWidget* bar, qint64 chartType)> setBarChartType;
    // The main window's search picked an indicator: the selector bar adds it.
    std::function<void(QWidget* selectorBar, qint64 techIdxType)> selectMoreTechIdxType;

    // Pattern picking over the bars of a range of the day chart (begin and end as yyyyMMdd); the
    // close block runs when the pattern window closes. Unset: nothing is handed over.
    std::function<void(const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                       const QList<std::shared_ptr<QVChartRecord>>& records, std::function<void()> closeBlock)>
        beginSimilarFormatK;

    // The order and trade tag pop-up's actions: the amendment window of an order (security, trade
    // type, the order row with its exchange type), the order list window at a tab and dates, and
    // the trade unlock of a trade type. Unset: nothing opens.
    std::function<void(const QVStockItem& stock, int tradeType, const UserTradeModel& order)> showDealModifyOrderWc;
    std::function<void(const QVariantMap& info, const QVStockItem& stock)> popOrderListWcWithInfo;
    std::function<void(int tradeType)> dealUnlockAction;

    static ChartModuleServices& current();
    static void resetForTesting();
};

} // namespace qv
