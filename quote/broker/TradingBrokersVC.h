#pragma once

#include "quote/model/BrokerPanelRules.h"
#include "quote/model/BrokerQueueFeed.h"

#include <QWidget>

#include <functional>

class DealBrokerTable;
class QLabel;
class QPushButton;

// What both broker-queue panels share: the live queue of one Hong Kong security (the feed), the
// user's monitor styles, the list and grid buttons, the monitor button and the two tables, and
// opening the broker monitor on a broker.
class BrokerQueuePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 24;

    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_feed->stockItem(); }
    // List (0) or grid (1); a value below 1 counts as list.
    void setBrokerShowType(qint64 type);
    qint64 brokerShowType() const { return m_feed->brokerShowType(); }
    // The host's periodic refresh.
    void refreshBrokerData();

    BrokerQueueFeed& feed() { return *m_feed; }
    DealBrokerTable* buyTableView() const { return m_buyTable; }
    DealBrokerTable* sellTableView() const { return m_sellTable; }
    QPushButton* broMonBtn() const { return m_broMonBtn; }
    const QVariantList& styleArray() const { return m_styleArray; }

    // Opens the broker monitor on a broker text, or (empty) on the first broker of a table.
    virtual void showBroMonitorWC(const QString& text);
    // Rereads the monitor styles and refills both tables.
    void brokerMonitorNoti();
    // The list (0) or grid (1) button was pressed.
    void switchShowType(int type);

    // Called after the user switched list/grid.
    std::function<void(BrokerQueuePanel* panel, qint64 type)> showTypeBlock;

protected:
    BrokerQueuePanel(BrokerQueueFeed::Style style, qv::BrokerPanel::Variant variant, QWidget* parent);
    ~BrokerQueuePanel() override;

    // Which table shows bids, and which row of the upper table always shows its level.
    virtual bool isBidTable(const DealBrokerTable* table) const = 0;
    virtual void tableClicked() = 0;
    virtual void reloadTables();
    // Refills only the table that shows the side whose rows changed (a push of one side leaves
    // the other side's table as it stands).
    virtual void reloadSide(bool isBid);
    void fillTable(DealBrokerTable* table, const QList<TradingBroker>& rows, bool bid, bool lastShowsLevel);
    QPushButton* makeButton(QWidget* parent, const char* name);
    void updateButtons();
    void updateMonitorButton();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Off screen since the pushes were last taken (true before the first show, when the feed
    // may have been given a security it did not follow).
    bool m_wasHidden = true;

    qv::BrokerPanel::Variant m_variant;
    BrokerQueueFeed* m_feed = nullptr;
    DealBrokerTable* m_buyTable = nullptr;
    DealBrokerTable* m_sellTable = nullptr;
    QPushButton* m_defStyleBtn = nullptr;
    QPushButton* m_gridStyleBtn = nullptr;
    QPushButton* m_broMonBtn = nullptr;
    QVariantList m_styleArray;
};

// The bid table ("买盘经纪", left) and the ask table ("卖盘经纪", right) under one title band,
// in the order-book tab, the quote module and the quote panel.
class TradingBrokersVC : public BrokerQueuePanel {
    Q_OBJECT
public:
    explicit TradingBrokersVC(QWidget* parent = nullptr);

    QLabel* buytxt() const { return m_buytxt; }
    QLabel* rightBrokerLabel() const { return m_rightBrokerLabel; }
    QPushButton* defStyleBtn() const { return m_defStyleBtn; }
    QPushButton* gridStyleBtn() const { return m_gridStyleBtn; }

    void showBroMonitorWC(const QString& text) override;
    // Called with false on every click on a table and with true before the monitor opens.
    std::function<void(TradingBrokersVC* panel, bool monitor)> tradVCBlock;

protected:
    bool isBidTable(const DealBrokerTable* table) const override { return table == m_buyTable; }
    void tableClicked() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_buytxt = nullptr;
    QLabel* m_rightBrokerLabel = nullptr;
    qv::BrokerPanel::WheelGate m_wheel;
};

// "买卖盘经纪": the ask table above the bid table (vertical), or the two side by side under the
// horizontal title band, in the quote module and the quote view.
class QVTradeBrokerVC : public BrokerQueuePanel {
    Q_OBJECT
public:
    explicit QVTradeBrokerVC(bool vertical = true, QWidget* parent = nullptr);

    bool isVertical() const { return m_vertical; }
    QLabel* verticalTitle() const { return m_title; }
    QWidget* divider() const { return m_line; }

    // Called on every click on a table.
    std::function<void(QVTradeBrokerVC* panel)> brokerBlock;

protected:
    bool isBidTable(const DealBrokerTable* table) const override { return table == m_sellTable; }
    void tableClicked() override;
    void reloadTables() override;
    void reloadSide(bool isBid) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_vertical = true;
    bool m_typeAnnounced = false;
    QLabel* m_title = nullptr;
    QLabel* m_rightTitle = nullptr;
    QWidget* m_line = nullptr;
};
