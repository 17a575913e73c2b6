// The parameter records of QVTechIdxReqHandel: network keys, and the conversions between a
// record (a flat JSON object filed under the indicator's network key on the member preference
// service) and the local parameter model. The member names are the service's and stand as they
// are, also where they do not follow the network key (SYL files its own line under "TR").
#include "indicator/model/QVTechIdxReqHandel.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "core/theme/QVHexColor.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechIndexBaseModel.h"
#include "models/indicator/QVTechPreferenceStore.h"

#include <QHash>

namespace {

// Picks the conversion in both directions: an integer, 1 or 0, or a hex string. A new kind needs a
// case in both recordFromModel and applyRecordToModel.
enum class MemberKind { Number, Switch, Colour };

// Ties one record member to one model field. recordFromModel goes from field to member and
// applyRecordToModel from member to field, so a single entry keeps both directions in step.
struct Member {
    QString name;
    MemberKind kind;
    QString field;
};

using Members = QList<Member>;

// Puts n in place of %1 in both patterns, for n from 1 to count: S_BBI_MA%1 and haveMA%1 tie
// S_BBI_MA3 to haveMA3 when n is 3.
Members numbered(MemberKind kind, const QString& memberPattern, const QString& fieldPattern, int count)
{
    Members out;
    for (int n = 1; n <= count; ++n)
        out.append({memberPattern.arg(n), kind, fieldPattern.arg(n)});
    return out;
}

// N, S and C differ only in the kind they set. The record name comes first and the model field
// second; swapping them still compiles but breaks the mapping.
Member N(const char* name, const char* field)
{
    return {QString::fromLatin1(name), MemberKind::Number, QString::fromLatin1(field)};
}
Member S(const char* name, const char* field)
{
    return {QString::fromLatin1(name), MemberKind::Switch, QString::fromLatin1(field)};
}
Member C(const char* name, const char* field)
{
    return {QString::fromLatin1(name), MemberKind::Colour, QString::fromLatin1(field)};
}

Members sevenLines(const QString& prefix, const QString& switchField, const QString& colourField)
{
    return numbered(MemberKind::Number, prefix + QStringLiteral("%1"), QStringLiteral("movingAvgPeriod%1"), 7) +
           numbered(MemberKind::Switch, QStringLiteral("S_") + prefix + QStringLiteral("%1"), switchField + QStringLiteral("%1"), 7) +
           numbered(MemberKind::Colour, QStringLiteral("C_") + prefix + QStringLiteral("%1"), colourField, 7);
}

// Only the column's switch differs between types 0 and 8, so it is passed in. It has no colour
// member, unlike the three averages.
Members volume(const char* columnMember, const char* columnField)
{
    Members m = numbered(MemberKind::Number, QStringLiteral("moveAverageCycle%1"), QStringLiteral("movingAvgPeriod%1"), 3) +
                numbered(MemberKind::Switch, QStringLiteral("MAVOL%1"), QStringLiteral("haveMAVOL%1"), 3);
    m.append(S(columnMember, columnField));
    m += numbered(MemberKind::Colour, QStringLiteral("C_MAVOL%1"), QStringLiteral("mavol%1Color"), 3);
    return m;
}

// The record members of every type that has a record, in the order a record is built.
const QHash<qint64, Members>& recordMembers()
{
    // A name must be unique within its type, as a second insert into a JSON object replaces the
    // first value. Across types names repeat: TR stands for haveHSL in 15, haveSYL in 16 and
    // haveTR in 19.
    static const QHash<qint64, Members> table = [] {
        QHash<qint64, Members> t;
        t.insert(1000, sevenLines(QStringLiteral("MA"), QStringLiteral("haveMA"), QStringLiteral("ma%1Color")));
        t.insert(1001, sevenLines(QStringLiteral("EMA"), QStringLiteral("haveEMA"), QStringLiteral("ema%1Color")));
        t.insert(1002, {N("computeCycle", "countPeriod"), N("stockCharaParam", "stdMultiple"), S("MID", "haveMID"),
                        S("UPPER", "haveUPPER"), S("LOWER", "haveLOWER"), C("C_UPPER", "upperColor"),
                        C("C_MID", "midColor"), C("C_LOWER", "lowerColor")});
        // The member is B, while the parameter page titles the same switch BB; the field haveSar
        // links them.
        t.insert(1003, {N("computeCycle", "sarPeriodN"), N("step", "INCSize"), N("limit", "limit"), S("B", "haveSar")});
        t.insert(1004, {S("S_VWAP", "haveVWAP"), C("C_VWAP", "vwapColor")});
        {
            // The seven averages have a period and a switch but no colour; only the BBI line has
            // one, which makes 16 members.
            Members bbi = numbered(MemberKind::Number, QStringLiteral("BBI_MA%1"), QStringLiteral("movingAvgPeriod%1"), 7) +
                          numbered(MemberKind::Switch, QStringLiteral("S_BBI_MA%1"), QStringLiteral("haveMA%1"), 7);
            bbi.append(S("S_BBI", "haveBBI"));
            bbi.append(C("C_BBI", "bbiColor"));
            t.insert(1005, bbi);
        }
        t.insert(0, volume("VOL", "haveVOL"));
        t.insert(8, volume("VOLV", "haveVOLTDX"));
        // The parameter page also edits macdColor, which has no member here: the record does not
        // carry it, and applying a record leaves it untouched.
        t.insert(1, {N("moveAverageCycle", "movingAvgPeriod"), N("shortCycle", "shortPeriod"), N("longCycle", "longPeriod"),
                     S("DIF", "haveDIF"), S("DEA", "haveDEA"), S("MACD", "haveMACD"), C("C_DIF", "difColor"),
                     C("C_DEA", "deaColor")});
        t.insert(2, {N("moveAverageCycle1", "movingAvgPeriod1"), N("moveAverageCycle2", "movingAvgPeriod2"),
                     N("computeCycle", "countPeriod"), S("K", "haveK"), S("D", "haveD"), S("J", "haveJ"),
                     C("C_K", "kColor"), C("C_D", "dColor"), C("C_J", "jColor")});
        {
            Members rsi = numbered(MemberKind::Number, QStringLiteral("moveAverageCycle%1"), QStringLiteral("movingAvgPeriod%1"), 3);
            rsi << N("up", "upperValue") << N("down", "lowerValue");
            rsi += numbered(MemberKind::Switch, QStringLiteral("RSI%1"), QStringLiteral("haveRSI%1"), 3);
            rsi += numbered(MemberKind::Colour, QStringLiteral("C_RSI%1"), QStringLiteral("rsi%1Color"), 3);
            t.insert(3, rsi);
        }
        t.insert(4, {N("computeCycle", "countPeriod"), S("AR", "haveAR"), S("BR", "haveBR"), C("C_AR", "arColor"),
                     C("C_BR", "brColor")});
        t.insert(5, {N("computeCycle", "countPeriod"), S("CCI", "haveCCI"), C("C_CCI", "cciColor")});
        // moveAverageCycle maps to movingAveragePeriod here and in 11, 13 and 14, but to
        // movingAvgPeriod in 1 and periodM in 7. Check the field when copying an entry to another
        // type.
        t.insert(6, {N("shortCycle", "shortPeriod"), N("longCycle", "longPeriod"), N("moveAverageCycle", "movingAveragePeriod"),
                     S("DIF", "haveDIF"), S("DIFMA", "haveDIFMA"), C("C_DIF", "difColor"), C("C_DIFMA", "difmaColor")});
        t.insert(7, {N("dayDMI", "periodN"), N("moveAverageCycle", "periodM"), S("PDI", "havePDI"), S("MDI", "haveMDI"),
                     S("ADX", "haveADX"), S("ADXR", "haveADXR"), C("C_PDI", "pdiColor"), C("C_MDI", "mdiColor"),
                     C("C_ADX", "adxColor"), C("C_ADXR", "adxrColor")});
        t.insert(9, {N("moveAverageCycle1", "movingAvgPeriod1"), N("moveAverageCycle2", "movingAvgPeriod2"),
                     S("EMV", "haveEMV"), S("EMVA", "haveEMVA"), C("C_EMV", "emvColor"), C("C_EMVA", "emvaColor")});
        t.insert(10, {N("computeCycle1", "countPeriod1"), N("computeCycle2", "countPeriod2"), N("up", "upperValue"),
                      N("down", "lowerValue"), S("WR1", "haveWR1"), S("WR2", "haveWR2"), C("C_WR1", "wr1Color"),
                      C("C_WR2", "wr2Color")});
        t.insert(11, {N("computeCycle", "countPeriod"), N("moveAverageCycle", "movingAveragePeriod"), S("MTM", "haveMTM"),
                      S("MTMMA", "haveMTMMA"), C("C_MTM", "mtmColor"), C("C_MTMMA", "mtmmaColor")});
        t.insert(12, {N("computeCycle", "countPeriod"), S("OBV", "haveOBV"), S("MAOBV", "haveMAOBV"),
                      C("C_OBV", "obvColor"), C("C_MAOBV", "maobvColor")});
        t.insert(13, {N("computeCycle", "countPeriod"), N("moveAverageCycle", "movingAveragePeriod"), S("PSY", "havePSY"),
                      S("PSYMA", "havePSYMA"), C("C_PSY", "psyColor"), C("C_PSYMA", "psymaColor")});
        t.insert(14, {N("computeCycle", "countPeriod"), N("moveAverageCycle", "movingAveragePeriod"), S("VR", "haveVR"),
                      S("VRMA", "haveVRMA"), C("C_VR", "vrColor"), C("C_VRMA", "vrmaColor")});
        t.insert(15, {S("TR", "haveHSL"), C("C_TR", "hslColor")});
        t.insert(16, {S("TR", "haveSYL"), S("IPER", "haveIndustrySYL"), C("C_TR", "sylColor"),
                      C("C_IPER", "industrySYLColor")});
        t.insert(17, {S("PBR", "haveSJL"), S("IPBR", "haveIndustrySJL"), C("C_PBR", "sjlColor"),
                      C("C_IPBR", "industrySJLColor")});
        t.insert(18, {S("PSR", "haveSXL"), S("IPSR", "haveIndustrySXL"), C("C_PSR", "sxlColor"),
                      C("C_IPSR", "industrySXLColor")});
        t.insert(19, {N("N", "periodN"), S("TR", "haveTR"), S("ATR", "haveATR"), C("C_TR", "trColor"),
                      C("C_ATR", "ATRColor")});
        t.insert(20, {N("computeCycle", "periodN"), S("HV", "haveHV"), C("C_HV", "HVColor")});
        t.insert(21, {S("IV", "haveIV"), C("C_IV", "IVColor")});
        return t;
    }();
    return table;
}

// Integer of a number (fraction cut) or of a text's leading digits; nothing for other kinds.
std::optional<qint64> memberNumber(const QJsonValue& v)
{
    // When integerPartOf gives nothing, the member counts as 0 and is written, not skipped as a
    // null would be.
    if (v.isDouble())
        return qv::integerPartOf(v.toDouble()).value_or(0);
    if (v.isString())
        return qv::textLongLongValue(v.toString());
    // Booleans count as 1 or 0, which leaves null, undefined, arrays and objects for the empty
    // result.
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return std::nullopt;
}

// Reads the 1 and 0 that recordFromModel writes, and also texts and booleans. Any number but zero
// is on, so -1 gives true.
std::optional<bool> memberSwitch(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble() != 0.0;
    if (v.isString())
        return qv::preferenceBool(v.toString());
    if (v.isBool())
        return v.toBool();
    return std::nullopt;
}

// Only text can be a colour; a number or null gives nothing, and the model then keeps the colour
// it has.
std::optional<QColor> memberColour(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    return qv::colorWithHexString(v.toString(), 1.0);
}

} // namespace

// Gives the key a record is filed under on the service. The preference store is asked by the name
// from techIdxTipsWithType instead, so the two must not be mixed up for types 15 to 18.
QString QVTechIdxReqHandel::_techTypeNetKey(qint64 type)
{
    switch (type) {
    case 15: return QStringLiteral("TR");
    case 16: return QStringLiteral("PER");
    case 17: return QStringLiteral("PBR");
    case 18: return QStringLiteral("PSR");
    default: return KLineCommon::techIdxTipsWithType(type);
    }
}

// The reverse of _techTypeNetKey. The short keys repeat the four cases of that switch, so both
// must change together; they are tried first, which makes TR give 15 whatever the scan below would
// find.
qint64 QVTechIdxReqHandel::techTypeWithKey(const QString& key)
{
    static const QHash<QString, qint64> shortKeys{{QStringLiteral("TR"), 15},
                                                  {QStringLiteral("PER"), 16},
                                                  {QStringLiteral("PBR"), 17},
                                                  {QStringLiteral("PSR"), 18}};
    if (const auto it = shortKeys.constFind(key); it != shortKeys.cend())
        return it.value();
    // The scan knows only the types in the default list and takes the first match. A type outside
    // it ends in -1, even if _techTypeNetKey can name it.
    for (qint64 type : KLineCommon::defaultMainAndVolIdxTypes())
        if (KLineCommon::techIdxTipsWithType(type) == key)
            return type;
    return -1;
}

// Follows the table, not the model, so a record has every listed member. Where valueForKey gives
// an invalid variant, a number or switch is written as 0 and a colour as black.
std::optional<QJsonObject> QVTechIdxReqHandel::recordFromModel(qint64 type, const QVTechIndexBaseModel& model)
{
    const auto it = recordMembers().constFind(type);
    if (it == recordMembers().cend())
        return std::nullopt;
    QJsonObject record;
    for (const Member& m : it.value()) {
        const QVariant v = model.valueForKey(m.field);
        switch (m.kind) {
        case MemberKind::Number:
            record.insert(m.name, qint64(v.toLongLong()));
            break;
        case MemberKind::Switch:
            // Switches go out as numbers, not as JSON booleans; memberSwitch reads either form
            // back.
            record.insert(m.name, v.toBool() ? 1 : 0);
            break;
        case MemberKind::Colour: {
            // A model without a colour writes black.
            const QColor c = v.value<QColor>();
            record.insert(m.name, c.isValid() ? qv::colorToHexString(c) : QStringLiteral("#000000"));
            break;
        }
        }
    }
    return record;
}

// Looks the model up by its local name but files the record under the network key: type 16 gives
// an object whose only key is PER, holding TR, IPER, C_TR and C_IPER.
std::optional<QJsonObject> QVTechIdxReqHandel::_getTechIdxParamsForType(qint64 type)
{
    if (!recordMembers().contains(type))
        return std::nullopt;
    const auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(
        KLineCommon::techIdxTipsWithType(type));
    if (!model)
        return std::nullopt;
    const auto record = recordFromModel(type, *model);
    if (!record)
        return std::nullopt;
    return QJsonObject{{_techTypeNetKey(type), *record}};
}

// Changes the model in place, one member at a time. If a conversion gives nothing, that field
// stays as it was and the others are still applied; record members that the table does not list
// are ignored.
void QVTechIdxReqHandel::applyRecordToModel(const QJsonObject& record, qint64 type, QVTechIndexBaseModel& model)
{
    const auto it = recordMembers().constFind(type);
    if (it == recordMembers().cend())
        return;
    for (const Member& m : it.value()) {
        // A missing member reads as the empty text.
        const QJsonValue v = record.contains(m.name) ? record.value(m.name) : QJsonValue(QString());
        // An explicit null is not replaced by the text above, because contains is true for it: the
        // converters give nothing and the field keeps its value. A missing member goes through
        // their text branches instead, so the two cases can end differently.
        switch (m.kind) {
        case MemberKind::Number:
            if (const auto n = memberNumber(v))
                model.setValueForKey(qlonglong(*n), m.field);
            break;
        case MemberKind::Switch:
            if (const auto s = memberSwitch(v))
                model.setValueForKey(*s, m.field);
            break;
        case MemberKind::Colour:
            if (const auto c = memberColour(v))
                model.setValueForKey(*c, m.field);
            break;
        }
    }
}

// Returns the model with the record applied, or null when the type has no record or the store
// gives no model. In both null cases nothing is changed or filed.
std::shared_ptr<QVTechIndexBaseModel> QVTechIdxReqHandel::_saveTechIdxParamsToLocal(const QJsonObject& record,
                                                                                    qint64 type)
{
    if (!recordMembers().contains(type))
        return nullptr;
    QVTechPreferenceStore& store = QVTechPreferenceStore::shareStore();
    const QString name = KLineCommon::techIdxTipsWithType(type);
    const auto model = store.getTechPerferenceInfoByModelKey(name);
    if (!model)
        return nullptr;
    // Must come before the filing below, so that the store is handed a model that already has the
    // record's values.
    applyRecordToModel(record, type, *model);
    // Also files a default's copy handed out for a name the stored archive lacked.
    store.setTechInfoDictObject(model, name);
    return model;
}
