#pragma once

#include "analysis/ipo/QVHeaderListBaseVC.h"
#include "analysis/model/ipo/QVIpoListService.h"
#include "proto/watchlist_alert.pb.h"

// The IPO performance list ("新股表现") in the middle of the IPO subscription tab: listed Hong
// Kong IPOs with their grey-market, first-day and cumulative changes against the issue price,
// sorted by the server; a header click asks again in the clicked order. A click reports the
// row's security.
class QVNewStockSituationVC : public QVHeaderListBaseVC {
    Q_OBJECT
public:
    explicit QVNewStockSituationVC(QWidget* parent = nullptr);

    QList<QVIpoColumnInfo> defaultTableColumns() const override { return QVIpoListColumns::performanceColumns(); }
    void refreshListData() override;
    void bmpRefreshListData();
    std::optional<QVStockItem> stockItemWithRow(qint64 row) const override;
    void setDataReqCallback(std::function<void()> callback) { m_dataReqCallback = std::move(callback); }

    QVIpoListService& service() { return m_service; }

    // The help icon's hot zone of a header frame; primary: the column leads the grid's sort.
    static QRectF headerTipHotZone(const QRectF& headerFrame, bool primary);
    // The formula tip of a column for a point of the grid; answers whether the tip shows.
    bool handleHoverHeaderTips(qint64 column, const QPointF& pointInGrid);

    // ---- alert marks of the listed stocks (asked after every list answer)
    const QList<StockRemindSign>& stockWarningArr() const { return m_stockWarningArr; }
    // The first mark of a code, or none.
    std::optional<StockRemindSign> isStockWarningItem(const QString& code) const;
    void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* response) override;
    // Where the bell and the delayed-quote mark lie in a name cell frame.
    static QRectF bellRect(const QRectF& cellFrame);
    static QRectF delayRect(const QRectF& cellFrame, bool hasBell);
    // A press on the name cell of a row at a point of the grid: the bell opens the alert window.
    void clickStockWarning(qint64 row, const QPointF& pointInGrid);
    // The delayed-quote tip of a row for a point of the grid.
    void hoverDelayTips(qint64 row, const QPointF& pointInGrid);
    bool firReq() const { return m_firReq; }

    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;

protected:
    int rowCount() const override;
    QVIpoCellText cellText(const QString& identifier, int row) const override;
    void didClickRow(qint64 row) override;
    bool hasRowMenu() const override { return true; }
    std::unique_ptr<QVTableGridHeaderCell> makeHeaderCell(const QString& identifier) override;
    std::unique_ptr<QVTableGridCell> makeDataCell(const QString& identifier) override;
    void prepareCell(QVTableGridCell* cell, const QString& identifier, int row) override;

private:
    void answered(int previousCount);

    bool rowHasBell(int row) const;
    qint64 nameColumn() const;

    QVIpoListService m_service;
    QList<StockRemindSign> m_stockWarningArr;
    bool m_firReq = false;
    std::function<void()> m_dataReqCallback;
};
