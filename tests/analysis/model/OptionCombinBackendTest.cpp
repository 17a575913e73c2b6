// The option combination table against the local back end: legs picked from AAPL's real chain
// are filled by the parameter answer (contracts, implied volatilities, greeks) and handed over
// sorted by expiry with the host's parameter set filled; the underlying alone is asked by its own
// code and type; the requests stay within their budget.
#include "analysis/model/options/QVOptionCombinCaculateModel.h"
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "tests/analysis/model/OptionChainBackendFixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace optioncombinbackendtest {

class OptionCombinBackend : public analysistest::OptionChainBackendFixture {
protected:
    OptionCombinBackend() : OptionChainBackendFixture(QStringLiteral("sid-option-combination"), 3) {}
};


struct Host : QVOptionAnalyzeDataSource {
    QVOptionsProfitParam* paramForOptionCombinCaculate() override { return &param; }
    bool getChartIsSelectExpire() override { return true; }
    QVOptionsProfitParam param;
};

TEST_F(OptionCombinBackend, PickedLegsAreFilledByTheParameterAnswer)
{
    QVStockItem aapl(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    chain.setSelectItem(aapl);
    ASSERT_TRUE(httptest::waitFor([&] {
        return chain.expireDateArr().size() >= 2 && chain.selDateModel() && chain.selDateModel()->dataArray;
    }));
    const auto& dates = chain.expireDateArr();
    qsizetype other = 1;
    while (other < dates.size() && dates[other]->expireDate == dates[0]->expireDate)
        ++other;
    ASSERT_LT(other, dates.size());
    chain.selectExpireDateAtIndex(other);
    ASSERT_TRUE(httptest::waitFor([&] { return bool(chain.expireDateArr()[other]->dataArray); }));
    const auto middle = [](const auto& date, bool call) {
        const auto& rows = *date->dataArray;
        return call ? rows.at(rows.size() / 2)->callModel() : rows.at(rows.size() / 2)->putModel();
    };
    // A long call of the later expiry and a short put of the first, as the chain picks them.
    QVOptionsModelPtr laterCall = middle(chain.expireDateArr()[other], true);
    QVOptionsModelPtr firstPut = middle(chain.expireDateArr()[0], false);
    laterCall->priceType = 2;
    laterCall->isBuy = true;
    firstPut->priceType = 1;
    firstPut->isBuy = false;

    Host host;
    QVOptionCombinCaculateModel model;
    model.setDataSource(&host);
    model.setTodayProvider([] { return QDate(2026, 12, 16); });
    QList<QList<QVOptsProfitStockModelPtr>> handed;
    model.setCaculateProfitBlock([&](const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsModelPtr&) {
        handed << options;
    });
    model.setStockItem(aapl);
    backend.control(QStringLiteral("/socket/requests/clear"));
    model.configOptions({laterCall, firstPut});
    ASSERT_TRUE(httptest::waitFor([&] { return !handed.isEmpty() && !handed.last().isEmpty(); }));

    const QJsonArray sent = requests(10142);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject payload = sent.first()[u"payload"].toObject();
    EXPECT_EQ(payload.value(u"securityCodes").toString(),
              laterCall->stockModel->securityCode() + u',' + firstPut->stockModel->securityCode());
    EXPECT_EQ(payload.value(u"priceType").toString(), QStringLiteral("ASK,BID"));

    EXPECT_GT(host.param.parentPrice.toDouble(), 0);
    EXPECT_GT(host.param.vix, 0.05);
    EXPECT_LT(host.param.vix, 2);
    // The underlying carries the volatility index in percent; its row shows no IV of a share.
    EXPECT_GT(model.stock()->iv.toDouble(), 5);
    EXPECT_EQ(model.cellText(0, "IV"), u"--");
    ASSERT_EQ(handed.last().size(), 2);
    EXPECT_EQ(handed.last()[0]->optionsModel, firstPut) << "the earlier expiry first";
    for (qint64 row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(QDate::fromString(model.cellText(row, "expireDate"), QStringLiteral("yyyy/MM/dd")).isValid());
        EXPECT_EQ(model.cellText(row, "lotSize"), u"100");
        EXPECT_GT(model.cellText(row, "IV").chopped(1).toDouble(), 1);
        EXPECT_NE(model.cellText(row, "delta"), u"--");
        EXPECT_GT(model.rowModel(row)->optionsModel->effectiveDays, 0);
    }
    // A long call moves with the stock.
    EXPECT_GT(model.rowModel(1)->delta.toDouble(), 0);
    EXPECT_EQ(model.cellText(2, "buyType"), u"看跌");

    // Without legs the underlying is asked by its own code and type, and the periodic tick asks
    // on ticks 0 and 3 only.
    model.clearAll();
    backend.control(QStringLiteral("/socket/requests/clear"));
    for (int tick = 0; tick < 5; ++tick)
        model.threeSecondEvent();
    ASSERT_TRUE(httptest::waitFor([&] { return requests(10142).size() == 2; }));
    const QJsonObject alone = requests(10142).first()[u"payload"].toObject();
    EXPECT_EQ(alone.value(u"parentCode").toString(), u"AAPL");
    EXPECT_EQ(alone.value(u"dataType").toString(), u"20000");
    EXPECT_EQ(alone.value(u"priceType").toString(), u"LAST");
}

} // namespace optioncombinbackendtest
