// The tracking card's condition configuration: the built-in catalogue and its stored text, the
// reading of stored text (sections by id or by position, defaults for empty values, conditions
// kept as stored), and the request values derived from it.
#include "analysis/model/tracking/QVTrackingModels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives a null document, whose array is empty, so broken output shows up
// as a failed comparison further down and not as a parse error here.
QJsonArray parsed(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).array(); }

// sub-code -> stored "value" of a stored configuration text.
QHash<QString, QString> storedValues(const QString& text)
{
    // The hash is flat across sections and conditions, so a sub-code stored twice keeps the value
    // inserted last. A value that is not a JSON string reads as empty text.
    QHash<QString, QString> out;
    for (const QJsonValue& s : parsed(text))
        for (const QJsonValue& c : s[u"list"].toArray())
            for (const QJsonValue& sub : c[u"subList"].toArray())
                out.insert(sub[u"subCode"].toString(), sub[u"value"].toString());
    return out;
}

// Without a value the model holds an absent one, not an empty text, so what it reports then comes
// from its code alone: code 11 yields the request "50".
std::shared_ptr<QVTrackingConditionModel> sub(const QString& code, const std::optional<QString>& value = std::nullopt)
{
    auto m = std::make_shared<QVTrackingConditionModel>();
    m->valueStr = value;
    m->setSubCode(code);
    return m;
}

} // namespace

TEST(TrackingConditions, BuiltInConfigurationAndItsStoredText)
{
    QVSmarMaketTrackingSettings card;
    card.setupSettingData(QVariant());
    const QVTrackingSections& s = card.locSettingConfigs();
    // Fatal on a mismatch, because the next lines index both sections directly.
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0]->sectionName, QStringLiteral("成交量异动"));
    EXPECT_EQ(s[1]->sectionName, QStringLiteral("价格异动"));
    QStringList codes;
    for (const auto& sec : s)
        for (const auto& c : sec->sectionArray) {
            codes << c->code;
            EXPECT_TRUE(c->isSelect) << c->code.toStdString();
            // Conditions 1 to 14 have a sub-list and 15 to 18 have none at all. The model keeps
            // "no list" apart from "empty list", while the stored text writes an empty array for
            // it.
            EXPECT_EQ(c->subList.has_value(), c->code.toInt() <= 14) << c->code.toStdString();
        }
    EXPECT_EQ(codes.mid(0, 8), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(codes.size(), 18);
    EXPECT_EQ(card.settingInfoes().size(), 2);
    // Comparing addresses shows that both calls return the same object; equal contents in two
    // separate lists would not pass.
    EXPECT_EQ(&card.settingInfoes(), &card.settingInfoes()); // built once

    const QString text = card.getLocationSettingJsonStr();
    const auto values = storedValues(text);
    EXPECT_EQ(values.value("11"), "50");
    EXPECT_EQ(values.value("21"), "50");
    for (const char* fixed : {"50", "60", "70"}) {
        // The presence check is needed because value() also returns an empty text for a missing
        // key, so the comparison below could not tell "stored empty" from "not stored".
        ASSERT_TRUE(values.contains(fixed));
        EXPECT_EQ(values.value(fixed), "") << fixed;
    }
    EXPECT_EQ(values.value("31"), "2");
    EXPECT_EQ(values.value("112"), "1.2");
    EXPECT_EQ(values.value("81"), "20");
    // Exactly the stored keys; no "setionId"; conditions 15-18 carry an empty list.
    const QJsonObject first = parsed(text).at(0).toObject();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. Comparing the
    // whole list also catches an additional key.
    EXPECT_EQ(first.keys(), QStringList({"list", "name", "status"}));
    // The price section starts at condition 9, so index 6 is condition 15 (9 + 6).
    const QJsonObject c15 = parsed(text).at(1)[u"list"].toArray().at(6).toObject();
    EXPECT_EQ(c15[u"code"].toString(), "15");
    EXPECT_TRUE(c15[u"subList"].isArray());
    EXPECT_TRUE(c15[u"subList"].toArray().isEmpty());
    EXPECT_EQ(c15.keys(), QStringList({"code", "name", "status", "subList"}));

    // Unusable saved values all give the built-in configuration.
    for (const QVariant& saved : {QVariant(QVariantMap()), QVariant(QStringLiteral("x")),
                                  QVariant(QVariantMap{{"settingInfo", 5}}), QVariant(QVariantMap{{"settingInfo", ""}}),
                                  QVariant(QVariantMap{{"settingInfo", "{not json"}}),
                                  QVariant(QVariantMap{{"settingInfo", "{\"a\":1}"}})}) {
        // A fresh card for each value keeps one case from hiding another. The values fail at
        // different stages: no usable map, a missing key, a number, an empty text, broken JSON,
        // and valid JSON whose root is an object instead of an array.
        QVSmarMaketTrackingSettings other;
        other.setupSettingData(saved);
        EXPECT_EQ(other.getLocationSettingJsonStr(), text);
    }
}

TEST(TrackingConditions, StoredTextRoundTripsAndSectionsMatchByIdOrPosition)
{
    QVSmarMaketTrackingSettings card;
    card.setupSettingData(QVariant());
    // Change a few things, write, read back.
    auto sections = card.locSettingConfigs();
    // The list is a copy but its elements are pointers, so edits made through it reach the card's
    // own conditions and appear in the text written below.
    sections[0]->sectionArray[1]->isSelect = false;
    (*sections[1]->sectionArray[0]->subList)[0]->valueStr = QStringLiteral("3.5");
    sections[1]->sectionName = QStringLiteral("我的价格");
    const QString text = card.getLocationSettingJsonStr();

    QVSmarMaketTrackingSettings reread;
    reread.setupSettingData(QVariantMap{{"settingInfo", text}});
    EXPECT_EQ(reread.getLocationSettingJsonStr(), text);
    EXPECT_FALSE(reread.locSettingConfigs()[0]->sectionArray[1]->isSelect);
    EXPECT_EQ(reread.locSettingConfigs()[1]->sectionName, QStringLiteral("我的价格")); // stored name kept

    // A first section without "setionId" matches the volume section by position (names from the
    // catalogue); a third section has no counterpart and keeps stored names; a stored list
    // lacking condition 15 does not regain it; empty values read back as defaults.
    const QString stored = QStringLiteral(
        R"([{"name":"A","status":true,"list":[{"code":"1","name":"old name","status":true,"subList":[{"subCode":"11","value":""}]}]},)"
        R"({"setionId":"setionId_price","name":"B","status":false,"list":[)"
        R"({"code":"11","name":"x","status":1,"subList":[{"subCode":"111","value":"2.5"},{"subCode":"112","value":""}]},)"
        R"({"code":"12","name":"y","status":0,"subList":[{"subCode":"121","value":"2"},{"subCode":"122","value":"0.5"}]},)"
        R"({"code":"16","name":"z","status":true,"subList":"bad"}]},)"
        R"({"name":"C","status":true,"list":[{"code":"3","name":"stored three","status":true,"subList":[{"subCode":"999","value":7}]}]}])");
    QVSmarMaketTrackingSettings s2;
    s2.setupSettingData(QVariantMap{{"settingInfo", stored}});
    const auto& c = s2.locSettingConfigs();
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0]->sectionName, "A");
    // The section keeps its stored name "A", yet the condition's "old name" gives way to the
    // catalogue's name for code 1.
    EXPECT_EQ(c[0]->sectionArray[0]->name, QStringLiteral("大笔买入"));
    EXPECT_EQ((*c[0]->sectionArray[0]->subList)[0]->valueStr, QStringLiteral("50"));
    // Exactly the stored conditions 11, 12 and 16 remain; the rest of the price section is not
    // filled in.
    ASSERT_EQ(c[1]->sectionArray.size(), 3);
    EXPECT_EQ((*c[1]->sectionArray[0]->subList)[1]->valueStr, QStringLiteral("1.2"));
    EXPECT_EQ((*c[1]->sectionArray[1]->subList)[1]->valueStr, QStringLiteral("0.5"));
    EXPECT_FALSE(c[1]->sectionArray[1]->isSelect);
    // A "subList" that is not an array leaves the list absent, and the condition itself is still
    // kept.
    EXPECT_FALSE(c[1]->sectionArray[2]->subList.has_value());
    EXPECT_EQ(c[1]->sectionArray[2]->code, "16");
    // Code 3 exists in the catalogue, but the lookup goes through the section, and a third section
    // has none to match.
    EXPECT_EQ(c[2]->sectionArray[0]->name, "stored three");
    const auto& odd = (*c[2]->sectionArray[0]->subList)[0];
    EXPECT_TRUE(odd->leftTitle.isEmpty());
    EXPECT_FALSE(odd->extremumAbsStr.has_value());
    EXPECT_FALSE(odd->valueStr.has_value()); // a number is not a text: the (absent) default applies
}

TEST(TrackingConditions, SubCodeRulesAndRequestValues)
{
    struct Case {
        const char* code;
        const char* value; // null: default
        const char* request; // null: none
        bool moreThan, minus, symbol, maxAbs;
    };
    // isMinus picks the sign and needShowSymbol decides whether one is written: 81 turns "20" into
    // "+20", 91 turns "1.5" into "-1.5", 11 stays "50". isMoreThan does not affect the sign, as
    // 121 shows with "-2". A typed "1.0" keeps its decimal.
    const Case cases[] = {
        {"11", nullptr, "50", true, false, false, false},
        {"21", "60", "60", true, false, false, false},
        {"31", nullptr, "+2", true, false, true, false},
        {"41", nullptr, "+2", false, false, true, false},
        {"50", nullptr, nullptr, false, false, true, false},
        {"60", nullptr, nullptr, false, false, true, false},
        {"51", nullptr, "3", true, false, false, false},
        {"72", nullptr, "6", true, false, false, false},
        {"81", nullptr, "+20", true, false, true, false},
        {"91", nullptr, "-1.5", false, true, true, false},
        {"102", "1.0", "-1.0", false, true, true, false},
        {"112", nullptr, "+1.2", false, false, true, true},
        {"121", nullptr, "-2", true, true, true, false},
        {"142", nullptr, "-1.5", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto m = sub(QString::fromLatin1(c.code));
        if (c.value)
            m->valueStr = QString::fromLatin1(c.value);
        EXPECT_EQ(m->isMoreThan, c.moreThan);
        EXPECT_EQ(m->isMinus, c.minus);
        EXPECT_EQ(m->needShowSymbol, c.symbol);
        EXPECT_EQ(m->isMaxAbs, c.maxAbs);
        const auto v = m->requestValue();
        EXPECT_EQ(v.has_value(), c.request != nullptr);
        // EXPECT does not stop the test, so the value is read only when both sides have one;
        // otherwise an empty optional would be dereferenced.
        if (c.request && v)
            EXPECT_EQ(*v, QString::fromLatin1(c.request));
    }
    // Titles: formats take their sign; 50 only a left title.
    EXPECT_EQ(sub("41")->leftTitle, QStringLiteral("最新逐笔比上一逐笔≤昨收价的"));
    EXPECT_EQ(sub("50")->leftTitle, QStringLiteral("当前价格>3分钟前价格"));
    EXPECT_TRUE(sub("50")->rightTitle.isEmpty());
    EXPECT_EQ(sub("112")->rightTitle, QStringLiteral("%(数值必须≤1.2)"));
    EXPECT_TRUE(sub("999")->leftTitle.isEmpty());
    // A code without titles still gets the sign flag.
    EXPECT_TRUE(sub("999")->needShowSymbol);

    // The request map of a configuration holds only enabled conditions, never 50/60/70.
    QVSmarMaketTrackingSettings card;
    card.setupSettingData(QVariant());
    // The set is a snapshot: after the switches below it has to be taken again.
    auto enabled = QVSmarMaketTrackingSettings::enabledSet(card.locSettingConfigs());
    EXPECT_EQ(enabled.size(), 18);
    card.locSettingConfigs()[0]->sectionArray[4]->isSelect = false; // condition 5
    // Clearing the section's flag does not disable its conditions: 61 is still in the request
    // values below.
    card.locSettingConfigs()[0]->isSelectAll = false;
    enabled = QVSmarMaketTrackingSettings::enabledSet(card.locSettingConfigs());
    EXPECT_FALSE(enabled.contains("5"));
    const auto values = QVSmarMaketTrackingSettings::requestValues(enabled);
    EXPECT_FALSE(values.contains("51"));
    // 51 is missing because condition 5 is off, but 60 is missing because it has no request value,
    // even with its condition on.
    EXPECT_FALSE(values.contains("60"));
    EXPECT_EQ(values.value("61"), "3");
    EXPECT_EQ(values.value("91"), "-1.5");
    // Request values carry the sign, while the stored text for 112 is plain "1.2".
    EXPECT_EQ(values.value("112"), "+1.2");
}
