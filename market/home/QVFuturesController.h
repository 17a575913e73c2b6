#pragma once

#include "market/model/QVBaseMarketListModel.h"

#include <QWidget>

class QVBaseMarketListVC;

class QVFuturesControllerDelegate {
public:
    virtual ~QVFuturesControllerDelegate() = default;
    virtual void futuresSendData(const QVariantMap& data) = 0;
    virtual void futuresRefreshLayoutRightView(bool show) = 0;
};

// A futures market page in its first form: the market's main contracts in one list of the
// market list engine (Hong Kong 4000, US 4200, Singapore 4400), with the 3-second refresh. The
// full futures pages replace it.
class QVFuturesController : public QWidget, public MarketSendDataDelegate {
    Q_OBJECT
public:
    // 0 US, 1 Hong Kong, 2 Singapore.
    static QVFuturesController* futuresVcWithType(int type, QWidget* parent = nullptr);
    ~QVFuturesController() override;

    int futuresType() const { return m_type; }
    static qint64 listTypeOf(int futuresType);
    void setDelegate(QVFuturesControllerDelegate* delegate) { m_delegate = delegate; }
    void setRequestSender(QVBaseMarketListModel::RequestSender sender);
    void threeSecondRereshEvent();
    QVBaseMarketListVC* list() const { return m_list; }

    void sendData(const QVariantMap& data) override;
    void refreshLayoutRightView(bool show) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVFuturesController(int type, QWidget* parent);

    int m_type = 0;
    QVBaseMarketListVC* m_list = nullptr;
    QVFuturesControllerDelegate* m_delegate = nullptr;
    bool m_requested = false;
};
