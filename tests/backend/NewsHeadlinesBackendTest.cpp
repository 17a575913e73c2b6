// The headlines of the information bar's news, announcements and research lists: every template
// gets its figures by their numbers, none is left as a placeholder and none is built with figures
// it has no room for (Qt warns of those on every list asked).
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/news/NewsService.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BackendProcess.h"
#include "backend/FixedHash.h"
#include "backend/https/HttpsService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList g_argWarnings;

void catchArgWarnings(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.contains(QStringLiteral("QString::arg")))
        g_argWarnings << text;
}

class NewsHeadlinesBackend : public qvtest::BackendServerFixture {};

} // namespace

TEST_F(NewsHeadlinesBackend, EveryHeadlineIsFilledWithTheFiguresItNames)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    g_argWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchArgWarnings);
    int announcements = 0, dividends = 0, buybacks = 0;
    for (const char* code : {"00700", "00005", "AAPL", "600519", "00175", "NVDA"}) {
        const backend::SimSecurity* sec = server->market().find(QString::fromLatin1(code));
        if (!sec)
            continue;
        QJsonArray all = backend::news::newsPage(*server, *sec, 0, 200);
        const QJsonArray a = backend::news::infoPage(*server, *sec, 1, 0, 200);
        const QJsonArray r = backend::news::infoPage(*server, *sec, 2, 0, 200);
        for (const auto& v : a)
            all.append(v);
        for (const auto& v : r)
            all.append(v);
        announcements += int(a.size());
        for (const auto& v : all) {
            const QString title = v.toObject().value(u"title").toString();
            EXPECT_FALSE(title.isEmpty()) << code;
            EXPECT_FALSE(title.contains(placeholder)) << code << " " << title.toStdString();
            if (title.contains(QStringLiteral("股份回购报告")))
                ++buybacks;
            if (title.contains(QStringLiteral("末期股息每股"))) {
                ++dividends;
                // The dividend is an amount of money per share, a small part of the share's price.
                static const QRegularExpression amount(QStringLiteral("每股(\\d+(\\.\\d+)?)(港元|美元|元)"));
                const auto m = amount.match(title);
                ASSERT_TRUE(m.hasMatch()) << title.toStdString();
                EXPECT_GT(m.captured(1).toDouble(), 0) << title.toStdString();
                EXPECT_LT(m.captured(1).toDouble(), sec->lastClose * 0.1) << title.toStdString();
            }
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_GT(announcements, 0);
    EXPECT_GT(buybacks, 0);
    EXPECT_GT(dividends, 0);
    EXPECT_TRUE(g_argWarnings.isEmpty()) << g_argWarnings.value(0).toStdString() << " (" << g_argWarnings.size() << ")";
}

// News is dated in the market's past (never ahead of its clock, whatever the wall clock says),
// newest first in strict time order.
TEST_F(NewsHeadlinesBackend, NewsIsDatedInTheMarketsPastNewestFirst)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QTimeZone hongKong("Asia/Hong_Kong");
    for (const QDateTime& clock : {QDateTime(QDate(2026, 12, 30), QTime(9, 40), hongKong),
                                   QDateTime(QDate(2025, 3, 4), QTime(15, 5), hongKong)}) {
        live()->setTime(clock);
        for (const char* code : {"00700.HK", "AAPL"}) {
            const backend::SimSecurity* sec = server->market().find(QString::fromLatin1(code));
            ASSERT_NE(sec, nullptr) << code;
            const QJsonArray news = backend::news::newsPage(*server, *sec, 0, 50);
            ASSERT_GT(news.size(), 10) << code;
            QDateTime previous;
            for (const auto& v : news) {
                const QString date = v.toObject().value(u"releasedDate").toString();
                QDateTime local(QDate::fromString(date.left(10), Qt::ISODate),
                                QTime::fromString(date.mid(11), QStringLiteral("HH:mm")), hongKong);
                ASSERT_TRUE(local.isValid()) << date.toStdString();
                EXPECT_LE(local, clock) << code << " " << date.toStdString();
                if (previous.isValid())
                    EXPECT_LT(local, previous) << code << " " << date.toStdString();
                previous = local;
            }
            for (int kind : {1, 2})
                for (const auto& v : backend::news::infoPage(*server, *sec, kind, 0, 50))
                    EXPECT_LE(QDate::fromString(v.toObject().value(u"time").toString(), Qt::ISODate), clock.date()) << code;
        }
    }
}

// Announcements and research come out on weekdays, each security's on days of its own: the newest
// of a sample of securities are not all dated the market's day, and each list runs strictly back.
TEST_F(NewsHeadlinesBackend, ReportsComeOutOnBusinessDaysOfEachSecuritysOwn)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QTimeZone hongKong("Asia/Hong_Kong");
    const QDateTime clock(QDate(2026, 12, 29), QTime(10, 30), hongKong); // a Tuesday
    live()->setTime(clock);
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        QSet<QDate> newest;
        int securities = 0;
        int ashares = 0;
        for (const backend::SimSecurity& sec : server->market().securities()) {
            if (sec.market == 1 && sec.dataType == u"30000" && ashares < 10) {
                // An A-share's reports keep the mainland's holidays.
                ++ashares;
                for (const auto& v : backend::news::infoPage(*server, sec, kind, 0, 50)) {
                    const QDate day = QDate::fromString(v.toObject().value(u"time").toString().left(10), Qt::ISODate);
                    EXPECT_TRUE(backend::marketcalendars::isBusinessDay(QStringLiteral("30000"), day))
                        << sec.code.toStdString() << " " << day.toString(Qt::ISODate).toStdString();
                }
            }
            if (sec.market != 0 || securities >= 30)
                continue;
            ++securities;
            const QJsonArray items = backend::news::infoPage(*server, sec, kind, 0, 50);
            ASSERT_GT(items.size(), 5) << sec.code.toStdString();
            QDate previous;
            for (const auto& v : items) {
                const QDate day = QDate::fromString(v.toObject().value(u"time").toString().left(10), Qt::ISODate);
                ASSERT_TRUE(day.isValid()) << sec.code.toStdString();
                EXPECT_LE(day, clock.date()) << sec.code.toStdString();
                EXPECT_TRUE(backend::marketcalendars::isBusinessDay(QStringLiteral("10000"), day))
                    << sec.code.toStdString() << " " << day.toString(Qt::ISODate).toStdString();
                if (previous.isValid())
                    EXPECT_LT(day, previous) << sec.code.toStdString();
                else
                    newest.insert(day);
                previous = day;
            }
        }
        ASSERT_EQ(securities, 30);
        ASSERT_EQ(ashares, 10);
        EXPECT_GE(newest.size(), 4) << "the newest reports of 30 securities fall on too few days";
    }
}


// News reads like a newsroom's: dated in its hours (07:00 to 23:00 on weekdays, Hong Kong time),
// never in the night or on a weekend, whatever the clock, and a security's headlines do not come
// back within its twenty newest (figures aside).
TEST_F(NewsHeadlinesBackend, NewsComesInTheNewsroomsHoursWithoutRepeatingItself)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QTimeZone hongKong("Asia/Hong_Kong");
    const QRegularExpression figures(QStringLiteral("\\d+"));
    for (const QDateTime& clock : {QDateTime(QDate(2026, 12, 15), QTime(11, 0), hongKong),
                                   QDateTime(QDate(2026, 12, 14), QTime(6, 30), hongKong),   // Monday before dawn
                                   QDateTime(QDate(2026, 12, 19), QTime(15, 0), hongKong),   // a Saturday
                                   QDateTime(QDate(2026, 12, 16), QTime(23, 40), hongKong)}) {
        SCOPED_TRACE(clock.toString(Qt::ISODate).toStdString());
        live()->setTime(clock);
        for (const char* code : {"00700.HK", "AAPL", "600519.SH"}) {
            const backend::SimSecurity* sec = server->market().find(QString::fromLatin1(code));
            if (!sec)
                continue;
            const QJsonArray news = backend::news::newsPage(*server, *sec, 0, 130);
            ASSERT_GE(news.size(), 100) << code;
            QStringList shapes;
            QDateTime previous;
            for (const auto& v : news) {
                const QJsonObject o = v.toObject();
                const QString date = o.value(u"releasedDate").toString();
                const QDateTime at(QDate::fromString(date.left(10), Qt::ISODate),
                                   QTime::fromString(date.mid(11), QStringLiteral("HH:mm")), hongKong);
                ASSERT_TRUE(at.isValid()) << date.toStdString();
                EXPECT_LE(at, clock) << code << " " << date.toStdString();
                if (previous.isValid())
                    EXPECT_LT(at, previous) << code << " " << date.toStdString();
                previous = at;
                EXPECT_LE(at.date().dayOfWeek(), 5) << code << " " << date.toStdString();
                EXPECT_GE(at.time(), QTime(7, 0)) << code << " " << date.toStdString();
                EXPECT_LT(at.time(), QTime(23, 0)) << code << " " << date.toStdString();
                shapes << o.value(u"title").toString().replace(figures, QStringLiteral("#"));
            }
            for (qsizetype i = 0; i + 1 < shapes.size(); ++i)
                for (qsizetype j = i + 1; j < std::min<qsizetype>(shapes.size(), i + 20); ++j)
                    EXPECT_NE(shapes[i], shapes[j]) << code << " items " << i << " and " << j;
        }
    }
}

namespace {

// An amount of a headline ("26.5亿港元", "3500万美元", "1.2亿股") in units, with its unit's text.
struct Amount {
    double value = 0;
    QString unit;
};

QList<Amount> amountsIn(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("(\\d+(?:\\.\\d+)?)(亿|万)?(港元|美元|元|股)"));
    QList<Amount> out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // "每股" is a per-share amount's lead, not an amount of shares.
        const double scale = m.captured(2) == u"亿" ? 1e8 : m.captured(2) == u"万" ? 1e4 : 1;
        out.append({m.captured(1).toDouble() * scale, m.captured(3)});
    }
    return out;
}

} // namespace

// The figures of a firm's news are its own size's, in its market's currency: the smallest and the
// largest company of each market announce buybacks of a fraction of a percent to a few percent of
// their market value, placements of a few percent of their shares, major holders buying under a
// percent of them, dividends a few percent of the price; a Hong Kong firm's amounts are in 港元,
// a US firm's in 美元, an A-share firm's in 元.
TEST_F(NewsHeadlinesBackend, MoneyAndShareFiguresScaleWithTheFirm)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    live()->setTime(QDateTime(QDate(2026, 12, 15), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    for (int market : {0, 1, 2}) {
        const backend::SimSecurity* smallest = nullptr;
        const backend::SimSecurity* largest = nullptr;
        const auto value = [](const backend::SimSecurity* s) {
            return backend::marketlists::companyFigures(*s).shares * s->lastClose;
        };
        for (const backend::SimSecurity& s : server->market().securities()) {
            if (s.market != market || !s.dataType.endsWith(QStringLiteral("0000")) || !s.subType.isEmpty() || s.coming ||
                !(value(&s) > 0))
                continue;
            if (!smallest || value(&s) < value(smallest))
                smallest = &s;
            if (!largest || value(&s) > value(largest))
                largest = &s;
        }
        ASSERT_NE(smallest, nullptr) << market;
        ASSERT_LT(value(smallest) * 20, value(largest)) << "too few firm sizes to tell apart";
        const QString currency = market == 0 ? QStringLiteral("港元") : market == 2 ? QStringLiteral("美元") : QStringLiteral("元");
        for (const backend::SimSecurity* sec : {smallest, largest}) {
            SCOPED_TRACE(sec->code.toStdString());
            const double cap = value(sec);
            const double shares = backend::marketlists::companyFigures(*sec).shares;
            QJsonArray items = backend::news::newsPage(*server, *sec, 0, 200);
            for (const auto& v : backend::news::infoPage(*server, *sec, 1, 0, 200))
                items.append(v);
            int seen = 0;
            for (const auto& v : items) {
                const QString title = v.toObject().value(u"title").toString();
                SCOPED_TRACE(title.toStdString());
                const QList<Amount> amounts = amountsIn(title);
                for (const Amount& a : amounts) {
                    ++seen;
                    if (a.unit != u"股")
                        EXPECT_EQ(a.unit, currency);
                    EXPECT_GT(a.value, 0);
                }
                if (amounts.isEmpty())
                    continue;
                const double first = amounts.first().value;
                if (title.contains(QStringLiteral("回购计划"))) {
                    EXPECT_GE(first, cap * 0.001);
                    EXPECT_LE(first, cap * 0.05);
                } else if (title.contains(QStringLiteral("大股东增持"))) {
                    EXPECT_LE(first, shares * 0.01);
                } else if (title.contains(QStringLiteral("配售新股"))) {
                    ASSERT_EQ(amounts.size(), 2);
                    EXPECT_GE(first, shares * 0.01);
                    EXPECT_LE(first, shares * 0.12);
                    EXPECT_NEAR(amounts[1].value / first, sec->lastClose, sec->lastClose * 0.2) << "placed at about the price";
                } else if (title.contains(QStringLiteral("收购")) || title.contains(QStringLiteral("公司债券"))) {
                    EXPECT_LE(first, cap * 0.1);
                } else if (title.contains(QStringLiteral("末期股息"))) {
                    EXPECT_LE(first, sec->lastClose * 0.1);
                }
            }
            EXPECT_GT(seen, 10) << "headlines with figures";
        }
    }
}

// What is no company (an index, a fund, a warrant) has news of the market around it, none of a
// company's deeds, and its headlines too come back only after twenty others.
TEST_F(NewsHeadlinesBackend, IndicesAndFundsHaveNoCompanysNews)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    int checked = 0;
    for (const backend::SimSecurity& sec : server->market().securities()) {
        const QString type = sec.dataType.mid(1);
        if (type != u"0001" && type != u"0002" && type != u"0003")
            continue;
        if (++checked > 12)
            break;
        SCOPED_TRACE(sec.code.toStdString());
        const QJsonArray news = backend::news::newsPage(*server, sec, 0, 60);
        ASSERT_GE(news.size(), 40);
        QStringList titles;
        for (const auto& v : news) {
            const QString title = v.toObject().value(u"title").toString();
            for (const char* deed : {"回购", "配售", "股息", "营收", "大股东", "收购", "债券", "授信"})
                EXPECT_FALSE(title.contains(QString::fromUtf8(deed))) << title.toStdString();
            EXPECT_FALSE(title.contains(u'{')) << title.toStdString();
            titles << title;
        }
        for (qsizetype i = 0; i < titles.size(); ++i)
            for (qsizetype j = i + 1; j < std::min<qsizetype>(titles.size(), i + 20); ++j)
                EXPECT_NE(titles[i], titles[j]) << i << " and " << j;
    }
    EXPECT_GT(checked, 6);
}

// An article page of the served back end: its headline, date and paragraphs, none a stand-in or
// a template's left-over mark, and the opening names the firm once (the headline's mention of it
// reads "公司" there).
TEST(NewsArticlePage, ParagraphsReadAsAnArticleAboutTheFirm)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const QString code = QStringLiteral("00700.HK");
    const qint64 base = 900000 + qint64(backend::fixedTextHash(code) % 90000) * 10;
    int read = 0;
    for (int index = 0; index < 12; ++index) {
        const QString id = QString::number(base + backend::news::kNewsCount - index);
        const qvtest::HttpsAnswer a =
            qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/news/article?kind=0&code=00700.HK&id=") + id);
        ASSERT_EQ(a.status, 200) << id.toStdString();
        const QString html = QString::fromUtf8(a.body);
        SCOPED_TRACE(html.toStdString());
        static const QRegularExpression para(QStringLiteral("<p>([^<]*)</p>"));
        QStringList paragraphs;
        for (auto it = para.globalMatch(html); it.hasNext();)
            paragraphs << it.next().captured(1);
        ASSERT_EQ(paragraphs.size(), 3);
        static const QRegularExpression headline(QStringLiteral("<h1 id=\"headline\">([^<]*)</h1>"));
        const QString title = headline.match(html).captured(1);
        ASSERT_FALSE(title.isEmpty());
        EXPECT_FALSE(title.contains(QStringLiteral("not found")));
        // The date line: the article's moment, a dot and where it comes from.
        static const QRegularExpression meta(QStringLiteral(
            "<p class=\"meta\"><span id=\"date\">\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d</span> &middot; "
            "<span id=\"source\">[^<\\s]+</span></p>"));
        EXPECT_TRUE(meta.match(html).hasMatch());
        const QString firm = title.left(title.indexOf(QStringLiteral("控股")) + 2);
        ASSERT_EQ(firm, QStringLiteral("晔棹控股"));
        EXPECT_EQ(paragraphs[0].count(firm), 1) << paragraphs[0].toStdString();
        // The headline's figures stand in the opening as they stand above it.
        static const QRegularExpression figures(QStringLiteral("\\d+(\\.\\d+)?(亿|万)?(港元|股|%)"));
        for (auto it = figures.globalMatch(title); it.hasNext();)
            EXPECT_TRUE(paragraphs[0].contains(it.next().captured(0))) << paragraphs[0].toStdString();
        for (const QString& p : paragraphs) {
            EXPECT_FALSE(p.contains(u'%') && p.contains(QRegularExpression(QStringLiteral("%\\d")))) << p.toStdString();
            EXPECT_FALSE(p.contains(u'{')) << p.toStdString();
            EXPECT_GT(p.size(), 12) << p.toStdString();
        }
        ++read;
    }
    EXPECT_EQ(read, 12);
    // An index's article is a market report: no company speaks in it.
    const QString hsi = QStringLiteral("HSI.HK");
    const qint64 hsiBase = 900000 + qint64(backend::fixedTextHash(hsi) % 90000) * 10;
    for (int index = 0; index < 6; ++index) {
        const QString id = QString::number(hsiBase + backend::news::kNewsCount - index);
        const qvtest::HttpsAnswer a =
            qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/news/article?kind=0&code=HSI.HK&id=") + id);
        ASSERT_EQ(a.status, 200);
        const QString html = QString::fromUtf8(a.body);
        EXPECT_FALSE(html.contains(QStringLiteral("not found"))) << id.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("公司"))) << html.toStdString();
        static const QRegularExpression body(QStringLiteral("<div id=\"body\">(.*)</div>"));
        EXPECT_EQ(body.match(html).captured(1).count(QStringLiteral("<p>")), 3) << html.toStdString();
    }
    EXPECT_EQ(backend.stop(), 0);
}

namespace {

// What no English text holds: a Chinese character or full-width punctuation ("：", "，", "（").
const QRegularExpression kChinese(QStringLiteral("[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}]"));
// Characters a text in traditional Chinese never holds: the simplified forms of those the
// headlines, articles and units use.
const QString kSimplifiedOnly = QStringLiteral("营亿万报购规获机构评级发会关协议债拟偿还业务东场层财与签经额资数据对项总计划"
                                               "举开详长点较处达观区势师读综检讨认风险动汇术后内盘闻递为于");

bool holdsSimplifiedOnly(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return kSimplifiedOnly.contains(c); });
}

// A text checked for its language: simplified Chinese as it always was (`pinned`), traditional
// Chinese without a simplified form, English without Chinese; each names the security by its
// name in that language.
void expectWrittenIn(int language, const QString& text, const QString& pinned, const QString& name)
{
    SCOPED_TRACE(text.toStdString());
    if (language == 0)
        EXPECT_EQ(text, pinned);
    else if (language == 1)
        EXPECT_FALSE(holdsSimplifiedOnly(text));
    else
        EXPECT_FALSE(text.contains(kChinese));
    EXPECT_TRUE(text.contains(name)) << name.toStdString();
}

} // namespace

// The news, announcement and research lists read in the language the terminal signs its requests
// with (the base's "lang"): the same items (ids, dates, links) in each, simplified Chinese as it
// was without one, the firm by its name in the language and English amounts in English units.
TEST_F(NewsHeadlinesBackend, ListsAreWrittenInTheRequestsLanguage)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    live()->setTime(QDateTime(QDate(2026, 12, 15), QTime(11, 0), QTimeZone("Asia/Hong_Kong")));
    const struct {
        const char* path;
        int type; // 0 news, 1 announcements, 2 research
        const char* date;
    } kinds[] = {{"/cms/content/stockNewsV6", 0, "releasedDate"}, {"/cms/iisnews/queryInfo", 1, "time"}, {"/cms/iisnews/queryInfo", 2, "time"}};
    const struct {
        const char* lang;
        int language;
    } languages[] = {{"zh_CN", 0}, {"zh_HK", 1}, {"en_US", 2}};
    const QRegularExpression englishAmount(QStringLiteral("(HK\\$|US\\$|RMB)\\d+(\\.\\d+)?( billion| million)?"));
    int amounts = 0;
    for (const char* code : {"00700.HK", "AAPL", "600519.SH", "HSI.HK"}) {
        const backend::SimSecurity* sec = server->market().find(QString::fromLatin1(code));
        ASSERT_NE(sec, nullptr) << code;
        for (const auto& kind : kinds) {
            const backend::HttpsService::SignedHandler handler = server->https().signedEndpoint(QString::fromLatin1(kind.path));
            ASSERT_TRUE(bool(handler));
            const QJsonArray pinned =
                kind.type == 0 ? backend::news::newsPage(*server, *sec, 0, 200) : backend::news::infoPage(*server, *sec, kind.type, 0, 200);
            ASSERT_GE(pinned.size(), 30);
            for (const auto& l : languages) {
                SCOPED_TRACE(std::string(code) + " " + kind.path + " " + std::to_string(kind.type) + " " + l.lang);
                backend::SignedRequest r;
                r.path = QString::fromLatin1(kind.path);
                r.base = {{QStringLiteral("sid"), QStringLiteral("sid-1")}, {QStringLiteral("lang"), QString::fromLatin1(l.lang)}};
                r.buzz = kind.type == 0 ? QJsonObject{{QStringLiteral("stockCode"), sec->code}, {QStringLiteral("pageSize"), 200}}
                                        : QJsonObject{{QStringLiteral("type"), QString::number(kind.type)},
                                                      {QStringLiteral("code"), sec->code},
                                                      {QStringLiteral("limit"), 200}};
                const QJsonObject answer = backend::HttpsService::envelope(handler(r));
                const QJsonArray items = kind.type == 0 ? answer.value(u"data").toObject().value(u"stockNewsList").toArray()
                                                        : answer.value(u"data").toArray();
                ASSERT_EQ(items.size(), pinned.size());
                const QString name = l.language == 2 ? sec->nameEn : l.language == 1 ? sec->nameTw : sec->nameCn;
                for (qsizetype i = 0; i < items.size(); ++i) {
                    const QJsonObject item = items.at(i).toObject(), kept = pinned.at(i).toObject();
                    const QString title = item.value(u"title").toString();
                    expectWrittenIn(l.language, title, kept.value(u"title").toString(), name);
                    EXPECT_EQ(item.value(QLatin1String(kind.date)), kept.value(QLatin1String(kind.date)));
                    EXPECT_EQ(item.value(u"contentUrl"), kept.value(u"contentUrl"));
                    if (l.language == 2)
                        amounts += title.count(englishAmount);
                    EXPECT_FALSE(title.contains(u'{') || title.contains(QRegularExpression(QStringLiteral("%\\d")))) << title.toStdString();
                }
            }
        }
    }
    EXPECT_GT(amounts, 10) << "English headlines with amounts in HK$, US$ or RMB";
}

// A web view's user agent in each interface language, and the language's index (simplified
// Chinese, traditional Chinese, English).
const struct {
    const char* agent;
    int language;
} kWebViewLanguages[] = {{"Mozilla/5.0 [QUVANET/1.0 LANG/zh_CN THEME/light]", 0},
                         {"Mozilla/5.0 [QUVANET/1.0 LANG/zh_HK THEME/light]", 1},
                         {"Mozilla/5.0 [QUVANET/1.0 LANG/en_US THEME/dark]", 2}};

// An article page reads in its web view's language (the user agent's LANG/...): headline, date line,
// paragraphs and the link to the security, for news, an announcement and a research note, a firm's
// and an index's; simplified Chinese as without a user agent. The IPO news article too.
TEST(NewsArticlePage, ReadsInTheWebViewsLanguage)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const auto& languages = kWebViewLanguages;
    static const QRegularExpression headline(QStringLiteral("<h1 id=\"headline\">([^<]*)</h1>"));
    static const QRegularExpression shown(QStringLiteral("<body>(.*)<script>"), QRegularExpression::DotMatchesEverythingOption);
    int read = 0;
    for (const char* code : {"00700.HK", "AAPL", "HSI.HK"}) {
        const QString c = QString::fromLatin1(code);
        const qint64 base = 900000 + qint64(backend::fixedTextHash(c) % 90000) * 10;
        // The newest news items, and the announcements and research notes that are pages (the two
        // newest research items are files).
        QStringList articles;
        for (int index = 0; index < 4; ++index)
            articles << QStringLiteral("kind=0&id=%1").arg(base + backend::news::kNewsCount - index);
        if (c != u"HSI.HK")
            for (int index = 2; index < 5; ++index)
                articles << QStringLiteral("kind=1&id=%1").arg(base * 10 + 1000 + index)
                         << QStringLiteral("kind=2&id=%1").arg(base * 10 + 2000 + index);
        for (const QString& article : articles) {
            const QString url = backend.httpsBaseUrl() + QStringLiteral("/news/article?code=") + c + u'&' + article;
            const qvtest::HttpsAnswer pinned = qvtest::BackendProcess::httpsGet(url);
            ASSERT_EQ(pinned.status, 200);
            for (const auto& l : languages) {
                SCOPED_TRACE(std::string(code) + " " + article.toStdString() + " " + l.agent);
                const qvtest::HttpsAnswer a = qvtest::BackendProcess::httpsGet(url, QByteArray(l.agent));
                ASSERT_EQ(a.status, 200);
                const QString html = QString::fromUtf8(a.body);
                const QString title = headline.match(html).captured(1);
                ASSERT_FALSE(title.isEmpty());
                EXPECT_FALSE(title.contains(QStringLiteral("not found")));
                const QString name = l.language == 2 ? QStringLiteral("YEZHAO HOLDINGS") : l.language == 1 ? QStringLiteral("曄棹控股")
                                                                                                          : QStringLiteral("晔棹控股");
                expectWrittenIn(l.language, shown.match(html).captured(1),
                                shown.match(QString::fromUtf8(pinned.body)).captured(1),
                                c == u"00700.HK" ? name : c);
                ++read;
            }
        }
    }
    EXPECT_EQ(read, 3 * (10 + 10 + 4)) << "three languages of ten articles of each firm and four of the index";
    for (const auto& l : languages) {
        SCOPED_TRACE(l.agent);
        const QString url = backend.httpsBaseUrl() + QStringLiteral("/ipo/news/article?id=7000000");
        const qvtest::HttpsAnswer a = qvtest::BackendProcess::httpsGet(url, QByteArray(l.agent));
        ASSERT_EQ(a.status, 200);
        expectWrittenIn(l.language, QString::fromUtf8(a.body), QString::fromUtf8(qvtest::BackendProcess::httpsGet(url).body),
                        QStringLiteral("7000000"));
    }
    EXPECT_EQ(backend.stop(), 0);
}

// The company-data pages read in their web view's language: the web window's page (its labels and
// section titles), the sections it asks for and the tabbed window's tab pages, each naming the
// security in that language; simplified Chinese as without a user agent.
TEST(CompanyDataPages, ReadInTheWebViewsLanguage)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const auto& languages = kWebViewLanguages;
    static const QRegularExpression shown(QStringLiteral("^(.*)<script>"), QRegularExpression::DotMatchesEverythingOption);
    const struct {
        const char* code;
        const char* dataType;
        const char* names[3];
    } securities[] = {{"00700.HK", "10000", {"晔棹控股", "曄棹控股", "YEZHAO HOLDINGS"}},
                      {"AAPL", "20000", {"卡德拉", "卡德拉", "CALDRA DEVICES INC"}}};
    const char* const lastLabels[] = {"最新价", "最新價", "Last"};
    for (const auto& sec : securities) {
        const QString query = QStringLiteral("?securityCode=%1&dataType=%2").arg(QLatin1String(sec.code), QLatin1String(sec.dataType));
        const struct {
            const char* path;
            bool script; // only what the page shows before its script is read
        } pages[] = {{"/desktop/f10", true}, {"/desktop/f10/financial-analysis", true}, {"/desktop/f10/data", false},
                     {"/f10/page/profile", false}, {"/f10/page/finance", false}};
        for (const auto& page : pages) {
            const QString url = backend.httpsBaseUrl() + QLatin1String(page.path) + query;
            const qvtest::HttpsAnswer pinned = qvtest::BackendProcess::httpsGet(url);
            ASSERT_EQ(pinned.status, 200) << url.toStdString();
            // The live figures (the last price and what follows it) may move between two asks
            // while the market trades: the pages are compared with every decimal figure masked.
            static const QRegularExpression figure(QStringLiteral("[-+]?[0-9][0-9,]*\\.[0-9]+%?"));
            const auto read = [&](const QByteArray& body) {
                QString text = QString::fromUtf8(body);
                text = page.script ? shown.match(text).captured(1) : text;
                return text.replace(figure, QStringLiteral("#"));
            };
            for (const auto& l : languages) {
                SCOPED_TRACE(std::string(sec.code) + " " + page.path + " " + l.agent);
                const qvtest::HttpsAnswer a = qvtest::BackendProcess::httpsGet(url, QByteArray(l.agent));
                ASSERT_EQ(a.status, 200);
                const QString text = read(a.body);
                ASSERT_FALSE(text.isEmpty());
                // (The web window's page takes its security's name from the sections it asks for.)
                expectWrittenIn(l.language, text, read(pinned.body),
                                QString::fromUtf8(page.script ? lastLabels[l.language] : sec.names[l.language]));
            }
        }
    }
    EXPECT_EQ(backend.stop(), 0);
}
