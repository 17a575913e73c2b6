/*
 * Lays out the profit tab: a strip of three boxes (intraday profit, profit at expiry, stock price)
 * above a profit chart and a probability chart, with a parameter table below except for one
 * source. The model does the computing and keeps the two curve switches; the widget copies its
 * results into the views. New data enters through configDueDate or caculateDrawData, and both end
 * in handOver, which feeds the charts, the boxes and the table. Mouse moves travel from the
 * surface under the charts to both charts, and the profit chart's sample under the mouse comes
 * back to fill the boxes. A click on a box goes to the model first, then to the charts and finally
 * to the table or the delegate.
 */
#include "analysis/options/profit/QVOptProfitChartVc.h"

#include <algorithm>
#include <array>
#include <utility>

#include "analysis/options/profit/QVOptProfitChartView.h"
#include "analysis/options/profit/QVOptionProfitChartView.h"
#include "analysis/options/profit/QVOptionProfitParamsVc.h"
#include "analysis/options/profit/QVOptionProfitProbChartView.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"

#include <QPainter>
#include <QPointer>

#include <limits>

QVOptProfitChartVc* QVOptProfitChartVc::optionProfitAnalyzeVcWithSource(qint64 source, QWidget* parent)
{
    // With a null parent the caller owns the returned tab and has to delete it.
    return new QVOptProfitChartVc(source, parent);
}

QVOptProfitChartVc::QVOptProfitChartVc(qint64 source, QWidget* parent) : QWidget(parent), m_model(source)
{
    // The texts take the skin's colours by name, so they follow a skin switch; the tab's ground
    // and the indicator strips are painted with colours read again on a switch.
    m_mainColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    m_secondaryColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary"));
    m_grayColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_gray"));
    m_riseColor = qv::ThemeColor::named(QStringLiteral("kTheme_main_rise"));
    m_fallColor = qv::ThemeColor::named(QStringLiteral("kTheme_main_fall"));
    m_stopColor = qv::ThemeColor::named(QStringLiteral("kTheme_main_stop"));
    // The colours above must be set first, as setupViews hands them to the labels, and the views
    // must exist before applyTheme can run, as it uses both pick boxes.
    setupViews();
    qv::followTheme(this, [this] { applyTheme(); });
}

void QVOptProfitChartVc::applyTheme()
{
    // The help image is looked up through the skin manager, so the name found at setup has to be
    // looked up again after a switch.
    m_intradayPickView->tipBtn()->setImageName(
        QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")));
    // The grey of a switched-off box and the strips' colours are plain colours: set again.
    _setUIForPickView(m_intradayPickView);
    _setUIForPickView(m_expiryPickView);
}

QVOptProfitChartVc::~QVOptProfitChartVc() = default;

void QVOptProfitChartVc::setDelegate(QVOptProfitChartDelegate* delegate)
{
    m_delegate.set(delegate);
}

void QVOptProfitChartVc::setupViews()
{
    m_selBgView = new QVBaseView(this);
    m_selBgView->setObjectName(QStringLiteral("selBgView"));

    m_intradayPickView = QVOptionProfitPickView::profitPickView(m_selBgView);
    m_intradayPickView->setObjectName(QStringLiteral("intradayPickView"));
    m_intradayPickView->setDelegate(this);
    m_intradayPickView->setIsDashLine(true);
    m_intradayPickView->descLabel()->setText(QVLocalizedString("盘中盈亏"));
    {
        QVTipsButton* tip = m_intradayPickView->tipBtn();
        const QString text = QVLocalizedString(
            "即期权组合预计未来日期的理论盈亏曲线；通过期权盘中的隐含波动率，根据不同现货价格计算的期权组合盈亏。");
        tip->setImageName(QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")));
        tip->setText(text);
        if (QVLabel* tipsTxt = tip->tipWindow()->tipsTxt())
            tipsTxt->setWordWrap(true);
        // The text is measured at a fixed width of 225 with no limit on height, so the tip grows
        // downwards: a text 60 high gives a tip of 225 by 70. The measuring happens once, here, so
        // a change of text or width has to go through the same steps.
        const QSizeF textSize = CommonTools::getSizeWithStringSizeFontLineSpacing(
            text, QSizeF(225, std::numeric_limits<double>::max()), 11.5, 1.0);
        tip->setTipViewSize(QSizeF(225, textSize.height() + 10));
    }

    m_expiryPickView = QVOptionProfitPickView::profitPickView(m_selBgView);
    m_expiryPickView->setObjectName(QStringLiteral("expiryPickView"));
    m_expiryPickView->setDelegate(this);
    m_expiryPickView->setIsDashLine(false);
    m_expiryPickView->setTipButtonWidth(0);
    m_expiryPickView->descLabel()->setText(QVLocalizedString("到期盈亏"));

    m_priceView = QVOptionProfitPickView::profitPickView(m_selBgView);
    m_priceView->setObjectName(QStringLiteral("priceView"));
    // The price box is a plain read-out: it shares the pick box class for its layout, but has no
    // selection, tip, indicator strip or date line.
    m_priceView->setCanSelect(false);
    m_priceView->setTipButtonWidth(0);
    m_priceView->setIndicatorWidth(0);
    m_priceView->titleLabel()->hide();
    m_priceView->descLabel()->setText(QVLocalizedString("正股价"));

    for (QVOptionProfitPickView* box : {m_intradayPickView, m_expiryPickView, m_priceView}) {
        box->titleLabel()->setTextColor(m_secondaryColor);
        box->descLabel()->setTextColor(m_mainColor);
        box->valueLabel()->setTextColor(m_mainColor);
    }
    // Both boxes start selected: their indicators take the curves' colours.
    _setUIForPickView(m_intradayPickView);
    _setUIForPickView(m_expiryPickView);

    // The surface is created before the two charts because it is their parent; their geometry is
    // therefore relative to it, not to the tab.
    m_chartBgView = new QVOptProfitChartView(this);
    m_chartBgView->setObjectName(QStringLiteral("chartBgView"));
    m_profitChartView = new QVOptionProfitChartView(m_chartBgView);
    m_probChartView = new QVOptionProfitProbChartView(m_chartBgView);
    // For the table host source the pointer stays null, and that null is what contentHeight,
    // layoutViews and handOver test to leave the table out.
    if (source() != QVOptProfitTabModel::kTableHostSource)
        m_paramsVc = new QVOptionProfitParamsVc(this, 0);

    // The two charts track the mouse themselves and pass each move on to the surface, which
    // hovers both.
    m_profitChartView->setShowExpiryLine(m_model.showExpiryLine());
    m_profitChartView->setShowIntradeLine(m_model.showIntradayLine());

    // The callbacks hold a guarded pointer instead of a bare this, so a call that arrives after
    // the tab is destroyed returns without touching it.
    const QPointer<QVOptProfitChartVc> self(this);
    m_profitChartView->setMouseMovedBlock([self](const QVOptionProfitModel& sample) {
        if (!self)
            return;
        // While this flag is set, new data does not replace the figures of the sample under the
        // mouse with the default ones; see _setDefaultProfitModel.
        self->m_isHoverring = true;
        self->_profitChartViewSelectModelChanged(sample, false);
    });
    m_profitChartView->setMouseExitBlock([self](const QVOptionProfitModel& sample) {
        if (!self)
            return;
        self->m_isHoverring = false;
        self->_profitChartViewSelectModelChanged(sample, true);
    });
    m_chartBgView->setMouseEnterCallback([self](const QPointF& pos) {
        if (!self)
            return;
        self->m_profitChartView->cusMouseEntered(pos);
        self->m_probChartView->cusMouseEntered(pos);
    });
    m_chartBgView->setMouseMoveCallback([self](const QPointF& pos) {
        if (!self)
            return;
        // The same position serves both charts horizontally, because layoutViews puts both at the
        // surface's left edge with its full width. Their cursors stay on the same price only as
        // long as that holds.
        self->m_profitChartView->cusMouseMoved(pos);
        self->m_probChartView->cusMouseMoved(pos);
    });
    m_chartBgView->setMouseExitCallback([self](const QPointF& pos) {
        if (!self)
            return;
        self->m_profitChartView->cusMouseExited(pos);
        self->m_probChartView->cusMouseExited(pos);
    });
    // Runs last because it touches both boxes, the price label and both charts, and it leaves the
    // tab in the same state as a later reset by a host.
    cleanData();
    layoutViews();
}

int QVOptProfitChartVc::contentHeight() const
{
    // Must add up the same pieces as layoutViews places, or the host would reserve a height that
    // cuts off the table or leaves a blank band.
    const int charts = kStripHeight + 2 * kChartHeight;
    return m_paramsVc ? charts + kParamsGap + kParamsHeight : charts;
}

void QVOptProfitChartVc::layoutViews()
{
    const int w = width();
    m_selBgView->setGeometry(0, 0, w, kStripHeight);
    // The three boxes keep 130, 120 and 100 where the strip holds them and their figures, else
    // each takes what its date line and figure need, the room left shared between them; a strip
    // too narrow even so sets the captions and figures a step smaller (a narrow screen's column).
    const std::array<QVOptionProfitPickView*, 3> boxes{m_intradayPickView, m_expiryPickView, m_priceView};
    const std::array<int, 3> standard{130, 120, 100};
    std::array<int, 3> widths{};
    // Leaves a margin of 10 on either side; a width below 20 gives 0 rather than a negative room.
    const int room = std::max(0, w - 20);
    int needed = 0, wide = 0;
    for (const auto& [points, titlePoints] : {std::pair{11.0, 9.5}, std::pair{10.5, 9.5}, std::pair{10.0, 9.0},
                                              std::pair{9.5, 9.0}, std::pair{9.5, 8.5}}) {
        // The sums start afresh for each font step, since the needed widths depend on the font
        // just set. Starting from the largest step on every layout also lets the figures grow back
        // when the tab is widened.
        needed = wide = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->setFigureFontSize(points, titlePoints);
            widths[i] = boxes[i]->neededWidth() + 4;
            needed += widths[i];
            wide += std::max(widths[i], standard[i]);
        }
        // The 2 stands for the two smallest gaps of 1 between three boxes. If no step fits, the
        // loop ends with the smallest fonts still set, and the boxes run past the right margin
        // with gaps of 1.
        if (needed + 2 <= room)
            break;
    }
    int gap = 1;
    // Example: needs of 110, 100 and 80 give needed 290 and wide 350. At width 400 the room is
    // 380, so the boxes take 130, 120 and 100 and start at 10, 141 and 262. At width 340 the room
    // is 320, so they keep their needs with a gap of (320 - 290) / 2 = 15, start at 10, 135 and
    // 250, and end at 330, exactly on the margin.
    if (wide + 2 <= room)
        for (size_t i = 0; i < boxes.size(); ++i)
            widths[i] = std::max(widths[i], standard[i]);
    else
        gap = std::max(1, (room - needed) / 2);
    int x = 10;
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setGeometry(x, 0, widths[i], kStripHeight);
        x += widths[i] + gap;
    }
    m_chartBgView->setGeometry(0, kStripHeight, w, 2 * kChartHeight);
    m_profitChartView->setGeometry(0, 0, w, kChartHeight);
    m_probChartView->setGeometry(0, kChartHeight, w, kChartHeight);
    if (m_paramsVc)
        m_paramsVc->setGeometry(10, kStripHeight + 2 * kChartHeight + kParamsGap, std::max(0, w - 20), kParamsHeight);
}

void QVOptProfitChartVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVOptProfitChartVc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is read at each paint, so a repaint is enough to pick up a new skin.
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVOptProfitChartVc::configDueDate(const QDate& dueDate, const QDate& todayDate, const QDate& selDate,
                                       const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                                       const QList<QVOptsProfitStockModelPtr>& options)
{
    // When the model turns the input down, the views keep what they showed before.
    if (!m_model.configDueDate(dueDate, todayDate, selDate, stock, param, options))
        return;
    m_probChartView->setIsEndOption(m_model.isEndOption());
    // The note on the earliest expiry shows only for legs that expire on different dates.
    if (QWidget* note = m_profitChartView->containView())
        note->setHidden(param.isSameExpireDate);
    m_priceView->valueLabel()->setText(param.parentPrice);
    updateTitles();
    handOver();
    // Needed even though handOver can lay out by itself: it does so only through the default
    // sample, which is skipped for an empty result or while the mouse hovers, and the new titles
    // and price may need other widths.
    layoutViews();
}

void QVOptProfitChartVc::updateTitles()
{
    // An empty title means there is nothing to replace the present text with, so the old one
    // stays.
    const QString expiry = m_model.expiryTitle();
    if (!expiry.isEmpty())
        m_expiryPickView->titleLabel()->setText(expiry);
    const QString intraday = m_model.intradayTitle();
    if (!intraday.isEmpty())
        m_intradayPickView->titleLabel()->setText(intraday);
    // The date lines changed width.
    m_expiryPickView->layoutViews();
    m_intradayPickView->layoutViews();
}

void QVOptProfitChartVc::caculateDrawData()
{
    // Recomputes from the input the model already holds; titles and price are left alone.
    m_model.caculateDrawData();
    handOver();
}

void QVOptProfitChartVc::handOver()
{
    const QVOptionsProfitParam& param = m_model.param();
    // The order matters: _setDefaultProfitModel reads this sample back from the chart, so setting
    // it later would fill the boxes from the previous result.
    m_profitChartView->setLastPriceModel(m_model.lastPriceModel());
    _setDefaultProfitModel();
    m_profitChartView->setLastPrice(param.parentPrice);
    m_profitChartView->setChartDataArr(m_model.profitArr());
    m_probChartView->setLastPrice(param.parentPrice);
    m_probChartView->setChartDataArr(m_model.profitArr());
    if (m_paramsVc)
        configParams();
}

void QVOptProfitChartVc::configParams()
{
    // Callers check m_paramsVc first; there is no test here.
    m_paramsVc->configWithProfitStock(m_model.stock(), m_model.optionsArray(), m_model.param(), isShowExpiry());
}

qv::ThemeColor QVOptProfitChartVc::toneColor(QVOptProfitTabModel::ValueTone tone) const
{
    switch (tone) {
    case QVOptProfitTabModel::ValueTone::Rise:
        return m_riseColor;
    case QVOptProfitTabModel::ValueTone::Fall:
        return m_fallColor;
    case QVOptProfitTabModel::ValueTone::Stop:
        // Stop leaves the switch and shares the return below, which also gives a value outside the
        // enum a defined colour.
        break;
    }
    return m_stopColor;
}

void QVOptProfitChartVc::_profitChartViewSelectModelChanged(const QVOptionProfitModel& sample, bool isDefault)
{
    // Each of the three values is optional, and an absent one leaves its label as it was.
    // isDefault tells the model whether the sample is the resting one or the one under the mouse.
    const QVOptProfitTabModel::BoxValues values = m_model.boxValues(sample, isDefault);
    if (values.expiry) {
        m_expiryPickView->valueLabel()->setText(values.expiry->text);
        m_expiryPickView->valueLabel()->setTextColor(toneColor(values.expiry->tone));
    }
    if (values.intraday) {
        m_intradayPickView->valueLabel()->setText(values.intraday->text);
        m_intradayPickView->valueLabel()->setTextColor(toneColor(values.intraday->tone));
    }
    if (values.price)
        m_priceView->valueLabel()->setText(*values.price);
    // The figures changed width.
    layoutViews();
}

void QVOptProfitChartVc::_setDefaultProfitModel()
{
    if (!m_model.profitArr().isEmpty() && !m_isHoverring)
        _profitChartViewSelectModelChanged(m_profitChartView->lastPriceModel(), true);
}

void QVOptProfitChartVc::_setUIForPickView(QVOptionProfitPickView* view)
{
    const bool selected = view->selected();
    // The strip's own colour is a fixed one matching its curve, not a skin colour. Any view other
    // than the intraday box gets the expiry colour, so the price box must not be passed in.
    const QColor own(QString::fromLatin1(view == m_intradayPickView ? kIntradayColor : kExpiryColor));
    view->setIndicatorColor(selected ? own : m_grayColor.color());
    view->titleLabel()->setTextColor(selected ? m_secondaryColor : m_grayColor);
    view->descLabel()->setTextColor(selected ? m_mainColor : m_grayColor);
    view->valueLabel()->setHidden(!selected);
}

void QVOptProfitChartVc::pickViewClickEvent(QVOptionProfitPickView* view)
{
    const bool isExpiryBox = view == m_expiryPickView;
    if (!isExpiryBox && view != m_intradayPickView)
        return;
    // The model receives the state before the click and answers with the new one. The box takes
    // that answer instead of being flipped here, so the two cannot drift apart.
    const QVOptProfitTabModel::PickResult result = m_model.pickViewClicked(isExpiryBox, view->selected());
    view->setSelected(result.selected);
    m_probChartView->setIsEndOption(result.isEndOption);
    // Has to follow setSelected, because it reads the box's state to choose the colours and to
    // hide or show the figure.
    _setUIForPickView(view);
    if (isExpiryBox)
        m_profitChartView->setShowExpiryLine(result.selected);
    else
        m_profitChartView->setShowIntradeLine(result.selected);
    m_probChartView->setIsExpiry(isShowExpiry());
    // The host of this source keeps the table itself, so it is told to recompute; the delegate is
    // held weakly and may be gone by now. For other sources the tab refreshes its own table.
    if (source() == QVOptProfitTabModel::kTableHostSource) {
        if (QVOptProfitChartDelegate* d = m_delegate.get())
            d->profitChartConditionChanged();
    } else if (m_paramsVc) {
        configParams();
    }
}

void QVOptProfitChartVc::cleanData()
{
    m_model.cleanData();
    for (QVOptionProfitPickView* box : {m_intradayPickView, m_expiryPickView}) {
        // Selecting comes before the restyling, which would otherwise grey the box and hide its
        // figure after a reset made with a curve switched off.
        box->setSelected(true);
        _setUIForPickView(box);
        box->titleLabel()->setText(QStringLiteral("--"));
        box->valueLabel()->setText(QStringLiteral("--"));
        box->layoutViews();
    }
    m_priceView->valueLabel()->setText(QStringLiteral("--"));
    // The charts keep their own copies of the switches, so these are set back together with the
    // boxes to match two selected boxes.
    m_profitChartView->setShowExpiryLine(true);
    m_profitChartView->setShowIntradeLine(true);
    m_probChartView->setIsExpiry(true);
    m_profitChartView->cleanData();
    m_probChartView->cleanData();
}
