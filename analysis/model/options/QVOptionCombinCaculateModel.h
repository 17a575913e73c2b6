// The state and rules of the option combination table, without its widgets: the underlying row
// and up to four option legs, the row cache by contract code, the ticked position, the parameter
// request (10142) and its reply, the legs' greeks, the edit debounce, the direction switch,
// delete and clear, the four-leg warning and the stored fold state. The table widget owns one,
// shows what it holds and is told to redraw through the hooks. Main thread only.
#pragma once

#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "data/security/QVStockItem.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DelayTimeModel;
class QVStrategyReqHandler;
class HqOptionProfitLossParamResponse;

// What the combination table and its page ask of their host: the profit panel's parameter set
// (the table writes the server's parameters into it) and whether its chart shows profit at expiry.
class QVOptionAnalyzeDataSource {
public:
    virtual ~QVOptionAnalyzeDataSource() = default;
    // None when the host has no panel.
    virtual QVOptionsProfitParam* paramForOptionCombinCaculate() = 0;
    virtual bool getChartIsSelectExpire() = 0;
};

class QVOptionCombinCaculateModel : public QObject, public QVStrategyReqHandlerDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxLegs = 4;
    static constexpr int kRefreshEvery = 3;
    static constexpr qint64 kStockHoldCount = 100;
    static constexpr double kBurstSeconds = 1.5;
    static constexpr int kSettleMs = 1000;
    static inline const QString kExpandStatusKey = QStringLiteral("QVCombinAnalysExpandStatus");

    // One column of the table: identifier, title key, width and alignment (0 left, 1 centre,
    // 2 right).
    struct Column {
        QString identifier;
        QString title;
        int width;
        int alignment;
    };
    static const QList<Column>& columns();

    explicit QVOptionCombinCaculateModel(QObject* parent = nullptr);
    ~QVOptionCombinCaculateModel() override;

    // ---- Hooks.
    // The data source is the page that owns the table; it outlives the model.
    void setDataSource(QVOptionAnalyzeDataSource* dataSource) { m_dataSource = dataSource; }
    // The ticked position for the profit panel: legs sorted by expiry (empty: none) and the
    // underlying leg when ticked (null: none).
    using ProfitBlock = std::function<void(const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsModelPtr& stock)>;
    void setCaculateProfitBlock(ProfitBlock block) { m_caculateProfitBlock = std::move(block); }
    // The legs' sides changed (delete, clear, switch): the chain drops the contracts no longer picked.
    void setOptionstateChangeBlock(std::function<void()> block) { m_optionstateChangeBlock = std::move(block); }
    void setExpandBtnClickBlock(std::function<void(bool expanded)> block) { m_expandBtnClickBlock = std::move(block); }
    // The widget's side: reload the rows, show or hide the warning, fill or empty the result table.
    struct View {
        std::function<void()> reloadTable;
        std::function<void(bool shown)> showTips;
        std::function<void(const QVOptionsModelPtr& stock, const QList<QVOptsProfitStockModelPtr>& options,
                           const QVOptionsProfitParam& param, bool isExpiry)>
            configResults;
        std::function<void()> cleanResults;
    };
    void setView(View view) { m_view = std::move(view); }
    // Where 10142 requests go (the model's own request handler by default).
    using RequestSender = std::function<void(const QVOptsProfitStockModel* stock,
                                             const QList<QVOptsProfitStockModelPtr>& options, bool isAutoRef)>;
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }
    // Today's US Eastern date (the server clock's by default).
    void setTodayProvider(std::function<QDate()> provider) { m_todayProvider = std::move(provider); }
    // Runs an action after a delay (a single-shot timer by default); tests run it by hand.
    using AfterDelay = std::function<void(int ms, std::function<void()> action)>;
    void setAfterDelay(AfterDelay afterDelay) { m_afterDelay = std::move(afterDelay); }
    DelayTimeModel& operationDelayModel();
    QVStrategyReqHandler* handler();

    // ---- Operations of the page.
    void setStockItem(const std::optional<QVStockItem>& item);
    void configOptions(const QList<QVOptionsModelPtr>& options);
    void threeSecondEvent();
    void refreshData(bool isAutoRef);
    void handleMoreThanTipsWithNeedShow(bool show);
    void profitChartConditionChangedEvent();
    void reloadData();

    // ---- Actions of the cells and the header.
    void toggleSelection(qint64 row);
    void countChanged(const QString& countText, qint64 row);
    void priceChanged();
    void focusChanged(bool focused) { m_isOperating = focused; }
    void tradeDireChange(bool isBuy);
    void deleteRow(qint64 row);
    void clearAll();
    void switchOptionsDirection();

    // ---- Fold state (stored per account; YES expanded).
    // Stores YES on first use, reports the stored state through the fold callback and returns it.
    bool setupExpandState();
    // Inverts and stores the state, reports it and returns it.
    bool toggleExpand();
    static bool storedExpandState();

    // ---- State.
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const QVOptionsModelPtr& stock() const { return m_stock; }
    const QVOptsProfitStockModelPtr& stockCacModel() const { return m_stockCacModel; }
    const QList<QVOptsProfitStockModelPtr>& optionsCacuMrr() const { return m_legs; }
    const QList<QVOptsProfitStockModelPtr>& selOptionsCcMrr() const { return m_selRows; }
    const QList<QVOptionsModelPtr>& selOptionsMrr() const { return m_selModels; }
    const QHash<QString, QVOptsProfitStockModelPtr>& optionsMap() const { return m_optionsMap; }
    QVOptionsProfitParam* param() const;
    QDate todayDate() const { return m_todayDate; }
    qint64 refreshCount() const { return m_refreshCount; }
    bool isDataReady() const { return m_isDataReady; }
    bool isOperating() const { return m_isOperating; }
    bool tipsShown() const { return m_tipsShown; }

    // Rows: 0 the underlying, 1..n the legs.
    qint64 rowCount() const;
    // The row's model (null outside the rows).
    QVOptsProfitStockModelPtr rowModel(qint64 row) const;
    // The text a text column shows on a row ("--" for an unknown IV, greek or lot size); the type
    // and direction texts are lookup keys.
    QString cellText(qint64 row, const QString& identifier) const;

    // ---- Reply.
    void optionProfitAnalyzeDidReceiveDetail(QVStrategyReqHandler* handler,
                                             const HqOptionProfitLossParamResponse& response,
                                             bool isAutoRefresh) override;

    // Internal steps, public for the widget and for tests.
    void updateTodayDate();
    void handleOptionsDaysAndGreeks();
    void handleCaculateGreekWithModel(const QVOptsProfitStockModelPtr& row, bool isOptions);
    void generateSelectOptions();
    void sendDataToDrawProfitChart();
    void caculateParamsData();
    void handleTableViewCellOperation();

private:
    void handleCellAction();
    void fillMissingPremium(const QVOptsProfitStockModelPtr& row);
    void delayChangeOperationState();
    void optionStateChanged();
    void deleteOptionFromDataSource(const QVOptsProfitStockModelPtr& row);
    static void switchOptionDirectionWithModel(QVOptsProfitStockModel& row);
    bool stockSelected() const { return m_stockCacModel && m_stockCacModel->hasSelected; }
    void reloadView();

    QVOptionAnalyzeDataSource* m_dataSource = nullptr;
    ProfitBlock m_caculateProfitBlock;
    std::function<void()> m_optionstateChangeBlock;
    std::function<void(bool)> m_expandBtnClickBlock;
    View m_view;
    RequestSender m_sender;
    std::function<QDate()> m_todayProvider;
    AfterDelay m_afterDelay;

    std::optional<QVStockItem> m_stockItem;
    QVOptionsModelPtr m_stock;
    QVOptsProfitStockModelPtr m_stockCacModel;
    QList<QVOptsProfitStockModelPtr> m_legs;
    QList<QVOptsProfitStockModelPtr> m_selRows;
    QList<QVOptionsModelPtr> m_selModels;
    QHash<QString, QVOptsProfitStockModelPtr> m_optionsMap;
    QDate m_todayDate;
    qint64 m_refreshCount = 0;
    bool m_isDataReady = true;
    bool m_isOperating = false;
    bool m_tipsShown = false;
    std::unique_ptr<QVStrategyReqHandler> m_handler;
    DelayTimeModel* m_delayModel = nullptr;
};
