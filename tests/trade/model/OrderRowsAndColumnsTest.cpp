// Order and deal rows filled from list answers and futures messages, and the column catalogue.
#include "proto/futures_trade.pb.h"
#include "trade/model/orders/OrderColumnModel.h"
#include "trade/model/orders/OrderRowRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using qv::OrderColumnModel;
namespace rows = qv::orderrows;

namespace {
QJsonObject rowsJson(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

TEST(OrderRows, FillsNamedFieldsConvertsKindsAndIgnoresTheRest)
{
    const UserTradeModel row = rows::rowFromJson(rowsJson(R"({
        "stockCode": "00700.HK", "stockName": "腾讯", "entrustPrice": 320.5, "entrustAmount": 1000,
        "canBeCanceled": "1", "fromSourceType": "1900010", "originalEntrustTime": 1718000000123,
        "securityType": "3", "notAField": "x", "fareVo": "junk", "status": null, "hasFareVo": true})"));
    EXPECT_EQ(row.stockCode(), u"00700.HK");
    EXPECT_EQ(row.codeShowed(), u"00700");
    EXPECT_EQ(row.entrustPrice(), u"320.5");
    EXPECT_EQ(row.entrustAmount(), u"1000");
    EXPECT_EQ(row.canBeCanceled(), 1);
    EXPECT_EQ(row.fromSourceType(), 1900010);
    EXPECT_EQ(row.originalEntrustTime(), 1718000000123);
    EXPECT_EQ(row.securityType(), 3);
    EXPECT_TRUE(row.status().isEmpty());
    EXPECT_EQ(row.canBeUpdated(), 0);
    EXPECT_TRUE(row.hasFareVo());
    EXPECT_EQ(row.fareVo(), FareModel());
}

TEST(OrderRows, UnixTimesOfThirteenAndTenDigitsAreTheSameInstant)
{
    const auto ms = rows::instantOfUnixTime(1718000000000);
    const auto s = rows::instantOfUnixTime(1718000000);
    EXPECT_TRUE(ms.isValid());
    EXPECT_EQ(ms, s);
    EXPECT_FALSE(rows::instantOfUnixTime(0).isValid());
    // A 12-digit number is seconds, not milliseconds.
    EXPECT_EQ(rows::instantOfUnixTime(171800000000).toSecsSinceEpoch(), 171800000000);
}

TEST(OrderRows, FeeListFillsFieldsByCodeLaterEntriesWin)
{
    bool any = false;
    const FareModel fare = rows::fareFromList(QJsonArray{
        QJsonObject{{"fareType", "0"}, {"fare", "3.00"}}, QJsonObject{{"fareType", "8"}, {"fare", "0.01"}},
        QJsonObject{{"fareType", "t"}, {"fare", "5.5"}}, QJsonObject{{"fareType", "0"}, {"fare", "4.00"}},
        QJsonObject{{"fareType", "z"}, {"fare", "9"}}, QJsonObject{{"fareType", 1}, {"fare", 1.2}}}, &any);
    EXPECT_TRUE(any);
    EXPECT_EQ(fare.fare0, u"4.00");
    EXPECT_EQ(fare.fare1, u"1.2");
    EXPECT_EQ(fare.fare8, u"0.01");
    EXPECT_EQ(fare.faret, u"5.5");
    EXPECT_TRUE(fare.fare2.isEmpty());
    rows::fareFromList(QJsonArray{QJsonObject{{"fareType", "q"}, {"fare", "1"}}}, &any);
    EXPECT_FALSE(any);
}

TEST(OrderRows, FuturesRowsCarryOnlyTheirOwnFields)
{
    SpOrderVo vo;
    vo.set_stockcode("HSI2601");
    vo.set_status("7");
    vo.set_canbecanceled(1);
    vo.set_orderoptions(1);
    vo.set_validtime("20260130");
    vo.set_entrustbs("2");
    const UserTradeModel row = rows::rowFromSpOrderVo(vo);
    EXPECT_EQ(row.stockCode(), u"HSI2601");
    EXPECT_EQ(row.status(), u"7");
    EXPECT_EQ(row.canBeCanceled(), 1);
    EXPECT_EQ(row.orderOptions(), 1);
    EXPECT_TRUE(row.enableAmount().isEmpty());
    EXPECT_TRUE(row.sessionType().isEmpty());
    EXPECT_EQ(row.fromSourceType(), 0);
    EXPECT_FALSE(rows::spOrderVoDictionary(vo).contains("validTime"));
}

TEST(OrderRows, StatusGroupsOriginsSessionsAndSides)
{
    struct Case {
        const char* status;
        bool dealt, waiting;
    };
    for (const Case& c : {Case{"5", true, false}, Case{"8", true, false}, Case{"6", false, false},
                          Case{"0", false, true}, Case{"7", false, true}, Case{"A", false, true},
                          Case{"E", false, true}, Case{"H", false, true}, Case{"9", false, false},
                          Case{"X", false, false}, Case{"", false, false}}) {
        EXPECT_EQ(rows::isDealtStatus(c.status), c.dealt) << c.status;
        EXPECT_EQ(rows::isWaitingStatus(c.status), c.waiting) << c.status;
    }
    EXPECT_TRUE(rows::isFromConditionOrder(1900000));
    EXPECT_TRUE(rows::isFromConditionOrder(1999999));
    EXPECT_FALSE(rows::isFromConditionOrder(2000000));
    EXPECT_FALSE(rows::isFromConditionOrder(1899999));
    EXPECT_TRUE(rows::isFromGridOrder(1900010));
    EXPECT_EQ(rows::sessionTypeKey("1"), u"盘中+盘前盘后");
    EXPECT_EQ(rows::sessionTypeKey("3"), u"仅夜盘");
    for (const char* other : {"", "0", "2"})
        EXPECT_EQ(rows::sessionTypeKey(other), u"仅盘中") << other;

    UserTradeModel row;
    row.setEntrustBs("4");
    row.setEntrustBsDesc("server text");
    rows::fillSideText(row, 0);
    EXPECT_EQ(row.entrustBsDesc(), u"server text");
    rows::fillSideText(row, 2); // English: always built locally
    EXPECT_NE(row.entrustBsDesc(), u"server text");
    EXPECT_EQ(rows::sideTextKey("3"), u"买入");
    EXPECT_EQ(rows::sideTextKey("2"), u"卖出");
}

TEST(OrderColumns, DefaultSetsPerGridAndMarket)
{
    using G = OrderColumnModel::Grid;
    const QStringList hk = OrderColumnModel::defaultIdentifiers(G::Orders, 0);
    ASSERT_EQ(hk.size(), 13);
    EXPECT_EQ(hk.mid(11), (QStringList{"hasAdditionalOrder", "condOrder"}));
    const QStringList us = OrderColumnModel::defaultIdentifiers(G::Orders, 2);
    ASSERT_EQ(us.size(), 14);
    EXPECT_EQ(us.at(12), u"beforeAndAfterSupport");
    const QStringList fut = OrderColumnModel::defaultIdentifiers(G::Orders, 3);
    ASSERT_EQ(fut.size(), 12);
    EXPECT_EQ(fut.at(4), u"validTypeDesc");
    EXPECT_EQ(OrderColumnModel::defaultIdentifiers(G::Deals, 0).last(), u"opponentSeat");
    EXPECT_EQ(OrderColumnModel::defaultIdentifiers(G::Deals, 2).size(), 7);
    const auto futDeals = OrderColumnModel::defaultColumns(G::Deals, 3);
    ASSERT_EQ(futDeals.size(), 6);
    EXPECT_FALSE(OrderColumnModel::defaultIdentifiers(G::Deals, 3).contains("businessBalance"));
    EXPECT_EQ(futDeals.at(4).identifier, u"businessPrice");
    EXPECT_EQ(futDeals.at(4).width, 100);
    EXPECT_TRUE(OrderColumnModel::defaultIdentifiers(G::Deals, 0, true).isEmpty());
    EXPECT_EQ(OrderColumnModel::currentListTab().size(), 18);

    // Width limits follow the created width; the action columns are fixed.
    const auto hkCols = OrderColumnModel::defaultColumns(G::Orders, 0);
    EXPECT_EQ(hkCols.at(5).identifier, u"entrustAmount");
    EXPECT_EQ(hkCols.at(5).minWidth, 76);
    EXPECT_EQ(hkCols.at(5).maxWidth, 196);
    EXPECT_EQ(hkCols.at(4).width, 50);
    EXPECT_EQ(hkCols.at(4).maxWidth, 50);
    EXPECT_EQ(hkCols.at(6).width, 100);
    EXPECT_EQ(hkCols.at(6).cell, OrderColumnModel::Cell::Action);
    const auto futCols = OrderColumnModel::defaultColumns(G::Orders, 3);
    EXPECT_EQ(futCols.at(7).identifier, u"entrustPrice");
    EXPECT_EQ(futCols.at(7).width, 96);
    EXPECT_EQ(futCols.at(7).cell, OrderColumnModel::Cell::Text);
}

TEST(OrderColumns, SavedLayoutsAreAcceptedOnlyWhenWhole)
{
    using G = OrderColumnModel::Grid;
    QStringList ids = OrderColumnModel::defaultIdentifiers(G::Orders, 0);
    std::reverse(ids.begin(), ids.end());
    QStringList widths;
    for (int i = 0; i < ids.size(); ++i)
        widths << QString::number(80 + i) + ".50";
    const QStringList defaults = OrderColumnModel::defaultIdentifiers(G::Orders, 0);

    auto idsOf = [](const QList<OrderColumnModel::Column>& cols) {
        QStringList out;
        for (const auto& c : cols)
            out << c.identifier;
        return out;
    };
    QStringList unknown = ids;
    unknown[3] = "noSuchColumn";
    QStringList usIds = OrderColumnModel::defaultIdentifiers(G::Orders, 2);
    struct Case {
        const char* name;
        QVariantList layout;
        bool restored;
    };
    const Case cases[] = {
        {"whole layout in another order", {QVariant(QVariantList{ids, widths})}, true},
        {"14 identifiers on a Hong Kong view", {QVariant(QVariantList{usIds, widths + QStringList{"90.00"}})}, false},
        {"identifier outside the catalogue", {QVariant(QVariantList{unknown, widths})}, false},
        {"fewer widths than identifiers", {QVariant(QVariantList{ids, widths.mid(1)})}, false},
        {"one empty text", {QVariant(QVariantList{QString()})}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        const auto cols = OrderColumnModel::columnsFromSavedLayout(G::Orders, 0, c.layout);
        EXPECT_EQ(idsOf(cols), c.restored ? ids : defaults) << c.name;
        if (c.restored) {
            EXPECT_EQ(cols.first().title, OrderColumnModel::title(ids.first())) << c.name;
            EXPECT_EQ(cols.first().width, 80) << "96.50 style texts give their integer part";
        }
    }
    // The deal layout is the second entry.
    QStringList dealIds = OrderColumnModel::defaultIdentifiers(G::Deals, 0);
    std::swap(dealIds[0], dealIds[1]);
    const QStringList dealWidths(dealIds.size(), "70.00");
    const auto deals = OrderColumnModel::columnsFromSavedLayout(G::Deals, 0,
                                                                {QVariantList{}, QVariantList{dealIds, dealWidths}});
    EXPECT_EQ(idsOf(deals), dealIds);

    // The fast trade window's preference: entry 2 holds the order grid.
    QVariantList fastCols;
    for (const QString& id : ids)
        fastCols << QVariantMap{{"colName", "x"}, {"width", 88.0}, {"identif", id}};
    const auto fast = OrderColumnModel::columnsFromFastTradeLayout(0, QVariantList{QVariantList{}, fastCols, QVariantList{}});
    EXPECT_EQ(idsOf(fast), ids);
    EXPECT_EQ(idsOf(OrderColumnModel::columnsFromFastTradeLayout(0, QVariant())), defaults);
    EXPECT_EQ(OrderColumnModel::layoutOf(OrderColumnModel::defaultColumns(G::Deals, 1)).at(1).toStringList().first(),
              u"100.00");
}
