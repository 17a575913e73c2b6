#pragma once

#include "data/security/QVStockItem.h"
#include "market/model/FinanceChartModel.h"

#include <QList>
#include <QWidget>

#include <memory>

class FinanaceView;
class QVLabel;
struct QVNotification;

// The financial-report tab ("财报") of the stock page's right-hand panel: the income statement,
// the balance sheet and the cash flow of the security's last periods (10076), each a chart under
// its title button (which opens the company data at the statements), its title with the report
// kind and currency unit, and its legend. A request carries the security's code in its id; an
// answer asked for another security is dropped.
class QVFinanceVC : public QWidget {
    Q_OBJECT
public:
    // Report types the company data's statements page takes, by section.
    static constexpr int kIncomeReportType = 1;
    static constexpr int kBalanceReportType = 2;
    static constexpr int kCashFlowReportType = 3;

    static std::unique_ptr<QVFinanceVC> createFinanceWithStockItem(const QVStockItem& stock);
    explicit QVFinanceVC(QWidget* parent = nullptr);
    ~QVFinanceVC() override;

    // Nothing for the same code; another one clears the three charts.
    void setStockItem(const QVStockItem& stock);
    void refreshFinanceInfo();
    // The title buttons' action (the button's report type).
    void moreInfoAction(int reportType);

    // ---- State, for the host and tests ----
    const QVStockItem& stockItem() const { return m_stockItem; }
    FinanaceView* chart(int financeType) const { return m_charts[financeType]; }
    QVLabel* titleLabel(int financeType) const { return m_titles[financeType]; }
    QVLabel* titleButton(int financeType) const { return m_buttons[financeType]; }
    QStringList legendTexts(int financeType) const;
    QList<QColor> legendColors(int financeType) const;
    int sentCount() const { return m_sent; }
    QString lastRequestId() const { return m_lastId; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void financeInfoCallback(const QVNotification& n);
    void place();
    void changeStockMarketRefreshUI();

    QVStockItem m_stockItem;
    bool m_hasStock = false;
    qint64 m_marketType = 0;
    FinanaceView* m_charts[3] = {nullptr, nullptr, nullptr};
    QVLabel* m_titles[3] = {nullptr, nullptr, nullptr};
    QVLabel* m_buttons[3] = {nullptr, nullptr, nullptr};
    struct Legend {
        QWidget* swatch;
        QVLabel* text;
        QColor color;
    };
    QList<Legend> m_legends[3];
    int m_sent = 0;
    QString m_lastId;
};
