// Broker suggestions of the monitor window's fields: digits list seats with names, names list
// names, an empty text closes, Return picks the first, Up and Down stop at the ends, and what a
// pick puts into each field.
#include "proto/basic_data.pb.h"
#include "quote/model/BrokerSearch.h"

#include <gtest/gtest.h>

namespace {

class Suggestions : public testing::Test {
protected:
    BrokerSearch search;
    void SetUp() override
    {
        QVTradeBrokers::Table table;
        const auto add = [&](const char* code, const char* zh, const char* en, const char* spell) {
            auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
            vo->set_code(code);
            vo->set_brokercode(code);
            vo->set_name(zh);
            vo->set_nametd(zh);
            vo->set_nameen(en);
            vo->set_cnspellabbr(spell);
            table.insert(QString::fromLatin1(code), vo);
        };
        add("1021", "砚池证券", "YANCHI SECURITIES", "YCZQ");
        add("1022", "砚池证券", "YANCHI SECURITIES", "YCZQ"); // a second seat of the same broker
        add("1146", "岫云证券", "XIUYUN SECURITIES", "XYZQ");
        add("2237", "北辰启明证券", "BEICHEN QIMING SECURITIES", "BCQMZQ");
        search.records = BrokerSearch::recordsOf(table);
    }
    QStringList codes() const
    {
        QStringList out;
        for (const auto& r : search.dataArray)
            out << QString::fromStdString(r->code());
        return out;
    }
};

TEST_F(Suggestions, DigitsNamesAndEmptyText)
{
    EXPECT_EQ(search.textChanged(BrokerSearch::SearchField, QStringLiteral("102")), u"102");
    EXPECT_TRUE(search.isNumStr);
    EXPECT_TRUE(codes().contains(u"1021"));
    EXPECT_TRUE(codes().contains(u"1022"));
    EXPECT_FALSE(codes().contains(u"2237"));
    EXPECT_TRUE(search.isOpen());
    EXPECT_EQ(search.selectRow, 0);

    search.textChanged(BrokerSearch::SearchField, QStringLiteral("岫云"));
    EXPECT_FALSE(search.isNumStr);
    EXPECT_EQ(codes(), QStringList{"1146"});

    // The broker name field lists names only, also for digits.
    search.textChanged(BrokerSearch::BrokerNameField, QStringLiteral("1146"));
    EXPECT_FALSE(search.isNumStr);
    EXPECT_FALSE(codes().contains(u"1146"));

    search.textChanged(BrokerSearch::SearchField, QString());
    EXPECT_FALSE(search.isOpen());

    // A seat field keeps digits only, at most four.
    EXPECT_EQ(search.textChanged(BrokerSearch::FirstSeatField, QStringLiteral("11,4a67")), u"1146");
    EXPECT_EQ(BrokerSearch::widthFactor(BrokerSearch::FirstSeatField), 3);
    EXPECT_EQ(BrokerSearch::widthFactor(BrokerSearch::SearchField), 1);
}

TEST_F(Suggestions, KeyboardStopsAtTheEnds)
{
    search.textChanged(BrokerSearch::SearchField, QStringLiteral("1"));
    const int n = int(search.dataArray.size());
    ASSERT_GE(n, 2);
    search.moveUp();
    EXPECT_EQ(search.selectRow, 0);
    for (int i = 0; i < n + 2; ++i)
        search.moveDown();
    EXPECT_EQ(search.selectRow, n - 1);
    EXPECT_EQ(search.returnRow(), n - 1);
    search.selectRow = -1;
    EXPECT_EQ(search.returnRow(), 0); // Return with no row selected picks the first
    search.moveDown();
    EXPECT_EQ(search.selectRow, -1);
    search.textChanged(BrokerSearch::SearchField, QStringLiteral("9999"));
    EXPECT_FALSE(search.returnRow());
}

TEST_F(Suggestions, WhatAPickFills)
{
    search.textChanged(BrokerSearch::SearchField, QStringLiteral("1022"));
    ASSERT_FALSE(search.dataArray.isEmpty());
    auto p = search.pick(0, QStringLiteral("1022"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->fieldText, u"1022 砚池证券");
    EXPECT_EQ(p->selectedSeat, u"1022");
    EXPECT_EQ(p->seatList.size(), 2); // every seat of that name
    EXPECT_FALSE(search.isOpen());

    search.localizedType = 2;
    search.textChanged(BrokerSearch::BrokerNameField, QStringLiteral("XIUYUN"));
    ASSERT_FALSE(search.dataArray.isEmpty());
    p = search.pick(0, QStringLiteral("XIUYUN"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->fieldText, u"XIUYUN SECURITIES");
    EXPECT_EQ(p->brokerCode, u"1146");
    EXPECT_TRUE(p->seatList.isEmpty()); // the supervision tab's list is not touched

    search.textChanged(BrokerSearch::SecondSeatField, QStringLiteral("2237"));
    ASSERT_FALSE(search.dataArray.isEmpty());
    p = search.pick(0, QStringLiteral("2237"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->fieldText, u"2237");
    EXPECT_EQ(p->brokerCode, u"2237");
    EXPECT_FALSE(search.pick(5, QString()));
}

} // namespace
