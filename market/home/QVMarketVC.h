#pragma once

// The market module of the main window: a row of market tabs (watchlist, Hong Kong, US, A-share,
// the three futures markets, by permission and white list), the page of the chosen market, the
// right-hand satellite panel of the selected security with its show/hide button, the main
// timer's tick to the visible page and the report of the user's place.

#include "data/security/QVStockItem.h"
#include "market/home/QVFuturesController.h"
#include "market/home/QVMarketHomePage.h"
#include "ui/controls/QVTabView.h"
#include "watchlist/QVOptionalVC.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QVBaseMarketListVC;
class QVBaseView;
class QVHKMarket;
class QVHSMarket;
class QVMaketEmptyVc;
class QVMarketSatellite;
class QVMarketSatelliteInfoView;
class QVTipsButton;
class QVUSMarket;

class QVMarketVC : public QWidget,
                   public QVTabViewDelegate,
                   public QVOptionalVCDelegate,
                   public QVMarketPageSaveDelegate,
                   public MarketSendDataDelegate,
                   public QVFuturesControllerDelegate {
    Q_OBJECT
public:
    static inline const QString kShrinkKey = QStringLiteral("QVMarketRightViewShrinkKey");
    static constexpr int kTabWidth = 90;
    static constexpr int kRightViewWidth = 360;
    static constexpr int kTopMenuHeight = 30;

    // The place report: module 0, market type, sub-type, third level (empty), second item.
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    using StockBlock = std::function<void(const QVStockItem& stock)>;

    explicit QVMarketVC(QWidget* parent = nullptr);
    ~QVMarketVC() override;

    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }
    void setMarkBlock(StockBlock block) { m_markBlock = std::move(block); }
    void setMarkDealBlock(StockBlock block) { m_markDealBlock = std::move(block); }
    // What the pages do when the user opens or trades a security.
    void openStock(const QVStockItem& stock) { if (m_markBlock) m_markBlock(stock); }
    void tradeStock(const QVStockItem& stock) { if (m_markDealBlock) m_markDealBlock(stock); }
    // The sender of every list's requests (tests capture them; the socket by default).
    void setRequestSender(QVBaseMarketListModel::RequestSender sender);

    // ---- What the main window calls
    void refreshStock();
    void selectViewWithMarketType(const QVariant& marketType, const QString& subType, const QVariant& secondInfo);
    void reloadTableData(qint64 listType, const QString& sortKey, int direction);
    void escBackToFirstMenu(int marketType, qint64 secondMenu);
    void savePreferenceData();
    // A window rebuilt while keeping is on (a skin switch) makes the page anew: the page that
    // goes away holds its tab, the list of that tab and the list's sort, selection and scroll,
    // and the new one puts them back (restoreHeldPlace, false when nothing was held).
    static void keepPlaceAcrossRebuild(bool keep);
    bool restoreHeldPlace();
    // The place saved for the next start, applied after a login or a rebuild: a page that came
    // back where it was (restoreHeldPlace) keeps that place, as exact as the saved one or more.
    void selectSavedPlace(const QVariant& marketType, const QString& subType, const QVariant& secondInfo);
    // The main window's page keys (the watchlist row moves; "closeHomePopWindows" closes the
    // Hong Kong and US home pages' board pop-ups); whether the page took the key.
    bool keyAction(const QString& action);

    // ---- State
    int currentType() const { return m_currentType; }
    const QList<int>& menuTypes() const { return m_menuTypes; }
    static QString titleOfType(int type);
    QVTabView* tabMenu() const { return m_tabMenu; }
    QVOptionalVC* optMarketVc() const { return m_optMarketVc; }
    QVHKMarket* hkMarketVc() const { return m_hkMarketVc; }
    QVUSMarket* usMarketVC() const { return m_usMarketVC; }
    QVHSMarket* hsMarketVC() const { return m_hsMarketVC; }
    QVFuturesController* futuresVc(int marketType) const;
    QVMaketEmptyVc* emptyVc() const { return m_emptyVc; }
    QVMarketHomePage* marketPage(int marketType) const;
    // The page view in contentView.
    QWidget* currentPageView() const { return m_shownPage; }
    // The list on screen (the watchlist table on the watchlist tab), or null.
    QVBaseMarketListVC* currentList() const;
    // The satellite panel (made through qv::MarketSatelliteServices; null when none is installed).
    // A caller that knows the panel's class reads it as that; the default is the application's.
    template <class Panel = QVMarketSatelliteInfoView>
    Panel* satelliteView() const
    {
        return static_cast<Panel*>(m_satelliteView);
    }
    QWidget* rightView() const { return m_rightView; }
    QVTipsButton* shrinkBtn() const { return m_shrinkBtn; }
    bool rightViewShown() const { return m_rightViewShown; }
    QVStockItem rightViewStock() const { return m_rightViewStock; }
    std::optional<QVStockItem> secondItem() const { return m_secondItem; }

    // ---- Roles
    void tabViewDidSelectIndex(QVTabView* view, int index) override;
    // The watchlist page's place (third argument ignored).
    void saveDataWithMarketType(int marketType, const QString& subType, const QVariant& secondInfo) override;
    void saveDataWithMarketTypeSecondItem(int marketType, const QString& subType, const QVariant& secondItem) override;
    void sendData(const QVariantMap& data) override;
    void threeSecondsRefresh() override;
    void refreshLayoutRightView(bool show) override;
    void futuresSendData(const QVariantMap& data) override { sendData(data); }
    void futuresRefreshLayoutRightView(bool show) override { refreshLayoutRightView(show); }

    void shrinkBtnClick();
    // Rebuilds the tab strip (permission or white list answered).
    void buildTabMenu();
    // A permission-switch mask: bits 16, 8 and 32 re-evaluate the US, HK and Singapore futures tabs.
    void hqPermissionSwitch(int mask);
    // The watchlist groups were answered.
    void optionalGroupsAnswered();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The right panel takes the security (remembered for the next rebuild).
    void showInRightView(const QVStockItem& stock);
    QWidget* pageViewOfType(int type);
    static bool futuresPermitted(int type);
    QString subTypeOfType(int type) const;
    void showPage(QWidget* page);
    void switchRightViewDisplay(bool show);
    void updateShrinkLook();
    void reevaluateFutures(int type);
    void requestLevel2In();
    void layoutViews();

    int m_currentType = 0;
    bool m_placeCameBack = false;
    QList<int> m_menuTypes;
    QVTabView* m_tabMenu = nullptr;
    int m_tabWidth = kTabWidth; // every market tab's width
    QWidget* m_topMenu = nullptr;
    QVBaseView* m_topMenuRightView = nullptr;
    QWidget* m_contentView = nullptr;
    QVBaseView* m_fengeLineView = nullptr;
    QVBaseView* m_rightView = nullptr;
    QVTipsButton* m_shrinkBtn = nullptr;
    QVMarketSatellite* m_satelliteView = nullptr;
    QVOptionalVC* m_optMarketVc = nullptr;
    QVHKMarket* m_hkMarketVc = nullptr;
    QVUSMarket* m_usMarketVC = nullptr;
    QVHSMarket* m_hsMarketVC = nullptr;
    QVFuturesController* m_futures[3] = {nullptr, nullptr, nullptr}; // HK, US, Singapore
    QVMaketEmptyVc* m_emptyVc = nullptr;
    QPointer<QWidget> m_shownPage;
    bool m_rightViewShown = false;
    QVStockItem m_rightViewStock;
    std::optional<QVStockItem> m_secondItem;
    QVBaseMarketListModel::RequestSender m_sender;
    PageCacheReport m_report;
    StockBlock m_markBlock;
    StockBlock m_markDealBlock;
    quint64 m_permissionObserver = 0;
    quint64 m_aStockObserver = 0;
    quint64 m_innerTestObserver = 0;
};
