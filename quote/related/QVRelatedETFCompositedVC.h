#pragma once

#include "data/security/QVStockItem.h"
#include "quote/related/QVRelatedETFVC.h"
#include "ui/controls/QVSegmentView.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// The information bar's related-ETF tab: one market tab per market of the related-fund check
// ("港股ETF", "美股ETF", "A股ETF", in the server's order) over the list of the funds of the
// chosen market. The chosen tab survives refreshes and returns to the first market only when the
// markets change.
class QVRelatedETFCompositedVC : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTabWidth = 70;
    static constexpr int kTabHeight = 22;
    static constexpr int kStripHeight = 30;

    static std::unique_ptr<QVRelatedETFCompositedVC> relatedETFCompositedVc(const QVStockItem& stock);
    explicit QVRelatedETFCompositedVC(const QVStockItem& stock, QWidget* parent = nullptr);
    ~QVRelatedETFCompositedVC() override;

    void updatMarketTypes(const QStringList& markets);
    void refresDataWithStock(const QVStockItem* stock);
    void refreshDetailData(bool manual);
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

    // ETF list types of market strings: "HK" 0, "US" 1, "ASHARE" 2, others 0.
    static QString typeString(qint64 type);
    static qint64 typeWithString(const QString& market);
    qint64 typeWithIndex(qint64 index) const;
    qint64 indexWithETFType(qint64 type) const;

    const QStringList& marketTypesArray() const { return m_marketTypes; }
    qint64 selectedType() const { return m_selectedType; }
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QStringList tabTitles() const { return m_titles; }
    QVRelatedETFVC* relatedNewETFVc() const { return m_list.get(); }
    QWidget* tabBgView() const { return m_tabBg; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTabMenu();

    QVStockItem m_stockItem;
    QWidget* m_tabBg = nullptr;
    QVSegmentView* m_tabMenu = nullptr;
    QStringList m_marketTypes;
    QStringList m_titles;
    bool m_hasMarkets = false;
    qint64 m_selectedType = 0;
    std::unique_ptr<QVRelatedETFVC> m_list;
};
