/*
 * Answers the IPO requests of the back end over the socket service and serves two small pages over
 * HTTPS. installIpoService creates one IpoService as a child of the server and registers handlers
 * that share it. Each socket handler asks it for the IpoRecords, which are built on the first
 * request that finds both a live market and the calendars; until then the handler refuses with
 * kIpoNotReady. Handlers take ComingIpo and PastIpo values from the records, format them with the
 * helpers of the unnamed namespace and fill protobuf answers. Several figures that the records
 * lack come from a hash of the code, so repeated requests agree.
 */
#include "backend/ipo/IpoService.h"

#include "backend/BackendServer.h"
#include "backend/DirectChild.h"
#include "backend/FixedHash.h"
#include "backend/config/ConfigBackend.h"
#include "backend/https/HttpsService.h"
#include "backend/ipo/IpoRecords.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/ReferenceData.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"

#include <QHttpServerRequest>
#include <QObject>
#include <QTimeZone>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <memory>

namespace backend::ipo {

namespace {

using tradeanswers::Answer;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::Request;
using tradeanswers::withPayload;
using tradeanswers::fieldBytes;
using tradeanswers::fieldText;

// Codes passed to fail(): a request that cannot be read, a code found neither in the calendar nor
// among the past IPOs, and records that cannot be built yet.
constexpr int kIpoBadRequest = 1;
constexpr int kIpoUnknown = 2;
constexpr int kIpoNotReady = 3;
// Caps the news list and also bounds the ids the article page accepts. Ids run down from 7000000,
// so 500 headlines use 7000000 to 6999501; both places have to use this constant.
constexpr int kIpoNewsCount = 500;
// Filings are generated from their index, 0 to 35, five days apart; the last one falls 3 + 35 * 5
// = 178 days before today, or on the business day before that.
constexpr int kFiledCount = 36;
// The most rows in one answer. The paged lists quietly lower a larger page to it, while 10125
// refuses a request for more codes than this.
constexpr int kMaxPage = 500;

// Numbers travel as text in the string fields of the messages. QString::number ignores the locale,
// so the decimal separator is a point whatever the machine's settings.
std::string fixed(double v, int decimals = 2) { return fieldBytes(QString::number(v, 'f', decimals)); }
// Prices carry three decimals, 12.5 becoming "12.500"; percentages and fees keep the default two.
std::string price(double v) { return fixed(v, 3); }
// Year first and zero-padded, so comparing two of these as text also orders them by date; the
// sorts by listing day rely on it. An invalid date gives an empty string.
QString isoDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString sponsorName(BackendServer& server, int index, const QString& lang)
{
    const QList<ReferenceData::Firm>& sponsors = server.reference().ipoSponsors();
    // An index outside the sponsor list gives an empty name instead of reading past its end.
    return index >= 0 && index < sponsors.size() ? sponsors.at(index).nameIn(lang) : QString();
}

bool sponsorNamed(BackendServer& server, int index, const QString& name)
{
    const QList<ReferenceData::Firm>& sponsors = server.reference().ipoSponsors();
    if (index < 0 || index >= sponsors.size())
        return false;
    // The condition names the sponsor by text and not by index, in whichever language the client
    // shows, so all three spellings count as a match.
    const ReferenceData::Firm& f = sponsors.at(index);
    return name == f.nameCn || name == f.nameTw || name == f.nameEn;
}

QString boardNameIn(const QString& board, const QString& lang)
{
    // English is tested first, then "hk" or "tw" anywhere in the tag selects traditional Chinese;
    // anything else, an empty tag included, falls to simplified. A board other than "MAIN" is
    // named as GEM.
    const QString l = lang.toLower();
    const bool main = board == u"MAIN";
    if (l.startsWith(u"en"))
        return main ? QStringLiteral("Main Board") : QStringLiteral("GEM");
    return main ? QStringLiteral("主板") : (l.contains(u"hk") || l.contains(u"tw") ? QStringLiteral("創業板")
                                                                                    : QStringLiteral("创业板"));
}

// The analyzer's row of a past IPO: the detail fields as sent, by their names.
QMap<QString, QString> detailFields(BackendServer& server, const PastIpo& p, const QString& lang)
{
    // Two decimals are all that later steps see: the range conditions and the sort of 10124 parse
    // this text back, so a change of 12.504 is screened and ordered as 12.50.
    auto n = [](double v) { return QString::number(v, 'f', 2); };
    // The keys serve three purposes: condition keys and sort columns in 10124, and message field
    // names in 10125, so renaming one changes all three. "marketCode" and "industryCode" hold
    // display names here, which is why passes() compares those two conditions with the PastIpo
    // itself. p.security must not be null.
    return {
        {QStringLiteral("securityCode"), p.security->code},
        {QStringLiteral("securityName"), tradequotes::nameIn(*p.security, lang)},
        {QStringLiteral("marketCode"), boardNameIn(p.board, lang)},
        {QStringLiteral("industryCode"), p.industryName},
        {QStringLiteral("year"), isoDay(p.listing)},
        {QStringLiteral("sponsor"), sponsorName(server, p.sponsor, lang)},
        {QStringLiteral("preIpoHighLowLimited"), n(p.greyChange)},
        {QStringLiteral("preIpoHighLowLimitedHighest"), n(p.greyHighest)},
        {QStringLiteral("closeChg"), n(p.closeChange)},
        {QStringLiteral("openChg"), n(p.openChange)},
        {QStringLiteral("entranceFee"), n(p.entranceFee)},
        {QStringLiteral("ipoStockIncome"), n(p.oneLotIncome)},
        {QStringLiteral("successRate"), n(p.successRate)},
        {QStringLiteral("subscriptionRate"), n(p.subscriptionRate)},
        {QStringLiteral("ipoInitialPrice"), n(p.issuePrice)},
        {QStringLiteral("rangeOfTheIpoPrice"), n(p.pricePlace)},
        {QStringLiteral("proportionOfCorners"), n(p.cornerstoneShare)},
        {QStringLiteral("rasingMoney"), QString::number(p.funds, 'f', 0)},
    };
}

bool isTextField(const QString& f)
{
    // These fields are compared as text when sorting, the others as numbers. They are also closed
    // to range conditions, apart from "year", which passes() handles before it asks this function.
    static const QStringList texts{QStringLiteral("securityCode"), QStringLiteral("securityName"),
                                   QStringLiteral("marketCode"),   QStringLiteral("industryCode"),
                                   QStringLiteral("year"),         QStringLiteral("sponsor")};
    return texts.contains(f);
}

// The row field an analyzer sort column orders by: its own name, except the name and listing-date
// columns, which show the security name and the listing day.
QString analyzerSortField(const QString& column)
{
    if (column == u"name")
        return QStringLiteral("securityName");
    if (column == u"listingDate")
        return QStringLiteral("year");
    // Other names go through unchanged, unknown ones too; the 10124 handler checks the result
    // against the row's fields.
    return column;
}

// A bound of a range condition: empty is open; false when it is no number.
bool boundOf(const std::string& text, double unit, std::optional<double>* out)
{
    // The bound is given in units: "5" with a unit of 1000000 becomes 5000000. When the text is
    // not a number, *out keeps its old value and the caller must not use it.
    const QString t = fieldText(text).trimmed();
    if (t.isEmpty()) {
        *out = std::nullopt;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v * unit;
    return true;
}

// Whether a past IPO passes one condition; false with a reason for a condition it cannot read.
bool passes(BackendServer& server, const PastIpo& p, const QMap<QString, QString>& fields,
            const PickerConditionParam& c, bool* pass, QString* why)
{
    // The return value and *pass answer different questions: false means the condition itself is
    // unreadable and *why says so, while a readable condition that the IPO fails returns true with
    // *pass false.
    const QString key = fieldText(c.key());
    // Blank values are dropped, so a condition that carries only empty strings restricts nothing,
    // just like one without values.
    QStringList values;
    for (const std::string& v : c.value())
        if (!v.empty())
            values << fieldText(v);
    // The three choice conditions are settled before any unit or bound is parsed; whatever those
    // fields contain has no effect on them. Several values are alternatives, and one match is
    // enough.
    if (key == u"marketCode") {
        *pass = values.isEmpty() || values.contains(p.board);
        return true;
    }
    if (key == u"industryCode") {
        *pass = values.isEmpty() || values.contains(p.industryCode);
        return true;
    }
    if (key == u"sponsor") {
        *pass = values.isEmpty()
                || std::any_of(values.cbegin(), values.cend(), [&](const QString& v) { return sponsorNamed(server, p.sponsor, v); });
        return true;
    }
    // Without a unit the bounds are taken as they stand. The test is written as !(unit > 0) so
    // that it refuses NaN along with zero and negative units; a negative one would turn the range
    // around.
    double unit = 1;
    if (!c.unitval().empty()) {
        bool ok = false;
        unit = fieldText(c.unitval()).toDouble(&ok);
        if (!ok || !(unit > 0)) {
            *why = QStringLiteral("condition %1 with unit %2").arg(key, fieldText(c.unitval()));
            return false;
        }
    }
    // Both ends are inclusive and a missing one is open. The final comparison allows 1e-9 of
    // slack, so that a tiny rounding error from multiplying by the unit does not shut out a value
    // equal to the bound.
    std::optional<double> low, high;
    if (!boundOf(c.minval(), unit, &low) || !boundOf(c.maxval(), unit, &high)) {
        *why = QStringLiteral("condition %1 with bounds %2 to %3").arg(key, fieldText(c.minval()), fieldText(c.maxval()));
        return false;
    }
    double v = 0;
    // The map's "year" holds a whole date, which would not parse as a number, so the calendar year
    // is taken from the listing day. Bounds 2023 and 2024 let through listings of both years.
    if (key == u"year") {
        v = p.listing.year();
    } else if (fields.contains(key) && !isTextField(key)) {
        // Reads the rounded text that is sent to the client, so the outcome of a condition agrees
        // with the figure shown.
        v = fields.value(key).toDouble();
    } else {
        *why = QStringLiteral("no condition %1").arg(key);
        // Reached by unknown keys and by text fields that have no meaning as a range, such as
        // "securityName".
        return false;
    }
    *pass = (!low || v >= *low - 1e-9) && (!high || v <= *high + 1e-9);
    return true;
}

std::string percentText(int part, int whole)
{
    // An empty result has no whole to divide by and still gets text in the same format. One of
    // three gives "33.33%".
    return whole > 0 ? fixed(100.0 * part / whole) + "%" : std::string("0.00%");
}

// Invented names of filed companies: first part, second part, trade.
QString filedName(int i, const QString& lang)
{
    // The tables of the three languages run in parallel: one index picks the same name part in
    // each. Any change has to keep 12 first parts and 6 second parts and trades in all of them,
    // because the index formulas below use those sizes.
    static const char* const firstCn[] = {"澄", "霁", "桐", "渚", "蘅", "璞", "翎", "砚", "岫", "栖", "澜", "芷"};
    static const char* const firstTw[] = {"澄", "霽", "桐", "渚", "蘅", "璞", "翎", "硯", "岫", "棲", "瀾", "芷"};
    static const char* const firstEn[] = {"CHENG", "JI", "TONG", "ZHU", "HENG", "PU", "LING", "YAN", "XIU", "QI", "LAN", "ZHI"};
    static const char* const secondCn[] = {"川", "岚", "禾", "嵘", "泓", "屿"};
    static const char* const secondTw[] = {"川", "嵐", "禾", "嶸", "泓", "嶼"};
    static const char* const secondEn[] = {"CHUAN", "LAN", "HE", "RONG", "HONG", "YU"};
    static const char* const tradeCn[] = {"科技", "生物", "智能", "新材料", "医疗", "能源"};
    static const char* const tradeTw[] = {"科技", "生物", "智能", "新材料", "醫療", "能源"};
    static const char* const tradeEn[] = {"TECHNOLOGY", "BIOTECH", "INTELLIGENCE", "NEW MATERIALS", "MEDICAL", "ENERGY"};
    // Adding i / 12 shifts the second part by one for each dozen, so names stay distinct past the
    // twelve first parts. For i = 1 the indices are 1, 1, 1, "JILAN BIOTECH HOLDINGS"; for i = 13
    // they are 1, 2, 1, "JIHE BIOTECH HOLDINGS". The pairs of first and second part repeat from i
    // = 72 on, well above kFiledCount.
    const int a = i % 12, b = (i / 12 + i) % 6, c = (i * 7) % 6;
    const QString l = lang.toLower();
    if (l.startsWith(u"en"))
        return QStringLiteral("%1%2 %3 HOLDINGS").arg(QLatin1String(firstEn[a]), QLatin1String(secondEn[b]),
                                                      QLatin1String(tradeEn[c]));
    if (l.contains(u"hk") || l.contains(u"tw"))
        return QString::fromUtf8(firstTw[a]) + QString::fromUtf8(secondTw[b]) + QString::fromUtf8(tradeTw[c])
               + QStringLiteral("控股有限公司");
    return QString::fromUtf8(firstCn[a]) + QString::fromUtf8(secondCn[b]) + QString::fromUtf8(tradeCn[c])
           + QStringLiteral("控股有限公司");
}

// The IPO news: headlines of the calendar's and the past IPOs' own events (hearing, offer,
// allotment results, grey market, listing) on their days and with their figures, and a weekly
// report counting the offers of the week; newest first, none later than the moment asked.
struct IpoHeadline {
    QDateTime at; // Hong Kong time
    QString title;
};

// The Hong Kong exchange's business day before a day (its holidays skipped with the weekends).
QDate weekdayBefore(const QDate& day) { return marketcalendars::businessDayBefore(QStringLiteral("10000"), day); }

// A day itself when the Hong Kong exchange is open, else its business day before.
QDate businessDayAtOrBefore(const QDate& day)
{
    // Filing dates are plain day counts back from today and may land on a closed day; this moves
    // them to an earlier open one, never a later one.
    return marketcalendars::isBusinessDay(QStringLiteral("10000"), day) ? day : weekdayBefore(day);
}

// The headlines' wordings in simplified Chinese, traditional Chinese and English.
struct HeadlineWording {
    const char* text[3];
    // The clamp keeps an odd index inside the array: below 0 reads the simplified text, above 2
    // the English one.
    QString in(int language) const { return QString::fromUtf8(text[std::clamp(language, 0, 2)]); }
};

// Every event of every IPO is offered to add(), which drops those outside the window; the rest are
// sorted and cut. The list is computed anew on each call, so it grows during the day as event
// times pass.
QList<IpoHeadline> ipoHeadlines(const IpoRecords& data, const QDateTime& now, const QString& lang)
{
    // The placeholders are filled by the arg overload that takes several strings at once, in one
    // pass, so a "%2" inside a company name would not be replaced. The percent sign after %2 has
    // no digit behind it and stays in the text.
    static const HeadlineWording hearing{{"%1通过上市聆讯", "%1通過上市聆訊", "%1 passes its listing hearing"}};
    static const HeadlineWording offering{{"%1招股，入场费%2港元", "%1招股，入場費%2港元", "%1 opens its offer, entry fee HK$%2"}};
    static const HeadlineWording allotment{{"%1公布配售结果，一手中签率%2%", "%1公佈配售結果，一手中籤率%2%",
                                            "%1 announces its allotment: one lot succeeds at %2%"}};
    static const HeadlineWording greyUp{{"%1暗盘收涨，较招股价高%2%", "%1暗盤收漲，較招股價高%2%",
                                         "%1 closes %2% above its offer price in the grey market"}};
    static const HeadlineWording greyDown{{"%1暗盘收跌，较招股价低%2%", "%1暗盤收跌，較招股價低%2%",
                                           "%1 closes %2% below its offer price in the grey market"}};
    static const HeadlineWording listingUp{{"%1今日上市，首日开盘涨%2%", "%1今日上市，首日開盤漲%2%", "%1 lists today, opening %2% up"}};
    static const HeadlineWording listingDown{{"%1今日上市，首日开盘跌%2%", "%1今日上市，首日開盤跌%2%", "%1 lists today, opening %2% down"}};
    static const HeadlineWording weekly{{"新股市场周报：本周%1只新股招股", "新股市場週報：本週%1隻新股招股", "IPO weekly: %1 new offers this week"}};
    const int language = tradequotes::languageIndexOf(lang);
    static const QTimeZone hk("Asia/Hong_Kong");
    // Event times are Hong Kong times, so the present is converted first; otherwise the date that
    // the 400-day window starts from could be the day before or after.
    const QDateTime until = now.toTimeZone(hk);
    const QDate oldest = until.date().addDays(-400);
    QList<IpoHeadline> out;
    const auto add = [&](const QDate& day, QTime time, const QString& title) {
        // Drops an event that has no valid date, is older than the window or still lies ahead. An
        // offer opening tomorrow at 8:00 gives no headline yet, but its hearing, dated 19:30 of
        // the business day before, appears once that time has come.
        const QDateTime at(day, time, hk);
        if (day.isValid() && day >= oldest && at <= until)
            out.append({at, title});
    };
    // The sign is removed because the wording already says whether the price rose or fell.
    const auto percent = [](double v) { return QString::number(std::abs(v), 'f', 2); };
    QMap<QDate, int> offersOfWeek; // by the Monday of the week the offer opens
    // dayOfWeek() is 1 for Monday and 7 for Sunday: a Wednesday moves back two days and a Sunday
    // six, so all days of one week share a key.
    const auto monday = [](const QDate& d) { return d.addDays(1 - d.dayOfWeek()); };
    for (const ComingIpo& c : data.calendar()) {
        const QString name = c.nameIn(lang);
        add(weekdayBefore(c.offerStart), QTime(19, 30), hearing.in(language).arg(name));
        // The entry fee is one lot at the top of the offer range times 1.010077: at 10.00 with a
        // lot of 1000 it reads 10100.77. fillCalendarRow uses the same formula, and both must
        // change together or the news and the calendar would disagree.
        add(c.offerStart, QTime(8, 0),
            offering.in(language).arg(name, QString::number(c.offerHigh * double(c.lotSize) * 1.010077, 'f', 2)));
        // A ComingIpo has no allotment rate of its own, so one is drawn from the code: the
        // remainder is 0 to 8999, which gives 5.00 to 94.99. The same code gets the same rate in
        // every request.
        const double rate = 5 + double(fixedTextHash(c.code + QStringLiteral("/allotment")) % 9000) / 100;
        add(c.resultDate, QTime(8, 30), allotment.in(language).arg(name, percent(rate)));
        // Counted even when the offer's own headline was dropped; add() decides by date alone
        // whether the weekly report appears.
        ++offersOfWeek[monday(c.offerStart)];
    }
    for (const PastIpo& p : data.pastIpos()) {
        // The name needs the security, so an entry without one is left out of the headlines and of
        // the weekly count.
        if (!p.security)
            continue;
        const QString name = tradequotes::nameIn(*p.security, lang);
        // The offer a week before the listing, the results and the grey market on its eve.
        QDate offer = p.listing;
        // Five exchange business days back: with no holiday between, a Friday listing gives an
        // offer on the Friday before; each closed weekday in between moves it one business day
        // earlier.
        for (int i = 0; i < 5; ++i)
            offer = weekdayBefore(offer);
        const QDate eve = weekdayBefore(p.listing);
        add(weekdayBefore(offer), QTime(19, 30), hearing.in(language).arg(name));
        add(offer, QTime(8, 0), offering.in(language).arg(name, QString::number(p.entranceFee, 'f', 2)));
        add(eve, QTime(8, 30), allotment.in(language).arg(name, percent(p.successRate)));
        // A change of exactly zero takes the rising wording with 0.00, here and in the listing
        // headline below.
        add(eve, QTime(18, 45), (p.greyChange >= 0 ? greyUp : greyDown).in(language).arg(name, percent(p.greyChange)));
        add(p.listing, QTime(9, 35), (p.openChange >= 0 ? listingUp : listingDown).in(language).arg(name, percent(p.openChange)));
        ++offersOfWeek[monday(offer)];
    }
    // The key is a Monday, so five days later is the Saturday, when the business days of that week
    // are over. The report of the week in progress is therefore still in the future and is dropped
    // by add().
    for (auto it = offersOfWeek.cbegin(); it != offersOfWeek.cend(); ++it)
        add(it.key().addDays(5), QTime(10, 0), weekly.in(language).arg(it.value()));
    // The sort is stable: headlines of the same minute keep the order in which they were added, so
    // paging through the list does not shuffle them.
    std::stable_sort(out.begin(), out.end(), [](const IpoHeadline& a, const IpoHeadline& b) { return a.at > b.at; });
    // The cut comes after the sort, so it removes the oldest headlines and not the last ones
    // added.
    if (out.size() > kIpoNewsCount)
        out.resize(kIpoNewsCount);
    return out;
}

// Holds the records that all handlers share. It is found again through directChildOf in
// ipoRecordsOf, so it has to remain a direct child of the server.
class IpoService : public QObject {
public:
    // The server as parent owns the object and deletes it; nobody else does.
    explicit IpoService(BackendServer& server) : QObject(&server), m_server(server) {}

    const IpoRecords* records()
    {
        // A failed attempt leaves m_records empty, so the next request tries again. Once built,
        // the same object is returned for good, which preserves the list of past IPOs it keeps for
        // the day. The caller does not own the pointer.
        if (!m_records) {
            const LiveMarket* live = tradequotes::liveMarketOf(m_server);
            const EntitlementService* calendars = tradequotes::entitlementsOf(m_server);
            if (!live || !calendars)
                return nullptr;
            // The history comes first because IpoRecords keeps a reference to it, as it does to
            // the live market and the calendars.
            m_history = std::make_unique<PriceHistory>(*live, calendars);
            m_records = std::make_unique<IpoRecords>(m_server, *m_history, *live, *calendars);
        }
        return m_records.get();
    }
    // The port is read at each call, so a link carries the one the server reports at that moment.
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.ports().https); }
    QString prospectusUrl(const QString& code) const
    {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("code"), code);
        return base() + QStringLiteral("/ipo/prospectus?") + q.toString(QUrl::FullyEncoded);
    }

private:
    BackendServer& m_server;
    // Declared before m_records on purpose: members are destroyed in reverse order, so the records
    // go before the history they refer to.
    std::unique_ptr<PriceHistory> m_history;
    std::unique_ptr<IpoRecords> m_records;
};

// Time left to a subscription deadline, as the calendar's rows give it in a language: days, else
// hours and minutes; "--" once it passed.
QString timeLeftIn(qint64 seconds, const QString& lang)
{
    // A deadline reached to the second already counts as passed.
    if (seconds <= 0)
        return QStringLiteral("--");
    const int language = tradequotes::languageIndexOf(lang);
    // Whole days only, the remainder is dropped: 90000 seconds give one day, not a day and an
    // hour. Below a day, 5400 seconds give "1h 30m", and less than a minute gives "0h 0m".
    const qint64 days = seconds / 86400;
    if (days > 0) {
        // Only English needs a singular; the Chinese wording is the same for any number.
        if (language == 2)
            return days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(days);
        return QStringLiteral("%1天").arg(days);
    }
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    if (language == 2)
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    return (language == 1 ? QStringLiteral("%1小時%2分") : QStringLiteral("%1小时%2分")).arg(hours).arg(minutes);
}

// One row of the calendar, its name and time left in the asker's language ("nameHK" stays the
// traditional name).
void fillCalendarRow(const IpoService& service, const ComingIpo& c, StockIpoVo* v, const QDateTime& now,
                     const QString& lang)
{
    v->set_securitycode(fieldBytes(c.code));
    v->set_name(fieldBytes(c.nameIn(lang)));
    v->set_namehk(fieldBytes(c.nameTw));
    v->set_status(std::to_string(c.status));
    v->set_lowprice(price(c.offerLow));
    v->set_highpirce(price(c.offerHigh));
    // Uses the top of the range, as the final price may still be open. The factor has to match the
    // one in ipoHeadlines.
    v->set_lowestfee(fixed(c.offerHigh * double(c.lotSize) * 1.010077));
    v->set_lotsize(int(c.lotSize));
    v->set_biddeadlinenew(fieldBytes(c.deadlineAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    // secsTo compares instants, so the result is right even when now and the deadline are
    // expressed in different time zones. A passed deadline gives a negative number and "--".
    v->set_duration(fieldBytes(timeLeftIn(now.secsTo(c.deadlineAt), lang)));
    v->set_resultdate(fieldBytes(isoDay(c.resultDate)));
    v->set_listeddate(fieldBytes(isoDay(c.listing)));
    v->set_prospectuspath(fieldBytes(service.prospectusUrl(c.code)));
    v->set_datatype("10000");
    // A six-digit id, 100000 to 999999, taken from the code and not from the row's position, so it
    // stays with the IPO when the calendar moves on.
    v->set_id(std::to_string(100000 + fixedTextHash(c.code) % 900000));
    v->set_enablefinancesign(c.financing ? "1" : "0");
    // Left empty without financing, so that no leverage appears beside a sign of "0".
    v->set_leverage(c.financing ? std::to_string(c.leverage) : std::string());
}

} // namespace

const IpoRecords* ipoRecordsOf(BackendServer& server)
{
    // IpoService has no meta-object of its own: findChild would take any child for it.
    auto* service = directChildOf<IpoService>(server);
    // Null both before installIpoService has run and while the market or the calendars are
    // missing, so callers have to check on each use. The records belong to the service.
    return service ? service->records() : nullptr;
}

// Call this once per server: a second call would add another IpoService with records of its own.
// The handlers hold service and srv as plain pointers and must not run after the server is gone.
void installIpoService(BackendServer& server)
{
    auto* service = new IpoService(server);
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;
    // Built once and copied into the handler of 154; the others make the same refusal when they
    // need it.
    const Answer notReady = fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));

    // 154: the calendar, nearest listing first.
    sockets.registerHandler(IPOStockListQueryRequestMsgType, [service, srv, notReady](const Request& r) -> Answer {
        const IpoRecords* data = service->records();
        if (!data)
            return notReady;
        // The live market is used without a check because the records above are built only once
        // there is one. The time is read once, so all rows count their time left from the same
        // moment.
        const QDateTime now = tradequotes::liveMarketOf(*srv)->now();
        // The request names no language: the rows are written in the connection's.
        const QString lang = srv->sockets().languageOf(r.socket);
        auto answer = std::make_shared<IPOStockListQueryResponse>();
        for (const ComingIpo& c : data->calendar())
            fillCalendarRow(*service, c, answer->add_data(), now, lang);
        return withPayload(answer);
    });

    // 155: filed companies, newest filing first; board "1000" main, "2000" growth.
    sockets.registerHandler(IPOStockDeliveryListQueryRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<IPOStockDeliveryListQueryRequest>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("155 without IPOStockDeliveryListQueryRequest"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        // The flags start as true because an empty field never reaches toInt and takes its
        // default, page 1 or 50 rows. Text that is no number clears its flag and the request is
        // refused.
        bool okNo = true, okSize = true;
        const int pageNo = req->pageno().empty() ? 1 : fieldText(req->pageno()).toInt(&okNo);
        const int pageSize = req->pagesize().empty() ? 50 : fieldText(req->pagesize()).toInt(&okSize);
        if (!okNo || !okSize || pageNo < 1 || pageSize < 1)
            return fail(kIpoBadRequest, QStringLiteral("155 page %1 of %2").arg(fieldText(req->pageno()), fieldText(req->pagesize())));
        const QString board = fieldText(req->boardtype());
        const QString lang = fieldText(req->lang());
        QList<StockIpoDeliveryVo> rows;
        for (int i = 0; i < kFiledCount; ++i) {
            StockIpoDeliveryVo v;
            // Indices 3, 8, 13 and so on are growth filings: 7 of the 36, which leaves 29 for the
            // main board. The board is decided from the index first, so that rows of the other
            // board are skipped before their text is made.
            const QString type = i % 5 == 3 ? QStringLiteral("2000") : QStringLiteral("1000");
            if (!board.isEmpty() && board != type)
                continue;
            v.set_boardtype(fieldBytes(type));
            v.set_companyname(fieldBytes(filedName(i, lang)));
            // A higher index means an older date: 3 days back for i = 0, 8 for i = 1. The rows
            // thus come out newest first without a sort, and a change to this formula must keep
            // that direction.
            v.set_applydate(fieldBytes(isoDay(businessDayAtOrBefore(data->today().addDays(-(3 + i * 5))))));
            v.set_deliverystep(i % 4 == 1 ? 2 : 1);
            // Filings with i % 3 equal to 2 have no prospectus and leave the path unset. The
            // others get a code of their own, "F001" for i = 0.
            if (i % 3 != 2)
                v.set_prospectuspath(fieldBytes(service->prospectusUrl(QStringLiteral("F%1").arg(i + 1, 3, 10, QLatin1Char('0')))));
            rows << v;
        }
        // The page size sent back is the lowered one, and the page count and the offset are
        // computed from it, so a client asking for more than kMaxPage can still walk through the
        // pages.
        const int size = std::min(pageSize, kMaxPage);
        auto answer = std::make_shared<IPOStockDeliveryListQueryResponse>();
        answer->set_curpageno(pageNo);
        answer->set_curpagesize(size);
        // Rounds up: 29 rows at 10 a page give (29 + 9) / 10 = 3 pages. No rows, as for an unknown
        // board, give 0.
        answer->set_totalpages(int((rows.size() + size - 1) / size));
        // The offsets are computed as qsizetype, since a large page number times the size could
        // overflow an int. A page past the end is answered with no rows and is not an error.
        for (qsizetype i = qsizetype(pageNo - 1) * size; i < rows.size() && i < qsizetype(pageNo) * size; ++i)
            *answer->add_data() = rows.at(i);
        return withPayload(answer);
    });

    // 156: one IPO of the calendar or of the past.
    sockets.registerHandler(IPOStockDetailQueryRequestMsgType, [service, srv](const Request& r) -> Answer {
        const auto req = payloadOf<IPOStockDetailQueryRequest>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("156 without IPOStockDetailQueryRequest"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        const QString code = fieldText(req->securitycode());
        // The request names no language: the answer is written in the connection's.
        QString lang = srv->sockets().languageOf(r.socket);
        // An empty language becomes simplified Chinese here, before it is used for the names and
        // the profile.
        if (lang.isEmpty())
            lang = QStringLiteral("zh_CN");
        auto answer = std::make_shared<IPOStockDetailQueryResponse>();
        QString shownName; // in the connection's language
        // Both branches below fill these locals, and the answer is then written from them in one
        // place. A past IPO leaves status at 0, a value the calendar does not use.
        double low = 0, high = 0, finalPrice = 0;
        qint64 lot = 0, shares = 0;
        int sponsor = 0, status = 0;
        double cornerstone = 0;
        QDate listing, result, deadline, start;
        qint64 issued = 0;
        // The calendar is asked first, so a code known to both sources is answered as a coming
        // IPO.
        if (const std::optional<ComingIpo> c = data->comingIpo(code)) {
            shownName = c->nameIn(lang);
            low = c->offerLow;
            high = c->offerHigh;
            lot = c->lotSize;
            shares = c->sharesOffered;
            sponsor = c->sponsor;
            status = c->status;
            cornerstone = c->cornerstoneShare;
            listing = c->listing;
            result = c->resultDate;
            deadline = c->deadline;
            start = c->offerStart;
            // The offer is taken as a quarter of the company: four times the shares offered are in
            // issue afterwards.
            issued = shares * 4;
            // The price is fixed only once the results are out (3) or the grey market deals (10):
            // the middle of the range, rounded to the cent, so 10.00 to 12.50 gives 11.25. The
            // grey-market row of 10062 computes its issue price in the same way, and the two have
            // to stay equal.
            if (c->status == 10 || c->status == 3)
                finalPrice = std::round((low + (high - low) * 0.5) * 100) / 100;
        } else if (const std::optional<PastIpo> p = data->pastIpo(code)) {
            shownName = tradequotes::nameIn(*p->security, lang);
            low = p->offerLow;
            high = p->offerHigh;
            lot = p->lotSize;
            shares = p->sharesOffered;
            sponsor = p->sponsor;
            cornerstone = p->cornerstoneShare;
            listing = p->listing;
            // A PastIpo stores only its listing day, so the earlier dates are counted back in
            // trading days: the results 2 before the listing, the deadline 4, and the start 3
            // before the deadline, 7 in all.
            result = data->tradingDayFrom(listing, -2);
            deadline = data->tradingDayFrom(listing, -4);
            start = data->tradingDayFrom(deadline, -3);
            finalPrice = p->issuePrice;
            // The security's own share count wins; when it has none, the count is derived as for a
            // coming IPO.
            issued = p->security->sharesIssued > 0 ? p->security->sharesIssued : shares * 4;
        } else {
            return fail(kIpoUnknown, QStringLiteral("no IPO %1").arg(code));
        }
        answer->set_securitycode(fieldBytes(code));
        answer->set_name(fieldBytes(shownName));
        answer->set_status(std::to_string(status));
        answer->set_prospectuspath(fieldBytes(service->prospectusUrl(code)));
        answer->set_lowprice(price(low));
        answer->set_highpirce(price(high));
        // The offer's price: its range until the final price is fixed, then that price.
        answer->set_issueprice(finalPrice > 0 ? price(finalPrice)
                                              : fieldBytes(QStringLiteral("%1-%2").arg(QString::fromStdString(price(low)),
                                                                                       QString::fromStdString(price(high)))));
        // Empty until the price is fixed, whereas the issue price above then shows the range, for
        // example "10.000-12.500".
        answer->set_finalprice(finalPrice > 0 ? price(finalPrice) : std::string());
        answer->set_lotsize(std::to_string(lot));
        answer->set_listingdate(fieldBytes(isoDay(listing)));
        answer->set_resultofsaledate(fieldBytes(isoDay(result)));
        answer->set_sendrefunddate(fieldBytes(isoDay(result)));
        answer->set_biddeadlinenew(fieldBytes(isoDay(deadline) + QStringLiteral(" 12:00")));
        answer->set_offerdatestart(fieldBytes(isoDay(start)));
        answer->set_offerdateend(fieldBytes(isoDay(deadline)));
        answer->set_duration(fieldBytes(QStringLiteral("%1至%2").arg(isoDay(start), isoDay(deadline))));
        // Amounts need one price; until it is fixed they use the top of the range, so the funds
        // and the market value shown are upper estimates.
        const double priceForFigures = finalPrice > 0 ? finalPrice : high;
        answer->set_issuecount(std::to_string(shares));
        // A tenth goes to the Hong Kong part, rounded down, and the other part is found by
        // subtraction, so the two add up to the whole: 10005 shares split into 1000 and 9005. The
        // pair of open and placed shares below is split alike.
        answer->set_hkissuecount(std::to_string(shares / 10));
        answer->set_intlissuecount(std::to_string(shares - shares / 10));
        answer->set_openissuecount(std::to_string(shares / 10));
        answer->set_rationissuecount(std::to_string(shares - shares / 10));
        answer->set_hkcapitalstock(std::to_string(issued));
        answer->set_totalcapitalstock(std::to_string(issued));
        answer->set_expectedmarketvalue(fixed(double(issued) * priceForFigures, 0));
        answer->set_raisefund(fixed(double(shares) * priceForFigures, 0));
        // The profile, the holders', officers' and investors' names in the connection's language.
        const int in = tradequotes::languageIndexOf(lang);
        auto named = [in](const char* cn, const char* tw, const char* en) {
            return QString::fromUtf8(in == 2 ? en : in == 1 ? tw : cn);
        };
        answer->set_companyprofile(fieldBytes(
            named("%1主要从事研发、生产及销售业务，总部位于香港，于内地及东南亚设有生产基地。"
                  "本次全球发售所得款项将用于扩充产能、研发投入及补充营运资金。",
                  "%1主要從事研發、生產及銷售業務，總部位於香港，於內地及東南亞設有生產基地。"
                  "本次全球發售所得款項將用於擴充產能、研發投入及補充營運資金。",
                  "%1 researches, makes and sells its products. It is headquartered in Hong Kong, with production "
                  "bases in mainland China and South-East Asia. The proceeds of this global offering will expand "
                  "its capacity, fund research and development and add to its working capital.")
                .arg(shownName)));
        const QList<ReferenceData::Firm>& sponsors = srv->reference().ipoSponsors();
        answer->add_sponsor(fieldBytes(sponsorName(*srv, sponsor, lang)));
        // The second sponsor is the next in the list, and the remainder wraps the last one round
        // to the first. With a single sponsor in the list the same name would appear twice, so
        // none is added.
        if (sponsors.size() > 1)
            answer->add_sponsor(fieldBytes(sponsorName(*srv, (sponsor + 1) % int(sponsors.size()), lang)));
        // The hash gives each company fixed holdings: the first holder gets 30 to 54 %, the second
        // 5 to 14 % from higher bits. Together they reach 68 % at most, so they cannot exceed the
        // whole.
        const quint32 h = fixedTextHash(code);
        answer->add_majorshareholders(fieldBytes(QStringLiteral("%1 (%2%)").arg(named("创始人家族信托", "創始人家族信託", "Founder family trust")).arg(30 + h % 25)));
        answer->add_majorshareholders(fieldBytes(QStringLiteral("%1 (%2%)").arg(named("岫川投资有限公司", "岫川投資有限公司", "XIUCHUAN INVESTMENT LTD")).arg(5 + (h >> 5) % 10)));
        answer->add_managers(fieldBytes(named("董事会主席兼执行董事", "董事會主席兼執行董事", "Chairman and executive director")));
        answer->add_managers(fieldBytes(named("首席执行官", "首席執行官", "Chief executive officer")));
        answer->add_managers(fieldBytes(named("首席财务官兼公司秘书", "首席財務官兼公司秘書", "Chief financial officer and company secretary")));
        // A share of 0 means no cornerstone investors, and the list stays empty.
        if (cornerstone > 0) {
            const QString investors[] = {named("霁川主权基金", "霽川主權基金", "JICHUAN SOVEREIGN FUND"),
                                         named("渚岚资产管理", "渚嵐資產管理", "ZHULAN ASSET MANAGEMENT"),
                                         named("桐禾保险集团", "桐禾保險集團", "TONGHE INSURANCE GROUP")};
            // The share is a percentage of the offer, hence the division by 100.
            const double total = double(shares) * priceForFigures * cornerstone / 100;
            for (int i = 0; i < 3; ++i) {
                CornerstoneInvestorsVo* v = answer->add_cornerstoneinvestors();
                // Half, a quarter and a quarter make up the whole: a cornerstone share of 40 % is
                // shown as 20.00, 10.00 and 10.00. Another investor would need new parts that
                // still add up to 1.
                const double part = i == 0 ? 0.5 : 0.25;
                v->set_name(fieldBytes(investors[i]));
                v->set_amount(fixed(total * part, 0));
                v->set_percent(fixed(cornerstone * part));
            }
        }
        const char* const uses[] = {"扩充产能", "研发投入", "补充营运资金"};
        // The parts add up to 1, so the three amounts match the funds raised above, apart from
        // rounding each to a whole number.
        const double shares3[] = {0.5, 0.3, 0.2};
        for (int i = 0; i < 3; ++i) {
            IpoRaiseInfoVo* v = answer->add_raiselist();
            v->set_name(uses[i]);
            v->set_money(fixed(double(shares) * priceForFigures * shares3[i], 0));
        }
        return withPayload(answer);
    });

    // 157: IPO news, newest first, by offset and page size.
    sockets.registerHandler(IPOStockNewsListQueryRequeatMsgType, [service, srv](const Request& r) -> Answer {
        const auto req = payloadOf<IPOStockNewsListQueryRequeat>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("157 without IPOStockNewsListQueryRequeat"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        bool okOffset = true, okSize = true;
        const int offset = req->offset().empty() ? 0 : fieldText(req->offset()).toInt(&okOffset);
        const int size = req->pagesize().empty() ? 50 : fieldText(req->pagesize()).toInt(&okSize);
        // An offset beyond the last headline is valid and gives an empty page; only negative or
        // unreadable numbers are refused.
        if (!okOffset || !okSize || offset < 0 || size < 1)
            return fail(kIpoBadRequest, QStringLiteral("157 offset %1 size %2").arg(fieldText(req->offset()), fieldText(req->pagesize())));
        // The request names no language: the headlines are written in the connection's.
        const QList<IpoHeadline> news =
            ipoHeadlines(*data, tradequotes::liveMarketOf(*srv)->now(), srv->sockets().languageOf(r.socket));
        auto answer = std::make_shared<IPOStockNewsListQueryResponse>();
        for (qsizetype i = offset; i < news.size() && i < offset + std::min(size, kMaxPage); ++i) {
            CmsContentVo* v = answer->add_data();
            // The id comes from the position in the whole list, not in the page: with an offset of
            // 50 the first id is 6999950. As the list ends at kIpoNewsCount, each id stays in the
            // range the article page accepts.
            const qint64 id = 7000000 - i;
            v->set_id(std::to_string(id));
            v->set_title(fieldBytes(news.at(i).title));
            QUrlQuery q;
            q.addQueryItem(QStringLiteral("id"), QString::number(id));
            v->set_url(fieldBytes(service->base() + QStringLiteral("/ipo/news/article?") + q.toString(QUrl::FullyEncoded)));
            v->set_releaseddate(fieldBytes(news.at(i).at.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        }
        return withPayload(answer);
    });

    // 10060: P/E of one IPO's issue and of its industry.
    sockets.registerHandler(HqQueryStockIpoDetailRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<HqQueryStockIpoDetailRequest>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("10060 without HqQueryStockIpoDetailRequest"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        const QString code = fieldText(req->securitycode());
        QString board, industry;
        // The calendar comes before the past IPOs, the same order as in 156, so both requests
        // describe the same offer for a code.
        if (const std::optional<ComingIpo> c = data->comingIpo(code)) {
            board = c->board;
            industry = c->industryName;
        } else if (const std::optional<PastIpo> p = data->pastIpo(code)) {
            board = p->board;
            industry = p->industryName;
        } else {
            return fail(kIpoUnknown, QStringLiteral("no IPO %1").arg(code));
        }
        // The suffix separates this hash from others made of the same code. The low bits give an
        // issue P/E of 8.00 to 39.99, the bits from 12 up an industry P/E of 10.00 to 34.99.
        const quint32 h = fixedTextHash(code + QStringLiteral("/pe"));
        auto answer = std::make_shared<HqQueryStockIpoDetailResponse>();
        answer->set_securitycode(fieldBytes(code));
        answer->set_marketcode(fieldBytes(board));
        answer->set_issuepe(fixed(8 + double(h % 3200) / 100));
        answer->set_industrype(fixed(10 + double((h >> 12) % 2500) / 100));
        answer->set_industryname(fieldBytes(industry));
        return withPayload(answer);
    });

    // 10062: past IPOs (and the grey-market stock of the day when asked), sorted and paged.
    sockets.registerHandler(HqQueryStockIpoPerfListRequestMsgType, [service, srv](const Request& r) -> Answer {
        const auto req = payloadOf<HqQueryStockIpoPerfListRequest>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("10062 without HqQueryStockIpoPerfListRequest"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        bool ok1 = true, ok2 = true, ok3 = true;
        const int offset = req->offset().empty() ? 0 : fieldText(req->offset()).toInt(&ok1);
        const int limit = req->limit().empty() ? kMaxPage : fieldText(req->limit()).toInt(&ok2);
        // -1 stands for a client that sent no number of real-time rows; every row is then marked
        // as real-time. A 0 marks none.
        const int realTime = req->hkneedrealtimenum().empty() ? -1 : fieldText(req->hkneedrealtimenum()).toInt(&ok3);
        if (!ok1 || !ok2 || !ok3 || offset < 0 || limit < 0)
            return fail(kIpoBadRequest, QStringLiteral("10062 offset %1 limit %2").arg(fieldText(req->offset()), fieldText(req->limit())));
        const QString lang = fieldText(req->lang());
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        QList<HqStockIpoDetailVO> rows;
        for (const PastIpo& p : data->pastIpos()) {
            HqStockIpoDetailVO v;
            const LiveQuote* q = live->quote(p.security->code);
            // Without a live quote the first day's close stands in for the last price, and the
            // previous close is set equal to it, so the day's change reads 0 and not a made-up
            // move.
            const double last = q ? q->last : p.firstClose;
            const double pre = q ? q->preClose : last;
            v.set_securitycode(fieldBytes(p.security->code));
            v.set_securityname(fieldBytes(tradequotes::nameIn(*p.security, lang)));
            v.set_datatype("10000");
            v.set_lastprice(price(last));
            v.set_highandlow(price(last - pre));
            // The guard avoids a division by a previous close of zero and shows no change instead.
            v.set_highandlowlimited(fixed(pre > 0 ? (last / pre - 1) * 100 : 0));
            v.set_issueprice(price(p.issuePrice));
            v.set_highandlowlimitedfd(fixed(p.closeChange));
            v.set_highandlowlimitedfdactual(fixed(p.closeChange));
            v.set_highandlowlimitedopenfd(fixed(p.openChange));
            v.set_highandlowlimitedtotal(fixed((last / p.issuePrice - 1) * 100));
            // Two different questions: whether the first day closed below the issue price, and
            // whether the latest price is below it now. With an issue at 10, a first close of 9.5
            // and a last price of 10.4, the first is true and the second false.
            v.set_brokenfd(p.closeChange < 0);
            v.set_broken(last < p.issuePrice);
            v.set_listingdate(fieldBytes(isoDay(p.listing)));
            // The security's own share count is preferred; the figures of the market lists fill in
            // when it is not positive.
            const double shares = p.security->sharesIssued > 0 ? double(p.security->sharesIssued)
                                                               : marketlists::companyFigures(*p.security).shares;
            v.set_totalmarketcap(fixed(shares * last, 0));
            v.set_listboardcode(fieldBytes(p.board));
            v.set_listboardname(fieldBytes(boardNameIn(p.board, lang)));
            v.set_industrycode(fieldBytes(p.industryCode));
            v.set_industryname(fieldBytes(p.industryName));
            v.set_ipostockincome(fixed(p.oneLotIncome));
            v.set_lotwinrate(fixed(p.successRate));
            v.set_lotsize(std::to_string(p.lotSize));
            v.set_raisefund(fixed(p.funds, 0));
            v.set_preipohighandlowlimited(fixed(p.greyChange));
            v.set_preipohighandlowlimitedhighest(fixed(p.greyHighest));
            rows << v;
        }
        // Sorted by the field asked (numbers as numbers), then by code.
        const QString key = fieldText(req->key()).isEmpty() ? QStringLiteral("listingDate") : fieldText(req->key());
        // Anything but "asc" sorts downwards, an empty order included, so the default is the
        // latest listing first.
        const bool asc = fieldText(req->order()).compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0;
        // The column is looked up in the message's own descriptor, so a new string field becomes
        // sortable without a change here. Lowercasing spares the client the exact case of the
        // field name.
        const google::protobuf::FieldDescriptor* field = HqStockIpoDetailVO::descriptor()->FindFieldByLowercaseName(fieldBytes(key.toLower()));
        // GetString below may only be called on a string field, so a field of another type is
        // refused together with unknown names.
        if (!field || field->type() != google::protobuf::FieldDescriptor::TYPE_STRING)
            return fail(kIpoBadRequest, QStringLiteral("10062 sorted by %1").arg(key));
        // Only these compare as text; other columns are parsed as numbers, since as text "9.00"
        // would come after "10.00". Text that does not parse counts as 0. A new textual column has
        // to be added here.
        const bool textual = key == u"securityCode" || key == u"securityName" || key == u"listingDate"
                             || key == u"listBoardName" || key == u"industryName";
        const google::protobuf::Reflection* reflection = HqStockIpoDetailVO::GetReflection();
        std::stable_sort(rows.begin(), rows.end(), [&](const HqStockIpoDetailVO& a, const HqStockIpoDetailVO& b) {
            const QString ta = fieldText(reflection->GetString(a, field)), tb = fieldText(reflection->GetString(b, field));
            const int c = textual ? ta.compare(tb) : (ta.toDouble() < tb.toDouble() ? -1 : ta.toDouble() > tb.toDouble() ? 1 : 0);
            if (c != 0)
                return asc ? c < 0 : c > 0;
            // Equal values fall back to the code, ascending in both directions, so the order is
            // the same in each request and pages neither repeat nor lose a row.
            return a.securitycode() < b.securitycode();
        });
        // The grey-market stock of the evening heads the list while it deals.
        if (req->needpreipo() == "1") {
            for (const ComingIpo& c : data->calendar()) {
                // Only an offer on the eve of its listing deals in the grey market. The calendar's
                // own entries have no security behind them and are passed over.
                if (c.status != 10 || !c.security)
                    continue;
                const LiveQuote* q = live->quote(c.code);
                HqStockIpoDetailVO v;
                // The middle of the range rounded to the cent, the same price that 156 reports as
                // final in this state.
                const double issue = std::round((c.offerLow + (c.offerHigh - c.offerLow) * 0.5) * 100) / 100;
                // A quote can exist before anything has dealt today; the issue price is then shown
                // as the last price.
                const bool dealt = q && q->tradedToday;
                const double last = dealt ? q->last : issue;
                v.set_securitycode(fieldBytes(c.code));
                v.set_securityname(fieldBytes(c.nameIn(lang)));
                v.set_datatype("10000");
                v.set_lastprice(price(last));
                v.set_issueprice(price(issue));
                // Before its first deal the grey market has no change of its own (shown empty).
                if (dealt) {
                    // In the grey market the changes are measured against the issue price, since
                    // the stock has no previous close of its own yet: an issue at 10 and a last
                    // price of 11 give 10.00 %.
                    v.set_highandlow(price(last - issue));
                    v.set_highandlowlimited(fixed((last / issue - 1) * 100));
                    v.set_preipohighandlowlimited(fixed((last / issue - 1) * 100));
                    v.set_preipohighandlowlimitedhighest(fixed((q->high / issue - 1) * 100));
                }
                v.set_listingdate(fieldBytes(isoDay(c.listing)));
                v.set_listboardcode(fieldBytes(c.board));
                v.set_listboardname(fieldBytes(boardNameIn(c.board, lang)));
                v.set_industrycode(fieldBytes(c.industryCode));
                v.set_industryname(fieldBytes(c.industryName));
                v.set_lotsize(std::to_string(c.lotSize));
                v.set_preipotradeflag(true);
                rows.prepend(v);
            }
        }
        auto answer = std::make_shared<HqQueryStockIpoPrefListResponse>();
        // The sum is made in qsizetype, because a large offset plus the limit could overflow an
        // int. An offset beyond the list leaves end below it, and the loop does not run.
        const int end = int(std::min<qsizetype>(rows.size(), qsizetype(offset) + std::min(limit, kMaxPage)));
        for (int i = offset; i < end; ++i) {
            // Real-time rows are counted from the start of the page and not of the list: with an
            // offset of 20 and 10 allowed, rows 20 to 29 are marked "1" and the rest "0".
            HqStockIpoDetailVO* v = answer->add_data();
            *v = rows.at(i);
            // A user without real-time rights sees the first rows asked for in real time.
            v->set_isrealtime(realTime < 0 || i - offset < realTime ? "1" : "0");
        }
        return withPayload(answer);
    });

    // 10124: the analyzer's screening of past IPOs.
    sockets.registerHandler(HqQueryNewIpoPickResultCodeRequestMsgType, [service, srv](const Request& r) -> Answer {
        const auto req = payloadOf<StockPickerQueryListRequest>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("10124 without StockPickerQueryListRequest"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        // An empty exchange is accepted as well as "K"; any other is refused rather than answered
        // with an empty result.
        if (!req->exchangetype().empty() && req->exchangetype() != "K")
            return fail(kIpoBadRequest, QStringLiteral("10124 for exchange %1").arg(fieldText(req->exchangetype())));
        const QString lang = fieldText(req->lang());
        // The formatted fields are kept with the IPO, so the conditions and the sort read the same
        // text and it is made only once per row.
        struct Row {
            PastIpo ipo;
            QMap<QString, QString> fields;
        };
        QList<Row> rows;
        for (const PastIpo& p : data->pastIpos()) {
            Row row{p, detailFields(*srv, p, lang)};
            bool all = true;
            // The conditions are joined by "and": the first one that fails ends the check of this
            // IPO. One that cannot be read refuses the whole request, as a result screened by the
            // remaining conditions would mislead.
            for (const PickerConditionParam& c : req->condition()) {
                bool pass = false;
                QString why;
                if (!passes(*srv, p, row.fields, c, &pass, &why))
                    return fail(kIpoBadRequest, why);
                if (!pass) {
                    all = false;
                    break;
                }
            }
            if (all)
                rows << row;
        }
        // The order asked for (the latest listing first without one), then the code.
        const QString orderBy = analyzerSortField(fieldText(req->orderby()));
        const bool asc = fieldText(req->order()).compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0;
        // All rows carry the same keys, so looking at the first is enough to validate the column.
        // With no rows there is nothing to sort, and any column is accepted.
        if (!orderBy.isEmpty() && !rows.isEmpty() && !rows.first().fields.contains(orderBy))
            return fail(kIpoBadRequest, QStringLiteral("10124 ordered by %1").arg(orderBy));
        const QString key = orderBy.isEmpty() ? QStringLiteral("year") : orderBy;
        // An ascending order takes effect only together with a column. Without a column, or with a
        // column but no order, the sort goes downwards.
        const bool descending = orderBy.isEmpty() || req->order().empty() ? true : !asc;
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const QString ta = a.fields.value(key), tb = b.fields.value(key);
            // "year" is a text field in ISO form, so comparing it as text puts the listings in
            // order of date.
            const int c = isTextField(key) ? ta.compare(tb)
                                           : (ta.toDouble() < tb.toDouble() ? -1 : ta.toDouble() > tb.toDouble() ? 1 : 0);
            if (c != 0)
                return descending ? c > 0 : c < 0;
            return a.ipo.security->code < b.ipo.security->code;
        });
        auto answer = std::make_shared<NewIpoPickResultResponse>();
        // The bucket's label is the key, so firstDayBucket has to return exactly the labels listed
        // by firstDayBuckets; a label missing there would not show up in the answer.
        QHash<QString, int> counts;
        int up = 0, down = 0;
        for (const Row& row : rows) {
            // The codes go out in sorted order, and 10125 keeps the order it is given, so a client
            // can fetch the rows in pieces without sorting again.
            answer->add_stocks(fieldBytes(row.ipo.security->code));
            counts[firstDayBucket(row.ipo.closeChange)] += 1;
            // The comparison adds 1 or 0. An unchanged first day counts on neither side, so the
            // two rates need not add up to 100 %: 3 up, 1 down and 1 flat give "60.00%" and
            // "20.00%".
            up += row.ipo.closeChange > 0;
            down += row.ipo.closeChange < 0;
        }
        const int total = int(rows.size());
        answer->set_totalcount(total);
        // Runs over the fixed list and not over the counts, so empty buckets are sent too, with 0,
        // and their order does not change from answer to answer.
        for (const QString& bucket : firstDayBuckets()) {
            PreIpoHighLowRangeDataVO* b = answer->add_preipohighlowrangevolist();
            b->set_range(fieldBytes(bucket));
            b->set_count(counts.value(bucket));
            b->set_rate(percentText(counts.value(bucket), total));
        }
        answer->set_uprate(percentText(up, total));
        answer->set_downrate(percentText(down, total));
        return withPayload(answer);
    });

    // 10125: the analyzer's rows of the codes asked for, in their order; unknown codes are left out.
    sockets.registerHandler(HqQueryNewIpoPickResultDetailRequestMsgType, [service, srv](const Request& r) -> Answer {
        const auto req = payloadOf<NewIpoPickResultDetailRequest>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("10125 without NewIpoPickResultDetailRequest"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        // Refused and not cut short: a shortened answer could not be told from one whose missing
        // codes were unknown.
        if (req->securitycodes_size() > kMaxPage)
            return fail(kIpoBadRequest, QStringLiteral("10125 for %1 codes").arg(req->securitycodes_size()));
        const QString lang = fieldText(req->lang());
        auto answer = std::make_shared<NewIpoPickResultDetailResponse>();
        const google::protobuf::Descriptor* d = HqNewIpoPickResultDetailVO::descriptor();
        const google::protobuf::Reflection* reflection = HqNewIpoPickResultDetailVO::GetReflection();
        for (const std::string& code : req->securitycodes()) {
            // Looks among the past IPOs only, so a code that is still in the calendar counts as
            // unknown here.
            const std::optional<PastIpo> p = data->pastIpo(fieldText(code));
            if (!p)
                continue;
            HqNewIpoPickResultDetailVO* v = answer->add_data();
            const QMap<QString, QString> fields = detailFields(*srv, *p, lang);
            // Each map entry is copied into the message field of the same name, lowercased for the
            // lookup; an entry without such a field is ignored. SetString needs a string field, so
            // any field added to the message under one of these names has to be of that type.
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                if (const auto* f = d->FindFieldByLowercaseName(fieldBytes(it.key().toLower())))
                    reflection->SetString(v, f, fieldBytes(it.value()));
        }
        return withPayload(answer);
    });

    // 10131: the indices the similar-IPO filter is made of.
    sockets.registerHandler(HqQueryIpoAnalyseIndexRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<HqQueryIpoAnalyseIndexRequest>(r);
        const IpoRecords* data = service->records();
        if (!req)
            return fail(kIpoBadRequest, QStringLiteral("10131 without HqQueryIpoAnalyseIndexRequest"));
        if (!data)
            return fail(kIpoNotReady, QStringLiteral("行情尚未就绪"));
        const QString code = fieldText(req->securitycode());
        auto answer = std::make_shared<HqQueryIpoAnalyseIndexResponse>();
        // Here the past IPOs are asked first, the reverse of 156 and 10060, so a code found in
        // both is described by its past listing.
        if (const std::optional<PastIpo> p = data->pastIpo(code)) {
            answer->set_industrycode(fieldBytes(p->industryCode));
            answer->set_hascornerstoneinvestors(p->cornerstoneShare > 0);
            answer->set_listingyear(std::to_string(p->listing.year()));
            answer->set_marketcode(fieldBytes(p->board));
        } else if (const std::optional<ComingIpo> c = data->comingIpo(code)) {
            answer->set_industrycode(fieldBytes(c->industryCode));
            answer->set_hascornerstoneinvestors(c->cornerstoneShare > 0);
            answer->set_listingyear(std::to_string(c->listing.year()));
            answer->set_marketcode(fieldBytes(c->board));
        } else {
            return fail(kIpoUnknown, QStringLiteral("no IPO %1").arg(code));
        }
        return withPayload(answer);
    });

    // The grey market deals on the eve of a listing, 16:15 to 18:30 (the client configuration's
    // dealing state "7").
    if (LiveMarket* live = tradequotes::liveMarketOf(server)) {
        // The hook is set only if the live market exists when this function runs, so the market
        // has to be installed earlier. The handlers above differ: they look for it again on each
        // request.
        live->greyMarketOpen = [srv](const QString& code, const QDateTime& at) {
            // Looked up at each call rather than captured; until there are calendars the grey
            // market counts as closed.
            const EntitlementService* calendars = tradequotes::entitlementsOf(*srv);
            if (!calendars)
                return false;
            // The answer comes from the same configuration clients are given, evaluated for the
            // moment asked, so the market deals just when clients are told it does. Both the state
            // and the list of codes have to agree.
            const ConfigBackendGreyMarket grey = configBackendGreyMarket(srv->market(), *calendars, at);
            return grey.status == u"7" && grey.codes.contains(code);
        };
    }

    // Prospectuses and news articles.
    HttpsService& https = server.https();
    https.route("GET", QStringLiteral("/ipo/prospectus"), [](const QHttpServerRequest& r) {
        const QString code = QUrlQuery(r.url()).queryItemValue(QStringLiteral("code"));
        HttpReply reply;
        reply.contentType = "application/pdf";
        // A one-page PDF whose title names the security (codes are letters, digits and dots).
        QString safe = code;
        // The code is taken from the URL and goes into a PDF string that is delimited by
        // parentheses; a stray one would end the string early. "F(1)" becomes "F1".
        safe.removeIf([](QChar c) { return !(c.isLetterOrNumber() || c == u'.'); });
        // At most 16 characters are kept. Letters outside Latin-1 pass the filter above but have
        // no byte here and are replaced by the conversion.
        const QByteArray title = safe.left(16).toLatin1();
        reply.body = QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                                       "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                                       "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]>>endobj\n"
                                       "4 0 obj<</Title(Prospectus ")
                     + title + QByteArrayLiteral(")>>endobj\ntrailer<</Root 1 0 R/Info 4 0 R>>\n%%EOF\n");
        return reply;
    });
    https.route("GET", QStringLiteral("/ipo/news/article"), [](const QHttpServerRequest& r) {
        bool ok = false;
        const qint64 id = QUrlQuery(r.url()).queryItemValue(QStringLiteral("id")).toLongLong(&ok);
        // Written in the language of the terminal whose web view asks.
        const int language = tradequotes::agentLanguageIndex(QString::fromUtf8(r.value("User-Agent")));
        HttpReply reply;
        reply.contentType = "text/html; charset=utf-8";
        // Accepts just the ids that 157 can give out, 6999501 to 7000000. A missing id does not
        // parse and is answered with 404 like one out of range.
        if (!ok || id <= 7000000 - kIpoNewsCount || id > 7000000) {
            static const tradequotes::Wording missing{"没有这篇新闻", "沒有這篇新聞", "No such news item"};
            reply.status = 404;
            reply.body = QStringLiteral("<html><body><p>%1</p></body></html>").arg(tradequotes::wordingIn(missing, language)).toUtf8();
            return reply;
        }
        static const tradequotes::Wording heading{"新股资讯", "新股資訊", "IPO News"};
        static const tradequotes::Wording text{"编号 %1 的新股资讯正文。", "編號 %1 的新股資訊正文。", "The text of IPO news item %1."};
        // The item's text has its own %1 and is filled with the id first; the page's placeholders
        // are then replaced together in one pass.
        reply.body = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1 %2</title></head>"
                                    "<body><h1>%1</h1><p>%3</p></body></html>")
                         .arg(tradequotes::wordingIn(heading, language), QString::number(id),
                              tradequotes::wordingIn(text, language).arg(id))
                         .toUtf8();
        return reply;
    });
}

} // namespace backend::ipo
