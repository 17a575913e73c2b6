#pragma once

#include "analysis/ipo/QVHeaderListBaseVC.h"
#include "analysis/model/ipo/QVIpoListService.h"

// The recent IPOs list ("近日新股") at the top of the IPO subscription tab: the Hong Kong IPOs the
// platform lists now, with offer range, entry fee, lot, deadlines, dates and prospectus. The first
// non-empty answer selects row 0 and reports it; a changed row count makes the tab lay out again.
class QVRecentNewStockesVC : public QVHeaderListBaseVC {
    Q_OBJECT
public:
    explicit QVRecentNewStockesVC(QWidget* parent = nullptr);

    void refreshListData() override;
    std::optional<QVStockItem> stockItemWithRow(qint64 row) const override;
    void setDataReqCallback(std::function<void()> callback) { m_dataReqCallback = std::move(callback); }

    QVIpoListService& service() { return m_service; }

    // Hot zones, in the coordinates of the frame given.
    static QRectF headerTipHotZone(const QRectF& headerFrame);
    static QRectF prospectusHotZone(const QRectF& cellFrame);
    // The header help of a column for a point of the grid; answers whether the tip shows.
    bool handleHoverHeaderTips(qint64 column, const QPointF& pointInGrid);
    // The margin-financing tip of a name cell for a point of the grid.
    void hoverNameTips(qint64 row, const QPointF& pointInGrid);
    // A press on a prospectus cell at a point of the grid.
    void clickProspectus(qint64 row, const QPointF& pointInGrid);

    // The operation cell less 8 points at either side.
    static QRectF operationHotZone(const QRectF& cellFrame);
    // A press on an operation cell: the application pages (subscribe, cancel) in the browser for
    // a user whose securities account is open, else the open-account window; the fast trade
    // window for grey-market trading; nothing for other states or outside the hot zone.
    void clickOperation(qint64 row, const QPointF& pointInGrid);
    // The pointing hand over a clickable operation or prospectus, the arrow elsewhere.
    void setToHandCursor(qint64 column, qint64 row, const QPointF& pointInGrid);
    // The logged-in jump to a page with its fallback (default: the member service's jump, the
    // resulting address opened in the default browser).
    using WebJump = std::function<void(const QString& page, const QString& fallback)>;
    void setWebJump(WebJump jump) { m_webJump = std::move(jump); }
    const QList<StockIpoVo>& dataArr() const { return m_service.recentRows(); }
    bool firstReq() const { return m_firstReq; }

protected:
    int rowCount() const override;
    QVIpoCellText cellText(const QString& identifier, int row) const override;
    void didClickRow(qint64 row) override;
    bool hasRowMenu() const override { return true; }
    std::unique_ptr<QVTableGridCell> makeDataCell(const QString& identifier) override;
    std::unique_ptr<QVTableGridHeaderCell> makeHeaderCell(const QString& identifier) override;
    void prepareCell(QVTableGridCell* cell, const QString& identifier, int row) override;

private:
    void answered(int previousCount);
    void goSafariSubscribeNewStockes(const StockIpoVo& record);
    qint64 columnOf(const char* identifier) const;
    WebJump m_webJump;

    QVIpoListService m_service;
    bool m_firstReq = false;
    std::function<void()> m_dataReqCallback;
};
