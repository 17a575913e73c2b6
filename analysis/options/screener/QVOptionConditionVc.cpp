/*
 * Stacks a search box, a price line and pickers in one column and turns what they report into
 * delegate calls. Construction creates the child views, places them, and then selects option 0 in
 * each picker, so the first reports leave before the constructor returns. An underlying arrives in
 * two ways, pushed by the host through configStockItem or reported by the search box, and both
 * paths update m_currentStock and the price line. The ordered id list drives layout and size hint,
 * while the hash finds a picker by its id.
 */
#include "analysis/options/screener/QVOptionConditionVc.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

namespace {

// Shared by the description that names the picker and by the test in setupUI that leaves it out in
// combination mode; the two must agree.
const QString kModeTypeKey = QStringLiteral("kModeTypeKey");

} // namespace

QVOptionConditionVc* QVOptionConditionVc::conditionVcWithSource(bool isConbinAnalyze, QVOptionConditionVcDelegate* delegate,
                                                                QWidget* parent)
{
    return new QVOptionConditionVc(isConbinAnalyze, delegate, parent);
}

QVOptionConditionVc::QVOptionConditionVc(bool isConbinAnalyze, QVOptionConditionVcDelegate* delegate, QWidget* parent)
    : QWidget(parent), m_isConbinAnalyze(isConbinAnalyze), m_delegate(delegate)
{
    setObjectName(QStringLiteral("QVOptionConditionVc"));
    setupUI();
}

QVOptionConditionVc::~QVOptionConditionVc() = default;

// List order is the order from top to bottom. A title's place in selTitles is the index reported
// to the delegate, so 看跌期权 is sent as kTypeKey with 2; reordering titles changes what an index
// means to the host.
QList<QVOptionConditionVc::PickerDescription> QVOptionConditionVc::pickerDescriptions()
{
    const QString all = QVLocalizedString("全部");
    const QString in = QVLocalizedString("价内");
    const QString out = QVLocalizedString("价外");
    return {
        {kModeTypeKey, QVLocalizedString("期权链视图"), {QVLocalizedString("标签模式"), QVLocalizedString("列表模式")}},
        {QStringLiteral("kTypeKey"), QVLocalizedString("类型"), {all, QVLocalizedString("看涨期权"), QVLocalizedString("看跌期权")}},
        {QStringLiteral("kPriceTypeKey"), QStringLiteral("%1/%2").arg(in, out), {all, in, out}},
    };
}

int QVOptionConditionVc::pickerOptionWidth()
{
    return QVClientConfig::shareClientConfig().localizedType() == 2 ? 100 : 80;
}

void QVOptionConditionVc::setupUI()
{
    m_searchBgView = new QVBaseView(this);
    m_searchBgView->setObjectName(QStringLiteral("searchBgView"));
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole stroke inside
    // the view: a 256 x 26 box draws a 255 x 25 rectangle. The colour is looked up at each paint.
    m_searchBgView->setDrawBlock([view = m_searchBgView](QPainter& p) {
        p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_trade_borderColor")), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(view->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
    setupSearchView();

    m_moreBtn = new QVButton(QVLocalizedString("更多筛选..."), QPixmap(), false, this);
    m_moreBtn->setObjectName(QStringLiteral("moreBtn"));
    m_moreBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_link")));
    connect(m_moreBtn, &QVButton::clicked, this, [this] { moreBtnClickEvent(); });
    // The button exists in both modes and is merely hidden in screener mode, so layoutUI can place
    // it without a null check.
    m_moreBtn->setVisible(m_isConbinAnalyze);

    m_realTimePriceView = new QVRealTimePriceView(0, this);
    m_realTimePriceView->setDelegate(this);

    const qv::ThemeColor tMain = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    const qv::ThemeColor tSecond = qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary"));
    for (const PickerDescription& d : pickerDescriptions()) {
        // A skipped picker enters neither the map nor the id list: the others close up in the
        // layout, and selecting by this id does nothing.
        if (m_isConbinAnalyze && d.viewID == kModeTypeKey)
            continue;
        QVPickerView* picker = QVPickerView::pickerViewWithStyle(0, d.selTitles, tMain, this);
        picker->setObjectName(d.viewID);
        picker->setDelegate(this);
        picker->titleLabel()->setText(d.title);
        picker->titleLabel()->setTextColor(tSecond);
        picker->setViewID(d.viewID);
        m_pickerViewMap.insert(d.viewID, picker);
        // QHash keeps no order, so the list alone remembers which picker comes first.
        m_pickerIDs << d.viewID;
    }
    layoutUI();
    // Each picker starts at its first option and says so (a delegate given at creation hears it).
    for (const QString& id : std::as_const(m_pickerIDs))
        m_pickerViewMap.value(id)->selectBtnWithIndexSet({0});
}

void QVOptionConditionVc::setupSearchView()
{
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 3, m_searchBgView);
    // The frame is drawn by the background view, so the search box's own border is made invisible.
    m_stockSearchVc->setBorderColor(QColor(Qt::transparent));
    m_stockSearchVc->setFollowTheme(true);
    m_stockSearchVc->setMarketType(kUSMarket);
    m_stockSearchVc->setStockTypes({0, 4, 1, 202, 203});
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setSupportSectionStocks(false);
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("代码/简拼"));
}

// Repeats the arithmetic of layoutUI, and the two must change together. With three pickers the
// bottom is 12 + 26 + 8 + 20 = 66, then 62, 66 and 66 more give 260, and the margin makes 272.
// With two pickers the height is 206.
QSize QVOptionConditionVc::sizeHint() const
{
    int bottom = kMargin + kSearchHeight + 8 + 20;
    for (int i = 0; i < m_pickerIDs.size(); ++i)
        bottom += (i == 0 ? 20 : 24) + kPickerHeight;
    int width = kMargin * 2 + kScreenerSearchWidth;
    if (m_isConbinAnalyze)
        width = std::max(width, kMargin + kCombinSearchWidth + 9 + moreBtnWidth() + kMargin);
    return {width, bottom + kMargin};
}

int QVOptionConditionVc::moreBtnWidth() const
{
    // The button has no size of its own: its title's width and a margin.
    return QFontMetrics(m_moreBtn->lblTitle()->font()).horizontalAdvance(m_moreBtn->title()) + 8;
}

void QVOptionConditionVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QVOptionConditionVc::layoutUI()
{
    const int searchW = m_isConbinAnalyze ? kCombinSearchWidth : kScreenerSearchWidth;
    m_searchBgView->setGeometry(kMargin, kMargin, searchW, kSearchHeight);
    // One pixel is left free on each side so that the search box does not cover the frame.
    m_stockSearchVc->setGeometry(1, 1, searchW - 2, kSearchHeight - 2);
    // QRect::right() is the last pixel inside the box, so adding 9 leaves 8 clear pixels: in
    // combination mode the box ends at 211 and the button starts at 220. The + 1 after bottom()
    // below has the same cause.
    m_moreBtn->setGeometry(m_searchBgView->geometry().right() + 9, kMargin, moreBtnWidth(), kSearchHeight);
    const int priceTop = m_searchBgView->geometry().bottom() + 1 + 8;
    m_realTimePriceView->setGeometry(kMargin, priceTop, std::max(0, width() - kMargin), 20);
    int top = priceTop + 20;
    for (int i = 0; i < m_pickerIDs.size(); ++i) {
        QVPickerView* picker = m_pickerViewMap.value(m_pickerIDs[i]);
        top += i == 0 ? 20 : 24;
        // Each option's share, widened where the titles side by side need more (a cut "标签模式").
        const int optionsWidth = int(picker->buttonArr().size()) * pickerOptionWidth();
        picker->setGeometry(kMargin, top, std::max(optionsWidth, picker->sizeHint().width()), kPickerHeight);
        top += kPickerHeight;
    }
}

// Updates the panel without calling its delegate directly, so a host can push a stock from inside
// its own search callback. The search box receives a separate copy and does not share
// m_currentStock.
void QVOptionConditionVc::configStockItem(const QVStockItem& item)
{
    if (!QVStockItem::isEffective(&item))
        return;
    m_currentStock = QVStockItem::itemWithItem<QVStockModel>(item);
    m_realTimePriceView->setItem(item);
    m_stockSearchVc->setCurrentItem(std::make_shared<QVStockModel>(*m_currentStock));
}

// The names are written into the caller's own models, since the list holds shared pointers. Null
// entries are skipped here but stay in the list passed on.
void QVOptionConditionVc::configHistoryItems(const QVStockModel::ModelList& items)
{
    for (const auto& model : items) {
        if (!model)
            continue;
        const QString name = model->name();
        model->setCnName(name);
        model->setFtName(name);
        model->setEnName(name);
    }
    m_stockSearchVc->setDropShowStocks(items);
}

// An unknown id finds a null picker and is ignored, as is the view mode id in combination mode.
void QVOptionConditionVc::selectConditionView(const QString& conditionID, const std::set<int>& indexes)
{
    if (conditionID.isEmpty() || indexes.empty())
        return;
    if (QVPickerView* picker = m_pickerViewMap.value(conditionID))
        picker->selectBtnWithIndexSet(indexes);
}

void QVOptionConditionVc::refreshAction()
{
    m_realTimePriceView->refreshDataWithNeedForceRefresh(false);
}

void QVOptionConditionVc::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    QVOptionConditionVcDelegate* d = m_delegate.get();
    if (!entry || !d || !d->handlesSearchStockChange())
        return;
    const QVStockModel stock = QVStockItem::itemWithItem<QVStockModel>(*entry);
    // Set before the host is told, so a host that reads currentStock() during the call sees the
    // new underlying.
    m_currentStock = stock;
    // The host owns the panel and may delete it during the callback; the guarded pointer keeps the
    // price line from being touched afterwards.
    QPointer<QVOptionConditionVc> self(this);
    d->conditionVcSearchStockChangedWithStock(this, stock);
    if (self)
        m_realTimePriceView->setItem(stock);
}

void QVOptionConditionVc::pickerViewSelectDidChanged(QVPickerView* picker, const std::set<int>& selectIndexs)
{
    // The empty check also protects the dereference of begin() below. std::set is sorted, so a
    // selection of {1, 2} reports 1.
    if (!picker || selectIndexs.empty())
        return;
    if (QVOptionConditionVcDelegate* d = m_delegate.get())
        d->conditionVcConditionChangedWithConditionID(this, picker->viewID(), quint64(*selectIndexs.begin()));
}

void QVOptionConditionVc::realTimePriceViewDidPriceChanged(QVRealTimePriceView*, const QString& lastPrice)
{
    if (QVOptionConditionVcDelegate* d = m_delegate.get())
        d->conditionVcDidPriceChanged(this, lastPrice);
}

void QVOptionConditionVc::moreBtnClickEvent()
{
    // The stock is an empty optional until an underlying has been set, and the host has to expect
    // that.
    if (QVOptionConditionVcDelegate* d = m_delegate.get())
        d->conditionVcMoreBtnClickWithStock(this, m_currentStock);
}
