// A share's listing day is one day in every figure the back end gives: its K-lines of every period,
// adjusted or not, start on it; the company figures (F10), the list rows, the screener and the IPO
// records name it; nothing of CCASS, buybacks, dividends or results lies before it; its quote's
// 52-week and all-time figures read its days since it; it reports the financial years it was
// listed. Over the market of real size: a long-listed share, one listed within the year and one
// listed in the last month, each picked by its listing day in the data.
#include "backend/BackendServer.h"
#include "backend/buyback/BuybackRecords.h"
#include "backend/ccass/CcassDataset.h"
#include "backend/ipo/IpoRecords.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/InfoMineData.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/StockScreener.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/basic_data.pb.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"

#include <QHash>
#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

using namespace backend;

namespace {

class ListingDayFigures : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        universe = UniverseSize::Full;
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    }

    QList<HqKlineDataVo> kline(const SimSecurity& s, const char* type, const char* fq)
    {
        HqHistoryQueryKlineRequestV2 r;
        r.set_securitycode(s.code.toStdString());
        r.set_datatype(s.dataType.toStdString());
        r.set_type(type);
        r.set_fqtype(fq);
        r.set_limit("1000");
        const auto a = qvtest::askQuoteHandler<HqHistoryQueryKlineResponse>(*server, 125, r);
        EXPECT_TRUE(a);
        return a ? QList<HqKlineDataVo>(a->data().begin(), a->data().end()) : QList<HqKlineDataVo>();
    }

    HqFinanceResponse statements(const SimSecurity& s)
    {
        HqPublicQueryFinanceRequest req;
        req.set_securitycode(s.code.toStdString());
        int status = -1;
        const auto answer = qvtest::askQuoteHandlerAs<HqFinanceResponse>(*server, HqPublicQueryFinanceRequestMsgType,
                                                                         req, "w-finance", &status);
        EXPECT_EQ(status, 0);
        return answer;
    }
};

QDate dateOf(const std::string& text) { return QDate::fromString(QString::fromStdString(text).left(10), Qt::ISODate); }

} // namespace

TEST_F(ListingDayFigures, EveryFigureOfAShareStartsOnItsListingDay)
{
    PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
    const QDate today = h.today(*server->market().find(QStringLiteral("00700.HK")));
    // Picked by the listing day the IPO records give (none for a share listed before the years
    // they cover).
    const ipo::IpoRecords ipos(*server, h, *live(), *tradequotes::entitlementsOf(*server));
    enum Kind { Long, WithinTheYear, LastMonth };
    const SimSecurity* picked[3] = {nullptr, nullptr, nullptr};
    QHash<const SimSecurity*, QDate> listingOf;
    for (const ipo::PastIpo& p : ipos.pastIpos()) {
        if (!live()->quote(p.security->code))
            continue;
        Kind kind = p.listing >= today.addMonths(-1) ? LastMonth
                    : p.listing >= today.addYears(-1) && p.listing < today.addMonths(-2) ? WithinTheYear
                                                                                          : Long;
        if (kind != Long && !picked[kind]) {
            picked[kind] = p.security;
            listingOf[p.security] = p.listing;
        }
    }
    for (const SimSecurity& s : server->market().securities()) {
        if (s.market != 0 || s.dataType != u"10000" || s.coming || !live()->quote(s.code) || ipos.pastIpo(s.code))
            continue;
        const QDate company = QDate::fromString(marketlists::companyFigures(s).listingDate, QStringLiteral("yyyyMMdd"));
        if (PriceHistory::reachesBack(s) && company.isValid() && company < QDate(2009, 1, 1)) {
            picked[Long] = &s;
            break;
        }
    }
    EXPECT_TRUE(picked[Long] && picked[WithinTheYear] && picked[LastMonth]);

    LiveMarket* market = live();
    const ccass::CcassDataset ccassData(server->market(), h, [market] { return market->now(); });
    const buyback::BuybackRecords buybacks(server->market(), h, [market] { return market->now(); });
    for (const SimSecurity* s : picked) {
        if (!s)
            continue;
        SCOPED_TRACE(s->code.toStdString());
        const bool recent = s != picked[Long];
        // A long-listed share's past reaches 2009 (its listing lies before it); a recent one's
        // history starts on the IPO records' day, which F10, the lists and the screener give too.
        const QList<HistoryBar> whole = h.dayBars(*s, 0, PriceHistory::Reach::Whole);
        ASSERT_FALSE(whole.isEmpty());
        const QDate listed = recent ? listingOf.value(s) : whole.first().date;
        ASSERT_TRUE(listed.isValid());
        EXPECT_EQ(whole.first().date, listed);
        if (recent) {
            EXPECT_EQ(h.listingDay(*s), listed);
            const std::string day = listed.toString(QStringLiteral("yyyyMMdd")).toStdString();
            EXPECT_EQ(marketlists::companyFigures(*server, *s).listingDate.toStdString(), day);
            EXPECT_EQ(screener::subjectOf(*server, nullptr, *s, {}).listingDate.toStdString(), day);
            HqRealTimeQueryDetailListRequest listReq;
            listReq.set_securitycodes(
                QStringLiteral(R"([{"securityCode":"%1","dataType":"10000"}])").arg(s->code).toStdString());
            const auto rows = qvtest::askQuoteHandler<HqRealTimeQueryDetailListResponse>(
                *server, HqRealTimeQueryDetailListRequestMsgType, listReq);
            ASSERT_TRUE(rows && rows->hqhkdetailvo_size() == 1);
            EXPECT_EQ(rows->hqhkdetailvo(0).hqbasicdetailvo().listingdate(), day);
        } else {
            EXPECT_LE(listed, QDate(2009, 1, 8));
        }

        // K-lines of every period, plain or adjusted either way, start in the listing's period.
        for (const char* fq : {"0", "1", "2"}) {
            const QList<HqKlineDataVo> months = kline(*s, "4", fq);
            ASSERT_FALSE(months.isEmpty()) << fq;
            const QDate firstMonth = dateOf(months.first().klinedate());
            EXPECT_EQ(firstMonth.year() * 12 + firstMonth.month(), listed.year() * 12 + listed.month()) << fq;
            const QList<HqKlineDataVo> years = kline(*s, "12", fq);
            ASSERT_FALSE(years.isEmpty()) << fq;
            EXPECT_EQ(dateOf(years.first().klinedate()).year(), listed.year()) << fq;
            if (!recent)
                continue;
            const QList<HqKlineDataVo> days = kline(*s, "2", fq);
            ASSERT_FALSE(days.isEmpty()) << fq;
            EXPECT_EQ(dateOf(days.first().klinedate()), listed) << fq;
            const QList<HqKlineDataVo> weeks = kline(*s, "3", fq);
            ASSERT_FALSE(weeks.isEmpty()) << fq;
            EXPECT_LE(std::abs(dateOf(weeks.first().klinedate()).daysTo(listed)), 6) << fq;
        }

        // Nothing recorded before the listing: CCASS holdings (and so the top holders), buybacks,
        // dividends and splits, published results.
        const QList<QDate> ccassDays = ccassData.days(*s);
        ASSERT_FALSE(ccassDays.isEmpty());
        EXPECT_GE(ccassDays.first(), listed);
        if (recent) {
            EXPECT_EQ(ccassDays.first(), listed);
            EXPECT_EQ(ccassData.dayIndex(*s, listed.addDays(-1)), -1);
            EXPECT_TRUE(ccassData.ranking(*s, ccassData.dayIndex(*s, listed)).size() > 0);
        }
        for (const buyback::BuybackDay& d : buybacks.buybacks(*s))
            EXPECT_GE(d.date, listed);
        if (recent && buybacks.firstDay(*s).isValid())
            EXPECT_EQ(buybacks.firstDay(*s), listed);
        for (const HistoryEvent& e : h.events(*s, PriceHistory::Reach::Whole))
            EXPECT_GT(e.date, listed);
        const QJsonObject marks = infoMinesOf(h, *s, QDate(2000, 1, 1), today);
        for (const char* list : {"dividendDTOList", "finreportDTOList", "repurchaseDTOList"})
            for (const QJsonValue& m : marks.value(QLatin1String(list)).toArray())
                EXPECT_GE(QDate::fromString(m.toObject().value(u"date").toString(), QStringLiteral("yyyyMMdd")), listed) << list;

        // The quote's 52-week and all-time figures: over its days since the listing, as far back
        // as its K-lines reach (a year's days at most for the 52 weeks), adjusted for its events
        // as the charts are.
        const QList<HistoryBar> bars = h.dayBars(*s, 1, PriceHistory::Reach::Whole);
        ASSERT_FALSE(bars.isEmpty());
        EXPECT_EQ(bars.first().date, listed);
        const LiveQuote* q = live()->quote(s->code);
        double high52 = q->high > 0 ? q->high : q->last, highest = high52;
        double low52 = q->low > 0 ? q->low : q->last, lowest = low52;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            highest = std::max(highest, bars[i].high);
            lowest = std::min(lowest, bars[i].low);
            if (i >= bars.size() - 250) {
                high52 = std::max(high52, bars[i].high);
                low52 = std::min(low52, bars[i].low);
            }
        }
        HqBasicDataVo vo;
        fillBasicQuoteFields(*s, *q, &h, *live(), &vo);
        const auto figure = [](const std::string& text) { return QString::fromStdString(text).toDouble(); };
        EXPECT_NEAR(figure(vo.high52()), high52, 0.0006);
        EXPECT_NEAR(figure(vo.low52()), low52, 0.0006);
        EXPECT_NEAR(figure(vo.highest()), highest, 0.0006);
        EXPECT_NEAR(figure(vo.lowest()), lowest, 0.0006);
        if (recent) {
            EXPECT_LT(bars.size(), 250);
            EXPECT_EQ(vo.high52(), vo.highest()) << "a year's days or fewer since the listing";
            EXPECT_EQ(vo.low52(), vo.lowest());
        }

        // The financial years it was listed (to the last one reported, 2025), at most five.
        const HqFinanceResponse f = statements(*s);
        const int years = std::clamp(2025 - (QDate(listed.year(), 12, 31) >= listed ? listed.year() : listed.year() + 1) + 1, 0, 5);
        EXPECT_EQ(f.zhsy_size(), years);
        for (const HqzhsyDataVO& y : f.zhsy())
            EXPECT_GE(dateOf(y.date()), listed) << y.date();
    }
}
