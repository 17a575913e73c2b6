/*
 * Draws the buy and sell sides of one security's order book in two tables, under a title strip
 * with depth buttons and a bar that splits the two first-level quantities. Snapshots and one-sided
 * pushes come in through the feed's callbacks, replace the stored levels, and reach the cells
 * through reloadSide and configCell. m_codeChange drives the full cycle in resetWithStock: drop
 * the subscription, blank the view and ask for a snapshot, whose answer then starts the pushes.
 * Push redraws are spaced by a tick shared with other books or, without one, by the view's own
 * throttle. The subscription and the observers are tied to showEvent and hideEvent.
 */
#include "quote/QVStockFiveLevView.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/FiveLevBookViews.h"
#include "quote/FiveLevTableView.h"
#include "models/quote/BookMomentTick.h"
#include "quote/model/FiveLevServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

using qv::FiveLevRules;

QColor stockFiveLevSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

const QString kStockFiveLevPlaceholder = QStringLiteral("--");
// Stands in the volume field of a row without a level; configCell writes it first and refreshData
// runs over it only when the row has a record.
const QString kStockFiveLevNoOrders = QStringLiteral("()");

// Places a widget at a size it keeps: a child whose size is fixed asks its parent for no new
// layout when its contents change.
void placeFixed(QWidget* w, const QRect& r)
{
    w->setFixedSize(r.size());
    w->move(r.topLeft());
}

} // namespace

// The views come first because both the depth and the button state write into them. The depth is
// settled before updateBtnState, which picks titles and button images from m_showLevType.
QVStockFiveLevView::QVStockFiveLevView(qint64 marketType, bool needSimpleStyle, QWidget* parent)
    : QWidget(parent), m_feed(FiveLevFeed::Style::StockPage), m_marketType(marketType),
      m_isSimpleStyle(needSimpleStyle)
{
    buildViews();
    // The lambdas hold a bare this; the feed is a member, so it cannot outlive the view they point
    // to.
    m_feed.onSnapshot = [this](const HqLevelListDataResponse& a) { levDataCallBack(a); };
    m_feed.onPush = [this](bool isBuy, const OrderBookFullNotify& p) { fullNotifyPushCallback(isBuy, p); };
    applyLevType(FiveLevRules::kFiveLevels);
    if (m_isSimpleStyle)
        changeFiveSimpleStyle(true);
    updateBtnState();
    qv::followTheme(this, [this] { setUpColor(); });
}

// Everything that could still call back into the view is cut here: the shared tick, the
// notifications, the push subscription and a pending trailing redraw.
QVStockFiveLevView::~QVStockFiveLevView()
{
    leaveBookMoment();
    // Does nothing when the view was hidden before, since hideEvent has already removed the
    // observers.
    observe(false);
    m_feed.unSubscribeTradeLvlData();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    if (m_delayModel)
        m_delayModel->cancelDelayAction();
}

// The view is made without a parent, so the returned pointer is its only owner. If it is later put
// under a parent widget, the pointer has to be released or destroyed before that parent, because
// Qt deletes children with their parent.
std::unique_ptr<QVStockFiveLevView> QVStockFiveLevView::tradeLevVCMarketType(qint64 marketType, bool needSimpleStyle)
{
    return std::make_unique<QVStockFiveLevView>(marketType, needSimpleStyle);
}

void QVStockFiveLevView::buildViews()
{
    setMinimumSize(200, kTitleHeight + kBarHeight + FiveLevTableView::kRowHeight);
    m_topBgView = new QVBaseView(this);
    static_cast<QVBaseView*>(m_topBgView)->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_tit")));
    m_lblLeftTips = new QVLabel(m_topBgView);
    m_lblRightTips = new QVLabel(m_topBgView);
    for (QVLabel* l : {m_lblLeftTips, m_lblRightTips})
        l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    // The three buttons share one handler, which receives a number of levels (1, 5 or 10) and not
    // a show type; selectLevels converts it.
    const auto select = [this](int levels) { selectLevels(levels); };
    m_btnLev1 = qv::makeDepthButton(m_topBgView, this, 1, select);
    m_btnLev5 = qv::makeDepthButton(m_topBgView, this, 5, select);
    m_btnLev10 = qv::makeDepthButton(m_topBgView, this, 10, select);

    m_buy1PercentView = new QVBaseView(this);
    m_sell1PercentView = new QVBaseView(this);
    m_buy1PercentView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_buyBg")));
    m_sell1PercentView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_sellBg")));
    m_lblBuy1Percent = new QVLabel(this);
    m_lblSell1Percent = new QVLabel(this);
    m_lblSell1Percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The shares in the buy and sell words' colours, which read on both bars' fills.
    m_lblBuy1Percent->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_buy_text")));
    m_lblSell1Percent->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_sell_text")));
    for (QVLabel* l : {m_lblBuy1Percent, m_lblSell1Percent}) {
        QFont f = l->font();
        qv::setFontPixels(f, 10);
        l->setFont(f);
        l->setText(QStringLiteral("0.00%"));
    }

    m_buyPriceView = new QVBaseView(this);
    m_sellPriceView = new QVBaseView(this);
    m_buyPriceTxt = new QVLabel(m_buyPriceView);
    m_sellPriceTxt = new QVLabel(m_sellPriceView);
    for (QVLabel* l : {m_buyPriceTxt, m_sellPriceTxt})
        l->setAlignment(Qt::AlignCenter);

    m_buyTable = new FiveLevTableView(this);
    m_sellTable = new FiveLevTableView(this);
    m_buyTable->setTableBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_sellTable->setTableBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_level_sell_bg")));
    for (FiveLevTableView* t : {m_buyTable, m_sellTable}) {
        const bool isBuy = t == m_buyTable;
        t->setEventDelegate(this);
        // Cells are made once for the largest depth. A change of depth only alters how many rows
        // are shown, so no cell is created or replaced later.
        for (int row = 0; row < FiveLevTableView::kMaxRows; ++row) {
            auto* cell = new FiveLevCellView(m_marketType == 0 ? FiveLevCellView::kHongKong : FiveLevCellView::kUs);
            cell->setIsBuyLev(isBuy);
            t->setCell(row, cell);
        }
    }
    setUpColor();
}

// The tables' shown rows, their height, the minimum height and the redraw loop all take their
// count from here, which keeps them in step.
int QVStockFiveLevView::rowsPerSide() const
{
    return FiveLevRules::stockPageRows(m_showLevType, m_marketType);
}

FiveLevCellView* QVStockFiveLevView::cellAt(bool isBuy, int row) const
{
    // The cast holds because buildViews puts nothing but FiveLevCellView objects into the two
    // tables.
    return static_cast<FiveLevCellView*>((isBuy ? m_buyTable : m_sellTable)->cell(row));
}

// Any number other than 1 and 10 gives the five-level button.
HoverButton* QVStockFiveLevView::levelButton(int levels) const
{
    return levels == 1 ? m_btnLev1 : levels == 10 ? m_btnLev10 : m_btnLev5;
}

QString QVStockFiveLevView::buyPriceText() const
{
    return m_buyPriceTxt->text();
}

QString QVStockFiveLevView::sellPriceText() const
{
    return m_sellPriceTxt->text();
}

// The clock is kept as well as passed on, because the throttle may not exist yet and takes it when
// it is first made.
void QVStockFiveLevView::setClock(DelayTimeModel::Clock clock)
{
    m_clock = std::move(clock);
    if (m_delayModel)
        m_delayModel->setClock(m_clock);
}

// Made at the first push that needs it; a book that draws with a shared tick may never create one.
DelayTimeModel& QVStockFiveLevView::throttle()
{
    std::unique_ptr<DelayTimeModel>& d = m_delayModel;
    if (!d) {
        d = std::make_unique<DelayTimeModel>(this);
        if (m_clock)
            d->setClock(m_clock);
    }
    return *d;
}

void QVStockFiveLevView::joinBookMoment(BookMomentTick* tick)
{
    // Joining the same tick again must not leave and rejoin, but a tick that no longer counts this
    // view as a member is joined anew.
    if (tick && tick == m_moment && tick->hasMember(m_momentMember))
        return;
    // leaveBookMoment clears the waiting flags, so they are saved around it; otherwise a side
    // pushed but not yet drawn would stay stale until its next push.
    const bool buyWaiting = m_buyWaiting, sellWaiting = m_sellWaiting;
    leaveBookMoment();
    if (!tick)
        return;
    m_buyWaiting = buyWaiting;
    m_sellWaiting = sellWaiting;
    m_moment = tick;
    // The interval is passed as a function, so the tick can read the current push interval instead
    // of the one valid at joining.
    m_momentMember = tick->join([] { return FiveLevFeed::pushInterval(kPushFloor); }, [this] { redrawAtMoment(); });
    // A trailing reload of the book's own throttle comes with the shared tick now.
    if (m_delayModel && m_delayModel->isDelaying())
        m_delayModel->cancelDelayAction();
    // Sides carried over from the old arrangement have lost their pending redraw, so the new tick
    // is told that there is something to draw.
    if (m_buyWaiting || m_sellWaiting)
        tick->changed(m_momentMember);
}

// A shown view with a security joins the tick shared for that code; a hidden view, or one without
// a security, lets it go.
void QVStockFiveLevView::followSharedMoment(bool shown)
{
    const QString code = shown ? m_feed.stockItem().securityCode() : QString();
    if (code.isEmpty()) {
        // Only the shared tick is left here. A different tick given through joinBookMoment stays
        // joined when the view is hidden.
        if (m_sharedMoment && m_moment == m_sharedMoment.get())
            leaveBookMoment();
        m_sharedMoment.reset();
        return;
    }
    if (std::shared_ptr<BookMomentTick> tick = BookMomentTick::sharedTickToJoin(code, m_sharedMoment, m_moment, m_momentMember)) {
        // Joining comes before the pointer is replaced: joinBookMoment leaves the old tick through
        // the raw m_moment, and m_sharedMoment may be what keeps that old tick alive.
        joinBookMoment(tick.get());
        m_sharedMoment = std::move(tick);
    }
}

void QVStockFiveLevView::leaveBookMoment()
{
    if (m_moment)
        m_moment->leave(m_momentMember);
    m_moment = nullptr;
    m_momentMember = 0;
    // With no tick left to call redrawAtMoment, a flag kept here would make a later redraw draw a
    // side for a push of the past.
    m_buyWaiting = m_sellWaiting = false;
}

void QVStockFiveLevView::redrawAtMoment()
{
    // The flags are copied and cleared before drawing, so a side marked again while the redraw
    // runs keeps its mark. Both the shared tick and the view's own throttle end up here.
    const bool buy = m_buyWaiting, sell = m_sellWaiting;
    m_buyWaiting = m_sellWaiting = false;
    if (buy)
        reloadSide(true);
    if (sell)
        reloadSide(false);
}

// ---- Security, refresh and depth ----

void QVStockFiveLevView::setStockItem(const QVStockItem& stock)
{
    m_feed.setStockItem(stock);
    m_marketType = m_feed.stockItem().marketType();
    // A hidden view does not join now; showEvent does it with the security set by then.
    if (isVisible())
        followSharedMoment(true);
}

void QVStockFiveLevView::resetWithStock(const QVStockItem* stock)
{
    // Null, or a security with the same code, means a refresh of the current one. Callers that
    // want a full reset for the same code set m_codeChange first, as showEvent does.
    if (stock && stock->securityCode() != m_feed.stockItem().securityCode()) {
        m_codeChange = true;
        setStockItem(*stock);
        // The listing flags belong to the previous security and stay false until the new snapshot
        // brings its own.
        m_isTodayListing = false;
        m_isHKWarrantTodayListing = false;
    }
    // Returning here leaves m_codeChange as it is, so a reset asked for before there was a
    // security still happens on the first call that has one.
    if (!m_feed.hasStock())
        return;
    if (m_codeChange) {
        // The abilities are read before the decision to ask below, which depends on them, and
        // before the snapshot's answer, which subscribes only if m_supportPush is set.
        m_feed.refreshAbilities();
        m_supportPush = m_feed.supportPush();
        m_supportAutoRefresh = m_feed.supportAutoRefresh();
        m_feed.unSubscribeTradeLvlData();
        cleanInfo();
        // cleanInfo has just written its dashes into these labels, so the zeros must come after
        // it.
        m_buyPriceTxt->setText(QStringLiteral("0.00"));
        m_sellPriceTxt->setText(QStringLiteral("0.00"));
        m_lblBuy1Percent->setText(QStringLiteral("0.00%"));
        m_lblSell1Percent->setText(QStringLiteral("0.00%"));
        m_buyPercentWidth = width() / 2.0;
        layoutViews();
    }
    // A snapshot is asked for when the security is refreshed by polling only, when it was reset,
    // or when both sides are empty. A push security that already has levels therefore costs no
    // request on a plain refresh, while one with an empty book asks again each time.
    const bool ask = (m_supportAutoRefresh && !m_supportPush) || m_codeChange
        || (m_buyArray.isEmpty() && m_sellArray.isEmpty());
    if (!ask) {
        m_codeChange = false;
        return;
    }
    m_feed.reqForLevelData();
    if (m_codeChange) {
        // One level is forced for a Hong Kong level-one quote; otherwise the depth chosen earlier
        // carries over to the new security.
        applyLevType(isHKLv1() ? FiveLevRules::kOneLevel : m_showLevType);
        updateBtnState();
    }
    m_codeChange = false;
}

// Reads the permission afresh on each call and keeps no copy, so the depth, the titles and the
// buttons follow a changed permission the next time they are computed.
bool QVStockFiveLevView::isHKLv1() const
{
    const QVStockItem& s = m_feed.stockItem();
    return FiveLevRules::isHKLv1(s.marketType(), s.stockType(),
                                 UserModel::currentUser().marketPermission().hkPermission, s.isPreIpo());
}

// The requested depth is only a wish: the rules may change it for the market, the stock type or
// the permission, and m_showLevType holds the outcome. The rows are not redrawn and the buttons
// not updated here; callers do that afterwards.
void QVStockFiveLevView::applyLevType(int requested)
{
    const QVStockItem& s = m_feed.stockItem();
    m_showLevType = FiveLevRules::showLevType(requested, m_marketType, s.stockType(), isHKLv1());
    const int rows = rowsPerSide();
    m_buyTable->setShownRows(rows);
    m_sellTable->setShownRows(rows);
    layoutViews();
    updateGeometry();
}

// Sets the depth from code: unlike selectLevels it neither tells the delegate nor prompts for a
// purchase.
void QVStockFiveLevView::setShowLevType(int showLevType)
{
    applyLevType(showLevType);
    updateBtnState();
    reloadSide(true);
    reloadSide(false);
}

void QVStockFiveLevView::selectLevels(int levels)
{
    const int wanted = qv::depthChoiceForLevels(levels);
    // A level-one user asking for more than one level gets the purchase prompt, and the depth
    // stays as it was.
    if (wanted != FiveLevRules::kOneLevel && isHKLv1()) {
        showGoPurchaseLv2Alert();
        return;
    }
    if (wanted == m_showLevType)
        return;
    applyLevType(wanted);
    updateBtnState();
    // The delegate receives the depth that applyLevType settled on, which may differ from the one
    // clicked.
    if (auto* d = m_fiveLevDelegate.get())
        d->fiveLevelViewDidSelectType(this, m_showLevType);
    reloadSide(true);
    reloadSide(false);
}

void QVStockFiveLevView::showGoPurchaseLv2Alert()
{
    qv::promptLv2Purchase();
}

void QVStockFiveLevView::changeFiveSimpleStyle(bool simple)
{
    // The style is set before anything else because the clearing, the titles, the colours and the
    // layout below all read it.
    m_isSimpleStyle = simple;
    // The levels are dropped with the change of style, so the rows show placeholders until the
    // next snapshot or push.
    cleanInfo();
    updateBtnState();
    if (m_isSimpleStyle) {
        m_buyPriceTxt->setText(QStringLiteral("0.00"));
        m_sellPriceTxt->setText(QStringLiteral("0.00"));
    }
    setUpColor();
    layoutViews();
    updateGeometry();
    reloadSide(true);
    reloadSide(false);
}

// The reloads come before the label texts on purpose: drawing row 0 writes the percentages and, in
// the simple style, the best prices, and would overwrite placeholders set earlier. The remembered
// rows are left alone, since a snapshot or the first push to an empty side replaces them.
void QVStockFiveLevView::cleanInfo()
{
    m_buyArray.clear();
    m_sellArray.clear();
    reloadSide(true);
    reloadSide(false);
    if (m_isSimpleStyle) {
        m_buyPriceTxt->setText(kStockFiveLevPlaceholder);
        m_sellPriceTxt->setText(kStockFiveLevPlaceholder);
    }
    m_lblBuy1Percent->setText(kStockFiveLevPlaceholder);
    m_lblSell1Percent->setText(kStockFiveLevPlaceholder);
}

// An empty side gives an empty string, not a zero price, and the delegate receives it in that
// form.
QString QVStockFiveLevView::buyLv1Price() const
{
    return m_buyArray.isEmpty() ? QString() : m_buyArray.first().price;
}

QString QVStockFiveLevView::sellLv1Price() const
{
    return m_sellArray.isEmpty() ? QString() : m_sellArray.first().price;
}

// ---- Data ----

void QVStockFiveLevView::levDataCallBack(const HqLevelListDataResponse& answer)
{
    // Has to be known before the sides are redrawn, because configCell colours each price against
    // it.
    m_yClose = FiveLevRules::priceValue(QString::fromStdString(answer.precloseprice()));
    const QString listing = QString::fromStdString(answer.istodaylisting());
    // The flag arrives as text; "1" and "true" in any letter case count as yes, everything else as
    // no.
    m_isTodayListing = listing == u"1" || listing.compare(u"true", Qt::CaseInsensitive) == 0;
    const QVStockItem& s = m_feed.stockItem();
    m_isHKWarrantTodayListing = m_isTodayListing && s.marketType() == 0 && CommonTools::isWarrantType(int(s.stockType()));
    // A snapshot replaces both sides whole, so levels it does not contain disappear.
    m_sellArray.clear();
    m_buyArray.clear();
    for (const HqLevelDataVO& l : answer.data().asklevellist())
        m_sellArray.append(FiveLevModel::fromLevelData(l));
    for (const HqLevelDataVO& l : answer.data().bidlevellist())
        m_buyArray.append(FiveLevModel::fromLevelData(l));
    // A snapshot never flashes: the rows remember what they now show.
    m_buyShown = m_buyArray;
    m_sellShown = m_sellArray;
    // Forgets a half-finished pair, so the next push opens a new one whichever side it brings.
    m_openSide = OpenSide::None;
    reloadSide(true);
    reloadSide(false);
    resetBuyAndSellOneLevPercentChart();
    // Pushes are asked for once the snapshot is in place and drawn, and each snapshot's answer
    // asks again.
    if (m_supportPush)
        m_feed.reqOrderTradeLvlData();
    lvDataUpdate();
}

void QVStockFiveLevView::fullNotifyPushCallback(bool isBuy, const OrderBookFullNotify& push)
{
    // A push carries one whole side, which replaces the stored one. Storing happens at once; only
    // the drawing may wait.
    QList<FiveLevModel>& side = isBuy ? m_buyArray : m_sellArray;
    QList<FiveLevModel>& shown = isBuy ? m_buyShown : m_sellShown;
    // The first levels of an empty side are also copied to the remembered rows, so they appear
    // without a flash, and they are drawn below without any throttling.
    const bool wasEmpty = side.isEmpty();
    if (wasEmpty)
        shown.clear();
    QList<FiveLevModel> fresh;
    fresh.reserve(push.orderbookitemnotifylist_size());
    for (const OrderBookItemNotify& item : push.orderbookitemnotifylist()) {
        fresh.append(FiveLevModel::fiveLevModelFrom(item));
        if (wasEmpty)
            shown.append(fresh.last());
    }
    // The best prices are taken before the side is replaced, to be compared at the end of the
    // method.
    const QString buy1 = buyLv1Price();
    const QString sell1 = sellLv1Price();
    side = std::move(fresh);
    const OpenSide self = isBuy ? OpenSide::Buy : OpenSide::Sell;
    // A push is a partner when the one before it opened a pair with the other side. Buy then sell:
    // the buy opens the pair, the sell completes it and sets None, and the next buy opens another.
    // Buy then buy: the second is no partner and the pair stays open.
    const bool partner = m_openSide != OpenSide::None && m_openSide != self;
    m_openSide = partner ? OpenSide::None : self;
    if (wasEmpty) {
        reloadSide(isBuy);
    } else if (m_moment && m_moment->hasMember(m_momentMember)) {
        // Drawn with the books beside it, from the same moment.
        (isBuy ? m_buyWaiting : m_sellWaiting) = true;
        // redrawAtMoment draws only the sides flagged as waiting, so the flag is set before the
        // tick hears of the push.
        m_moment->sidePushed(m_momentMember, isBuy, QString::fromStdString(push.sourcetime()));
    } else {
        // The server sends a book's two sides one after the other: a side's push that follows
        // the other side's is of the same moment and is drawn with it (at once when that side
        // was drawn at once, else at the same trailing redraw), so the two sides shown are never
        // one push apart. Both sides share one throttle.
        bool& waiting = isBuy ? m_buyWaiting : m_sellWaiting;
        const bool otherWaiting = isBuy ? m_sellWaiting : m_buyWaiting;
        DelayTimeModel& delay = throttle();
        const double interval = FiveLevFeed::pushInterval(kPushFloor);
        const QDateTime now = delay.now();
        const double elapsed = double(delay.date().msecsTo(now)) / 1000.0;
        // The other side of the pair was drawn at once, so this one follows at once too, without
        // touching the throttle's date; the interval keeps counting from the first of the two.
        if (partner && !otherWaiting) {
            waiting = false;
            reloadSide(isBuy);
        } else if (!partner && !delay.isDelaying() && elapsed >= interval) {
            delay.setDate(now);
            waiting = false;
            reloadSide(isBuy);
        } else {
            // The push waits for the trailing redraw, which reads the stored side when it runs and
            // so shows the latest of several pushes.
            waiting = true;
            delay.setBackBlock([this](const std::shared_ptr<void>&) { redrawAtMoment(); });
            // A delay already running is not restarted, so steady pushes cannot put the redraw off
            // forever. With an interval of 0.5 s, for example, and the last draw 0.2 s ago, it
            // waits 0.3 s; the lower bound covers a push that waits although the interval has
            // passed.
            if (!delay.isDelaying())
                delay.beginDelayAction(std::max(0.0, interval - elapsed));
        }
    }
    // The delegate hears of a push only when a best price changes in value, so a new quantity, or
    // 10.0 written as 10.00, does not count. It is told straight away even if the rows are still
    // waiting to be drawn.
    if (FiveLevRules::priceValue(buy1) != FiveLevRules::priceValue(buyLv1Price())
        || FiveLevRules::priceValue(sell1) != FiveLevRules::priceValue(sellLv1Price()))
        lvDataUpdate();
}

void QVStockFiveLevView::lvDataUpdate()
{
    if (m_delegate)
        m_delegate->fiveLevViewDidUpdateBuy1Sell1(this, buyLv1Price(), sellLv1Price());
}

// ---- Drawing ----

struct QVStockFiveLevView::SideLook {
    // Looks the skin colours up once for a whole side instead of once per row. The QColor members
    // are fixed values, so a new SideLook is built for each reload and must not be kept across a
    // theme change.
    SideLook(bool isBuy, bool simpleStyle)
        : rise(stockFiveLevSkin("kTheme_rise_highlight")), fall(stockFiveLevSkin("kTheme_fall_highlight")),
          hoverBuy(stockFiveLevSkin("kTheme_levelHoverBg_buy")), hoverSell(stockFiveLevSkin("kTheme_levelHoverBg_sell")),
          firstRowBg(stockFiveLevSkin(isBuy ? "kTheme_level_buy1_bg" : "kTheme_level_sell1_bg")),
          rowBg(stockFiveLevSkin(isBuy ? "kTheme_level_buy_bg" : "kTheme_level_sell_bg")),
          tagColor(qv::ThemeColor::named(isBuy ? QStringLiteral("kTheme_t_buy") : QStringLiteral("kTheme_t_sell"))),
          tagBg(qv::ThemeColor::named(isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg"))),
          // The simple style's figures: the skins' buy and sell word colours (their buy and sell
          // fills are pale badges that would not read on the rows).
          textColor(simpleStyle ? qv::ThemeColor::named(isBuy ? QStringLiteral("kTheme_t_buy_text")
                                                              : QStringLiteral("kTheme_t_sell_text"))
                                : qv::ThemeColor::named(QStringLiteral("kTheme_t_main"))),
          unchanged(qv::ThemeColor::named(QStringLiteral("kTheme_main_stop")))
    {
    }
    QColor rise, fall, hoverBuy, hoverSell, firstRowBg, rowBg;
    qv::ThemeColor tagColor, tagBg, textColor, unchanged;
};

// Redraws one side from the stored levels, whatever the style or depth. Rows past the end of the
// side are still configured, which turns them back into placeholders.
void QVStockFiveLevView::reloadSide(bool isBuy)
{
    FiveLevTableView* table = isBuy ? m_buyTable : m_sellTable;
    if (!table)
        return;
    const int rows = rowsPerSide();
    const SideLook look(isBuy, m_isSimpleStyle);
    const QList<FiveLevModel>& side = isBuy ? m_buyArray : m_sellArray;
    double drawn = 0;
    for (int row = 0; row < rows; ++row)
        if (auto* cell = cellAt(isBuy, row)) {
            // Set up afresh, repainted only when what it shows changed.
            cell->beginConfigure();
            configCell(cell, isBuy, row, look);
            cell->endConfigure();
            // Only levels on screen are added up: with ten stored and five shown, the sum covers
            // the first five.
            if (row < side.size())
                drawn += qv::levelQuantity(side[row].aggregateQuantity);
        }
    (isBuy ? m_buyDrawnSum : m_sellDrawnSum) = drawn;
    // Posted after the sum is stored, so an observer that answers by calling shownQuantities gets
    // the new figures. A redraw of both sides posts it twice.
    QVNotificationCenter::defaultCenter().postNotification(
        qv::kShownBookLevelsChangedNotification, this, {{QStringLiteral("securityCode"), stockItem().securityCode()}});
}

bool QVStockFiveLevView::showsSecurity(const QString& securityCode) const
{
    // An empty code matches nothing, even while the view has no security and its own code is empty
    // too.
    return !securityCode.isEmpty() && securityCode == stockItem().securityCode();
}

bool QVStockFiveLevView::shownQuantities(const QString& securityCode, double* bid, double* ask) const
{
    // The outputs are written only when true is returned. One empty side is still an answer, such
    // as 300 and 0; only a total of zero gives false.
    if (!showsSecurity(securityCode) || m_buyDrawnSum + m_sellDrawnSum <= 0)
        return false;
    *bid = m_buyDrawnSum;
    *ask = m_sellDrawnSum;
    return true;
}

// Cells are reused from one draw to the next, so each field is first put back to its empty look
// and then filled if the side has a level for the row. Without the reset, a row that lost its
// level would keep the old texts.
void QVStockFiveLevView::configCell(FiveLevCellView* cell, bool isBuy, int row, const SideLook& look)
{
    const QVStockItem& stock = m_feed.stockItem();
    cell->setAsBgColor(look.rise);
    cell->setDesBgColor(look.fall);
    cell->setBuyHoverBgColor(look.hoverBuy);
    cell->setSellHoverBgColor(look.hoverSell);
    cell->setIsSimpleStyle(m_isSimpleStyle);
    cell->setDelegate(this);
    bool numbered = false;
    // toInt gives 0 for text that is not a number, which would pass for row 0; the numbered flag
    // tells the two apart. fiveLevClick later reads the row back from this identifier.
    if (cell->identifier().toInt(&numbered) != row || !numbered)
        cell->setIdentifier(QString::number(row));
    cell->setIsBuyLev(isBuy);

    // 1. Colours of the side.
    const QColor& rowBg = row == 0 ? look.firstRowBg : look.rowBg;
    cell->volumeField().alignment = (isBuy ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;

    // 2. Reset.
    for (FiveLevCellBase::Field* f : {&cell->priceField(), &cell->countField(), &cell->volumeField()}) {
        f->textColor = look.textColor;
        f->hidden = false;
        f->background = QColor();
    }
    cell->tagField().hidden = false;
    cell->setTagWidth(16);
    cell->tagField().text = QString::number(row + 1);
    cell->tagField().textColor = look.tagColor;
    cell->setTagBgColor(look.tagBg);
    cell->priceField().text = kStockFiveLevPlaceholder;
    cell->countField().text = kStockFiveLevPlaceholder;
    cell->volumeField().text = kStockFiveLevNoOrders;
    if (!cell->isMoving())
        cell->setCellBackground(QColor());
    // Clears the marks of the previous change, so a row whose figures stayed the same does not
    // show them again.
    cell->setQuantityUpDown(0);
    cell->setNumberUpDown(0);
    cell->countField().background = QColor();
    cell->volumeField().background = QColor();

    const QList<FiveLevModel>& side = isBuy ? m_buyArray : m_sellArray;
    QList<FiveLevModel>& shown = isBuy ? m_buyShown : m_sellShown;
    if (row < side.size()) {
        const FiveLevModel& record = side[row];
        (isBuy ? m_buyTable : m_sellTable)->setRowBackground(row, rowBg);
        // A row beyond the remembered ones has nothing to compare with and is drawn without a
        // flash.
        const FiveLevModel* previous = row < shown.size() ? &shown[row] : nullptr;
        // 4. Flash of a change against what the row showed.
        if (!m_isSimpleStyle && previous) {
            // The number of orders is compared for market type 0 only; the quantity below is
            // compared for all of them.
            if (m_marketType == 0) {
                const double before = FiveLevRules::priceValue(previous->numberOfOrders);
                const double now = FiveLevRules::priceValue(record.numberOfOrders);
                // A rise is marked -1 and a fall 1: going from 3 orders to 5 gives -1. A former
                // value of zero is not treated as a change.
                if (before != 0 && before != now)
                    cell->setNumberUpDown(now > before ? -1 : 1);
            }
            const qint64 before = FiveLevRules::parseQuantity(previous->aggregateQuantity);
            const qint64 now = FiveLevRules::parseQuantity(record.aggregateQuantity);
            if (before != 0 && before != now) {
                // The same signs as for the orders: 1000 to 1500 gives -1 with the rise colour,
                // 1500 to 1000 gives 1 with the fall colour.
                const int mark = now > before ? -1 : 1;
                const QColor& flash = mark == -1 ? look.rise : look.fall;
                // Outside market type 2 each changed row is marked; within it only the first row
                // is, and its flash colour is set directly.
                if (m_marketType != 2) {
                    cell->setDefBgColor(rowBg);
                    cell->setQuantityUpDown(mark);
                    cell->changeBgLater();
                } else if (row == 0) {
                    cell->setDefBgColor(rowBg);
                    cell->setQuantityBgColor(flash);
                    cell->setQuantityUpDown(mark);
                    cell->changeBgLater();
                }
            }
        }
        // 5. Price colour against the previous close.
        const double price = FiveLevRules::priceValue(record.price);
        // A Hong Kong warrant on its first trading day gets the unchanged colour, whatever its
        // price is against the previous close.
        cell->priceField().textColor = m_isHKWarrantTodayListing
            ? look.unchanged
            : qv::ThemeColor::named(KLineCommon::colorNameWithPrice(price, m_yClose));
        // 6. Texts.
        cell->refreshData(&record, stock, m_isSimpleStyle);
        // Comes after refreshData, which handles the same field, so that the text ends up empty.
        if (m_isSimpleStyle && m_marketType != 0)
            cell->volumeField().text.clear();
        // 8. The row remembers what it shows.
        if (row < shown.size())
            shown[row] = record;
    }
    // The bar and the best prices depend on the first level of both sides, so drawing row 0 of
    // either side brings them up to date.
    if (row == 0)
        resetBuyAndSellOneLevPercentChart();
    cell->setFirstLoad(false);
}

void QVStockFiveLevView::resetBuyAndSellOneLevPercentChart()
{
    // An empty side counts as zero quantity, so the split is computed even with one side or both
    // missing.
    const qint64 sell = m_sellArray.isEmpty() ? 0 : FiveLevRules::parseQuantity(m_sellArray.first().aggregateQuantity);
    const qint64 buy = m_buyArray.isEmpty() ? 0 : FiveLevRules::parseQuantity(m_buyArray.first().aggregateQuantity);
    updateProgressWithBuyCount(buy, sell);
    if (!m_isSimpleStyle)
        return;
    const QVStockItem& s = m_feed.stockItem();
    auto best = [&](const QList<FiveLevModel>& side, bool emptyAsZero2) {
        // The fallback texts differ: an empty buy side shows 0.00, an empty sell side 0.000, and a
        // first level without a price 0.000 on either side.
        if (side.isEmpty())
            return emptyAsZero2 ? QStringLiteral("0.00") : QStringLiteral("0.000");
        if (side.first().price.isEmpty())
            return QStringLiteral("0.000");
        return KLineCommon::floatPriceToString(FiveLevRules::priceValue(side.first().price), s.marketType(),
                                               s.stockType(), s.securityCode());
    };
    m_buyPriceTxt->setText(best(m_buyArray, true));
    m_sellPriceTxt->setText(best(m_sellArray, false));
}

void QVStockFiveLevView::updateProgressWithBuyCount(qint64 buyCount, qint64 sellCount)
{
    const qv::FiveLevBarSplit split = qv::FiveLevBarSplit::split(buyCount, sellCount, width());
    m_lblBuy1Percent->setText(split.buyText);
    m_lblSell1Percent->setText(split.sellText);
    // The view has a size it was not yet laid out for, so everything is placed again, the bar
    // included.
    if (m_laidOutSize != size()) {
        m_buyPercentWidth = split.buyWidth;
        layoutViews();
        return;
    }
    // At the size laid out only the two segments move, and only for a new split.
    if (split.buyWidth == m_buyPercentWidth)
        return;
    m_buyPercentWidth = split.buyWidth;
    placeBar();
}

// The price row exists only in the simple style and moves the bar down by its height.
int QVStockFiveLevView::barTop() const
{
    return kTitleHeight + (m_isSimpleStyle ? kPriceRowHeight : 0);
}

void QVStockFiveLevView::placeBar()
{
    const int w = width();
    const int y = barTop();
    // The buy width is rounded once and the sell segment starts where it ends, so the two never
    // leave a gap. At a width of 301 with 150.5 for the buy side, they get 151 and 150 pixels.
    const int buyW = int(std::lround(m_buyPercentWidth));
    m_buy1PercentView->setGeometry(0, y, buyW, kBarHeight);
    // The sell segment keeps a width of at least one pixel; when the buy side takes the full
    // width, that pixel lies just outside the view.
    m_sell1PercentView->setGeometry(buyW, y, std::max(1, w - buyW), kBarHeight);
}

void QVStockFiveLevView::setUpColor()
{
    for (QVLabel* l : {m_lblLeftTips, m_lblRightTips})
        l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_buyPriceView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_level_buy_bg")));
    m_sellPriceView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_level_sell_bg")));
    m_buyPriceTxt->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_buy_text")));
    m_sellPriceTxt->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_sell_text")));
    // The cells were given fixed colours at their last draw, so a theme change reaches them only
    // through a redraw of both sides.
    reloadSide(true);
    reloadSide(false);
    update();
}

// Returns the untranslated key; updateBtnState passes it through QVLocalizedString. The order of
// the tests matters: the simple style wins over everything, then the depth decides for markets
// without sessions, and only then the trading session.
QString QVStockFiveLevView::titleKey(bool left) const
{
    const QVStockItem& s = m_feed.stockItem();
    const qint64 state = FiveLevFeed::sessionState();
    const bool overnight = m_feed.supportUSOverNight();
    const bool prePost = m_feed.supportBfAft();
    auto pick = [left](const char* l, const char* r) { return QString::fromUtf8(left ? l : r); };
    if (m_isSimpleStyle)
        return pick(QT_TRID_NOOP("买入"), QT_TRID_NOOP("卖出"));
    // Market type 2 and Singapore futures are titled by session below; all others by the number of
    // levels shown.
    if (m_marketType != 2 && !CommonTools::isSingapFuturesType(int(s.stockType()))) {
        if (isHKLv1() || m_showLevType == FiveLevRules::kOneLevel)
            return pick(QT_TRID_NOOP("买盘一档"), QT_TRID_NOOP("卖盘一档"));
        if (m_showLevType == FiveLevRules::kTenLevels)
            return pick(QT_TRID_NOOP("买盘十档"), QT_TRID_NOOP("卖盘十档"));
        return pick(QT_TRID_NOOP("买盘五档"), QT_TRID_NOOP("卖盘五档"));
    }
    // A session's title needs both the session and the security's support for it, so an overnight
    // session without that support falls through to the tests below.
    if (state == FiveLevRules::kOvernight && overnight)
        return pick(QT_TRID_NOOP("夜盘买盘"), QT_TRID_NOOP("夜盘卖盘"));
    if (state == FiveLevRules::kPreMarket && prePost)
        return pick(QT_TRID_NOOP("盘前买盘"), QT_TRID_NOOP("盘前卖盘"));
    if (state == FiveLevRules::kAfterHours && prePost)
        return pick(QT_TRID_NOOP("盘后买盘"), QT_TRID_NOOP("盘后卖盘"));
    // Reached when no session title fitted. The plain titles serve regular hours and securities
    // with overnight support only; otherwise the after-hours titles are used, for example in an
    // overnight session for a security that supports just pre-market and after-hours.
    if (overnight || prePost) {
        if (!prePost || state == FiveLevRules::kRegular)
            return pick(QT_TRID_NOOP("买盘"), QT_TRID_NOOP("卖盘"));
        return pick(QT_TRID_NOOP("盘后买盘"), QT_TRID_NOOP("盘后卖盘"));
    }
    return pick(QT_TRID_NOOP("买盘报价"), QT_TRID_NOOP("卖盘报价"));
}

void QVStockFiveLevView::updateBtnState()
{
    const QVStockItem& s = m_feed.stockItem();
    const bool hk = m_marketType == 0;
    const bool futures = CommonTools::isFuturesType(int(s.stockType()));
    const bool lv1 = isHKLv1();
    // Depth buttons belong to market type 0, and futures there have no one-level button.
    m_btnLev1->setVisible(hk && !futures);
    m_btnLev5->setVisible(hk);
    m_btnLev10->setVisible(hk);
    qv::applyDepthButtonImages(m_btnLev1, m_btnLev5, m_btnLev10, lv1, m_showLevType);
    m_btnLev1->setProperty("imageName", QString::fromLatin1(qv::levelOneImageName(lv1, m_showLevType)));
    m_lblLeftTips->setText(QVLocalizedString(titleKey(true)));
    m_lblRightTips->setText(QVLocalizedString(titleKey(false)));
    // Runs last because the buttons' places and the width left for the right title depend on which
    // buttons were just hidden.
    layoutViews();
}

void QVStockFiveLevView::layoutViews()
{
    if (!m_topBgView)
        return;
    const int w = width();
    const int half = w / 2;
    m_topBgView->setGeometry(0, 0, w, kTitleHeight);
    m_lblLeftTips->setGeometry(8, 0, std::max(0, half - 8), kTitleHeight);
    const int rightLead = m_isSimpleStyle ? -8 : 12;
    // Depth buttons at the right end of the strip (ten-level last).
    int x = w - (m_isSimpleStyle ? 0 : 8);
    for (HoverButton* b : {m_btnLev10, m_btnLev5, m_btnLev1}) {
        // isHidden is tested instead of isVisible, because a child of a view not yet on screen is
        // never visible; isVisible would skip the buttons in each layout made before the first
        // show.
        if (b->isHidden())
            continue;
        // Each button takes 22 pixels and a gap of 2. In a normal view 300 wide, x starts at 292
        // and the buttons stand at 268, 244 and 220.
        x -= 24;
        b->setGeometry(x, (kTitleHeight - 16) / 2, 22, 16);
    }
    // The right title ends where the leftmost shown button begins; in the same view it gets 220 -
    // 150 - 12 = 58 pixels.
    m_lblRightTips->setGeometry(half + rightLead, 0, std::max(0, x - half - rightLead), kTitleHeight);

    int y = kTitleHeight;
    m_buyPriceView->setVisible(m_isSimpleStyle);
    m_sellPriceView->setVisible(m_isSimpleStyle);
    if (m_isSimpleStyle) {
        m_buyPriceView->setGeometry(0, y, half, kPriceRowHeight);
        m_sellPriceView->setGeometry(half, y, w - half, kPriceRowHeight);
        m_buyPriceTxt->setGeometry(0, 0, half, kPriceRowHeight);
        m_sellPriceTxt->setGeometry(0, 0, w - half, kPriceRowHeight);
    }
    y += m_isSimpleStyle ? kPriceRowHeight : 0;
    // Marks this size as laid out, which lets updateProgressWithBuyCount move just the bar from
    // now on. A buy width that is not positive or does not fit the new size falls back to half.
    if (m_laidOutSize != size()) {
        m_laidOutSize = size();
        if (m_buyPercentWidth <= 0 || m_buyPercentWidth > w)
            m_buyPercentWidth = w / 2.0;
    }
    placeBar();
    // The percentages change push after push; at a fixed size a new one asks no layout.
    placeFixed(m_lblBuy1Percent, QRect(4, y, std::max(0, half - 4), kBarHeight));
    placeFixed(m_lblSell1Percent, QRect(half, y, std::max(0, w - half - 4), kBarHeight));
    m_lblBuy1Percent->raise();
    m_lblSell1Percent->raise();
    y += kBarHeight;
    const int tableH = rowsPerSide() * FiveLevTableView::kRowHeight;
    m_buyTable->setGeometry(0, y, half, tableH);
    // Leaves one pixel free on each side of the sell table for the lines drawn in paintEvent: at a
    // width of 300 the table covers 151 to 298, and the lines stand at 150 and 299.
    m_sellTable->setGeometry(half + 1, y, std::max(0, w - half - 2), tableH);
    // The minimum height follows the depth, so a layout cannot squeeze the shown rows out of the
    // view.
    setMinimumHeight(y + tableH);
}

void QVStockFiveLevView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The buy width is in pixels of the old size, so it starts again from the middle; with data
    // present the true split is worked out below.
    if (m_laidOutSize != size())
        m_buyPercentWidth = width() / 2.0;
    // Must come before the split is recomputed: it records the new size, so the split then only
    // moves the bar instead of laying everything out a second time.
    layoutViews();
    // A book with data keeps its bar's proportions at the new width.
    if (!m_buyArray.isEmpty() || !m_sellArray.isEmpty())
        resetBuyAndSellOneLevPercentChart();
}

void QVStockFiveLevView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor line = stockFiveLevSkin("kTheme_f_main");
    const int half = width() / 2;
    // The same offset at which layoutViews places the tables; the two have to change together or
    // the separator no longer meets them.
    const int top = kTitleHeight + (m_isSimpleStyle ? kPriceRowHeight : 0) + kBarHeight;
    // The separator between the two sides, under the title strip, and at the right edge.
    p.fillRect(QRect(half, top, 1, height() - top), line);
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), line);
    p.fillRect(QRect(width() - 1, 0, 1, height()), line);
}

// ---- Clicks ----

void QVStockFiveLevView::fiveLevClick(FiveLevCellView* cell, bool isBuyLev, bool isClickprice)
{
    const QVStockItem& stock = m_feed.stockItem();
    const int type = int(stock.stockType());
    // Futures that cannot be traded take no clicks at all, neither the signal nor the routing.
    if (CommonTools::isFuturesType(type) && !CommonTools::isFuturesSupportedTrade(type))
        return;
    if (!cell)
        return;
    const int row = cell->identifier().toInt();
    const QList<FiveLevModel>& side = isBuyLev ? m_buyArray : m_sellArray;
    // A placeholder row has no level behind it, so a click on it is ignored.
    if (row < 0 || row >= side.size())
        return;
    const FiveLevModel& level = side[row];
    const qv::FiveLevFillData fill =
        qv::FiveLevFillData::make(stock, level.price, level.aggregateQuantity, isBuyLev, isClickprice);
    // Emitted for each accepted click, before routeLevelClick decides with the delegate and
    // m_isDealPage where the click goes.
    emit levelClicked(fill);
    qv::routeLevelClick(this, m_fiveLevDelegate.get(), m_isDealPage, m_feed.hasStock(), stock, fill);
}

void QVStockFiveLevView::tableViewDidMouseClick(QVTableView*, QInputEvent*)
{
    // Both tables report here because buildViews made the view their event delegate.
    if (m_stockFivBlock)
        m_stockFivBlock(this);
}

// ---- On screen ----

void QVStockFiveLevView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    observe(true);
    followSharedMoment(true);
    // Hiding dropped the subscription and pushes were missed since, so the same security goes
    // through a full reset and asks for a new snapshot.
    m_codeChange = true;
    // A copy is passed, so the pointer given to resetWithStock does not refer to the feed's own
    // item, which that method may replace.
    const QVStockItem stock = m_feed.stockItem();
    resetWithStock(&stock);
    updateBtnState();
}

void QVStockFiveLevView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Ends the pushes while nobody sees them; showEvent gets them back through its snapshot.
    m_feed.unSubscribeTradeLvlData();
    observe(false);
    followSharedMoment(false);
}

void QVStockFiveLevView::observe(bool on)
{
    // Repeated show or hide events must not register the observers twice or remove them twice.
    if (on == m_observing)
        return;
    m_observing = on;
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    if (!on) {
        center.removeObserver(this, QVClientConfig::KStockBefAfterMarketNotification);
        center.removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
        sockets.removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
        return;
    }
    sockets.addObserver(this, [this](const QVNotification& n) { marketOpenStateChange(n); },
                        QString::fromLatin1(KSMarketOpenTypeNotification));
    center.addObserver(this, QVClientConfig::KStockBefAfterMarketNotification,
                       [this](const QVNotification&) { befAfterMarcketAction(); });
    center.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                       [this](const QVNotification& n) { hqPermissionSwitch(n); });
}

void QVStockFiveLevView::marketOpenStateChange(const QVNotification& n)
{
    const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
    // The Hong Kong opening may have moved a grey-market code onto the exchange.
    if (openType == 1 && m_feed.stockItem().marketType() == 0)
        m_feed.takeGreyMarketFlag();
    // Copied after takeGreyMarketFlag, so the copy reflects whatever that call changed in the
    // feed's item.
    const QVStockItem stock = m_feed.stockItem();
    if (m_feed.hasStock()
        && CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_marketType), int(stock.stockType()),
                                                                        openType)) {
        // Forces the full reset although the code is the same, because the levels shown belong to
        // the previous market state.
        m_codeChange = true;
        resetWithStock(&stock);
    }
}

void QVStockFiveLevView::befAfterMarcketAction()
{
    const QVStockItem& s = m_feed.stockItem();
    // Only market type 2 with stock type 0 or 4 reacts to the change of session handled here.
    if (s.marketType() != 2 || (s.stockType() != 0 && s.stockType() != 4))
        return;
    // The session titles read the feed's abilities, so these are renewed before updateBtnState.
    // The new snapshot is requested without blanking the view, so the old levels stay until it
    // arrives.
    m_feed.refreshAbilities();
    updateBtnState();
    m_feed.reqForLevelData();
}

void QVStockFiveLevView::hqPermissionSwitch(const QVNotification& n)
{
    const qint64 mask = n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong();
    const QVStockItem stock = m_feed.stockItem();
    // The notification carries a mask of permissions; a switch that does not concern this
    // security's market and type leaves the book as it is.
    if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(stock.marketType()), int(stock.stockType())))
        return;
    // The full reset tests isHKLv1 again, so a user who now has only level-one quotes is taken
    // back to one level.
    m_codeChange = true;
    resetWithStock(&stock);
}
