/*
 * Serves the terminal's company pages over HTTPS in three languages. The signed navigation
 * endpoint lists the tabs of a security type with their addresses, and the page routes render
 * either a plain tab page or the scripted desktop page. f10Figures works out the price-dependent
 * figures for both, and f10Sections adds the tables as JSON, which the desktop page's script
 * fetches for each security it shows. The script then reprices the ratios itself from the parts
 * f10Valuation gives it. The page handlers share two load counters, which the control service can
 * read.
 */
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

// The code is both the tab's id in the navigation answer and the last part of its page address, so
// it must be unique over all the lists and plain ASCII (it is read as Latin-1). The names stand in
// the order simplified, English, traditional, which is not the order of tradequotes::Wording.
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
    // Both fund types share one list, which is why installF10Pages registers page routes for
    // ETF_HK alone.
    if (type == u"ETF_HK" || type == u"ETF_US")
        return {{"etf_profile", "基金概况", "Fund profile", "基金概況"},
                {"etf_holdings", "持仓明细", "Holdings", "持倉明細"},
                {"etf_bonus", "分红记录", "Distributions", "分紅記錄"}};
    // Any other type gets the company tabs, an empty or missing one included.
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

// Page loads since the routes were installed: desktop counts the index and the financial-analysis
// page together, tabs the tab pages. The data requests of the desktop page's script add to
// neither.
struct F10Loads {
    int desktop = 0;
    int tabs = 0;
};

// The finance section's two ratios that follow from the price.
constexpr tradequotes::Wording kF10PeTtm{"市盈率TTM", "市盈率TTM", "P/E TTM"};
constexpr tradequotes::Wording kF10PbMrq{"市净率MRQ", "市淨率MRQ", "P/B MRQ"};

// The pages' own words in simplified Chinese, traditional Chinese and English.
QString f10Word(const tradequotes::Wording& w, int language)
{
    return tradequotes::wordingIn(w, language);
}

// The name of a security in a language, its simplified one where it has none in that language.
QString f10NameIn(const SimSecurity& s, int language)
{
    const QString name = language == 2 ? s.nameEn : language == 1 ? s.nameTw : s.nameCn;
    return name.isEmpty() ? s.nameCn : name;
}

// The language of a page's request: that of the web view's user agent.
int f10LanguageOf(const QHttpServerRequest& request)
{
    return tradequotes::agentLanguageIndex(QString::fromUtf8(request.value("User-Agent")));
}

} // namespace

// Turns 20240305 into 2024-03-05. Text that is no eight-digit calendar date, such as an empty one
// or 20240230, comes back unchanged.
QString f10DateText(const QString& yyyymmdd)
{
    const QDate day = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return yyyymmdd.size() == 8 && day.isValid() ? day.toString(Qt::ISODate) : yyyymmdd;
}

// The security's figures as the pages show them.
QJsonObject f10Figures(BackendServer& server, const QString& code, int language)
{
    const SimSecurity* s = server.market().find(code);
    if (!s)
        return {};
    // The market first: while it is made at start, its thread sets the last prices read below.
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    marketlists::CompanyFigures c = marketlists::companyFigures(server, *s);
    // The price is the live quote's last when above zero, else the security's last price when
    // above zero, else its last close. With a quote of 0, a lastPrice of 0 and a close of 12.5 the
    // page shows 12.5.
    double last = s->lastPrice > 0 ? s->lastPrice : s->lastClose;
    if (live)
        if (const LiveQuote* q = live->quote(code); q && q->last > 0)
            last = q->last;
    // A coming listing lists on the IPO calendar's day.
    const EntitlementService* calendars = tradequotes::entitlementsOf(server);
    // This needs both the live market and the entitlements service; without either, or without a
    // calendar entry for the code, the listing date of the company figures stays.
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
        // The day is the live market's where there is one, the computer's otherwise. f10Valuation
        // must follow the same rule, or the ratios the page works out could differ from these.
        const indexfigures::Valuation v =
            indexfigures::valuationOf(*s, last, (live ? live->now() : QDateTime::currentDateTime()).date());
        marketValue = v.marketValue;
        c.peTtm = v.pe();
        c.pb = v.pb();
    }
    // The values are ready-made text, since the pages write them as they stand. The market value
    // is in units of a hundred million, to match its row's label: 250,000,000,000 becomes 2500.00.
    return {{QStringLiteral("code"), s->code},
            {QStringLiteral("name"), f10NameIn(*s, language)},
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
    // The page tests shares > 0 before it reprices, so an empty object makes it change the price
    // alone and leave the market value, P/E and P/B as sent.
    if (!ratiosAtLivePrice(s))
        return {};
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    // At a price of 1 the market value equals the number of shares: 2,000,000 shares give
    // 2,000,000 here, which the page multiplies by a header price of 5 to get 10,000,000. It then
    // divides that by the earnings for the P/E and by the equity for the P/B.
    const indexfigures::Valuation v =
        indexfigures::valuationOf(s, 1.0, (live ? live->now() : QDateTime::currentDateTime()).date());
    return {{QStringLiteral("shares"), v.marketValue},
            {QStringLiteral("earnings"), v.earnings},
            {QStringLiteral("equity"), v.book}};
}

// An amount in the page's units: 亿 from a hundred million up, 万 from ten thousand (in English
// billions and millions from the same bounds).
QString f10Amount(double v, int language)
{
    // The unit is chosen by the absolute value, so a loss scales like a profit and keeps its sign.
    // 250,000,000 reads 2.50亿 or, in English, 0.25B; 50,000 reads 5.00万 or 0.05M. The choice comes
    // before rounding, so 99,999,999 reads 10000.00万 and not 1.00亿.
    const double a = std::abs(v);
    if (a >= 1e8)
        return language == 2 ? QString::number(v / 1e9, 'f', 2) + u'B'
                             : QString::number(v / 1e8, 'f', 2) + f10Word({"亿", "億", ""}, language);
    if (a >= 1e4)
        return language == 2 ? QString::number(v / 1e6, 'f', 2) + u'M'
                             : QString::number(v / 1e4, 'f', 2) + f10Word({"万", "萬", ""}, language);
    return QString::number(v, 'f', 2);
}

// A number of shares in the page's units.
QString f10Shares(double v, int language)
{
    return f10Amount(v, language) + f10Word({"股", "股", " shares"}, language);
}

QJsonArray f10Row(const QString& label, const QString& value)
{
    return QJsonArray{label, value};
}

// Each market has a default: a US board other than 2 or 3 reads NASDAQ, a mainland exchange type
// other than t reads Shenzhen, and a market other than 1 and 2 reads Hong Kong.
QString f10ExchangeName(const SimSecurity& s, int language)
{
    if (s.market == 2)
        return s.usBoard == u"2" ? QStringLiteral("NYSE") : s.usBoard == u"3" ? QStringLiteral("NYSE American")
                                                                               : QStringLiteral("NASDAQ");
    if (s.market == 1)
        return s.exchangeType == u"t" ? f10Word({"上海证券交易所", "上海證券交易所", "Shanghai Stock Exchange"}, language)
                                      : f10Word({"深圳证券交易所", "深圳證券交易所", "Shenzhen Stock Exchange"}, language);
    return f10Word({"香港联合交易所", "香港聯合交易所", "Hong Kong Stock Exchange"}, language);
}

} // namespace

// Gathers the tables of the desktop page for one security. The result is empty for an unknown
// code, which the data route turns into a 404.
QJsonObject f10Sections(BackendServer& server, const QString& code, int language)
{
    const SimSecurity* s = server.market().find(code);
    if (!s)
        return {};
    const auto word = [language](const tradequotes::Wording& w) { return f10Word(w, language); };
    const QJsonObject figures = f10Figures(server, code, language);
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const QDate today = (live ? live->now() : QDateTime::currentDateTime()).date();
    const marketlists::CompanyFigures c = marketlists::companyFigures(server, *s);
    const financials::Reported r = financials::reported(*s);
    const QString currency = s->market == 2 ? word({"美元", "美元", "USD"}) : s->market == 1 ? word({"人民币", "人民幣", "CNY"})
                                                                                           : word({"港元", "港元", "HKD"});
    // The last financial year whose four quarters are out.
    const QDate quarterEnd = financials::lastReportedQuarter(today);
    const int fy = financials::lastReportedYear(today);
    const financials::Period year = financials::year(*s, fy, today);
    const financials::Period before = financials::year(*s, fy - 1, today);
    const financials::BalanceSheet sheet = financials::balanceSheet(*s, fy, today);
    // The reported share count comes first and that of the company figures fills in when it is not
    // above zero. The total shares, the book value per share and the holders' share numbers rest
    // on this one value.
    const double shares = r.shares > 0 ? r.shares : c.shares;

    const QString name = f10NameIn(*s, language);
    QJsonArray profile;
    profile.append(f10Row(word({"公司名称", "公司名稱", "Company name"}), name));
    // On an English page the row above already shows this name, so the row is left out there, as
    // it is when there is no English name. Hence the empty English label.
    if (!s->nameEn.isEmpty() && language != 2)
        profile.append(f10Row(word({"英文名称", "英文名稱", ""}), s->nameEn));
    profile.append(f10Row(word({"上市交易所", "上市交易所", "Exchange"}), f10ExchangeName(*s, language)));
    profile.append(f10Row(word({"上市日期", "上市日期", "Listing date"}), figures.value(u"listingDate").toString()));
    profile.append(f10Row(word({"员工人数", "員工人數", "Employees"}),
                          QString::number(qint64(std::llround(financials::unit(code, 0, "employees", 800, 160000))))));
    profile.append(f10Row(word({"财政年度结算日", "財政年度結算日", "Financial year end"}), QStringLiteral("12-31")));
    // One arg call fills both place-holders, so a %2 inside a company name is left as it is; with
    // two chained calls it would be replaced by the exchange.
    profile.append(f10Row(word({"公司简介", "公司簡介", "About"}),
                          word({"%1于%2上市，业务遍及多个地区，收入主要来自其产品销售及相关服务。",
                                "%1於%2上市，業務遍及多個地區，收入主要來自其產品銷售及相關服務。",
                                "%1 is listed on the %2, operates in several regions and earns its revenue mainly from "
                                "the sale of its products and related services."})
                              .arg(name, f10ExchangeName(*s, language))));

    QJsonArray finance;
    finance.append(f10Row(word({"报告期", "報告期", "Reporting period"}),
                          word({"%1-12-31（年报）", "%1-12-31（年報）", "%1-12-31 (annual)"}).arg(fy)));
    finance.append(f10Row(word({"营业收入（%1）", "營業收入（%1）", "Revenue (%1)"}).arg(currency), f10Amount(year.revenue, language)));
    // Growth needs a base above zero: 120 over 100 gives 20.00%, while a previous year without
    // revenue shows -- instead of a division by zero.
    finance.append(f10Row(word({"营业收入同比", "營業收入同比", "Revenue YoY"}),
                          before.revenue > 0 ? QString::number((year.revenue / before.revenue - 1) * 100, 'f', 2) + u'%'
                                             : QStringLiteral("--")));
    finance.append(f10Row(word({"净利润（%1）", "淨利潤（%1）", "Net profit (%1)"}).arg(currency), f10Amount(year.profit, language)));
    finance.append(f10Row(word({"每股收益TTM", "每股收益TTM", "EPS TTM"}), QString::number(financials::epsTtm(*s), 'f', 3)));
    finance.append(f10Row(word({"每股净资产", "每股淨資產", "Book value per share"}),
                          shares > 0 ? QString::number(r.equity / shares, 'f', 3) : QStringLiteral("--")));
    finance.append(f10Row(word({"总资产", "總資產", "Total assets"}), f10Amount(sheet.assets, language)));
    finance.append(f10Row(word({"资产负债率", "資產負債率", "Debt ratio"}), QString::number(sheet.ratio * 100, 'f', 2) + u'%'));
    // (The page puts the two ratios at the header's price: the rows it does that to, by position.)
    finance.append(f10Row(word(kF10PeTtm), figures.value(u"pe").toString()));
    // The P/E and P/B must stay the last two rows, in this order: the script overwrites the row at
    // length - 2 with the P/E and the one at length - 1 with the P/B. A new row belongs above
    // them. Their text is taken from the figures, so this table agrees with the one at the top of
    // the page.
    finance.append(f10Row(word(kF10PbMrq), figures.value(u"pb").toString()));

    QJsonArray holders;
    holders.append(f10Row(word({"总股本", "總股本", "Total shares"}), f10Shares(shares, language)));
    holders.append(f10Row(word({"流通股本", "流通股本", "Float shares"}), f10Shares(c.floatShares, language)));
    static const tradequotes::Wording kHolders[] = {{"长岚资产管理", "長嵐資產管理", "Changlan Asset Management"},
                                                    {"北辰指数基金", "北辰指數基金", "Beichen Index Fund"},
                                                    {"远澄养老基金", "遠澄養老基金", "Yuancheng Pension Fund"},
                                                    {"晨曦投资管理", "晨曦投資管理", "Chenxi Investment Management"},
                                                    {"澄川资本", "澄川資本", "Chengchuan Capital"}};
    // Each percentage is the previous one times a factor asked for between 0.55 and 0.9, so the
    // list falls from below 9. With factors 0.8 and 0.6 the first holder has 7.20% and the second
    // 4.32%; of 1,000,000,000 shares the first then holds 72,000,000.
    double held = 9.0;
    // The bound is the length of kHolders; a longer loop would read past the table, so the two
    // change together.
    for (int i = 0; i < 5; ++i) {
        held *= financials::unit(code, i, "holder", 0.55, 0.9);
        holders.append(f10Row(word(kHolders[i]), word({"%1%（%2）", "%1%（%2）", "%1% (%2)"})
                                                     .arg(QString::number(held, 'f', 2), f10Shares(shares * held / 100, language))));
    }

    QJsonArray bonus;
    const double dps = financials::dividendsPerShareTtm(*s);
    if (dps > 0) {
        // A US company pays each quarter, a Hong Kong or mainland one an interim and a final.
        const int parts = s->market == 2 ? 4 : 2;
        for (int i = 0; i < parts; ++i) {
            // The dates step back 12 / parts months, starting one month and 14 days after the
            // quarter's end. For a quarter ended 2024-06-30 a US company gets 2024-08-13, then
            // 2024-05-14; a Hong Kong one gets 2024-08-13, then 2024-02-13. The year's dividend is
            // split evenly: 1.20 in four parts is 0.3000 each.
            const QDate ex = quarterEnd.addMonths(1 - 12 / parts * i).addDays(14);
            bonus.append(f10Row(word({"%1 除净", "%1 除淨", "%1 ex-dividend"}).arg(ex.toString(Qt::ISODate)),
                                word({"每股派%1%2", "每股派%1%2", "%1 %2 a share"}).arg(QString::number(dps / parts, 'f', 4), currency)));
        }
    } else {
        bonus.append(f10Row(word({"近十二个月", "近十二個月", "Last 12 months"}), word({"未派息", "未派息", "No dividend"})));
    }

    QJsonArray notices;
    for (int i = 0; i < 3; ++i) {
        const QDate end = quarterEnd.addMonths(-3 * i);
        // addMonths keeps the day of the month, so three months before 2024-06-30 is 2024-03-30;
        // the day is therefore set to the month's last, 2024-03-31. The notice is dated 45 days
        // after that, here 2024-05-15.
        const QDate endOfQuarter(end.year(), end.month(), end.daysInMonth());
        notices.append(f10Row(endOfQuarter.addDays(45).toString(Qt::ISODate),
                              word({"公布截至%1的业绩", "公佈截至%1的業績", "Results for the period ended %1"})
                                  .arg(endOfQuarter.toString(Qt::ISODate))));
    }
    // The meeting falls on 20 April after the financial year, 2024-04-20 for 2023. It goes last
    // whatever its date, as the rows are not sorted.
    notices.append(f10Row(QDate(fy + 1, 4, 20).toString(Qt::ISODate),
                          word({"股东周年大会通告", "股東週年大會通告", "Notice of annual general meeting"})));

    // The five section keys are also the ids of the page's tables and the names its script loops
    // over, so a key renamed here alone would leave its table empty.
    return {{QStringLiteral("figures"), figures},
            {QStringLiteral("valuation"), f10Valuation(server, *s)},
            {QStringLiteral("profile"), profile},
            {QStringLiteral("finance"), finance},
            {QStringLiteral("holders"), holders},
            {QStringLiteral("bonus"), bonus},
            {QStringLiteral("notices"), notices}};
}

namespace {

// The pages' labels of the figures, by their place-holders in a page.
struct F10Label {
    const char* token;
    tradequotes::Wording wording;
};
// The 100M in the market value's label matches the division by 1e8 in f10Figures and in the
// script; the three change together. A token used in a page without an entry here would stay
// visible in it.
constexpr F10Label kF10Labels[] = {
    {"@LAST@", {"最新价", "最新價", "Last"}},
    {"@CAP@", {"总市值（亿）", "總市值（億）", "Market cap (100M)"}},
    {"@PE@", {"市盈率", "市盈率", "P/E"}},
    {"@PB@", {"市净率", "市淨率", "P/B"}},
    {"@LISTING@", {"上市日期", "上市日期", "Listing date"}},
    {"@SITE@", {"公司网站", "公司網站", "Company website"}},
    {"@PROFILE@", {"公司概况", "公司概況", "Profile"}},
    {"@FINANCE@", {"财务数据", "財務數據", "Financials"}},
    {"@HOLDERS@", {"股东股本", "股東股本", "Shareholders"}},
    {"@BONUS@", {"分红派息", "分紅派息", "Dividends"}},
    {"@NOTICES@", {"公司公告", "公司公告", "Notices"}},
};

// A page with its labels in a language.
QString f10Labelled(QString html, int language)
{
    // The labels go in before the callers' arg calls, so a token that happens to stand in a
    // company name or in the JSON is not replaced. In turn a label must hold no %1 or the like,
    // since arg would fill it.
    for (const F10Label& l : kF10Labels)
        html.replace(QLatin1String(l.token), f10Word(l.wording, language).toHtmlEscaped());
    return html;
}

// Renders one page for both desktop addresses: finance changes the heading and adds the report
// type line. The script then shows the figures sent with the page at once, asks f10DataPath for
// the sections, and follows the codes, prices and themes that arrive over the bridge without a
// reload.
QByteArray f10DesktopHtml(BackendServer& server, const QHttpServerRequest& request, bool finance)
{
    const QUrlQuery q(request.url());
    const int language = f10LanguageOf(request);
    const QString code = q.queryItemValue(QStringLiteral("securityCode"));
    // Every security's figures travel with the page, so that a change of security needs no reload.
    QJsonObject figures;
    // A security outside these markets and kinds is not sent along, so it shows dashes until the
    // data route answers with its figures. The whole set is worked out anew for each load of the
    // page.
    for (const SimSecurity& s : server.market().securities())
        if (s.market == 0 || s.market == 1 || s.market == 2)
            if (s.dataType.endsWith(u"0000") || s.dataType.endsWith(u"0002") || s.dataType.endsWith(u"0001"))
                figures.insert(s.code, f10Figures(server, s.code, language));
    // The script keeps the shown code in f10State and drops an answer whose code is no longer the
    // shown one, so a slow reply cannot overwrite a later choice. A price message is kept and
    // takes effect when its code is the one shown; qvAtPrice runs again once the sections arrive,
    // as the valuation it needs comes with them. F10_READY goes out after the handlers are
    // registered, so a message sent in answer to it finds them. One arg call fills %1 to %6, so a
    // place-holder inside the data is left alone.
    const QString html = f10Labelled(QStringLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>F10</title>
<style> body { font-family: sans-serif; margin: 16px; background: #ffffff; color: #222222; }
 body.dark { background: #1b1e26; color: #e6e8ee; } h1 { font-size: 20px; } td { padding: 3px 16px 3px 0; }
 a { color: #2f7cf6; cursor: pointer; }</style></head>
<body>
<h1 id="title">-</h1>
<p id="section">%1</p>
<table>
<tr><td>@LAST@</td><td id="last">-</td></tr>
<tr><td>@CAP@</td><td id="cap">-</td></tr>
<tr><td>@PE@</td><td id="pe">-</td></tr>
<tr><td>@PB@</td><td id="pb">-</td></tr>
<tr><td>@LISTING@</td><td id="listing">-</td></tr>
</table>
<p><a id="site" onclick="qvOpenSite()">@SITE@</a></p>
<p id="report">%2</p>
<h2>@PROFILE@</h2><table id="profile"></table>
<h2 id="financial-statements">@FINANCE@</h2><table id="finance"></table>
<h2>@HOLDERS@</h2><table id="holders"></table>
<h2>@BONUS@</h2><table id="bonus"></table>
<h2>@NOTICES@</h2><table id="notices"></table>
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
   // (The section's last two rows are its P/E and P/B.)
   var rows = window.f10State.finance || [];
   qvRows('finance', rows.map(function (row, i) {
     if (i === rows.length - 2) { return [row[0], f.pe]; }
     if (i === rows.length - 1) { return [row[0], f.pb]; }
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
)HTML"), language)
                             .arg(finance ? f10Word({"财务分析", "財務分析", "Financial analysis"}, language)
                                          : f10Word({"公司资料", "公司資料", "Company data"}, language),
                                  finance ? f10Word({"报表类型 ", "報表類型 ", "Report type "}, language)
                                                + q.queryItemValue(QStringLiteral("reportType")).toHtmlEscaped()
                                          : QString(),
                                  QString::fromUtf8(QJsonDocument(figures).toJson(QJsonDocument::Compact)),
                                  code.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;")),
                                  q.queryItemValue(QStringLiteral("dataType")).toHtmlEscaped(), f10DataPath());
    return html.toUtf8();
}

// The page has no script, so its price and P/E are those of the moment it was made, and another
// security needs another request.
QByteArray f10TabHtml(BackendServer& server, const F10Tab& tab, const QHttpServerRequest& request)
{
    const QUrlQuery q(request.url());
    const QString code = q.queryItemValue(QStringLiteral("securityCode"));
    const int language = f10LanguageOf(request);
    const QJsonObject f = f10Figures(server, code, language);
    // The tab's wording is built in the order simplified, traditional, English, unlike the fields
    // of F10Tab; swapping the last two would put English on traditional pages. For an unknown
    // security the figures are empty, so the three values fall back to a dash and the name to
    // nothing.
    const QString html =
        f10Labelled(QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "<style> body { font-family: sans-serif; margin: 14px; background: #151924; color: #c1cfe3; }"
                       " td { padding: 3px 16px 3px 0; }</style></head><body>"
                       "<h2 id=\"tab\">%1</h2><p id=\"security\">%2 %3</p>"
                       "<table><tr><td>@LAST@</td><td id=\"last\">%4</td></tr>"
                       "<tr><td>@PE@</td><td id=\"pe\">%5</td></tr>"
                       "<tr><td>@LISTING@</td><td id=\"listing\">%6</td></tr></table></body></html>\n"), language)
            .arg(f10Word({tab.name, tab.nameHk, tab.nameEn}, language).toHtmlEscaped(), f.value(u"name").toString().toHtmlEscaped(), code.toHtmlEscaped(),
                 f.value(u"last").toString(QStringLiteral("-")), f.value(u"pe").toString(QStringLiteral("-")),
                 f.value(u"listingDate").toString(QStringLiteral("-")));
    return html.toUtf8();
}

// The no-store header makes the web view ask again on each load, which keeps the figures current
// and lets the load counters see a repeated visit.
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

// The route and the page's script share this path, which keeps the two in step. Having no host, it
// leads back to the server the page came from.
QString f10DataPath()
{
    return QStringLiteral("/desktop/f10/data");
}

void installF10Pages(BackendServer& server)
{
    HttpsService& https = server.https();
    // The counters are shared because they must outlive this function, for as long as a handler
    // that counts or reports them. The server is captured by reference and so must outlive the
    // handlers.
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
    // One type for each distinct list: the empty one stands for the company tabs, and ETF_US is
    // left out since its codes are those of ETF_HK and would register the same paths twice. That
    // makes 5 + 4 + 3 = 12 pages.
    for (const QString& type : {QString(), QStringLiteral("AGT"), QStringLiteral("ETF_HK")})
        for (const F10Tab& t : f10TabsOf(type)) {
            // The tab is captured by value, because its list is gone when the loop ends while the
            // handler lives on. Its pointers lead to string literals, so the copy stays valid.
            https.route("GET", QStringLiteral("/f10/page/") + QString::fromLatin1(t.code),
                        [&server, loads, t](const QHttpServerRequest& r) {
                            ++loads->tabs;
                            return f10Html(f10TabHtml(server, t, r));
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
        const QJsonObject sections = f10Sections(server, code, f10LanguageOf(r));
        // The script ignores a reply whose status is not 200, so after this 404 the page keeps the
        // figures it was showing.
        if (sections.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 404);
        // The ratios follow the price, so a stored answer would bring back an old one; the header
        // is added here because this reply does not pass through f10Html.
        HttpReply reply = HttpReply::json(sections);
        reply.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
        return reply;
    });
    // Reading does not reset the counters, so the loads caused by one action are the difference
    // between the values before and after it.
    server.control().route("GET", QStringLiteral("/f10/loads"), [loads](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("desktop"), loads->desktop}, {QStringLiteral("tabs"), loads->tabs}});
    });
}

} // namespace backend
