#include "backend/pages/WebPages.h"

#include "backend/member/MemberAvatars.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/control/ServedSid.h"
#include "backend/https/HttpsService.h"
#include "backend/login/SessionTable.h"
#include "backend/market/InfoMineData.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>

namespace backend {

namespace {

struct PagesState {
    bool exloginFails = false;
    bool exloginOmitsUrl = false;
    QHash<QString, bool> needToPopup; // member -> answer; "*" for every member
};

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString sessionStandIn(const QByteArray& cookieHeader)
{
    for (const QByteArray& part : cookieHeader.split(';')) {
        const QByteArray pair = part.trimmed();
        if (pair.startsWith("QVWEB_SID="))
            return servedSid(QString::fromUtf8(pair.mid(10)));
    }
    return QStringLiteral("none");
}

// What a page does for its visitor, by page name.
struct PageKind {
    QString title;
    QString buttons; // HTML of the action buttons
    QString onReady; // script run once the bridge is there
    QString body = {}; // HTML of the page's own content, in place of its one-line description
};

// A text in each interface language: simplified Chinese, traditional Chinese, English; a text
// written alike in all of them (a figure) gives the first alone.
using Wording = std::array<const char*, 3>;

QString worded(const Wording& wording, int language)
{
    const char* text = wording[language == 1 || language == 2 ? language : 0];
    return QString::fromUtf8(text ? text : wording[0]);
}

// A table of figures with their captions (HTML), in a language.
struct FiguresRow {
    Wording caption;
    Wording value;
};

QString fundsTable(std::initializer_list<FiguresRow> rows, int language)
{
    QString html = QStringLiteral("<table class=\"figures\">");
    for (const FiguresRow& row : rows)
        html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(worded(row.caption, language), worded(row.value, language));
    return html + QStringLiteral("</table>");
}

// The close button of a page, in its language.
QString closeButton(int language)
{
    return QStringLiteral("<button id=\"close\" onclick=\"qvCall('QV:JSBRIDGE:CLOSE', {})\">%1</button>")
        .arg(worded({"关闭", "關閉", "Close"}, language));
}

// The option trading risk agreement a customer signs before the first option order, in each
// interface language.
struct OptionAgreementText {
    const char* title;
    const char* sign;
    std::initializer_list<const char*> paragraphs;
};

const OptionAgreementText& optionAgreementText(int language)
{
    static const OptionAgreementText simplified{
        "期权交易风险协议",
        "签署",
        {"本协议由客户与瑞曦汇证券有限公司（以下简称“本公司”）订立。客户在通过本公司进行美股期权交易前，须细阅并签署本协议。",
         "一、期权是一种衍生金融工具，其价格受标的证券价格、行权价、剩余期限、波动率及利率等多种因素影响，波动可能远大于标的证券。",
         "二、买入期权的最大损失为所付的全部权利金；期权到期时若为价外，将失去全部价值。",
         "三、卖出期权的风险可能无限：卖出看涨期权在标的价格上涨时、卖出看跌期权在标的价格下跌时，损失可能远超所收取的权利金，并可能须追加保证金。",
         "四、美股期权为美式期权，持有卖出仓位者可能于到期日前任何时间被指派行权；临近到期的期权流动性可能较低，买卖价差可能较大。",
         "五、客户确认已了解期权的特性及相关风险，具备相应的投资经验及风险承受能力，并自行承担交易所产生的一切盈亏。",
         "六、本协议以中文、英文书就，如有歧义，以中文版本为准。"}};
    static const OptionAgreementText traditional{
        "期權交易風險協議",
        "簽署",
        {"本協議由客戶與瑞曦匯證券有限公司（以下簡稱「本公司」）訂立。客戶在透過本公司進行美股期權交易前，須細閱並簽署本協議。",
         "一、期權是一種衍生金融工具，其價格受標的證券價格、行使價、剩餘期限、波幅及利率等多種因素影響，波動可能遠大於標的證券。",
         "二、買入期權的最大損失為所付的全部期權金；期權到期時若為價外，將失去全部價值。",
         "三、沽出期權的風險可能無限：沽出認購期權在標的價格上升時、沽出認沽期權在標的價格下跌時，損失可能遠超所收取的期權金，並可能須追加保證金。",
         "四、美股期權為美式期權，持有沽出倉位者可能於到期日前任何時間被指派行使；臨近到期的期權流動性可能較低，買賣差價可能較大。",
         "五、客戶確認已了解期權的特性及相關風險，具備相應的投資經驗及風險承受能力，並自行承擔交易所產生的一切盈虧。",
         "六、本協議以中文、英文書就，如有歧義，以中文版本為準。"}};
    static const OptionAgreementText english{
        "Option Trading Risk Agreement",
        "Sign",
        {"This agreement is made between the client and the Company. The client must read and sign it before trading US "
         "stock options through the Company.",
         "1. An option is a derivative. Its price depends on the price of the underlying security, the strike price, the "
         "time to expiry, volatility and interest rates, and may move far more than the underlying security.",
         "2. A buyer of an option may lose the whole premium paid; an option that expires out of the money loses all its value.",
         "3. The risk of selling options may be unlimited: a sold call when the underlying rises, or a sold put when it falls, "
         "may lose far more than the premium received, and further margin may be called.",
         "4. US stock options are American style: a seller may be assigned at any time before expiry. Options close to "
         "expiry may be illiquid, with wide spreads between bid and ask.",
         "5. The client confirms that he or she understands the features and risks of options, has the experience and the "
         "means to bear them, and bears every profit and loss of his or her trades.",
         "6. This agreement is written in Chinese and English; where they differ, the Chinese text prevails."}};
    return language == 2 ? english : language == 1 ? traditional : simplified;
}

// The broker's service lines and hours, as the pages that send a member to them show them.
QString serviceContacts(int language)
{
    return fundsTable({{{"内地客服", "內地客服", "Mainland China"}, {"400-000-0000"}},
                       {{"香港客服", "香港客服", "Hong Kong"}, {"+852-0000-0000"}},
                       {{"服务时间", "服務時間", "Service hours"},
                        {"交易日 08:30 至 22:00", "交易日 08:30 至 22:00", "Trading days 08:30 to 22:00"}}},
                      language);
}

// A page that sends the visitor to the service lines: its title, what to do and a note under the lines.
struct ServicePage {
    Wording title;
    Wording text;
    Wording note;
};

PageKind servicePageKind(const ServicePage& page, int language)
{
    return {worded(page.title, language), closeButton(language), QString(),
            QStringLiteral("<p>%1</p>").arg(htmlEscaped(worded(page.text, language))) + serviceContacts(language) +
                QStringLiteral("<p class=\"note\">%1</p>").arg(htmlEscaped(worded(page.note, language)))};
}

// The titles of the pages the login window, the menus and the settings open without a content of
// their own.
QString plainPageTitle(const QString& name, int language)
{
    static const std::pair<const char*, Wording> titles[] = {
        {"about", {"关于我们", "關於我們", "About Us"}},
        {"help", {"使用帮助", "使用幫助", "User Guide"}},
        {"feedback", {"意见反馈", "意見反饋", "Feedback"}},
        {"onlineCustomerService", {"在线客服", "線上客服", "Online service"}},
        {"modifyLoginPwd", {"修改登录密码", "修改登錄密碼", "Change login password"}},
    };
    for (const auto& [page, title] : titles)
        if (name == QLatin1String(page))
            return worded(title, language);
    return name;
}

PageKind pageKind(const QString& name, int language)
{
    if (name == u"npuStatementOfUsQuote")
        return {QStringLiteral("US quote information declaration"),
                QStringLiteral("<button id=\"accept\" onclick=\"qvCall('QV:JSBRIDGE:CLOSE', {})\">Accept</button>"
                               "<button id=\"decline\" onclick=\"qvCall('QV:JSBRIDGE:TERMINATE', {})\">Decline</button>"),
                QString()};
    if (name == u"npuStatementOfOptionsQuote")
        return {QStringLiteral("US option quote declaration"),
                QStringLiteral("<button id=\"accept\" onclick=\"qvCall('QV:JSBRIDGE:CLOSE', {})\">Accept</button>"
                               "<button id=\"decline\" onclick=\"qvCall('QV:JSBRIDGE:TERMINATE', {})\">Decline</button>"),
                QString()};
    if (name == u"OptionTradingRiskAgreement") {
        const OptionAgreementText& t = optionAgreementText(language);
        QString body;
        for (const char* paragraph : t.paragraphs)
            body += QStringLiteral("<p>%1</p>").arg(htmlEscaped(QString::fromUtf8(paragraph)));
        return {QString::fromUtf8(t.title),
                QStringLiteral("<button id=\"sign\" onclick=\"qvSign('/pages/OptionTradingRiskAgreement/sign',"
                               " function () { qvCall('QV:JSBRIDGE:CLOSE', {}); })\">%1</button>")
                    .arg(htmlEscaped(QString::fromUtf8(t.sign))),
                QStringLiteral("qvCall('QV:JSBRIDGE:CONFIG', {}, function (a) {"
                               " document.getElementById('device').textContent = JSON.stringify(a); });"),
                body};
    }
    if (name == u"OverNightAgreementLink")
        return {QStringLiteral("Overnight trading risk agreement"),
                QStringLiteral("<button id=\"agree\" onclick=\"qvSign('/pages/OverNightAgreementLink/sign',"
                               " function (ok) { qvCall('QV:JSBRIDGE:TO:NATIVE', {type: 'OVERNIGHT_TRADING_RISK_WARNING',"
                               " data: {status: ok ? 'SUCCESS' : 'FAILED'}}); })\">Agree</button>"
                               "<button id=\"decline\" onclick=\"qvCall('QV:JSBRIDGE:TO:NATIVE', {type:"
                               " 'OVERNIGHT_TRADING_RISK_WARNING', data: {status: 'CANCEL'}})\">Decline</button>"),
                QString()};
    if (name == u"signHBCAN")
        return {QStringLiteral("Personal data consent"),
                QStringLiteral("<button id=\"consent\" onclick=\"qvCall('QV:JSBRIDGE:CLOSE', {})\">I consent</button>"),
                QString()};
    if (name == u"hkAtAuctionLMT")
        return {QStringLiteral("Hong Kong at-auction limit orders"),
                QStringLiteral("<p>An at-auction limit order takes part in the opening and closing auctions at its"
                               " price or better, inside the auction price range.</p>"),
                QString()};
    if (name == u"riskDisclosure") // the window around it has the buttons
        return {language == 2 ? QStringLiteral("Risk Disclosure Statement")
                : language == 1 ? QStringLiteral("風險披露聲明")
                                : QStringLiteral("风险披露声明"),
                QString(), QString()};
    if (name == u"UnifiedPurchasingPowerSettings")
        return {worded({"统一购买力", "統一購買力", "Unified Buying Power"}, language),
                QStringLiteral("<button id=\"signup\" onclick=\"qvSign('/pages/UnifiedPurchasingPowerSettings/sign',"
                               " function (ok) { document.getElementById('signupState').textContent ="
                               " ok ? '%1' : '%2'; })\">%3</button><p id=\"signupState\"></p>")
                    .arg(worded({"已开通统一购买力", "已開通統一購買力", "Unified buying power is on"}, language),
                         worded({"开通失败", "開通失敗", "Sign-up failed"}, language),
                         worded({"开通", "開通", "Sign up"}, language)),
                QString()};
    // The funds pages the trade page opens: how to deposit, withdraw and move funds between the
    // securities and the futures account, with the figures a customer needs, and a close button.
    const auto fundsPage = [language](const Wording& title, const Wording& text, const QString& table, const Wording& note) {
        return PageKind{worded(title, language), closeButton(language), QString(),
                        QStringLiteral("<p>%1</p>").arg(worded(text, language)) + table +
                            QStringLiteral("<p class=\"note\">%1</p>").arg(worded(note, language))};
    };
    if (name == u"DEPOSIT_H5")
        return fundsPage({"存入资金", "存入資金", "Deposit funds"},
                         {"请通过网上银行、转数快或银行柜台将资金转入以下收款账户，并在转账备注中填写您的资金账号。",
                          "請透過網上銀行、轉數快或銀行櫃檯將資金轉入以下收款賬戶，並在轉賬備註中填寫您的資金賬號。",
                          "Transfer the funds by online banking, FPS or at a bank counter to the account below, with your "
                          "funds account number in the transfer's remarks."},
                         fundsTable({{{"收款银行", "收款銀行", "Receiving bank"},
                                      {"汇通银行（香港）有限公司", "匯通銀行（香港）有限公司", "HUITONG BANK (HONG KONG) LIMITED"}},
                                     {{"银行编号", "銀行編號", "Bank code"}, {"388"}},
                                     {{"收款户名", "收款戶名", "Account name"},
                                      {"瑞曦汇证券有限公司", "瑞曦匯證券有限公司", "RUIXI HUI SECURITIES LIMITED"}},
                                     {{"港币账户", "港幣賬戶", "HKD account"}, {"388-512-0-036871-0"}},
                                     {{"美元账户", "美元賬戶", "USD account"}, {"388-512-0-036871-1"}},
                                     {{"人民币账户", "人民幣賬戶", "RMB account"}, {"388-512-0-036871-2"}},
                                     {{"转数快识别码", "轉數快識別碼", "FPS ID"}, {"1608 3472"}}},
                                    language),
                         {"工作日 09:00 至 16:00 收到的款项一般于 2 小时内入账，其余时间收到的款项于下一个工作日入账。",
                          "工作日 09:00 至 16:00 收到的款項一般於 2 小時內入賬，其餘時間收到的款項於下一個工作日入賬。",
                          "Funds received on business days from 09:00 to 16:00 are usually credited within 2 hours; funds "
                          "received at other times on the next business day."});
    if (name == u"WITHDRAW_H5")
        return fundsPage({"提取资金", "提取資金", "Withdraw funds"},
                         {"证券账户的可取资金可提取至您已登记的本人银行账户。", "證券賬戶的可取資金可提取至您已登記的本人銀行賬戶。",
                          "The withdrawable cash of your securities account can be withdrawn to your own registered bank "
                          "account."},
                         fundsTable({{{"最低金额", "最低金額", "Minimum amount"}, {"HK$100.00 / US$20.00"}},
                                     {{"手续费", "手續費", "Fee"}, {"免费", "免費", "Free"}},
                                     {{"提交时间", "提交時間", "Submit by"}, {"工作日 11:00 前提交", "工作日 11:00 前提交", "11:00 on a business day"}},
                                     {{"到账时间", "到賬時間", "Credited"}, {"当日 18:00 前", "當日 18:00 前", "By 18:00 the same day"}},
                                     {{"其余时间", "其餘時間", "Submitted later"},
                                      {"下一个工作日到账", "下一個工作日到賬", "Credited the next business day"}}},
                                    language),
                         {"提取申请提交后不可撤回；未交收的卖出所得不计入可取资金。", "提取申請提交後不可撤回；未交收的賣出所得不計入可取資金。",
                          "A withdrawal cannot be taken back once submitted; unsettled sale proceeds do not count as "
                          "withdrawable cash."});
    if (name == u"MUTUAL_TRANSFER_H5")
        return fundsPage({"证期互转", "證期互轉", "Securities-futures transfer"},
                         {"在证券账户与期货账户之间划转资金，实时到账。", "在證券賬戶與期貨賬戶之間劃轉資金，實時到賬。",
                          "Move funds between your securities account and your futures account; a transfer arrives at once."},
                         fundsTable({{{"划转方向", "劃轉方向", "Direction"},
                                      {"证券账户 → 期货账户<br>期货账户 → 证券账户", "證券賬戶 → 期貨賬戶<br>期貨賬戶 → 證券賬戶",
                                       "Securities → futures<br>Futures → securities"}},
                                     {{"单笔最低", "單筆最低", "Minimum a transfer"}, {"HK$1,000.00"}},
                                     {{"单日上限", "單日上限", "Daily limit"}, {"HK$5,000,000.00"}},
                                     {{"服务时间", "服務時間", "Service hours"},
                                      {"交易日 08:30 至 23:00", "交易日 08:30 至 23:00", "Trading days 08:30 to 23:00"}},
                                     {{"手续费", "手續費", "Fee"}, {"免费", "免費", "Free"}}},
                                    language),
                         {"期货账户的可用资金须高于维持保证金，方可转出。", "期貨賬戶的可用資金須高於維持保證金，方可轉出。",
                          "Funds leave the futures account only while its available funds stay above the maintenance "
                          "margin."});
    if (name == u"registerAccount") {
        static const ServicePage page{
            {"注册账号", "註冊賬號", "Sign up"},
            {"开立证券账户须本人办理：请携带身份证件及本人银行卡，致电客服预约或前往营业部，"
             "开户审核通过后，登录账号与初始密码以短信发送至您登记的手机。",
             "開立證券賬戶須本人辦理：請攜帶身份證明文件及本人銀行卡，致電客服預約或前往營業部，"
             "開戶審核通過後，登錄賬號與初始密碼將以短訊發送至您登記的手機。",
             "A securities account is opened in person: bring your identity document and your own bank card, and "
             "call customer service for an appointment or visit a branch. Once the account is approved, its login "
             "name and first password are sent by SMS to your registered mobile."},
            {"已有账户的客户请直接以手机号码或会员号登录。", "已有賬戶的客戶請直接以手機號碼或會員號登錄。",
             "Clients with an account log in with their mobile number or member number."}};
        return servicePageKind(page, language);
    }
    if (name == u"findLoginPwd") {
        static const ServicePage page{
            {"找回登录密码", "找回登錄密碼", "Reset login password"},
            {"请致电客服，核实身份（证件号码及登记的手机号码）后，重置的登录密码将以短信发送至您登记的手机。",
             "請致電客服，核實身份（證件號碼及登記的手機號碼）後，重設的登錄密碼將以短訊發送至您登記的手機。",
             "Call customer service: once your identity is checked (your document number and registered mobile "
             "number), a new login password is sent by SMS to your registered mobile."},
            {"客服不会向您索取交易密码或短信验证码。", "客服不會向您索取交易密碼或短訊驗證碼。",
             "Customer service never asks for your trade password or an SMS code."}};
        return servicePageKind(page, language);
    }
    if (name == u"deepPendulum")
        return {QStringLiteral("US depth order book"),
                QStringLiteral("<button id=\"subscribe\" onclick=\"qvCall('QV:JSBRIDGE:CLOSE', {})\">Subscribe</button>"),
                QString()};
    return {plainPageTitle(name, language), closeButton(language), QString()};
}

QByteArray pageHtml(const QString& name, const QHttpServerRequest& request, const QString& extra = {})
{
    const QString agent = QString::fromUtf8(request.value("User-Agent"));
    const bool dark = agent.contains(QStringLiteral("THEME/dark"));
    const int language = tradequotes::agentLanguageIndex(agent);
    const PageKind kind = pageKind(name, language);
    static const Wording plainPageText{"本地后端的页面。", "本地後端的頁面。", "A page of the local back end."};
    QString html = QStringLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>%1</title>
<style>
 body { font-family: sans-serif; margin: 20px; background: %2; color: %3; overflow-wrap: anywhere; }
 h1 { font-size: 22px; color: @TITLE@; }
 table.figures { width: 100%; border-collapse: collapse; font-size: 14px; }
 table.figures th { text-align: left; font-weight: normal; color: %4; padding: 6px 12px 6px 0; white-space: nowrap;
                    vertical-align: baseline; }
 table.figures td { text-align: right; padding: 6px 0; vertical-align: baseline; }
 table.figures tr + tr th, table.figures tr + tr td { border-top: 1px solid @RULE@; }
 p.note { font-size: 13px; color: %4; }
 /* What the page was served with (agent, session stand-in, device): read by the tests, not shown. */
 p.meta { display: none; font-size: 11px; color: %4; word-break: break-all; }
 button { font-family: inherit; font-size: 15px; margin: 12px 12px 0 0; padding: 6px 18px; border: 1px solid #d0021b;
          background: #d0021b; color: #fff; border-radius: 3px; }
 #decline { background: transparent; color: %3; }
</style></head>
<body>
<h1>%1</h1>
%5
<p class="meta">user agent: <span id="served-ua">%6</span></p>
<p class="meta">session: <span id="served-session">%7</span></p>
<p class="meta">device: <span id="device">-</span></p>
<div>%8</div>
<script>
 window.bridgeState = 'none';
 window.qvAnswers = {};
 function setupWebViewJavascriptBridge(callback) {
   if (window.WebViewJavascriptBridge) { return callback(WebViewJavascriptBridge); }
   if (window.WVJBCallbacks) { return window.WVJBCallbacks.push(callback); }
   window.WVJBCallbacks = [callback];
   var frame = document.createElement('iframe');
   frame.style.display = 'none';
   frame.src = 'https://__bridge_loaded__';
   document.documentElement.appendChild(frame);
   setTimeout(function () { document.documentElement.removeChild(frame); }, 0);
 }
 function qvSign(path, then) {
   fetch(path, { method: 'POST', credentials: 'same-origin' })
     .then(function (r) { then(r.ok); }, function () { then(false); });
 }
 function qvCall(name, data, then) {
   if (!window.WebViewJavascriptBridge) { window.qvAnswers[name] = 'no bridge'; return; }
   WebViewJavascriptBridge.callHandler(name, data, function (answer) {
     window.qvAnswers[name] = answer;
     if (then) { then(answer); }
   });
 }
 setupWebViewJavascriptBridge(function (bridge) {
   window.bridgeState = 'ready';
   bridge.registerHandler('echo', function (data, respond) { respond({ echo: data }); });
   %9
 });
</script>
</body></html>
)HTML")
                       // The title's red reads on the dark page as well (the white page's red is 3:1 there only).
                       .replace(QStringLiteral("@TITLE@"), dark ? QStringLiteral("#ff6b78") : QStringLiteral("#d0021b"))
                       .replace(QStringLiteral("@RULE@"), dark ? QStringLiteral("#343946") : QStringLiteral("#e6e6e6"))
                       .arg(htmlEscaped(kind.title), dark ? QStringLiteral("#1b1e26") : QStringLiteral("#ffffff"),
                            dark ? QStringLiteral("#e6e8ee") : QStringLiteral("#222222"),
                            dark ? QStringLiteral("#8a90a0") : QStringLiteral("#777777"),
                            !kind.body.isEmpty() ? kind.body
                                                 : QStringLiteral("<p>%1</p>").arg(extra.isEmpty() ? worded(plainPageText, language)
                                                                                                   : htmlEscaped(extra)),
                            htmlEscaped(agent), htmlEscaped(sessionStandIn(request.value("Cookie"))), kind.buttons,
                            kind.onReady);
    return html.toUtf8();
}

HttpReply htmlReply(const QByteArray& body)
{
    HttpReply r;
    r.contentType = "text/html; charset=utf-8";
    r.body = body;
    r.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
    return r;
}

QString baseUrlOf(BackendServer& server)
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.ports().https);
}

QString compactToDashed(const QString& d)
{
    return d.size() == 8 ? d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6) : d;
}

// The announcement page: its headline and day, the security and the quarter's figures, a link
// to the announcement list of the same site and one to a site outside.
QByteArray announcementHtml(BackendServer& server, const PriceHistory* history, const QHttpServerRequest& request)
{
    const QUrlQuery query(request.url());
    const QString id = query.queryItemValue(QStringLiteral("id"));
    const QString code = query.queryItemValue(QStringLiteral("stockCode"));
    const SimSecurity* sec = server.market().find(code);
    QJsonObject report;
    const QJsonObject notice = sec && history ? infoMineNotice(*history, *sec, id, &report) : QJsonObject();
    const QString agent = QString::fromUtf8(request.value("User-Agent"));
    const bool dark = agent.contains(QStringLiteral("THEME/dark"));
    QString body;
    if (notice.isEmpty()) {
        body = QStringLiteral("<h1 id=\"headline\">Announcement not found</h1><p id=\"missing\">%1</p>").arg(htmlEscaped(id));
    } else {
        body = QStringLiteral("<h1 id=\"headline\">%1</h1>"
                              "<p class=\"meta\"><span id=\"date\">%2</span> &middot; <span id=\"security\">%3 %4</span></p>"
                              "<table id=\"figures\">"
                              "<tr><td>Quarter ended</td><td id=\"quarter\">%5</td></tr>"
                              "<tr><td>Revenue (%6)</td><td id=\"revenue\">%7</td></tr>"
                              "<tr><td>Earnings per share (%6)</td><td id=\"eps\">%8</td></tr>"
                              "<tr><td>Net profit growth</td><td id=\"growth\">%9%</td></tr>"
                              "</table>"
                              "<p><a id=\"inside\" href=\"%10/pages/webCmsInfoMineDetail?id=&amp;stockCode=%11&amp;list=1\">All announcements of %4</a></p>"
                              "<p><a id=\"outside\" href=\"https://exchange-news.example/notices/%11\">The exchange's notice board</a></p>")
                   .arg(htmlEscaped(notice.value(u"headLine").toString()),
                        compactToDashed(notice.value(u"date").toString()), htmlEscaped(sec->code), htmlEscaped(sec->nameEn),
                        compactToDashed(report.value(u"quarterEnd").toString()),
                        htmlEscaped(report.value(u"currency").toString()), htmlEscaped(report.value(u"totalRevenue").toString()),
                        htmlEscaped(report.value(u"eps").toString()))
                   .arg(htmlEscaped(report.value(u"netProfitGrowthRatio").toString()), baseUrlOf(server),
                        QString::fromUtf8(QUrl::toPercentEncoding(sec->code)));
    }
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "<style> body { font-family: sans-serif; margin: 16px; background: %2; color: %3; }"
                                        " h1 { font-size: 18px; } p.meta { font-size: 12px; color: #888888; }"
                                        " td { padding: 2px 12px 2px 0; } a { color: #2f7cf6; }</style></head>"
                                        "<body>%4</body></html>\n")
                             .arg(htmlEscaped(notice.value(u"headLine").toString(QStringLiteral("Announcement"))),
                                  dark ? QStringLiteral("#1b1e26") : QStringLiteral("#ffffff"),
                                  dark ? QStringLiteral("#e6e8ee") : QStringLiteral("#222222"), body);
    return html.toUtf8();
}

} // namespace

QString webPageAddress(const QString& base, const QString& name)
{
    // The announcement page takes its id right after the configured address.
    if (name == u"webCmsInfoMineDetail")
        return base + QStringLiteral("/pages/webCmsInfoMineDetail?id=");
    // The company-data web application has its own pages (backend/news/F10Pages).
    if (name == u"F10_INDEX" || name == u"companyProfile")
        return base + QStringLiteral("/desktop/f10");
    return base + QStringLiteral("/pages/") + name;
}

QString riskDisclosureText(const QString& position, int language)
{
    // Position -> the disclosure in simplified Chinese, traditional Chinese and English.
    struct Disclosure {
        const char* position;
        const char* texts[3];
    };
    static const Disclosure disclosures[] = {
        {"47",
         {"条件单风险披露：条件单在触发条件满足时由系统代为提交委托，触发后以委托时的市场价格成交，"
          "成交价可能与触发价存在偏差；行情延迟、网络中断或系统故障可能使条件单未能触发或延迟触发，"
          "由此产生的损失由投资者自行承担。",
          "條件單風險披露：條件單在觸發條件滿足時由系統代為提交委託，觸發後以委託時的市場價格成交，"
          "成交價可能與觸發價存在偏差；行情延遲、網絡中斷或系統故障可能使條件單未能觸發或延遲觸發，"
          "由此產生的損失由投資者自行承擔。",
          "Condition order risk disclosure: once its trigger is met, the system places a condition order on your "
          "behalf, and it trades at the market price of that moment, which may differ from the trigger price; "
          "delayed quotes, a lost connection or a system fault may keep a condition order from triggering or "
          "delay it, and the investor bears any loss that follows."}},
        {"107",
         {"场外交易风险披露：场外证券不在交易所挂牌，流动性较低，买卖价差较大，信息披露可能不充分，"
          "价格波动剧烈，投资者可能无法及时以合理价格买入或卖出，甚至损失全部投资。",
          "場外交易風險披露：場外證券不在交易所掛牌，流動性較低，買賣價差較大，信息披露可能不充分，"
          "價格波動劇烈，投資者可能無法及時以合理價格買入或賣出，甚至損失全部投資。",
          "Over-the-counter trading risk disclosure: OTC securities are not listed on an exchange; they are less "
          "liquid, with wide spreads between bid and ask, their disclosure may be incomplete and their prices may "
          "swing sharply, so an investor may be unable to buy or sell in time at a fair price, or may lose the "
          "whole investment."}},
        {"122",
         {"市价单风险披露：市价单不限定成交价格，以当时市场上可成交的价格逐档成交，"
          "在市场波动剧烈或流动性不足时，成交价可能明显偏离下单时的最新价，部分成交后的余量可能被撤销。",
          "市價單風險披露：市價單不限定成交價格，以當時市場上可成交的價格逐檔成交，"
          "在市場波動劇烈或流動性不足時，成交價可能明顯偏離下單時的最新價，部分成交後的餘量可能被撤銷。",
          "Market order risk disclosure: a market order sets no price limit and trades level by level at the prices "
          "the market offers at the time; in a volatile or thin market its fills may stray far from the last price "
          "at the time of the order, and what remains after a partial fill may be cancelled."}},
    };
    const int index = language == 1 || language == 2 ? language : 0;
    for (const Disclosure& d : disclosures)
        if (position == QLatin1String(d.position))
            return QString::fromUtf8(d.texts[index]);
    return {};
}

QString riskDisclosureAddress(const QString& base, const QString& position)
{
    return base + QStringLiteral("/pages/riskDisclosure?position=") + position;
}

QString openAccountQrPath()
{
    return QStringLiteral("/static/account/open-qrcode.png");
}

QByteArray openAccountQrPng()
{
    constexpr int kModules = 25;
    constexpr int kScale = 6;
    constexpr int kQuiet = 2;
    constexpr int kSide = (kModules + 2 * kQuiet) * kScale;
    const auto finder = [](int mx, int my, int ox, int oy) {
        const int dx = mx - ox;
        const int dy = my - oy;
        if (dx < 0 || dy < 0 || dx > 6 || dy > 6)
            return -1;
        const int ring = std::min({dx, dy, 6 - dx, 6 - dy});
        return ring == 1 ? 0 : 1;
    };
    return MemberAvatars::rgbPng(kSide, kSide, [&](int x, int y) -> std::array<quint8, 3> {
        const int mx = x / kScale - kQuiet;
        const int my = y / kScale - kQuiet;
        bool dark = false;
        if (mx >= 0 && my >= 0 && mx < kModules && my < kModules) {
            int f = finder(mx, my, 0, 0);
            if (f < 0)
                f = finder(mx, my, kModules - 7, 0);
            if (f < 0)
                f = finder(mx, my, 0, kModules - 7);
            dark = f >= 0 ? f == 1 : ((mx * 7 + my * 13 + mx * my) % 5) < 2;
        }
        const quint8 v = dark ? 0x11 : 0xFF;
        return {v, v, v};
    });
}

const QStringList& webPageNames()
{
    static const QStringList names{
        QStringLiteral("about"),          QStringLiteral("help"),
        QStringLiteral("feedback"),       QStringLiteral("onlineCustomerService"),
        QStringLiteral("DEPOSIT_H5"),     QStringLiteral("WITHDRAW_H5"),
        QStringLiteral("MUTUAL_TRANSFER_H5"), QStringLiteral("F10_INDEX"),
        QStringLiteral("companyProfile"),
        QStringLiteral("webCmsDetail"),   QStringLiteral("VIP_QUOTES_MALL"),
        QStringLiteral("npuStatementOfUsQuote"), QStringLiteral("OptionTradingRiskAgreement"),
        QStringLiteral("OverNightAgreementLink"),
        QStringLiteral("signHBCAN"),      QStringLiteral("modifyLoginPwd"),
        QStringLiteral("registerAccount"), QStringLiteral("findLoginPwd"),
        QStringLiteral("npuStatementOfOptionsQuote"), QStringLiteral("deepPendulum"),
        QStringLiteral("hkAtAuctionLMT"), QStringLiteral("webCmsInfoMineDetail"),
        QStringLiteral("helpOfConditionalOrder"),
        // The account summary's pages: unified buying power sign-up, commission plan, risk levels.
        QStringLiteral("UnifiedPurchasingPowerSettings"), QStringLiteral("AC_COMMISSION"),
        QStringLiteral("AccountRiskLevel"), QStringLiteral("RISK_LEVEL_FUTURES"),
    };
    return names;
}

void installWebPages(BackendServer& server)
{
    HttpsService& https = server.https();
    ControlService& control = server.control();
    auto state = std::make_shared<PagesState>();

    for (const QString& name : webPageNames())
        if (name != u"webCmsInfoMineDetail")
            https.route("GET", QStringLiteral("/pages/") + name,
                        [name](const QHttpServerRequest& r) { return htmlReply(pageHtml(name, r)); });
    // Announcements of the corporate events, from the same history the chart's events come from.
    auto history = std::make_shared<std::unique_ptr<PriceHistory>>();
    https.route("GET", QStringLiteral("/pages/webCmsInfoMineDetail"), [&server, history](const QHttpServerRequest& r) {
        if (!*history)
            if (const LiveMarket* live = tradequotes::liveMarketOf(server))
                *history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(server));
        return htmlReply(announcementHtml(server, history->get(), r));
    });
    // The risk disclosures shown before an order, by their CMS position.
    https.route("GET", QStringLiteral("/pages/riskDisclosure"), [](const QHttpServerRequest& r) {
        const QString position = QUrlQuery(r.url()).queryItemValue(QStringLiteral("position"));
        const QString text = riskDisclosureText(position, tradequotes::agentLanguageIndex(QString::fromUtf8(r.value("User-Agent"))));
        if (text.isEmpty()) {
            HttpReply missing = htmlReply(QByteArrayLiteral("<!DOCTYPE html><html><body>unknown position</body></html>"));
            missing.status = 404;
            return missing;
        }
        return htmlReply(pageHtml(QStringLiteral("riskDisclosure"), r, text));
    });
    // The client agreement the risk disclosure links to, on the static web host (the same host).
    https.route("GET", QStringLiteral("/v2/projects/h5/kh/modules/apply-online-hk/pdfs/"
                                      "client-agreement-of-securities-trading-account.pdf"),
                [](const QHttpServerRequest& r) {
                    return htmlReply(pageHtml(QStringLiteral("client-agreement"), r,
                                              QStringLiteral("Client agreement of the securities trading account")));
                });
    // The account-opening guide's QR code (a stand-in pattern: finder squares and a fixed fill).
    https.route("GET", openAccountQrPath(), [](const QHttpServerRequest&) {
        HttpReply reply;
        reply.contentType = "image/png";
        reply.body = openAccountQrPng();
        return reply;
    });
    https.route("GET", QStringLiteral("/pages/exlogin"), [](const QHttpServerRequest& r) {
        const QString target = QUrlQuery(r.url()).queryItemValue(QStringLiteral("target"));
        return htmlReply(pageHtml(QStringLiteral("exlogin"), r, QStringLiteral("Logged-in page of target ") + target));
    });

    https.addSignedEndpoint(QStringLiteral("/passport/pc/exlogin"), [&server, state](const SignedRequest& r) {
        HttpsService::Answer a;
        if (state->exloginFails) {
            a.respCode = QStringLiteral("20003");
            a.respMsg = QStringLiteral("login required");
            return a;
        }
        const QString target = r.buzz.value(u"target").toString();
        if (target.isEmpty()) {
            a.respCode = QStringLiteral("1001");
            a.respMsg = QStringLiteral("target missing");
            return a;
        }
        if (state->exloginOmitsUrl)
            return a;
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("target"), target);
        query.addQueryItem(QStringLiteral("token"), QStringLiteral("t-") + servedSid(r.sid()).mid(4, 8));
        const QString url = baseUrlOf(server) + QStringLiteral("/pages/exlogin?") + query.toString(QUrl::FullyEncoded);
        a.data = QJsonObject{{QStringLiteral("url"), url}};
        a.extra = QJsonObject{{QStringLiteral("url"), url}};
        return a;
    });
    control.route("POST", QStringLiteral("/pages/exlogin"), [state](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        state->exloginFails = o.value(u"fail").toBool();
        state->exloginOmitsUrl = o.value(u"omitUrl").toBool();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });

    https.addSignedEndpoint(QStringLiteral("/kh/npu-quote-stmt/popup-info/us-stock"), [&server, state](const SignedRequest& r) {
        const QString member = server.sessions().memberOf(r.sid());
        // The demo members have declared already: no pop-up unless a test or a walk asks for one.
        bool need = state->needToPopup.value(QStringLiteral("*"), false);
        if (!member.isEmpty() && state->needToPopup.contains(QStringLiteral("member:") + member))
            need = state->needToPopup.value(QStringLiteral("member:") + member);
        else if (!r.sid().isEmpty() && state->needToPopup.contains(QStringLiteral("sid:") + r.sid()))
            need = state->needToPopup.value(QStringLiteral("sid:") + r.sid());
        HttpsService::Answer a;
        a.data = QJsonObject{{QStringLiteral("needToPopup"), need}};
        a.extra = QJsonObject{{QStringLiteral("needToPopup"), need}};
        return a;
    });
    control.route("POST", QStringLiteral("/pages/us-declaration"), [state](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const QString member = o.value(u"member").toString();
        const QString sid = o.value(u"sid").toString();
        const QString key = !member.isEmpty() ? QStringLiteral("member:") + member
                          : !sid.isEmpty()    ? QStringLiteral("sid:") + sid
                                              : QStringLiteral("*");
        state->needToPopup.insert(key, o.value(u"needToPopup").toBool(true));
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

} // namespace backend
