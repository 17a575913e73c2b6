#include "backend/news/F10Pages.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"
#include "backend/ipo/IpoRecords.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/IndexFigures.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <QDate>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>
#include <memory>

namespace backend {

namespace {

struct F10Tab {
    const char* code;
    const char* name;
    const char* nameEn;
    const char* nameHk;
};

// Tabs of the tabbed window by navigation type.
QList<F10Tab> f10TabsOf(const QString& type)
{
    if (type == u"AGT")
        return {{"agt_profile", "公司概况", "Profile", "公司概況"},
                {"agt_finance", "财务分析", "Financials", "財務分析"},
                {"agt_holders", "股东研究", "Shareholders", "股東研究"},
                {"agt_bonus", "分红融资", "Dividends", "分紅融資"}};
    if (type == u"ETF_HK" || type == u"ETF_US")
        return {{"etf_profile", "基金概况", "Fund profile", "基金概況"},
                {"etf_holdings", "持仓明细", "Holdings", "持倉明細"},
                {"etf_bonus", "分红记录", "Distributions", "分紅記錄"}};
    return {{"profile", "公司概况", "Profile", "公司概況"},
            {"finance", "财务数据", "Financials", "財務數據"},
            {"holders", "股东股本", "Shareholders", "股東股本"},
            {"bonus", "分红派息", "Dividends", "分紅派息"},
            {"notices", "公司公告", "Notices", "公司公告"}};
}

QString f10Base(BackendServer& server)
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.ports().https);
}

struct F10Loads {
    int desktop = 0;
    int tabs = 0;
};

} // namespace

QString f10DateText(const QString& yyyymmdd)
{
    const QDate day = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return yyyymmdd.size() == 8 && day.isValid() ? day.toString(Qt::ISODate) : yyyymmdd;
}

// The security's figures as the pages show them.
QJsonObject f10Figures(BackendServer& server, const QString& code)
{
    const SimSecurity* s = server.market().find(code);
    if (!s)
        return {};
    // The market first: while it is made at start, its thread sets the last prices read below.
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    marketlists::CompanyFigures c = marketlists::companyFigures(server, *s);
    double last = s->lastPrice > 0 ? s->lastPrice : s->lastClose;
    if (live)
        if (const LiveQuote* q = live->quote(code); q && q->last > 0)
            last = q->last;
    // A coming listing lists on the IPO calendar's day.
    const EntitlementService* calendars = tradequotes::entitlementsOf(server);
    if (s->coming && live && calendars) {
        const PriceHistory history(*live, calendars);
        if (const auto coming = ipo::IpoRecords(server, history, *live, *calendars).comingIpo(code))
            c.listingDate = coming->listing.toString(QStringLiteral("yyyyMMdd"));
    }
    double marketValue = indexfigures::sumsItsMembers(*s) && live ? indexfigures::totalsOf(*live, *s).marketValue
                                                                  : last * c.shares;
    // A share's or a fund's value and ratios at the last price over its reported figures, the
    // figures its quote tells (the company figures are those at the reference close).
    if (ratiosAtLivePrice(*s) && last > 0) {
        const indexfigures::Valuation v =
            indexfigures::valuationOf(*s, last, (live ? live->now() : QDateTime::currentDateTime()).date());
        marketValue = v.marketValue;
        c.peTtm = v.pe();
        c.pb = v.pb();
    }
    return {{QStringLiteral("code"), s->code},
            {QStringLiteral("name"), s->nameCn},
            {QStringLiteral("last"), LiveMarket::priceText(last, s->market)},
            {QStringLiteral("marketCap"), QString::number(marketValue / 1e8, 'f', 2)},
            {QStringLiteral("pe"), QString::number(c.peTtm, 'f', 2)},
            {QStringLiteral("pb"), QString::number(c.pb, 'f', 2)},
            {QStringLiteral("listingDate"), f10DateText(c.listingDate)}};
}

namespace {

// What the figures that follow from the price are made of, for a share or fund whose ratios
// stand at the live price: the shares in issue, the earnings and the equity (the value is the
// shares at the price, the P/E and P/B the value over the other two). The page works them out
// again at the price the terminal's header shows; empty for any other security.
QJsonObject f10Valuation(BackendServer& server, const SimSecurity& s)
{
    if (!ratiosAtLivePrice(s))
        return {};
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const indexfigures::Valuation v =
        indexfigures::valuationOf(s, 1.0, (live ? live->now() : QDateTime::currentDateTime()).date());
    return {{QStringLiteral("shares"), v.marketValue},
            {QStringLiteral("earnings"), v.earnings},
            {QStringLiteral("equity"), v.book}};
}

// An amount in the page's units: 亿 from a hundred million up, 万 from ten thousand.
QString f10Amount(double v)
{
    const double a = std::abs(v);
    if (a >= 1e8)
        return QString::number(v / 1e8, 'f', 2) + QStringLiteral("亿");
    if (a >= 1e4)
        return QString::number(v / 1e4, 'f', 2) + QStringLiteral("万");
    return QString::number(v, 'f', 2);
}

QJsonArray f10Row(const QString& label, const QString& value)
{
    return QJsonArray{label, value};
}

QString f10ExchangeName(const SimSecurity& s)
{
    if (s.market == 2)
        return s.usBoard == u"2" ? QStringLiteral("NYSE") : s.usBoard == u"3" ? QStringLiteral("NYSE American")
                                                                               : QStringLiteral("NASDAQ");
    if (s.market == 1)
        return s.exchangeType == u"t" ? QStringLiteral("上海证券交易所") : QStringLiteral("深圳证券交易所");
    return QStringLiteral("香港联合交易所");
}

} // namespace

QJsonObject f10Sections(BackendServer& server, const QString& code)
{
    const SimSecurity* s = server.market().find(code);
    if (!s)
        return {};
    const QJsonObject figures = f10Figures(server, code);
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const QDate today = (live ? live->now() : QDateTime::currentDateTime()).date();
    const marketlists::CompanyFigures c = marketlists::companyFigures(server, *s);
    const financials::Reported r = financials::reported(*s);
    const QString currency = s->market == 2 ? QStringLiteral("美元") : s->market == 1 ? QStringLiteral("人民币")
                                                                                      : QStringLiteral("港元");
    // The last financial year whose four quarters are out.
    const QDate quarterEnd = financials::lastReportedQuarter(today);
    const int fy = financials::lastReportedYear(today);
    const financials::Period year = financials::year(*s, fy, today);
    const financials::Period before = financials::year(*s, fy - 1, today);
    const financials::BalanceSheet sheet = financials::balanceSheet(*s, fy, today);
    const double shares = r.shares > 0 ? r.shares : c.shares;

    QJsonArray profile;
    profile.append(f10Row(QStringLiteral("公司名称"), s->nameCn));
    if (!s->nameEn.isEmpty())
        profile.append(f10Row(QStringLiteral("英文名称"), s->nameEn));
    profile.append(f10Row(QStringLiteral("上市交易所"), f10ExchangeName(*s)));
    profile.append(f10Row(QStringLiteral("上市日期"), figures.value(u"listingDate").toString()));
    profile.append(f10Row(QStringLiteral("员工人数"),
                          QString::number(qint64(std::llround(financials::unit(code, 0, "employees", 800, 160000))))));
    profile.append(f10Row(QStringLiteral("财政年度结算日"), QStringLiteral("12-31")));
    profile.append(f10Row(QStringLiteral("公司简介"),
                          s->nameCn + QStringLiteral("于") + f10ExchangeName(*s)
                              + QStringLiteral("上市，业务遍及多个地区，收入主要来自其产品销售及相关服务。")));

    QJsonArray finance;
    finance.append(f10Row(QStringLiteral("报告期"), QStringLiteral("%1-12-31（年报）").arg(fy)));
    finance.append(f10Row(QStringLiteral("营业收入（%1）").arg(currency), f10Amount(year.revenue)));
    finance.append(f10Row(QStringLiteral("营业收入同比"),
                          before.revenue > 0 ? QString::number((year.revenue / before.revenue - 1) * 100, 'f', 2) + u'%'
                                             : QStringLiteral("--")));
    finance.append(f10Row(QStringLiteral("净利润（%1）").arg(currency), f10Amount(year.profit)));
    finance.append(f10Row(QStringLiteral("每股收益TTM"), QString::number(financials::epsTtm(*s), 'f', 3)));
    finance.append(f10Row(QStringLiteral("每股净资产"), shares > 0 ? QString::number(r.equity / shares, 'f', 3)
                                                                   : QStringLiteral("--")));
    finance.append(f10Row(QStringLiteral("总资产"), f10Amount(sheet.assets)));
    finance.append(f10Row(QStringLiteral("资产负债率"), QString::number(sheet.ratio * 100, 'f', 2) + u'%'));
    finance.append(f10Row(QStringLiteral("市盈率TTM"), figures.value(u"pe").toString()));
    finance.append(f10Row(QStringLiteral("市净率MRQ"), figures.value(u"pb").toString()));

    QJsonArray holders;
    holders.append(f10Row(QStringLiteral("总股本"), f10Amount(shares) + QStringLiteral("股")));
    holders.append(f10Row(QStringLiteral("流通股本"), f10Amount(c.floatShares) + QStringLiteral("股")));
    static const char* const kHolders[] = {"长岚资产管理", "北辰指数基金", "远澄养老基金", "晨曦投资管理", "澄川资本"};
    double held = 9.0;
    for (int i = 0; i < 5; ++i) {
        held *= financials::unit(code, i, "holder", 0.55, 0.9);
        holders.append(f10Row(QString::fromUtf8(kHolders[i]),
                              QString::number(held, 'f', 2) + QStringLiteral("%（")
                                  + f10Amount(shares * held / 100) + QStringLiteral("股）")));
    }

    QJsonArray bonus;
    const double dps = financials::dividendsPerShareTtm(*s);
    if (dps > 0) {
        // A US company pays each quarter, a Hong Kong or mainland one an interim and a final.
        const int parts = s->market == 2 ? 4 : 2;
        for (int i = 0; i < parts; ++i) {
            const QDate ex = quarterEnd.addMonths(1 - 12 / parts * i).addDays(14);
            bonus.append(f10Row(ex.toString(Qt::ISODate) + QStringLiteral(" 除净"),
                                QStringLiteral("每股派%1%2").arg(QString::number(dps / parts, 'f', 4), currency)));
        }
    } else {
        bonus.append(f10Row(QStringLiteral("近十二个月"), QStringLiteral("未派息")));
    }

    QJsonArray notices;
    for (int i = 0; i < 3; ++i) {
        const QDate end = quarterEnd.addMonths(-3 * i);
        const QDate endOfQuarter(end.year(), end.month(), end.daysInMonth());
        notices.append(f10Row(endOfQuarter.addDays(45).toString(Qt::ISODate),
                              QStringLiteral("公布截至%1的业绩").arg(endOfQuarter.toString(Qt::ISODate))));
    }
    notices.append(f10Row(QDate(fy + 1, 4, 20).toString(Qt::ISODate), QStringLiteral("股东周年大会通告")));

    return {{QStringLiteral("figures"), figures},
            {QStringLiteral("valuation"), f10Valuation(server, *s)},
            {QStringLiteral("profile"), profile},
            {QStringLiteral("finance"), finance},
            {QStringLiteral("holders"), holders},
            {QStringLiteral("bonus"), bonus},
            {QStringLiteral("notices"), notices}};
}

namespace {

QByteArray f10DesktopHtml(BackendServer& server, const QHttpServerRequest& request, bool finance)
{
    const QUrlQuery q(request.url());
    const QString code = q.queryItemValue(QStringLiteral("securityCode"));
    // Every security's figures travel with the page, so that a change of security needs no reload.
    QJsonObject figures;
    for (const SimSecurity& s : server.market().securities())
        if (s.market == 0 || s.market == 1 || s.market == 2)
            if (s.dataType.endsWith(u"0000") || s.dataType.endsWith(u"0002") || s.dataType.endsWith(u"0001"))
                figures.insert(s.code, f10Figures(server, s.code));
    const QString html = QStringLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>F10</title>
<style> body { font-family: sans-serif; margin: 16px; background: #ffffff; color: #222222; }
 body.dark { background: #1b1e26; color: #e6e8ee; } h1 { font-size: 20px; } td { padding: 3px 16px 3px 0; }
 a { color: #2f7cf6; cursor: pointer; }</style></head>
<body>
<h1 id="title">-</h1>
<p id="section">%1</p>
<table>
<tr><td>最新价</td><td id="last">-</td></tr>
<tr><td>总市值（亿）</td><td id="cap">-</td></tr>
<tr><td>市盈率</td><td id="pe">-</td></tr>
<tr><td>市净率</td><td id="pb">-</td></tr>
<tr><td>上市日期</td><td id="listing">-</td></tr>
</table>
<p><a id="site" onclick="qvOpenSite()">公司网站</a></p>
<p id="report">%2</p>
<h2>公司概况</h2><table id="profile"></table>
<h2 id="financial-statements">财务数据</h2><table id="finance"></table>
<h2>股东股本</h2><table id="holders"></table>
<h2>分红派息</h2><table id="bonus"></table>
<h2>公司公告</h2><table id="notices"></table>
<script>
 var figures = %3;
 window.f10State = { code: '%4', dataType: '%5', options: 0, theme: '', locale: '', colorType: '', sections: 0,
                     quote: null, priced: 0, finance: [] };
 function qvFigures(code, f) {
   document.getElementById('title').textContent = (f.name || code) + ' ' + code;
   document.getElementById('last').textContent = f.last || '-';
   document.getElementById('cap').textContent = f.marketCap || '-';
   document.getElementById('pe').textContent = f.pe || '-';
   document.getElementById('pb').textContent = f.pb || '-';
   document.getElementById('listing').textContent = f.listingDate || '-';
 }
 function qvRows(id, rows) {
   var table = document.getElementById(id);
   while (table.firstChild) { table.removeChild(table.firstChild); }
   (rows || []).forEach(function (row) {
     var tr = document.createElement('tr');
     row.forEach(function (cell) { var td = document.createElement('td'); td.textContent = cell; tr.appendChild(td); });
     table.appendChild(tr);
   });
 }
 // The figures that follow from the price, at the price the terminal's header shows (its last
 // message for the security shown), from what the security's sections said they are made of.
 var valuations = {};
 function qvAtPrice(code) {
   var q = window.f10State.quote, v = valuations[code], f = figures[code];
   if (!q || q.code !== code || !f) { return; }
   var last = parseFloat(q.last);
   if (!(last > 0)) { return; }
   f.last = q.last;
   if (v && v.shares > 0) {
     var value = v.shares * last;
     f.marketCap = (value / 1e8).toFixed(2);
     f.pe = (v.earnings !== 0 ? value / v.earnings : 0).toFixed(2);
     f.pb = (v.equity > 0 ? value / v.equity : 0).toFixed(2);
   }
   qvFigures(code, f);
   qvRows('finance', (window.f10State.finance || []).map(function (row) {
     if (row[0] === '市盈率TTM') { return [row[0], f.pe]; }
     if (row[0] === '市净率MRQ') { return [row[0], f.pb]; }
     return row;
   }));
   window.f10State.priced += 1;
 }
 // The figures travel with the page; the sections, and the figures at the moment of showing
 // (the ratios at the price the quote header shows), come with each security shown.
 function qvShow(code) {
   qvFigures(code, figures[code] || {});
   var request = new XMLHttpRequest();
   request.open('GET', '%6?securityCode=' + encodeURIComponent(code));
   request.onload = function () {
     if (request.status !== 200 || code !== window.f10State.code) { return; }
     var d = JSON.parse(request.responseText);
     if (d.figures) { figures[code] = d.figures; qvFigures(code, d.figures); }
     valuations[code] = d.valuation || null;
     window.f10State.finance = d.finance || [];
     ['profile', 'finance', 'holders', 'bonus', 'notices'].forEach(function (id) { qvRows(id, d[id]); });
     window.f10State.sections += 1;
     qvAtPrice(code);
   };
   request.send();
 }
 function qvOpenSite() {
   if (!window.WebViewJavascriptBridge) { return; }
   WebViewJavascriptBridge.callHandler('QV:JSBRIDGE:TO:NATIVE', { type: 'OPEN_URL_WITH_BROWSER',
     data: { url: 'https://company-site.example/' + encodeURIComponent(window.f10State.code) } }, function () {});
 }
 qvShow(window.f10State.code);
 function setupWebViewJavascriptBridge(callback) {
   if (window.WebViewJavascriptBridge) { return callback(WebViewJavascriptBridge); }
   if (window.WVJBCallbacks) { return window.WVJBCallbacks.push(callback); }
   window.WVJBCallbacks = [callback];
 }
 setupWebViewJavascriptBridge(function (bridge) {
   bridge.registerHandler('QV:JSBRIDGE:SETF10OPTIONS', function (data, respond) {
     var d = (typeof data === 'string') ? JSON.parse(data) : (data || {});
     window.f10State.code = d.securityCode || window.f10State.code;
     window.f10State.dataType = d.dataType || window.f10State.dataType;
     window.f10State.options += 1;
     qvShow(window.f10State.code);
     if (respond) { respond({}); }
   });
   bridge.registerHandler('QV:JSBRIDGE:SETF10QUOTE', function (data, respond) {
     var d = (typeof data === 'string') ? JSON.parse(data) : (data || {});
     if (d.securityCode && d.lastPrice) {
       window.f10State.quote = { code: String(d.securityCode), last: String(d.lastPrice) };
       qvAtPrice(window.f10State.code);
     }
     if (respond) { respond({}); }
   });
   bridge.registerHandler('QV:JSBRIDGE:SETF10THEME', function (data, respond) {
     window.f10State.theme = String(data); document.body.className = data === 'dark' ? 'dark' : '';
     if (respond) { respond({}); }
   });
   bridge.registerHandler('QV:JSBRIDGE:SETF10LOCALE', function (data, respond) {
     window.f10State.locale = String(data); if (respond) { respond({}); }
   });
   bridge.registerHandler('QV:JSBRIDGE:SETF10COLORTYPE', function (data, respond) {
     window.f10State.colorType = String(data); if (respond) { respond({}); }
   });
   bridge.callHandler('QV:JSBRIDGE:TO:NATIVE', { type: 'F10_READY', data: {} }, function () {});
 });
</script>
</body></html>
)HTML")
                             .arg(finance ? QStringLiteral("财务分析") : QStringLiteral("公司资料"),
                                  finance ? QStringLiteral("报表类型 ") + q.queryItemValue(QStringLiteral("reportType")).toHtmlEscaped()
                                          : QString(),
                                  QString::fromUtf8(QJsonDocument(figures).toJson(QJsonDocument::Compact)),
                                  code.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;")),
                                  q.queryItemValue(QStringLiteral("dataType")).toHtmlEscaped(), f10DataPath());
    return html.toUtf8();
}

QByteArray f10TabHtml(BackendServer& server, const QString& tab, const QHttpServerRequest& request)
{
    const QUrlQuery q(request.url());
    const QString code = q.queryItemValue(QStringLiteral("securityCode"));
    const QJsonObject f = f10Figures(server, code);
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "<style> body { font-family: sans-serif; margin: 14px; background: #151924; color: #c1cfe3; }"
                       " td { padding: 3px 16px 3px 0; }</style></head><body>"
                       "<h2 id=\"tab\">%1</h2><p id=\"security\">%2 %3</p>"
                       "<table><tr><td>最新价</td><td id=\"last\">%4</td></tr>"
                       "<tr><td>市盈率</td><td id=\"pe\">%5</td></tr>"
                       "<tr><td>上市日期</td><td id=\"listing\">%6</td></tr></table></body></html>\n")
            .arg(tab.toHtmlEscaped(), f.value(u"name").toString().toHtmlEscaped(), code.toHtmlEscaped(),
                 f.value(u"last").toString(QStringLiteral("-")), f.value(u"pe").toString(QStringLiteral("-")),
                 f.value(u"listingDate").toString(QStringLiteral("-")));
    return html.toUtf8();
}

HttpReply f10Html(const QByteArray& body)
{
    HttpReply r;
    r.contentType = "text/html; charset=utf-8";
    r.body = body;
    r.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
    return r;
}

} // namespace

QString f10IndexPath()
{
    return QStringLiteral("/desktop/f10");
}

QString f10DataPath()
{
    return QStringLiteral("/desktop/f10/data");
}

void installF10Pages(BackendServer& server)
{
    HttpsService& https = server.https();
    auto loads = std::make_shared<F10Loads>();
    https.addSignedEndpoint(QStringLiteral("/config/config-file/pc/f10-nav/v1"), [&server](const SignedRequest& r) {
        HttpsService::Answer a;
        QJsonArray tabs;
        for (const F10Tab& t : f10TabsOf(r.buzz.value(u"type").toString()))
            tabs.append(QJsonObject{{QStringLiteral("code"), QString::fromLatin1(t.code)},
                                    {QStringLiteral("name"), QString::fromUtf8(t.name)},
                                    {QStringLiteral("name_en"), QString::fromUtf8(t.nameEn)},
                                    {QStringLiteral("name_hk"), QString::fromUtf8(t.nameHk)},
                                    {QStringLiteral("type"), r.buzz.value(u"type").toString()},
                                    {QStringLiteral("url"), f10Base(server) + QStringLiteral("/f10/page/") +
                                                                QString::fromLatin1(t.code)}});
        a.data = tabs;
        return a;
    });
    for (const QString& type : {QString(), QStringLiteral("AGT"), QStringLiteral("ETF_HK")})
        for (const F10Tab& t : f10TabsOf(type)) {
            const QString name = QString::fromUtf8(t.name);
            https.route("GET", QStringLiteral("/f10/page/") + QString::fromLatin1(t.code),
                        [&server, loads, name](const QHttpServerRequest& r) {
                            ++loads->tabs;
                            return f10Html(f10TabHtml(server, name, r));
                        });
        }
    https.route("GET", f10IndexPath(), [&server, loads](const QHttpServerRequest& r) {
        ++loads->desktop;
        return f10Html(f10DesktopHtml(server, r, false));
    });
    https.route("GET", f10IndexPath() + QStringLiteral("/financial-analysis"), [&server, loads](const QHttpServerRequest& r) {
        ++loads->desktop;
        return f10Html(f10DesktopHtml(server, r, true));
    });
    https.route("GET", f10DataPath(), [&server](const QHttpServerRequest& r) {
        const QString code = QUrlQuery(r.url()).queryItemValue(QStringLiteral("securityCode"));
        const QJsonObject sections = f10Sections(server, code);
        if (sections.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 404);
        HttpReply reply = HttpReply::json(sections);
        reply.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
        return reply;
    });
    server.control().route("GET", QStringLiteral("/f10/loads"), [loads](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("desktop"), loads->desktop}, {QStringLiteral("tabs"), loads->tabs}});
    });
}

} // namespace backend
