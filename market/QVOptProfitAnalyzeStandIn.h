#pragma once

// A stand-in for the option profit and risk analysis block of the satellite panel. The analysis
// itself (its parameter request, its profit chart and figures) is not built yet: this block only
// takes the analysis's place and size, a title bar with the title and the fold button, and an
// empty body, and keeps the operations the panel calls so that the panel's fold state, heights
// and hosts work as they will with the real block. It sends no request.

#include "analysis/model/options/QVOptionsProfitParam.h"
#include "analysis/model/options/QVOptsProfitStockModel.h"
#include "data/security/QVStockItem.h"
#include "ui/controls/QVBaseView.h"

#include <QList>

#include <functional>
#include <optional>

class QVLabel;
class QToolButton;

// What the block tells its owner.
class QVOptProfitAnalyzeDelegate {
public:
    virtual ~QVOptProfitAnalyzeDelegate() = default;
    // A condition of the profit chart changed (expiry curve, date, range...).
    virtual void profitChartConditionChanged() {}
};

class QVOptProfitAnalyzeStandIn : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 23;

    // source: 1 the strategy centre, 2 the option analysis page.
    static QVOptProfitAnalyzeStandIn* optProfitAnalyzeVcWithSource(int source, QWidget* parent = nullptr);
    explicit QVOptProfitAnalyzeStandIn(int source, QWidget* parent = nullptr);
    ~QVOptProfitAnalyzeStandIn() override;

    int source() const { return m_source; }
    void setDelegate(QVOptProfitAnalyzeDelegate* delegate) { m_delegate = delegate; }

    // Whether the block may be folded with its fold button (the button shows only then).
    void setNeedFold(bool needFold);
    bool needFold() const { return m_needFold; }
    // Folds or unfolds; only when folding is allowed and the state changes; tells the fold block.
    void setIsFold(bool fold);
    bool isFold() const { return m_isFold; }
    // Told the folded state after every fold change (button or setIsFold).
    void setFoldBtnClickBlock(std::function<void(bool folded)> block) { m_foldBlock = std::move(block); }

    // The underlying (or none) and the legs to analyse; kept as given.
    void configDataWithRelatedStock(const std::optional<QVStockItem>& relatedStock,
                                    const QList<QVOptsProfitStockModelPtr>& optionModels);
    const std::optional<QVStockItem>& relatedStock() const { return m_relatedStock; }
    const QList<QVOptsProfitStockModelPtr>& optionModels() const { return m_optionModels; }
    // The owner's refresh; counted, nothing is asked.
    void refreshAction() { ++m_refreshCount; }
    int refreshCount() const { return m_refreshCount; }
    // The parameters of the calculation (defaults until the analysis is built).
    QVOptionsProfitParam getParamForCaculate() const { return m_param; }
    // Whether the profit chart shows the at-expiry curve: there is no chart yet.
    bool getChartIsSelectExpire() const { return false; }

    // A chart condition changed: tells the delegate (the chart's controls will call it).
    void conditionChanged();

    QVLabel* titleLabel() const { return m_titleLabel; }
    QToolButton* foldButton() const { return m_foldBtn; }
    QWidget* bodyView() const { return m_body; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFold();

    int m_source = 1;
    bool m_needFold = false;
    bool m_isFold = false;
    int m_refreshCount = 0;
    QVOptionsProfitParam m_param;
    std::optional<QVStockItem> m_relatedStock;
    QList<QVOptsProfitStockModelPtr> m_optionModels;
    QVOptProfitAnalyzeDelegate* m_delegate = nullptr;
    std::function<void(bool)> m_foldBlock;
    QVBaseView* m_titleBar = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QToolButton* m_foldBtn = nullptr;
    QVBaseView* m_body = nullptr;
};
