/*
 * Handles a member's request for better quotes: an HTTP check decides between switching the level
 * over the socket, a purchase prompt, the account opening window or a declaration. Windows,
 * prompts and the browser are reached through the callbacks in the shared BMPSwitchServices, and
 * each one is tested for being set before it is called. Socket answers come back through the
 * notify center and are matched to this object by request id. A changed level goes into the
 * current user's market permission first and is then announced by notification. Quiet runs take
 * the same path but show nothing to the member.
 */
#include "models/market/QVBMPSwitchHandle.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSingleton.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QScopeGuard>
#include <QUrl>

Q_LOGGING_CATEGORY(lcQuoteSwitch, "qv.market.switch")

namespace qv {

BMPSwitchServices& BMPSwitchServices::current()
{
    return qv::Singleton<BMPSwitchServices>::instance();
}

void BMPSwitchServices::install(BMPSwitchServices services)
{
    // Replaces the whole set at once, so a callback left unset in the argument is unset
    // afterwards, even if an earlier install had provided it.
    current() = std::move(services);
}

void BMPSwitchServices::resetForTesting()
{
    qv::Singleton<BMPSwitchServices>::resetForTesting();
}

} // namespace qv

namespace {

// A flag of the check's answer: its text form is "1" (the number 1 counts as well).
bool flagSet(const QJsonObject& data, const char* key)
{
    return qv::jsonScalarText(data.value(QLatin1String(key))) == QLatin1String("1");
}

// A number, null or missing value gives an empty text, which the code below treats as no message.
QString textOf(const QJsonValue& v) { return v.isString() ? v.toString() : QString(); }

QVMarketPermission& permission() { return UserModel::currentUser().marketPermission(); }

void postPermissionSwitch(int mask)
{
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, mask}});
}

} // namespace

QVBMPSwitchHandle::QVBMPSwitchHandle(QObject* parent) : QObject(parent) {}

QVBMPSwitchHandle::~QVBMPSwitchHandle()
{
    // The observers added by sendPlatform capture this as a raw pointer, so they must be gone
    // before the object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// The results are distinct powers of two. Futures and US options are tested before the market, so
// the market tests see neither. For example, market 2 gives 128 for stock type 202, 4 for 200 and
// 2 for the remaining types; other markets give 1.
qint64 QVBMPSwitchHandle::delaySwitchTypeForMarket(qint64 marketType, qint64 stockType)
{
    const int t = int(stockType);
    if (CommonTools::isFuturesType(t))
        return CommonTools::isUSFuturesType(t) ? 16 : CommonTools::isSingapFuturesType(t) ? 32 : 8;
    if (CommonTools::isUSOptionTypeStockType(int(marketType), t))
        return 64;
    if (marketType == 2 && (t == 202 || t == 203))
        return 128;
    if (marketType == 2 && t == 200)
        return 4;
    if (marketType == 2)
        return 2;
    return 1;
}

// The key picks the language entry of tipsOfOTC in the check's answer; localized types other than
// 1 and 2 read the "CN" text.
QString QVBMPSwitchHandle::languageKey()
{
    switch (QVClientConfig::shareClientConfig().localizedType()) {
    case 1: return QStringLiteral("HK");
    case 2: return QStringLiteral("EN");
    default: return QStringLiteral("CN");
    }
}

bool QVBMPSwitchHandle::hasOpenAccount() const
{
    return UserModel::currentUser().status() == QLatin1String("6");
}

void QVBMPSwitchHandle::showQuotesMallWin()
{
    if (const auto& show = qv::BMPSwitchServices::current().showQuotesMallWin)
        show();
}

// Takes the values of delaySwitchTypeForMarket. Types 1, 2 and 4 ask the server first; the others
// are decided here from what is already known about the member.
void QVBMPSwitchHandle::switchDelayMarketWithType(qint64 type)
{
    m_switchType = type;
    const auto& services = qv::BMPSwitchServices::current();
    const auto openAccountOrMall = [&] {
        if (!hasOpenAccount()) {
            if (services.showOpenAccountWindow)
                services.showOpenAccountWindow(QString());
        } else {
            showQuotesMallWin();
        }
    };
    switch (type) {
    case 1:
    case 2:
    case 4:
        reqSwitchMarketHqAction(type);
        break;
    case 64:
        // The declaration is shown only while it is the one thing still open. Without the
        // organisation permission, or with the declaration already made, type 64 goes the general
        // way.
        if (permission().usOptionOrgPermission && !permission().usOptionDeclaration)
            checkUSOptionDeclaration();
        else
            openAccountOrMall();
        break;
    default:
        openAccountOrMall();
        break;
    }
}

void QVBMPSwitchHandle::reqSwitchMarketHqAction(qint64 type)
{
    // Set again because this method can also be called directly, without
    // switchDelayMarketWithType.
    m_switchType = type;
    sendSwitchCheck(type, false);
}

void QVBMPSwitchHandle::reqRestoreHeldHkLevel()
{
    // Type 1 is passed straight on and m_switchType stays untouched, so a quiet restore does not
    // replace the type the member last asked for.
    sendSwitchCheck(1, true);
}

void QVBMPSwitchHandle::sendSwitchCheck(qint64 type, bool quiet)
{
    // Types 2 and 4 both ask for US_BASIC. The server does not see the difference, so the type is
    // captured below for the answer handler to tell them apart.
    const QString target = type == 1 ? QStringLiteral("HK_LV2") : QStringLiteral("US_BASIC");
    // The answer can arrive after this object is destroyed; the guarded pointer then reads as null
    // and the answer is dropped. A failed HTTP call is only logged and does not reach the handler,
    // so it emits no switchCheckAnswered.
    QPointer<QVBMPSwitchHandle> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), kCheckPath, QVariantMap{{QStringLiteral("type"), target}},
        [self, type, quiet](const QJsonValue& answer) {
            if (self)
                self->handleSwitchCheckAnswer(type, answer.toObject(), quiet);
        },
        [](const qv::HttpError&) { qCInfo(lcQuoteSwitch) << "real-time check failed; nothing shown"; });
}

void QVBMPSwitchHandle::handleSwitchCheckAnswer(qint64 type, const QJsonObject& answer, bool quiet)
{
    QPointer<QVBMPSwitchHandle> self(this);
    // Emits on each return path below, including refused and quiet answers. The guarded pointer
    // covers the case that the object is deleted while one of the windows or prompts is open.
    const auto answered = qScopeGuard([self, type] {
        if (self)
            emit self->switchCheckAnswered(type);
    });
    if (quiet) {
        // Only a level the member holds is taken back; whatever else the answer says waits for
        // the member's own request.
        if (type == 1 && flagSet(answer.value(u"data").toObject(), "PERM_HK_REAL"))
            sendLv2Switch(true);
        return;
    }
    const auto& services = qv::BMPSwitchServices::current();
    // A refused check shows the server's reason rather than leading to the account opening.
    const QJsonObject ro = answer.value(u"ro").toObject();
    // An answer without an "ro" object counts as not refused and is judged by its data alone; with
    // one, any code but "0000" ends here.
    if (!ro.isEmpty() && qv::jsonScalarText(ro.value(u"respCode")) != QLatin1String("0000")) {
        const QString message = textOf(ro.value(u"respMsg"));
        qCInfo(lcQuoteSwitch) << "real-time check refused with code" << qv::jsonScalarText(ro.value(u"respCode"));
        if (!message.isEmpty() && services.showBMPAlertWindow)
            services.showBMPAlertWindow(message);
        return;
    }
    const QJsonObject data = answer.value(u"data").toObject();
    // Passed on to the account opening window; a value that is not a string becomes an empty text.
    const QJsonValue qr = data.value(u"AC_OPEN_QRCODE_IMG_URL");
    const auto openAccount = [&] {
        if (services.showOpenAccountWindow)
            services.showOpenAccountWindow(qr.isString() ? qr.toString() : QString());
    };
    // The order matters: the real-time right wins over the open account, so a member with both
    // flags is switched and not asked to buy.
    if (type == 1) {
        if (flagSet(data, "PERM_HK_REAL"))
            reqSwitchBMPToLv2();
        else if (flagSet(data, "AC_OPENED"))
            showPurchasePrompt(textOf(data.value(u"tipReal")));
        else
            openAccount();
        return;
    }
    // Type 4 needs more than the basic US right. With PERM_US_BASIC set but usRealHqPermission not
    // 101, the member gets the purchase prompt, where type 2 would go on to the declaration.
    const bool otcWithoutAllUs = type == 4 && permission().usRealHqPermission != 101;
    const auto otcText = [&] {
        // The server's text in the member's language goes first; the built-in sentence only
        // replaces a missing or empty one.
        const QString tip = textOf(data.value(u"tipsOfOTC").toObject().value(languageKey()));
        return !tip.isEmpty() ? tip : QVLocalizedString("如需获得全美行情，请咨询在线客服。");
    };
    if (flagSet(data, "PERM_US_BASIC")) {
        if (otcWithoutAllUs)
            showPurchasePrompt(otcText());
        else if (permission().usHqPermission != 101 && services.checkUSInfoDeclaration)
            services.checkUSInfoDeclaration(true);
    } else if (flagSet(data, "AC_OPENED")) {
        showPurchasePrompt(otcWithoutAllUs ? otcText() : textOf(data.value(u"tip")));
    } else {
        openAccount();
    }
}

void QVBMPSwitchHandle::showPurchasePrompt(const QString& prompt)
{
    const auto& services = qv::BMPSwitchServices::current();
    // The result is the index of the chosen button, with 0 for purchase and 1 for cancel. Without
    // runAlert it counts as cancelled, so the mall does not open unasked.
    const int chosen =
        services.runAlert ? services.runAlert(QVLocalizedString("提示"), prompt.isEmpty() ? QStringLiteral("--") : prompt,
                                              {QVLocalizedString("去购买"), QVLocalizedString("取消")})
                          : 1;
    if (chosen != 1)
        showQuotesMallWin();
}

void QVBMPSwitchHandle::sendPlatform(int requestType, void (QVBMPSwitchHandle::*handler)(const PBResponse&))
{
    // The observer is added before the request goes out, so the answer cannot come in unobserved.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, handler](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                (this->*handler)(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, requestType));
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    // The request id is generated from this object, which lets the handlers recognise their own
    // answers with judgeRequestIDHandleByObject.
    sockets.getPbDataWithHost(sockets.socket(), 1, 1, quint32(requestType), nullptr, CommonTools::generalRequestID(this));
}

void QVBMPSwitchHandle::reqSwitchBMPToLv2()
{
    sendLv2Switch(false);
}

void QVBMPSwitchHandle::sendLv2Switch(bool quiet)
{
    // Must be set before sending: the callback reads this member when the answer arrives and is
    // not told otherwise whether the run is quiet.
    m_quietLv2Switch = quiet;
    sendPlatform(kLv2Switch, &QVBMPSwitchHandle::switchLv2ResultCallback);
}

void QVBMPSwitchHandle::runFailed()
{
    // The block is copied before the call, so it may replace or clear m_switchFailedBlock without
    // destroying the function that is running.
    if (const auto block = m_switchFailedBlock)
        block();
}

void QVBMPSwitchHandle::switchLv2ResultCallback(const PBResponse& response)
{
    // The notification is named by request type only, so answers to other objects' requests of
    // that type arrive here too and are skipped.
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    const auto& services = qv::BMPSwitchServices::current();
    if (response.responsecode() != 0) {
        // Runs for quiet switches as well and before any prompt, so the owner of the block learns
        // of the failure without waiting for the member to close a window.
        runFailed();
        const QString message = QString::fromStdString(response.responsemsg());
        if (m_quietLv2Switch)
            qCInfo(lcQuoteSwitch) << "held level not taken back, code" << response.responsecode();
        // Quiet mutes only the windows; the log line and the failed block have already run.
        if (message.isEmpty() || m_quietLv2Switch)
            return;
        // This code offers the way to customer service instead of a plain alert. Without runAlert
        // the choice counts as 1, the closing button.
        if (response.responsecode() == kNoRealTimeRight) {
            const int chosen = services.runAlert ? services.runAlert(QVLocalizedString("提示"), message,
                                                                     {QVLocalizedString("在线客服"), QVLocalizedString("关闭")})
                                                 : 1;
            if (chosen != 1)
                openOnlineCustomerService();
        } else if (services.showBMPAlertWindow) {
            services.showBMPAlertWindow(message);
        }
        return;
    }
    Lv2SwitchResponse answer;
    // Response code 0 alone is not enough: a payload that cannot be unpacked counts as a failed
    // switch and leaves the permission as it was.
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcQuoteSwitch) << "level-2 switch answer without Lv2SwitchResponse";
        runFailed();
        return;
    }
    // The switched level first, then the rest of the entitlements: asked after the switch, their
    // answer carries the new level.
    const QString level = QString::fromStdString(answer.newpermission());
    const bool changed = permission().takeToldHkLevel(level);
    permission().aggregationQueryHqPermission();
    // The permission is already updated when the notification and then the success block run, so
    // both can read the new level. A successful answer that changes nothing runs the failed block
    // instead.
    if (changed) {
        postPermissionSwitch(QVMarketPermission::HkLevel);
        if (const auto block = m_switchSuccessBlock)
            block();
    } else {
        runFailed();
    }
}

void QVBMPSwitchHandle::reqUsPermissionRefresh()
{
    sendPlatform(kUsPermissionRefresh, &QVBMPSwitchHandle::usPermissionRefreshAction);
}

void QVBMPSwitchHandle::usPermissionRefreshAction(const PBResponse& response)
{
    // A foreign or failed answer leaves m_lastUsPermission at its previous value, and so does a
    // payload that cannot be unpacked below.
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this) ||
        response.responsecode() != 0)
        return;
    UsPermissionRefreshResponse answer;
    if (qv::QVAnyPacking::unpack(response.payload(), &answer))
        m_lastUsPermission = QString::fromStdString(answer.uspermission());
}

// Does nothing once the declaration is made, and also when no page address is configured or no
// window callback is installed; the flag then stays false.
void QVBMPSwitchHandle::checkUSOptionDeclaration()
{
    if (permission().usOptionDeclaration)
        return;
    const QString url = QVClientConfig::shareClientConfig().urls().npuStatementOfOptionsQuote();
    if (url.isEmpty())
        return;
    const auto& show = qv::BMPSwitchServices::current().showOptionDeclarationWindow;
    if (!show)
        return;
    // The flag is set only when the window runs this callback, not when it opens. The callback
    // captures nothing, so it still works after this object is gone.
    show(url, [] {
        permission().usOptionDeclaration = true;
        postPermissionSwitch(QVMarketPermission::USOption);
    });
}

// The configured address comes before the default one. A logged-in member is sent through webJump
// to get an address with a login token; otherwise the plain address opens directly.
void QVBMPSwitchHandle::openOnlineCustomerService()
{
    const auto& services = qv::BMPSwitchServices::current();
    QString url = QVClientConfig::shareClientConfig().urls().onlineCustomerService();
    if (url.isEmpty())
        url = services.defaultCustomerServiceUrl;
    if (url.isEmpty())
        return;
    if (UserModel::currentUser().hasLogin() && services.webJump) {
        QPointer<QVBMPSwitchHandle> self(this);
        services.webJump(QStringLiteral("21002"), [self, url](const QString& tokenised) {
            if (!self)
                return;
            // A null text means that no tokenised address was obtained. An empty but non-null one
            // goes to webJumpSucess, is refused there for having no host, and so ends at the plain
            // address as well.
            if (tokenised.isNull())
                self->webJumpFailureURL(url);
            else if (!self->webJumpSucess(tokenised))
                self->webJumpFailureURL(url);
        });
        return;
    }
    if (services.openInBrowser)
        services.openInBrowser(url);
}

// True only for an https address whose host equals the API host or the host of a configured page.
// Hosts are compared whole and without regard to case, so a subdomain counts only if it is
// configured itself.
bool QVBMPSwitchHandle::isBrokerPageAddress(const QString& url)
{
    const QUrl u(url);
    if (!u.isValid() || u.scheme() != QLatin1String("https") || u.host().isEmpty())
        return false;
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    if (u.host().compare(QUrl(config.debuger().hostUrl()).host(), Qt::CaseInsensitive) == 0)
        return true;
    for (const QString& key : H5UrlsConfiger::keys()) {
        const QUrl page(config.urls().valueForKey(key));
        if (!page.host().isEmpty() && page.host().compare(u.host(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool QVBMPSwitchHandle::webJumpSucess(const QString& url)
{
    // The address carries a login token: it is opened only on the broker's own https pages and
    // never written to the log.
    if (!isBrokerPageAddress(url)) {
        qCWarning(lcQuoteSwitch) << "tokenised page address refused: not https on a configured broker host";
        return false;
    }
    if (const auto& open = qv::BMPSwitchServices::current().openInBrowser)
        open(url);
    // True means the address was accepted, which keeps the caller from opening the plain address
    // as well.
    return true;
}

// Opens the address as it was before webJump, so the member reaches the page without the login
// token.
void QVBMPSwitchHandle::webJumpFailureURL(const QString& fallback)
{
    if (const auto& open = qv::BMPSwitchServices::current().openInBrowser)
        open(fallback);
}
