#pragma once

#include "models/market/QVBaseMarketListModel.h"

#include <QWidget>

#include <memory>

class QVBaseMarketListVC;
class QVBaseView;
class QVFuturesTableController;
class QVLabel;
class QVStockModel;

class QVFuturesTableControllerDelegate {
public:
    virtual ~QVFuturesTableControllerDelegate() = default;
    // A row was chosen in the list (the controller, not its engine list, is named).
    virtual void selectChangedWithVc(QVFuturesTableController* vc, const std::shared_ptr<QVStockModel>& item)
    {
        Q_UNUSED(vc);
        Q_UNUSED(item);
    }
    virtual void sendData(const QVariantMap& data) { Q_UNUSED(data); }
    // The same report with the list it came from (the list's own selection after its rows came,
    // as well as a user's choice); by default it is sendData.
    virtual void sendDataFromVc(QVFuturesTableController* vc, const QVariantMap& data)
    {
        Q_UNUSED(vc);
        sendData(data);
    }
};

// One list of futures on the market list engine: the main continuous contracts of a futures
// market (view type 0) or the delivery months of one main contract (view type 1), with a 24-point
// title bar ("主力合约连续行情" / "期货合约") except in the detail page's bottom bar (futures type
// 3), which shows the list alone. The list type picks the market and category (4000-4004 Hong
// Kong, 4200-4206 US, 4400-4404 Singapore); a contract list asks for nothing until it has its
// main contract. While on screen it reloads when its futures market opens. Main thread only.
class QVFuturesTableController : public QWidget, public MarketSendDataDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 24;

    // futuresType: 0 US, 1 Hong Kong, 2 Singapore, 3 the detail page's bottom bar;
    // vcType: 0 main contracts, 1 contracts.
    static QVFuturesTableController* futuresTableVcWithFuturesType(int futuresType, int vcType,
                                                                   QWidget* parent = nullptr);
    ~QVFuturesTableController() override;

    void setListType(qint64 listType);
    // A main contract other than the current one empties the rows and asks for its contracts;
    // the same one again does nothing.
    void setMainFuturesStock(const std::shared_ptr<QVStockModel>& stock);
    void requestListData();
    void threeSecondRereshEvent();
    void bmpRefresh();
    void clearDataArray();

    void setDelegate(QVFuturesTableControllerDelegate* delegate) { m_delegate = delegate; }
    QVFuturesTableControllerDelegate* delegate() const { return m_delegate; }
    qint64 listType() const { return m_listType; }
    int futuresType() const { return m_futuresType; }
    int vcType() const { return m_vcType; }
    QVBaseMarketListVC* tableVc() const { return m_tableVc; }
    QWidget* topView() const { return m_topView; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    int topViewHeight() const { return m_topHeight; }
    QVBaseView* separator() const { return m_separator; }

    // The market-open rule of this list: whether an open of that type reloads it.
    bool reloadsOnOpenType(int openType) const;
    // The market-open notification's handler (public for tests).
    void marketOpenTypeNotification(int openType);

    // MarketSendDataDelegate (from the engine list).
    void selectChangedWithVc(QVBaseMarketListModel* model, const std::shared_ptr<QVStockModel>& stock) override;
    void sendData(const QVariantMap& data) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVFuturesTableController(int futuresType, int vcType, QWidget* parent);
    void setupUI();
    void layoutUI();
    void observe(bool on);

    int m_futuresType = 0;
    int m_vcType = 0;
    qint64 m_listType = 0;
    QVBaseMarketListVC* m_tableVc = nullptr;
    QWidget* m_topView = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QVBaseView* m_separator = nullptr;
    int m_topHeight = kTitleHeight;
    QVFuturesTableControllerDelegate* m_delegate = nullptr;
    bool m_observing = false;
};
