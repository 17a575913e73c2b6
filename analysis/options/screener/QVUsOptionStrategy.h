#pragma once

#include "models/analysis/options/QVOptionsModel.h"
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "analysis/model/options/screener/QVUsOptionScreenerState.h"
#include "analysis/options/screener/QVOptionConditionVc.h"
#include "ui/strategy/QVStrategyDelegate.h"
#include "ui/strategy/QVStrategySaveView.h"
#include "models/strategy/QVStrataryMyPlanModel.h"
#include "ui/common/WeakDelegate.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MemberStockPickPlanSetRequest;
class QVBaseView;
class QVButton;
class QVTipsButton;
class QVUsOptionChainVc;
struct QVNotification;

// The strategy centre's US option page: the condition column (search box, price line, pickers)
// over the save-plan bar at the left, a tool strip with the option analysis link and the
// calculator, and the option chain of the chosen underlying filtered by the page's conditions.
// It keeps the conditions and the recent underlyings per account, saves them as option plans
// (pick type 8) and reopens a saved plan for editing. The strategy centre owns it and calls
// refreshAction on its 3-second tick while the tab is shown; the chain asks for nothing else.
class QVUsOptionStrategy : public QWidget,
                           public QVStrategySaveViewDelegate,
                           public QVUsOptionChainVcDelegate,
                           public QVOptionConditionVcDelegate {
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 282;
    static constexpr int kToolsHeight = 30;
    static constexpr int kSaveHeight = 51;
    static constexpr int kSaveNamingHeight = 76;
    static constexpr int kStrategyType = 2;
    static constexpr int kSaveRequest = 145;
    static inline const QString kDefaultCode = QStringLiteral("BABA");

    // What the page opens elsewhere; unset hooks do nothing, except the stock page and the option
    // analysis, which then are the single-stock page's hooks that the application shell installs.
    struct Actions {
        std::function<void(const QVStockItem& contract)> openStockPage;
        std::function<void(const QVStockItem& underlying)> openOptionAnalysis;
        // Opens the calculator window and configures it.
        std::function<void(const QVStockItem& underlying, const QVStockItem& option, const QDateTime& start)>
            showOptionCaculator;
        std::function<void()> closeOptionCaculator;
        std::function<bool()> isOptionCaculatorShown;
        std::function<void(const QVStockItem& underlying, const QVStockItem& option, const QDateTime& start)>
            configOptionCaculator;
    };
    // Where a plan goes (by default the platform connection); tests record it.
    using PlanSender = std::function<void(const MemberStockPickPlanSetRequest& request, const QString& requestID)>;

    explicit QVUsOptionStrategy(QWidget* parent = nullptr);
    ~QVUsOptionStrategy() override;

    void setDelegate(QVStrategyDelegate* delegate) { m_delegate.set(delegate); }
    QVStrategyDelegate* delegate() const { return m_delegate.get(); }
    void setActions(Actions actions) { m_actions = std::move(actions); }
    void setPlanSender(PlanSender sender) { m_planSender = std::move(sender); }
    // The moment the calculator starts from (by default the server clock's US Eastern time).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // ---- the strategy centre's operations
    void configWithStockSelectExpireDate(const QVStockItem& stock, const QString& expireDate);
    void configWithStock(const QVStockItem& stock);
    void editOptionConditionWithModel(const QVStrataryMyPlanModel& plan);
    void refreshAction();
    const std::optional<QVStrataryMyPlanModel>& currentEditModel() const { return m_currentEditModel; }

    // ---- the page's own steps
    void selectStock(const QVStockItem& stock);
    void resetConditions();
    void requestSaveStrategyWithTitle(const QString& title);
    void pbSaveStrategyCallBack(const QVNotification& notification);
    void foldBtnClick();
    void caculatorBtnClickEvent();
    void goOptionAnalyAction();

    // ---- state and parts
    const QVUsOptionScreenerState& state() const { return m_state; }
    const std::optional<QVStockItem>& searchSelectItem() const { return m_searchSelectItem; }
    std::shared_ptr<QVOptionsModel> selOptionModel() const { return m_selOptionModel; }
    quint64 listType() const { return m_state.listType(); }
    quint64 callOrPutType() const { return m_state.callOrPutType(); }
    quint64 priceType() const { return m_state.priceType(); }
    QVOptionConditionVc* conditionVc() const { return m_conditionVc; }
    QVUsOptionChainVc* optionChainVc();
    QVStrategySaveView* saveView() const { return m_saveView; }
    int saveBgViewHeight() const { return m_saveBgHeight; }
    int leftViewWidth() const { return m_leftWidth; }
    QWidget* leftMenuInfoView() const { return m_leftMenuInfoView; }
    QWidget* toolsView() const { return m_toolsView; }
    QVTipsButton* foldBtn() const { return m_foldBtn; }
    QVButton* caculatorBtn() const { return m_caculatorBtn; }
    QVButton* optionsAnalyBtn() const { return m_optionsAnalyBtn; }

    // ---- QVStrategySaveViewDelegate
    void saveBtnClickWithSaveView(QVStrategySaveView* view, const QString& saveTitle) override;
    void resetBtnClickWithSaveView(QVStrategySaveView* view, bool isResetClick) override;
    // ---- QVOptionConditionVcDelegate
    bool handlesSearchStockChange() const override { return true; }
    void conditionVcSearchStockChangedWithStock(QVOptionConditionVc*, const QVStockModel& stock) override;
    void conditionVcConditionChangedWithConditionID(QVOptionConditionVc*, const QString& conditionID, quint64 type) override;
    void conditionVcDidPriceChanged(QVOptionConditionVc*, const QString& lastPrice) override;
    // ---- QVUsOptionChainVcDelegate
    void optionChainVcDidSelectExpireDate(QVUsOptionChainModel* chain, const QString& expireDate) override;
    void optionChainVcDidSelectStrikeCount(QVUsOptionChainModel* chain, qint64 count) override;
    void optionTableVcSelectChangeWithOptionStock(const std::shared_ptr<QVOptionsModel>& leg) override;
    void showOptionCaculatorWithOptionStock(const std::shared_ptr<QVStockModel>& contract) override;
    void listVcDidClickRightItem(const QString& itemTitle) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupUI();
    void initConditionViews();
    void updateConditionViewState();
    void readHistoryStocks();
    void conditionsChange();
    void reportSelectedOption();
    void layoutUI();
    QDateTime easternNow() const;
    bool sameCodeAsCurrent(QVUsOptionChainModel* chain) const;

    qv::WeakDelegate<QVStrategyDelegate> m_delegate;
    Actions m_actions;
    PlanSender m_planSender;
    std::function<QDateTime()> m_clock;
    QVUsOptionScreenerState m_state;
    std::optional<QVStrataryMyPlanModel> m_currentEditModel;
    std::optional<QVStockItem> m_searchSelectItem;
    std::shared_ptr<QVOptionsModel> m_selOptionModel;
    QString m_saveRequestID;
    bool m_observingSave = false;
    // The chain is being given stored or plan values: its reports of them are not stored again.
    bool m_applyingStored = false;
    int m_saveBgHeight = kSaveHeight;
    int m_leftWidth = kLeftWidth;

    QVBaseView* m_leftMenuInfoView = nullptr;
    QVOptionConditionVc* m_conditionVc = nullptr;
    QVBaseView* m_bottomSaveBgView = nullptr;
    QVStrategySaveView* m_saveView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QWidget* m_rightView = nullptr;
    QVBaseView* m_toolsView = nullptr;
    QVBaseView* m_topLineView = nullptr;
    QWidget* m_foldBtnBgView = nullptr;
    QVTipsButton* m_foldBtn = nullptr;
    QVButton* m_caculatorBtn = nullptr;
    QVButton* m_optionsAnalyBtn = nullptr;
    QVUsOptionChainVc* m_optionChainVc = nullptr;
};
