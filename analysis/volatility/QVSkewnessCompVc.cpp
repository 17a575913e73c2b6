/*
 * Compares the skew curves of today and yesterday for one expiry. updateExpireDateView fills the
 * expiry menu, selects the first entry and sends the request; the answer rebuilds m_dayMrr and the
 * legend, then the points are filtered by option kind, axis and last price and the visible curves
 * go to the chart. A new kind or axis filters the held curves again without a request, and a
 * legend click just redraws. Legend items and m_dayMrr share their positions, so both must be
 * built in step.
 */
#include "analysis/volatility/QVSkewnessCompVc.h"

#include "analysis/volatility/QVOptAnaFoldButton.h"
#include "analysis/volatility/QVSkewPaneParts.h"
#include "analysis/volatility/QVVolatiSkeChartView.h"
#include "core/base/QVLocalized.h"
#include "proto/us_option.pb.h"
#include "ui/controls/QVBaseView.h"

#include <QMenu>

namespace {

const QList<QColor>& compareDayColors()
{
    static const QList<QColor> colors{QColor(QStringLiteral("#F5A623")), QColor(QStringLiteral("#4781FF"))};
    return colors;
}

} // namespace

QVSkewnessCompVc::QVSkewnessCompVc(QWidget* parent) : QVOptionAnalyzeBaseVc(parent)
{
    setupUI();
}

QVSkewnessCompVc::~QVSkewnessCompVc() = default;

// The axis button has to exist before setSkeType, which shows or hides it. The bare getter calls
// create their widgets on first use, so layoutContent finds them all.
void QVSkewnessCompVc::setupUI()
{
    setTitleStr(QVLocalizedString("倾斜对比"));
    m_menuBtn = new QVOptAnaFoldButton(QString(), 12, topBgView());
    m_menuBtn->setObjectName(QStringLiteral("menuBtn"));
    connect(m_menuBtn, &QPushButton::clicked, this, [this] { dateBtnClick(); });
    indicatorView();
    tabView();
    chartView();
    m_coordMenuBtn = new QVOptAnaFoldButton(QVLocalizedString("行权价"), 11, this);
    m_coordMenuBtn->setObjectName(QStringLiteral("coordMenuBtn"));
    m_coordMenuBtn->setCompact(true);
    connect(m_coordMenuBtn, &QPushButton::clicked, this, [this] { coordMenuBtnClick(); });
    setSkeType(0);
    layoutContent();
}

QVOptionAnalyzeHandle* QVSkewnessCompVc::handle()
{
    if (!m_handle) {
        m_handle = new QVOptionAnalyzeHandle(this);
        m_handle->setDelegate(this);
    }
    return m_handle;
}

QVIndicatorPickView* QVSkewnessCompVc::indicatorView()
{
    if (!m_indicatorView) {
        m_indicatorView = QVIndicatorPickView::indicatorPickViewWithStyle(0, this);
        m_indicatorView->setObjectName(QStringLiteral("indicatorView"));
        m_indicatorView->setDelegate(this);
        m_indicatorView->setLeastCount(1);
        m_indicatorView->setItemSize(QSize(90, kLegendHeight));
        m_indicatorView->setScrollDirection(QVIndicatorPickView::Horizontal);
    }
    return m_indicatorView;
}

QVVolatiSkeChartView* QVSkewnessCompVc::chartView()
{
    if (!m_chartView) {
        m_chartView = QVVolatiSkeChartView::chartViewWithType(1, this);
        m_chartView->setObjectName(QStringLiteral("chartView"));
    }
    return m_chartView;
}

QVMarketTabView* QVSkewnessCompVc::tabView()
{
    if (!m_tabView)
        m_tabView = qv::makeSkewTypeTabView(topBgView(), this);
    return m_tabView;
}

QMenu* QVSkewnessCompVc::datePickMenu()
{
    if (!m_datePickMenu)
        m_datePickMenu = new QMenu(this);
    return m_datePickMenu;
}

QMenu* QVSkewnessCompVc::coordMenu()
{
    if (!m_coordMenu)
        m_coordMenu = qv::makeSkewCoordMenu(this, [this](unsigned tag) { coordClickAction(tag); });
    // Ticked on each call, since the axis may have changed after the menu was built.
    qv::checkSkewCoordMenu(m_coordMenu, m_coordType);
    return m_coordMenu;
}

void QVSkewnessCompVc::setMenuBtnTitle(const QString& title)
{
    m_menuBtn->setText(title);
    layoutContent();
}

// The old code is compared before the base class takes the new item. Setting the same security
// again keeps the curves, the expiry menu and its selection.
void QVSkewnessCompVc::setStockItem(const std::optional<QVStockItem>& stockItem)
{
    const QString now = stockItem ? stockItem->securityCode() : QString();
    if (!this->stockItem() || this->stockItem()->securityCode() != now)
        clearData();
    QVOptionAnalyzeBaseVc::setStockItem(stockItem);
}

void QVSkewnessCompVc::clearData()
{
    m_expireDates.clear();
    // QMenu::clear deletes the actions the menu owns, so the pointer to the selected one must not
    // survive it.
    m_currentItem = nullptr;
    m_dayMrr.clear();
    setMenuBtnTitle(QString());
    datePickMenu()->clear();
    indicatorView()->reloadData();
    chartView()->setDataArr({});
    chartView()->reloadView();
}

// Null entries get no menu item. With no item at all the method stops before the request and
// m_currentItem stays null. setChecked does not emit triggered, so the first expiry needs the
// explicit title and request below.
void QVSkewnessCompVc::updateExpireDateView()
{
    QMenu* menu = datePickMenu();
    if (!menu->actions().isEmpty()) {
        menu->clear();
        m_currentItem = nullptr;
    }
    for (const QVOptionExpireDayModelPtr& m : std::as_const(m_expireDates)) {
        if (!m)
            continue;
        QAction* item = menu->addAction(m->expireDate);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { menuItemClick(item); });
    }
    if (menu->actions().isEmpty())
        return;
    m_currentItem = menu->actions().first();
    m_currentItem->setChecked(true);
    setMenuBtnTitle(m_currentItem->text());
    requestData();
}

void QVSkewnessCompVc::requestData()
{
    // Asked on a new expiry, once a minute while the US market trades, and on every tick while
    // no curves are held (refreshEvent).
    if (!stockItem() || !m_currentItem)
        return;
    const QString title = m_currentItem->text();
    QString date = QVVolatiSkeCurves::requestDateOf(title);
    // If no request date can be made from the title, the title itself is sent.
    if (date.isEmpty())
        date = title;
    if (!date.isEmpty())
        handle()->requestSkewnessCompDataWithCode(stockItem()->securityCode(), date);
}

// Without curves each tick asks; with curves, just the minute tick during US trading hours does.
void QVSkewnessCompVc::refreshEvent(bool minute)
{
    if (m_dayMrr.isEmpty() || (minute && isUsTradingTime()))
        requestData();
}

QList<QVOptVolatiSkeModelPtr> QVSkewnessCompVc::visibleCurves() const
{
    QList<QVOptVolatiSkeModelPtr> out;
    for (const QVOptVolatiSkeModelPtr& c : m_dayMrr)
        if (!c->isGray)
            out << c;
    return out;
}

void QVSkewnessCompVc::skewnessCompCallbackWithResponse(const HqUsoptionSkewnessCompareResponse* response)
{
    if (!response)
        return;
    // The old curves are kept aside so that addDay can find one by its label and refill it. That
    // carries the user's hidden state (isGray) and the colour across a refresh.
    const QList<QVOptVolatiSkeModelPtr> previous = m_dayMrr;
    m_dayMrr.clear();
    QList<QVIndicatorModelPtr> legend;
    // A day without entries gets neither curve nor legend item. If today is empty, yesterday sits
    // at index 0 of both lists, yet position 1 still gives it its own colour; that is why the
    // position is passed in and not taken from the list's size.
    auto addDay = [&](const auto& entries, const QString& label, int position) {
        if (entries.empty())
            return;
        QVOptVolatiSkeModelPtr curve;
        for (const QVOptVolatiSkeModelPtr& p : previous)
            if (p->expireDate == label)
                curve = p;
        if (!curve) {
            curve = std::make_shared<QVOptVolatiSkeModel>();
            curve->expireDate = label;
            curve->showColor = compareDayColors()[position];
        }
        curve->dataArray.clear();
        for (const SkewnessCompareVo& vo : entries)
            if (QVOptVolatiSkeVoPtr point = QVVolatiSkeCurves::pointOf(
                    QString::fromStdString(vo.strikeprice()), QString::fromStdString(vo.impliedvix()),
                    QString::fromStdString(vo.optiontype()), QString::fromStdString(vo.delta())))
                curve->dataArray << point;
        m_dayMrr << curve;
        auto item = QVIndicatorModel::modelWithTitle(label, qv::ThemeColor::named(QStringLiteral("kTheme_t_main")), true,
                                                     curve->showColor);
        item->setSelected(!curve->isGray);
        legend << item;
    };
    addDay(response->nowskewnesscomparevos(), QVLocalizedString("今天"), 0);
    addDay(response->historyskewnesscomparevos(), QVLocalizedString("昨天"), 1);
    // Has to be set before filtrateDrawData, which reads m_lastPrice.
    m_lastPrice = QVVolatiSkeCurves::priceText(QString::fromStdString(response->lastprice()));
    if (!legend.isEmpty()) {
        indicatorView()->setDataArr(legend);
        indicatorView()->reloadData();
    }
    // With both days empty the chart is not touched, and as no curves are held the next tick asks
    // again.
    if (m_dayMrr.isEmpty())
        return;
    filtrateDrawData();
    chartView()->setLastPrice(m_lastPrice);
    showVisibleCurves();
}

void QVSkewnessCompVc::filtrateDrawData()
{
    QVVolatiSkeCurves::filtrateDrawData(m_dayMrr, m_skeType, m_coordType, m_lastPrice);
}

void QVSkewnessCompVc::showVisibleCurves()
{
    chartView()->setDataArr(visibleCurves());
    chartView()->reloadView();
}

void QVSkewnessCompVc::indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view,
                                                            const QList<QVIndicatorModelPtr>& dataArr)
{
    Q_UNUSED(view);
    for (const QVIndicatorModelPtr& item : dataArr)
        if (item->index() >= 0 && item->index() < m_dayMrr.size())
            m_dayMrr[item->index()]->isGray = !item->selected();
    showVisibleCurves();
}

void QVSkewnessCompVc::setSkeType(unsigned type)
{
    m_skeType = type;
    m_coordMenuBtn->setVisible(type != 0);
    chartView()->setSkeType(type);
}

void QVSkewnessCompVc::marketTabViewDidSelectIndex(QVMarketTabView* view, int index)
{
    Q_UNUSED(view);
    // The sign is tested before the cast, as -1 would turn into a huge unsigned value. Example for
    // the axis: with delta (1) chosen, tab 0 sets the chart to 0 while m_coordType stays 1, and a
    // later move to tab 2 gives the chart 1 again.
    if (index < 0 || unsigned(index) == m_skeType)
        return;
    setSkeType(unsigned(index));
    // The combined tab puts the chart on the strike axis; the pane keeps its axis for later.
    chartView()->setCoordType(index == 0 ? 0 : m_coordType);
    skeTypeChangeEvent();
}

// With no curves held there is nothing to filter; the answer to the request is filtered with the
// new kind and axis when it arrives.
void QVSkewnessCompVc::skeTypeChangeEvent()
{
    if (m_dayMrr.isEmpty()) {
        requestData();
        return;
    }
    filtrateDrawData();
    showVisibleCurves();
}

void QVSkewnessCompVc::coordMenuBtnClick()
{
    if (m_skeType == 0)
        return;
    qv::popUpSkewCoordMenu(coordMenu(), m_coordMenuBtn);
}

void QVSkewnessCompVc::coordClickAction(unsigned tag)
{
    const QList<QAction*> items = coordMenu()->actions();
    if (tag < unsigned(items.size()))
        m_coordMenuBtn->setText(items[int(tag)]->text());
    layoutContent(); // the button's width follows its title
    m_coordType = tag;
    chartView()->setCoordType(tag);
    skeTypeChangeEvent();
}

QPoint QVSkewnessCompVc::dateMenuTopRight() const
{
    return m_menuBtn->mapToGlobal(QPoint(m_menuBtn->width() - 5, m_menuBtn->height() + 5));
}

void QVSkewnessCompVc::dateBtnClick()
{
    QMenu* menu = datePickMenu();
    if (menu->actions().isEmpty())
        return;
    const QPoint topRight = dateMenuTopRight();
    // popup takes the menu's top left corner, so its width is subtracted: for a right edge at 900
    // and a menu 120 wide, it opens at 780.
    menu->popup(QPoint(topRight.x() - menu->sizeHint().width(), topRight.y()));
}

void QVSkewnessCompVc::menuItemClick(QAction* item)
{
    if (!item)
        return;
    if (item == m_currentItem) {
        item->setChecked(true); // a checkable item unticks itself on a click
        return;
    }
    // The items are in no exclusive group, so the previous tick is removed by hand to leave one
    // expiry selected.
    if (m_currentItem)
        m_currentItem->setChecked(false);
    item->setChecked(true);
    m_currentItem = item;
    setMenuBtnTitle(item->text());
    requestData();
}

void QVSkewnessCompVc::resizeEvent(QResizeEvent* event)
{
    QVOptionAnalyzeBaseVc::resizeEvent(event);
    layoutContent();
}

void QVSkewnessCompVc::layoutContent()
{
    // A resize can arrive during construction. The axis button is the last part setupUI makes, so
    // once it is set the others exist too.
    if (!m_coordMenuBtn)
        return;
    qv::layoutSkewPane(this, kTitleBarHeight, kLegendHeight, m_menuBtn, m_tabView, m_indicatorView, m_chartView,
                       m_coordMenuBtn);
}
