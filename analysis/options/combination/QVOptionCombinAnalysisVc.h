// The combination analysis page of the option analysis hub: the option screens' condition panel
// (combination variant) to choose a US underlying, the US option chain (combination variant, every
// expiry as a section) to pick up to four legs, and the combination table that holds the position
// and its figures. The page wires the three together, keeps the recent underlyings and
// the chain's stored expiry and strike-count choice, passes the position to its host's profit
// panel and the panel's parameters back to the table. The hub owns the page and is its data
// source.
#pragma once

#include "analysis/model/options/QVOptionCombinCaculateModel.h"
#include "analysis/model/options/QVOptionCombinConditions.h"
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "analysis/options/screener/QVOptionConditionVc.h"
#include "data/security/QVStockModel.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QVBaseView;
class QVOptionCombinCaculateVc;
class QVUsOptionChainVc;

class QVOptionCombinAnalysisVc : public QWidget,
                                 public QVOptionConditionVcDelegate,
                                 public QVUsOptionChainVcDelegate,
                                 public QVOptionAnalyzeDataSource {
    Q_OBJECT
public:
    static constexpr int kExpandedTableHeight = 277;
    static constexpr int kFoldedTableHeight = 26;
    static constexpr quint64 kChainSource = 3;
    static inline const QString kDefaultCode = QStringLiteral("BABA");
    static inline const QString kDefaultDataType = QStringLiteral("20000");
    static inline const QString kUsageKey = QStringLiteral("ComboAnalysis_View");

    explicit QVOptionCombinAnalysisVc(QWidget* parent = nullptr);
    ~QVOptionCombinAnalysisVc() override;

    // ---- Set by the host before the page is set up.
    void setDataSource(QVOptionAnalyzeDataSource* dataSource) { m_dataSource = dataSource; }
    void setSelectStockChangeBlock(std::function<void(const QVStockModel&)> block)
    {
        m_selectStockChangeBlock = std::move(block);
    }
    void setCaculateProfitBlock(QVOptionCombinCaculateModel::ProfitBlock block) { m_caculateProfitBlock = std::move(block); }
    // The main window's actions: the full option chain of the strategy centre for an underlying
    // (with an expiry, empty for none), and the option calculator on a contract.
    struct MainWindowActions {
        std::function<void(const QVStockItem& stock, const QString& expireDate)> jumpToUsOption;
        std::function<void(const QVStockModel& stock, const QVStockModel& option, const QDateTime& startDate)>
            showOptionCaculator;
    };
    void setMainWindowActions(MainWindowActions actions) { m_actions = std::move(actions); }
    // The server clock's US time (tests replace it).
    void setUsNow(std::function<QDateTime()> now) { m_usNow = std::move(now); }
    // Reads the stored conditions, builds the views and sets the first underlying.
    void setup();

    // ---- The host's operations.
    void selectStock(const QVStockItem& item);
    void threeSecondEvent();
    void profitChartConditionChangedEvent();
    QVOptionsProfitParam* paramForOptionCombinCaculate() override;
    bool getChartIsSelectExpire() override;

    // ---- Reports of the condition panel.
    bool handlesSearchStockChange() const override { return true; }
    void conditionVcSearchStockChangedWithStock(QVOptionConditionVc*, const QVStockModel& stock) override;
    void conditionVcDidPriceChanged(QVOptionConditionVc*, const QString& lastPrice) override;
    void conditionVcConditionChangedWithConditionID(QVOptionConditionVc*, const QString& key, quint64 type) override;
    void conditionVcMoreBtnClickWithStock(QVOptionConditionVc*, const std::optional<QVStockModel>& stock) override;
    // ---- Reports of the chain.
    void optionChainVcDidSelectOptionsToCaculate(QObject* chain, const std::optional<QList<QVOptionsModelPtr>>& options,
                                                 bool isMoreThanMaxCount) override;
    void showOptionCaculatorWithOptionStock(const std::shared_ptr<QVStockModel>& option) override;

    // ---- State.
    const std::optional<QVStockModel>& stockItem() const { return m_stockItem; }
    const QVOptionCombinConditions& conditions() const { return m_conditions; }
    quint64 listType() const { return m_listType; }
    quint64 callOrPutType() const { return m_callOrPutType; }
    quint64 priceType() const { return m_priceType; }
    int caculateAreaHeight() const { return m_caculateHeight; }
    const QDateTime& userEnterDate() const { return m_userEnterDate; }
    QVOptionConditionVc* conditionVc() const { return m_conditionVc; }
    QVUsOptionChainVc* chainVc() const { return m_chainVc; }
    QVBaseView* lineView() const { return m_lineView; }
    QVOptionCombinCaculateVc* caculateVc() const { return m_caculateVc; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void configWithStock(const QVStockModel& stock);
    void configHistoryItems();
    void layoutViews();
    void applyTheme();

    QVOptionAnalyzeDataSource* m_dataSource = nullptr;
    std::function<void(const QVStockModel&)> m_selectStockChangeBlock;
    QVOptionCombinCaculateModel::ProfitBlock m_caculateProfitBlock;
    MainWindowActions m_actions;
    std::function<QDateTime()> m_usNow;
    bool m_isSetUp = false;

    QVOptionConditionVc* m_conditionVc = nullptr;
    QVUsOptionChainVc* m_chainVc = nullptr;
    QVOptionCombinCaculateVc* m_caculateVc = nullptr;
    QVBaseView* m_lineView = nullptr;
    std::optional<QVStockModel> m_stockItem;
    QVOptionCombinConditions m_conditions;
    quint64 m_listType = 0;
    quint64 m_callOrPutType = 0;
    quint64 m_priceType = 0;
    int m_caculateHeight = kExpandedTableHeight;
    QDateTime m_userEnterDate;
};
