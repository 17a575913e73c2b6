#pragma once

#include "data/security/QVStockItem.h"
#include "models/market/QVBaseMarketListModel.h"
#include "market/model/QVHotDashboardModel.h"
#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QVBMPSwithVC;
namespace qv {
class HotTimeChart;
}
class QVHKHotMarketTurnOver;
class QVHotMarketBarChartVC;
class QVHotMarketChartVC;
class QVHotMarketFundInOutVC;
class QVHotMarketPlateVC;
class QVHotMarketSwingCommittee;
class QVHotMarketTimeChartVC;
class QVHotMarketZdVC;

// What the Hong Kong, US and A-share hot dashboards share: nine kinds of panel made on first use
// for the page's market, a three-by-three grid of framed containers under a top line, one refresh
// pass over the panels in a fixed order (full, or only the panels still empty), one chosen row
// across all panels (the panel that held the row before forgets it) shown in the chart panel,
// and a double click on an index chart handed to the market page. The market page is the
// delegate; while the page is on screen it follows the quote connection's start, the market
// open types and (Hong Kong and US) the quote permissions.
class QVHotDashboardPage : public QWidget, public MarketSendDataDelegate {
    Q_OBJECT
public:
    using StockBlock = std::function<void(const QVStockItem& stock)>;
    using RequestSender = QVBaseMarketListModel::RequestSender;
    static constexpr int kBannerHeight = 56;

    ~QVHotDashboardPage() override;

    // The panels' market: 0 Hong Kong, 1 A-share, 2 US.
    qint64 marketType() const { return m_marketType; }
    void setDelegate(MarketSendDataDelegate* delegate);
    void setHotBlock(StockBlock block) { m_hotBlock = std::move(block); }
    // Every panel's quote requests go through this sender (the socket when unset).
    void setRequestSender(RequestSender sender);

    // The market page's tick (the delegate's tick without arguments stays the list's no-op).
    using MarketSendDataDelegate::threeSecondsRefresh;
    void threeSecondsRefresh(bool isTrading) { refreshListData(false, isTrading); }
    void refreshListData(bool force, bool isTrading);
    int refreshPassCount() const { return m_passCount; }

    // The view of a panel type, the panel made when needed; null above 8.
    QWidget* destinationViewFromIntegerType(int type);
    // The panel of a type when it exists.
    QWidget* panel(int type) const;
    QVHotMarketTimeChartVC* timeChartVC();
    QVHotMarketBarChartVC* barChartVC();
    QVHotMarketPlateVC* plateVC();
    QVHotMarketZdVC* hotMarketZdVC();
    QVHotMarketZdVC* hotMarketETFZdVC();
    QVHotMarketFundInOutVC* fundVC();
    QVHKHotMarketTurnOver* turnOverVC();
    QVHotMarketSwingCommittee* swingVC();
    QVHotMarketChartVC* marketChartVC();
    qv::HotTimeChart* chartVc();

    QObject* lastSelTableView() const { return m_lastSelTableView; }
    qint64 lastSelectedRow() const { return m_lastSelectedRow; }
    void hotMarketTableViewDidSelectedItem(QObject* table, const QVStockItem& stock, qint64 row) override;

    QWidget* containerView() const { return m_containerView; }
    QWidget* lineView() const { return m_lineView; }
    const QList<QVBaseView*>& contentArrM() const { return m_containers; }
    // The container a panel type's view sits in (null when it has none).
    QWidget* containerOfType(int type) const;
    QVBMPSwithVC* bannerVc() const { return m_banner.get(); }
    bool isObserving() const { return m_observing; }
    bool isLoaded() const { return m_loaded; }

    // Builds the page when first shown, unless its owner did it before.
    void viewDidLoad();

protected:
    QVHotDashboardPage(qint64 marketType, QWidget* parent);

    // The real-time flag that decides the panel set (Hong Kong level, US display; A-share: true).
    virtual bool currentRealTimeFlag() const = 0;
    // The container of each panel type for the flag, -1 for none (slot numbers 0..8).
    virtual int slotOfType(int type, bool realTime) const = 0;
    virtual int containerCount(bool realTime) const = 0;
    // Places the panels for the flag now in force (at load and, US, after a flag change).
    virtual void applyPlacement();
    // The pass rule.
    virtual bool isFullPass(bool force, bool isTrading) const;
    // The permission bit the page follows (0: none).
    virtual int permissionBit() const = 0;
    virtual void permissionSwitched() = 0;
    virtual void pageDidAppear() = 0;
    // The banner's type (1 Hong Kong basic prices, 2 US delayed quotes).
    virtual qint64 bannerType() const = 0;

    // Containers and places.
    void makeContainers(int count);
    void removeContainers();
    // Puts each existing panel of the flag's set into its container, the others out of sight.
    void placePanels(bool realTime);
    void updateUI();
    // Drops all panels (made again on next use) and the chosen row.
    void cleanPreView();
    void showBanner(bool show);
    void forgetSelection();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    bool m_realTime = false;
    QSize m_currentSize;

private:
    template <class Panel> Panel* ensurePanel(int type, const std::function<Panel*()>& make);
    void preparePanel(QWidget* panel);
    void registerObservers();
    void unregisterObservers();
    QWidget* panelOwning(QObject* table) const;
    // Forgets the turnover panel's row of the ranking it shows.
    void clearTurnOverRow(QVHKHotMarketTurnOver* panel) const;

    qint64 m_marketType;
    bool m_loaded = false;
    bool m_observing = false;
    int m_passCount = 0;
    quint64 m_permissionToken = 0;
    MarketSendDataDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    StockBlock m_hotBlock;
    RequestSender m_sender;
    QPointer<QWidget> m_panels[qv::hotdashboard::PanelTypeCount];
    QVBaseView* m_containerView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QList<QVBaseView*> m_containers;
    std::unique_ptr<QVBMPSwithVC> m_banner;
    QPointer<QObject> m_lastSelTableView;
    qint64 m_lastSelectedRow = -1;
};

// The Hong Kong hot dashboard: nine panels for users with real-time quotes; six and the
// basic-price banner at the foot otherwise. A change of the level makes the panels again.
class QVHKMarketHot : public QVHotDashboardPage {
    Q_OBJECT
public:
    explicit QVHKMarketHot(QWidget* parent = nullptr);
    bool canReadLv2() const { return m_realTime; }

protected:
    bool currentRealTimeFlag() const override;
    int slotOfType(int type, bool realTime) const override;
    int containerCount(bool realTime) const override { return qv::hotdashboard::slotCount(realTime); }
    int permissionBit() const override { return 1; }
    void permissionSwitched() override;
    void pageDidAppear() override;
    qint64 bannerType() const override { return 1; }

private:
    void rebuild();
};

// The US hot dashboard: nine named containers; without US real-time quotes the chart panel moves
// to the middle row's right, the bottom row is empty and the delayed-quote banner lies at the
// foot. A change of the flag moves the same panels.
class QVUSMarketHot : public QVHotDashboardPage {
    Q_OBJECT
public:
    explicit QVUSMarketHot(QWidget* parent = nullptr);
    bool displayUSMarket() const { return m_realTime; }
    // The nine containers by name.
    QWidget* containerNamed(const QString& name) const;

protected:
    bool currentRealTimeFlag() const override;
    int slotOfType(int type, bool realTime) const override;
    int containerCount(bool) const override { return 9; }
    int permissionBit() const override { return 2; }
    void permissionSwitched() override;
    void pageDidAppear() override;
    qint64 bannerType() const override { return 2; }
    void applyPlacement() override;
};

// The A-share hot dashboard: the nine panels in fixed containers.
class QVHSMarketHot : public QVHotDashboardPage {
    Q_OBJECT
public:
    explicit QVHSMarketHot(QWidget* parent = nullptr);

protected:
    bool currentRealTimeFlag() const override { return true; }
    int slotOfType(int type, bool) const override { return type; }
    int containerCount(bool) const override { return 9; }
    int permissionBit() const override { return 0; }
    void permissionSwitched() override {}
    void pageDidAppear() override {}
    qint64 bannerType() const override { return 0; }
};
