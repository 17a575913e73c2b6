#pragma once

#include "analysis/centre/QVCountingAnalysisDelegate.h"
#include "data/security/QVStockItem.h"

#include <functional>
#include "ui/controls/QVTabView.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>

class QVAnalyzePageStandIn;
class QVStockModel;
class QVCountingAnalysisVc;
class QVBaseView;
class QVCowBearAnalyzeVC;
class QVOptionAnalyzeVc;
struct QVNotification;

// The analysis centre, the page of the main window's analysis module: a tab strip over one of
// the analysis pages (CCASS, IPO centre, option analysis, CBBC street distribution, warrant
// market). Pages are made on first use and kept; the 3-second tick goes to the page on show;
// the option analysis tab needs the US option right of the white list. Every tab change is
// reported to the main window as the module's place. The main window owns it.
class QVAnalyzeVC : public QWidget, public QVTabViewDelegate, public QVCountingAnalysisDelegate {
    Q_OBJECT
public:
    enum AnalysisType { kCounting = 0, kNewStockIpo = 1, kOptionAnalyze = 2, kCowBear = 3, kRoundLotMarket = 4 };
    static constexpr int kTypeCount = 5;
    static constexpr int kTabHeight = 32;
    static constexpr int kTabWidth = 600;

    explicit QVAnalyzeVC(QWidget* parent = nullptr);
    ~QVAnalyzeVC() override;

    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }
    // The CBBC page's "more conditions" link: the warrant screener of the strategy module with
    // the page's underlying, conditions and side.
    using JumpWarrantMenu = std::function<void(int firstMenu, const QVStockItem& stock, const QVariantList& section, bool isBear)>;
    void setJumpWarrrantMenu(JumpWarrantMenu jump);
    // The option calculator on an underlying and a contract (the combination page's menu).
    using ShowOptionCaculator = std::function<void(const QVStockModel& stock, const QVStockModel& option, const QDateTime& start)>;
    void setShowOptionCaculator(ShowOptionCaculator show) { m_showOptionCaculator = std::move(show); }

    // ---- the main window's operations
    void refreshStockAnalyze();
    void selectAnalysisModule(int type, const QVariant& subType, const QVariant& info);
    // Type 2: the option tab and info["kItemKey"] to the option hub; type 0: the CCASS hub's jump.
    void jumpToAnalysisModule(int type, int coutingType, const QVariantMap& info);
    void jumpToCountingAnalysisQueryStock(const QVStockItem& stock, const QDate& start, const QDate& end);
    void savePreferenceData();
    void saveDataWithAnalysisType(int type, const QString& subType, const QVariant& extraInfo) override;

    // ---- tab strip
    void resetTabBar();
    void tabViewDidSelectIndex(QVTabView* view, int index) override;

    // ---- state
    int currentType() const { return m_currentType; }
    const QList<int>& menuTypes() const { return m_menuTypes; }
    QString titleOfType(int type) const { return m_menuInfo.value(type); }
    QVTabView* tabMenu() const { return m_tabMenu; }
    QWidget* contentView() const { return m_contentView; }
    // The page of a type, made on first use (null for an unknown type).
    QWidget* pageOfType(int type);
    // The page of a type if it was made already.
    QWidget* existingPage(int type) const;
    // The page whose view is in the content area, if any.
    QWidget* pageOnShow() const;

    // The tab list the white list allows now.
    static QList<int> allowedTypes();
    // The usage event of selecting a type's tab (empty: none).
    static QString selectEventOfType(int type);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
    void startObserving();
    void stopObserving();
    void permissionSwitch(const QVNotification& note);
    void showPage(QWidget* page);
    QVCountingAnalysisVc* countingAnalysisVc();
    QVOptionAnalyzeVc* optionAnalyzeVc();
    static void collect(const QString& key);

    PageCacheReport m_report;
    JumpWarrantMenu m_jumpWarrantMenu;
    ShowOptionCaculator m_showOptionCaculator;
    int m_currentType = 0;
    QMap<int, QString> m_menuInfo;
    QList<int> m_menuTypes;
    QVTabView* m_tabMenu = nullptr;
    QVBaseView* m_tabBgView = nullptr;
    QVBaseView* m_topLineView = nullptr;
    QWidget* m_contentView = nullptr;
    std::array<QPointer<QWidget>, kTypeCount> m_pages;
    bool m_observing = false;
};
