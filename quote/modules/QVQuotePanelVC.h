#pragma once

#include "data/security/QVStockItem.h"
#include "quote/QVLevCommonDelegate.h"

#include <QWidget>

#include <optional>

class DrawViewBgColor;
class PerTradeVC;
class QVBaseInfoVC;
class QVBrokerQueueArea;
class QVStockFiveLevView;

// The compact quote of a stock sub-panel on the multi-stock page: the base quote box, the tick
// list, the order book and the broker queue area around a 1-point divider, in one of two fixed
// layouts (0: a 180-point left column under a vertical base box; 1: a 410-point left column under
// a horizontal one). It hands the security to its components, which fetch their own data. The
// order book's height follows the five-level preference at load and the depth the user picks.
class QVQuotePanelVC : public QWidget, public QVLevCommonDelegate {
    Q_OBJECT
public:
    static inline const QString kFiveLevelPreferenceKey = QStringLiteral("QVStockIsFiveSellBuyType");

    QVQuotePanelVC(int baseInfoType, qint64 marketType, QWidget* parent = nullptr);
    ~QVQuotePanelVC() override;

    void setMarketType(qint64 marketType);
    qint64 marketType() const { return m_marketType; }
    int baseInfoType() const { return m_baseInfoType; }
    // Hands the security to the components; none blanks the base box only.
    void refreshQuotePanelData(const QVStockItem* stock);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }

    // Builds the components (the first show does it too).
    void viewDidLoad();
    bool isFiveLevel() const { return m_isFiveLevel; }
    int levViewHeight() const { return m_levHeight; }

    QVBaseInfoVC* baseInfoVC() const { return m_baseInfoVC; }
    PerTradeVC* perTradeVC() const { return m_perTradeVC; }
    QVStockFiveLevView* levView() const { return m_levView; }
    QVBrokerQueueArea* brokersVC() const { return m_brokersVC; }
    DrawViewBgColor* line() const { return m_line; }
    int baseInfoSetCount() const { return m_baseInfoSets; }

    void fiveLevelViewDidSelectType(QWidget* book, int showLevType) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutViews();

    qint64 m_marketType = 0;
    int m_baseInfoType = 0;
    bool m_loaded = false;
    bool m_isFiveLevel = false;
    int m_levHeight = 0;
    std::optional<QVStockItem> m_stockItem;
    QVBaseInfoVC* m_baseInfoVC = nullptr;
    PerTradeVC* m_perTradeVC = nullptr;
    QVStockFiveLevView* m_levView = nullptr;
    QVBrokerQueueArea* m_brokersVC = nullptr;
    DrawViewBgColor* m_line = nullptr;
    int m_baseInfoSets = 0;
};
