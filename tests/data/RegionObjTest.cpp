// The region table: the built-in list, server objects, and what the login window shows.
#include "tests/data/MemberBackendFixture.h"

#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVNetworking.h"
#include "data/member/QVRegionObj.h"

TEST(RegionObj, BuiltInListHasSixteenRegionsInOrder)
{
    const QList<QVRegionObj> list = QVRegionObj::defaultRegionObjes();
    ASSERT_EQ(list.size(), 16);
    EXPECT_EQ(list.first().alpha3Code(), u"CHN");
    EXPECT_EQ(list.first().commonStatus(), u"1");
    EXPECT_EQ(list.last().alpha3Code(), u"GBR");
    // Starts at 1, because only the first region, CHN, carries the common flag.
    for (int i = 1; i < list.size(); ++i)
        EXPECT_EQ(list[i].commonStatus(), u"0") << i;
    const auto find = [&](QStringView code) {
        return *std::find_if(list.begin(), list.end(), [&](const QVRegionObj& r) { return r.alpha3Code() == code; });
    };
    // Canada and the United States share calling code 1, so the three-letter code, not the calling
    // code, tells regions apart.
    EXPECT_EQ(find(u"CAN").telCode(), u"1");
    EXPECT_EQ(find(u"USA").telCode(), u"1");
    EXPECT_EQ(find(u"ATG").telCodeZf(), u"1268");
    EXPECT_EQ(find(u"KOR").nameTc(), u"南韓");
    // The English name is a name, not the common-region flag.
    EXPECT_EQ(find(u"CHN").name(), u"China");
    EXPECT_EQ(find(u"GBR").name(), u"United Kingdom");
}

TEST(RegionObj, MenuTitleAndSubtitles)
{
    struct Case {
        QString telCode;
        QString title;
    };
    // The title pads the code to at least two digits: 1 becomes +01, while 86 and 1268 stay as
    // they are.
    for (const Case& c : {Case{QStringLiteral("1"), QStringLiteral("+01")}, Case{QStringLiteral("86"), QStringLiteral("+86")},
                          Case{QStringLiteral("1268"), QStringLiteral("+1268")}}) {
        QVRegionObj r;
        r.setTelCode(c.telCode);
        EXPECT_EQ(r.menuTitle(), c.title);
    }
    // commonStatus and telCode arrive as JSON numbers and must end up as the texts "0" and "65".
    // QJsonValue::toString() gives a null string for a number, so the conversion has to be
    // explicit.
    QVRegionObj r = QVRegionObj::regionWithDictionary(
        QJsonObject{{"alpha3Code", "SGP"}, {"nameCn", "新加坡"}, {"commonStatus", 0}, {"telCode", 65}});
    EXPECT_EQ(r.subtitle(0), u"新加坡");
    EXPECT_EQ(r.subtitle(1), u"新加坡"); // no traditional name: the simplified one
    EXPECT_EQ(r.subtitle(2), u"新加坡"); // no English name: the simplified one
    EXPECT_EQ(r.commonStatus(), u"0");
    EXPECT_EQ(r.telCode(), u"65");
    EXPECT_TRUE(r.telCodeZf().isNull()); // absent stays absent
}

class RegionList : public membertest::BackendFixture {};

TEST_F(RegionList, ServerListKeepsNumbersAsTextAndTakesTheEnglishName)
{
    httptest::FakeSession session;
    QJsonObject answer;
    bool done = false;
    // The callbacks write to locals by reference, and the wait below keeps those alive until the
    // answer is in. Both callbacks set done, so a failed request also ends the wait and leaves the
    // answer empty.
    QVNetworking::sharedRequest().getDataWithHost(
        QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")),
        QStringLiteral("/dict/country/getTelCodeListV2"), {},
        [&](const QJsonValue& v) {
            answer = v.toObject();
            done = true;
        },
        [&](const qv::HttpError&) { done = true; });
    ASSERT_TRUE(membertest::waitFor([&] { return done; }));
    const QList<QVRegionObj> list = QVRegionObj::regionsFromAnswer(answer);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first().alpha3Code(), u"CHN");
    EXPECT_EQ(list.first().commonStatus(), u"1");
    EXPECT_EQ(list.first().telCode(), u"86");
    EXPECT_EQ(list.first().name(), u"China");
    // With an English name present, subtitle(2) shows it; the fallback to the simplified name is
    // for regions without one.
    EXPECT_EQ(list.first().subtitle(2), u"China");
}
