#pragma once

#include "analysis/ipo/QVNewstockAnalyzeDelegate.h"
#include "core/base/QVNotificationCenter.h"
#include "market/home/QVMarketTabView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBMPSwithVC;
class QVNewStockInfoVC;
class QVParticipantRightChartViewController;
class QVSubscribeNewStockVC;
class QVTipsButton;

// The IPO centre, one tab of the analysis page: a two-button tab bar ("新股认购", "新股分析器"),
// the chosen tab's content, a 360-point right pane that can be folded (remembered per account)
// and, for users without real-time Hong Kong quotes, the basic-price banner along the bottom.
// The analysis page owns it and calls refreshStockNewsIpo every 3 s while it is shown.
class QVNewStocIpo2 : public QWidget, public QVMarketTabViewDelegate, public QVNewstockAnalyzeDelegate {
    Q_OBJECT
public:
    static inline const QString kExpandBtnStatusKey = QStringLiteral("QVNewStockIPOExpandBtnStatus");

    explicit QVNewStocIpo2(QWidget* parent = nullptr);
    ~QVNewStocIpo2() override;

    // isTimer: the analysis page's 3-second tick or a switch to this tab (YES); the page coming
    // into view, the banner's action and a quote-level change (NO).
    void refreshStockNewsIpo(bool isTimer);
    void jumpToNewStockWithStock(const std::optional<QVStockItem>& stock,
                                 const QList<QVNewStockAnalyzerPreset>& conditionInfoes) override;
    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    // The change mask of "KQVNotificationHqPermissionSwitch": only the Hong Kong bit (1) counts.
    void hqPermissionSwitch(int mask);
    void resetBMPSwithView();
    // Re-reads every skin colour (after a skin change).
    void applySkin();

    qint64 currentType() const { return m_currentType; }
    bool rightViewExpand() const { return m_rightViewExpand; }
    const std::optional<QVStockItem>& currentStock() const { return m_currentStock; }
    QVMarketTabView* menuTab() const { return m_menuTab; }
    QVTipsButton* rightExpandBtn() const { return m_rightExpandBtn; }
    QWidget* tabBgView() const { return m_tabBgView; }
    QWidget* contentBgView() const { return m_contentBgView; }
    QWidget* rightInfoBgView() const { return m_rightInfoBgView; }
    QVSubscribeNewStockVC* subsNewStockVc();
    QVNewStockInfoVC* subsNewStockRightInfo();
    QVParticipantRightChartViewController* rightChartVc();
    QVBMPSwithVC* bmpSwithVC() const { return m_bmpSwithVC.get(); }
    // The analyzer tab's content, set by whoever builds the analyzer (none: an empty tab).
    void setAnalyzerView(QWidget* view);
    // What runs the analyzer with a jump's conditions once its tab is shown.
    using AnalyzerJump = std::function<void(const std::optional<QVStockItem>&, const QList<QVNewStockAnalyzerPreset>&)>;
    void setAnalyzerJump(AnalyzerJump jump) { m_analyzerJump = std::move(jump); }

    // Clicks the expand button (inverts the right pane and stores the state).
    void toggleRightExpand();
    void _layoutUI();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void configRightExpandBtn();
    void _reloadContentView();
    QWidget* currentContentView();
    QWidget* rightContentView();

    QWidget* m_tabBgView = nullptr;
    QWidget* m_contentBgView = nullptr;
    QWidget* m_rightInfoBgView = nullptr;
    QVMarketTabView* m_menuTab = nullptr;
    QHash<qint64, QString> m_dicTabInfo;
    QList<qint64> m_arrTypes;
    qint64 m_currentType = 0;
    QVTipsButton* m_rightExpandBtn = nullptr;
    bool m_rightViewExpand = true;
    QVSubscribeNewStockVC* m_subsNewStockVc = nullptr;
    QVNewStockInfoVC* m_subsNewStockRightInfo = nullptr;
    QPointer<QWidget> m_analyzerView;
    QPointer<QVParticipantRightChartViewController> m_rightChartVc;
    AnalyzerJump m_analyzerJump;
    std::unique_ptr<QVBMPSwithVC> m_bmpSwithVC;
    std::optional<QVStockItem> m_currentStock;
    QVNotificationCenter::Token m_permissionObserver = 0;
};
