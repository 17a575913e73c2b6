#include "backend/news/NewsService.h"

#include "backend/FixedHash.h"
#include "backend/BackendServer.h"
#include "backend/https/HttpsService.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"

#include <QDate>
#include <QHttpServerRequest>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <vector>

namespace backend {

namespace {

QString newsBase(BackendServer& server)
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.ports().https);
}

// The market's clock in Hong Kong (the wall clock while no live market runs): news is dated in
// the market's past, never ahead of it.
QDateTime newsNow(BackendServer& server)
{
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const QDateTime now = live ? live->now() : QDateTime::currentDateTimeUtc();
    return now.toTimeZone(QTimeZone("Asia/Hong_Kong"));
}

// News items are this far apart, each up to kNewsJitterMinutes earlier than its slot: newest
// first, strictly in time order. The newest slot is the clock's last whole hour, so that the
// dates stand while the clock runs within it. The minutes count the newsroom's hours only
// (07:00-23:00 on weekdays, Hong Kong time): no item is dated in the night or on a weekend.
constexpr int kNewsSpacingMinutes = 160;
constexpr int kNewsJitterMinutes = 120;
constexpr int kNewsDayFrom = 7 * 60, kNewsDayTo = 23 * 60;
constexpr qint64 kNewsMinutesADay = kNewsDayTo - kNewsDayFrom;
const QDate kNewsEpoch(2000, 1, 3); // a Monday

qint64 floorDivision(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The newsroom minutes from the epoch to a moment of Hong Kong time (its last minute at or before
// it: a night or a weekend counts as the newsroom day before it ending).
qint64 newsMinutesAt(const QDateTime& hk)
{
    const qint64 days = kNewsEpoch.daysTo(hk.date());
    const qint64 weeks = floorDivision(days, 7);
    const qint64 dayOfWeek = days - weeks * 7; // 0 Monday
    const qint64 weekdays = weeks * 5 + std::min<qint64>(dayOfWeek, 5);
    const int minute = hk.time().hour() * 60 + hk.time().minute();
    if (dayOfWeek >= 5 || minute < kNewsDayFrom)
        return weekdays * kNewsMinutesADay - 1;
    return weekdays * kNewsMinutesADay + std::min<qint64>(minute - kNewsDayFrom, kNewsMinutesADay - 1);
}

QDateTime newsMoment(qint64 minutes, const QTimeZone& zone)
{
    const qint64 weekdays = floorDivision(minutes, kNewsMinutesADay);
    const int minute = int(minutes - weekdays * kNewsMinutesADay);
    const qint64 weeks = floorDivision(weekdays, 5);
    const QDate day = kNewsEpoch.addDays(weeks * 7 + (weekdays - weeks * 5));
    return QDateTime(day, QTime(0, 0).addSecs(qint64(kNewsDayFrom + minute) * 60), zone);
}

// A firm by its name in a language (0 simplified, 1 traditional Chinese, 2 English), as the
// securities file has it; its code where it has none.
QString firmName(const SimSecurity& s, int language)
{
    const QString& name = language == 2 ? s.nameEn : language == 1 ? s.nameTw : s.nameCn;
    return name.isEmpty() ? s.code : name;
}

// Headline templates by kind, each in simplified Chinese, traditional Chinese and English. News and
// announcements take their figures by name ({firm}, and the sizes of figuresFor), research its
// figures by number (%1 the firm, %2 and %3 percentages).
using tradequotes::Wording;

const std::vector<Wording>& templatesOf(int kind)
{
    // News headlines: no two alike within a security's kNewsTemplates newest, none that states
    // the day's price or flows (the quotes show those).
    static const std::vector<Wording> newsT{
        {"{firm}季度营收{revenue}，同比{growth}，毛利率升至{margin}%", "{firm}季度營收{revenue}，按年{growth}，毛利率升至{margin}%",
         "{firm} posts quarterly revenue of {revenue}, {growth} year on year, as gross margin rises to {margin}%"},
        {"{firm}宣布回购计划，规模不超过{buyback}", "{firm}宣佈回購計劃，規模不超過{buyback}",
         "{firm} announces share buyback of up to {buyback}"},
        {"{firm}获{analysts}家机构上调目标价，评级维持买入", "{firm}獲{analysts}家機構上調目標價，評級維持買入",
         "{firm} gets price-target increases from {analysts} brokers, buy ratings kept"},
        {"{firm}新品发布会今日举行，市场关注度升温", "{firm}新品發佈會今日舉行，市場關注度升溫",
         "{firm} holds product launch today as market interest builds"},
        {"{firm}管理层变动：任命新任首席财务官", "{firm}管理層變動：任命新任首席財務官",
         "{firm} names new chief financial officer in management change"},
        {"{firm}与合作伙伴签订战略协议，涉及金额{contract}", "{firm}與合作夥伴簽訂戰略協議，涉及金額{contract}",
         "{firm} signs strategic agreement with partner worth {contract}"},
        {"{firm}拟发行{bond}公司债券，用于偿还现有借款", "{firm}擬發行{bond}公司債券，用於償還現有借款",
         "{firm} plans {bond} corporate bond issue to repay existing borrowings"},
        {"{firm}海外业务拓展提速，东南亚市场收入占比升至{regionShare}%", "{firm}海外業務拓展提速，東南亞市場收入佔比升至{regionShare}%",
         "{firm} speeds up overseas expansion as Southeast Asia reaches {regionShare}% of revenue"},
        {"{firm}获评级机构确认信用评级，展望稳定", "{firm}獲評級機構確認信用評級，展望穩定",
         "{firm} credit rating affirmed by rating agency, outlook stable"},
        {"{firm}董事长在股东大会上表示将维持稳定派息政策", "{firm}主席在股東大會上表示將維持穩定派息政策",
         "{firm} chairman tells shareholders' meeting dividend policy will stay steady"},
        {"{firm}完成对一家同业公司的收购，交易对价约{acquisition}", "{firm}完成對一家同業公司的收購，交易代價約{acquisition}",
         "{firm} completes acquisition of industry peer for about {acquisition}"},
        {"{firm}研发投入同比增加{rdGrowth}%，新产品线预计明年投产", "{firm}研發投入按年增加{rdGrowth}%，新產品線預計明年投產",
         "{firm} lifts R&D spending {rdGrowth}% year on year, new product line due to start production next year"},
        {"{firm}回应市场传闻：目前经营一切正常", "{firm}回應市場傳聞：目前經營一切正常",
         "{firm} responds to market rumours, says operations are normal"},
        {"{firm}旗下新项目获批，预计总投资{project}", "{firm}旗下新項目獲批，預計總投資{project}",
         "{firm} wins approval for new project with planned investment of {project}"},
        {"{firm}举行投资者开放日，管理层详解未来三年规划", "{firm}舉行投資者開放日，管理層詳解未來三年規劃",
         "{firm} holds investor day as management details three-year plan"},
        {"{firm}大股东增持{holderShares}，持股比例升至{holderStake}%", "{firm}大股東增持{holderShares}，持股比例升至{holderStake}%",
         "{firm} major shareholder buys {holderShares}, lifting stake to {holderStake}%"},
        {"{firm}拟配售新股{placementShares}，集资约{placement}，用于补充营运资金",
         "{firm}擬配售新股{placementShares}，集資約{placement}，用於補充營運資金",
         "{firm} plans placing of {placementShares} to raise about {placement} for working capital"},
        {"{firm}与{banks}家银行签署授信协议，总额度约{credit}", "{firm}與{banks}家銀行簽署授信協議，總額度約{credit}",
         "{firm} signs credit facilities with {banks} banks totalling about {credit}"},
        {"{firm}获纳入多只指数成份股，下月起生效", "{firm}獲納入多隻指數成份股，下月起生效",
         "{firm} to join several indices as a constituent from next month"},
        {"{firm}公布月度经营数据，新签订单{orders}，同比增长{orderGrowth}%", "{firm}公佈月度經營數據，新簽訂單{orders}，按年增長{orderGrowth}%",
         "{firm} monthly update: new orders of {orders}, up {orderGrowth}% year on year"},
    };
    static const std::vector<Wording> announceT{
        {"{firm}：董事会会议召开日期", "{firm}：董事會會議召開日期", "{firm}: Date of Board Meeting"},
        {"{firm}：截至{year}年度业绩公告", "{firm}：截至{year}年度業績公告", "{firm}: Annual Results Announcement for the Year {year}"},
        {"{firm}：股份回购报告", "{firm}：股份回購報告", "{firm}: Share Buyback Report"},
        {"{firm}：翌日披露报表", "{firm}：翌日披露報表", "{firm}: Next Day Disclosure Return"},
        {"{firm}：月报表", "{firm}：月報表", "{firm}: Monthly Return"},
        {"{firm}：建议派发末期股息每股{dividend}", "{firm}：建議派發末期股息每股{dividend}",
         "{firm}: Proposed Final Dividend of {dividend} per Share"},
    };
    static const std::vector<Wording> researchT{
        {"%1深度报告：盈利能力持续改善，目标价上调%2%", "%1深度報告：盈利能力持續改善，目標價上調%2%",
         "%1 in depth: profitability keeps improving, price target raised %2%"},
        {"%1点评：业绩符合预期，维持增持评级", "%1點評：業績符合預期，維持增持評級", "%1 comment: results in line, overweight rating kept"},
        {"%1行业比较：估值处于近%2年低位", "%1行業比較：估值處於近%2年低位", "%1 peer comparison: valuation near a %2-year low"},
        {"%1季度前瞻：收入增速有望达%3%", "%1季度前瞻：收入增速有望達%3%", "%1 quarterly preview: revenue growth could reach %3%"},
    };
    return kind == 0 ? newsT : kind == 1 ? announceT : researchT;
}

// The research template whose %2 is a number of years (not a percentage).
constexpr int kResearchYearsTemplate = 2;

// The news of what is no company (an index, a board, a fund, a warrant, a contract): the market
// around it, none of a company's own deeds (buybacks, placements, results), as many as a firm's.
const std::vector<Wording>& instrumentNewsTemplates()
{
    static const std::vector<Wording> t{
        {"{firm}本周回顾：市场情绪趋于谨慎", "{firm}本週回顧：市場情緒趨於謹慎", "{firm} week in review: sentiment turns cautious"},
        {"{firm}下周展望：关注宏观数据公布", "{firm}下週展望：關注宏觀數據公佈", "{firm} week ahead: macro data in focus"},
        {"机构观点：{firm}短期或延续区间走势", "機構觀點：{firm}短期或延續區間走勢", "Brokers' view: {firm} may stay range-bound near term"},
        {"{firm}相关交易规则问答", "{firm}相關交易規則問答", "{firm}: trading rules Q&A"},
        {"分析师解读{firm}近期表现", "分析師解讀{firm}近期表現", "Analysts on {firm}'s recent performance"},
        {"{firm}：市场关注央行议息结果", "{firm}：市場關注央行議息結果", "{firm}: market awaits central bank rate decision"},
        {"{firm}：海外市场隔夜表现综述", "{firm}：海外市場隔夜表現綜述", "{firm}: overseas markets overnight"},
        {"{firm}：多家机构发布年度策略报告", "{firm}：多家機構發佈年度策略報告", "{firm}: brokers publish annual strategy reports"},
        {"{firm}：资金面与流动性观察", "{firm}：資金面與流動性觀察", "{firm}: funding and liquidity watch"},
        {"{firm}：行业轮动加快，关注结构性机会", "{firm}：行業輪動加快，關注結構性機會",
         "{firm}: sector rotation quickens, selective opportunities in focus"},
        {"{firm}：定期检讨结果即将公布", "{firm}：定期檢討結果即將公佈", "{firm}: periodic review results due soon"},
        {"{firm}：投资者教育之认识产品风险", "{firm}：投資者教育之認識產品風險", "{firm}: investor education on product risks"},
        {"{firm}：波动率回落，观望情绪升温", "{firm}：波幅回落，觀望情緒升溫", "{firm}: volatility eases as investors wait on the sidelines"},
        {"{firm}：政策面消息汇总", "{firm}：政策面消息匯總", "{firm}: policy news roundup"},
        {"{firm}：技术面分析与关键位置", "{firm}：技術面分析與關鍵位置", "{firm}: technical analysis and key levels"},
        {"{firm}：假期前后交易安排提示", "{firm}：假期前後交易安排提示", "{firm}: trading arrangements around the holiday"},
        {"{firm}：外资机构上调市场评级", "{firm}：外資機構上調市場評級", "{firm}: foreign brokers upgrade market rating"},
        {"{firm}：年内表现回顾", "{firm}：年內表現回顧", "{firm}: year-to-date review"},
        {"{firm}：关注下周重要经济数据", "{firm}：關注下週重要經濟數據", "{firm}: key economic data due next week"},
        {"{firm}：盘前要闻速递", "{firm}：盤前要聞速遞", "{firm}: pre-market briefing"},
    };
    return t;
}

// The size of the firm a headline is about, in its market's currency: money and share figures
// are drawn as parts of these, so a small firm's buyback is a small firm's.
struct FirmSize {
    double price = 0;   // the reference close
    double shares = 0;  // in issue
    double value = 0;   // market value
    double revenue = 0; // the last financial year's
    int market = 0;     // whose currency its amounts are in (SimSecurity::market)
    double dividendYield = 0; // % a year; 0: pays none
    bool company = false;     // a listed company (not an index, fund or derivative)
};

FirmSize firmSize(const SimSecurity& s, const QDate& today)
{
    FirmSize f;
    f.market = s.market;
    f.price = s.lastClose > 0 ? s.lastClose : s.lastPrice;
    f.company = s.dataType.endsWith(QLatin1String("0000")) && f.price > 0;
    if (f.company) {
        const marketlists::CompanyFigures c = marketlists::companyFigures(s);
        f.shares = c.shares;
        f.dividendYield = c.dividendRatio;
        f.revenue = financials::year(s, today.year() - 1, today).revenue;
    }
    f.value = f.shares * f.price;
    if (!(f.value > 0)) {
        // No shares of its own: a size from the money it trades (a year's turnover's tenth).
        f.value = std::max(1e8, std::max(0.0, s.avgTurnover) * 25);
        f.shares = f.price > 0 ? f.value / f.price : f.value;
    }
    if (!(f.revenue > 0))
        f.revenue = f.value * 0.4;
    return f;
}

// Two or three significant figures, trailing zeros dropped ("26.5", "3.08", "140").
QString newsRoundedText(double v)
{
    const int decimals = v >= 100 ? 0 : v >= 10 ? 1 : 2;
    QString t = QString::number(v, 'f', decimals);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

// An amount as a headline writes it, in a market's currency: in Chinese in 亿 (hundred millions)
// from one 亿 on, else in 万, the currency after it ("26.5亿港元"); in English in billions or
// millions, the currency before it ("HK$2.65 billion").
QString currencyOf(int market, int language)
{
    static const Wording currencies[] = {{"港元", "港元", "HK$"}, {"元", "元", "RMB"}, {"美元", "美元", "US$"}};
    return tradequotes::wordingIn(currencies[std::clamp(market, 0, 2)], language);
}

QString newsMoneyText(double v, int market, int language)
{
    const QString currency = currencyOf(market, language);
    if (language == 2) {
        if (v >= 1e9)
            return currency + newsRoundedText(v / 1e9) + QStringLiteral(" billion");
        if (v >= 1e6)
            return currency + newsRoundedText(v / 1e6) + QStringLiteral(" million");
        return currency + QLocale(QLocale::English).toString(qint64(std::llround(std::max(1.0, v))));
    }
    static const Wording hundredMillion{"亿", "億", ""}, tenThousand{"万", "萬", ""};
    if (v >= 1e8)
        return newsRoundedText(v / 1e8) + tradequotes::wordingIn(hundredMillion, language) + currency;
    if (v >= 1e4)
        return newsRoundedText(v / 1e4) + tradequotes::wordingIn(tenThousand, language) + currency;
    return QString::number(std::llround(std::max(1.0, v))) + currency;
}

// A number of shares as a headline writes it ("1.2亿股", "1.2億股", "120 million shares").
QString newsSharesText(double v, int language)
{
    if (language == 2) {
        if (v >= 1e9)
            return newsRoundedText(v / 1e9) + QStringLiteral(" billion shares");
        if (v >= 1e6)
            return newsRoundedText(v / 1e6) + QStringLiteral(" million shares");
        return QLocale(QLocale::English).toString(qint64(std::llround(std::max(1.0, v)))) + QStringLiteral(" shares");
    }
    static const Wording hundredMillion{"亿股", "億股", ""}, tenThousand{"万股", "萬股", ""};
    if (v >= 1e8)
        return newsRoundedText(v / 1e8) + tradequotes::wordingIn(hundredMillion, language);
    if (v >= 1e4)
        return newsRoundedText(v / 1e4) + tradequotes::wordingIn(tenThousand, language);
    return QString::number(std::llround(std::max(1.0, v))) + QStringLiteral("股");
}

// A number in [lo, hi) from a hash and a purpose.
double newsDraw(quint32 h, int purpose, double lo, double hi)
{
    const quint32 x = fixedTextHash(QString::number(h) + u'/' + QString::number(purpose));
    return lo + (hi - lo) * double(x % 100000u) / 100000.0;
}

// The figures of an item by name: each a part of the firm's own size that reads as such news does
// (a buyback a few tenths of a percent to a few percent of the market value, a placement a few
// percent of the shares in issue at a discount, a contract a part of a year's revenue ...).
QHash<QString, QString> figuresFor(const SimSecurity& s, quint32 h, const QDate& today, int language)
{
    const FirmSize f = firmSize(s, today);
    const auto money = [&f, language](double v) { return newsMoneyText(v, f.market, language); };
    const auto shares = [language](double v) { return newsSharesText(v, language); };
    QHash<QString, QString> out;
    out.insert(QStringLiteral("firm"), firmName(s, language));
    // Results: the last reported quarter's revenue against the same quarter a year before.
    const QDate end = financials::lastReportedQuarter(today);
    double quarterRevenue = f.revenue / 4, growth = newsDraw(h, 1, -0.08, 0.3);
    if (f.company) {
        const financials::Period now = financials::quarter(s, end, today);
        const financials::Period before = financials::quarter(s, end.addYears(-1), today);
        if (now.revenue > 0 && before.revenue > 0) {
            quarterRevenue = now.revenue;
            growth = now.revenue / before.revenue - 1;
        }
    }
    const QString growthPercent = QString::number(std::abs(growth) * 100, 'f', 1) + u'%';
    out.insert(QStringLiteral("revenue"), money(quarterRevenue));
    static const Wording down{"下降", "下降", "down "}, up{"增长", "增長", "up "};
    out.insert(QStringLiteral("growth"), tradequotes::wordingIn(growth < 0 ? down : up, language) + growthPercent);
    out.insert(QStringLiteral("margin"), QString::number(newsDraw(h, 2, 18, 55), 'f', 1));
    out.insert(QStringLiteral("buyback"), money(f.value * newsDraw(h, 3, 0.002, 0.03)));
    // The larger the firm, the more analysts follow it.
    const int analysts = f.value > 1e11 ? 12 : f.value > 1e10 ? 6 : 3;
    out.insert(QStringLiteral("analysts"), QString::number(2 + int(newsDraw(h, 4, 0, analysts))));
    out.insert(QStringLiteral("contract"), money(f.revenue * newsDraw(h, 5, 0.01, 0.12)));
    out.insert(QStringLiteral("bond"), money(f.value * newsDraw(h, 6, 0.01, 0.06)));
    out.insert(QStringLiteral("regionShare"), QString::number(int(newsDraw(h, 7, 5, 36))));
    out.insert(QStringLiteral("acquisition"), money(f.value * newsDraw(h, 8, 0.005, 0.05)));
    out.insert(QStringLiteral("rdGrowth"), QString::number(int(newsDraw(h, 9, 3, 40))));
    out.insert(QStringLiteral("project"), money(f.revenue * newsDraw(h, 10, 0.02, 0.15)));
    out.insert(QStringLiteral("holderShares"), shares(f.shares * newsDraw(h, 11, 0.0005, 0.005)));
    out.insert(QStringLiteral("holderStake"), QString::number(newsDraw(h, 12, 8, 60), 'f', 2));
    const double placed = f.shares * newsDraw(h, 13, 0.02, 0.1);
    out.insert(QStringLiteral("placementShares"), shares(placed));
    out.insert(QStringLiteral("placement"), money(placed * f.price * newsDraw(h, 14, 0.85, 0.95)));
    out.insert(QStringLiteral("banks"), QString::number(2 + int(newsDraw(h, 15, 0, f.value > 1e10 ? 10 : 4))));
    out.insert(QStringLiteral("credit"), money(f.revenue * newsDraw(h, 16, 0.1, 0.6)));
    out.insert(QStringLiteral("orders"), money(f.revenue / 12 * newsDraw(h, 17, 0.6, 1.5)));
    out.insert(QStringLiteral("orderGrowth"), QString::number(int(newsDraw(h, 18, 2, 35))));
    out.insert(QStringLiteral("year"), QString::number(today.year() - 1));
    // The final dividend: most of a year's, from the firm's yield (0: it pays none).
    const double dividend = f.price * f.dividendYield / 100 * newsDraw(h, 19, 0.55, 0.7);
    QString perShare;
    if (dividend > 0) {
        const QString figure = QString::number(std::max(dividend, 0.001), 'f', dividend < 0.1 ? 3 : 2);
        const QString currency = currencyOf(f.market, language);
        perShare = language == 2 ? currency + figure : figure + currency;
    }
    out.insert(QStringLiteral("dividend"), perShare);
    return out;
}

// A template with its figures put in by name ("{firm}").
QString namedTemplate(const QString& t, const QHash<QString, QString>& figures)
{
    QString out = t;
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        out.replace(u'{' + it.key() + u'}', it.value());
    return out;
}

// A template with its figures put in by their numbers (%1 the first of `args`); a number the
// template leaves out is no error, so each template uses the figures it wants.
QString filledTemplate(const QString& t, const QStringList& args)
{
    QString out;
    out.reserve(t.size() + 32);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const int n = c == u'%' && i + 1 < t.size() ? t.at(i + 1).digitValue() : -1;
        if (n >= 1 && n <= args.size()) {
            out += args.at(n - 1);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// One item of a kind at an index (0 the newest).
struct NewsItem {
    QString id;
    QString title;
    QString url;
    QString date;
};

// The day an announcement (kind 1) or research report (kind 2) came out: each security's newest a
// few business days before the market's day (a firm publishes on its own days, not all on
// today's), the older ones every few business days before it, never on a day its exchange is
// closed (a weekend or a holiday) and never twice a day.
QDate reportDay(const SimSecurity& s, int kind, int index, const QDate& today)
{
    const QString calendar = marketcalendars::calendarOfSecurity(s);
    const auto weekdayBefore = [&calendar](QDate d, int weekdays) {
        if (!marketcalendars::isBusinessDay(calendar, d))
            d = marketcalendars::businessDayBefore(calendar, d);
        for (int i = 0; i < weekdays; ++i)
            d = marketcalendars::businessDayBefore(calendar, d);
        return d;
    };
    const quint32 own = fixedTextHash(s.code + QStringLiteral("/day/") + QString::number(kind));
    int back = int(own % (kind == 1 ? 8u : 12u)); // the newest: up to one or two weeks old
    for (int i = 1; i <= index; ++i) {
        const quint32 h = fixedTextHash(s.code + QString::number(kind * 1000 + i) + QStringLiteral("/gap"));
        back += kind == 1 ? 1 + int(h % 5u) : 2 + int(h % 6u);
    }
    return weekdayBefore(today, back);
}

// One item of a kind at an index, written in a language (0 simplified, 1 traditional Chinese, 2
// English): the same item, figures and dates in each.
NewsItem itemAt(BackendServer& server, const SimSecurity& s, int kind, int index, int language)
{
    const quint32 h = fixedTextHash(s.code + QString::number(kind * 1000 + index));
    const bool company = s.dataType.endsWith(QLatin1String("0000"));
    const std::vector<Wording>& t = kind == 0 && !company ? instrumentNewsTemplates() : templatesOf(kind);
    // News goes through its templates in an order of the security's own (a step prime to their
    // number), so that a headline comes back only after all the others; the rest draw freely.
    const quint32 own = fixedTextHash(s.code + QStringLiteral("/templates"));
    const quint32 steps[] = {3, 7, 9, 11, 13, 17};
    const quint32 pick = kind == 0 ? (own + quint32(index) * steps[own % 6u]) % quint32(t.size()) : h % quint32(t.size());
    NewsItem item;
    const QDateTime now = newsNow(server);
    if (kind == 2) {
        const QString text = tradequotes::wordingIn(t.at(pick), language);
        item.title = int(pick) == kResearchYearsTemplate
                         ? filledTemplate(text, {firmName(s, language), QString::number(2 + h % 9)})
                         : filledTemplate(text, {firmName(s, language), QString::number(3 + h % 28), QString::number(3 + (h >> 8) % 28)});
    } else {
        const QHash<QString, QString> figures = figuresFor(s, h, now.date(), language);
        QString text = tradequotes::wordingIn(t.at(pick), language);
        // A firm that pays no dividend announces none: its year's results instead.
        if (kind == 1 && text.contains(u"{dividend}") && figures.value(QStringLiteral("dividend")).isEmpty())
            text = tradequotes::wordingIn(t.at(1), language);
        item.title = namedTemplate(text, figures);
    }
    // News ids fall by one per item, below a base of the security's own (so that sinceId pages).
    const qint64 base = 900000 + qint64(fixedTextHash(s.code) % 90000) * 10;
    const qint64 id = kind == 0 ? base + news::kNewsCount - index : base * 10 + kind * 1000 + index;
    item.id = QString::number(id);
    // Dated back from the market's clock: several a day for news, one every few days for the others.
    if (kind == 0) {
        const QDateTime hour(now.date(), QTime(now.time().hour(), 0), now.timeZone());
        const qint64 minutes =
            newsMinutesAt(hour) - (qint64(index) * kNewsSpacingMinutes + int((h >> 4) % kNewsJitterMinutes));
        item.date = newsMoment(minutes, now.timeZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    } else {
        item.date = reportDay(s, kind, index, now.date()).toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString host = newsBase(server);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("kind"), QString::number(kind));
    q.addQueryItem(QStringLiteral("code"), s.code);
    q.addQueryItem(QStringLiteral("id"), item.id);
    if (kind == 2 && index == 0)
        item.url = host + QStringLiteral("/news/files/research-figures.xlsx?") + q.toString(QUrl::FullyEncoded);
    else if (kind == 2 && index == 1)
        item.url = host + QStringLiteral("/news/files/research-report.pdf?") + q.toString(QUrl::FullyEncoded);
    else
        item.url = host + QStringLiteral("/news/article?") + q.toString(QUrl::FullyEncoded);
    return item;
}

int countOf(int kind)
{
    return kind == 0 ? news::kNewsCount : kind == 1 ? news::kAnnouncementCount : news::kResearchCount;
}

QString bodyText(const QString& text)
{
    return text.toHtmlEscaped();
}

QString articleBody(const QString& firm, const QString& title, const QString& id, bool company, int kind, int language);

QByteArray articleHtml(BackendServer& server, const QHttpServerRequest& request)
{
    const QUrlQuery q(request.url());
    const int kind = q.queryItemValue(QStringLiteral("kind")).toInt();
    const QString code = q.queryItemValue(QStringLiteral("code"));
    const QString id = q.queryItemValue(QStringLiteral("id"));
    const SimSecurity* s = server.market().find(code);
    // Written in the language of the terminal whose web view asks.
    const int language = tradequotes::agentLanguageIndex(QString::fromUtf8(request.value("User-Agent")));
    QString title = QStringLiteral("Article not found");
    QString date;
    if (s && kind >= 0 && kind <= 2)
        for (int i = 0; i < countOf(kind); ++i) {
            const NewsItem item = itemAt(server, *s, kind, i, language);
            if (item.id == id) {
                title = item.title;
                date = item.date;
                break;
            }
        }
    const QString name = s ? firmName(*s, language) : code;
    // The date line: the article's moment and where it comes from (nothing for an unknown one).
    static const Wording kSources[] = {
        {"市场资讯", "市場資訊", "Market News"}, {"公司公告", "公司公告", "Company Announcement"}, {"研究报告", "研究報告", "Research Report"}};
    const QString metaLine = date.isEmpty() ? QString()
                                            : QStringLiteral(" &middot; <span id=\"source\">%1</span>")
                                                  .arg(tradequotes::wordingIn(kSources[std::clamp(kind, 0, 2)], language));
    static const Wording stockLink{"%1（%2）", "%1（%2）", "%1 (%2)"};
    const QString html = QStringLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%1</title>
<style> body { font-family: sans-serif; margin: 18px; background: #ffffff; color: #222222; }
 h1 { font-size: 20px; } p.meta { font-size: 12px; color: #888888; } a { color: #2f7cf6; cursor: pointer; }</style>
</head><body>
<h1 id="headline">%1</h1>
<p class="meta"><span id="date">%2</span>%5</p>
<div id="body">%8</div>
<p><a id="stock" onclick="qvOpenStock()">%3</a></p>
<script>
 function qvOpenStock() {
   if (!window.WebViewJavascriptBridge) { return; }
   WebViewJavascriptBridge.callHandler('QV:JSBRIDGE:TO:NATIVE',
     { type: 'STOCK_DETAIL', data: { code: '%4', name: '%6', dataType: '%7' } }, function () {});
 }
</script>
</body></html>
)HTML")
                             .arg(bodyText(title), bodyText(date),
                                  bodyText(tradequotes::wordingIn(stockLink, language).arg(name, code)), bodyText(code), metaLine,
                                  bodyText(name), bodyText(s ? s->dataType : QString()))
                             .replace(QStringLiteral("%8"),
                                      articleBody(name, title, id, !s || s->dataType.endsWith(QLatin1String("0000")), kind, language));
    return html.toUtf8();
}

// An article's paragraphs, invented from its firm and headline (the same every time it is asked),
// of a kind (0 news, 1 announcement, 2 research), in a language (0 simplified, 1 traditional
// Chinese, 2 English).
QString articleBody(const QString& firm, const QString& title, const QString& id, bool company, int kind, int language)
{
    // What is no company has a market report: the headline, the market around it, a reminder.
    static const std::vector<Wording> marketOpenings{
        {"%2。以下为编辑整理的要点。", "%2。以下為編輯整理的要點。", "%2. The main points, compiled by our editors, follow."},
        {"据市场消息，%2。", "據市場消息，%2。", "%2, market sources said."},
    };
    static const std::vector<Wording> marketMiddles{
        {"市场人士指出，近%1个交易日成交较为活跃，资金在不同板块之间轮动加快。",
         "市場人士指出，近%1個交易日成交較為活躍，資金在不同板塊之間輪動加快。",
         "Market participants said turnover had been brisk over the past %1 trading days, with money rotating faster between sectors."},
        {"多家机构在报告中提到，未来%1个月宏观数据与政策变化仍是影响市场的主要因素。",
         "多家機構在報告中提到，未來%1個月宏觀數據與政策變化仍是影響市場的主要因素。",
         "Several brokers wrote that macro data and policy changes would remain the main drivers of the market over the next %1 months."},
        {"从近%1周的表现看，市场分歧有所加大，短线波动或将延续。", "從近%1週的表現看，市場分歧有所加大，短線波動或將延續。",
         "Views have diverged further over the past %1 weeks, and short-term swings may continue."},
    };
    static const std::vector<Wording> marketClosings{
        {"投资者宜留意产品的交易规则与风险，理性看待短期波动。", "投資者宜留意產品的交易規則與風險，理性看待短期波動。",
         "Investors should note the product's trading rules and risks and keep short-term swings in perspective."},
        {"以上内容仅供参考，不构成投资建议。", "以上內容僅供參考，不構成投資建議。",
         "The above is for reference only and does not constitute investment advice."},
    };
    // The English openings lead with the headline, which names the firm already.
    static const std::vector<Wording> openings{
        {"%1今日公布的资料显示，%2。公司表示，相关安排已按既定程序推进。", "%1今日公佈的資料顯示，%2。公司表示，相關安排已按既定程序推進。",
         "%2, according to information the company released today. It said the arrangements were proceeding as planned."},
        {"据%1披露，%2。消息公布后，市场对公司后续经营表现的关注有所提升。", "據%1披露，%2。消息公佈後，市場對公司後續經營表現的關注有所提升。",
         "%2, the company disclosed. Investor attention to its operating performance has risen since the news."},
        {"%1方面确认，%2。公司发言人称，将适时向投资者通报进展。", "%1方面確認，%2。公司發言人稱，將適時向投資者通報進展。",
         "%2, the company confirmed. A spokesperson said it would keep investors informed of progress."},
    };
    static const std::vector<Wording> middles{
        {"分析人士指出，公司核心业务保持稳健，现金流状况良好，%1个季度以来经营利润率稳步改善。",
         "分析人士指出，公司核心業務保持穩健，現金流狀況良好，%1個季度以來經營利潤率穩步改善。",
         "Analysts said the core business remained solid and cash flow healthy, with the operating margin improving steadily over the "
         "past %1 quarters."},
        {"多家券商在报告中提到，行业需求回暖叠加成本下降，公司未来%1个季度的盈利弹性值得关注。",
         "多家券商在報告中提到，行業需求回暖疊加成本下降，公司未來%1個季度的盈利彈性值得關注。",
         "Several brokers noted that recovering demand and falling costs could lift the company's earnings over the next %1 quarters."},
        {"从成交情况看，近%1个交易日该股换手率高于行业平均水平，资金分歧有所加大。",
         "從成交情況看，近%1個交易日該股換手率高於行業平均水平，資金分歧有所加大。",
         "The stock's turnover has run above the sector average over the past %1 trading days, a sign of divided views."},
        {"公司管理层在近期交流会上表示，未来%1年将继续加大研发投入，并优化产品结构。",
         "公司管理層在近期交流會上表示，未來%1年將繼續加大研發投入，並優化產品結構。",
         "Management told a recent briefing that the company would keep raising research spending over the next %1 years and refine "
         "its product mix."},
    };
    static const std::vector<Wording> closings{
        {"有市场人士提醒，短期股价波动可能加大，投资者宜关注公司后续公告及行业政策变化。",
         "有市場人士提醒，短期股價波動可能加大，投資者宜關注公司後續公告及行業政策變化。",
         "Some market participants cautioned that the shares could swing more in the short term and advised investors to watch for "
         "further announcements and policy changes in the sector."},
        {"截至发稿，公司暂未就市场传闻作进一步回应。", "截至發稿，公司暫未就市場傳聞作進一步回應。",
         "As of publication, the company had not commented further on market speculation."},
        {"业内人士认为，相关进展仍需时间验证，建议理性看待短期消息的影响。", "業內人士認為，相關進展仍需時間驗證，建議理性看待短期消息的影響。",
         "Industry watchers said it would take time to judge the progress and urged a measured view of the short-term news."},
    };
    const quint32 h = fixedTextHash(firm + u'|' + id);
    QString headline = title;
    while (headline.endsWith(u'。'))
        headline.chop(1);
    // An opening, a middle and a closing, each picked from its list by the article's hash.
    const auto in = [language](const std::vector<Wording>& list, quint32 draw) {
        return tradequotes::wordingIn(list.at(draw % quint32(list.size())), language);
    };
    const auto article = [&](const QString& opening, const auto& middle, const auto& closing) {
        const QString paragraphs[] = {
            opening,
            filledTemplate(in(middle, h >> 8), {QString::number(2 + (h >> 16) % 5)}),
            in(closing, h >> 24),
        };
        QString out;
        for (const QString& p : paragraphs)
            out += QStringLiteral("<p>") + bodyText(p) + QStringLiteral("</p>");
        return out;
    };
    if (!company)
        return article(filledTemplate(in(marketOpenings, h), {firm, headline}), marketMiddles, marketClosings);
    if (language == 2 && kind != 0) {
        // An English filing is cited by its title ("FIRM: Monthly Return"), a research note by its
        // finding ("FIRM comment: results in line, ...").
        static const QStringList filings{
            QStringLiteral("%1 published an announcement titled \"%2\" on the exchange's website. The company said the "
                           "arrangements were proceeding as planned."),
            QStringLiteral("%1 filed \"%2\" with the exchange. Investor attention to its operating performance has risen since "
                           "the filing."),
        };
        static const QStringList notes{
            QStringLiteral("In a research note on %1, analysts write: %2."),
            QStringLiteral("A broker's latest report on %1 finds: %2."),
        };
        const QStringList& openingsInEnglish = kind == 1 ? filings : notes;
        const qsizetype colon = headline.indexOf(QStringLiteral(": "), firm.size());
        const QString cited = colon >= 0 ? headline.mid(colon + 2) : headline;
        return article(filledTemplate(openingsInEnglish.at(int(h % quint32(openingsInEnglish.size()))), {firm, cited}), middles,
                       closings);
    }
    // The Chinese opening names the firm already: the headline's own mention of it reads "公司".
    if (language != 2 && headline.startsWith(firm) && headline.size() > firm.size() && headline.at(firm.size()) != u'：')
        headline = QStringLiteral("公司") + headline.mid(firm.size());
    return article(filledTemplate(in(openings, h), {firm, headline}), middles, closings);
}

// The smallest well-formed one-page PDF.
QByteArray tinyPdf()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

} // namespace

namespace news {

QJsonArray newsPage(BackendServer& server, const SimSecurity& security, qint64 sinceId, int pageSize, const QString& lang)
{
    const int language = tradequotes::languageIndexOf(lang);
    QJsonArray out;
    for (int i = 0; i < kNewsCount && out.size() < pageSize; ++i) {
        const NewsItem item = itemAt(server, security, 0, i, language);
        if (sinceId > 0 && item.id.toLongLong() >= sinceId)
            continue;
        out.append(QJsonObject{{QStringLiteral("contentId"), item.id},
                               {QStringLiteral("title"), item.title},
                               {QStringLiteral("contentUrl"), item.url},
                               {QStringLiteral("releasedDate"), item.date}});
    }
    return out;
}

QJsonArray infoPage(BackendServer& server, const SimSecurity& security, int type, int offset, int limit, const QString& lang)
{
    const int language = tradequotes::languageIndexOf(lang);
    QJsonArray out;
    if (type != 1 && type != 2)
        return out;
    for (int i = qMax(0, offset); i < countOf(type) && out.size() < limit; ++i) {
        const NewsItem item = itemAt(server, security, type, i, language);
        out.append(QJsonObject{{QStringLiteral("id"), item.id.toLongLong()},
                               {QStringLiteral("title"), item.title},
                               {QStringLiteral("contentUrl"), item.url},
                               {QStringLiteral("time"), item.date}});
    }
    return out;
}

} // namespace news

void installNewsService(BackendServer& server)
{
    HttpsService& https = server.https();
    const auto number = [](const QJsonObject& o, const char* key, qint64 fallback) {
        const QJsonValue v = o.value(QLatin1String(key));
        bool ok = false;
        const qint64 n = v.isString() ? v.toString().toLongLong(&ok) : v.isDouble() ? qint64(v.toDouble()) : 0;
        return v.isDouble() || ok ? n : fallback;
    };
    https.addSignedEndpoint(QStringLiteral("/cms/content/stockNewsV6"), [&server, number](const SignedRequest& r) {
        HttpsService::Answer a;
        const SimSecurity* s = server.market().find(r.buzz.value(u"stockCode").toString());
        const int size = int(std::clamp<qint64>(number(r.buzz, "pageSize", 50), 1, 200));
        // Written in the language the terminal signs its requests with.
        const QString lang = r.base.value(u"lang").toString();
        const QJsonArray items = s ? news::newsPage(server, *s, number(r.buzz, "sinceId", 0), size, lang) : QJsonArray();
        a.data = QJsonObject{{QStringLiteral("stockNewsList"), items}};
        return a;
    });
    https.addSignedEndpoint(QStringLiteral("/cms/iisnews/queryInfo"), [&server, number](const SignedRequest& r) {
        HttpsService::Answer a;
        const int type = int(number(r.buzz, "type", 0));
        if (type != 1 && type != 2) {
            a.respCode = QStringLiteral("1001");
            a.respMsg = QStringLiteral("unknown type");
            return a;
        }
        const SimSecurity* s = server.market().find(r.buzz.value(u"code").toString());
        const int limit = int(std::clamp<qint64>(number(r.buzz, "limit", 50), 1, 200));
        a.data = s ? news::infoPage(server, *s, type, int(number(r.buzz, "offset", 0)), limit, r.base.value(u"lang").toString())
                   : QJsonArray();
        return a;
    });
    https.route("GET", QStringLiteral("/news/article"), [&server](const QHttpServerRequest& r) {
        HttpReply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = articleHtml(server, r);
        return reply;
    });
    https.route("GET", QStringLiteral("/news/files/research-report.pdf"), [](const QHttpServerRequest&) {
        HttpReply reply;
        reply.contentType = "application/pdf";
        reply.body = tinyPdf();
        return reply;
    });
    https.route("GET", QStringLiteral("/news/files/research-figures.xlsx"), [](const QHttpServerRequest&) {
        HttpReply reply;
        reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
        reply.body = QByteArrayLiteral("PK\x03\x04 spreadsheet stand-in");
        return reply;
    });
}

} // namespace backend
