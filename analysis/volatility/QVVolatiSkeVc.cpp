/*
 * Shows the implied-volatility skew of the expiries picked for one underlying. A choice in the
 * picker fills the legend and sends a request; the response becomes one curve per expiry, coloured
 * from the legend, and goes to the chart once filtrateDrawData has chosen the points for the
 * current tab and axis. A change of tab or axis filters the held curves again and asks for data
 * only when there are none. A new underlying empties the expiries, the choice and the curves
 * together.
 */
#include "analysis/volatility/QVVolatiSkeVc.h"

#include "analysis/volatility/QVOptAnaFoldButton.h"
#include "analysis/volatility/QVSkewPaneParts.h"
#include "analysis/volatility/QVVolatiSkeChartView.h"
#include "core/base/QVLocalized.h"
#include "proto/us_option.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QRegularExpression>
#include <QSet>

#include <QMenu>

QVVolatiSkeVc::QVVolatiSkeVc(QWidget* parent) : QVOptionAnalyzeBaseVc(parent)
{
    setupUI();
}

QVVolatiSkeVc::~QVVolatiSkeVc()
{
    // The window is the pane's child and is deleted by the base class after this class's members
    // are gone; without a delegate its closing cannot call back into the pane.
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
}

void QVVolatiSkeVc::setupUI()
{
    setTitleStr(QVLocalizedString("波动率倾斜"));
    m_dateBtn = new QVOptAnaFoldButton(QVLocalizedString("到期日"), 12, topBgView());
    m_dateBtn->setObjectName(QStringLiteral("dateBtn"));
    connect(m_dateBtn, &QPushButton::clicked, this, [this] { dateBtnClick(); });
    indicatorView();
    tabView();
    chartView();
    m_coordMenuBtn = new QVOptAnaFoldButton(QVLocalizedString("行权价"), 10, this);
    m_coordMenuBtn->setObjectName(QStringLiteral("coordMenuBtn"));
    m_coordMenuBtn->setCompact(true);
    connect(m_coordMenuBtn, &QPushButton::clicked, this, [this] { coordMenuBtnClick(); });
    setSkeType(0);
    layoutContent();
}

QVOptionAnalyzeHandle* QVVolatiSkeVc::handle()
{
    if (!m_handle) {
        m_handle = new QVOptionAnalyzeHandle(this);
        m_handle->setDelegate(this);
    }
    return m_handle;
}

QVOptAnaExpPickerView* QVVolatiSkeVc::pickerView()
{
    if (!m_pickerView) {
        m_pickerView = new QVOptAnaExpPickerView;
        m_pickerView->setLeastSelCount(1);
        m_pickerView->setDelegate(this);
        // Held by the pane until the pop-up window takes it.
        m_pickerView->setParent(this);
        m_pickerView->hide();
    }
    return m_pickerView;
}

QVPopWindow* QVVolatiSkeVc::popWindow()
{
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(0, 0, QVOptAnaExpPickerView::kWidth, kPopMaxHeight), this);
        m_popWindow->setPopDelegate(this);
    }
    return m_popWindow;
}

QVIndicatorPickView* QVVolatiSkeVc::indicatorView()
{
    if (!m_indicatorView) {
        m_indicatorView = QVIndicatorPickView::indicatorPickViewWithStyle(1, this);
        m_indicatorView->setObjectName(QStringLiteral("indicatorView"));
        m_indicatorView->setItemSize(QSize(90, kLegendHeight));
        m_indicatorView->setScrollDirection(QVIndicatorPickView::Horizontal);
    }
    return m_indicatorView;
}

QVVolatiSkeChartView* QVVolatiSkeVc::chartView()
{
    if (!m_chartView) {
        m_chartView = QVVolatiSkeChartView::chartViewWithType(0, this);
        m_chartView->setObjectName(QStringLiteral("chartView"));
    }
    return m_chartView;
}

QVMarketTabView* QVVolatiSkeVc::tabView()
{
    if (!m_tabView)
        m_tabView = qv::makeSkewTypeTabView(topBgView(), this);
    return m_tabView;
}

QMenu* QVVolatiSkeVc::coordMenu()
{
    if (!m_coordMenu)
        m_coordMenu = qv::makeSkewCoordMenu(this, [this](unsigned tag) { coordClickAction(tag); });
    // Ticked anew at each call, since m_coordType may have changed after the menu was made.
    qv::checkSkewCoordMenu(m_coordMenu, m_coordType);
    return m_coordMenu;
}

void QVVolatiSkeVc::setStockItem(const std::optional<QVStockItem>& stockItem)
{
    const QString now = stockItem ? stockItem->securityCode() : QString();
    // The held item has to be compared before the base class replaces it. The same code again
    // keeps the curves; a null item counts as an empty code, and a pane without an item is cleared
    // in any case.
    if (!this->stockItem() || this->stockItem()->securityCode() != now) {
        clearData();
        chartView()->setDataArr(m_modelMrr);
        chartView()->reloadView();
    }
    QVOptionAnalyzeBaseVc::setStockItem(stockItem);
}

void QVVolatiSkeVc::clearData()
{
    setExpireDates({});
    m_selExpireArr.clear();
    pickerView()->setExpireDateArr({});
    pickerView()->updateExpireDateView();
    indicatorView()->reloadData();
    m_modelMrr.clear();
    // The map is keyed by expiry alone, so the next underlying's curve for the same day would
    // otherwise take up the old object.
    m_modelMap.clear();
}

void QVVolatiSkeVc::setExpireDates(const QList<QVOptionExpireDayModelPtr>& dates)
{
    m_expireDates = dates;
    pickerView()->setExpireDateArr(dates);
    pickerView()->updateExpireDateView();
}

void QVVolatiSkeVc::requestData()
{
    // Asked again on a new choice, once a minute while the US market trades, and on every tick
    // while nothing is shown (refreshEvent).
    if (m_selExpireArr.isEmpty() || !stockItem())
        return;
    QStringList dates;
    for (const QVOptionExpireDayModelPtr& m : std::as_const(m_selExpireArr)) {
        const QString d = QVVolatiSkeCurves::requestDateOf(m->expireDate);
        if (!d.isEmpty())
            dates << d;
    }
    handle()->requestVolatiSkeDataWithCode(stockItem()->securityCode(), dates);
}

void QVVolatiSkeVc::refreshEvent(bool minute)
{
    if (m_modelMrr.isEmpty() || (minute && isUsTradingTime()))
        requestData();
}

// Type 0 is the combined tab, which offers no axis choice, hence the hidden button. The curves are
// not filtered here; on a tab change skeTypeChangeEvent does that afterwards.
void QVVolatiSkeVc::setSkeType(unsigned type)
{
    m_skeType = type;
    m_coordMenuBtn->setVisible(type != 0);
    chartView()->setSkeType(type);
}

// The chart reloads at once with the points it has; the callers then run skeTypeChangeEvent to
// choose points for the new axis.
void QVVolatiSkeVc::setCoordType(unsigned type)
{
    m_coordType = type;
    chartView()->setCoordType(type);
}

void QVVolatiSkeVc::optExpPickerViewSelectChangeWithSelIdxArr(QVOptAnaExpPickerView* picker, const QList<int>& selIdxArr)
{
    Q_UNUSED(picker);
    const QList<QColor> colors = QVVolatiSkeCurves::seriesColors();
    QList<QVOptionExpireDayModelPtr> chosen;
    QList<QVIndicatorModelPtr> legend;
    QSet<int> seen;
    for (qsizetype k = 0; k < selIdxArr.size(); ++k) {
        const int row = selIdxArr[k];
        if (row < 0 || row >= m_expireDates.size())
            continue; // skipped, but its position counts
        if (seen.contains(row))
            continue; // an expiry is listed once
        seen.insert(row);
        chosen << m_expireDates[row];
        auto item = std::make_shared<QVIndicatorModel>();
        item->setTitle(m_expireDates[row]->expireDate);
        // The colour goes by the place in selIdxArr, not in the legend. With ten expiries, a
        // choice of 3, 99, 5 drops 99 and gives row 5 the third colour. Past the end of the
        // palette the item keeps the colour it was made with.
        if (k < colors.size())
            item->setTitleColor(colors[k]);
        legend << item;
    }
    // The legend and m_selExpireArr are both filled before the request: the response handler takes
    // its colours from the first, requestData its dates from the second.
    indicatorView()->setDataArr(legend);
    indicatorView()->reloadData();
    m_selExpireArr = chosen;
    requestData();
}

// A null or empty response leaves the shown curves as they are. Otherwise the list is built anew,
// and the last price of the first tilt serves for all curves.
void QVVolatiSkeVc::volatiSkeCallbackWithRespponse(const HqUsOptionVolatilityTiltResponse* response)
{
    if (!response || response->volatilitytilts_size() == 0)
        return;
    m_lastPrice = QString::fromStdString(response->volatilitytilts(0).lastprice());
    chartView()->setLastPrice(m_lastPrice);
    m_modelMrr.clear();
    const QList<QColor> colors = QVVolatiSkeCurves::seriesColors();
    // A curve takes the colour of its expiry in the legend; a tilt of an expiry the legend does
    // not show (an answer to an earlier choice) is not drawn.
    const auto dayKey = [](QString date) { return date.remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
    // The keys keep digits only, so dates match whatever their separators: "01-18" and "0118" both
    // give "0118".
    QHash<QString, QColor> legendColors;
    for (const QVIndicatorModelPtr& item : indicatorView()->dataArr())
        if (item)
            legendColors.insert(dayKey(item->title()), item->titleColor().color());
    for (int i = 0; i < response->volatilitytilts_size(); ++i) {
        const VolatilityTilt& tilt = response->volatilitytilts(i);
        const QString date = QString::fromStdString(tilt.expiredate());
        if (!legendColors.isEmpty() && !legendColors.contains(dayKey(date)))
            continue;
        // A known expiry keeps its curve object and has its data refilled. The chart may hold the
        // same pointer, so the reload below has to follow within this call.
        QVOptVolatiSkeModelPtr curve = m_modelMap.value(date);
        if (!curve)
            curve = std::make_shared<QVOptVolatiSkeModel>();
        curve->expireDate = date;
        curve->dataArray.clear();
        for (const Volatility& v : tilt.volatility())
            if (QVOptVolatiSkeVoPtr vo = QVVolatiSkeCurves::pointOf(
                    QString::fromStdString(v.strikeprice()), QString::fromStdString(v.impliedvix()),
                    QString::fromStdString(v.optiontype()), QString::fromStdString(v.delta())))
                curve->dataArray << vo;
        const QColor legendColor = legendColors.value(dayKey(date));
        // A date missing from the legend gives an invalid QColor. The palette then goes by the
        // tilt's place in the response and wraps round: with five colours, i = 6 takes colors[1].
        curve->showColor = legendColor.isValid() ? legendColor : colors[i % colors.size()];
        m_modelMrr << curve;
        m_modelMap.insert(date, curve);
    }
    // The last price must be stored before this call, which reads it, and reloadView must come
    // after it, to place the points chosen here.
    filtrateDrawData();
    chartView()->setDataArr(m_modelMrr);
    chartView()->reloadView();
}

void QVVolatiSkeVc::filtrateDrawData()
{
    QVVolatiSkeCurves::filtrateDrawData(m_modelMrr, m_skeType, m_coordType, m_lastPrice);
}

void QVVolatiSkeVc::marketTabViewDidSelectIndex(QVMarketTabView* view, int index)
{
    Q_UNUSED(view);
    if (index < 0 || unsigned(index) == m_skeType)
        return;
    setSkeType(unsigned(index));
    // On the combined tab the chart alone goes to the strike axis; the pane keeps its choice.
    if (index == 0)
        chartView()->setCoordType(0);
    else
        setCoordType(m_coordType);
    skeTypeChangeEvent();
}

void QVVolatiSkeVc::skeTypeChangeEvent()
{
    if (m_modelMrr.isEmpty()) {
        requestData();
        return;
    }
    // dataArray still holds the points taken from the response, so another tab or axis needs no
    // new request.
    filtrateDrawData();
    chartView()->setDataArr(m_modelMrr);
    chartView()->reloadView();
}

void QVVolatiSkeVc::coordMenuBtnClick()
{
    if (m_skeType == 0)
        return;
    qv::popUpSkewCoordMenu(coordMenu(), m_coordMenuBtn);
}

void QVVolatiSkeVc::coordClickAction(unsigned tag)
{
    const QList<QAction*> items = coordMenu()->actions();
    // The tag serves both as the axis type and as the index of its action in the menu.
    if (tag < unsigned(items.size()))
        m_coordMenuBtn->setText(items[int(tag)]->text());
    layoutContent(); // the button's width follows its title
    setCoordType(tag);
    skeTypeChangeEvent();
}

QRect QVVolatiSkeVc::popFrame() const
{
    // 24 for each expiry and 28 besides: five expiries give 148, unless kPopMaxHeight is smaller.
    const int h = std::min(int(m_expireDates.size()) * 24 + 28, kPopMaxHeight);
    const QPoint bottomLeft = m_dateBtn->mapToGlobal(QPoint(0, m_dateBtn->height()));
    return QRect(bottomLeft.x() + m_dateBtn->width() - QVOptAnaExpPickerView::kWidth, bottomLeft.y(),
                 QVOptAnaExpPickerView::kWidth, h);
}

void QVVolatiSkeVc::dateBtnClick()
{
    if (m_expireDates.isEmpty() || m_windowHasPop)
        return;
    const QRect frame = popFrame();
    QVPopWindow* window = popWindow();
    pickerView()->resize(frame.size());
    window->resize(frame.size());
    window->setContentView(pickerView());
    pickerView()->show();
    window->setFrameTopLeftPoint(frame.topLeft());
    window->popUpWindow();
    // Reset by qvPopWindowWillClosed; until then another click on the date button does nothing.
    m_windowHasPop = true;
}

void QVVolatiSkeVc::qvPopWindowWillClosed(QVPopWindow* window)
{
    Q_UNUSED(window);
    m_windowHasPop = false;
}

void QVVolatiSkeVc::resizeEvent(QResizeEvent* event)
{
    QVOptionAnalyzeBaseVc::resizeEvent(event);
    layoutContent();
}

void QVVolatiSkeVc::layoutContent()
{
    if (!m_dateBtn)
        return;
    qv::layoutSkewPane(this, kTitleBarHeight, kLegendHeight, m_dateBtn, m_tabView, m_indicatorView, m_chartView,
                       m_coordMenuBtn);
}
