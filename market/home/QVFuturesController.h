#pragma once

#include "market/futures/QVFuturesTableController.h"
#include "market/home/QVMarketTabView.h"
#include "models/market/QVBaseMarketListModel.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QSplitter;
class QVBaseMarketListVC;
class QVStockModel;

class QVFuturesControllerDelegate {
public:
    virtual ~QVFuturesControllerDelegate() = default;
    virtual void futuresSendData(const QVariantMap& data) = 0;
    virtual void futuresRefreshLayoutRightView(bool show) = 0;
};

// The page of one futures market in the market module: a tab bar of futures categories (29
// points) over two stacked lists, the main continuous contracts of the chosen category and the
// contracts of the main contract chosen in the upper list. The lists ask for their rows
// themselves (the market list engine); a row chosen in either goes to the root page's right-hand
// panel. 0 US (seven categories), 1 Hong Kong (five), 2 Singapore (four).
class QVFuturesController : public QWidget,
                            public QVMarketTabViewDelegate,
                            public QVFuturesTableControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kTabBarHeight = 29;
    static constexpr int kListMinimum = 95;

    static QVFuturesController* futuresVcWithType(int type, QWidget* parent = nullptr);
    ~QVFuturesController() override;

    int futuresType() const { return m_type; }
    // The default list type of a futures type (US 4200, Hong Kong 4000, Singapore 4400).
    static qint64 listTypeOf(int futuresType);
    // The list types of a futures type's tabs, in order.
    static QList<qint64> menuTypesOf(int futuresType);
    // The seventeen titles by list type.
    static QHash<qint64, QString> menuInfoOf();

    void setDelegate(QVFuturesControllerDelegate* delegate) { m_delegate = delegate; }
    void setRequestSender(QVBaseMarketListModel::RequestSender sender);
    void threeSecondRereshEvent();
    void setCurrentListType(qint64 listType);
    qint64 currentListType() const { return m_currentListType; }
    const QHash<qint64, QString>& menuInfo() const { return m_menuInfo; }
    const QList<qint64>& menuTypes() const { return m_menuTypes; }
    QVMarketTabView* marketTabView() const { return m_marketTabView; }
    QVFuturesTableController* mainContractVc() const { return m_mainContractVc; }
    QVFuturesTableController* futuresContractVc() const { return m_futuresContractVc; }
    QSplitter* splitView() const { return m_splitView; }
    const std::shared_ptr<QVStockModel>& selectStock() const { return m_selectStock; }
    // The main-contracts list's engine (the list whose selection the root page reads first).
    QVBaseMarketListVC* list() const;
    // The divider's allowed positions in the split view, for a page of this height.
    static QPair<int, int> dividerLimits(int pageHeight);

    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    void selectChangedWithVc(QVFuturesTableController* vc, const std::shared_ptr<QVStockModel>& item) override;
    void sendData(const QVariantMap& data) override;
    void sendDataFromVc(QVFuturesTableController* vc, const QVariantMap& data) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVFuturesController(int type, QWidget* parent);
    void setupMenuView();
    void setupTableView();
    void layoutUI();

    int m_type = 0;
    std::shared_ptr<QVStockModel> m_selectStock;
    QVFuturesControllerDelegate* m_delegate = nullptr;
    QHash<qint64, QString> m_menuInfo;
    QList<qint64> m_menuTypes;
    QVMarketTabView* m_marketTabView = nullptr;
    QVFuturesTableController* m_mainContractVc = nullptr;
    QVFuturesTableController* m_futuresContractVc = nullptr;
    qint64 m_currentListType = 0;
    QSplitter* m_splitView = nullptr;
    bool m_splitPlaced = false;
};
