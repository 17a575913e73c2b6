#pragma once

#include "analysis/model/volatility/QVOptionAnalyzeHandle.h"
#include "analysis/model/volatility/QVOptionExpireDayModel.h"
#include "analysis/model/volatility/QVVolAnalyzePageModel.h"
#include "data/security/QVStockItem.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "ui/controls/QVBaseView.h"
#include "ui/search/QVStockSearchVc.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBaseView;
class QVOptionAnalyzeBaseVc;
class QVSocketManager;
class QVVolatiIndexVc;

// The volatility analysis page of the option analysis hub: a search box for a US underlying, the
// link to its option chain, and five panes side by side (volatility index, put/call ratios, skew,
// term structure and skew comparison). The page owns the underlying, a history of the last eight
// chosen, the underlying's expiry list and the term-structure strike list, hands them to the
// panes and passes the hub's 3-second tick on, with a minute flag on every 20th tick.
//
// What makes it ask: each change of underlying (expiries 10148 and strikes 10136); every tick
// while either list is still missing.
class QVOptionVolAnalyzeVc : public QWidget,
                             public QVStockSearchVcDelegate,
                             public QVStrategyReqHandlerDelegate,
                             public QVOptionAnalyzeHandleDelegate {
    Q_OBJECT
public:
    enum Pane { IndexPane = 0, PutCallPane, SkewPane, StructPane, SkewCompPane, PaneCount };
    static constexpr int kGap = 13;
    static constexpr int kTopBarHeight = 42;

    explicit QVOptionVolAnalyzeVc(QWidget* parent = nullptr);
    ~QVOptionVolAnalyzeVc() override;

    // The main window's US option chain of an underlying at an expiry ("" for the default),
    // installed by the host. (The window's current security and group, for its hot keys, go
    // through the market lists' services on every appearance.)
    std::function<void(const QVStockItem& stock, const QString& expireDate)> jumpToUsOptionWithStock;

    // Test seam: the connection the page's two handlers send on (before the first request).
    void setSocketManager(QVSocketManager* manager);

    // The hub's 3-second tick while the page is on show.
    void threeSecondEvent();
    void selectStock(const QVStockItem& item);
    // setStockItem has gone to the panes: the tick counter restarts and every pane asks.
    void requestData();

    const std::optional<QVStockItem>& searchSelectItem() const { return m_searchSelectItem; }
    const QList<QVStockItem>& historyItems() const { return m_historyItems; }
    const QList<QVOptionExpireDayModelPtr>& expireDates() const { return m_expireDates; }
    const std::optional<qv::volanalyze::StrikeList>& strikeList() const { return m_strikeList; }
    int refreshCount() const { return m_refreshCount; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QPushButton* optionBtn() const { return m_optionBtn; }
    QWidget* containView() const { return m_containView; }
    QWidget* holder(Pane pane) const { return m_holders[size_t(pane)]; }
    QVOptionAnalyzeBaseVc* pane(Pane pane) const { return m_panes[size_t(pane)]; }
    QVVolatiIndexVc* volatiIdxVc() const;

    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    // QVStrategyReqHandlerDelegate
    void strategyReqDidRecvOptionList(QVStrategyReqHandler* handler, const UsOptionChainBaseFrameVOV2& frame,
                                      bool isReqExpire) override;
    // QVOptionAnalyzeHandleDelegate
    void valatiStructCallbackWithResponse(const HqUsoptionVolatilityStructureResponse* response) override;

    void optionBtnClickEvent();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setUpUI();
    void createPanes();
    void layoutHolders();
    void requestDueDate();
    void requestStrkePriceData();
    void readHistoryStocksFromPreference();
    void saveHistoryStockToPreference();
    void readHistoryStocks();
    void showInSearchBox(const QVStockItem& item);
    void sendDataToMainWindow();
    QVStrategyReqHandler& requestHandle();
    QVOptionAnalyzeHandle& handle();
    template <class F>
    void forEachPane(F&& f);

    QSize m_currentSize;
    int m_refreshCount = 0;
    std::optional<QDateTime> m_userEnterDate;
    std::optional<QVStockItem> m_searchSelectItem;
    QVBaseView* m_searchViewBgView = nullptr;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QList<QVStockItem> m_historyItems;
    QPushButton* m_optionBtn = nullptr;
    QVBaseView* m_lineView = nullptr;
    QWidget* m_containView = nullptr;
    std::array<QVBaseView*, PaneCount> m_holders{};
    std::array<QPointer<QVOptionAnalyzeBaseVc>, PaneCount> m_panes{};
    std::unique_ptr<QVStrategyReqHandler> m_requestHandle;
    std::unique_ptr<QVOptionAnalyzeHandle> m_handle;
    QVSocketManager* m_manager = nullptr;
    QList<QVOptionExpireDayModelPtr> m_expireDates;
    std::optional<qv::volanalyze::StrikeList> m_strikeList;
};
