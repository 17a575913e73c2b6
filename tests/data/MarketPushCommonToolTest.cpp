// Applying statistics pushes to quote snapshots and the derived figures.
#include "data/push/QVMarketPushCommonTool.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "core/common/TextNumber.h"
#include "proto/push.pb.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds quote snapshots by hand, runs the static functions of QVMarketPushCommonTool over them
// and compares the resulting texts exactly, decimals included. A push goes through
// parsePushStockInfo, which merges its usable fields and then works out the derived figures;
// adjustStockInfoEntity does that second half alone, and caculatePreMarketDataWithModel handles
// the two sessions outside regular trading. Prices are formatted through a process-wide service
// table, so a stub has to be installed before a test body runs and removed after it.
class PushFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::SecurityServices services;
        // The stub fixes the decimals at two for market 2 and three for the others, so expected
        // texts depend on the market number alone and not on the size of the price.
        services.formatPrice = [](double v, qint64 market, qint64, const QString&, int* decimals) {
            const int d = market == 2 ? 2 : 3;
            // The count is an optional output: a caller that wants only the text may pass null.
            if (decimals)
                *decimals = d;
            return QString::number(v, 'f', d);
        };
        qv::SecurityServices::install(services);
        // The push services are process-wide too, so each test starts from their reset state and
        // not from what another test installed.
        qv::PushServices::resetForTesting();
    }
    void TearDown() override { qv::SecurityServices::resetForTesting(); }

    // Only the code, market and type are set. The text fields stay null, which lets a test tell a
    // figure that was never written from one written as empty.
    static QVStockModel model(const QString& code, qint64 market, qint64 stockType = 0)
    {
        QVStockModel m;
        m.setSecurityCode(code);
        m.setMarketType(market);
        m.setStockType(stockType);
        return m;
    }
    // A push carrying nothing but its code; a field the test does not set must leave the
    // snapshot's value alone.
    static StatisticsNotify push(const char* code)
    {
        StatisticsNotify p;
        p.set_stockcode(code);
        return p;
    }
};

} // namespace

TEST_F(PushFields, AppliesUsableValuesOnlyAndOnlyToItsOwnSecurity)
{
    QVStockModel m = model("00700.HK", 0);
    m.setLastPrice("100");
    m.setVolume("5000");
    m.setPreClosePrice("100");
    StatisticsNotify p = push("00700.HK");
    // The literal word "null", an empty text and a zero volume are three ways for a push to carry
    // no value. The price and volume set above must survive them, while the high and the ratio,
    // which hold real values, are taken over.
    p.set_lastprice("null");
    p.set_volume("0");
    p.set_high("102");
    p.set_turnover("");
    p.set_quantityrelativeratio("1.5");
    p.set_premiumordiscount("null");
    QVMarketPushCommonTool::parsePushStockInfo(&p, &m);
    EXPECT_EQ(m.lastPrice(), "100");
    EXPECT_EQ(m.volume(), "5000") << "a zero volume never overwrites";
    EXPECT_EQ(m.highPrice(), "102");
    EXPECT_EQ(m.relativeRatio(), "1.5");
    // The premium is the exception to the "null" rule: its text is stored just as it arrives.
    EXPECT_EQ(m.premiumOrDiscount(), "null");

    // The codes differ here, so the whole call has to be without effect. An empty percentage shows
    // that the recalculation was skipped along with the merge.
    QVStockModel other = model("09988.HK", 0);
    other.setLastPrice("80");
    StatisticsNotify q = push("00700.HK");
    q.set_lastprice("90");
    QVMarketPushCommonTool::parsePushStockInfo(&q, &other);
    EXPECT_EQ(other.lastPrice(), "80");
    EXPECT_TRUE(other.highAndLowLimited().isEmpty()) << "not even the derived figures";
}

// Pushed texts replace the snapshot's in place; a copy a screen still holds keeps the old text,
// and texts of every length and script arrive whole.
TEST_F(PushFields, PushedTextsReplaceTheSnapshotsWithoutTouchingHeldCopies)
{
    QVStockModel m = model("00700.HK", 0);
    m.setLastPrice(QStringLiteral("100.000"));
    m.setTurnOver(QString::fromLatin1("12345678901234567890")); // longer than what comes next
    // QString shares its characters between copies until one is written to. A push that writes
    // into the model's text must therefore detach first, or these two copies would change with it.
    const QString heldPrice = m.lastPrice();
    const QString heldTurnover = m.turnOver();
    // The steps run on one snapshot, so a refused text shows as the value left by an earlier step.
    // Volume is judged by its number and not its spelling: "00", " 0.0" and "1e-500" (which
    // underflows to zero) are all refused, so 700 stays until "0.5" replaces it. Price and
    // turnover are refused only when empty or "null".
    struct Step {
        const char* last;
        const char* turnover;
        const char* volume;
        QString wantLast, wantTurnover, wantVolume;
    } steps[] = {
        {"101.200", "99", "00", QStringLiteral("101.200"), QStringLiteral("99"), QString()},
        {"101.2", "99", "700", QStringLiteral("101.2"), QStringLiteral("99"), QStringLiteral("700")},
        {"\xe5\x81\x9c\xe7\x89\x8c", "1e3", " 0.0", QStringLiteral("停牌"), QStringLiteral("1e3"), QStringLiteral("700")},
        {"99.000000000000000000001", "null", "1e-500", QStringLiteral("99.000000000000000000001"), QStringLiteral("1e3"),
         QStringLiteral("700")},
        {"98", "", "0.5", QStringLiteral("98"), QStringLiteral("1e3"), QStringLiteral("0.5")},
        // A text whose characters are the bytes of the next push (U+00C3 U+00A9, then "é" as UTF-8):
        // the push is read as UTF-8, not taken for the text it resembles byte for byte.
        {"\xc3\x83\xc2\xa9", "1e3", "0.5", QString::fromLatin1("\xc3\xa9"), QStringLiteral("1e3"), QStringLiteral("0.5")},
        {"\xc3\xa9", "1e3", "0.5", QString::fromUtf8("\xc3\xa9"), QStringLiteral("1e3"), QStringLiteral("0.5")},
    };
    for (const Step& step : steps) {
        StatisticsNotify p = push("00700.HK");
        p.set_lastprice(step.last);
        p.set_turnover(step.turnover);
        p.set_volume(step.volume);
        QVMarketPushCommonTool::parsePushStockInfo(&p, &m);
        EXPECT_EQ(m.lastPrice(), step.wantLast) << step.last;
        EXPECT_EQ(m.turnOver(), step.wantTurnover) << step.turnover;
        EXPECT_EQ(m.volume(), step.wantVolume) << step.volume;
    }
    // One held text began as a literal and the other as text allocated at run time, so both kinds
    // of storage are checked after the whole series of pushes.
    EXPECT_EQ(heldPrice, QStringLiteral("100.000"));
    EXPECT_EQ(heldTurnover, QStringLiteral("12345678901234567890"));
}

TEST_F(PushFields, AShareVolumesAreInLotsOnceHoweverOftenFiguresAreRecomputed)
{
    QVStockModel m = model("600519.SH", 1);
    m.setLastPrice("10");
    m.setPreClosePrice("10");
    m.setVolume("1000");
    m.setBidVol("300");
    m.setAskVol("500");
    StatisticsNotify p = push("600519.SH");
    // The push counts shares and the snapshot counts lots of 100, so 250000 becomes 2500. The bid
    // and ask volumes are not in this push and are already in lots, so they must not be divided
    // along with it.
    p.set_volume("250000");
    QVMarketPushCommonTool::parsePushStockInfo(&p, &m);
    EXPECT_EQ(m.volume(), "2500");
    EXPECT_EQ(m.bidVol(), "300");
    EXPECT_EQ(m.askVol(), "500");
    // Recalculation runs many times over the same snapshot, so the conversion must not be part of
    // it: three more divisions would bring 2500 down to 0.
    for (int i = 0; i < 3; ++i)
        QVMarketPushCommonTool::adjustStockInfoEntity(&m);
    EXPECT_EQ(m.volume(), "2500") << "recomputing never divides again";
    EXPECT_EQ(m.bidVol(), "300");

    // A push without a volume still triggers the merge and the recalculation, yet it must not
    // convert the stored 2500 again into 25.
    StatisticsNotify none = push("600519.SH");
    none.set_lastprice("10.1");
    QVMarketPushCommonTool::parsePushStockInfo(&none, &m);
    EXPECT_EQ(m.volume(), "2500");

    // A snapshot filled from a detail answer (shares) is converted once.
    QVStockModel d = model("600519.SH", 1);
    d.setVolume("123456");
    d.setBidVol("1000");
    // The division drops the remainder: 123456 shares are 1234 lots, where rounding would give
    // 1235. Bid volume is converted in the same call, 1000 to 10.
    QVMarketPushCommonTool::convertAShareVolumesToLots(&d);
    EXPECT_EQ(d.volume(), "1234");
    EXPECT_EQ(d.bidVol(), "10");
}

TEST_F(PushFields, ChangeFiguresByMarketAndType)
{
    struct Case {
        const char* name;
        qint64 market, type;
        const char *last, *preClose, *high, *low, *isToday;
        const char *percent, *swing;
    };
    // The percentage is (last - previous close) / previous close, written without a sign except in
    // the constant "0.00%"; the swing is (high - low) / previous close, so (102 - 99) / 100 gives
    // "3.00%". The decimals are not the formatter's: it gives three for market 1, where the plain
    // A-share shows two, and two for market 2, where the penny stock shows four. A zero reference
    // is computed as zero, while a missing one, or a warrant on its first day, gets the constants
    // "0.00%" and "0".
    const Case cases[] = {
        {"HK stock", 0, 0, "101", "100", "102", "99", "", "1.000", "3.00%"},
        {"US penny", 2, 0, "0.5", "0.4", "", "", "", "25.0000", nullptr},
        {"US stock", 2, 0, "110", "100", "", "", "", "10.00", nullptr},
        {"A-share", 1, 0, "11", "10", "", "", "", "10.00", nullptr},
        {"A-share type 4", 1, 4, "11", "10", "", "", "", "10.000", nullptr},
        {"index", 0, 7, "20500", "20000", "", "", "", "2.50", nullptr},
        {"huge price", 0, 0, "200000", "100000", "", "", "", "100.0", nullptr},
        {"zero reference", 0, 0, "5", "0", "6", "4", "", "0.000", "0.00%"},
        {"no previous close", 0, 0, "5", "--", "6", "4", "", "0.00%", "0"},
        {"warrant listed today", 0, 2, "5", "4", "6", "4", "1", "0.00%", "0"},
    };
    for (const Case& c : cases) {
        // A new snapshot for each row keeps a figure that one case leaves unwritten from being
        // filled by the case before.
        QVStockModel m = model("X", c.market, c.type);
        m.setLastPrice(c.last);
        m.setPreClosePrice(c.preClose);
        m.setHighPrice(c.high);
        m.setLowPrice(c.low);
        m.setIsTodayListing(c.isToday);
        QVMarketPushCommonTool::adjustStockInfoEntity(&m);
        EXPECT_EQ(m.highAndLowLimited(), c.percent) << c.name;
        // Rows with a null swing have no high or low either, so nothing is claimed about it.
        if (c.swing) {
            EXPECT_EQ(m.swing(), c.swing) << c.name;
        }
    }
    QVStockModel hk = model("00700.HK", 0);
    hk.setLastPrice("101");
    hk.setPreClosePrice("100");
    QVMarketPushCommonTool::adjustStockInfoEntity(&hk);
    // The change itself, 101 - 100, written with the three decimals that the formatter gives for
    // market 0.
    EXPECT_EQ(hk.highAndLow(), "1.000");
}

TEST_F(PushFields, MarketValueAndRatios)
{
    QVStockModel m = model("X", 0);
    m.setTotShr("1000");
    m.setLastPrice("--");
    QVMarketPushCommonTool::adjustStockInfoEntity(&m);
    EXPECT_EQ(m.totalMarketCap(), "--") << "no price gives no market value, not 0";
    // Without a price the percentage is not written at all, unlike a missing previous close, which
    // produces a constant text.
    EXPECT_TRUE(m.highAndLowLimited().isEmpty());

    // Market value is price times shares, 2 * 1000 = 2000. The ratios build on it: 2000 / 500
    // profit gives a P/E of 4.00, and 2000 / 4000 net assets gives a P/B of 0.50.
    m.setLastPrice("2");
    m.setLastFourQuarterProfit("500");
    m.setNetAsset("4000");
    QVMarketPushCommonTool::adjustStockInfoEntity(&m);
    EXPECT_EQ(m.totalMarketCap(), "2000.00");
    EXPECT_EQ(m.peTtm(), "4.00");
    EXPECT_EQ(m.pbNew(), "0.50");

    // A loss gives no meaningful P/E, so the field is left as it stands; the marker "old" would
    // reveal a write. A zero price with a real profit does write, and puts "--" there.
    m.setLastFourQuarterProfit("-5");
    m.setPeTtm("old");
    QVMarketPushCommonTool::adjustStockInfoEntity(&m);
    EXPECT_EQ(m.peTtm(), "old");
    m.setLastFourQuarterProfit("500");
    m.setLastPrice("0");
    QVMarketPushCommonTool::adjustStockInfoEntity(&m);
    EXPECT_EQ(m.peTtm(), "--");

    QVStockModel cn = model("X", 0);
    // A share count that carries a Chinese unit is not multiplied out, so the market value already
    // present is kept. Reading only its leading 10 would have given 20.00.
    cn.setTotShr(QString::fromUtf8("10亿"));
    cn.setTotalMarketCap("keep");
    cn.setLastPrice("2");
    QVMarketPushCommonTool::adjustStockInfoEntity(&cn);
    EXPECT_EQ(cn.totalMarketCap(), "keep");
}

// Figures are worked out again on every push over those of the push before: whatever came
// before, they read as on a snapshot that never held any.
TEST_F(PushFields, FiguresWorkedOutOverEarlierOnesReadAsOnAFreshSnapshot)
{
    struct Inputs {
        qint64 type;
        const char *last, *preClose, *high, *low, *isToday, *shares, *profit, *netAsset;
    };
    const Inputs steps[] = {
        {0, "101", "100", "102", "99", "", "1000", "500", "4000"},
        {0, "5", "--", "6", "4", "", "1000", "500", "4000"},   // no previous close: constant figures
        {0, "5", "--", "6", "4", "", "1000", "500", "4000"},   // the same again
        {2, "5", "4", "6", "4", "1", "1000", "-5", "4000"},    // a warrant listed today
        {0, "0", "4", "6", "4", "", "1000", "500", "--"},      // no price: P/E "--"
        {0, "--", "4", "6", "4", "", "1000", "500", "4000"},   // no price at all
        {0, "7", "5", "8", "6", "", "1000", "500", "4000"},
        {0, "0", "4", "6", "4", "", "1000", "500", "4000"},
    };
    using F = QVStockModel::TextField;
    const F figures[] = {F::highAndLowLimited, F::highAndLow, F::swing, F::totalMarketCap, F::peTtm, F::pbNew};
    // Sets every input in the table before recalculating, so the only thing a carried snapshot can
    // bring along from the step before is its derived figures.
    const auto fill = [](QVStockModel& m, const Inputs& in) {
        m.setStockType(in.type);
        m.setLastPrice(in.last);
        m.setPreClosePrice(in.preClose);
        m.setHighPrice(in.high);
        m.setLowPrice(in.low);
        m.setIsTodayListing(in.isToday);
        m.setTotShr(in.shares);
        m.setLastFourQuarterProfit(in.profit);
        m.setNetAsset(in.netAsset);
        QVMarketPushCommonTool::adjustStockInfoEntity(&m);
    };
    QVStockModel carried = model("00700.HK", 0);
    // The second round walks the table backwards, so a step gets a different predecessor than in
    // the first. At the turn the last row runs twice in a row.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(steps); ++i) {
            const Inputs& in = steps[round == 0 ? i : std::size(steps) - 1 - i];
            fill(carried, in);
            QVStockModel fresh = model("00700.HK", 0);
            // A fresh snapshot holds only what was set: the figures a step leaves alone are
            // compared where the fresh one has one.
            fill(fresh, in);
            for (const F f : figures)
                if (!std::as_const(fresh).textField(f).isNull()) {
                    // In the second round the step printed here is the loop index, so the table
                    // row is 7 minus that number.
                    EXPECT_EQ(std::as_const(carried).textField(f), std::as_const(fresh).textField(f))
                        << "round " << round << " step " << i << " field " << int(f);
                }
        }
}

// The previous close and share count are read again whenever their text changes: set anew,
// changed where it lies, a literal, or that of another snapshot followed at the same time.
TEST_F(PushFields, FiguresFollowTheirReferenceTextsHoweverTheyChange)
{
    using F = QVStockModel::TextField;
    // Two snapshots are worked out in turn, so a number remembered from the reference text of one
    // would show up in the figures of the other.
    QVStockModel a = model("00700.HK", 0), b = model("00005.HK", 0);
    for (QVStockModel* m : {&a, &b}) {
        m->setLastPrice("10");
        m->setHighPrice("11");
        m->setLowPrice("9");
    }
    // QString::number makes a text allocated at run time, in contrast to the literals set further
    // down.
    a.setPreClosePrice(QString::number(8));
    a.setTotShr(QString::number(1000));
    b.setPreClosePrice(QString::number(5));
    b.setTotShr(QString::number(30));
    const auto figures = [](QVStockModel& m) {
        QVMarketPushCommonTool::adjustStockInfoEntity(&m);
        return m.highAndLowLimited() + u' ' + m.totalMarketCap();
    };
    // For a, (10 - 8) / 8 is 25 % and 10 * 1000 is the market value; for b, (10 - 5) / 5 is 100 %
    // and 10 * 30 is 300.
    EXPECT_EQ(figures(a), "25.000 10000.00");
    EXPECT_EQ(figures(b), "100.000 300.00");
    EXPECT_EQ(figures(a), "25.000 10000.00");
    // Overwriting "8" with "5" keeps the length and the text object, so only a comparison of the
    // characters can notice it. Appending a zero turns 1000 shares into 10000.
    a.textField(F::preClosePrice)[0] = u'5'; // where it lies
    a.textField(F::totShr).append(u'0');
    EXPECT_EQ(figures(a), "100.000 100000.00");
    a.setPreClosePrice(QStringLiteral("4")); // a literal
    a.setTotShr(QStringLiteral("20"));
    EXPECT_EQ(figures(a), "150.000 200.00");
    b.setTotShr(QString::number(40)); // set anew
    EXPECT_EQ(figures(b), "100.000 400.00");
    EXPECT_EQ(figures(a), "150.000 200.00");
}

TEST_F(PushFields, PreMarketFigures)
{
    QVStockModel m = model("AAPL", 2);
    // The regular last price has to be set although no session figure is computed from it: it
    // decides how many decimals the changes get.
    m.setLastPrice("100");
    m.setBfPreClosePrice("100");
    m.setBfLastPrice("101");
    m.setAfPreClosePrice("100");
    QVMarketPushCommonTool::caculatePreMarketDataWithModel(&m);
    EXPECT_EQ(m.bfUpsAndDowns(), "1.00");
    EXPECT_EQ(m.bfQuoteChange(), "1.00%");
    // No after-hours price yet: no change rather than -100 %.
    EXPECT_TRUE(m.afUpsAndDowns().isEmpty());
    EXPECT_TRUE(m.afQuoteChange().isEmpty());

    // A reference of zero must yield "0.00%" and not a division by zero.
    m.setBfPreClosePrice("0");
    QVMarketPushCommonTool::caculatePreMarketDataWithModel(&m);
    EXPECT_EQ(m.bfQuoteChange(), "0.00%");
}

TEST_F(PushFields, PreMarketFiguresAsTheKeyValueFormWritesThem)
{
    // The figures in their plain form: the decimals of the last price, the change through the
    // unit rule, the percentage through asprintf.
    auto byName = [](QVStockModel& m) {
        const auto push = qv::PushServices::current();
        // Only the decimals left in D are used; the formatted text is dropped. The one count,
        // taken from the regular last price, serves both sessions.
        int D = 0;
        qv::SecurityServices::current()->formatPrice(double(float(qv::textDoubleValue(m.lastPrice()))),
                                                     m.marketType(), m.stockType(), m.securityCode(), &D);
        for (const char* session : {"bf", "af"}) {
            const QString p = QLatin1String(session);
            const QString last = m.textForKey(p + QStringLiteral("LastPrice"));
            const QString preClose = m.textForKey(p + QStringLiteral("PreClosePrice"));
            // A session lacking either price is skipped without clearing its figures, so whatever
            // they held before stays.
            if (preClose.isEmpty() || last.isEmpty())
                continue;
            const double B = qv::textDoubleValue(last) - qv::textDoubleValue(preClose);
            const double base = qv::textDoubleValue(preClose);
            m.setValueForKey(push->changeValuePattern(B, D), p + QStringLiteral("UpsAndDowns"));
            m.setValueForKey(QString::asprintf("%.2f", base == 0 ? 0.0 : B / base * 100) + u'%',
                             p + QStringLiteral("QuoteChange"));
        }
    };
    // The null text means the field is never set, while "" is set but empty. The others cover
    // signed zero, values close to a rounding step, non-numbers and magnitudes whose difference no
    // longer fits a double.
    const QStringList texts{QString(),           QStringLiteral(""),       QStringLiteral("--"),
                            QStringLiteral("0"), QStringLiteral("-0"),     QStringLiteral("100"),
                            QStringLiteral("100.005"), QStringLiteral("99.995"), QStringLiteral("0.0001"),
                            QStringLiteral("-3.5"), QStringLiteral("1e308"), QStringLiteral("-1e308"),
                            QStringLiteral("abc"), QStringLiteral("200.125")};
    const QStringList fields{QStringLiteral("lastPrice"),       QStringLiteral("bfLastPrice"),
                             QStringLiteral("bfPreClosePrice"), QStringLiteral("afLastPrice"),
                             QStringLiteral("afPreClosePrice"), QStringLiteral("bfUpsAndDowns"),
                             QStringLiteral("bfQuoteChange"),   QStringLiteral("afUpsAndDowns"),
                             QStringLiteral("afQuoteChange")};
    for (const qint64 market : {qint64(0), qint64(2)})
        for (qsizetype a = 0; a < texts.size(); ++a)
            for (qsizetype b = 0; b < texts.size(); ++b) {
                QVStockModel m = model("X", market);
                // The first five fields in turn, the derived ones holding something stale.
                const QString inputs[] = {texts[a], texts[b], texts[(a + b) % texts.size()], texts[(a + 3) % texts.size()],
                                          texts[(b + 5) % texts.size()]};
                for (int f = 0; f < 5; ++f)
                    if (!inputs[f].isNull())
                        m.setValueForKey(inputs[f], fields[f]);
                for (int f = 5; f < fields.size(); ++f)
                    m.setValueForKey(QStringLiteral("stale"), fields[f]);
                // Copied before either side calculates, so both start from the same inputs and the
                // same stale figures.
                QVStockModel expected = m;
                byName(expected);
                QVMarketPushCommonTool::caculatePreMarketDataWithModel(&m);
                // The inputs are compared along with the figures, so a calculation that altered a
                // price would fail too. ASSERT stops at the first mismatch among the 392
                // combinations.
                for (const QString& field : fields)
                    ASSERT_EQ(m.textForKey(field), expected.textForKey(field))
                        << market << ' ' << a << ' ' << b << ' ' << field.toStdString();
            }
}

TEST(PushFieldRules, ValueTests)
{
    // The second argument is the fallback, returned when the first is "null" or empty.
    EXPECT_EQ(QVMarketPushCommonTool::_assignValue("null", "1"), "1");
    EXPECT_EQ(QVMarketPushCommonTool::_assignValue("", "1"), "1");
    EXPECT_EQ(QVMarketPushCommonTool::_assignValue("2", "1"), "2");
    EXPECT_TRUE(QVMarketPushCommonTool::isValueNull(QVariant()));
    // Only text can count as a value here: a variant holding the number 5 is null by this rule,
    // and so is the placeholder "--", while the text "0" is a value.
    EXPECT_TRUE(QVMarketPushCommonTool::isValueNull(QVariant(5)));
    EXPECT_TRUE(QVMarketPushCommonTool::isValueNull(QStringLiteral("--")));
    EXPECT_FALSE(QVMarketPushCommonTool::isValueNull(QStringLiteral("0")));
    EXPECT_TRUE(QVMarketPushCommonTool::includeChinese(QString::fromUtf8("1.2万")));
    EXPECT_FALSE(QVMarketPushCommonTool::includeChinese(QString::fromUtf8("一"))); // U+4E00 is outside the range
}
