#pragma once

#include "data/security/QVStockItem.h"
#include "quote/model/BrokerTradeEstimateRules.h"
#include "ui/windows/QVDragWindow.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BrokerDealing;
class BrokerDealingTop10Response;
class QLabel;
class QPushButton;
class QVStockModel;
class SubStockPriceFeed;
struct QVNotification;

// The net-volume cell of an estimate table: the number and its bar. In the compact style (0)
// the bar lies under the number; in the detail style (1) the number sits left and the bar runs
// to the cell's right edge.
class QVBrokerTradeCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextHeight = 14;
    static constexpr int kBarHeight = 10;

    explicit QVBrokerTradeCell(QWidget* parent = nullptr);
    void setStyleType(int type);
    int styleType() const { return m_styleType; }
    // Clamped to [0, 1].
    void setProgress(double progress);
    double progress() const { return m_progress; }
    void setText(const QString& text, const QString& colorName);
    QLabel* textField() const { return m_text; }
    QWidget* progressView() const { return m_bar; }
    double fullLength() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBar();

    int m_styleType = 0;
    double m_progress = 0;
    double m_full = 0;
    QLabel* m_text = nullptr;
    QWidget* m_bar = nullptr;
};

// One estimate table: the ten brokers of the largest net buying (direction 0) or net selling (1),
// compact (type 0: broker and net volume) or detailed (type 1: eight columns under a header).
// Rows keep the order of the answer and cannot be selected.
class QVBrokerTradeTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 16;
    static constexpr int kTitleHeight = 24;
    static constexpr int kHeaderHeight = 20;

    QVBrokerTradeTable(int type, int direction, QWidget* parent = nullptr);

    int type() const { return m_type; }
    int direction() const { return m_direction; }
    void setStockTypes(qint64 stockType, qint64 marketType);
    void setArrDatas(const QList<BrokerDealing>& list, qint64 maxVolume, const QVStockItem& stock);
    void cleanData();
    const QList<qv::BrokerEstimate::BrokerDealingSubObj>& arrDatas() const { return m_rows; }
    int numberOfRows() const { return int(m_rows.size()); }
    // The texts of a row's columns (detail: eight, compact: two).
    QStringList rowTexts(int row) const;
    QVBrokerTradeCell* barCell(int row) const;
    QPushButton* btnTips() const { return m_btnTips; }
    QLabel* lblTitle() const { return m_title; }
    // The colour name of a row's broker text (the house broker is marked).
    QString brokerColorName(int row) const;
    // The tooltip over a point of the table: the broker's name over the broker column (empty
    // when the name is missing), nothing elsewhere.
    QString toolTipAt(const QPoint& point) const;
    // Alignment of a column's header title (detail style) and of its row texts.
    Qt::Alignment headerAlignment(int column) const;
    Qt::Alignment cellAlignment(int column) const;

    std::function<void()> moreBlock;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<qv::BrokerEstimate::Column> columns() const;
    QRect columnRect(int column, int row) const;
    int tableTop() const;
    void layoutCells();
    void reloadStyles();

    int m_type = 0;
    int m_direction = 0;
    qint64 m_stockType = 0, m_marketType = 0;
    QVStockItem m_stock;
    QList<qv::BrokerEstimate::BrokerDealingSubObj> m_rows;
    QList<QVBrokerTradeCell*> m_cells;
    QVariantList m_styleArray;
    QLabel* m_title = nullptr;
    QPushButton* m_btnTips = nullptr;
};

// The top-10 broker estimate of one Hong Kong security (request 10099): embedded in the analysis
// tab (type 0, compact tables side by side and a "more" button) or as the content of its window
// (type 1, detailed tables stacked, with the live price line of the security).
class QVBrokerTradeEstimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRequest = 10099;

    explicit QVBrokerTradeEstimation(int type, QWidget* parent = nullptr);
    ~QVBrokerTradeEstimation() override;

    int type() const { return m_type; }
    int count() const { return m_count; }
    // A security to show, or nothing to fetch the shown one again.
    void refreshWithStock(const std::optional<QVStockItem>& stock);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }

    // Called with the row count after every answer and with 0 after every change of security.
    std::function<void(int count)> updatedDataFinished;
    std::function<void()> moreBlock;

    QVBrokerTradeTable* buyTable() const { return m_buyTable; }
    QVBrokerTradeTable* sellTable() const { return m_sellTable; }
    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblPrice() const { return m_lblPrice; }
    QLabel* lblZd() const { return m_lblZd; }
    QLabel* lblRiskTips() const { return m_lblRiskTips; }
    QLabel* lblNoDatas() const { return m_lblNoDatas; }
    SubStockPriceFeed* priceFeed() const { return m_priceFeed; }
    std::shared_ptr<QVStockModel> quoteModel() const;

    // The answer to request 10099 (public for tests that feed answers).
    void applyAnswer(const QString& requestId, const BrokerDealingTop10Response& answer);
    // Draws the window's price line from the quote model.
    void drawPriceLine();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void resetTitle();
    void resetTables();
    void sendRequest();
    void dataCallBack(const QVNotification& n);
    void layoutContents();

    int m_type = 0;
    int m_count = 0;
    std::optional<QVStockItem> m_stockItem;
    QVBrokerTradeTable* m_buyTable = nullptr;
    QVBrokerTradeTable* m_sellTable = nullptr;
    QWidget* m_midBgView = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblPrice = nullptr;
    QLabel* m_lblZd = nullptr;
    QLabel* m_lblRiskTips = nullptr;
    QLabel* m_lblNoDatas = nullptr;
    SubStockPriceFeed* m_priceFeed = nullptr;
};

// The "十大净买卖经纪商" window: the estimate of type 1 inset 20 points left and right.
class QVBrokerTradeEstimationWC : public QVDragWindow {
    Q_OBJECT
public:
    explicit QVBrokerTradeEstimationWC(QWidget* parent = nullptr);
    QVBrokerTradeEstimation* brokerTradeInfo() const { return m_info; }
    void refreshWithStock(const std::optional<QVStockItem>& stock) { m_info->refreshWithStock(stock); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVBrokerTradeEstimation* m_info = nullptr;
};
