/*
 * Drives the page around one current underlying, m_searchSelectItem. A choice in the search box
 * enters at stockItemChangedWithSearchItem and runs through selectStock, which updates history,
 * box and panes and sends new requests. The answers return through the two delegate callbacks,
 * which store the lists and push them to the panes that use them, while threeSecondEvent repeats a
 * request whose list is still empty. Panes are held by weak pointers and tested before use.
 * Without an underlying the two list requests do nothing.
 */
#include "analysis/volatility/QVOptionVolAnalyzeVc.h"

#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "analysis/volatility/QVTransactionHoldVc.h"
#include "analysis/volatility/QVVolatiIndexVc.h"
#include "analysis/volatility/QVSkewnessCompVc.h"
#include "analysis/volatility/QVVolatiSkeVc.h"
#include "analysis/volatility/QVVolatiStructVc.h"
#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/us_option.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

qv::ThemeColor pageTheme(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// A view with a 1-point border in the given theme colour.
QVBaseView* borderedView(QWidget* parent, const char* borderColor)
{
    auto* v = new QVBaseView(parent);
    const QString name = QString::fromLatin1(borderColor);
    v->setDrawBlock([v, name](QPainter& p) {
        p.setPen(QPen(qv::skinColor(name), 1));
        p.setBrush(Qt::NoBrush);
        // Half a point in from each edge centres the 1-point pen on the outermost pixels: in a
        // view 100 wide the rectangle runs from 0.5 to 99.5, so the line covers 0 to 1 and 99 to
        // 100.
        p.drawRect(QRectF(v->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
    return v;
}

} // namespace

QVOptionVolAnalyzeVc::QVOptionVolAnalyzeVc(QWidget* parent) : QWidget(parent)
{
    setUpUI();
}

QVOptionVolAnalyzeVc::~QVOptionVolAnalyzeVc() = default;

// m_manager is stored first because both getters read it when they build a handler; the explicit
// calls also reach handlers that were built earlier.
void QVOptionVolAnalyzeVc::setSocketManager(QVSocketManager* manager)
{
    m_manager = manager;
    requestHandle().setSocketManager(manager);
    handle().setSocketManager(manager);
}

// Built on first use with the page as its delegate. A connection known by then is applied here, a
// later one by setSocketManager.
QVStrategyReqHandler& QVOptionVolAnalyzeVc::requestHandle()
{
    if (!m_requestHandle) {
        m_requestHandle = QVStrategyReqHandler::strategyReqHandlerForDelegate(this);
        if (m_manager)
            m_requestHandle->setSocketManager(m_manager);
    }
    return *m_requestHandle;
}

QVOptionAnalyzeHandle& QVOptionVolAnalyzeVc::handle()
{
    if (!m_handle) {
        m_handle = std::make_unique<QVOptionAnalyzeHandle>();
        m_handle->setDelegate(this);
        if (m_manager)
            m_handle->setSocketManager(m_manager);
    }
    return *m_handle;
}

QVVolatiIndexVc* QVOptionVolAnalyzeVc::volatiIdxVc() const
{
    return qobject_cast<QVVolatiIndexVc*>(m_panes[IndexPane].data());
}

// Visits the panes in the order of the Pane values. The QPointer test skips a slot not yet filled
// or whose pane was destroyed.
template <class F>
void QVOptionVolAnalyzeVc::forEachPane(F&& f)
{
    for (const QPointer<QVOptionAnalyzeBaseVc>& pane : m_panes)
        if (pane)
            f(*pane);
}

void QVOptionVolAnalyzeVc::setUpUI()
{
    // 1. Colours.
    setAutoFillBackground(true);
    auto paintBackground = [this] {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        setPalette(pal);
    };
    paintBackground();
    qv::followTheme(this, paintBackground);
    m_lineView = new QVBaseView(this);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_lineView->setBackgroundColor(pageTheme("kTheme_l_main"));
    m_optionBtn = new QPushButton(QVLocalizedString("更多筛选..."), this);
    m_optionBtn->setObjectName(QStringLiteral("optionBtn"));
    m_optionBtn->setFlat(true);
    m_optionBtn->setCursor(Qt::PointingHandCursor);
    auto paintLink = [this] {
        m_optionBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
                                       .arg(qv::skinColor(QStringLiteral("kTheme_t_link")).name()));
    };
    paintLink();
    qv::followTheme(m_optionBtn, paintLink);
    connect(m_optionBtn, &QPushButton::clicked, this, [this] { optionBtnClickEvent(); });

    // 2. The search box, for US securities only.
    m_searchViewBgView = borderedView(this, "kTheme_trade_borderColor");
    m_searchViewBgView->setObjectName(QStringLiteral("searchViewBgView"));
    // The box has a Qt parent and is also owned by a unique_ptr. That works because members are
    // destroyed before QWidget deletes its children: the box takes itself off the parent's list,
    // so it is deleted once.
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 3, m_searchViewBgView);
    m_stockSearchVc->setMarketType(2);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setSupportSectionStocks(false);
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("代码/简拼"));
    m_stockSearchVc->setBorderColor(qv::ThemeColor(QColor(Qt::transparent)));
    auto* searchLayout = new QVBoxLayout(m_searchViewBgView);
    searchLayout->setContentsMargins(1, 1, 1, 1);
    searchLayout->addWidget(m_stockSearchVc.get());

    m_containView = new QWidget(this);
    m_containView->setObjectName(QStringLiteral("containView"));
    for (int i = 0; i < PaneCount; ++i)
        m_holders[size_t(i)] = borderedView(m_containView, "kTheme_l_main");

    // 3. The initial underlying; 4. the most recent stored one replaces it.
    if (const QVDataCenter::StockPtr tsla = QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("TSLA")))
        m_searchSelectItem = QVStockItem::itemWithItem(*tsla);
    // Has to run before readHistoryStocks(), which builds the drop-down from m_historyItems. If
    // neither the lookup above nor the history gives a stock, the underlying stays empty.
    readHistoryStocksFromPreference();
    if (!m_historyItems.isEmpty())
        m_searchSelectItem = m_historyItems.first();
    if (m_searchSelectItem)
        showInSearchBox(*m_searchSelectItem);
    // 5. The drop-down list; 6. expiries and strikes.
    readHistoryStocks();
    requestDueDate();
    requestStrkePriceData();
    // 7. The panes, told the underlying, then asked.
    createPanes();
    // The underlying goes first: a pane such as QVSkewnessCompVc returns from requestData() at
    // once while it has no stock.
    forEachPane([this](QVOptionAnalyzeBaseVc& p) { p.setStockItem(m_searchSelectItem); });
    requestData();
    // 8. The keyboard goes to the page once it is on screen.
    QTimer::singleShot(400, this, [this] {
        if (window() && isVisible())
            setFocus(Qt::OtherFocusReason);
    });
}

void QVOptionVolAnalyzeVc::createPanes()
{
    // Each pane fills its bordered holder (inside the border).
    auto place = [this](Pane which, QVOptionAnalyzeBaseVc* pane) {
        // The pane is created without a parent, so setParent hands its ownership to the holder.
        // The slot in m_panes is a QPointer and turns null by itself when the pane is deleted.
        QVBaseView* h = m_holders[size_t(which)];
        pane->setParent(h);
        auto* layout = new QVBoxLayout(h);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(pane);
        m_panes[size_t(which)] = pane;
    };
    auto* index = new QVVolatiIndexVc;
    index->setObjectName(QStringLiteral("volatiIdxVc"));
    place(IndexPane, index);
    auto* putCall = new QVTransactionHoldVc;
    putCall->setObjectName(QStringLiteral("transactionHoldVc"));
    place(PutCallPane, putCall);
    auto* skew = new QVVolatiSkeVc;
    skew->setObjectName(QStringLiteral("volatiSkeVc"));
    place(SkewPane, skew);
    auto* structure = new QVVolatiStructVc;
    structure->setObjectName(QStringLiteral("volatiStructVc"));
    place(StructPane, structure);
    auto* comparison = new QVSkewnessCompVc;
    comparison->setObjectName(QStringLiteral("skewnessCompVc"));
    place(SkewCompPane, comparison);
}

void QVOptionVolAnalyzeVc::requestData()
{
    // Puts the next minute flag a full 20 ticks away, so panes that have just asked are not told
    // to refresh moments later.
    m_refreshCount = 0;
    forEachPane([](QVOptionAnalyzeBaseVc& p) { p.requestData(); });
}

void QVOptionVolAnalyzeVc::requestDueDate()
{
    if (m_searchSelectItem && !m_searchSelectItem->securityCode().isEmpty())
        requestHandle().reqOptionListFor(*m_searchSelectItem, nullptr);
}

void QVOptionVolAnalyzeVc::requestStrkePriceData()
{
    if (m_searchSelectItem)
        handle().requestVolatiStructDataWithCode(m_searchSelectItem->securityCode(), {});
}

// The order matters. Dropping the old expiries makes the tick ask until new ones arrive. The code
// is compared before m_searchSelectItem is overwritten; choosing the same security again leaves
// the history alone but still asks for everything anew. The panes get the item before they are
// asked, and the drop-down is rebuilt from the updated history.
void QVOptionVolAnalyzeVc::selectStock(const QVStockItem& item)
{
    m_expireDates.clear();
    if (!m_searchSelectItem || item.securityCode() != m_searchSelectItem->securityCode())
        qv::volanalyze::addToHistory(m_historyItems, item);
    m_searchSelectItem = item;
    showInSearchBox(item);
    forEachPane([&item](QVOptionAnalyzeBaseVc& p) { p.setStockItem(item); });
    requestData();
    requestDueDate();
    requestStrkePriceData();
    readHistoryStocks();
}

void QVOptionVolAnalyzeVc::showInSearchBox(const QVStockItem& item)
{
    auto model = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
        item.securityCode(), item.name(), item.dataType()));
    m_stockSearchVc->setCurrentItem(model);
}

void QVOptionVolAnalyzeVc::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    // Saving follows selectStock so that the stored list includes the new choice. selectStock
    // called directly changes the history in memory and writes nothing.
    selectStock(QVStockItem::itemWithItem(*entry));
    saveHistoryStockToPreference();
}

void QVOptionVolAnalyzeVc::readHistoryStocksFromPreference()
{
    if (!m_historyItems.isEmpty())
        return;
    // Reached with an empty list only, so stored entries cannot overwrite choices already held in
    // memory.
    const QVariant stored =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(qv::volanalyze::kHistoryStockItemsKey));
    m_historyItems = qv::volanalyze::historyFromPreference(stored);
}

void QVOptionVolAnalyzeVc::saveHistoryStockToPreference()
{
    QVPreferenceManager::setPreferenceValue(qv::volanalyze::historyToPreference(m_historyItems),
                                            QString::fromLatin1(qv::volanalyze::kHistoryStockItemsKey));
}

void QVOptionVolAnalyzeVc::readHistoryStocks()
{
    QVStockSearchVc::ModelList list;
    for (const QVStockItem& item : m_historyItems) {
        auto m = std::make_shared<QVStockModel>(
            QVStockItem::itemWithCode<QVStockModel>(item.securityCode(), item.name(), item.dataType()));
        // The item's name() fills both name fields, so the entry reads the same whichever of them
        // is shown.
        m->setCnName(item.name());
        m->setFtName(item.name());
        list << m;
    }
    m_stockSearchVc->setDropShowStocks(list);
}

// An answer without expiries leaves the held list and the panes alone. The comparison pane also
// needs updateExpireDateView(), which rebuilds its menu, picks the first expiry and sends that
// pane's request.
void QVOptionVolAnalyzeVc::strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2& frame,
                                                        bool)
{
    QList<QVOptionExpireDayModelPtr> dates = qv::volanalyze::expireDatesFromFrame(frame);
    if (dates.isEmpty())
        return;
    m_expireDates = dates;
    if (QVOptionAnalyzeBaseVc* skew = m_panes[SkewPane])
        skew->setExpireDates(m_expireDates);
    if (QVOptionAnalyzeBaseVc* comp = m_panes[SkewCompPane]) {
        comp->setExpireDates(m_expireDates);
        comp->updateExpireDateView();
    }
}

void QVOptionVolAnalyzeVc::valatiStructCallbackWithResponse(const HqUsoptionVolatilityStructureResponse* response)
{
    if (!response)
        return;
    auto list = qv::volanalyze::strikeListFromAnswer(*response);
    if (!list)
        return;
    // Stored before it is handed on, so threeSecondEvent can fall back on the page's copy when the
    // term structure pane is gone.
    m_strikeList = std::move(list);
    if (QVOptionAnalyzeBaseVc* structure = m_panes[StructPane])
        structure->setStrPriceArr(m_strikeList->prices, m_strikeList->selected, m_strikeList->priceIdx);
}

void QVOptionVolAnalyzeVc::threeSecondEvent()
{
    if (m_expireDates.isEmpty())
        requestDueDate();
    // The term structure pane's strikes decide; without that pane, the page's own last list.
    const QVOptionAnalyzeBaseVc* structure = m_panes[StructPane];
    if (structure ? structure->strikePriceArr().isEmpty() : (!m_strikeList || m_strikeList->prices.isEmpty()))
        requestStrkePriceData();
    // Ticks 1 to 19 after a restart give false and the 20th gives true, which is 60 seconds at 3
    // seconds a tick; the counter then starts again from 0.
    const bool minute = ++m_refreshCount % 20 == 0;
    if (minute)
        m_refreshCount = 0;
    forEachPane([minute](QVOptionAnalyzeBaseVc& p) { p.refreshEvent(minute); });
}

void QVOptionVolAnalyzeVc::optionBtnClickEvent()
{
    if (m_searchSelectItem && jumpToUsOptionWithStock)
        jumpToUsOptionWithStock(*m_searchSelectItem, QString());
}

// The services take the data centre's shared stock record, not the page's own item, so it is
// looked up by code and type; without a record neither service is called. The group passed on
// holds just this stock.
void QVOptionVolAnalyzeVc::sendDataToMainWindow()
{
    if (!m_searchSelectItem)
        return;
    const auto& services = qv::MarketListServices::current();
    const QVDataCenter::StockPtr stock = QVDataCenter::shareInstance().getStockWithStockCode(
        m_searchSelectItem->securityCode(), m_searchSelectItem->dataType());
    if (!stock)
        return;
    if (services.setCurrentSelectedStockItem)
        services.setCurrentSelectedStockItem(stock);
    if (services.setOptionalGroupInfo)
        services.setOptionalGroupInfo({{QStringLiteral("isOptionMarketType"), false},
                                       {QStringLiteral("isSystemGroup"), true},
                                       {QStringLiteral("selectItems"), QVariantList{QVariant::fromValue(stock)}},
                                       {QStringLiteral("groupId"), QString()}});
}

void QVOptionVolAnalyzeVc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. It must not restart the visit's clock.
    if (event->spontaneous())
        return;
    m_userEnterDate = QDateTime::currentDateTimeUtc();
    sendDataToMainWindow();
}

void QVOptionVolAnalyzeVc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_userEnterDate)
        return;
    // Shown at 10:00:00.0 and hidden at 10:01:30.5, the visit is 90500 ms and 90.5 seconds are
    // reported. The reset below keeps a second hide without a show from being counted.
    const double seconds = double(m_userEnterDate->msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
    m_userEnterDate.reset();
    QVZHelper::defaultHelper().dataCollectTimeLengthForKey(seconds, QStringLiteral("VolatilityAnalysis_view"));
}

void QVOptionVolAnalyzeVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    const int w = width(), h = height();
    m_searchViewBgView->setGeometry(10, 8, 200, 26);
    const int linkWidth = m_optionBtn->sizeHint().width();
    // The search box ends at 10 + 200 = 210, so the link starts no further left than 220. In a
    // page 800 wide, a link of 90 starts at 800 - 90 - 12 = 698.
    m_optionBtn->setGeometry(std::max(220, w - linkWidth - 12), 8, linkWidth, 26);
    m_lineView->setGeometry(0, kTopBarHeight - 1, w, 1);
    m_containView->setGeometry(kGap, kTopBarHeight + kGap, std::max(0, w - 2 * kGap),
                               std::max(0, h - kTopBarHeight - 2 * kGap));
    layoutHolders();
}

// The 26 is two gaps of 13 and has to follow kGap. With W = 974 and H = 632, row is 606 / 3 = 202,
// so the index pane is 2 * 202 + 13 = 417 high and put/call starts at 430. The left column is 961
// * 5 / 9, rounded to 534, and the right one starts at 547 with 427 left. The comparison pane also
// starts at 430. The bottom pane of each column takes the height that remains, so rounding leaves
// no strip uncovered.
void QVOptionVolAnalyzeVc::layoutHolders()
{
    const int H = m_containView->height(), W = m_containView->width();
    const double row = (H - 26) / 3.0;
    const int indexHeight = int(std::lround(2 * row + kGap));
    const int leftWidth = int(std::lround((W - kGap) * 5.0 / 9.0));
    const int rowHeight = int(std::lround(row));
    m_holders[IndexPane]->setGeometry(0, 0, leftWidth, indexHeight);
    m_holders[PutCallPane]->setGeometry(0, indexHeight + kGap, leftWidth, std::max(0, H - indexHeight - kGap));
    const int rightX = leftWidth + kGap, rightWidth = std::max(0, W - rightX);
    m_holders[SkewPane]->setGeometry(rightX, 0, rightWidth, rowHeight);
    m_holders[StructPane]->setGeometry(rightX, rowHeight + kGap, rightWidth, rowHeight);
    const int compY = 2 * (rowHeight + kGap);
    m_holders[SkewCompPane]->setGeometry(rightX, compY, rightWidth, std::max(0, H - compY));
}
