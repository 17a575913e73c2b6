/*
 * Turns a choice of strikes into a request and the answer into lines for the chart. A new list
 * from the page or a new choice in the picker rebuilds the legend, drops the held lines and asks
 * again; the answer fills m_modelMrr and is passed to the chart. Strikes, legend items, colours
 * and answered lines are tied together by position, so the order of m_selStrPriceArr must be kept
 * throughout. The child views are built on first use by their getters, and the pop-up borrows the
 * picker as its content.
 */
#include "analysis/volatility/QVVolatiStructVc.h"

#include "analysis/model/volatility/QVVolatiSkeCurveModels.h"
#include "analysis/volatility/QVOptAnaFoldButton.h"
#include "analysis/volatility/QVVolatiStructChartView.h"
#include "core/base/QVLocalized.h"
#include "proto/us_option.pb.h"
#include "ui/controls/QVBaseView.h"

#include <QDate>

QVVolatiStructVc::QVVolatiStructVc(QWidget* parent) : QVOptionAnalyzeBaseVc(parent)
{
    setupUI();
}

QVVolatiStructVc::~QVVolatiStructVc()
{
    // The window is a child and is destroyed by the base class after this class's members are
    // gone; without a delegate, its closing cannot call back into the half-destroyed pane.
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
}

void QVVolatiStructVc::setupUI()
{
    setTitleStr(QVLocalizedString("波动率期限结构"));
    m_strikeBtn = new QVOptAnaFoldButton(QVLocalizedString("行权价"), 12, topBgView());
    m_strikeBtn->setObjectName(QStringLiteral("strikeBtn"));
    connect(m_strikeBtn, &QPushButton::clicked, this, [this] { strikeBtnClick(); });
    // These getters are called for their effect of building the views: layoutContent uses the two
    // members directly and would hit null pointers otherwise.
    indicatorView();
    chartView();
    layoutContent();
}

QVOptionAnalyzeHandle* QVVolatiStructVc::handle()
{
    if (!m_handle) {
        m_handle = new QVOptionAnalyzeHandle(this);
        m_handle->setDelegate(this);
    }
    return m_handle;
}

QVOptAnaPricePickerView* QVVolatiStructVc::pickerView()
{
    if (!m_pickerView) {
        m_pickerView = new QVOptAnaPricePickerView(this);
        m_pickerView->setLeastSelCount(1);
        m_pickerView->setDelegate(this);
        m_pickerView->resize(kPopSize);
        m_pickerView->hide();
    }
    return m_pickerView;
}

// Held in a QPointer, so if the window has been destroyed the next call builds another with the
// delegate set again.
QVPopWindow* QVVolatiStructVc::popWindow()
{
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(QPoint(0, 0), kPopSize), this);
        m_popWindow->setPopDelegate(this);
    }
    return m_popWindow;
}

QVIndicatorPickView* QVVolatiStructVc::indicatorView()
{
    if (!m_indicatorView) {
        m_indicatorView = QVIndicatorPickView::indicatorPickViewWithStyle(0, this);
        m_indicatorView->setObjectName(QStringLiteral("indicatorView"));
        m_indicatorView->setLeastCount(1);
        m_indicatorView->setDelegate(this);
        m_indicatorView->setItemSize(QSize(90, kLegendHeight));
        m_indicatorView->setScrollDirection(QVIndicatorPickView::Horizontal);
    }
    return m_indicatorView;
}

QVVolatiStructChartView* QVVolatiStructVc::chartView()
{
    if (!m_chartView) {
        m_chartView = new QVVolatiStructChartView(this);
        m_chartView->setObjectName(QStringLiteral("chartView"));
    }
    return m_chartView;
}

// Wraps the texts in models and hands them to setStrPriceModels. The chosen entries are the same
// objects as the rows, so the selected flag set on one is seen through both lists.
void QVVolatiStructVc::setStrPriceArr(const QStringList& prices, const QStringList& selected, qsizetype priceIdx)
{
    m_strikeTexts = prices;
    QList<std::shared_ptr<QVUsOptionModel>> rows, chosen;
    for (const QString& p : prices) {
        if (p.isEmpty()) {
            // The separator keeps its place as a null row, so priceIdx still points at the same
            // strike after the conversion.
            rows << nullptr;
            continue;
        }
        auto m = std::make_shared<QVUsOptionModel>();
        m->strikePrice = p;
        rows << m;
    }
    // Each default takes the first matching row not yet taken. With rows 100, 105 and defaults
    // 105, 105, the first gets the row and the second finds none and is dropped.
    for (const QString& s : selected) {
        std::shared_ptr<QVUsOptionModel> hit;
        for (const auto& m : std::as_const(rows))
            if (m && m->strikePrice == s && !chosen.contains(m)) {
                hit = m;
                break;
            }
        if (!hit)
            continue; // a default the list does not hold cannot be shown as a row
        hit->selected = true;
        chosen << hit;
    }
    setStrPriceModels(rows, chosen, priceIdx < 0 ? QVOptAnaPricePickerView::kNoPriceIdx : priceIdx);
}

// The common path for a new strike list. Null entries are fine in rows, but selected must hold
// none, since the legend and the request read strikePrice from each entry. The request comes last
// because it reads the selection stored here.
void QVVolatiStructVc::setStrPriceModels(const QList<std::shared_ptr<QVUsOptionModel>>& rows,
                                         const QList<std::shared_ptr<QVUsOptionModel>>& selected, qsizetype priceIdx)
{
    m_strikePriceArr = rows;
    m_selStrPriceArr = selected;
    pickerView()->setStrPriceArr(rows, selected, priceIdx);
    pickerView()->updateStriView();
    convertToIndicatorArr();
    // An empty list makes refreshEvent ask on each tick until an answer comes. The chart has its
    // own copy of the list, so the lines already drawn stay until then. Clearing the map gives the
    // new answer fresh models instead of rewriting those still on the chart.
    m_modelMrr.clear();
    m_modelMap.clear();
    requestData();
}

void QVVolatiStructVc::requestData()
{
    // Asked on a new list or choice, once a minute while the US market trades, and on every tick
    // while no lines are held (refreshEvent).
    if (m_selStrPriceArr.isEmpty())
        return;
    // Sent in selection order; the callback gives out colours by position in the answer and relies
    // on that same order.
    QStringList prices;
    for (const auto& m : std::as_const(m_selStrPriceArr))
        prices << m->strikePrice;
    handle()->requestVolatiStructDataWithCode(stockItem() ? stockItem()->securityCode() : QString(), prices);
}

void QVVolatiStructVc::refreshEvent(bool minute)
{
    // While lines are held, a tick that does not mark a minute asks nothing, and neither does a
    // minute outside US trading time.
    if (m_modelMrr.isEmpty() || (minute && isUsTradingTime()))
        requestData();
}

void QVVolatiStructVc::setStockItem(const std::optional<QVStockItem>& stockItem)
{
    const QString now = stockItem ? stockItem->securityCode() : QString();
    // Compared before the base class stores the new item, otherwise old and new code would be
    // equal. Setting the same code again keeps the strikes and lines.
    if (!this->stockItem() || this->stockItem()->securityCode() != now) {
        clearData();
        showLines(m_modelMrr);
    }
    QVOptionAnalyzeBaseVc::setStockItem(stockItem);
}

// Empties the data and the views showing it but sends no request: with no strikes chosen,
// requestData returns at once until the page hands over a new list.
void QVVolatiStructVc::clearData()
{
    m_strikeTexts.clear();
    m_strikePriceArr.clear();
    m_selStrPriceArr.clear();
    m_modelMrr.clear();
    m_modelMap.clear();
    pickerView()->setStrPriceArr({}, {}, 0);
    pickerView()->updateStriView();
    indicatorView()->setDataArr({});
    indicatorView()->reloadData();
    showLines({});
}

// Builds one legend item per chosen strike, switched on at first. An empty choice leaves the
// legend as it is; clearData empties it itself.
void QVVolatiStructVc::convertToIndicatorArr()
{
    if (m_selStrPriceArr.isEmpty())
        return;
    const QList<QColor> colors = QVVolatiSkeCurves::seriesColors();
    QList<QVIndicatorModelPtr> items;
    for (qsizetype i = 0; i < m_selStrPriceArr.size(); ++i) {
        // The colour comes from the same index and list as the line's in the callback, so legend
        // and line match. Past the end of the list the item gets a default colour.
        auto item = QVIndicatorModel::modelWithTitle(m_selStrPriceArr[i]->strikePrice,
                                                     qv::ThemeColor::named(QStringLiteral("kTheme_t_main")), true,
                                                     i < colors.size() ? qv::ThemeColor(colors[i]) : qv::ThemeColor());
        items << item;
    }
    indicatorView()->setDataArr(items);
    indicatorView()->reloadData();
}

void QVVolatiStructVc::valatiStructCallbackWithResponse(const HqUsoptionVolatilityStructureResponse* response)
{
    // An empty answer leaves the held lines alone. If there are none, the next tick asks again.
    if (!response || response->volatilitystructurelist_size() == 0)
        return;
    const QList<QColor> colors = QVVolatiSkeCurves::seriesColors();
    QList<QVVolatiStructPriceModelPtr> lines;
    for (int i = 0; i < response->volatilitystructurelist_size(); ++i) {
        const VolatilityStructure& s = response->volatilitystructurelist(i);
        const QString strike = QString::fromStdString(s.strikeprice());
        // A repeated answer for the same choice updates the existing model of that strike in
        // place, so other holders of the pointer see the new values.
        QVVolatiStructPriceModelPtr line = m_modelMap.value(strike);
        if (!line)
            line = std::make_shared<QVVolatiStructPriceModel>();
        if (i < colors.size())
            line->showColor = colors[i];
        line->strikePrice = strike;
        QList<QVVolatiStructDayModelPtr> days;
        QHash<QString, QVVolatiStructDayModelPtr> map;
        days.reserve(s.volatilitystructurevo_size());
        for (const VolatilityStructureVo& vo : s.volatilitystructurevo()) {
            QString iv = QString::fromStdString(vo.impliedvix());
            // A missing volatility is taken as 0, so the expiry keeps its point on the line and
            // the hover box shows 0%.
            if (iv.isEmpty())
                iv = QStringLiteral("0");
            // Turns dashes into slashes. The result is also the key the chart's hover looks up, so
            // the format must be the same for all lines. A date that cannot be parsed becomes
            // empty.
            const QDate d = QDate::fromString(QString::fromStdString(vo.expiredate()), QStringLiteral("yyyy-MM-dd"));
            auto day = QVVolatiStructDayModel::modelWithDate(d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString(), iv);
            // A day without a valid date stays in dayArray but cannot be looked up. If a date
            // occurs twice, the later entry replaces the earlier one in the map.
            if (!day->expireDate.isEmpty())
                map.insert(day->expireDate, day);
            days << day;
        }
        line->dayArray = days;
        line->dayMap = map;
        lines << line;
        m_modelMap.insert(strike, line);
    }
    m_modelMrr = lines;
    showLines(m_modelMrr);
}

void QVVolatiStructVc::showLines(const QList<QVVolatiStructPriceModelPtr>& lines)
{
    chartView()->setDataArray(lines);
    chartView()->reloadView();
}

void QVVolatiStructVc::indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view,
                                                            const QList<QVIndicatorModelPtr>& dataArr)
{
    Q_UNUSED(view);
    QList<QVVolatiStructPriceModelPtr> shown;
    for (const QVIndicatorModelPtr& item : dataArr) {
        const qint64 idx = item->index();
        if (idx < 0 || idx >= m_selStrPriceArr.size() || !item->selected())
            continue;
        if (idx < m_modelMrr.size())
            shown << m_modelMrr[idx];
    }
    showLines(shown);
}

// Takes over the picker's choice without writing back to the picker, then follows the same steps
// as a new list: legend, dropped lines, request.
void QVVolatiStructVc::priceViewDidSelectChanged(QVOptAnaPricePickerView* picker,
                                                 const QList<std::shared_ptr<QVUsOptionModel>>& selected)
{
    Q_UNUSED(picker);
    m_selStrPriceArr = selected;
    convertToIndicatorArr();
    m_modelMrr.clear();
    m_modelMap.clear();
    requestData();
}

QRect QVVolatiStructVc::popFrame() const
{
    const QPoint bottomLeft = m_strikeBtn->mapToGlobal(QPoint(0, m_strikeBtn->height()));
    // With a button 70 wide at x = 500, the left edge is 500 - (270 - 70) = 300, so both end at
    // 570.
    return QRect(QPoint(bottomLeft.x() - (kPopSize.width() - m_strikeBtn->width()), bottomLeft.y()), kPopSize);
}

void QVVolatiStructVc::strikeBtnClick()
{
    // The flag stays set until qvPopWindowWillClosed, so another click while the window is open
    // does nothing.
    if (m_strikePriceArr.isEmpty() || m_windowHasPop)
        return;
    QVPopWindow* window = popWindow();
    window->resize(kPopSize);
    pickerView()->resize(kPopSize);
    window->setContentView(pickerView());
    pickerView()->show();
    // Computed on each opening, since the button's screen position changes when the main window
    // moves or the pane is resized.
    window->setFrameTopLeftPoint(popFrame().topLeft());
    window->popUpWindow();
    m_windowHasPop = true;
}

void QVVolatiStructVc::qvPopWindowWillClosed(QVPopWindow* window)
{
    Q_UNUSED(window);
    m_windowHasPop = false;
}

void QVVolatiStructVc::resizeEvent(QResizeEvent* event)
{
    QVOptionAnalyzeBaseVc::resizeEvent(event);
    layoutContent();
}

void QVVolatiStructVc::layoutContent()
{
    // A resize can arrive before setupUI has built the button.
    if (!m_strikeBtn)
        return;
    const int w = width(), h = height(), bar = kTitleBarHeight;
    const int bw = m_strikeBtn->fittingWidth();
    m_strikeBtn->setGeometry(w - bw, 0, bw, bar);
    // The legend starts at x = 50: a pane 400 wide gives it 350. The clamps keep a very small pane
    // from producing negative sizes.
    m_indicatorView->setGeometry(50, bar, std::max(0, w - 50), kLegendHeight);
    m_chartView->setGeometry(0, bar + kLegendHeight, w, std::max(0, h - bar - kLegendHeight));
}
