#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QVStockItem;
class QVStockModel;
class QWidget;

namespace qv {

// What the single-stock page, its header and the compact quote box need of windows that live
// elsewhere (the dialog router, the fast trade window, the alert window, the watchlist group
// pop-up, the market list controller), installed by the application shell. An unset hook does
// nothing, except where its comment names the page's own fallback.
struct StockDetailServices {
    // The fast trade window for a security; type 0 opens it on buy, any other type on sell.
    std::function<void(const QVStockItem& stock, int type)> showFastTradeWin;
    // The stock alert window for a security.
    std::function<void(const QVStockItem& stock)> showStockWarning;
    // The remark editor for a security.
    std::function<void(const QVStockModel& stock)> showStockRemarkWin;
    // The quote-level switch for a banner type (1, 2, 4, 8, 16, 32, 64 or 128).
    std::function<void(qint64 type)> switchDelayMarke;
    // The watchlist group pop-up next to the sender: operation 0 adds the stock to the chosen
    // groups, 1 deletes it; menu holds the entries' names ("添加自选" / "删除自选" and group
    // names); updated is called after the groups changed. Unset: the header shows a plain menu
    // of the same entries and edits the watchlist itself.
    std::function<void(QWidget* sender, const QVStockItem& stock, int operateType, const QStringList& menu,
                       std::function<void()> updated)>
        showOptionalGroupPopup;
    // The compact watchlist of the page's left column (parent, security clicked, trade asked).
    // Unset: the left column stays empty.
    std::function<QWidget*(QWidget* parent, std::function<void(const QVStockItem&)> clicked,
                           std::function<void(const QVStockItem&)> trade)>
        makeCompactWatchlist;
    // Selects a security in a compact watchlist made above / refreshes its rows.
    std::function<void(QWidget* list, const QVStockItem& stock)> selectInCompactWatchlist;
    std::function<void(QWidget* list)> refreshCompactWatchlist;
    // Whether the compact watchlist shows thumbnail charts (its wider column); unset: no charts.
    std::function<bool()> compactWatchlistShowsCharts;
    // Calls changed whenever the watchlist's display style may have changed (the page then reads
    // compactWatchlistShowsCharts again and lays its columns out); unset: the width stays.
    std::function<void(QWidget* list, std::function<void()> changed)> watchCompactWatchlistStyle;
    // Records the page's security as the main window's current selection.
    std::function<void(const QVStockItem& stock)> setCurrentSelectedStockItem;
    // Opens an address in the default browser (unset: the tool kit's opener).
    std::function<void(const QString& address)> openInBrowser;
    // The public site of the partner broker (https, without a path): the margin page a
    // logged-out user opens, and the fallback when the logged-in jump fails. Empty: nothing opens.
    QString brokerPublicSite;
    // The full tick page of a security in a trading period (1 regular, -1 pre-market,
    // -2 after-hours, -3 overnight), opened by the tick lists' zoom button and double clicks.
    std::function<void(const QVStockItem& stock, qint64 bfAftType)> showPerDealDetail;

    // The CCASS share-transfer query of a security between two days (the related column's
    // transfer tip opens it on a double click).
    std::function<void(const QVStockItem& stock, const QDate& start, const QDate& end)> openCountingAnalysisQuery;
    // Company data (F10) of a security: the dialog router opens the web window or the tabbed one.
    std::function<void(const QVStockItem& stock)> showNewF10Window;
    // Company data (F10) of a security opened at a page, e.g. {"firstLevelPath": report type} for
    // its financial statements.
    std::function<void(const QVStockItem& stock, const QVariantMap& path)> showF10WindowAtPath;
    // The news web window with an announcement or report (a spreadsheet is offered for download
    // instead), titled as given.
    std::function<void(const QString& address, const QString& title)> showNewsWebWin;
    // The main window switches to the stock module with a security.
    std::function<void(const QVStockItem& stock)> openStockPage;
    // The top-10 broker estimate window of a Hong Kong security (the analysis tab's "more").
    std::function<void(const QVStockItem& stock)> showBrokerTradeEstination;
    // The stock tab shows a security on its single-stock page (the broker monitor's lists).
    std::function<void(const QVStockItem& stock)> openStockDetailPage;
    // The US option chain of an underlying with an expiry to select ("" for the default), and the
    // analysis centre's option page for an underlying (the options tab's two buttons).
    std::function<void(const QVStockItem& underlying, const QString& expireDate)> openUsOptionChain;
    std::function<void(const QVStockItem& underlying)> openOptionAnalysis;
    // The strategy centre's warrant screener on an underlying (an empty item: none known yet) with
    // the five type states "0"/"1" (call, put, bull, bear, inline; the warrants tab's "more").
    std::function<void(const QVStockItem& underlying, const QStringList& types)> openWarrantScreener;
    // The analysis module's CCASS hub on a page (4 short selling) for a security between two days.
    std::function<void(int countingType, const QVStockItem& stock, const QDate& start, const QDate& end)> openCountingPage;

    static StockDetailServices& current();
    static void resetForTesting();
};

} // namespace qv
