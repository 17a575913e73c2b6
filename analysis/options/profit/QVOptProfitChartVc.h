// The profit tab of the option analysis panel: a strip of three value boxes (intraday profit,
// profit at expiry, underlying price), the profit curves at expiry and at the analysis date,
// the probability chart under them and, except in the combination host (source 2), the result
// figures. The panel owns the tab and configures it; the sampling and the curve choice live in
// QVOptProfitTabModel, this class hands their results to its views.
#pragma once

#include "analysis/model/options/QVOptProfitTabModel.h"
#include "analysis/options/profit/QVOptProfitChartDelegate.h"
#include "analysis/options/profit/QVOptionProfitPickView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QColor>
#include <QWidget>

class QVBaseView;
class QVOptProfitChartView;
class QVOptionProfitChartView;
class QVOptionProfitParamsVc;
class QVOptionProfitProbChartView;

class QVOptProfitChartVc : public QWidget, public QVOptionProfitPickViewDelegate {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 44;
    static constexpr int kChartHeight = 250;
    static constexpr int kParamsGap = 20;
    static constexpr int kParamsHeight = 76;
    static constexpr const char* kIntradayColor = "#F5A623";
    static constexpr const char* kExpiryColor = "#4781FF";

    static QVOptProfitChartVc* optionProfitAnalyzeVcWithSource(qint64 source, QWidget* parent = nullptr);
    explicit QVOptProfitChartVc(qint64 source, QWidget* parent = nullptr);
    ~QVOptProfitChartVc() override;

    qint64 source() const { return m_model.source(); }
    void setDelegate(QVOptProfitChartDelegate* delegate);
    QVOptProfitChartDelegate* delegate() const { return m_delegate.get(); }

    // Checks, stores and samples; a call that fails the check changes nothing.
    void configDueDate(const QDate& dueDate, const QDate& todayDate, const QDate& selDate,
                       const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                       const QList<QVOptsProfitStockModelPtr>& options);
    // Samples again from the stored inputs and hands the samples to the views.
    void caculateDrawData();
    // Shows both curves and "--" again; the stored inputs stay.
    void cleanData();
    // Expiry mode unless the analysis-date curve alone is shown.
    bool isShowExpiry() const { return m_model.isShowExpiry(); }
    bool isHoverring() const { return m_isHoverring; }

    void pickViewClickEvent(QVOptionProfitPickView* view) override;

    const QVOptProfitTabModel& model() const { return m_model; }
    QVBaseView* selBgView() const { return m_selBgView; }
    QVOptionProfitPickView* intradayPickView() const { return m_intradayPickView; }
    QVOptionProfitPickView* expiryPickView() const { return m_expiryPickView; }
    QVOptionProfitPickView* priceView() const { return m_priceView; }
    QVOptProfitChartView* chartBgView() const { return m_chartBgView; }
    QVOptionProfitChartView* profitChartView() const { return m_profitChartView; }
    QVOptionProfitProbChartView* probChartView() const { return m_probChartView; }
    // The result figures; none in source 2, whose host shows them itself.
    QVOptionProfitParamsVc* paramsVc() const { return m_paramsVc; }

    // The height the tab's content takes.
    int contentHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupViews();
    void layoutViews();
    void handOver();
    void updateTitles();
    // Shows a sample in the boxes; isDefault fills every box whatever curves are shown.
    void _profitChartViewSelectModelChanged(const QVOptionProfitModel& sample, bool isDefault);
    void _setDefaultProfitModel();
    void _setUIForPickView(QVOptionProfitPickView* view);
    void configParams();
    qv::ThemeColor toneColor(QVOptProfitTabModel::ValueTone tone) const;
    void applyTheme();

    QVOptProfitTabModel m_model;
    qv::WeakDelegate<QVOptProfitChartDelegate> m_delegate;
    bool m_isHoverring = false;
    qv::ThemeColor m_mainColor, m_secondaryColor, m_grayColor, m_riseColor, m_fallColor, m_stopColor;

    QVBaseView* m_selBgView = nullptr;
    QVOptionProfitPickView* m_intradayPickView = nullptr;
    QVOptionProfitPickView* m_expiryPickView = nullptr;
    QVOptionProfitPickView* m_priceView = nullptr;
    QVOptProfitChartView* m_chartBgView = nullptr;
    QVOptionProfitChartView* m_profitChartView = nullptr;
    QVOptionProfitProbChartView* m_probChartView = nullptr;
    QVOptionProfitParamsVc* m_paramsVc = nullptr;
};
