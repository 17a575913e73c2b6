// The option profit analysis state against the local back end: two legs of AAPL's chain, given
// with nothing but their codes, are filled by the real parameter answer (contract fields, implied
// volatility, expiries sorted earliest first) together with the parameter set, and the request
// carries the legs' codes and premium sources; the refresh asks again on every third call.
#include "analysis/model/options/QVOptProfitAnalyzeModel.h"
#include "analysis/model/options/QVOptionsProfitTool.h"
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "tests/analysis/model/OptionChainBackendFixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace optprofitanalyzebackendtest {

QString codeOf(const QVOptsProfitStockModelPtr& row)
{
    return row->optionsModel->stockModel->securityCode();
}

class OptProfitAnalyzeBackend : public analysistest::OptionChainBackendFixture {
protected:
    OptProfitAnalyzeBackend() : OptionChainBackendFixture(QStringLiteral("sid-profit-analysis"), 2) {}
};

TEST_F(OptProfitAnalyzeBackend, TheParameterAnswerFillsTheLegsAndTheParameterSet)
{
    // Two real contracts: the middle strikes of a later expiry and of the first.
    QVStockItem aapl;
    aapl.setSecurityCode(QStringLiteral("AAPL"));
    aapl.setDataType(QStringLiteral("20000"));
    chain.setSelectItem(aapl);
    ASSERT_TRUE(httptest::waitFor([&] {
        return chain.expireDateArr().size() >= 2 && chain.selDateModel() && chain.selDateModel()->dataArray;
    }));
    // The next expiry on another day (a weekly and a monthly can share the first one's day).
    const auto& dates = chain.expireDateArr();
    qsizetype other = 1;
    while (other < dates.size() && dates[other]->expireDate == dates[0]->expireDate)
        ++other;
    ASSERT_LT(other, dates.size());
    chain.selectExpireDateAtIndex(other);
    ASSERT_TRUE(httptest::waitFor([&] { return bool(chain.expireDateArr()[other]->dataArray); }));
    const auto codeOfMiddle = [](const auto& date) {
        const auto& rows = *date->dataArray;
        return rows.at(rows.size() / 2)->callModel()->stockModel->securityCode();
    };
    const QString firstCode = codeOfMiddle(chain.expireDateArr()[0]);
    const QString laterCode = codeOfMiddle(chain.expireDateArr()[other]);
    ASSERT_FALSE(firstCode.isEmpty());
    ASSERT_NE(firstCode, laterCode);

    QVOptProfitAnalyzeModel model(1);
    model.setTodayProvider([] { return QDate(2026, 12, 16); });
    model.confitDateData();
    int recomputes = 0;
    model.onConditionsChanged = [&] { ++recomputes; };
    const auto later = bareLeg(laterCode);
    const auto first = bareLeg(firstCode);
    later->setSelPriceType(2);
    model.configDataWithRelatedStock(nullptr, {later, first});
    ASSERT_TRUE(httptest::waitFor([&] { return recomputes == 1; }));

    const QJsonArray sent = requests(10142);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject payload = sent.first()[u"payload"].toObject();
    EXPECT_EQ(payload.value(u"securityCodes").toString(), laterCode + u',' + firstCode);
    EXPECT_EQ(payload.value(u"priceType").toString(), QStringLiteral("MID,ASK"));
    EXPECT_FALSE(payload.contains(u"parentCode"));

    const QVOptionsProfitParam& p = model.param();
    EXPECT_GT(p.parentPrice.toDouble(), 0);
    EXPECT_GT(p.vix, 0.05);
    EXPECT_LT(p.vix, 2);
    ASSERT_EQ(model.optionModels().size(), 2);
    EXPECT_EQ(codeOf(model.optionModels().first()), firstCode) << "the earlier expiry first";
    EXPECT_FALSE(p.isSameExpireDate);
    EXPECT_EQ(model.expireDate(), QDate(2026, 12, 18));
    EXPECT_EQ(p.leftDay, 2);
    for (const auto& row : model.optionModels()) {
        const QVStockModel& c = *row->optionsModel->stockModel;
        EXPECT_TRUE(QDate::fromString(c.expireDate(), QStringLiteral("yyyy/MM/dd")).isValid()) << c.expireDate().toStdString();
        EXPECT_GT(c.strikePrice().toDouble(), 0);
        EXPECT_LT(c.bidPrice().toDouble(), c.askPrice().toDouble());
        EXPECT_EQ(c.lotSize(), QStringLiteral("100"));
        EXPECT_EQ(row->optionsModel->holdCount, 1);
        EXPECT_TRUE(row->optionsModel->isBuy);
        EXPECT_GT(row->optionsModel->effectiveDays, 0);
        // Percent with two decimals.
        EXPECT_TRUE(row->optionsModel->iv.contains(u'.') && row->optionsModel->iv.section(u'.', 1).size() == 2);
        EXPECT_GT(row->optionsModel->iv.toDouble(), 1) << row->optionsModel->iv.toStdString();
    }

    // With a price known, refresh calls 1, 4 and 7 ask again.
    model.configDataWithRelatedStock(nullptr, model.optionModels());
    ASSERT_TRUE(httptest::waitFor([&] { return recomputes == 2; }));
    backend.control(QStringLiteral("/socket/requests/clear"));
    for (int call = 1; call <= 7; ++call)
        model.refreshAction();
    ASSERT_TRUE(httptest::waitFor([&] { return recomputes == 5; }));
    EXPECT_EQ(requests(10142).size(), 3);
}

// One contract is one price: the analysis values a leg with the back end's answer (its implied
// volatility, rate and yield, the days to expiry from New York's date) at the chain's mid, so a
// contract just bought at the ask shows the half spread lost, never a gain.
TEST_F(OptProfitAnalyzeBackend, ALegBoughtAtTheAskIsMarkedAtTheChainsMid)
{
    QVStockItem aapl;
    aapl.setSecurityCode(QStringLiteral("AAPL"));
    aapl.setDataType(QStringLiteral("20000"));
    chain.setSelectItem(aapl);
    ASSERT_TRUE(httptest::waitFor([&] {
        return !chain.expireDateArr().isEmpty() && chain.selDateModel() && chain.selDateModel()->dataArray;
    }));
    const auto& rows = *chain.expireDateArr()[0]->dataArray;
    QStringList codes;
    for (const qsizetype i : {rows.size() / 2 - 2, rows.size() / 2, rows.size() / 2 + 2})
        codes << rows.at(i)->callModel()->stockModel->securityCode() << rows.at(i)->putModel()->stockModel->securityCode();
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        QVOptProfitAnalyzeModel model(1);
        model.setTodayProvider([] { return QDate(2026, 12, 16); });
        model.confitDateData();
        int recomputes = 0;
        model.onConditionsChanged = [&] { ++recomputes; };
        model.configDataWithRelatedStock(nullptr, {bareLeg(code)}); // bought at the ask
        ASSERT_TRUE(httptest::waitFor([&] { return recomputes == 1; }));
        ASSERT_EQ(model.optionModels().size(), 1);
        const QVOptionsModelPtr leg = model.optionModels().first()->optionsModel;
        const QVStockModel& c = *leg->stockModel;
        const double spot = model.param().parentPrice.toDouble();
        const double ask = c.askPrice().toDouble(), mid = c.midPrice().toDouble();
        ASSERT_EQ(leg->selectPrice.toDouble(), ask);
        // The mid itself, but where a deep contract's mid lies below what any volatility gives
        // (the answer's volatility is then the model's): a cent at most.
        EXPECT_NEAR(QVOptionsProfitTool::_calculateOptionTheoryPriceWithPrice(spot, model.param(), *leg), mid, 0.01);
        // 1 contract of 100: (mid - ask) x 100, e.g. (0.245 - 0.26) x 100 = -1.50.
        const double intraday = QVOptionsProfitTool::calculateProfitWithPrice(spot, model.param(), nullptr, {leg}, false);
        EXPECT_NEAR(intraday, (mid - ask) * 100, 1.0);
        EXPECT_LT(intraday, 0);
    }
}

} // namespace optprofitanalyzebackendtest
