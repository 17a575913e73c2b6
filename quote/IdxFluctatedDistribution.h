#pragma once

#include "data/security/QVStockItem.h"

#include <QStringList>
#include <QWidget>

#include <memory>

struct QVNotification;

// The rise/fall distribution of an index's constituents at the top of the order-book tab: a
// title bar "涨跌分布" and a rise and a fall table, each row a change range, its count and a bar
// as long as the count relative to the largest count of all eight ranges. The data is one quote
// request (62) sent at load and on every refresh; there is no timer and no subscription. The tab
// host owns it.
class IdxFluctatedDistribution : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRequestType = 62;
    static constexpr int kBandHeight = 124;
    static constexpr int kTitleHeight = 24;
    static constexpr int kRowHeight = 20;
    // A row: range label, count, ratio ("0" or the count over the largest count, two decimals).
    using Row = QStringList;

    static std::unique_ptr<IdxFluctatedDistribution> fluctationViewWith(const QVStockItem& stock);
    explicit IdxFluctatedDistribution(QWidget* parent = nullptr);
    ~IdxFluctatedDistribution() override;

    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_stockItem; }
    // A new index empties both tables until its answer; every call asks again.
    void refreshWithStock(const QVStockItem& stock);
    void reqZdfDistribution();
    void zdfDistrCallback(const QVNotification& notification);

    const QList<Row>& upArray() const { return m_upArray; }
    const QList<Row>& downArray() const { return m_downArray; }
    int requestCount() const { return m_requestCount; }
    // The bar rectangle of a row of the rise (true) or fall table, in widget coordinates.
    QRect barRect(bool up, int row) const;
    // The count text of a field value: "0" for a missing, empty or "null" value.
    static QString verifyString(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QList<Row> placeholderRows();
    QRect tableRect(bool up) const;

    QVStockItem m_stockItem;
    QList<Row> m_upArray, m_downArray;
    int m_requestCount = 0;
};
