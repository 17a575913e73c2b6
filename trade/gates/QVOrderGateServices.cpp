/*
 * Supplies the default callbacks behind which the order gates reach the network, prompts,
 * preferences and web windows. defaults() fills a struct with lambdas and the helper functions
 * above it, current() holds one process-wide copy, and resetForTesting() assigns a fresh set over
 * that copy. Looking a callback up through current() at each use lets a replacement take effect
 * from the next call. Alerts return their answer directly, while the query and the agreement pages
 * report through the callbacks handed to them.
 */
#include "trade/gates/QVOrderGateServices.h"

#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/http/QVNetworking.h"
#include "net/trade/QVTradeServices.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/rules/QVDealCommonUI.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/dialogs/QVAlertPopWC.h"
#include "ui/web/QVWebViewJSHandler.h"
#include "ui/web/QVWebWindowCtr.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

namespace {

// A host provider set on the trade services wins over the configured one. The default query asks
// again for each request, so a changed host applies from the next one.
QString mainHost()
{
    const auto& trade = qv::TradeServices::current();
    if (trade.hostUrl)
        return trade.hostUrl();
    return QVClientConfig::shareClientConfig().debuger().hostUrl();
}

// The agreement page in a web window of the bridge kind, 470 x 650 with back and forward
// buttons; closing it hides it, and it is deleted with the last closer.
std::function<void()> agreementWindow(QWidget* owner, const QString& link, QVOrderGateServices::AgreementPage page)
{
    Q_UNUSED(owner);
    // The closer returned below holds the lasting reference, so the caller must keep it for as
    // long as the page should stay open. The deleter uses deleteLater because the last closer may
    // be dropped inside one of the window's own handlers, where an immediate delete would destroy
    // an object still in use.
    auto window = std::shared_ptr<QVWebWindowCtr>(
        new QVWebWindowCtr(QStringLiteral("QVWebWindowCtr"), QVWebWindowCtr::JSWebView, 1),
        [](QVWebWindowCtr* w) { w->deleteLater(); });
    QVWebWindowCtr* w = window.get();
    w->setWindowTitle(QVLocalizedString("交易协议"));
    w->resize(470, 650);
    QPointer<QVWebWindowCtr> weak(w);
    // The window stores this handler, so it captures a weak pointer; a shared one would form a
    // cycle and the window would never be freed. With no current view the address passed on is
    // empty.
    w->registerJSStrForHandler(QStringLiteral("QV:JSBRIDGE:TO:NATIVE"), [weak, onMessage = page.onMessage](const QVariant& data) {
        const QString shown = weak && weak->currentWebView() ? weak->currentWebView()->url().toString() : QString();
        if (onMessage)
            onMessage(data, shown);
    });
    w->setWinClosedBlock(page.onClosed);
    w->setConnectUrl(link);
    w->showWinInModal();
    // Calling the closer again, or after the user has closed the window, does nothing because a
    // hidden window is skipped.
    return [window] {
        if (window->isVisible())
            window->close();
    };
}

QWidget* optionAgreementWindow(QWidget* existing, const QString& link, std::function<void()> closeMessage)
{
    auto* w = qobject_cast<QVWebWindowCtr*>(existing);
    // Handlers are bound only when the window is made. On reuse just the link changes, and the
    // closeMessage of the creating call stays in force.
    if (!w) {
        w = new QVWebWindowCtr(QStringLiteral("QVWebWindowCtr"), QVWebWindowCtr::JSWebView, 1);
        w->setWindowTitle(QVLocalizedString("期权交易风险协议"));
        w->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        w->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        w->setFixedSize(560, 650);
        w->registerJSStrForHandler2(QVWebViewJSHandler::kConfig,
                                    [](const QVariant&) { return QVariant(QVDealCommon::getDeviceInfo()); });
        QPointer<QVWebWindowCtr> weak(w);
        w->registerJSStrForHandler(QVWebViewJSHandler::kClose, [weak, closeMessage](const QVariant&) {
            if (closeMessage)
                closeMessage();
            // Closed once the page's message has been handled.
            QTimer::singleShot(0, weak, [weak] {
                if (weak)
                    weak->close();
            });
        });
    }
    w->setConnectUrl(link);
    w->showWinInModal();
    return w;
}

QVOrderGateServices defaults()
{
    QVOrderGateServices s;
    s.httpGet = [](const QString& path, const QVariantMap& parameters,
                   std::function<void(bool, const QJsonValue&)> done) {
        // An answer that arrives counts as transport success whatever it says, so the caller must
        // still judge its content; an HTTP error gives false with a null value.
        QVNetworking::sharedRequest().getDataWithHost(
            mainHost(), path, qv::HttpParameters(parameters), [done](const QJsonValue& answer) { done(true, answer); },
            [done](const qv::HttpError&) { done(false, QJsonValue()); });
    };
    s.overnightAgreementLink = [] { return QVClientConfig::shareClientConfig().urls().OverNightAgreementLink(); };
    s.rulesPageLink = [] {
        const auto item = QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("156"));
        return item ? item->currentRedirectUrl() : QString();
    };
    s.alert = [](const QString& body, const QString& headline, const QStringList& buttons) {
        return QVDealCommonUI::waringPopWcWithTit(QString(), body, headline, QIcon(), buttons);
    };
    s.linkAlert = [](const QString& text, const QString& headline, const QStringList& buttons, const QString& linkWord) {
        // The callback writes to this local by reference, so the prompt must run modally and call
        // back before it returns. The answer stays 0 if it never calls.
        int answer = 0;
        // Read through current() rather than s, so that a replaced page link also reaches this
        // default prompt.
        const QString link = QVOrderGateServices::current().rulesPageLink ? QVOrderGateServices::current().rulesPageLink()
                                                                           : QString();
        CommonToolsUI::waringHyperLinksPopWcWithLink(link, text, headline, QIcon(), buttons, linkWord, false,
                                                     [&answer](int response, QCheckBox*) { answer = response; });
        return answer;
    };
    s.knowledgeChecks = [](const QVStockItem& item, bool isBuy, int shortType) {
        // The second check is skipped when the first already stops the order, which spares the
        // user another prompt.
        return QVDealCommonUI::judgeHasDerivativeExperience(item, isBuy, shortType, true)
               || QVDealCommonUI::judgeHasIdealMoneyExperience(item, isBuy, shortType, true);
    };
    s.preference = [](const QString& key) { return QVPreferenceManager::getPreferenceValueByKey(key); };
    // The manager takes the value before the key, the reverse of this callback's order.
    s.setPreference = [](const QString& key, const QVariant& value) { QVPreferenceManager::setPreferenceValue(value, key); };
    s.showAgreement = agreementWindow;
    s.optionAgreementLink = [] { return QVClientConfig::shareClientConfig().urls().OptionTradingRiskAgreement(); };
    s.showOptionAgreement = optionAgreementWindow;
    s.showHkShortApplication = [](QWidget* ticket) { QVOrderGateServices::showHkShortApplyAlert(ticket); };
    return s;
}

} // namespace

QVOrderGateServices& QVOrderGateServices::current()
{
    // Built on the first call. A reset assigns into this same object, so references obtained
    // earlier stay valid.
    static QVOrderGateServices s = defaults();
    return s;
}

void QVOrderGateServices::resetForTesting()
{
    current() = defaults();
}

QVAlertPopWC* QVOrderGateServices::showHkShortApplyAlert(QWidget* ticket)
{
    // One prompt per ticket, made on first use; above ordinary windows, centred over the ticket.
    auto* w = ticket ? ticket->findChild<QVAlertPopWC*>(QStringLiteral("hkShortApplyAlert"), Qt::FindDirectChildrenOnly)
                     : nullptr;
    if (!w) {
        w = QVAlertPopWC::creatAlertPopWCWithType(0, {}, ticket);
        w->setObjectName(QStringLiteral("hkShortApplyAlert"));
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->setAlertPopWcImage(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_short_sell")));
        w->setMessageText(QVLocalizedString("您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。"));
    }
    // Set on every call, outside the creation branch, so the size always matches the centring
    // offset below: 360 / 2 is 180 and 355 / 2 is 177.
    w->setFixedSize(360, 355);
    QRect area;
    if (ticket && ticket->window())
        area = ticket->window()->frameGeometry();
    // Without a ticket the rectangle is still invalid, so the primary screen is used; with no
    // screen either, the window is not moved.
    if (!area.isValid() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.isValid())
        w->move(area.center() - QPoint(180, 177));
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}
