// The indicator parameter models: built-in defaults, by-name access, copies and the archive.
#include "core/theme/QVHexColor.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// "field=value ..." in declaration order: integers as numbers, switches 1/0, colours c1..c7
// (the seven indicator colours) or cF (the fixed "F5A623").
struct DefaultRow {
    // The key in the default dictionary, also passed to the name-to-code lookup. It is read as
    // UTF-8 because some names are not ASCII.
    const char* name;
    const char* className;
    // The order counts, since the names are compared with fieldNames() as a list. Pairs are split
    // at spaces and then at "=", so neither a name nor a value may contain those characters.
    const char* fields;
};

// There are 29 rows with distinct names, the size the test asserts for the dictionary, so a model
// added there needs a row here. The last row has no fields and shows that a bare base model is
// allowed.
const DefaultRow kDefaults[] = {
    {"VOL", "QVTechIndexVOLModel",
     "movingAvgPeriod1=5 movingAvgPeriod2=10 movingAvgPeriod3=20 haveMAVOL1=1 haveMAVOL2=1 haveMAVOL3=0 haveVOL=1 "
     "mavol1Color=c1 mavol2Color=c2 mavol3Color=c3 volColor=c4"},
    {"VOLV", "QVTechIndexVOLVModel",
     "movingAvgPeriod1=5 movingAvgPeriod2=10 movingAvgPeriod3=20 haveMAVOL1=1 haveMAVOL2=1 haveMAVOL3=0 haveVOLTDX=1 "
     "mavol1Color=c1 mavol2Color=c2 mavol3Color=c3 volTdxColor=c4"},
    {"MACD", "QVTechIndexMACDModel",
     "shortPeriod=12 longPeriod=26 movingAvgPeriod=9 haveDIF=1 haveDEA=1 haveMACD=1 difColor=c1 deaColor=c2 macdColor=c3"},
    {"KDJ", "QVTechIndexKDJModel",
     "countPeriod=9 movingAvgPeriod1=3 movingAvgPeriod2=3 haveK=1 haveD=1 haveJ=1 kColor=c1 dColor=c2 jColor=c3"},
    {"RSI", "QVTechIndexRSIModel",
     "movingAvgPeriod1=6 movingAvgPeriod2=12 movingAvgPeriod3=24 upperValue=80 lowerValue=20 haveRSI1=1 haveRSI2=1 "
     "haveRSI3=1 rsi1Color=c1 rsi2Color=c2 rsi3Color=c3"},
    {"ARBR", "QVTechIndexARBRModel", "countPeriod=26 haveAR=1 haveBR=1 arColor=c1 brColor=c2"},
    {"CCI", "QVTechIndexCCIModel", "countPeriod=14 haveCCI=1 cciColor=c1"},
    {"DMA", "QVTechIndexDMAModel",
     "shortPeriod=10 longPeriod=50 movingAveragePeriod=10 haveDIF=1 haveDIFMA=1 difColor=c1 difmaColor=c2"},
    {"DMI", "QVTechIndexDMIModel",
     "periodN=14 periodM=6 havePDI=1 pdiColor=c1 haveMDI=1 mdiColor=c2 haveADX=1 adxColor=c3 haveADXR=1 adxrColor=c4"},
    {"EMV", "QVTechIndexEMVModel", "movingAvgPeriod1=14 movingAvgPeriod2=9 haveEMV=1 haveEMVA=1 emvColor=c1 emvaColor=c2"},
    {"WR", "QVTechIndexWRModel",
     "countPeriod1=10 countPeriod2=6 upperValue=80 lowerValue=20 haveWR1=1 haveWR2=1 wr1Color=c1 wr2Color=c2"},
    {"MTM", "QVTechIndexMTMModel", "countPeriod=12 movingAveragePeriod=6 haveMTM=1 haveMTMMA=1 mtmColor=c1 mtmmaColor=c2"},
    {"OBV", "QVTechIndexOBVModel", "countPeriod=30 haveOBV=1 haveMAOBV=1 obvColor=c1 maobvColor=c2"},
    {"PSY", "QVTechIndexPSYModel", "countPeriod=12 movingAveragePeriod=6 havePSY=1 havePSYMA=1 psyColor=c1 psymaColor=c2"},
    {"VR", "QVTechIndexVRModel", "countPeriod=26 movingAveragePeriod=6 haveVR=1 haveVRMA=1 vrColor=c1 vrmaColor=c2"},
    {"换手率", "QVTechIndexHSLModel", "haveHSL=1 hslColor=c1"},
    {"市盈率ᵀᵀᴹ", "QVTechIndexSYLModel", "haveSYL=1 sylColor=c1 haveIndustrySYL=1 industrySYLColor=c2"},
    {"市净率MRQ", "QVTechIndexSJLModel", "haveSJL=1 sjlColor=c1 haveIndustrySJL=1 industrySJLColor=c2"},
    {"市销率ᵀᵀᴹ", "QVTechIndexSXLModel", "haveSXL=1 sxlColor=c1 haveIndustrySXL=1 industrySXLColor=c2"},
    {"ATR", "QVTechIndexATRModel", "periodN=14 haveTR=1 trColor=c1 haveATR=1 ATRColor=c2"},
    {"HV", "QVTechIndexHVModel", "periodN=20 haveHV=1 HVColor=c1"},
    {"IV", "QVTechIndexIVModel", "haveIV=1 IVColor=c1"},
    {"MA", "QVTechIndexMAModel",
     "movingAvgPeriod1=5 movingAvgPeriod2=10 movingAvgPeriod3=20 movingAvgPeriod4=60 movingAvgPeriod5=120 "
     "movingAvgPeriod6=250 movingAvgPeriod7=500 haveMA1=1 haveMA2=1 haveMA3=1 haveMA4=1 haveMA5=0 haveMA6=0 haveMA7=0 "
     "ma1Color=c1 ma2Color=c2 ma3Color=c3 ma4Color=c4 ma5Color=c5 ma6Color=c6 ma7Color=c7"},
    {"EMA", "QVTechIndexEMAModel",
     "movingAvgPeriod1=5 movingAvgPeriod2=10 movingAvgPeriod3=20 movingAvgPeriod4=60 movingAvgPeriod5=120 "
     "movingAvgPeriod6=250 movingAvgPeriod7=500 haveEMA1=1 haveEMA2=1 haveEMA3=1 haveEMA4=1 haveEMA5=0 haveEMA6=0 "
     "haveEMA7=0 ema1Color=c1 ema2Color=c2 ema3Color=c3 ema4Color=c4 ema5Color=c5 ema6Color=c6 ema7Color=c7"},
    {"BOLL", "QVTechIndexBOLLModel",
     "countPeriod=20 stdMultiple=2 haveMID=1 haveUPPER=1 haveLOWER=1 midColor=c1 upperColor=c2 lowerColor=c3"},
    {"SAR", "QVTechIndexSARModel", "haveSar=1 sarPeriodN=4 sarColor=cF INCSize=2 limit=20"},
    {"VWAP", "QVTechIndexVWAPModel", "haveVWAP=1 vwapColor=cF"},
    {"BBI", "QVTechIndexBBIModel",
     "haveBBI=1 bbiColor=cF movingAvgPeriod1=3 movingAvgPeriod2=6 movingAvgPeriod3=12 movingAvgPeriod4=24 "
     "movingAvgPeriod5=48 movingAvgPeriod6=96 movingAvgPeriod7=250 haveMA1=1 haveMA2=1 haveMA3=1 haveMA4=1 haveMA5=0 "
     "haveMA6=0 haveMA7=0"},
    {"筹码", "QVTechIndexBaseModel", ""},
};

// Turns the text after "=" into a comparable value: "c4" becomes the fourth indicator colour and
// "80" the number 80. The type of the result tells the caller which comparison to use.
QVariant expectedValue(const QString& text)
{
    // This has to come before the prefix test, which would also match "cF" and turn its "F" into
    // colour number 0.
    if (text == u"cF")
        return qv::colorWithHexString(QStringLiteral("F5A623"));
    if (text.startsWith(u'c'))
        return qv::techIndexColour(text.mid(1).toInt());
    return text.toLongLong();
}

} // namespace

TEST(TechIndexModels, EveryDefaultInDeclarationOrder)
{
    const QVTechPreferenceStore::DefaultDict& defaults = QVTechPreferenceStore::shareStore().configDefaultTechInfo();
    // Stops the test if the count is off. Together with the row lookups below, it means no model
    // in the dictionary goes unchecked.
    ASSERT_EQ(defaults.size(), 29);
    // The rows take their expected colours from techIndexColour itself, so the first and last are
    // tied to literal values here. Colour 1 has the same value as the fixed "cF".
    EXPECT_EQ(qv::techIndexColour(1), QColor(QStringLiteral("#F5A623")));
    EXPECT_EQ(qv::techIndexColour(7), QColor(QStringLiteral("#FF733C")));
    for (const DefaultRow& row : kDefaults) {
        const QString name = QString::fromUtf8(row.name);
        SCOPED_TRACE(row.name);
        const auto m = defaults.value(name);
        // A missing name yields a null pointer, so the test must stop before it is used.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->className(), QString::fromLatin1(row.className));
        EXPECT_TRUE(m->showTechIdx());
        EXPECT_FALSE(m->info().isEmpty());
        QStringList names;
        // Skipping empty parts matters for the row without fields: splitting an empty string would
        // otherwise give one empty field name.
        for (const QString& pair : QString::fromLatin1(row.fields).split(u' ', Qt::SkipEmptyParts)) {
            const QString field = pair.section(u'=', 0, 0);
            names << field;
            const QVariant expected = expectedValue(pair.section(u'=', 1));
            const QVariant actual = m->valueForKey(field);
            // Colours are compared as QColor and everything else as integers, which lets a switch
            // held as a bool match the table's 1 or 0.
            if (expected.typeId() == QMetaType::QColor)
                EXPECT_EQ(actual.value<QColor>(), expected.value<QColor>()) << qPrintable(field);
            else
                EXPECT_EQ(actual.toLongLong(), expected.toLongLong()) << qPrintable(field);
        }
        // Catches what the values cannot: a field that does not exist reads as an invalid
        // QVariant, whose integer value is 0, and would pass as "haveMA5=0".
        EXPECT_EQ(m->fieldNames(), names);
        // Unknown names give -1, so a result of 0 or more proves that the lookup knows every key
        // of the dictionary.
        EXPECT_EQ(QVTechPreferenceStore::getTechIndexEnumFromTechIndexName(name) >= 0, true);
    }
    // Display names: the name text itself, except the ten that build their own (localised).
    EXPECT_EQ(defaults.value(QStringLiteral("MACD"))->indexName(), u"MACD");
    EXPECT_EQ(defaults.value(QStringLiteral("筹码"))->indexName(), u"筹码");
    // The prefix must match down to the punctuation: BBI has half-width brackets and a space
    // before the line break, RSI has full-width brackets and no space.
    EXPECT_TRUE(defaults.value(QStringLiteral("BBI"))->info().startsWith(u"BBI(多空指数)：主图指标 \n"));
    EXPECT_TRUE(defaults.value(QStringLiteral("RSI"))->info().startsWith(u"RSI（相对强弱指标）：副图指标\n"));
    // The base's own default.
    const auto base = QVTechIndexBaseModel::defaultTechIdxModel();
    EXPECT_TRUE(base->indexName().isEmpty());
    EXPECT_TRUE(base->showTechIdx());
}

TEST(TechIndexModels, NamesToCodes)
{
    // The match is exact. Lower case "macd" and "VOL " with a trailing space both give -1, as does
    // the empty string. The text that the catalogue shows for -1 maps back to -1 as well.
    const struct {
        const char* name;
        qint64 code;
    } cases[] = {{"MACD", 1}, {"macd", -1}, {"筹码", 9000}, {"换手率", 15}, {"关闭全部", -1}, {"", -1},
                 {"市销率ᵀᵀᴹ", 18}, {"BBI", 1005}, {"VOL ", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(QVTechPreferenceStore::getTechIndexEnumFromTechIndexName(QString::fromUtf8(c.name)), c.code) << c.name;
}

TEST(TechIndexModels, ByNameAccessCopiesAndReferenceFallbacks)
{
    // A model constructed directly is blank apart from the shown flag; the periods and colours of
    // the defaults table are not filled in.
    QVTechIndexMAModel ma;
    EXPECT_TRUE(ma.showTechIdx()) << "a new model is shown";
    // Values written by name are read back through the typed getters, which shows that both routes
    // reach the same field.
    ma.setValueForKey(true, QStringLiteral("haveMA3"));
    ma.setValueForKey(qlonglong(42), QStringLiteral("movingAvgPeriod2"));
    EXPECT_TRUE(ma.haveMA3());
    EXPECT_EQ(ma.movingAvgPeriod2(), 42);
    // Unknown names (the value tips can compose "haveMA0") read and write nothing.
    for (const char* unknown : {"haveMA0", "haveMA8", "haveEMA1", "", "indexname"}) {
        // An unknown name reads as an invalid QVariant and not as false or 0. Matching is
        // case-sensitive and per class, so haveEMA1 means nothing to the MA model.
        EXPECT_FALSE(ma.valueForKey(QString::fromLatin1(unknown)).isValid()) << unknown;
        ma.setValueForKey(true, QString::fromLatin1(unknown));
    }
    // An invalid result does not prove that the name is unknown: ma1Color is a field of this model
    // that has no colour yet.
    EXPECT_FALSE(ma.valueForKey(QStringLiteral("ma1Color")).isValid()) << "an absent colour reads nothing";

    QVTechIndexRSIModel rsi;
    EXPECT_EQ(rsi.valueForKey(QStringLiteral("upperValue")).toLongLong(), 80);
    EXPECT_EQ(rsi.lowerValue(), 20);
    // The RSI limits treat 0 as not set, so writing 0 brings back 80 and a limit of 0 cannot be
    // expressed.
    rsi.setUpperValue(0);
    EXPECT_EQ(rsi.upperValue(), 80);
    QVTechIndexWRModel wr;
    EXPECT_EQ(wr.upperValue(), 0) << "WR has no fallback";

    // A copy is independent, also a hidden one.
    auto source = QVTechPreferenceStore::shareStore().configDefaultTechInfo().value(QStringLiteral("BOLL"))->copy();
    // Hidden before copying, because a new model starts out shown and a copy that lost the flag
    // would otherwise go unnoticed.
    source->setShowTechIdx(false);
    auto copy = source->copy();
    // The copy is made through a base pointer, so the class name shows that the concrete type was
    // kept.
    EXPECT_EQ(copy->className(), u"QVTechIndexBOLLModel");
    EXPECT_EQ(copy->encodeEntries(), source->encodeEntries());
    // The changes go to the copy after the two were found equal; the source must still read 20 and
    // its first colour.
    copy->setValueForKey(qlonglong(30), QStringLiteral("countPeriod"));
    copy->setValueForKey(QColor(Qt::red), QStringLiteral("midColor"));
    EXPECT_EQ(source->valueForKey(QStringLiteral("countPeriod")).toLongLong(), 20);
    EXPECT_EQ(source->valueForKey(QStringLiteral("midColor")).value<QColor>(), qv::techIndexColour(1));
    EXPECT_FALSE(copy->showTechIdx());
}

TEST(TechIndexModels, ArchiveRoundTripAndOlderOrBrokenArchives)
{
    QVTechPreferenceStore& store = QVTechPreferenceStore::shareStore();
    // Works on copies, because the shared defaults serve other tests and must not take on the
    // edits below.
    QVTechPreferenceStore::ModelDict all;
    const auto& defaults = store.configDefaultTechInfo();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        all.insert(it.key(), it.value()->copy());
    all[QStringLiteral("MA")]->setValueForKey(qlonglong(7), QStringLiteral("movingAvgPeriod1"));
    // The colour is half transparent on purpose: a plain RGB text form would lose the alpha, and
    // it would come back as 255.
    all[QStringLiteral("MA")]->setValueForKey(QColor(0x12, 0x34, 0x56, 0x80), QStringLiteral("ma1Color"));
    // An invalid QColor clears the field, which must survive the archive as absent and not turn
    // into black.
    all[QStringLiteral("MA")]->setValueForKey(QColor(), QStringLiteral("ma2Color"));
    all[QStringLiteral("VWAP")]->setShowTechIdx(false);
    const auto back = QVTechPreferenceStore::unarchive(QVTechPreferenceStore::archive(all));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 29);
    // Comparing the encoded entries covers every field of all 29 models, including the edited
    // ones, without listing them.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        ASSERT_TRUE(back->value(it.key())) << qPrintable(it.key());
        EXPECT_EQ(back->value(it.key())->className(), it.value()->className());
        EXPECT_EQ(back->value(it.key())->encodeEntries(), it.value()->encodeEntries()) << qPrintable(it.key());
    }
    EXPECT_EQ(back->value(QStringLiteral("MA"))->valueForKey(QStringLiteral("ma1Color")).value<QColor>().alpha(), 0x80);
    EXPECT_FALSE(back->value(QStringLiteral("MA"))->valueForKey(QStringLiteral("ma2Color")).isValid());

    // Unreadable data is refused as a whole; a model of an unknown kind only is left out.
    for (const QByteArray& bad : {QByteArray("\x01\x9f\x00garbage", 10), QByteArray("[]"), QByteArray("{}"),
                                  QByteArray(R"({"format":"QVTechIndexSettingV1","version":2,"models":{}})"),
                                  QByteArray(R"({"format":"other","version":1,"models":{}})")})
        EXPECT_FALSE(QVTechPreferenceStore::unarchive(bad)) << bad.toHex().constData();
    // The format name and version are the accepted ones here, so the wrapper passes and each model
    // is judged by itself.
    const auto partial = QVTechPreferenceStore::unarchive(
        R"({"format":"QVTechIndexSettingV1","version":1,"models":{"X":{"class":"NoSuchModel"},"CCI":{"class":"QVTechIndexCCIModel","entries":{"countPeriod":"9","haveCCI":1}}}})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->keys(), QStringList{QStringLiteral("CCI")});
    // The period is the text "9" where a number belongs. It reads as 0, neither converted to 9 nor
    // replaced by the default 14.
    EXPECT_EQ(partial->value(QStringLiteral("CCI"))->valueForKey(QStringLiteral("countPeriod")).toLongLong(), 0)
        << "an entry of the wrong kind counts as missing";
}

// Decoding does not start from the defaults table: a missing number or switch becomes 0 and a
// missing colour stays absent. Only some classes step in with values of their own.
TEST(TechIndexModels, MissingEntriesDecodeAsBlankWithTheValuationAndRsiFallbacks)
{
    const struct {
        const char* className;
        // The SYL and SJL rows come back with their full defaults, even though the archive says 0
        // for the first switch. The SXL row holds a colour one step away from black, #ff000001,
        // and keeps its 0 and its missing colour.
        const char* entries;
        // Only the listed fields are checked, in no required order. For BBI, movingAvgPeriod5
        // keeps the archived 48 while the missing movingAvgPeriod1 reads 0 and not its default 3.
        // RSI fills in 80 and 20, WR does not.
        const char* expected; // field=value as in the defaults table; "-" an absent colour
    } cases[] = {
        {"QVTechIndexSYLModel", R"({"haveSYL":0,"sylColor":"#ff000000"})",
         "haveSYL=1 sylColor=c1 haveIndustrySYL=1 industrySYLColor=c2"},
        {"QVTechIndexSJLModel", R"({"haveSJL":0})", "haveSJL=1 sjlColor=c1 haveIndustrySJL=1 industrySJLColor=c2"},
        {"QVTechIndexSXLModel", R"({"haveSXL":0,"industrySXLColor":"#ff000001"})",
         "haveSXL=0 sxlColor=- haveIndustrySXL=0"},
        {"QVTechIndexRSIModel", R"({"movingAvgPeriod1":6})", "movingAvgPeriod1=6 upperValue=80 lowerValue=20 haveRSI1=0"},
        {"QVTechIndexWRModel", R"({})", "upperValue=0 lowerValue=0"},
        {"QVTechIndexBBIModel", R"({"haveMA1":1,"movingAvgPeriod5":48})",
         "haveMA1=1 haveMA5=0 movingAvgPeriod5=48 movingAvgPeriod1=0 bbiColor=-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // The class name selects the model type, and the entries are the bare field object without
        // the archive's wrapper.
        const auto m = QVTechIndexBaseModel::decode(QString::fromLatin1(c.className),
                                                    QJsonDocument::fromJson(c.entries).object());
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->showTechIdx()) << "an archive without the flag decodes shown";
        for (const QString& pair : QString::fromLatin1(c.expected).split(u' ', Qt::SkipEmptyParts)) {
            const QString field = pair.section(u'=', 0, 0);
            const QString value = pair.section(u'=', 1);
            const QVariant actual = m->valueForKey(field);
            // The dash is handled first because it stands for no value at all; read as a number it
            // would become 0 and match an absent field by accident.
            if (value == u"-")
                EXPECT_FALSE(actual.isValid()) << qPrintable(field);
            else if (value.startsWith(u'c'))
                EXPECT_EQ(actual.value<QColor>(), expectedValue(value).value<QColor>()) << qPrintable(field);
            else
                EXPECT_EQ(actual.toLongLong(), value.toLongLong()) << qPrintable(field);
        }
    }
}
