/*
 * Each callback unpacks one push from the socket notify center, posts refresh signals for the
 * trade screens and, where the push calls for it, ends in a desktop notice. Fill callbacks pass
 * through tradePush, which resolves the security, formats price and quantity and delivers the
 * notice; the other callbacks build theirs directly. Refreshes for fills and asset changes go
 * through throttled, which keeps its state in one delay model per kind. The trade notices replace
 * one another: removeTradeNotices runs before a new one is delivered. Calls to the rest of the
 * program go through m_services and m_hooks, and an entry that is not set is skipped.
 */
#include "app/shell/QVTradePushHandler.h"

#include "app/shell/QVShellHooks.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/orders/OrderRowRecords.h"
#include "ui/common/CommonToolsUI.h"

namespace {

// Protobuf strings hold UTF-8, which is what fromStdString decodes, so Chinese names and titles
// survive the conversion.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Unpacks a push; a payload that does not unpack is logged and handled by nobody.
template <class T>
bool unpackPush(const QVNotification& n, T* out, const char* what)
{
    // A notification without a payload gives a null pointer here; it is tested before the
    // dereference and ends in the same log line and false as a payload of the wrong type. Callers
    // return at once on false, before posting any signal.
    const QVPBAnyPtr payload = QVSocketNotifyCenter::payloadOf(n);
    if (payload && qv::QVAnyPacking::unpack(*payload, out))
        return true;
    qCWarning(lcApp) << "trade push" << what << "does not unpack: ignored";
    return false;
}

// Registration and removal both build the name here, so removeOrderFunObservers finds exactly what
// reqForOrderFundInfo registered. Replies to subscribe requests use a different prefix and do not
// go through this helper.
QString pushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, type);
}

// Notices of trading (fills, condition orders, risk reminders, the off-line message).
bool isTradeNotice(const QVUserNotice& n)
{
    // These are the NotifType values written into userInfo below: 0 for fills and condition
    // orders, 2 for risk reminders, 4 for the off-line message. A new kind of trade notice needs
    // its number here too, or later trade notices will not replace it.
    const int t = n.notifType();
    return t == 0 || t == 2 || t == 4;
}

// The result can be empty when the security has no name in the chosen language; tradePush then
// falls back to the name sent with the push.
QString localizedName(const QVStockModel& stock)
{
    switch (QVClientConfig::shareClientConfig().localizedType()) {
    case 1: return stock.ftName();
    case 2: return stock.enName();
    default: return stock.cnName();
    }
}

// A fill's price in its market's and kind's decimals ("366.000" for a Hong Kong share the server
// writes as "366"); a price that is no number, or of an unknown security, stays as sent.
QString shownPrice(const QString& price, const QVStockModel* stock, const QString& code, const QString& dataType)
{
    bool ok = false;
    const double value = price.toDouble(&ok);
    const auto services = qv::SecurityServices::current();
    // Text that does not parse as a number is returned untouched instead of being shown as 0.
    if (!ok || !services->formatPrice)
        return price;
    if (stock)
        return services->formatPrice(value, stock->marketType(), stock->stockType(), stock->securityCode(), nullptr);
    // Without a security the market and kind are judged from the data type and code. 4 and -1 are
    // the starting values, and if either is still there afterwards the price is returned as sent,
    // because the number of decimals would be a guess.
    int market = 4;
    int type = -1;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &type, dataType, code);
    if (market == 4 || type == -1)
        return price;
    return services->formatPrice(value, market, type, code, nullptr);
}

} // namespace

// Pure function of two times, so it can be checked without a timer. With the last immediate post
// at 10:00:00.000, a call at 10:00:00.300 gives a delay of 0.7 s, and one at 10:00:01.000 posts at
// once. An invalid time on either side, as before the first post, also posts at once.
QVTradePushHandler::ThrottleStep QVTradePushHandler::throttleStep(const QDateTime& lastImmediate, const QDateTime& now)
{
    if (!lastImmediate.isValid() || !now.isValid())
        return {true, 0};
    const double elapsed = lastImmediate.msecsTo(now) / 1000.0;
    if (elapsed >= 1.0)
        return {true, 0};
    return {false, 1.0 - elapsed};
}

// The suffixes are tried in list order and the match is case-sensitive, so "600000.SH" gives
// "600000" while a code without one of them comes back whole. Everything from the suffix on is
// dropped, not only the suffix itself.
QString QVTradePushHandler::interceptionTheSuffix(const QString& code)
{
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const int at = code.indexOf(QLatin1String(suffix));
        if (at >= 0)
            return code.left(at);
    }
    return code;
}

// May return null, so callers must test the result. The code is tried as sent first; only then is
// a suffix added by exchange: "K" with "00700" looks up "00700.HK", "t" with "600000" looks up
// "600000.SH", and "v" adds ".SZ".
std::shared_ptr<QVStockModel> QVTradePushHandler::searchStockDataWithCode(const QString& code, const QString& exchange)
{
    QVDataCenter& center = QVDataCenter::shareInstance();
    if (auto stock = center.getStockWithStockCode(code))
        return stock;
    const QString upper = code.toUpper();
    QString suffixed;
    if (exchange == u"K" && !upper.endsWith(u".HK"))
        suffixed = code + QStringLiteral(".HK");
    else if (exchange == u"t" && !upper.endsWith(u".SH"))
        suffixed = upper + QStringLiteral(".SH");
    else if (exchange == u"v" && !upper.endsWith(u".SZ"))
        suffixed = upper + QStringLiteral(".SZ");
    // Empty when the exchange is another one or the code already carries its suffix; a second
    // lookup would have nothing new to search for.
    if (suffixed.isEmpty())
        return nullptr;
    return center.getStockWithStockCode(suffixed);
}

QString QVTradePushHandler::fillNoticeText(const FillText& f)
{
    QString side = f.side == u"2" ? QVLocalizedString("卖出") : QVLocalizedString("买入");
    // Futures keep the bare side word, while shares and options get the "filled" wording around
    // it.
    if (!f.futures)
        side = QVLocalizedString("%1成交").arg(side);
    const QString quantity = (f.futures || f.option) ? qv::units::contractsText(QString::number(f.quantity))
                                                     : qv::units::sharesText(QString::number(f.quantity));
    const QString amount = QVLocalizedString("成交数量");
    const QString price = QVLocalizedString("成交价格");
    // Side, name and code, each once and only when there is one: no space before the comma.
    QStringList head{side};
    // Options leave the code out and show the name alone. Blank parts are skipped, so a fill
    // without a name reads side, code, comma.
    for (const QString& part : {f.name.trimmed(), f.option ? QString() : f.shownCode.trimmed()})
        if (!part.isEmpty())
            head << part;
    // The multi-argument form of arg replaces all places in one pass, so a "%" followed by a digit
    // inside a security's name is not taken for a placeholder.
    return QStringLiteral("%1,%2:%3,%4:%5.").arg(head.join(u' '), amount, quantity, price, f.price);
}

// Hooks and notice center are kept as references and must outlive this object. Only three services
// get defaults here; the others stay empty until the owner fills them through services(), and each
// use tests for that.
QVTradePushHandler::QVTradePushHandler(const QVShellHooks& hooks, QVUserNotificationCenter& notices, QObject* parent)
    : QObject(parent), m_hooks(hooks), m_notices(notices)
{
    m_services.preference = [](const QString& key) { return QVPreferenceManager::getPreferenceValueByKey(key); };
    m_services.playSound = [](int choice) { CommonToolsUI::playUserNotificationSound(choice); };
    m_services.postNotificationToLockScreen = [] {
        QVSocketManager::shareSocketManager().postNotificationToLockScreen(false);
    };
}

QVTradePushHandler::~QVTradePushHandler() = default;

// Without a reader this gives an invalid value, which reads as an empty string or 0. The callers'
// comparisons decide what that means: fill notices stay off, condition-order notices stay on.
QVariant QVTradePushHandler::preference(const QString& key) const
{
    return m_services.preference ? m_services.preference(key) : QVariant();
}

// Created on first use. The clock is handed over only at that moment, so services().clock has to
// be set before the first push; a later change does not reach an existing model. The same holds
// for the two models below.
DelayTimeModel& QVTradePushHandler::pushDelayModel()
{
    if (!m_pushDelay) {
        m_pushDelay = new DelayTimeModel(this);
        if (m_services.clock)
            m_pushDelay->setClock(m_services.clock);
    }
    return *m_pushDelay;
}

// Kept apart from the stock model although both post kDealOrderBuySell: a futures fill is not held
// back by a stock fill, so the screens may get two signals within one second.
DelayTimeModel& QVTradePushHandler::spPushDelayModel()
{
    if (!m_spPushDelay) {
        m_spPushDelay = new DelayTimeModel(this);
        if (m_services.clock)
            m_spPushDelay->setClock(m_services.clock);
    }
    return *m_spPushDelay;
}

DelayTimeModel& QVTradePushHandler::assetChangeDelayModel()
{
    if (!m_assetDelay) {
        m_assetDelay = new DelayTimeModel(this);
        if (m_services.clock)
            m_assetDelay->setClock(m_services.clock);
    }
    return *m_assetDelay;
}

// The model's date records immediate posts only; a trailing post leaves it alone. With pushes at
// 0.0, 0.4, 0.7 and 1.2 s, the first posts at once, the second and third share one post at 1.0 s,
// and the fourth posts at once again.
void QVTradePushHandler::throttled(DelayTimeModel& model, std::function<void()> post)
{
    const QDateTime now = model.now();
    const ThrottleStep step = throttleStep(model.date(), now);
    if (step.postNow) {
        // Stored before post runs, so a push handled from within the signal's observers already
        // meets the new date and is delayed.
        model.setDate(now);
        post();
        return;
    }
    // The pending signal is moved, never doubled: it fires a second after the last immediate one.
    model.setBackBlock([post](const std::shared_ptr<void>&) { post(); });
    // The wait is what remains of the second, not a full second from now, so a steady stream of
    // pushes cannot keep postponing the refresh.
    model.beginDelayAction(step.delaySeconds);
}

// The account status is read once, at registration. If it becomes "6" later, the fill and
// condition-order handlers are missing until this runs again.
void QVTradePushHandler::reqForOrderFundInfo()
{
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    if (UserModel::currentUser().status() == u"6") {
        c.addObserver(this, [this](const QVNotification& n) { orderPushCallback(n); }, pushName(StockDeliverNotifyMsgType));
        c.addObserver(this, [this](const QVNotification& n) { spStockDeliverPushCallback(n); },
                      pushName(SpStockDeliverNotifyMsgType));
        c.addObserver(this, [this](const QVNotification& n) { spStockLoginErrorPushCallback(n); },
                      pushName(StockLoginErrorNotifyMsgType));
        c.addObserver(this, [this](const QVNotification& n) { condiOrderPushCallback(n); }, pushName(StockCondOrderMsgType));
    }
    c.addObserver(this, [this](const QVNotification& n) { riskWarningPushCallback(n); },
                  pushName(StockRiskRemindNotifyMsgType));
    c.addObserver(this, [](const QVNotification&) {},
                  QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, PushsubscribeRequestMsgType));
    c.addObserver(this, [this](const QVNotification& n) { bizNotifyMsgCallBack(n); }, pushName(BizNotifyMsgType));
}

// Removes all six push types whatever the account status is now, since the status may have changed
// since registration.
void QVTradePushHandler::removeOrderFunObservers()
{
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    for (int type : {StockDeliverNotifyMsgType, StockCondOrderMsgType, SpStockDeliverNotifyMsgType,
                     StockLoginErrorNotifyMsgType, StockRiskRemindNotifyMsgType, BizNotifyMsgType})
        c.removeObserver(this, pushName(type));
}

// Handlers go first, so pushes that still arrive while the cancel request is under way are no
// longer acted on.
void QVTradePushHandler::reqUnorderOrderFunInfo()
{
    removeOrderFunObservers();
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    c.addObserver(this, [](const QVNotification&) {},
                  QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, PushunsubscribeRequestMsgType));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        1, QVSocketSubscribeManager::kOrderRefreshTopic, QString(), CommonTools::generalRequestID(this), this);
}

// A fill does up to four things, each with its own condition: status "8" signals a position
// change, any status refreshes the orders, "7" and "8" also reload the message center, and the
// notice additionally needs the user's setting.
void QVTradePushHandler::orderPushCallback(const QVNotification& n)
{
    StockDeliverNotify push;
    if (!unpackPush(n, &push, "stock fill"))
        return;
    const QString status = text(push.entruststatus());
    // Posted directly and not throttled, so each push with this status reaches the position
    // screens.
    if (status == u"8")
        QVNotificationCenter::defaultCenter().postNotification(kDealPositionChange);
    throttled(pushDelayModel(), [] { QVNotificationCenter::defaultCenter().postNotification(kDealOrderBuySell); });
    if (status != u"7" && status != u"8")
        return;
    if (m_services.reloadMessageWC)
        m_services.reloadMessageWC();
    // Must be exactly "1", so an unset preference means no notice. It is tested last, because the
    // refreshes and the message reload do not depend on it.
    if (preference(kOrderPushStateKey).toString() != u"1")
        return;
    tradePush(text(push.entrustbs()), text(push.stockcodewithsuffix()), text(push.businessamount()),
              text(push.stockname()), text(push.businessprice()), text(push.exchangetype()), false,
              text(push.stocktype()).toLongLong(), text(push.datatype()));
}

// Follows the stock fill but has its own throttle, does not reload the message center and does not
// consult the notice preference. The push supplies no stock type or data type here, so 0 and an
// empty string are passed on.
void QVTradePushHandler::spStockDeliverPushCallback(const QVNotification& n)
{
    SpStockDeliverNotify push;
    if (!unpackPush(n, &push, "futures fill"))
        return;
    const QString status = text(push.entruststatus());
    if (status == u"8")
        QVNotificationCenter::defaultCenter().postNotification(kDealPositionChange);
    throttled(spPushDelayModel(), [] { QVNotificationCenter::defaultCenter().postNotification(kDealOrderBuySell); });
    if (status == u"7" || status == u"8")
        tradePush(text(push.entrustbs()), text(push.stockcode()), text(push.businessamount()), text(push.stockname()),
                  text(push.businessprice()), text(push.exchangetype()), true, 0, QString());
}

void QVTradePushHandler::spStockLoginErrorPushCallback(const QVNotification& n)
{
    StockLoginErrorNotify push;
    if (unpackPush(n, &push, "futures login error"))
        qCInfo(lcApp) << "futures login error" << text(push.errorcode());
}

// Builds and delivers one fill notice. All values arrive as the server's text; isSpTrade selects
// the futures wording and price format.
void QVTradePushHandler::tradePush(const QString& side, const QString& code, const QString& amount,
                                   const QString& name, const QString& price, const QString& exchange, bool isSpTrade,
                                   qint64 stockType, const QString& dataType)
{
    // An option is described from the push itself instead of being looked up, so stock is set for
    // it; for other kinds it may be null, and the uses below test for that.
    const bool option = QVDealCommon::checkIsOptionStockWithDataType(dataType, stockType);
    std::shared_ptr<QVStockModel> stock;
    if (option)
        stock = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(code, name, dataType));
    else
        stock = searchStockDataWithCode(code, exchange);
    QString shownName = stock ? localizedName(*stock) : QString();
    if (shownName.isEmpty())
        shownName = name;
    FillText f;
    f.side = side;
    f.name = shownName;
    f.shownCode = interceptionTheSuffix(code);
    f.quantity = amount.toLongLong();
    // toLongLong gives 0 for text with a decimal point, so "500.00" fails above and is read here
    // as 500. Fractions are cut off.
    if (!f.quantity)
        f.quantity = qint64(amount.toDouble());
    // A futures fill's price in its contract's decimals, as the order lists write it (an index
    // future's "6135", gold's "2040.0"), not a security's market decimals ("6135.000").
    f.price = isSpTrade ? qv::orderrows::futuresPriceText(price, code, stock ? stock->dataType() : QString())
                        : shownPrice(price, stock.get(), code, dataType);
    f.futures = isSpTrade;
    f.option = option;

    QVUserNotice notice;
    notice.title = QVLocalizedString("成交提醒");
    notice.informativeText = fillNoticeText(f);
    // The full code is stored, not the shortened one shown in the text.
    notice.userInfo = {{QStringLiteral("NotifType"), 0},
                       {QStringLiteral("dataType"), stock ? stock->dataType() : QString()},
                       {QStringLiteral("orderType"), QStringLiteral("0")},
                       {QStringLiteral("stockCode"), code},
                       {QStringLiteral("stockName"), shownName}};
    notice.otherButtonTitle = QVLocalizedString("关闭");
    // Choices from 2 up are played directly and the notice is given no sound name; 0, 1 and an
    // unset preference let the notice carry the sound.
    const int sound = preference(kTradeFinishSoundKey).toInt();
    if (sound >= 2) {
        if (m_services.playSound)
            m_services.playSound(sound);
    } else {
        notice.soundName = CommonToolsUI::userNotifycationSoundName(sound);
    }
    // Has to come before the delivery: the new notice has NotifType 0 and would match the removal
    // itself.
    removeTradeNotices();
    m_notices.deliverNotification(notice);
}

// The order refresh here is posted at once for each push, without the throttle used for fills, and
// before the preference is read.
void QVTradePushHandler::condiOrderPushCallback(const QVNotification& n)
{
    StockCondOrderNotify push;
    if (!unpackPush(n, &push, "condition order"))
        return;
    QVNotificationCenter::defaultCenter().postNotification(kDealOrderBuySell);
    // Only an explicit "0" turns these notices off, so an unset preference leaves them on, the
    // opposite of the fill notices.
    if (preference(kCondOrderPushStateKey).toString() == u"0")
        return;
    removeTradeNotices();
    const auto [title, body] = m_services.condOrderNotice
                                   ? m_services.condOrderNotice(push)
                                   : std::pair<QString, QString>{text(push.title()), text(push.content())};
    // An empty text means no notice, but the earlier trade notices have already been removed by
    // then.
    if (body.isEmpty())
        return;
    QVUserNotice notice;
    notice.title = title;
    notice.informativeText = body;
    // Shares NotifType 0 with fills; orderType "1" instead of "0" is what tells the two apart.
    notice.userInfo = {{QStringLiteral("NotifType"), 0},
                       {QStringLiteral("dataType"), text(push.datatype())},
                       {QStringLiteral("orderType"), QStringLiteral("1")},
                       {QStringLiteral("stockCode"), text(push.stockcode())},
                       {QStringLiteral("stockName"), text(push.stockname())}};
    notice.soundName = CommonToolsUI::kDefaultSoundName;
    notice.otherButtonTitle = QVLocalizedString("关闭");
    m_notices.deliverNotification(notice);
}

// A reminder ends in one of two ways after the message center reload: type "1" goes to the
// bull/bear hook and shows no desktop notice, all others become a notice.
void QVTradePushHandler::riskWarningPushCallback(const QVNotification& n)
{
    StockRiskRemindNotify push;
    if (!unpackPush(n, &push, "risk reminder"))
        return;
    if (m_services.reloadMessageWC)
        m_services.reloadMessageWC();
    const QString code = text(push.stockcode());
    const QString exchange = text(push.exchangetype());
    const auto stock = searchStockDataWithCode(code, exchange);
    if (text(push.riskremindtype()) == u"1") {
        if (m_hooks.bullBearRiskWarning)
            m_hooks.bullBearRiskWarning({{QStringLiteral("stockCode"), code},
                                         {QStringLiteral("stockName"), text(push.stockname())},
                                         {QStringLiteral("exchangeType"), exchange},
                                         {QStringLiteral("title"), text(push.title())},
                                         {QStringLiteral("content"), text(push.content())},
                                         {QStringLiteral("dataType"), stock ? stock->dataType() : text(push.datatype())}});
        return;
    }
    const QString shownCode = code.isEmpty() ? QStringLiteral("--") : interceptionTheSuffix(code);
    const QString name = push.stockname().empty() ? QStringLiteral("--") : text(push.stockname());
    QVUserNotice notice;
    notice.title = text(push.title());
    notice.informativeText = text(push.content());
    // For exchange "K" the suffix is cut and added back, so both "00700" and "00700.HK" are stored
    // as "00700.HK" and never with a doubled suffix. Other exchanges keep the code as sent.
    notice.userInfo = {{QStringLiteral("NotifType"), 2},
                       {QStringLiteral("dataType"), stock ? stock->dataType() : QString()},
                       {QStringLiteral("orderType"), QStringLiteral("1")},
                       {QStringLiteral("stockCode"), exchange == u"K" ? shownCode + QStringLiteral(".HK") : code},
                       {QStringLiteral("stockName"), name}};
    notice.soundName = CommonToolsUI::kDefaultSoundName;
    notice.actionButtonTitle = QVLocalizedString("关闭");
    removeTradeNotices();
    m_notices.deliverNotification(notice);
}

// The business type picks the action, and a type without a branch is ignored. The parsed bizinfo
// is used by type "6" alone.
void QVTradePushHandler::bizNotifyMsgCallBack(const QVNotification& n)
{
    BizNotify push;
    if (!unpackPush(n, &push, "business notice"))
        return;
    const QVariantMap info = CommonTools::dictionaryWithJsonString(text(push.bizinfo())).toMap();
    const QString type = text(push.biztype());
    UserModel& user = UserModel::currentUser();
    if (type == u"1") {
        // With neither account logged in there is nothing to lock, so the message is dropped.
        if (user.hasLoginStockAccount() || user.hasLoginStockSpAccount())
            dealBeOffline();
    } else if (type == u"2") {
        if (m_hooks.processTodoAction)
            m_hooks.processTodoAction(true);
    } else if (type == u"3" || type == u"4") {
        const bool evaluation = type == u"3";
        // The flag is set at once, on the strength of the push, and then corrected by the server's
        // answer if confirmTradeFlag is available: "0" clears it, any other value keeps it.
        if (evaluation)
            user.setHasEvaluation(true);
        else
            user.setHasIDealMoney(true);
        if (m_services.confirmTradeFlag) {
            const QString key = evaluation ? QStringLiteral("derivativeExperience") : QStringLiteral("virCurrencyQuestion");
            // Captures only the bool and fetches the current user again when the answer comes, so
            // a late answer does not depend on this handler or on the local reference still
            // existing.
            m_services.confirmTradeFlag(key, [evaluation](const QVariant& value) {
                if (!value.isValid())
                    return; // no answer for the key: the flag stays set
                const bool on = value.toString() != u"0";
                if (evaluation)
                    UserModel::currentUser().setHasEvaluation(on);
                else
                    UserModel::currentUser().setHasIDealMoney(on);
            });
        }
    } else if (type == u"6") {
        // Stored in a member before throttling, because the posted lambda reads it when it runs.
        // With asset pushes at 0.0, 0.3 and 0.6 s, the first is posted at once and the trailing
        // signal at 1.0 s carries the data of the third.
        m_latestAsset = {{kAssetChange, kAssetChange}, {QStringLiteral("dictInfo"), info}};
        throttled(assetChangeDelayModel(), [this] {
            QVNotificationCenter::defaultCenter().postNotification(kAssetChange, nullptr,
                                                                   {{QStringLiteral("object"), m_latestAsset}});
        });
    }
}

// Locks trading before the user is told. The notice has NotifType 4, so the next trade notice
// replaces it like any other.
void QVTradePushHandler::dealBeOffline()
{
    if (m_services.postNotificationToLockScreen)
        m_services.postNotificationToLockScreen();
    removeTradeNotices();
    QVUserNotice notice;
    notice.title = QVLocalizedString("安全消息提醒");
    notice.informativeText = QVLocalizedString("您的交易账户在其他设备登录，若非本人操作，请及时修改您的登录密码");
    notice.userInfo = {{QStringLiteral("NotifType"), 4}};
    notice.soundName = CommonToolsUI::kDefaultSoundName;
    notice.actionButtonTitle = QVLocalizedString("关闭");
    m_notices.deliverNotification(notice);
}

void QVTradePushHandler::removeTradeNotices()
{
    // Only this program's earlier trade notices go; stock alerts and messages stay listed.
    m_notices.removeDeliveredNotifications(isTradeNotice);
}
