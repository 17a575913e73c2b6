#pragma once

#include "data/push/QVStockSubscribePushManager.h"
#include "data/security/QVStockItem.h"

#include <QWidget>

#include <functional>
#include <memory>

class QVStockModel;
class QVStockSubscribeSubPushManager;

namespace qv {

// The base-quote slot of the single-stock page until the configurable base-quote table takes its
// place: it keeps the page's security quoted (snapshot and statistics pushes through a
// one-security manager, redrawn at most once per push interval), shows the day's six base fields
// and hands every snapshot to the page, which feeds the header with it. Height: its rows of 20
// points and 19 points of margin, as the table's.
class StockBaseInfoSlot : public QWidget, public QVStockSubscrobePushDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kFieldCount = 6;
    // snapshot, isPush, isAutoRefresh
    using RefreshBlock = std::function<void(const std::shared_ptr<QVStockModel>&, bool, bool)>;

    explicit StockBaseInfoSlot(QWidget* parent = nullptr);
    ~StockBaseInfoSlot() override;

    // The page's refresh: a new security cancels the old subscription and asks the new one.
    void refreshWithStock(const QVStockItem& stock, bool isAutoRefresh);
    void unSubscribeStockInfo();
    void setRefreshBlock(RefreshBlock block) { m_refreshBlock = std::move(block); }
    // The slot's height for a field count: ceil(n / 3) rows and 19 points.
    static int heightForFields(int count);
    int neededHeight() const { return heightForFields(kFieldCount); }
    QVStockSubscribeSubPushManager& pushManager() { return *m_manager; }
    std::shared_ptr<QVStockModel> stockEntity() const;

    void stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel*) override;
    void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel*) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QVStockSubscribeSubPushManager> m_manager;
    QVStockItem m_stock;
    RefreshBlock m_refreshBlock;
};

} // namespace qv
