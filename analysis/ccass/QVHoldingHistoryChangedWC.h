#pragma once

#include <memory>

#include "analysis/model/ccass/QVHoldingHistoryChangedModel.h"
#include "ui/panels/QVTradeTabView.h"
#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVHoldingHistoryChangedVc;

// The separate window "经纪商持股详情": how one CCASS participant's holding of one security
// changed over time, one tab per (security, participant) pair, at most five. A pair already
// open selects its tab; a sixth pair is refused with an alert. Switching tabs swaps the pages
// (each refreshed on selection); closed tabs' pages stay alive for a while (one to three of
// them); the window closes with its last tab and forwards the refresh tick to the shown page.
// The CCASS hub owns the one window and shows it. Main thread only.
class QMessageBox;

class QVHoldingHistoryChangedWC : public QWidget, public QVTradeTabViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 5;
    static constexpr int kTabBarHeight = 26;
    static constexpr int kAlertWidth = 330;
    static constexpr int kAlertHeight = 145;

    // Runs the alert for a refused pair (a modal message box on the next turn of the event loop
    // by default; tests replace it).
    using AlertRunner = std::function<void(const QString& message, const QString& informText)>;

    explicit QVHoldingHistoryChangedWC(QWidget* parent = nullptr);
    ~QVHoldingHistoryChangedWC() override;

    // Opens a tab for a new pair, selects the tab of an open one (the tab on show loads afresh),
    // refuses a sixth.
    void showDataWithModel(const QVHoldingHistoryChangedModel& model);
    // The hub's 3-second tick: the shown page only, and nothing while the window is closed.
    void threeSecondEvent();

    void setAlertRunner(AlertRunner runner) { m_alert = std::move(runner); }
    // The alert that refuses a sixth pair, 330 by 145 points, not yet shown.
    static std::unique_ptr<QMessageBox> makeRefusedPairAlert(const QString& message, const QString& informText);
    // Where new pages come from (tests count or replace them).
    void setPageFactory(std::function<QVHoldingHistoryChangedVc*(QWidget* parent)> factory)
    {
        m_pageFactory = std::move(factory);
    }

    QVTradeTabView* topMenuVc() const { return m_topMenuVc; }
    QWidget* contentView() const { return m_contentView; }
    const QList<QVHoldingHistoryChangedModel>& changedModels() const { return m_changedModelsM; }
    const QList<QPointer<QVHoldingHistoryChangedVc>>& changedVcs() const { return m_changedVcM; }
    const QList<QPointer<QVHoldingHistoryChangedVc>>& tmpCache() const { return m_tmpCache; }
    int selectIndex() const { return m_selectIndex; }
    // The page whose view the content area shows.
    QVHoldingHistoryChangedVc* shownPage() const { return m_shownPage; }

    // ---- tab bar
    void tradeTabViewDidSelectIndex(QVTradeTabView* view, int index) override;
    bool removeTabView(QVTradeTabView* view, const QStringList& names, int selected, int removed) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void configHistoryChangeWithModel(const QVHoldingHistoryChangedModel& model);
    void showPage(int index);

    QPointer<QVBaseView> m_topBgView;
    QPointer<QVBaseView> m_contentView;
    QPointer<QVTradeTabView> m_topMenuVc;
    QList<QVHoldingHistoryChangedModel> m_changedModelsM;
    QList<QPointer<QVHoldingHistoryChangedVc>> m_changedVcM;
    QList<QPointer<QVHoldingHistoryChangedVc>> m_tmpCache;
    QPointer<QVHoldingHistoryChangedVc> m_shownPage;
    int m_selectIndex = -1;
    bool m_isRemoving = false;
    AlertRunner m_alert;
    std::function<QVHoldingHistoryChangedVc*(QWidget*)> m_pageFactory;
};
