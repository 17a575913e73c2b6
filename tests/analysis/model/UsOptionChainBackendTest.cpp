// The option chain model against the local back end: AAPL's expiry list and the chosen expiry's
// strikes through the strategy request handler, the visible contracts quoted, the underlying's
// price from its basic quote, and the quotes following the live price; every request within its
// budget and answered.
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "tests/analysis/model/OptionChainBackendFixture.h"

#include <QJsonArray>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A Wednesday in the regular session; the clock stands still so prices move only by trades. The
// terminal's server clock is not synced in this test: the chain reads the back end's moment.
class UsOptionChainBackend : public analysistest::OptionChainBackendFixture {
protected:
    UsOptionChainBackend() : OptionChainBackendFixture(QStringLiteral("sid-options"), 2) {}

    void SetUp() override
    {
        OptionChainBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        QVUsOptionChainModel::View view;
        // The strike table shows eight rows around the middle of the chosen expiry.
        view.visibleIndexPaths = [this] {
            QList<QVUsOptionChainModel::IndexPath> rows;
            const auto date = chain.selDateModel();
            const qint64 n = date ? date->showArray.size() : 0;
            for (qint64 r = std::max<qint64>(0, n / 2 - 4); r < std::min<qint64>(n, n / 2 + 4); ++r)
                rows.append({0, r});
            return rows;
        };
        chain.setView(view);
    }

    double liveLast()
    {
        return backend.controlGet(QStringLiteral("/market/quote?code=AAPL")).value(u"last").toDouble();
    }
    std::shared_ptr<QVStockModel> middleCall()
    {
        const auto date = chain.selDateModel();
        if (!date || date->showArray.isEmpty())
            return nullptr;
        return date->showArray.at(date->showArray.size() / 2)->callModel()->stockModel;
    }
};

} // namespace

TEST_F(UsOptionChainBackend, AaplChainLoadsAndFollowsTheLivePrice)
{
    QVStockItem aapl;
    aapl.setSecurityCode(QStringLiteral("AAPL"));
    aapl.setDataType(QStringLiteral("20000"));
    chain.setSelectItem(aapl);
    ASSERT_TRUE(httptest::waitFor([&] {
        return chain.expireDateArr().size() >= 10 && chain.selDateModel() && chain.selDateModel()->dataArray;
    }));
    // The first expiry is this week's Friday, its AM-settled monthly, captioned with its days left.
    EXPECT_EQ(chain.selDateModel()->expireDate, QStringLiteral("2026-12-18"));
    EXPECT_FALSE(chain.firstExpiryExpired());
    EXPECT_GT(chain.selDateModel()->dataArray->size(), 20);

    chain.refreshAction(); // the second expiry's strikes and the visible quotes
    ASSERT_TRUE(httptest::waitFor([&] {
        const auto call = middleCall();
        return call && !call->bidPrice().isEmpty() && chain.expireDateArr()[1]->dataArray;
    }));
    ASSERT_TRUE(httptest::waitFor([&] { return std::abs(chain.lastPrice().toDouble() - liveLast()) < 0.005; }))
        << "chain " << chain.lastPrice().toStdString() << " live " << liveLast();
    const auto call = middleCall();
    const double before = call->lastPrice().toDouble();
    EXPECT_GT(before, 0);
    EXPECT_LT(call->bidPrice().toDouble(), call->askPrice().toDouble());

    // The underlying moves; the next refresh quotes the call the same way.
    // (A trade a dollar up: random trades may wander less than that in any number of rounds.)
    const double spot0 = liveLast();
    const double up = std::round((spot0 + 1.0) * 100.0) / 100.0;
    ASSERT_TRUE(httptest::waitFor([&] {
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("AAPL")}, {QStringLiteral("price"), up}});
        return std::abs(liveLast() - spot0) >= 0.5;
    }));
    const double spot1 = liveLast();
    ASSERT_GE(std::abs(spot1 - spot0), 0.5);
    chain.refreshAction();
    ASSERT_TRUE(httptest::waitFor([&] { return std::abs(chain.lastPrice().toDouble() - spot1) < 0.005; }));
    ASSERT_TRUE(httptest::waitFor([&] { return middleCall()->lastPrice().toDouble() != before; }));
    EXPECT_EQ(middleCall()->lastPrice().toDouble() > before, spot1 > spot0);
    EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray().isEmpty());
}
