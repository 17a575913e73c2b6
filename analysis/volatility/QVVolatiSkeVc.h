#pragma once

#include "analysis/model/volatility/QVOptionAnalyzeHandle.h"
#include "analysis/model/volatility/QVVolatiSkeCurveModels.h"
#include "analysis/volatility/QVOptAnaExpPickerView.h"
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "market/home/QVMarketTabView.h"
#include "ui/controls/QVPopWindow.h"

#include <QHash>
#include <QPointer>

class QMenu;
class QVIndicatorPickView;
class QVOptAnaFoldButton;
class QVVolatiSkeChartView;

// The volatility skew pane of the volatility analysis page: the implied volatility across strikes
// of up to six chosen expiries of the page's US underlying, one curve per expiry. Tabs choose the
// options of each curve (out of the money of both kinds, calls, puts); on calls or puts an axis
// menu puts the curves over delta instead of strike. The expiries are chosen in a pop-up picker
// working on the page's own expiry models. Asks (10135, its own handler) when the choice
// changes, once a minute while the US market trades, and on every tick while nothing is shown;
// a tab or axis change re-filters the last answer without asking.
class QVVolatiSkeVc : public QVOptionAnalyzeBaseVc,
                      public QVOptAnaExpPickerViewDelegate,
                      public QVOptionAnalyzeHandleDelegate,
                      public QVPopWindowDelegate,
                      public QVMarketTabViewDelegate {
    Q_OBJECT
public:
    static constexpr int kLegendHeight = 30;
    static constexpr int kPopMaxHeight = 520;

    explicit QVVolatiSkeVc(QWidget* parent = nullptr);
    ~QVVolatiSkeVc() override;

    void setStockItem(const std::optional<QVStockItem>& stockItem) override;
    void requestData() override;
    void refreshEvent(bool minute) override;
    void setExpireDates(const QList<QVOptionExpireDayModelPtr>& dates) override;
    void clearData();
    void setSkeType(unsigned type);
    void setCoordType(unsigned type);

    unsigned skeType() const { return m_skeType; }
    unsigned coordType() const { return m_coordType; }
    const QString& lastPrice() const { return m_lastPrice; }
    const QList<QVOptionExpireDayModelPtr>& expireDates() const { return m_expireDates; }
    const QList<QVOptionExpireDayModelPtr>& selExpireArr() const { return m_selExpireArr; }
    const QList<QVOptVolatiSkeModelPtr>& modelMrr() const { return m_modelMrr; }
    bool windowHasPop() const { return m_windowHasPop; }

    QVOptionAnalyzeHandle* handle();
    QVOptAnaExpPickerView* pickerView();
    QVPopWindow* popWindow();
    QVIndicatorPickView* indicatorView();
    QVVolatiSkeChartView* chartView();
    QVMarketTabView* tabView();
    QMenu* coordMenu();
    QVOptAnaFoldButton* dateBtn() const { return m_dateBtn; }
    QVOptAnaFoldButton* coordMenuBtn() const { return m_coordMenuBtn; }

    // The controls' actions.
    void dateBtnClick();
    void coordMenuBtnClick();
    void coordClickAction(unsigned tag);
    // The pop-up's frame for the current expiry list, in the button's screen coordinates.
    QRect popFrame() const;

    void optExpPickerViewSelectChangeWithSelIdxArr(QVOptAnaExpPickerView* picker, const QList<int>& selIdxArr) override;
    void volatiSkeCallbackWithRespponse(const HqUsOptionVolatilityTiltResponse* response) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;
    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void filtrateDrawData();
    void skeTypeChangeEvent();
    void layoutContent();

    bool m_windowHasPop = false;
    QString m_lastPrice;
    QList<QVOptionExpireDayModelPtr> m_expireDates;
    QList<QVOptionExpireDayModelPtr> m_selExpireArr;
    QList<QVOptVolatiSkeModelPtr> m_modelMrr;
    QHash<QString, QVOptVolatiSkeModelPtr> m_modelMap;
    unsigned m_skeType = 0;
    unsigned m_coordType = 0;

    QVOptionAnalyzeHandle* m_handle = nullptr;
    QVOptAnaExpPickerView* m_pickerView = nullptr;
    QPointer<QVPopWindow> m_popWindow;
    QVIndicatorPickView* m_indicatorView = nullptr;
    QVVolatiSkeChartView* m_chartView = nullptr;
    QVMarketTabView* m_tabView = nullptr;
    QMenu* m_coordMenu = nullptr;
    QVOptAnaFoldButton* m_dateBtn = nullptr;
    QVOptAnaFoldButton* m_coordMenuBtn = nullptr;
};
