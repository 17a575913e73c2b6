#pragma once

#include "analysis/ipo/QVNewstockAnalyzeDelegate.h"
#include "analysis/model/ipo/QVIpoDetailService.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QVScrollView;

// The IPO centre's right pane in the subscription tab: one Hong Kong IPO's code and name, its
// offer fields, a link into the new-stock analyzer, the company introduction, main shareholders
// and executives, and its cornerstone investors. The page owns it and is its delegate.
class QVNewStockInfoVC : public QWidget, public QVNewStockAnalyzerShareInfoDelegate {
    Q_OBJECT
public:
    static constexpr int kInvestorRowHeight = 20;

    explicit QVNewStockInfoVC(QWidget* parent = nullptr);
    ~QVNewStockInfoVC() override;

    void setDelegate(QVNewstockAnalyzeDelegate* delegate) { m_delegate = delegate; }
    void setStockItem(const QVStockItem& item) { m_service.setStockItem(item); }
    void threeSecondsRefresh() { m_service.threeSecondsRefresh(); }
    QVIpoDetailService& service() { return m_service; }
    QVNewStockAnalyzerShareInfo& infoHandle();

    // The shown text of a value label ("priceTxt" ... "executivesTxt", "stockCode", "stockName").
    QString labelText(const QString& label) const;
    QWidget* documentView() const { return m_document; }
    int topViewHeight() const { return m_topHeight; }
    bool investorsShown() const { return m_investorsShown; }
    void applySkin();

    void showProspectusEvent();
    void jumpToNewStockEvent();
    void newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* response) override;
    void _layoutUI();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void reloadTexts();
    QLabel* makeLabel(const QString& text, bool title);

    QVIpoDetailService m_service;
    std::unique_ptr<QVNewStockAnalyzerShareInfo> m_infoHandle;
    QVNewstockAnalyzeDelegate* m_delegate = nullptr;
    QVScrollView* m_scroll = nullptr;
    QWidget* m_document = nullptr;
    QLabel* m_stockCode = nullptr;
    QLabel* m_stockName = nullptr;
    QPushButton* m_prospectusBtn = nullptr;
    QPushButton* m_linkBtn = nullptr;
    QList<std::pair<QLabel*, QLabel*>> m_fields;  // title, value of the field table
    QHash<QString, QLabel*> m_values;
    QList<std::pair<QLabel*, QLabel*>> m_blocks;  // introduction, shareholders, executives
    QLabel* m_investorTitle = nullptr;
    QList<QLabel*> m_investorHeaders;
    QList<QList<QLabel*>> m_investorRows;
    int m_topHeight = 310;
    bool m_investorsShown = false;
};
