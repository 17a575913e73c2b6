// The option screener's conditions without widgets: picker choices to record texts, the history
// of underlyings, the per-account record read back after a restart (bad records skipped), and
// the option plan it saves, read back by the plan reader of the strategy centre.
#include "analysis/model/options/QVOptionCombinConditions.h"
#include "analysis/model/options/screener/QVUsOptionScreenerState.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/member_settings.pb.h"
#include "models/strategy/QVStrataryMyPlanModel.h"
#include "models/strategy/QVStrategyReqHandler.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace optionscreenerstatetest {

using State = QVUsOptionScreenerState;

// The name is the code plus " Inc" and the data type is the text "20000". Tests below compare with
// these exact values, for instance "A6 Inc" in the record and "AAPL Inc" in the plan, so a change
// here has to be carried into their expectations.
QVStockItem us(const QString& code)
{
    return QVStockItem::itemWithCode(code, code + QStringLiteral(" Inc"), QStringLiteral("20000"));
}

// Reduces the history to its codes in list order, so one comparison checks both content and order.
QStringList codes(const State& s)
{
    QStringList out;
    for (const QVStockItem& i : s.historyItems())
        out << i.securityCode();
    return out;
}

// Starts each test with account 70000109 current and no screener record stored for it, so that a
// test sees just what it saved itself.
class OptionScreenerState : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        // The account has to be set before the removal below, because the record belongs to the
        // current account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000109"); });
        // The reset above does not clear stored records: the restart test reads one back after the
        // same call. Hence the explicit removal.
        QVPreferenceManager::removePreferenceValueByKey(State::kPreferenceKey);
    }
    void TearDown() override
    {
        // Runs while an account is still set, and removes the record of whichever one is current.
        // The restart test ends on 70000110, so the record it saved for 70000109 is left to the
        // removal in SetUp.
        QVPreferenceManager::removePreferenceValueByKey(State::kPreferenceKey);
        QVPreferenceManager::setCurrentAccountProvider({});
    }
};

TEST_F(OptionScreenerState, PickerChoicesBecomeRecordTextsOnlyWhenTheyChange)
{
    struct Case {
        const char* id;
        quint64 index;
        bool changed;
        const char* stored; // the record's text after the choice (nullptr: key absent)
    };
    // The rows build on each other and their order matters. Index 0 for the mode changes nothing
    // in the first row, as a new state is already there, but in the third row it follows index 1,
    // so it counts as a change and stores "kModeTagKey" instead of removing the key.
    const Case cases[] = {
        {"kModeTypeKey", 0, false, nullptr}, // already tag mode: nothing to store
        {"kModeTypeKey", 1, true, "kModeListKey"},
        {"kModeTypeKey", 0, true, "kModeTagKey"},
        {"kTypeKey", 2, true, "kPutTypeKey"},
        {"kTypeKey", 2, false, "kPutTypeKey"},
        {"kTypeKey", 1, true, "kCallTypeKey"},
        {"kTypeKey", 0, true, ""}, // "all" is the empty text
        {"kPriceTypeKey", 1, true, "kPriceInTypeKey"},
        {"kPriceTypeKey", 2, true, "kPriceOutTypeKey"},
        {"kPriceTypeKey", 0, true, ""},
        {"kOtherKey", 1, false, nullptr},
    };
    // One state serves the whole table, so each row starts from the choice the rows before it
    // left.
    State s;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.index));
        EXPECT_EQ(s.applyConditionChange(QString::fromLatin1(c.id), c.index), c.changed);
        const QVariant v = s.conditionInfo().value(QString::fromLatin1(c.id));
        if (c.stored) {
            // The type is checked first because an absent key gives an invalid QVariant, whose
            // toString() is also empty. Without this check the rows expecting "" would pass even
            // if nothing had been stored.
            ASSERT_EQ(v.typeId(), QMetaType::QString);
            EXPECT_EQ(v.toString(), QString::fromLatin1(c.stored));
        } else {
            // Covers both a choice that changes nothing and an unknown picker id: neither may
            // leave a key in the record.
            EXPECT_FALSE(v.isValid());
        }
    }
    // The last row of each picker chooses index 0, so the three getters must be back at 0 here.
    EXPECT_EQ(s.listType(), 0u);
    EXPECT_EQ(s.callOrPutType(), 0u);
    EXPECT_EQ(s.priceType(), 0u);
}

TEST_F(OptionScreenerState, HistoryKeepsEightNewestFirstAndSwapsAKnownOneWithTheFirst)
{
    State s;
    s.pushItemToHistoryArray(us("A1"));
    s.pushItemToHistoryArray(us("A1")); // the only entry again: nothing moves
    EXPECT_EQ(codes(s), QStringList{"A1"});
    // A2 to A8 fill the list to exactly eight entries, so nothing is dropped yet.
    for (int i = 2; i <= 8; ++i)
        s.pushItemToHistoryArray(us(QStringLiteral("A%1").arg(i)));
    EXPECT_EQ(codes(s), (QStringList{"A8", "A7", "A6", "A5", "A4", "A3", "A2", "A1"}));
    // A ninth drops the eighth (index 7) and enters first.
    s.pushItemToHistoryArray(us("A9"));
    EXPECT_EQ(codes(s), (QStringList{"A9", "A8", "A7", "A6", "A5", "A4", "A3", "A2"}));
    // The one at index 3 again swaps with index 0; the others keep their places.
    s.pushItemToHistoryArray(us("A6"));
    // A swap differs from a move to the front: A9 goes to index 3, where A6 was, while a move
    // would have given A6, A9, A8, A7.
    EXPECT_EQ(codes(s), (QStringList{"A6", "A8", "A7", "A9", "A5", "A4", "A3", "A2"}));

    s.writeHistoryToRecord();
    const QVariantList entries = s.conditionInfo().value(State::kStockItemsInfoKey).toList();
    // Stops the test here on a wrong size, since first() below must not be called on an empty
    // list.
    ASSERT_EQ(entries.size(), 8);
    const QVariantMap first = entries.first().toMap();
    EXPECT_EQ(first.value(State::kStockItemCodeKey).toString(), u"A6");
    EXPECT_EQ(first.value(State::kStockItemNameKey).toString(), u"A6 Inc");
    EXPECT_EQ(first.value(State::kStockItemDataTypeKey).toString(), u"20000");
}

TEST_F(OptionScreenerState, RecordSurvivesARestartPerAccount)
{
    {
        // This state is gone at the end of the block, so what the later one knows must have come
        // through the preference store.
        State s;
        s.readConditionsInfoFromPreference();
        s.pushItemToHistoryArray(us("NVDA"));
        s.pushItemToHistoryArray(us("TSLA"));
        // Puts the history into the record before the save, which stores the record.
        s.writeHistoryToRecord();
        s.applyConditionChange(State::kModeTypeKey, 1);
        s.applyConditionChange(State::kTypeKey, 2);
        s.applyConditionChange(State::kPriceTypeKey, 1);
        s.setDueDate(QStringLiteral("2027-01-15"));
        s.setStrikeCount(16);
        s.saveConditionsToPreference();
    }
    QVPreferenceManager::resetForTesting(); // the program starts again
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000109"); });
    State back;
    // The record is loaded first; the two restore calls then derive the history and the picker
    // values from it.
    back.readConditionsInfoFromPreference();
    back.restoreHistoryItems();
    back.restoreConditionValues();
    EXPECT_EQ(codes(back), (QStringList{"TSLA", "NVDA"}));
    EXPECT_EQ(back.historyItems().first().name(), u"TSLA Inc");
    // The stored texts turn back into picker indexes: "kModeListKey" to 1, "kPutTypeKey" to 2 and
    // "kPriceInTypeKey" to 1.
    EXPECT_EQ(back.listType(), 1u);
    EXPECT_EQ(back.callOrPutType(), 2u);
    EXPECT_EQ(back.priceType(), 1u);
    EXPECT_EQ(back.dueDate(), u"2027-01-15");
    // The count is set as the number 16 but is read back as text.
    EXPECT_EQ(back.strikeCount(), u"16");

    // Another account has a record of its own.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000110"); });
    State other;
    other.readConditionsInfoFromPreference();
    EXPECT_TRUE(other.conditionInfo().isEmpty());
    // An empty record is never written.
    other.saveConditionsToPreference();
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(State::kPreferenceKey).isValid());
}

TEST_F(OptionScreenerState, ASaveKeepsWhatTheCombinationPageStoredMeanwhile)
{
    State screener;
    // Read before the combination page stores anything, so this copy of the record does not know
    // of AMD when it is saved again below.
    screener.readConditionsInfoFromPreference();
    screener.applyConditionChange(State::kTypeKey, 2);
    screener.saveConditionsToPreference();
    // The combination page reads the same record and stores a searched underlying.
    QVOptionCombinConditions combin;
    combin.readFromPreference();
    // No save call follows on this object: the push itself stores the history.
    combin.pushItemToHistory(us("AMD"));
    // The screener's next choice leaves the combination page's history alone.
    screener.applyConditionChange(State::kPriceTypeKey, 1);
    screener.saveConditionsToPreference();
    const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(State::kPreferenceKey).toMap();
    const QVariantList history = stored.value(State::kStockItemsInfoKey).toList();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].toMap().value(State::kStockItemCodeKey).toString(), u"AMD");
    EXPECT_EQ(stored.value(State::kTypeKey).toString(), u"kPutTypeKey");
    EXPECT_EQ(stored.value(State::kPriceTypeKey).toString(), u"kPriceInTypeKey");
    // A new underlying of its own joins the stored history.
    screener.reloadStoredHistory();
    screener.pushItemToHistoryArray(us("TSLA"));
    screener.writeHistoryToRecord();
    screener.saveConditionsToPreference();
    EXPECT_EQ(codes(screener), (QStringList{"TSLA", "AMD"}));
    const QVariantList both = QVPreferenceManager::getPreferenceValueByKey(State::kPreferenceKey)
                                  .toMap().value(State::kStockItemsInfoKey).toList();
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].toMap().value(State::kStockItemCodeKey).toString(), u"TSLA");
    EXPECT_EQ(both[1].toMap().value(State::kStockItemCodeKey).toString(), u"AMD");
}

TEST_F(OptionScreenerState, BadRecordsAndEntriesAreSkipped)
{
    // Takes QVariants rather than strings so that a row can pass a number or an invalid value for
    // a field.
    const auto entry = [](const QVariant& code, const QVariant& name, const QVariant& type) {
        return QVariantMap{{State::kStockItemCodeKey, code}, {State::kStockItemNameKey, name}, {State::kStockItemDataTypeKey, type}};
    };
    struct Case {
        const char* what;
        QVariant stored;
        QStringList history;
        quint64 callOrPut;
    };
    // In the mixed row AAPL and AMD remain: a missing name is accepted, while an empty or numeric
    // code, an empty data type and a bare string in place of a map drop the entry. One bad entry
    // does not discard its neighbours. The type stored as the number 2 is ignored and reads as 0,
    // whereas the text "kPutTypeKey" in the last row gives 2.
    const Case cases[] = {
        {"not a dictionary", QVariant(QStringLiteral("kPutTypeKey")), {}, 0},
        {"empty dictionary", QVariant(QVariantMap{}), {}, 0},
        {"history not an array", QVariant(QVariantMap{{State::kStockItemsInfoKey, QStringLiteral("AAPL")}}), {}, 0},
        {"entries of the wrong kind",
         QVariant(QVariantMap{{State::kStockItemsInfoKey,
                               QVariantList{entry("AAPL", "Apple", "20000"), QStringLiteral("MSFT"),
                                            entry("", "empty code", "20000"), entry("IBM", "no data type", ""),
                                            entry(42, "numeric code", "20000"), entry("AMD", QVariant(), "20000")}},
                              {State::kTypeKey, 2},
                              {State::kModeTypeKey, QStringLiteral("")}}),
         {"AAPL", "AMD"},
         0},
        {"a put record", QVariant(QVariantMap{{State::kTypeKey, QStringLiteral("kPutTypeKey")}}), {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State s;
        // Hands the value over directly, so malformed records need not pass through the preference
        // store.
        s.readConditionsInfo(c.stored);
        s.restoreHistoryItems();
        s.restoreConditionValues();
        EXPECT_EQ(codes(s), c.history);
        EXPECT_EQ(s.callOrPutType(), c.callOrPut);
        EXPECT_EQ(s.listType(), 0u);
        EXPECT_FALSE(s.conditionInfo().contains(State::kModeTypeKey)); // an empty text is not taken
    }
}

TEST_F(OptionScreenerState, PlanCarriesTheConditionsAndReadsBackAsTheyWere)
{
    State s;
    s.applyConditionChange(State::kModeTypeKey, 1);
    s.applyConditionChange(State::kTypeKey, 1);
    s.applyConditionChange(State::kPriceTypeKey, 2);
    s.setDueDate(QStringLiteral("2027-01-22"));
    s.setStrikeCount(8);
    // The picker values go into the plan as index texts, not as the record's key texts: type 1
    // becomes "1", not "kCallTypeKey". The whole object is compared, so an additional key would
    // fail too.
    const QJsonObject dict = s.planConditions(us("AAPL"));
    EXPECT_EQ(dict, (QJsonObject{{"ZG", "AAPL"}, {"ZGNAME", "AAPL Inc"}, {"usListType", "1"}, {"callType", "1"},
                                 {"usOptionDQR", "2027-01-22"}, {"priceType", "2"}, {"strikeCount", "8"}}));

    // A new plan has no id; an edited one sends its id. Both are pick type "8".
    const MemberStockPickPlanSetRequest fresh = State::saveRequest(QStringLiteral("Calls out"), QString(), dict);
    EXPECT_FALSE(fresh.id().size());
    EXPECT_EQ(fresh.name(), "Calls out");
    EXPECT_EQ(fresh.picktype(), "8");
    EXPECT_TRUE(fresh.plandesc().empty());
    const MemberStockPickPlanSetRequest edited = State::saveRequest(QStringLiteral("Calls out"), QStringLiteral("77"), dict);
    EXPECT_EQ(edited.id(), "77");
    const QByteArray text = QByteArray::fromStdString(edited.pickindexinfo());
    // The conditions travel as compact JSON on a single line.
    EXPECT_FALSE(text.contains('\n'));
    // Compared after parsing, so the order of keys in the text does not matter.
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), dict);

    // The plan list's reader finds the same conditions again.
    QVStrataryMyPlanModel plan = QVStrataryMyPlanModel::fromRecord(
        {{"id", "77"}, {"name", "Calls out"}, {"pickType", "8"}, {"pickIndexInfo", QString::fromUtf8(text)}});
    // The reader turns the three picker texts back into numbers, but leaves the due date and
    // strike count as texts.
    const QVStrategyReqHandler::OptionPlanSettings read = QVStrategyReqHandler::getItemFromPlanModel(plan);
    EXPECT_EQ(read.listType, 1u);
    EXPECT_EQ(read.callType, 1u);
    EXPECT_EQ(read.priceType, 2u);
    EXPECT_EQ(read.dueDateStr, u"2027-01-22");
    EXPECT_EQ(read.strikeCountStr, u"8");

    // Without an underlying, and with the record's texts unset: no "ZG", empty texts.
    State bare;
    const QJsonObject none = bare.planConditions(std::nullopt);
    EXPECT_FALSE(none.contains(u"ZG"));
    EXPECT_FALSE(none.contains(u"ZGNAME"));
    // toString() returns its default when the value is missing or not a string, so "unset" would
    // show up here if the key were absent. The check therefore proves that the key is present with
    // an empty text.
    EXPECT_EQ(none.value(u"usOptionDQR").toString(QStringLiteral("unset")), u"");
    EXPECT_EQ(none.value(u"strikeCount").toString(QStringLiteral("unset")), u"");
    EXPECT_EQ(none.value(u"callType").toString(), u"0");
}

} // namespace optionscreenerstatetest
