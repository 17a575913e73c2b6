#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "models/quote/ShownBookImbalance.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class HoverButton;
class QMouseEvent;
class QVBaseView;
class QVLabel;
class QVScrollView;
class QVStockBaseInfo;
class QVStockInfoCell;
class QVStockModel;
struct QVNotification;

// What the host of a base-quote table hears; both optional.
class StockBaseInfoDelegate {
public:
    virtual ~StockBaseInfoDelegate() = default;
    // After each redraw of the rows: isPush is true when it follows a snapshot answer or a push,
    // false after a change of security; isAutoRefresh is always false from the table.
    virtual void stockBaseInfoDidRefreshData(QVStockBaseInfo*, QVStockModel* model, bool isPush, bool isAutoRefresh)
    {
        (void)model;
        (void)isPush;
        (void)isAutoRefresh;
    }
    virtual void stockBaseInfoDidMouseClick(QVStockBaseInfo*, QMouseEvent* event) { (void)event; }
};

// The base-quote table of a security: three label/value cells per row with the fields the
// catalogue lists for it (open, high, low, volume, valuation, warrant, option or futures terms).
// It keeps the security's shared snapshot current by itself: the basic quote (31) through its own
// chart data handler, the statistics topic "11" (grey-market securities also hear their own
// statistics), the buy and sell volumes (32) during trading time. It redraws at most once per
// push interval (never below 0.2 s; the last push of a burst is drawn at the end of its interval)
// and tells its delegate after each redraw so the host can refresh its header from the same
// snapshot.
//
// Hosts make it, call refreshWithStock() whenever they show or refresh a security, and size it
// with preferredHeight(). A self-contained child widget; it unsubscribes when it is hidden or
// destroyed and subscribes again when it shows.
class QVStockBaseInfo : public QWidget, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 19;
    static constexpr double kDefaultRowHeight = 16;
    static constexpr double kPushFloor = 0.2;
    static constexpr int kBuySellVolumeRequest = 32;

    static inline const QString kCellIdentifier = QStringLiteral("QVStockInfoCell");

    explicit QVStockBaseInfo(QWidget* parent = nullptr);
    ~QVStockBaseInfo() override;
    static std::unique_ptr<QVStockBaseInfo> stockBaseInfoView();

    // Shows a security; isAutoRefresh marks the host's periodic tick (the same security then
    // keeps its subscription and snapshot) as against a user action or a change of security.
    void refreshWithStock(const QVStockItem& stock, bool isAutoRefresh);
    // Asks the snapshot again (delayed-quote mode changed); nothing without a security.
    void refreshBMP();
    // Rebuilds the rows; isPush is passed to the delegate.
    void updateStockInfo(bool isPush, bool isAutoRefresh);
    void reqBuyBuySellVolAndEntrustRatio();
    // The snapshot with the 委比 of the book shown beside the table (none without such a book).
    std::optional<QVStockModel> withShownBookRatio(const QVStockModel& entity) const;
    bool isTradingTimePrd() const;

    void setDelegate(StockBaseInfoDelegate* delegate) { m_delegate.set(delegate); }
    StockBaseInfoDelegate* delegate() const { return m_delegate.get(); }
    void setConfigType(qint64 type) { m_configType = type; }
    qint64 configType() const { return m_configType; }
    void setRowHeight(double height);
    double rowHeight() const { return m_rowHeight; }
    // Whether the title strip shows (hosts with a title of their own hide it).
    void setTitleVisible(bool visible);
    bool isTitleVisible() const { return m_titleVisible; }
    // Title strip plus the rows of the security's list (or of `fields` fields).
    int preferredHeight() const;
    int preferredHeight(qsizetype fields) const;

    // State for hosts and tests.
    const QVStockItem& stockItem() const { return m_stockItem; }
    std::shared_ptr<QVStockModel> stockEntity() const { return m_stockEntity; }
    bool reqBaseDataSuccess() const { return m_reqBaseDataSuccess; }
    bool isSubscribed() const { return m_orderedItem.has_value(); }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    // The push redraw throttle (its clock is injectable).
    DelayTimeModel& delayModel() { return m_delayModel; }
    ChartVIewDataRequestHandel* reqHandle();
    // The trading-time test of the buy/sell volume request (the chart helper's unless set).
    void setTradingTimeTest(std::function<bool(const QVStockItem&)> test) { m_tradingTimeTest = std::move(test); }
    // The widget beside whose order book the table stands (the table itself unless set: a
    // pop-up table names the box that opened it). The 委比 shown is worked from the levels of
    // the nearest visible book of the same security around it, redrawn as that book redraws;
    // without such a book it is the quote answer's.
    void setBookAnchor(QWidget* anchor) { m_bookAnchor = anchor; }
    // The book the 委比 is taken from now (null: the quote answer's figure). A book that shows
    // the security with no level on either side gives "--".
    const qv::ShownBookLevels* shownBook() const;
    // A row entry: label, value, colour code and field code.
    struct Entry {
        QString label;
        QString value;
        int colorType = 0;
        qint64 code = qv::StockBaseInfoCatalogue::kBlankCode;
        bool operator==(const Entry&) const = default;
    };
    const QList<Entry>& datas() const { return m_datas; }
    int rowCount() const { return m_rowCount; }
    // Redraws of the visible rows since creation.
    int redrawCount() const { return m_redrawCount; }
    // Cells set up since creation: a redraw sets up only the cells whose field changed.
    int cellSetUpCount() const { return m_cellSetUpCount; }
    QVStockInfoCell* cellAt(int row, int column) const;
    QVScrollView* scrollView() const { return m_scrollView; }
    QVLabel* titleLabel() const { return m_lblTitle; }
    // The value colour of a colour code.
    static qv::ThemeColor colorForType(int colorType);
    // The explanation of the last-trading-day mark of an index option.
    static QString optionLastTradeTip(const QString& settlementDateType);

    // Requests, subscription and observers.
    void reqBaseStockInfo(const QString& code, const QString& dataType);
    void reqOrderStockInfo(const QString& code, const QString& dataType);
    void reqOrderGreyMarket(const QString& code, const QString& dataType);
    void reqUnorderStock(const QString& code, const QString& dataType);
    void unSubscribeStockInfo();
    void pushCallback(const QVNotification& notification);
    // A redraw now, or at the end of the push interval when the last one is more recent.
    void throttledRedraw();
    // The 委比 cell of the levels the book beside the table has just drawn, set at once (the book
    // redraws at its own throttle): the other fields wait for the table's.
    void showShownBookImbalance();
    void qryBuySellVolCallBack(const QVNotification& notification);
    void fetchPushBaseStockInfo(const QVNotification& notification);
    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadCells();
    void configCell(QVStockInfoCell* cell, int column, const Entry& entry);
    void layoutCells();
    bool keepsPushesWhenHidden() const;

    QVStockItem m_stockItem;
    std::shared_ptr<QVStockModel> m_stockEntity;
    std::optional<QVStockItem> m_orderedItem;
    DelayTimeModel m_delayModel;
    ChartVIewDataRequestHandel* m_reqHandle = nullptr;
    std::function<bool(const QVStockItem&)> m_tradingTimeTest;
    QPointer<QWidget> m_bookAnchor;
    QList<Entry> m_datas;
    // What each cell was last set up with, by cell index.
    QList<Entry> m_cellEntries;
    int m_rowCount = 0;
    int m_redrawCount = 0;
    int m_cellSetUpCount = 0;
    bool m_reqBaseDataSuccess = false;
    bool m_isPreIpo = false;
    bool m_titleVisible = true;
    qint64 m_configType = 0;
    double m_rowHeight = kDefaultRowHeight;
    qv::WeakDelegate<StockBaseInfoDelegate> m_delegate;

    QVBaseView* m_topBgView = nullptr;
    QVLabel* m_lblTitle = nullptr;
    HoverButton* m_configBtn = nullptr;
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_document = nullptr;
    QList<QVStockInfoCell*> m_cells;
};
