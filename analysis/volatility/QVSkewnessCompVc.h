#pragma once

#include "analysis/model/volatility/QVOptionAnalyzeHandle.h"
#include "analysis/model/volatility/QVOptionExpireDayModel.h"
#include "analysis/model/volatility/QVVolatiSkeCurveModels.h"
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "market/home/QVMarketTabView.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QPointer>

class QAction;
class QMenu;
class QVOptAnaFoldButton;
class QVVolatiSkeChartView;

// The skew comparison pane of the volatility analysis page: today's and yesterday's implied
// volatility skew of one expiry, chosen in a menu, of the page's US underlying. Tabs choose the
// options (out of the money of both kinds, calls, puts), an axis menu puts calls or puts over
// delta, the legend hides either curve (a curve keeps its colour and hidden state across
// answers). Asks (10137, its own handler) on a new expiry, once a minute while the US market
// trades, and on every tick while it holds no curves.
class QVSkewnessCompVc : public QVOptionAnalyzeBaseVc,
                         public QVOptionAnalyzeHandleDelegate,
                         public QVIndicatorPickViewDelegate,
                         public QVMarketTabViewDelegate {
    Q_OBJECT
public:
    static constexpr int kLegendHeight = 30;

    explicit QVSkewnessCompVc(QWidget* parent = nullptr);
    ~QVSkewnessCompVc() override;

    void setStockItem(const std::optional<QVStockItem>& stockItem) override;
    void requestData() override;
    void refreshEvent(bool minute) override;
    void setExpireDates(const QList<QVOptionExpireDayModelPtr>& dates) override { m_expireDates = dates; }
    // Rebuilds the expiry menu, chooses its first expiry and asks for it.
    void updateExpireDateView() override;
    void clearData();

    unsigned skeType() const { return m_skeType; }
    unsigned coordType() const { return m_coordType; }
    const QString& lastPrice() const { return m_lastPrice; }
    const QList<QVOptVolatiSkeModelPtr>& dayMrr() const { return m_dayMrr; }
    const QList<QVOptionExpireDayModelPtr>& expireDates() const { return m_expireDates; }
    // The chosen expiry's menu item; null when none.
    QAction* currentItem() const { return m_currentItem; }
    // The visible curves (not hidden through the legend), in today-yesterday order.
    QList<QVOptVolatiSkeModelPtr> visibleCurves() const;

    QVOptionAnalyzeHandle* handle();
    QVIndicatorPickView* indicatorView();
    QVVolatiSkeChartView* chartView();
    QVMarketTabView* tabView();
    QMenu* datePickMenu();
    QMenu* coordMenu();
    QVOptAnaFoldButton* menuBtn() const { return m_menuBtn; }
    QVOptAnaFoldButton* coordMenuBtn() const { return m_coordMenuBtn; }

    void dateBtnClick();
    void menuItemClick(QAction* item);
    void coordMenuBtnClick();
    void coordClickAction(unsigned tag);
    // Where the expiry menu pops up (its top-right corner), in screen coordinates.
    QPoint dateMenuTopRight() const;

    void skewnessCompCallbackWithResponse(const HqUsoptionSkewnessCompareResponse* response) override;
    void indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view, const QList<QVIndicatorModelPtr>& dataArr) override;
    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void layoutContent();
    void setSkeType(unsigned type);
    void filtrateDrawData();
    void skeTypeChangeEvent();
    void showVisibleCurves();
    void setMenuBtnTitle(const QString& title);

    QString m_lastPrice;
    QList<QVOptionExpireDayModelPtr> m_expireDates;
    QList<QVOptVolatiSkeModelPtr> m_dayMrr;
    unsigned m_skeType = 0;
    unsigned m_coordType = 0;

    QVOptionAnalyzeHandle* m_handle = nullptr;
    QVIndicatorPickView* m_indicatorView = nullptr;
    QVVolatiSkeChartView* m_chartView = nullptr;
    QVMarketTabView* m_tabView = nullptr;
    QMenu* m_datePickMenu = nullptr;
    QMenu* m_coordMenu = nullptr;
    QPointer<QAction> m_currentItem;
    QVOptAnaFoldButton* m_menuBtn = nullptr;
    QVOptAnaFoldButton* m_coordMenuBtn = nullptr;
};
