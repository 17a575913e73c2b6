// The broker monitor style list: the stored format, the seat filter and seat targets, the broker
// name check, duplicates, editing, deleting and the house-broker default.
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/basic_data.pb.h"
#include "quote/model/BrokerMonitorStyles.h"

#include <gtest/gtest.h>

namespace {

class MonitorStyles : public testing::Test {
protected:
    // The provider set in SetUp reads this field at each call, so a test can change or clear the
    // account midway.
    QString account = QStringLiteral("60000001");
    BrokerMonitorStyles form;
    QStringList warnings;
    int posted = 0;

    void SetUp() override
    {
        // The preferences are static and shared by all tests in the process, so they are emptied
        // before the account and house broker are set.
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([this] { return account; });
        QVPreferenceManager::setHouseBrokerNumber(QStringLiteral("1021"));
        QVNotificationCenter::defaultCenter().addObserver(nullptr, BrokerMonitorStyles::kAlterSetKey,
                                                          [this](const QVNotification&) { ++posted; });
        const auto add = [&](const char* code, const char* zh, const char* en) {
            auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
            vo->set_code(code);
            // Seat code and broker code are the same here, so a stored target such as 岫云证券--1146
            // does not show which of the two it was built from.
            vo->set_brokercode(code);
            vo->set_name(zh);
            vo->set_nameen(en);
            form.brokerNames.insert(QString::fromLatin1(code), vo);
        };
        add("1021", "砚池证券", "YANCHI SECURITIES");
        add("1146", "岫云证券", "XIUYUN SECURITIES");
        form.onWarning = [this](const QString& w) { warnings << w; };
    }
    void TearDown() override
    {
        // The observer and the account provider both capture `this`. They have to be dropped here,
        // before the fixture is destroyed, or a later call would reach a dead object.
        QVNotificationCenter::resetForTesting();
        QVPreferenceManager::resetForTesting();
    }
    QStringList targets() const
    {
        // Reads the stored list, not form.setStyleArr, so a save that changed only the form would
        // show up as a failure.
        QStringList out;
        for (const auto& s : BrokerMonitorStyles::storedStyles())
            out << s.target;
        return out;
    }
    bool saveSeats(const char* f, const char* s)
    {
        // Only the mode and the two seats are set. An edit in progress stays in progress, so the
        // same helper adds an entry or overwrites the one being edited.
        form.brokerMode = false;
        form.firstSeat = QString::fromUtf8(f);
        form.secondSeat = QString::fromUtf8(s);
        return form.save();
    }
};

TEST(MonitorStyleRules, SeatFilterAndTargets)
{
    // Non-digits are dropped first, which leaves 12345, and the result is then cut to four digits.
    EXPECT_EQ(BrokerMonitorStyles::filterSeatText(QStringLiteral("12,3a45")), u"1234");
    EXPECT_EQ(BrokerMonitorStyles::filterSeatText(QStringLiteral("ab")), u"");
    // A seat number needs exactly four digits, and an empty second seat means a single seat. Two
    // equal seats collapse to one, so 0120 and 0120 give 0120, not 0120~0120. A refusal gives an
    // empty target together with a warning.
    struct Case {
        const char* first;
        const char* second;
        const char* target;
        const char* warning;
    } cases[] = {
        {"0120", "0120", "0120", ""},
        {"0001", "0003", "0001~0003", ""},
        {"0135", "0120", "", "您的第一个席位号大于第二个席位号。"},
        {"0135", "", "0135", ""},
        {"123", "", "", "您输入的席位号非法，请重新输入。"},
        {"0123", "12", "", "您输入的席位号非法，请重新输入。"},
        {"", "", "", "您的第一个席位号为空。"},
        {"", "0123", "", "您的第一个席位号为空。"},
    };
    for (const Case& c : cases) {
        QString warning;
        EXPECT_EQ(BrokerMonitorStyles::seatTarget(QString::fromUtf8(c.first), QString::fromUtf8(c.second), &warning),
                  QString::fromUtf8(c.target))
            << c.first << "~" << c.second;
        // `warning` starts empty in each round, so this also checks that an accepted pair leaves
        // it empty.
        EXPECT_EQ(warning, QString::fromUtf8(c.warning)) << c.first << "~" << c.second;
    }
}

TEST(MonitorStyleRules, StoredFormatAndSeatMatching)
{
    // An entry is a target, a style list and a kind. The style list holds bold, then the text,
    // border and background colours, so #55C1FF in the last place is read back as bgColor.
    const QVariant stored = QVariantList{QStringLiteral("0120~0135"),
                                         QVariantList{true, QStringLiteral("#FF8200"), QStringLiteral("#######"),
                                                      QStringLiteral("#55C1FF")},
                                         QStringLiteral("1")};
    const BrokerMonitorStyle s = BrokerMonitorStyle::fromVariant(stored);
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.bgColor, u"#55C1FF");
    // Loading and storing must give back the same value, or saving one entry would alter the
    // others in the list.
    EXPECT_EQ(s.toVariant(), stored);
    EXPECT_TRUE(s.matchesSeat(QStringLiteral("0120")));
    EXPECT_TRUE(s.matchesSeat(QStringLiteral("0135")));
    EXPECT_FALSE(s.matchesSeat(QStringLiteral("0136")));
    // A broker target is split at "--" into name and code. Its empty style list is accepted and
    // reported through hasStyle, and the entry matches no seat by number, not even the 1021 it
    // carries.
    const BrokerMonitorStyle broker = BrokerMonitorStyle::fromVariant(
        QVariantList{QStringLiteral("砚池证券--1021"), QVariantList{}, QStringLiteral("0")});
    EXPECT_EQ(broker.displayName(), u"砚池证券");
    EXPECT_EQ(broker.brokerCode(), u"1021");
    EXPECT_FALSE(broker.hasStyle);
    EXPECT_FALSE(broker.matchesSeat(QStringLiteral("1021")));
}

TEST_F(MonitorStyles, DefaultThenSaveEditDelete)
{
    // Nothing stored: the house broker in orange.
    form.load();
    ASSERT_EQ(form.setStyleArr.size(), 1);
    EXPECT_EQ(form.setStyleArr[0].target, QStringLiteral("瑞曦证券--1021"));
    EXPECT_EQ(form.setStyleArr[0].textColor, u"#FF8200");
    EXPECT_EQ(form.setStyleArr[0].borderColor, BrokerMonitorStyles::kNoColor);

    // Broker names must match a record in the page's language.
    for (const char* name : {"", "不存在证券", "YANCHI SECURITIES"}) {
        form.brokerMode = true;
        form.brokerText = QString::fromUtf8(name);
        EXPECT_FALSE(form.save()) << name;
    }
    EXPECT_EQ(warnings, (QStringList{"券商名称不正确", "券商名称不正确", "券商名称不正确"}));
    warnings.clear();
    form.brokerText = QStringLiteral("岫云证券"); // typed without a pick: takes the record's code
    form.needBold = true;
    form.txtColorStr = QStringLiteral("#EE210A");
    ASSERT_TRUE(form.save());
    // The count is still 1 after a load, three refused saves and one accepted save, so only the
    // accepted one posted.
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(form.needBold); // the form was reset
    ASSERT_TRUE(saveSeats("0120", "0120"));
    EXPECT_EQ(targets(), (QStringList{"瑞曦证券--1021", "岫云证券--1146", "0120"}));

    // A duplicate target is refused when adding, allowed when editing.
    EXPECT_FALSE(saveSeats("0120", ""));
    EXPECT_EQ(warnings, QStringList{"设置列表中已有重复对象。"});
    EXPECT_EQ(form.firstSeat, u"0120"); // the form keeps its contents
    // Index 1 is the 岫云证券 entry, since new entries are appended after the default.
    ASSERT_TRUE(form.edit(1));
    EXPECT_TRUE(form.isEditing());
    EXPECT_EQ(form.brokerText, u"岫云证券");
    EXPECT_EQ(form.brokerCode, u"1146");
    EXPECT_TRUE(form.needBold);
    EXPECT_EQ(form.txtColorStr, u"#EE210A");
    // The seat entry takes the place of the broker entry at index 1, which leaves 0120 in the list
    // twice.
    ASSERT_TRUE(saveSeats("0120", ""));
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(targets(), (QStringList{"瑞曦证券--1021", "0120", "0120"}));

    // A range fills both seat fields when edited.
    ASSERT_TRUE(form.edit(2));
    // Only the second seat is set, because edit(2) has already put 0120 into the first. The saved
    // target 0120~0135 is split again by the next edit.
    form.secondSeat = QStringLiteral("0135");
    ASSERT_TRUE(form.save());
    ASSERT_TRUE(form.edit(2));
    EXPECT_EQ(form.firstSeat, u"0120");
    EXPECT_EQ(form.secondSeat, u"0135");
    form.reset();

    // Deleting every entry stores an empty list: the default does not come back.
    while (!BrokerMonitorStyles::storedStyles().isEmpty())
        ASSERT_TRUE(form.remove(0));
    EXPECT_TRUE(form.setStyleArr.isEmpty());
    // A valid value holding an empty list differs from a key that was never stored, and only the
    // latter brings the default.
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(BrokerMonitorStyles::kStyleKey).isValid());
    EXPECT_FALSE(form.remove(0));
}

TEST_F(MonitorStyles, WithoutAnAccountNothingIsStored)
{
    account.clear();
    form.load();
    // Without an account even the house-broker default is left out.
    EXPECT_TRUE(form.setStyleArr.isEmpty());
    // The save reports success and posts its notification although nothing reaches the store, so a
    // true result does not prove that the entry was kept.
    EXPECT_TRUE(saveSeats("0001", "0003"));
    EXPECT_TRUE(BrokerMonitorStyles::storedStyles().isEmpty());
    EXPECT_EQ(posted, 1);
}

} // namespace
