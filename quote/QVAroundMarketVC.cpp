/*
 * Shows a strip with title, price, change, percentage and optional time for a security's
 * pre/post-market or overnight quote. refreshAroundMarketData sets the security, has the session
 * chosen, subscribes where pushes are supported and requests a snapshot; the strip type and
 * m_isPrePostDeal route both to one of the two variants. The snapshot fills that variant's quote
 * and later pushes change it in place, so a push before the snapshot is dropped. Both paths end in
 * drawQuote, which sets the labels and lays them out. m_orderedItem and m_orderedOvernight
 * describe the live subscription and must stay as they are until reqUnorder has cancelled it.
 */
#include "quote/QVAroundMarketVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcAroundMarket, "qv.quote.aroundmarket")

using qv::AroundMarketRules;
using qv::ExtendedSessionQuote;

namespace {

QString pushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

QString answerName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
}

bool effective(const QVStockItem& item)
{
    return !item.securityCode().isEmpty() && !item.dataType().isEmpty();
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

ExtendedSessionQuote fromBfAf(const HqBfAfDataVO& vo)
{
    ExtendedSessionQuote q;
    q.securityCode = text(vo.securitycode());
    q.lastPrice = text(vo.lastprice());
    q.preClosePrice = text(vo.precloseprice());
    q.highAndLow = text(vo.highandlow());
    q.highAndLowLimited = text(vo.highandlowlimited());
    q.tradeTime = text(vo.tradetime());
    q.mktType = vo.mkttype();
    return q;
}

// The session is set to kOvernight here rather than read from the answer. The status is carried
// along because setTitleFor hands it to the title rule.
ExtendedSessionQuote fromOvernight(const HqOvernightDataResponse& vo)
{
    ExtendedSessionQuote q;
    q.securityCode = text(vo.securitycode());
    q.lastPrice = text(vo.lastprice());
    q.preClosePrice = text(vo.precloseprice());
    q.highAndLow = text(vo.highandlow());
    q.highAndLowLimited = text(vo.highandlowlimited());
    q.tradeTime = text(vo.tradetime());
    q.status = text(vo.status());
    q.mktType = AroundMarketRules::kOvernight;
    return q;
}

} // namespace

QVAroundMarketVC::QVAroundMarketVC(qint64 type, QWidget* parent) : QVBaseView(parent), m_type(type)
{
    // With the last draw set far in the past, the first push finds the interval over and is drawn
    // at once.
    m_delayModel.setDate(DelayTimeModel::distantPast());
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    auto make = [this] {
        auto* label = new QVLabel(QStringLiteral("--"), this);
        QFont f = QApplication::font();
        qv::setFontPixels(f, 12);
        label->setFont(f);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_befAfterTit = make();
    m_priceTxt = make();
    m_highAndLow = make();
    m_highAndLowLimited = make();
    m_lblTime = make();
    m_lblTime->setText(QString());
    m_lblTime->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    m_lblTime->setVisible(m_displayTime);
    cleanState();
}

QVAroundMarketVC::~QVAroundMarketVC()
{
    // Both centres hold callbacks with a raw this, so they are cleared here. The cancellation
    // between them reads m_orderedItem and needs the members still alive.
    QVNotificationCenter::defaultCenter().removeObserver(this);
    // A strip destroyed while subscribed leaves no subscription behind on the server.
    reqUnorderBfAftOrOverNight();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

std::unique_ptr<QVAroundMarketVC> QVAroundMarketVC::creatAroundMarket(const QVStockItem& item, qint64 type)
{
    auto strip = std::make_unique<QVAroundMarketVC>(type);
    strip->setStockItem(item);
    strip->setDisplayTime(false);
    return strip;
}

std::unique_ptr<QVAroundMarketVC> QVAroundMarketVC::creatAroundMarketWithStockItem(const QVStockItem& item)
{
    return creatAroundMarket(item, AroundMarketRules::kAutomatic);
}

// The quote of the session the strip is on, or null while none has arrived. For the automatic type
// m_isPrePostDeal decides between the two. The pointer leads into the member itself and is stale
// once that quote is reset.
const ExtendedSessionQuote* QVAroundMarketVC::currentDataVo() const
{
    auto get = [](const std::optional<ExtendedSessionQuote>& q) { return q ? &*q : nullptr; };
    if (m_type == AroundMarketRules::kPrePost)
        return get(m_bfAfDataVO);
    if (m_type == AroundMarketRules::kOvernightOnly)
        return get(m_overNightDataResp);
    if (m_type == AroundMarketRules::kAutomatic)
        return get(m_isPrePostDeal == AroundMarketRules::kOvernight ? m_overNightDataResp : m_bfAfDataVO);
    return nullptr;
}

void QVAroundMarketVC::setDisplayTime(bool display)
{
    m_displayTime = display;
    m_lblTime->setVisible(display);
    layoutFields();
}

void QVAroundMarketVC::setScreenDataUI()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 11);
    for (QVLabel* l : {m_befAfterTit, m_priceTxt, m_highAndLow, m_highAndLowLimited}) {
        l->setFont(f);
        // layoutFields starts from this property, not from the label's font; without the new value
        // here the next layout would bring the former size back.
        l->setProperty("qvOwnFont", f);
    }
    layoutFields();
}

QString QVAroundMarketVC::timeZoneString()
{
    return QVLocalizedString("美东时间");
}

void QVAroundMarketVC::setTitleFor(qint64 session)
{
    const QString status = m_overNightDataResp ? m_overNightDataResp->status : QString();
    m_befAfterTit->setText(AroundMarketRules::title(session, m_type, status));
}

// Chooses the session from the strip type, the client setting and what the security supports, so
// both support flags must be set first. Two results are kept apart: m_isPrePostDeal routes
// requests and subscriptions, while shown goes into the title and into the stored quote's mktType,
// by which refreshBfAftData later titles the strip.
void QVAroundMarketVC::getCurrentBefAfterMarketType()
{
    const qint64 c = QVClientConfig::shareClientConfig().befAfterMarketType();
    const AroundMarketRules::Session s = AroundMarketRules::chooseSession(m_type, c, m_supportBfAft, m_supportUSOverNight);
    m_isPrePostDeal = s.isPrePostDeal;
    if (s.shown == AroundMarketRules::kOvernight) {
        if (m_overNightDataResp)
            m_overNightDataResp->mktType = s.shown;
    } else if (m_bfAfDataVO) {
        m_bfAfDataVO->mktType = s.shown;
    }
    setTitleFor(s.shown);
    layoutFields();
}

void QVAroundMarketVC::cleanState()
{
    for (QVLabel* l : {m_befAfterTit, m_priceTxt, m_highAndLow, m_highAndLowLimited})
        l->setText(QStringLiteral("--"));
    // Replaces the title's dashes with the session's title. It has to come before
    // blankUntitledSession, which looks at that title to decide whether the other dashes stay.
    getCurrentBefAfterMarketType();
    m_befAfterTit->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    const qv::ThemeColor same = qv::ThemeColor::named(QStringLiteral("kTheme_main_stop"));
    for (QVLabel* l : {m_priceTxt, m_highAndLow, m_highAndLowLimited})
        l->setTextColor(same);
    m_lblTime->setText(QString());
    blankUntitledSession();
    layoutFields();
}

// Takes a new security, a repeat of the current one, or none. None clears both quotes and cancels.
// A repeat with a live subscription returns early if the shown session has its quote, and
// otherwise asks for the snapshot again. A repeat without a subscription, as after hideEvent,
// keeps the figures on screen while it subscribes and requests anew.
void QVAroundMarketVC::refreshAroundMarketData(const std::optional<QVStockItem>& item)
{
    if (!item) {
        m_stockItem.reset();
        m_bfAfDataVO.reset();
        m_overNightDataResp.reset();
        cleanState();
        reqUnorderBfAftOrOverNight();
        return;
    }
    const bool sameCode = m_stockItem && m_stockItem->securityCode() == item->securityCode();
    m_stockItem = QVStockItem::itemWithItem(*item);
    const auto services = qv::PushServices::current();
    m_supportBfAft = AroundMarketRules::isBfAftTypeValiable(m_type)
        && services->supportBeforeAfter(m_stockItem->marketType(), m_stockItem->stockType());
    m_supportUSOverNight = AroundMarketRules::overNightTypeValiable(m_type) && services->isUSOverNightStock(*m_stockItem);
    if (!sameCode) {
        // The previous security's quotes must never show under the new one.
        m_bfAfDataVO.reset();
        m_overNightDataResp.reset();
    }
    getCurrentBefAfterMarketType();
    if (sameCode && m_orderedItem) {
        if (currentDataVo())
            return;
        cleanState();
        reqBfAfOrOverNightData();
        return;
    }
    // The old subscription is cancelled before reqOrder overwrites m_orderedItem; the other way
    // round its code would be lost and the cancellation would go out for the new security.
    if (!m_orderedItem || m_orderedItem->securityCode() != m_stockItem->securityCode())
        reqUnorderBfAftOrOverNight();
    if (!sameCode)
        cleanState();
    if (KLineCommon::supportHQPush(*m_stockItem, QVClientConfig::shareClientConfig().befAfterMarketType()))
        reqOrderBfAftOrOverNight();
    reqBfAfOrOverNightData();
}

// True when three things hold: the strip's flag is set, the security is a US option or has stock
// type 200, and QVDealCommon accepts it as a position code. On false the request's permission
// field is left unset rather than filled with a zero.
bool QVAroundMarketVC::permissionFlagFor(const QVStockItem& item) const
{
    if (!m_permissinoFlag)
        return false;
    const bool needsLevel = CommonTools::isUSOptionTypeStockType(int(item.marketType()), int(item.stockType()))
        || item.stockType() == 200;
    return needsLevel && QVDealCommon::judgeCurrentStockIsPositionCode(&item);
}

void QVAroundMarketVC::reqBfAfOrOverNightData()
{
    if (AroundMarketRules::routesToOvernight(m_type, m_isPrePostDeal))
        reqForDataInfoMsg(true);
    else if (AroundMarketRules::routesToPrePost(m_type, m_isPrePostDeal))
        reqForDataInfoMsg(false);
}

void QVAroundMarketVC::reqForDataInfoMsg(bool overnight)
{
    if (!(overnight ? m_supportUSOverNight : m_supportBfAft) || !m_stockItem || !effective(*m_stockItem))
        return;
    const QVStockItem& item = *m_stockItem;
    // The code in the ID lets dataCallback drop late answers: one asked for code AAA that arrives
    // after the strip has moved to BBB does not contain BBB and is ignored.
    const QString requestId = CommonTools::generalRequestID(this) + u'_' + item.securityCode();
    const int type = overnight ? kOvernightRequest : kBfAfRequest;
    const std::string lang = QVClientConfig::shareClientConfig().languageString().toStdString();
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this, overnight](const QVNotification& n) { dataCallback(n, overnight); }, answerName(type));
    auto fill = [&](auto& request) {
        request.set_securitycode(item.securityCode().toStdString());
        request.set_datatype(item.dataType().toStdString());
        request.set_lang(lang);
        if (permissionFlagFor(item))
            request.set_permissionflag("1");
    };
    if (overnight) {
        HqOvernightDataRequest request;
        fill(request);
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqOvernightDataRequestMsgType, &request,
                                                          requestId);
    } else {
        HqBfAfDataRequest request;
        fill(request);
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqBfAfDataRequestMsgType, &request,
                                                          requestId);
    }
}

void QVAroundMarketVC::bfAfDataCallback(const QVNotification& n)
{
    dataCallback(n, false);
}

void QVAroundMarketVC::usoverNightDataCallback(const QVNotification& n)
{
    dataCallback(n, true);
}

// Handles the answer of either variant. The request ID must be this strip's and contain the
// current code; a foreign, failed or unreadable answer leaves the stored quote and the labels
// untouched. A good one replaces the whole quote, including figures that pushes have changed
// since.
void QVAroundMarketVC::dataCallback(const QVNotification& n, bool overnight)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response)
        return;
    const QString requestId = text(response->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || !m_stockItem
        || m_stockItem->securityCode().isEmpty() || !requestId.contains(m_stockItem->securityCode()))
        return;
    if (response->responsecode() != 0) {
        qCWarning(lcAroundMarket).noquote()
            << QStringLiteral("持仓列表行情信息==%1,%2").arg(response->responsecode()).arg(text(response->responsemsg()));
        return;
    }
    if (overnight) {
        HqOvernightDataResponse answer;
        if (!response->payload().UnpackTo(&answer)) {
            qCWarning(lcAroundMarket) << "overnight answer does not unpack; ignored";
            return;
        }
        m_overNightDataResp = fromOvernight(answer);
        refreshOverNightData();
    } else {
        HqBfAfDataResponse answer;
        if (!response->payload().UnpackTo(&answer)) {
            qCWarning(lcAroundMarket) << "pre/post answer does not unpack; ignored";
            return;
        }
        m_bfAfDataVO = fromBfAf(answer.data());
        // Labelled by the session this strip shows, never the one the answer says trades now: a
        // pre/post strip during the overnight session stands for the after-hours session.
        getCurrentBefAfterMarketType();
        refreshBfAftData();
    }
}

void QVAroundMarketVC::reqOrderBfAftOrOverNight()
{
    if (AroundMarketRules::routesToOvernight(m_type, m_isPrePostDeal))
        reqOrder(true);
    else if (AroundMarketRules::routesToPrePost(m_type, m_isPrePostDeal))
        reqOrder(false);
}

void QVAroundMarketVC::reqOrder(bool overnight)
{
    if (!m_stockItem || !effective(*m_stockItem))
        return;
    const QVStockItem& item = *m_stockItem;
    // A copy of its own, because m_stockItem already names the next security when this
    // subscription is cancelled.
    m_orderedItem = QVStockItem::itemWithCode(item.securityCode(), item.identityName(), item.dataType());
    m_orderedOvernight = overnight;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this, overnight](const QVNotification& n) { handlePush(n, overnight); },
        pushName(overnight ? kOvernightNotify : kBfAfNotify));
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, overnight ? QStringLiteral("35") : QStringLiteral("23"),
        QVariantList{QVariant(QVariantList{item.securityCode(), item.dataType()})}, CommonTools::generalRequestID(this),
        this);
}

void QVAroundMarketVC::reqUnorderBfAftOrOverNight()
{
    // Cancelled under the variant it was made with, whatever session shows now.
    reqUnorder(m_orderedOvernight);
}

// Does nothing without a recorded subscription and clears the record at the end, so callers need
// not check: a strip hidden and then destroyed cancels once. The record is cleared last because
// the cancellation reads the code and data type from it.
void QVAroundMarketVC::reqUnorder(bool overnight)
{
    if (!m_orderedItem || !effective(*m_orderedItem))
        return;
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, pushName(overnight ? kOvernightNotify : kBfAfNotify));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, overnight ? QStringLiteral("35") : QStringLiteral("23"),
        QVariantList{QVariant(QVariantList{m_orderedItem->securityCode(), m_orderedItem->dataType()})},
        CommonTools::generalRequestID(this), this);
    m_orderedItem.reset();
}

void QVAroundMarketVC::pushCallback(const QVNotification& n)
{
    handlePush(n, false);
}

void QVAroundMarketVC::overNightPushCallback(const QVNotification& n)
{
    handlePush(n, true);
}

// Merges a push into the stored quote at once but draws it by the configured interval. With an
// interval of 3 s and the last immediate draw 1 s ago, the draw waits 2 s; it reads the member at
// that moment, so it includes pushes merged meanwhile.
void QVAroundMarketVC::handlePush(const QVNotification& n, bool overnight)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push) || !m_orderedItem || text(push.stockcode()) != m_orderedItem->securityCode())
        return;
    std::optional<ExtendedSessionQuote>& d = overnight ? m_overNightDataResp : m_bfAfDataVO;
    if (!d)
        return; // the snapshot answer brings the whole quote
    const double interval = qv::PushServices::current()->pushFrequencyNum();
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    AroundMarketRules::applyPush(*d, text(push.preclose()), text(push.lastprice()), text(push.tradingday()));
    auto draw = [this, overnight] {
        if (overnight)
            refreshOverNightData();
        else
            refreshBfAftData();
    };
    if (elapsed >= interval) {
        m_delayModel.cancelDelayAction();
        m_delayModel.setDate(m_delayModel.now());
        draw();
        return;
    }
    // Inside the interval: drawn once at its end, so the last price of a session always shows.
    QPointer<QVAroundMarketVC> self(this);
    // draw holds a raw this, so the block tests the guarded pointer first in case the strip is
    // gone when the delay ends.
    m_delayModel.setBackBlock([self, draw](const std::shared_ptr<void>&) {
        if (self)
            draw();
    });
    m_delayModel.beginDelayAction(interval - elapsed);
}

void QVAroundMarketVC::refreshBfAftData()
{
    if (m_bfAfDataVO)
        drawQuote(*m_bfAfDataVO, m_bfAfDataVO->mktType);
}

void QVAroundMarketVC::refreshOverNightData()
{
    if (m_overNightDataResp)
        drawQuote(*m_overNightDataResp, AroundMarketRules::kOvernight);
}

void QVAroundMarketVC::drawQuote(const ExtendedSessionQuote& quote, qint64 session)
{
    const qint64 market = m_stockItem ? m_stockItem->marketType() : 2;
    const qint64 stockType = m_stockItem ? m_stockItem->stockType() : 0;
    const AroundMarketRules::Display d = AroundMarketRules::display(quote, market, stockType);
    m_priceTxt->setText(d.price);
    m_priceTxt->setTextColor(qv::ThemeColor::named(d.priceColor));
    m_highAndLow->setText(d.change);
    m_highAndLowLimited->setText(d.percent);
    m_highAndLow->setTextColor(qv::ThemeColor::named(d.changeColor));
    m_highAndLowLimited->setTextColor(qv::ThemeColor::named(d.changeColor));
    setTitleFor(session);
    // An empty trade time leaves the field empty instead of showing a lone zone name, and
    // placeFields then gives it no room.
    if (m_displayTime)
        m_lblTime->setText(quote.tradeTime.isEmpty() ? QString() : AroundMarketRules::shownTime(quote.tradeTime) + u' ' + timeZoneString());
    blankUntitledSession();
    ++m_redrawCount;
    layoutFields();
}

void QVAroundMarketVC::blankUntitledSession()
{
    // The regular session has no title of its own: figures under no name would pass for the
    // session's quote, so the strip stays empty until a named session comes.
    if (!m_befAfterTit->text().isEmpty())
        return;
    for (QVLabel* l : {m_priceTxt, m_highAndLow, m_highAndLowLimited, m_lblTime})
        l->setText(QString());
}

void QVAroundMarketVC::befAfterMarketChanged()
{
    reqUnorderBfAftOrOverNight();
    // Also chooses the session anew under the changed setting, which the request below needs for
    // its route.
    cleanState();
    getCurrentBefAfterMarketType();
    reqBfAfOrOverNightData();
}

void QVAroundMarketVC::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    // A spontaneous show, such as a restored window, comes from the window system. hideEvent skips
    // its counterpart as well, so the observer and the subscription are still in place.
    if (event->spontaneous())
        return;
    // Removed before being added, so repeated shows do not pile up callbacks.
    QVNotificationCenter::defaultCenter().removeObserver(this, QVClientConfig::KStockBefAfterMarketNotification);
    QVNotificationCenter::defaultCenter().addObserver(this, QVClientConfig::KStockBefAfterMarketNotification,
                                                      [this](const QVNotification&) { befAfterMarketChanged(); });
    // The observer is off while the strip is hidden, so a setting changed meanwhile is noticed
    // here.
    if (QVClientConfig::shareClientConfig().befAfterMarketType() != m_isPrePostDeal)
        cleanState();
    reqBfAfOrOverNightData();
    getCurrentBefAfterMarketType();
}

void QVAroundMarketVC::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    if (event->spontaneous())
        return;
    QVNotificationCenter::defaultCenter().removeObserver(this, QVClientConfig::KStockBefAfterMarketNotification);
    // This clears m_orderedItem, so a later refreshAroundMarketData for the same security goes
    // past its early return and can subscribe again.
    reqUnorderBfAftOrOverNight();
}

void QVAroundMarketVC::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    // Presses up to the end of the percentage count; those on the time after it do not. right() is
    // the last pixel inside: a field at 100 with width 40 has right() 139, and the edge is 140.
    if (event->position().x() <= m_highAndLowLimited->geometry().right() + 1 && m_mouseDownBlock)
        m_mouseDownBlock(AroundMarketRules::clickSession(m_isPrePostDeal));
}

void QVAroundMarketVC::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutFields();
}

void QVAroundMarketVC::layoutFields()
{
    // Fields that run past the strip's end take smaller type together, down to three points
    // less than their own, so that the time at the end stays whole.
    const QList<QVLabel*> labels{m_befAfterTit, m_priceTxt, m_highAndLow, m_highAndLowLimited, m_lblTime};
    // Starting from the full size on each call lets the type grow back once the text is shorter or
    // the strip wider. A 12-pixel font is tried at 12, 11, 10 and 9; the last is kept even if the
    // fields still do not fit.
    for (int smaller = 0; smaller <= 3; ++smaller) {
        for (QVLabel* l : labels) {
            // The property keeps the unreduced font, as the label's own may already be a smaller
            // one from an earlier layout.
            if (!l->property("qvOwnFont").isValid())
                l->setProperty("qvOwnFont", l->font());
            QFont f = l->property("qvOwnFont").value<QFont>();
            if (smaller > 0)
                qv::setFontPixels(f, qv::fontPixels(f) - smaller);
            l->setFont(f);
        }
        if (placeFields() <= width() || smaller == 3)
            break;
    }
}

// Lays the fields out from x 4 with gaps of 6 and returns the right end of the last one with text,
// or 0 if there is none. Widths of 30, 0 (no text) and 40 put three fields at 4, 40 and 40, and
// the result is 80, without the trailing gap.
int QVAroundMarketVC::placeFields()
{
    int x = 4, end = 0;
    for (QVLabel* l : {m_befAfterTit, m_priceTxt, m_highAndLow, m_highAndLowLimited, m_lblTime}) {
        if (l == m_lblTime && !m_displayTime)
            continue;
        // As wide as the line the label paints (a time with 美东时间 mixes fonts, whose laid-out
        // width runs past the size hint) and as high as the strip, the text centred in it.
        const QSize s = l->sizeHint();
        QTextLayout line(l->text(), l->font());
        line.beginLayout();
        QTextLine first = line.createLine();
        // Wide enough that the text stays on one line and naturalTextWidth measures all of it.
        first.setLineWidth(1e6);
        line.endLayout();
        const int w = std::max(s.width(), int(std::ceil(first.naturalTextWidth())) + 2);
        const int h = std::max({s.height(), int(std::ceil(first.height())), height()});
        // A field without a text takes no room (the time too: no sliver of a label at the end).
        if (l->text().isEmpty()) {
            l->setGeometry(x, (height() - h) / 2, 0, h);
            continue;
        }
        l->setGeometry(x, (height() - h) / 2, w, h);
        end = x + w;
        x += w + 6;
    }
    return end;
}
