#pragma once

#include "data/security/QVStockItem.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>

#include <optional>

#include "chart/module/KLineTimeChartFactory.h"
#include "ui/controls/QVLabel.h"

// One titled chart of the right-hand chart panel: a header strip with the chart's title ("分时图"
// or "日K图") and the security's name with its shown code, and under it a single chart of the
// chart module (with volume) that loads and updates itself. Until a security is given it shows
// the Hang Seng Index. The chart type is fixed at creation. Main thread only.
class QVParticipantRightKlineViewController : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 26;

    // chartViewType: 0 time-sharing, 2 day K-line (other codes of the chart module work too,
    // keeping the default title).
    explicit QVParticipantRightKlineViewController(qint64 chartViewType, QWidget* parent = nullptr);
    ~QVParticipantRightKlineViewController() override;

    qint64 chartViewType() const { return m_chartViewType; }
    // Shows another security: the header's text, the chart switched to it and reloaded.
    void setStockItem(const QVStockItem& item);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    // The Hang Seng Index, the security shown before any is given.
    static QVStockItem defaultStockItem();
    // "name(shown code)".
    static QString stockInfoText(const QVStockItem& item);

    QWidget* headerView() const { return m_headerView; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* stockInfoLabel() const { return m_stockInfoLabel; }
    KLineTimeChartFactory* kLineVc() const { return m_kLineVc; }
    int reloadCount() const { return m_reloadCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();

    qint64 m_chartViewType = 0;
    std::optional<QVStockItem> m_stockItem;
    QPointer<QVBaseView> m_headerView;
    QPointer<QVLabel> m_titleLabel;
    QPointer<QVLabel> m_stockInfoLabel;
    QPointer<KLineTimeChartFactory> m_kLineVc;
    int m_reloadCount = 0;
};
