#pragma once

// The two chart cards of the market pages' right-hand column: a title band (the chart's title and
// the security's name) over a divider line and a compact chart module (page type 1, no tab strip,
// with volume and trade tags). QVMarketFenshiView shows the time-sharing chart ("分时图"),
// QVMarketDayKView (QVMarketDayKView.h) the day K-line ("日K图"). Every setItem reloads the
// chart; a new code also renames the card from the data centre's snapshot, and a remark change of
// the shown security (or one without a code) renames it again. Main thread only.

#include "data/security/QVStockItem.h"
#include "ui/controls/QVBaseView.h"

#include <QSize>

#include <optional>

class KlineTimeChartSwitchView;
class QVLabel;

class QVMarketChartCard : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 21;

    ~QVMarketChartCard() override;

    // Shows a security; null keeps the card's item and name and hands an empty security to the
    // chart, which is reloaded in every case.
    void setItem(const QVStockItem* item);
    void setItem(const QVStockItem& item) { setItem(&item); }
    const std::optional<QVStockItem>& item() const { return m_item; }

    qint64 cardChartType() const { return m_chartType; }
    KlineTimeChartSwitchView* klineView() const { return m_klineView; }
    QWidget* titleView() const { return m_titleView; }
    QWidget* lineView() const { return m_lineView; }
    QWidget* chartContainer() const { return m_chartContainer; }
    QVLabel* chartTitleField() const { return m_chartTitle; }
    QVLabel* titleTF() const { return m_titleTF; }

protected:
    QVMarketChartCard(qint64 chartType, const char* titleKey, bool forceTypeOnItem, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    void _layoutFrame();
    void _updateStockNameShow();
    void _stockRemarkNameNotify(const QVariant& object);

    qint64 m_chartType = 0;
    bool m_forceTypeOnItem = false;
    std::optional<QVStockItem> m_item;
    QSize m_recordedSize;
    KlineTimeChartSwitchView* m_klineView = nullptr;
    QVBaseView* m_titleView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QWidget* m_chartContainer = nullptr;
    QVLabel* m_chartTitle = nullptr;
    QVLabel* m_titleTF = nullptr;
};

class QVMarketFenshiView : public QVMarketChartCard {
    Q_OBJECT
public:
    static QVMarketFenshiView* marketFenshiView(QWidget* parent = nullptr);
    QWidget* fenshiTitleView() const { return titleView(); }
    QWidget* fenshiKLineView() const { return chartContainer(); }
    QVLabel* fenshiTF() const { return chartTitleField(); }

private:
    explicit QVMarketFenshiView(QWidget* parent);
};
