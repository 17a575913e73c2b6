#pragma once

#include "ui/strategy/QVStrategyDelegate.h"
#include "ui/controls/QVTabView.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QVBaseView;
class QVMarketSatellite;
class QVMarketSatelliteInfoView;
class QVMyStrategyVC;
struct QVNotification;
class QVStockPickerVC;
class QVTipsButton;
class QVUsOptionStrategy;
class QVWarrantStrategy;

// The strategy centre, the page of the main window's strategy module: a tab strip over one of
// the strategy screens (the warrant screener, the stock picker, the US option chain, the saved
// plans), tabs by the user's white list and permissions, and a folding quote panel at the right
// that shows the security chosen in any result list. It carries out jumps from other modules,
// records the page for the main window and passes the 3-second tick on.
class QVStrategyVC : public QWidget, public QVTabViewDelegate, public QVMyStrategyVCDelegate {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 404;
    static inline const QString kShrinkKey = QStringLiteral("QVStrategyRightViewShrinkKey");

    explicit QVStrategyVC(QWidget* parent = nullptr);
    ~QVStrategyVC() override;

    // While set, a centre going away remembers the security its quote panel showed, and the next
    // centre made shows it there until one of its pages chooses another (a rebuild of the main
    // window for a skin: a page that chooses nothing, as the saved plans with none selected, would
    // leave the panel empty). Setting it forgets what an earlier rebuild remembered.
    static void keepPanelAcrossRebuild(bool keep);

    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }

    // ---- the main window's operations
    void selectMenuWithType(int type, const QVariant& extraInfo);
    void jumpToFirstMenu(int firstMenu, const QVStockItem& stock, const QVariantList& sectionArray, bool isBear);
    void jumpToWarrantWithStock(const QVStockItem& stock, const QStringList& typesArr);
    void jumpToUsOptionWithStock(const QVStockItem& stock, const QString& selectExpireDate);
    void reloadTableData(qint64 listType, const QString& sortedBy, int orderDirection);
    void strategyRefresh();
    void savePreferenceData();

    // ---- state
    int currentTabType() const { return m_currentTabType; }
    const QList<int>& menuTypes() const { return m_menuTypes; }
    QVTabView* tabMenu() const { return m_tabMenu; }
    QVStockPickerVC* stockPickerVc();
    QVMyStrategyVC* myStrategyVc();
    QVWarrantStrategy* warrantStrategyVc();
    QWidget* usOptionStrategyVc();
    // What the application shell gives the option screener page (its calculator hooks), applied
    // now or when the page is made.
    void setUsOptionStrategySetup(std::function<void(QVUsOptionStrategy&)> setup);
    QWidget* currentScreen() const;
    // The quote panel (made through qv::MarketSatelliteServices). A caller that knows the panel's
    // class reads it as that; the default is the application's.
    template <class Panel = QVMarketSatelliteInfoView>
    Panel* rightInfoView() const
    {
        return static_cast<Panel*>(m_rightInfoView);
    }
    QVTipsButton* shrinkBtn() const { return m_shrinkBtn; }
    bool panelShown() const;
    int panelWidth() const { return m_rightWidth; }
    // The warrant flags of the last warrant reload (call, put, bull, bear), for the screener.
    const QStringList& lastWarrantTypeFlags() const { return m_lastWarrantFlags; }
    // The stock picker tab is hidden by the white list.
    bool stockPickerTabHidden() const;

    void shrinkBtnClick();
    void jumpMyStrategyPlanVC(bool isEdit, int sourceVcType);
    void rebuildTabMenu();
    void applyStockPickerRule();

    // ---- tab strip
    void tabViewDidSelectIndex(QVTabView* view, int index) override;

    // ---- screens
    void saveDataWithStrategyType(int type, const QVariantMap& extraInfo) override;
    void strategyVcSaveSuccessWithStrategyType(int type, bool isEdit) override;
    void tableViewSelectStockWithStock(const QVStockItem& stock, int type) override;
    void listVcDidClickRightItem(const QVStockItem& item, int strategyType) override;
    void myStrategyVcEditeBtnClickEventWithStrategyType(qint64 type, const QVStrataryMyPlanModel& plan) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void layoutViews();
    QWidget* screenOfType(int type);
    void selectPosition(int position);
    void permissionSwitch(const QVNotification& note);
    // "securityCode", "name" and "dataType" of the warrant screener's underlying (empty texts
    // when there is none): the page record of the warrant tab.
    QVariantMap warrantExtraInfo() const;
    static void collect(const QString& key);

    PageCacheReport m_report;
    int m_currentTabType = -1;
    bool m_needForceSelect = false;
    QMap<int, QString> m_menuInfo;
    QList<int> m_menuTypes;
    QVTabView* m_tabMenu = nullptr;
    QVBaseView* m_topView = nullptr;
    QWidget* m_contentView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QVBaseView* m_rightBgView = nullptr;
    QVBaseView* m_rightLineView = nullptr;
    QVTipsButton* m_shrinkBtn = nullptr;
    int m_rightWidth = kPanelWidth;
    QVWarrantStrategy* m_warrantStrategyVc = nullptr;
    QVStockPickerVC* m_stockPickerVc = nullptr;
    QVUsOptionStrategy* m_usOptionStrategyVc = nullptr;
    std::function<void(QVUsOptionStrategy&)> m_usOptionStrategySetup;
    QVMyStrategyVC* m_myStrategyVc = nullptr;
    QVMarketSatellite* m_rightInfoView = nullptr;
    std::optional<QVStockItem> m_warrantStock;
    // The security the quote panel was last asked to show.
    std::optional<QVStockItem> m_panelStock;
    // The warrant plan last handed to the screener for editing.
    QString m_warrantEditPlanID;
    QStringList m_lastWarrantFlags;
};
