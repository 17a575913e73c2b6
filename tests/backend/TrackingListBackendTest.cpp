// The smart tracking list's filters over the day's events: the thresholds of the measured values by
// sub-code (some a least value, others a greatest), the kinds asked for and the page before an id.
#include "backend/BackendServer.h"
#include "backend/https/HttpsService.h"
#include "backend/tracking/TrackingEvents.h"
#include "tests/backend/TrackingMorningFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TrackingList : public qvtest::TrackingMorningFixture {
protected:
    // The middle one of the values the kept Hong Kong events measured under a sub-code (0: none).
    double middleValueOf(int subCode) const
    {
        std::vector<double> values;
        for (const backend::TrackingEvent& e : tracking->events())
            for (int i = 0; i < e.conditionCount && e.market == 0; ++i)
                if (e.conditions[size_t(i)].subCode == subCode)
                    values.push_back(e.conditions[size_t(i)].value);
        if (values.empty())
            return 0;
        std::nth_element(values.begin(), values.begin() + qsizetype(values.size() / 2), values.end());
        return values[values.size() / 2];
    }
};

} // namespace

TEST_F(TrackingList, AListKeepsTheEventsItsKindsThresholdsAndPageAllow)
{
    const backend::HttpsService::SignedHandler list = server->https().signedEndpoint(QStringLiteral("/stareChange/list"));
    ASSERT_TRUE(bool(list));
    // Big buys of at least the middle multiple of the average trade (sub-code 11, a least value);
    // pull-backs of at most the middle change over the last minute (102, a greatest value).
    const double bigBuy = middleValueOf(11), pullBack = middleValueOf(102);
    ASSERT_GT(bigBuy, 0) << "no big buy among the events";
    ASSERT_LT(pullBack, 0) << "no pull-back among the events";
    // The id of the middle of those big buys: a page before it starts with the one before it.
    std::vector<qint64> bigBuys;
    for (const backend::TrackingEvent& e : tracking->events())
        if (e.market == 0 && e.changeType == 1 && e.conditionCount > 0 && e.conditions[0].value >= bigBuy)
            bigBuys.push_back(e.serial);
    ASSERT_GE(bigBuys.size(), 2u);
    const qint64 middleBigBuy = bigBuys[bigBuys.size() / 2];
    const auto bigBuyPasses = [](int sub, double v, double t) { return sub != 11 || v >= t; };
    const struct {
        const char* name;
        QStringList kinds;
        QJsonObject thresholds;
        bool thresholdsAsText; // the map sent as a JSON text, as the terminal sends it
        qint64 since;
        // Whether an event's measured value passes: sub-code, value.
        bool (*passes)(int, double, double);
        double threshold;
    } cases[] = {
        {"every kind, no thresholds", {"1", "2", "3", "4", "9", "13"}, {}, false, 0, nullptr, 0},
        {"big buys at least the middle multiple", {"1"}, {{"11", bigBuy}}, false, 0, bigBuyPasses, bigBuy},
        {"the same sent as text, before the middle of them", {"1"}, {{"11", QString::number(bigBuy, 'f', 2)}}, true,
         middleBigBuy, bigBuyPasses, bigBuy},
        {"pull-backs of at most the middle change", {"10"}, {{"102", pullBack}}, false, 0,
         [](int sub, double v, double t) { return sub != 102 || v <= t; }, pullBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonArray kinds;
        for (const QString& k : c.kinds)
            kinds.append(k);
        backend::SignedRequest r;
        r.path = QStringLiteral("/stareChange/list");
        r.base = {{QStringLiteral("sid"), QStringLiteral("sid-1")}};
        r.buzz = {{QStringLiteral("marketType"), QStringLiteral("HK")},
                  {QStringLiteral("limit"), 500},
                  {QStringLiteral("changeTypeList"), kinds}};
        if (c.thresholdsAsText)
            r.buzz.insert(QStringLiteral("changeTypeSubMap"),
                          QString::fromUtf8(QJsonDocument(c.thresholds).toJson(QJsonDocument::Compact)));
        else if (!c.thresholds.isEmpty())
            r.buzz.insert(QStringLiteral("changeTypeSubMap"), c.thresholds);
        if (c.since > 0)
            r.buzz.insert(QStringLiteral("sinceId"), QString::number(c.since));
        const QJsonArray data = backend::HttpsService::envelope(list(r)).value(u"data").toArray();
        QStringList answered;
        for (const QJsonValue& v : data)
            answered << v.toObject().value(u"id").toString();
        // The events the request allows, newest first, found from the kept records.
        QStringList expected;
        for (auto it = tracking->events().crbegin(); it != tracking->events().crend() && expected.size() < 500; ++it) {
            const backend::TrackingEvent& e = *it;
            if (e.market != 0 || !c.kinds.contains(QString::number(e.changeType)) || (c.since > 0 && e.serial >= c.since))
                continue;
            bool passes = true;
            for (int i = 0; i < e.conditionCount && c.passes; ++i)
                passes = passes && c.passes(e.conditions[size_t(i)].subCode, e.conditions[size_t(i)].value, c.threshold);
            if (passes)
                expected << e.id();
        }
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(answered, expected);
    }
}
