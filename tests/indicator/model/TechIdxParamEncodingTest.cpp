// Indicator parameter records (network keys, records from models, records applied to models) and
// the rows of the parameter page.
#include "data/prefs/QVPreferenceManager.h"
#include "indicator/model/QVTechConfigRows.h"
#include "indicator/model/QVTechIdxReqHandel.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Checks the translation between indicator models and the records exchanged with the service, and
// the rows through which a parameter page reads and edits those models. The type code ties it
// together: it selects the network key, the members of the record and the rows. Records are built
// from the models in the shared preference store and applied back to them, so the tests that write
// to the store clear it first with setDictTechInfo(std::nullopt) and start from the defaults.
// Answers of the service are fed in as ready JSON values.
class TechEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the account is set afresh before each test. The store is shared, so a test that
        // depends on the defaults after a write has to clear it itself.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000002"); });
    }
    static QVTechPreferenceStore& store() { return QVTechPreferenceStore::shareStore(); }
    // A missing record comes back as an empty object here, so a test for "no record" has to call
    // _getTechIdxParamsForType directly to tell the two apart.
    static QJsonObject record(qint64 type)
    {
        const auto r = QVTechIdxReqHandel::_getTechIdxParamsForType(type);
        return r ? *r : QJsonObject();
    }
};

} // namespace

TEST_F(TechEncoding, NetworkKeys)
{
    // Going from code to key also works for the chip distribution (9000) and for closing all (-1).
    const struct {
        qint64 type;
        const char* key;
    } keys[] = {{1000, "MA"}, {15, "TR"}, {16, "PER"}, {17, "PBR"}, {18, "PSR"}, {19, "ATR"}, {9000, "筹码"}, {-1, "关闭全部"}};
    for (const auto& k : keys)
        EXPECT_EQ(QVTechIdxReqHandel::_techTypeNetKey(k.type), QString::fromUtf8(k.key)) << k.type;
    // The way back is no exact inverse. It takes the network key and the display name alike (TR
    // and 换手率 both give 15), but gives -1 for 筹码, which 9000 maps to above. The match is exact:
    // lower case or a leading space also ends in -1.
    const struct {
        const char* key;
        qint64 type;
    } types[] = {{"TR", 15}, {"PER", 16}, {"换手率", 15}, {"市盈率ᵀᵀᴹ", 16}, {"MACD", 1}, {"BBI", 1005},
                 {"筹码", -1}, {"关闭全部", -1}, {"ma", -1}, {"", -1}, {" MA", -1}, {"XYZ", -1}};
    for (const auto& t : types)
        EXPECT_EQ(QVTechIdxReqHandel::techTypeWithKey(QString::fromUtf8(t.key)), t.type) << t.key;
}

TEST_F(TechEncoding, RecordsOfTheDefaultModels)
{
    const QJsonObject ma = record(1000);
    // The record is wrapped in an object whose single member is the network key.
    ASSERT_EQ(ma.keys(), QStringList{QStringLiteral("MA")});
    const QJsonObject r = ma.value(u"MA").toObject();
    // Seven averages with a period, a switch and a colour each: 7 x 3 = 21.
    EXPECT_EQ(r.size(), 21);
    const int periods[] = {5, 10, 20, 60, 120, 250, 500};
    for (int n = 1; n <= 7; ++n) {
        // The fallback -1 keeps a missing or non-numeric member apart from a switch that is off,
        // which is 0.
        EXPECT_EQ(r.value(QStringLiteral("MA%1").arg(n)).toInt(-1), periods[n - 1]);
        EXPECT_EQ(r.value(QStringLiteral("S_MA%1").arg(n)).toInt(-1), n <= 4 ? 1 : 0);
        // Seven characters are # and six hex digits, so the text has no room for alpha.
        EXPECT_EQ(r.value(QStringLiteral("C_MA%1").arg(n)).toString().size(), 7);
    }
    EXPECT_EQ(r.value(u"C_MA1").toString(), u"#F5A623");

    // Member counts per type, and the keys whose names stray from the network key.
    const struct {
        qint64 type;
        const char* key;
        int members;
    } counts[] = {{1001, "EMA", 21}, {1002, "BOLL", 8}, {1003, "SAR", 4}, {1004, "VWAP", 2}, {1005, "BBI", 16},
                  {0, "VOL", 10}, {8, "VOLV", 10}, {1, "MACD", 8}, {2, "KDJ", 9}, {3, "RSI", 11}, {4, "ARBR", 5},
                  {5, "CCI", 3}, {6, "DMA", 7}, {7, "DMI", 10}, {9, "EMV", 6}, {10, "WR", 8}, {11, "MTM", 6},
                  {12, "OBV", 5}, {13, "PSY", 6}, {14, "VR", 6}, {15, "TR", 2}, {16, "PER", 4}, {17, "PBR", 4},
                  {18, "PSR", 4}, {19, "ATR", 5}, {20, "HV", 3}, {21, "IV", 2}};
    // A count cannot notice a renamed member; the lookups after the loop cover some of the names
    // themselves.
    for (const auto& c : counts) {
        const QJsonObject wrapped = record(c.type);
        ASSERT_EQ(wrapped.keys(), QStringList{QString::fromLatin1(c.key)}) << c.type;
        EXPECT_EQ(wrapped.value(QString::fromLatin1(c.key)).toObject().size(), c.members) << c.type;
    }
    EXPECT_TRUE(record(15).value(u"TR").toObject().contains(u"C_TR"));
    // The member TR is the turnover switch in record 15 but the SYL switch in record 16, so it can
    // only be understood together with the type.
    EXPECT_TRUE(record(16).value(u"PER").toObject().contains(u"TR")) << "SYL files its own line under TR";
    EXPECT_EQ(record(3).value(u"RSI").toObject().value(u"up").toInt(), 80);
    EXPECT_EQ(record(1003).value(u"SAR").toObject().value(u"B").toInt(), 1);
    // No record for the chip distribution, none, or a code outside the catalogue.
    for (qint64 type : {9000LL, -1LL, 22LL, 1006LL})
        EXPECT_FALSE(QVTechIdxReqHandel::_getTechIdxParamsForType(type)) << type;
    // A model without a colour writes black; a colour with a half component truncates to 7F.
    QVTechIndexIVModel iv;
    EXPECT_EQ(QVTechIdxReqHandel::recordFromModel(21, iv)->value(u"C_IV").toString(), u"#000000");
    // 0.5 x 255 is 127.5, which is cut to 127 (7F) where rounding up would give 80. The alpha of
    // 0.3 is dropped.
    iv.setIVColor(QColor::fromRgbF(0.5f, 0.0f, 1.0f, 0.3f));
    EXPECT_EQ(QVTechIdxReqHandel::recordFromModel(21, iv)->value(u"C_IV").toString(), u"#7F00FF");
}

// Absent and unusable members are treated differently. An absent one is written as 0, off or
// transparent: an empty record takes movingAvgPeriod5 from its default 120 to 0. One of an
// unfitting kind leaves the field alone: a null MA2 keeps 10. Applying a partial record therefore
// resets every MA member it leaves out.
TEST_F(TechEncoding, ApplyingRecordsReadsEveryMemberLeniently)
{
    // Cases that switch on use MA5, which is off by default, and cases that switch off use MA1,
    // which is on, so none of them can pass just because the field was never written.
    const struct {
        const char* what;
        const char* record; // members of an MA record
        const char* field;
        // Its type also picks the comparison in the loop: colour, bool, or else whole number.
        QVariant expected; // qlonglong, bool, or QColor
    } cases[] = {
        {"text period", R"({"MA1":"12"})", "movingAvgPeriod1", qlonglong(12)},
        {"number period", R"({"MA1":12})", "movingAvgPeriod1", qlonglong(12)},
        {"decimal text", R"({"MA1":"12.9"})", "movingAvgPeriod1", qlonglong(12)},
        {"decimal number", R"({"MA1":12.9})", "movingAvgPeriod1", qlonglong(12)},
        {"letters", R"({"MA1":"x"})", "movingAvgPeriod1", qlonglong(0)},
        {"missing period", R"({})", "movingAvgPeriod5", qlonglong(0)},
        {"switch 1", R"({"S_MA5":"1"})", "haveMA5", true},
        {"switch true", R"({"S_MA5":"true"})", "haveMA5", true},
        {"switch Y", R"({"S_MA5":"Y"})", "haveMA5", true},
        {"switch number", R"({"S_MA5":1})", "haveMA5", true},
        {"switch 0", R"({"S_MA1":"0"})", "haveMA1", false},
        {"switch false", R"({"S_MA1":"false"})", "haveMA1", false},
        {"switch N", R"({"S_MA1":"N"})", "haveMA1", false},
        {"switch empty", R"({"S_MA1":""})", "haveMA1", false},
        {"switch number 0", R"({"S_MA1":0})", "haveMA1", false},
        {"missing switch", R"({})", "haveMA1", false},
        {"colour", R"({"C_MA1":"#7F00FF"})", "ma1Color", QColor(0x7F, 0x00, 0xFF)},
        {"missing colour", R"({})", "ma5Color", QColor(0, 0, 0, 0)},
        {"bad colour", R"({"C_MA5":"#12345"})", "ma5Color", QColor(0, 0, 0, 0)},
        // Members whose kind fits no field leave it as it was (the default).
        {"null period", R"({"MA2":null})", "movingAvgPeriod2", qlonglong(10)},
        {"object switch", R"({"S_MA2":{}})", "haveMA2", true},
        {"number colour", R"({"C_MA2":255})", "ma2Color", qv::techIndexColour(2)},
    };
    for (const auto& c : cases) {
        // Without this a field that is left alone would show the value of an earlier case instead
        // of its default.
        store().setDictTechInfo(std::nullopt);
        const auto model = QVTechIdxReqHandel::_saveTechIdxParamsToLocal(QJsonDocument::fromJson(c.record).object(), 1000);
        ASSERT_TRUE(model) << c.what;
        // The model returned must be the one the store now hands out for this key.
        EXPECT_EQ(store().getTechPerferenceInfoByModelKey(QStringLiteral("MA")), model) << c.what;
        const QVariant v = model->valueForKey(QString::fromLatin1(c.field));
        if (c.expected.typeId() == QMetaType::QColor)
            EXPECT_EQ(v.value<QColor>(), c.expected.value<QColor>()) << c.what;
        else if (c.expected.typeId() == QMetaType::Bool)
            EXPECT_EQ(v.toBool(), c.expected.toBool()) << c.what;
        else
            EXPECT_EQ(v.toLongLong(), c.expected.toLongLong()) << c.what;
    }
    // SYL's own line comes from "TR" and "C_TR"; a round trip keeps every value.
    QVTechIdxReqHandel::_saveTechIdxParamsToLocal(
        QJsonDocument::fromJson(R"({"TR":0,"C_TR":"#010203","IPER":1,"C_IPER":"#040506"})").object(), 16);
    // The store is asked by the display name here, not by the network key PER.
    const auto syl = store().modelForKey<QVTechIndexSYLModel>(QStringLiteral("市盈率ᵀᵀᴹ"));
    EXPECT_FALSE(syl->haveSYL());
    EXPECT_EQ(syl->sylColor(), QColor(1, 2, 3));
    const QJsonObject before = record(1005);
    store().setDictTechInfo(std::nullopt);
    // The function takes the inner object, so the BBI wrapper comes off first; record() returns it
    // wrapped again for the comparison.
    QVTechIdxReqHandel::_saveTechIdxParamsToLocal(before.value(u"BBI").toObject(), 1005);
    EXPECT_EQ(record(1005), before);
    // Types without a record change nothing.
    EXPECT_FALSE(QVTechIdxReqHandel::_saveTechIdxParamsToLocal(QJsonObject{{QStringLiteral("x"), 1}}, 9000));
    EXPECT_FALSE(QVTechIdxReqHandel::_saveTechIdxParamsToLocal(QJsonObject{{QStringLiteral("x"), 1}}, -1));
}

// The descriptors from _arrUIParam and the two access functions share one address, the type and a
// row counted from 0. The access functions add a key that names the cell in that row, such as
// PeriodValue or LineState.
TEST(TechConfigRows, DescriptorsBoundsAndAccess)
{
    // Row counts and descriptors.
    const struct {
        qint64 type;
        int rows;
    } counts[] = {{1000, 7}, {1001, 7}, {1002, 3}, {1003, 3}, {1004, 1}, {1005, 7}, {0, 4}, {8, 4}, {1, 3},
                  {2, 3},    {3, 5},    {4, 2},    {5, 1},    {6, 3},    {7, 4},    {9, 2}, {10, 4}, {11, 2},
                  {12, 2},   {13, 2},   {14, 2},   {15, 1},   {16, 2},   {17, 2},   {18, 2}, {19, 2}, {20, 1}, {21, 1}};
    for (const auto& c : counts) {
        const auto rows = QVTechConfigRows::_arrUIParam(c.type);
        ASSERT_TRUE(rows) << c.type;
        EXPECT_EQ(rows->size(), c.rows) << c.type;
        for (const QVariant& r : *rows)
            EXPECT_EQ(r.toMap().size(), 4) << c.type;
    }
    // Chips give a list with one empty descriptor, while an unknown code and -1 give no list at
    // all. A caller has to expect both forms.
    EXPECT_EQ(QVTechConfigRows::_arrUIParam(9000), QVariantList{QVariantMap()});
    EXPECT_FALSE(QVTechConfigRows::_arrUIParam(22));
    EXPECT_FALSE(QVTechConfigRows::_arrUIParam(-1));
    const QVariantMap sar = QVTechConfigRows::_arrUIParam(1003)->first().toMap();
    EXPECT_EQ(sar.value(QStringLiteral("lineNam")).toString(), u"BB");
    EXPECT_EQ(sar.value(QStringLiteral("colorState")).toBool(), false);
    const QVariantMap sjl = QVTechConfigRows::_arrUIParam(17)->at(1).toMap();
    EXPECT_EQ(sjl.value(QStringLiteral("paramNam")).toString(), u"暂无数据");
    EXPECT_EQ(sjl.value(QStringLiteral("lineNam")).toString(), u"行业市净率ᵀᵀᴹ");

    QVTechPreferenceStore& store = QVTechPreferenceStore::shareStore();
    // The copy keeps the writes further down away from the defaults held by the shared store.
    const auto model = [&](const char* name) { return store.configDefaultTechInfo().value(QString::fromUtf8(name))->copy(); };
    const auto rsi = model("RSI");
    const auto bbi = model("BBI");
    const auto macd = model("MACD");
    const auto vol = model("VOL");
    const auto boll = model("BOLL");
    // As an expected value, an invalid QVariant means that the row has no such cell.
    const QVariant nil;
    // RSI shows how rows differ within one type: rows 0 to 2 are periods, row 3 is the upper limit
    // and row 4 the lower. The upper limit runs from 51 to 100 and the lower from 1 to 49, so
    // values within these bounds can never meet or cross. Row 5 is already past the end.
    const struct {
        const char* what;
        qint64 type;
        QVTechIndexBaseModel* m;
        const char* key;
        int row;
        QVariant expected;
    } reads[] = {
        {"RSI period 1", 3, rsi.get(), "PeriodValue", 0, qlonglong(6)},
        {"RSI bounds 1", 3, rsi.get(), "MaxPeriod", 0, qlonglong(120)},
        {"RSI bounds 3", 3, rsi.get(), "MaxPeriod", 2, qlonglong(500)},
        {"RSI upper", 3, rsi.get(), "PeriodValue", 3, qlonglong(80)},
        {"RSI upper min", 3, rsi.get(), "MinPeriod", 3, qlonglong(51)},
        {"RSI upper max", 3, rsi.get(), "MaxPeriod", 3, qlonglong(100)},
        {"RSI lower min", 3, rsi.get(), "MinPeriod", 4, qlonglong(1)},
        {"RSI lower max", 3, rsi.get(), "MaxPeriod", 4, qlonglong(49)},
        {"RSI upper has no line", 3, rsi.get(), "LineState", 3, nil},
        {"RSI upper has no colour", 3, rsi.get(), "ColorValue", 3, nil},
        {"RSI past the end", 3, rsi.get(), "PeriodValue", 5, nil},
        {"RSI unknown key", 3, rsi.get(), "Nope", 0, nil},
        {"MA min 0", 1000, model("MA").get(), "MinPeriod", 4, qlonglong(0)},
        {"VOL period 3 min 0", 0, vol.get(), "MinPeriod", 2, qlonglong(0)},
        {"VOL row 3 has no period", 0, vol.get(), "MaxPeriod", 3, nil},
        {"VOL row 3 line", 0, vol.get(), "LineState", 3, true},
        {"MACD signal min 0", 1, macd.get(), "MinPeriod", 2, qlonglong(0)},
        {"MACD bars colour without a well", 1, macd.get(), "ColorValue", 2, qv::techIndexColour(3)},
        {"BOLL multiple min 0", 1002, boll.get(), "MinPeriod", 1, qlonglong(0)},
        {"BOLL row 2 has no period", 1002, boll.get(), "MinPeriod", 2, nil},
        {"BBI row 0 name switch", 1005, bbi.get(), "ParNamValue", 0, true},
        {"BBI row 4 name switch", 1005, bbi.get(), "ParNamValue", 4, false},
        {"BBI row 1 period", 1005, bbi.get(), "PeriodValue", 1, qlonglong(6)},
        {"BBI row 1 no line", 1005, bbi.get(), "LineState", 1, nil},
        {"BBI row 1 no colour", 1005, bbi.get(), "ColorValue", 1, nil},
        {"BBI row 0 line", 1005, bbi.get(), "LineState", 0, true},
        {"RSI has no name switch", 3, rsi.get(), "ParNamValue", 0, nil},
        {"chips", 9000, model("筹码").get(), "PeriodValue", 0, nil},
        {"null model", 3, nullptr, "PeriodValue", 0, nil},
    };
    for (const auto& r : reads) {
        const QVariant v = QVTechConfigRows::valueFromSaveModel(r.type, r.m, QString::fromLatin1(r.key), r.row);
        // Validity is compared first, because a cell that should not exist has no value to
        // compare.
        EXPECT_EQ(v.isValid(), r.expected.isValid()) << r.what;
        if (!r.expected.isValid())
            continue;
        if (r.expected.typeId() == QMetaType::QColor)
            EXPECT_EQ(v.value<QColor>(), r.expected.value<QColor>()) << r.what;
        else
            EXPECT_EQ(v, r.expected) << r.what;
    }

    // Writes: a value of the wrong kind, a bound key or a row past the end change nothing.
    const struct {
        const char* what;
        const char* key;
        int row;
        QVariant value;
        const char* field;
        QVariant expected;
    } writes[] = {
        {"period", "PeriodValue", 0, qlonglong(9), "movingAvgPeriod1", qlonglong(9)},
        {"period from a double", "PeriodValue", 1, 14.0, "movingAvgPeriod2", qlonglong(14)},
        {"period given a colour", "PeriodValue", 2, QColor(Qt::red), "movingAvgPeriod3", qlonglong(24)},
        {"period given text", "PeriodValue", 2, QStringLiteral("30"), "movingAvgPeriod3", qlonglong(24)},
        {"line", "LineState", 0, false, "haveRSI1", false},
        {"line given text", "LineState", 1, QStringLiteral("0"), "haveRSI2", true},
        {"colour", "ColorValue", 2, QColor(Qt::green), "rsi3Color", QColor(Qt::green)},
        {"colour given a number", "ColorValue", 1, 5, "rsi2Color", qv::techIndexColour(2)},
        {"bound key", "MaxPeriod", 0, qlonglong(1), "movingAvgPeriod1", qlonglong(9)},
        {"upper limit", "PeriodValue", 3, qlonglong(60), "upperValue", qlonglong(60)},
        {"row past the end", "PeriodValue", 5, qlonglong(1), "lowerValue", qlonglong(20)},
    };
    for (const auto& w : writes) {
        QVTechConfigRows::setValueToSaveModel(3, rsi.get(), w.value, QString::fromLatin1(w.key), w.row);
        const QVariant v = rsi->valueForKey(QString::fromLatin1(w.field));
        // The number branch serves switches too, as false converts to 0 and true to 1.
        if (w.expected.typeId() == QMetaType::QColor)
            EXPECT_EQ(v.value<QColor>(), w.expected.value<QColor>()) << w.what;
        else
            EXPECT_EQ(v.toLongLong(), w.expected.toLongLong()) << w.what;
    }
    // Row 2 belongs to haveMA3, because rows count from 0 and the fields from 1.
    QVTechConfigRows::setValueToSaveModel(1005, bbi.get(), false, QStringLiteral("ParNamValue"), 2);
    EXPECT_FALSE(bbi->valueForKey(QStringLiteral("haveMA3")).toBool());
    // The type code decides, not the model passed with it: the BBI model has a switch for row 0,
    // yet with 9000 nothing is written.
    QVTechConfigRows::setValueToSaveModel(9000, bbi.get(), false, QStringLiteral("ParNamValue"), 0);
    EXPECT_TRUE(bbi->valueForKey(QStringLiteral("haveMA1")).toBool());
}

// There are three outcomes. Any code but the text 0000 is refused, even the number 0, and the
// store stays untouched. An accepted answer either lists the types it applied or, when nothing in
// it could be used, sets seedService.
TEST_F(TechEncoding, ParameterAnswersOfAFullDownload)
{
    // Undefined leaves the data member out altogether, which is a separate case from an empty
    // object or a text.
    const auto answer = [](const char* code, const QJsonValue& data) {
        QJsonObject a{{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), QString::fromLatin1(code)}}}};
        if (!data.isUndefined())
            a.insert(QStringLiteral("data"), data);
        return QJsonValue(a);
    };
    // An indicator's parameters travel as JSON text inside the JSON answer. That is why EMA, given
    // as a nested object below, is skipped along with the empty BOLL and the unreadable SAR, while
    // MA beside them is still applied.
    const QString ma = QStringLiteral(R"({"MA1":33,"S_MA1":1})");
    const struct {
        const char* what;
        bool main;
        QJsonValue answer;
        bool accepted;
        bool seed;
        // Only types of the family asked for appear: with main false, an answer holding TR and MA
        // gives {15}, and with main true a lone MACD gives nothing.
        QList<qint64> applied;
    } cases[] = {
        {"refused, even with empty data", true, answer("1001", QJsonObject()), false, false, {}},
        {"numeric code", true, QJsonObject{{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), 0}}}}, false, false, {}},
        {"no data", true, answer("0000", QJsonValue::Undefined), true, true, {}},
        {"empty object", true, answer("0000", QJsonObject()), true, true, {}},
        {"data not an object", true, answer("0000", QStringLiteral("x")), true, true, {}},
        {"only keys of no indicator", true, answer("0000", QJsonObject{{QStringLiteral("筹码"), ma}, {QStringLiteral("ma"), ma}}), true, true, {}},
        {"only the other family", true, answer("0000", QJsonObject{{QStringLiteral("MACD"), QStringLiteral(R"({"shortCycle":5})")}}), true, true, {}},
        {"a key with a leading space", true, answer("0000", QJsonObject{{QStringLiteral(" MA"), ma}}), true, false, {1000}},
        {"unusable members skipped one by one", true,
         answer("0000", QJsonObject{{QStringLiteral("MA"), ma},
                                    {QStringLiteral("BOLL"), QStringLiteral("{}")},
                                    {QStringLiteral("EMA"), QJsonObject{{QStringLiteral("EMA1"), 3}}},
                                    {QStringLiteral("SAR"), QStringLiteral("not json")}}),
         true, false, {1000}},
        {"sub-chart keys", false,
         answer("0000", QJsonObject{{QStringLiteral("TR"), QStringLiteral(R"({"TR":0})")},
                                    {QStringLiteral("MA"), ma}}),
         true, false, {15}},
    };
    for (const auto& c : cases) {
        // Starts from an empty store, so the check after a refusal can tell that nothing was
        // written.
        store().setDictTechInfo(std::nullopt);
        const auto r = QVTechIdxReqHandel::_applyTechIdxParamAnswer(c.main, c.answer);
        EXPECT_EQ(r.accepted, c.accepted) << c.what;
        EXPECT_EQ(r.seedService, c.seed) << c.what;
        EXPECT_EQ(r.applied, c.applied) << c.what;
        if (!c.accepted)
            EXPECT_FALSE(store().dictTechInfo()) << c.what << ": nothing touched";
    }
    // Reads what the last case of the loop left in the store, so that case has to stay last.
    EXPECT_EQ(store().modelForKey<QVTechIndexHSLModel>(QStringLiteral("换手率"))->haveHSL(), false);
    store().setDictTechInfo(std::nullopt);
    // The leading space is tolerated here, although techTypeWithKey gives -1 for the same text.
    // The period 33 shows that the values reached the MA model and not just the list of applied
    // types.
    QVTechIdxReqHandel::_applyTechIdxParamAnswer(true, answer("0000", QJsonObject{{QStringLiteral(" MA"), ma}}));
    EXPECT_EQ(store().modelForKey<QVTechIndexMAModel>(QStringLiteral("MA"))->movingAvgPeriod1(), 33);
}

// An empty list counts as a real answer here, unlike an empty object among the parameters:
// seedService stays false for [] and is set when the data is absent or is no list.
TEST_F(TechEncoding, SelectionAnswersOfBothFamilies)
{
    const auto answer = [](const char* code, const QJsonValue& data) {
        QJsonObject a{{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), QString::fromLatin1(code)}}}};
        // Here too a missing data member has to stay distinct from a text, since the two lead to
        // different results for seedService.
        if (!data.isUndefined())
            a.insert(QStringLiteral("data"), data);
        return QJsonValue(a);
    };
    const struct {
        const char* what;
        QJsonValue answer;
        bool accepted, seed;
        // In the last case MA and BOLL go to the main list as 1000 and 1002 with -1 for 筹码 between
        // them, while KDJ, TR and VOL become 2, 15 and 0. Each list keeps the order of the answer.
        QList<qint64> klineMain, klineVol, fs;
    } cases[] = {
        {"refused, even with an empty list", answer("1001", QStringLiteral("[]")), false, false, {}, {}, {}},
        {"an empty list: reported empty, nothing uploaded", answer("0000", QStringLiteral("[]")), true, false, {}, {}, {}},
        {"no data", answer("0000", QJsonValue::Undefined), true, true, {}, {}, {}},
        {"a text that is no JSON", answer("0000", QStringLiteral("MA,MACD")), true, true, {}, {}, {}},
        {"JSON that is no list", answer("0000", QStringLiteral(R"({"MA":1})")), true, true, {}, {}, {}},
        {"keys in the list's order; a key of no indicator is main -1",
         answer("0000", QStringLiteral(R"(["KDJ","MA","筹码","TR","BOLL","VOL"])")), true, false,
         {1000, -1, 1002}, {2, 15, 0}, {2, 15, 0}},
    };
    for (const auto& c : cases) {
        // One answer is read twice, with true for the k-line lists and false for fs; both readings
        // must agree on accepted and seedService.
        const auto k = QVTechIdxReqHandel::_readTechIdxSelectionAnswer(true, c.answer);
        const auto f = QVTechIdxReqHandel::_readTechIdxSelectionAnswer(false, c.answer);
        EXPECT_EQ(k.accepted, c.accepted) << c.what;
        EXPECT_EQ(f.accepted, c.accepted) << c.what;
        EXPECT_EQ(k.seedService, c.seed) << c.what;
        EXPECT_EQ(f.seedService, c.seed) << c.what;
        EXPECT_EQ(k.mainTypes, c.klineMain) << c.what;
        EXPECT_EQ(k.volTypes, c.klineVol) << c.what;
        // The fs reading never fills main types: MA, BOLL and the unknown key are dropped, not
        // moved to the other list.
        EXPECT_TRUE(f.mainTypes.isEmpty()) << c.what;
        EXPECT_EQ(f.volTypes, c.fs) << c.what;
    }
}
