/*
 * Answers questions about an indicator's parameter page from one constant table that maps a type
 * to its ordered rows. A row names the model fields behind its parts as strings, so a caller works
 * with a row index and a value key instead. The index counts in the order in which _arrUIParam
 * lists the rows, and valueFromSaveModel and setValueToSaveModel look it up again through rowOf.
 * No values are kept here: they are read from and written to the model the caller passes in.
 */
#include "indicator/model/QVTechConfigRows.h"

#include "models/indicator/QVTechIndexBaseModel.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QVariantMap>

namespace {

// One row of a parameter page. Empty field names: the row has no such part.
struct Row {
    // The defaults let a table entry stop early, so most rows leave the last two names empty.
    // Entries are positional: a new field belongs at the end, or it shifts the values of the
    // existing rows.
    const char* nameKey = "";
    const char* periodField = "";
    qint64 minPeriod = 0;
    qint64 maxPeriod = 0;
    // Also the test for having a line at all. LineState is answered when this is set, and its
    // value then comes from switchField, so the two must be filled together.
    const char* lineKey = "";
    const char* switchField = "";
    const char* colourField = "";
    // BBI: the switch behind the row's name check box.
    const char* nameSwitchField = "";
    // A colour the row answers without showing a colour well (MACD's bars).
    const char* hiddenColourField = "";
};

bool has(const char* s)
{
    return s && *s;
}

// The row names hold Chinese text, so literals are decoded as UTF-8; the ASCII field names come
// out unchanged.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// The seven average lines of MA (EMA with `ema`): lines, switches and colours by number.
QList<Row> movingAverages(bool ema)
{
    // The arrays run in parallel under one index: i = 2 with ema set gives movingAvgPeriod3, EMA3,
    // haveEMA3 and ema3Color. Names and period fields are the same for both kinds; a further line
    // needs an entry in each array and a higher loop bound.
    static const char* names[] = {"移动平均周期1", "移动平均周期2", "移动平均周期3", "移动平均周期4",
                                  "移动平均周期5", "移动平均周期6", "移动平均周期7"};
    static const char* periods[] = {"movingAvgPeriod1", "movingAvgPeriod2", "movingAvgPeriod3", "movingAvgPeriod4",
                                    "movingAvgPeriod5", "movingAvgPeriod6", "movingAvgPeriod7"};
    static const char* maLines[] = {"MA1", "MA2", "MA3", "MA4", "MA5", "MA6", "MA7"};
    static const char* maSwitches[] = {"haveMA1", "haveMA2", "haveMA3", "haveMA4", "haveMA5", "haveMA6", "haveMA7"};
    static const char* maColours[] = {"ma1Color", "ma2Color", "ma3Color", "ma4Color", "ma5Color", "ma6Color", "ma7Color"};
    static const char* emaLines[] = {"EMA1", "EMA2", "EMA3", "EMA4", "EMA5", "EMA6", "EMA7"};
    static const char* emaSwitches[] = {"haveEMA1", "haveEMA2", "haveEMA3", "haveEMA4", "haveEMA5", "haveEMA6", "haveEMA7"};
    static const char* emaColours[] = {"ema1Color", "ema2Color", "ema3Color", "ema4Color",
                                       "ema5Color", "ema6Color", "ema7Color"};
    QList<Row> rows;
    for (int i = 0; i < 7; ++i)
        rows.append({names[i], periods[i], 0, 1000, ema ? emaLines[i] : maLines[i], ema ? emaSwitches[i] : maSwitches[i],
                     ema ? emaColours[i] : maColours[i]});
    return rows;
}

// Built on first use and constant from then on. C++ makes the initialisation of a local static
// thread-safe, and as the table never changes, the pointers from rowOf stay valid as long as it
// exists.
const QHash<qint64, QList<Row>>& rowTable()
{
    static const QHash<qint64, QList<Row>> table = [] {
        QHash<qint64, QList<Row>> t;
        t.insert(1000, movingAverages(false));
        t.insert(1001, movingAverages(true));
        // A row sets the nth parameter beside the nth line, and the two need not belong together.
        // Two parameters and three lines make three rows here, the last with empty names and 0
        // bounds on its parameter side.
        t.insert(1002, {{"计算周期", "countPeriod", 2, 999, "MID", "haveMID", "midColor"},
                        {"标准差倍数", "stdMultiple", 0, 100, "UPPER", "haveUPPER", "upperColor"},
                        {"", "", 0, 0, "LOWER", "haveLOWER", "lowerColor"}});
        t.insert(1003, {{"计算周期", "sarPeriodN", 2, 100, "BB", "haveSar", ""},
                        {"步长", "INCSize", 1, 100, "", "", ""},
                        {"极限值", "limit", 1, 100, "", "", ""}});
        t.insert(1004, {{"", "", 0, 0, "VWAP", "haveVWAP", "vwapColor"}});
        // Only the first row carries the BBI line and its colour. The eighth entry is
        // nameSwitchField, so at index 3 ParNamValue reaches haveMA4, while LineState has nothing
        // to answer.
        t.insert(1005, {{"MAVOL1", "movingAvgPeriod1", 1, 250, "BBI", "haveBBI", "bbiColor", "haveMA1"},
                        {"MAVOL2", "movingAvgPeriod2", 1, 250, "", "", "", "haveMA2"},
                        {"MAVOL3", "movingAvgPeriod3", 1, 250, "", "", "", "haveMA3"},
                        {"MAVOL4", "movingAvgPeriod4", 1, 250, "", "", "", "haveMA4"},
                        {"MAVOL5", "movingAvgPeriod5", 1, 250, "", "", "", "haveMA5"},
                        {"MAVOL6", "movingAvgPeriod6", 1, 250, "", "", "", "haveMA6"},
                        {"MAVOL7", "movingAvgPeriod7", 1, 250, "", "", "", "haveMA7"}});
        // Types 0 and 8 share these and differ only in the row appended below. The title MA1 goes
        // with haveMAVOL1 and mavol1Color, so a field cannot be derived from its title.
        const QList<Row> volumeAverages{
            {"移动平均周期1", "movingAvgPeriod1", 2, 500, "MA1", "haveMAVOL1", "mavol1Color"},
            {"移动平均周期2", "movingAvgPeriod2", 2, 500, "MA2", "haveMAVOL2", "mavol2Color"},
            {"移动平均周期3", "movingAvgPeriod3", 0, 100, "MA3", "haveMAVOL3", "mavol3Color"}};
        t.insert(0, volumeAverages + QList<Row>{{"", "", 0, 0, "VOL", "haveVOL", ""}});
        t.insert(8, volumeAverages + QList<Row>{{"", "", 0, 0, "VOLV", "haveVOLTDX", ""}});
        // The last row skips nameSwitchField to set hiddenColourField: its descriptor has
        // colorState false, yet ColorValue still reads and writes macdColor.
        t.insert(1, {{"短周期", "shortPeriod", 2, 200, "DIF", "haveDIF", "difColor"},
                     {"长周期", "longPeriod", 2, 200, "DEA", "haveDEA", "deaColor"},
                     {"移动平均周期", "movingAvgPeriod", 0, 200, "MACD", "haveMACD", "", "", "macdColor"}});
        t.insert(2, {{"计算周期", "countPeriod", 2, 90, "K", "haveK", "kColor"},
                     {"移动平均周期1", "movingAvgPeriod1", 2, 30, "D", "haveD", "dColor"},
                     {"移动平均周期2", "movingAvgPeriod2", 2, 30, "J", "haveJ", "jColor"}});
        // The upper limit runs from 51 to 100 and the lower from 1 to 49, so within these bounds
        // the lower one stays below the upper; 50 is in neither range.
        t.insert(3, {{"移动平均周期1", "movingAvgPeriod1", 2, 120, "RSI1", "haveRSI1", "rsi1Color"},
                     {"移动平均周期2", "movingAvgPeriod2", 2, 250, "RSI2", "haveRSI2", "rsi2Color"},
                     {"移动平均周期3", "movingAvgPeriod3", 2, 500, "RSI3", "haveRSI3", "rsi3Color"},
                     {"上限值", "upperValue", 51, 100, "", "", ""},
                     {"下限值", "lowerValue", 1, 49, "", "", ""}});
        t.insert(4, {{"计算周期", "countPeriod", 2, 120, "AR", "haveAR", "arColor"},
                     {"", "", 0, 0, "BR", "haveBR", "brColor"}});
        t.insert(5, {{"计算周期", "countPeriod", 2, 100, "CCI", "haveCCI", "cciColor"}});
        // Three parameters and two lines, so here the last row has a period but no line. Its field
        // is movingAveragePeriod, not the movingAvgPeriod of type 1; the compiler cannot check
        // these strings.
        t.insert(6, {{"短周期", "shortPeriod", 2, 60, "DIF", "haveDIF", "difColor"},
                     {"长周期", "longPeriod", 2, 250, "DIFMA", "haveDIFMA", "difmaColor"},
                     {"移动平均周期", "movingAveragePeriod", 2, 100, "", "", ""}});
        t.insert(7, {{"N", "periodN", 2, 90, "PDI", "havePDI", "pdiColor"},
                     {"M", "periodM", 2, 60, "MDI", "haveMDI", "mdiColor"},
                     {"", "", 0, 0, "ADX", "haveADX", "adxColor"},
                     {"", "", 0, 0, "ADXR", "haveADXR", "adxrColor"}});
        t.insert(9, {{"移动平均周期1", "movingAvgPeriod1", 2, 90, "EMV", "haveEMV", "emvColor"},
                     {"移动平均周期2", "movingAvgPeriod2", 2, 60, "EMVA", "haveEMVA", "emvaColor"}});
        t.insert(10, {{"计算周期1", "countPeriod1", 2, 90, "WR1", "haveWR1", "wr1Color"},
                      {"计算周期2", "countPeriod2", 2, 60, "WR2", "haveWR2", "wr2Color"},
                      {"上限值", "upperValue", 51, 100, "", "", ""},
                      {"下限值", "lowerValue", 1, 49, "", "", ""}});
        t.insert(11, {{"计算周期", "countPeriod", 2, 120, "MTM", "haveMTM", "mtmColor"},
                      {"移动平均周期", "movingAveragePeriod", 2, 60, "MTMMA", "haveMTMMA", "mtmmaColor"}});
        t.insert(12, {{"计算周期", "countPeriod", 2, 100, "OBV", "haveOBV", "obvColor"},
                      {"", "", 0, 0, "MAOBV", "haveMAOBV", "maobvColor"}});
        t.insert(13, {{"计算周期", "countPeriod", 2, 100, "PSY", "havePSY", "psyColor"},
                      {"移动平均周期", "movingAveragePeriod", 2, 100, "PSYMA", "havePSYMA", "psymaColor"}});
        t.insert(14, {{"计算周期", "countPeriod", 2, 100, "VR", "haveVR", "vrColor"},
                      {"移动平均周期", "movingAveragePeriod", 2, 100, "VRMA", "haveVRMA", "vrmaColor"}});
        // A name without a period field: the name column gets its text, but periodState is false
        // and the period and bound keys give an invalid value.
        t.insert(15, {{"暂无数据", "", 0, 0, "换手率", "haveHSL", "hslColor"}});
        t.insert(16, {{"暂无数据", "", 0, 0, "市盈率ᵀᵀᴹ", "haveSYL", "sylColor"},
                      {"暂无数据", "", 0, 0, "行业市盈率ᵀᵀᴹ", "haveIndustrySYL", "industrySYLColor"}});
        t.insert(17, {{"暂无数据", "", 0, 0, "市净率MRQ", "haveSJL", "sjlColor"},
                      {"暂无数据", "", 0, 0, "行业市净率ᵀᵀᴹ", "haveIndustrySJL", "industrySJLColor"}});
        t.insert(18, {{"暂无数据", "", 0, 0, "市销率ᵀᵀᴹ", "haveSXL", "sxlColor"},
                      {"暂无数据", "", 0, 0, "行业市销率ᵀᵀᴹ", "haveIndustrySXL", "industrySXLColor"}});
        t.insert(19, {{"N", "periodN", 1, 300, "TR", "haveTR", "trColor"},
                      {"", "", 0, 0, "ATR", "haveATR", "ATRColor"}});
        t.insert(20, {{"计算周期", "periodN", 5, 500, "HV", "haveHV", "HVColor"}});
        t.insert(21, {{"", "", 0, 0, "IV", "haveIV", "IVColor"}});
        return t;
    }();
    return table;
}

// The single range check behind both accessors. A negative index, an index equal to the row count
// and a type without a table entry, such as 9000, all give null.
const Row* rowOf(qint64 type, int row)
{
    const auto it = rowTable().constFind(type);
    if (it == rowTable().cend() || row < 0 || row >= it.value().size())
        return nullptr;
    return &it.value()[row];
}

// Goes by the stored type, not by what QVariant could convert: the text "20" is refused although
// toLongLong would read it, and so is an invalid variant. Bool counts as a number for the
// switches, so the period branch has to exclude it.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<QVariantList> QVTechConfigRows::_arrUIParam(qint64 techType)
{
    // This type is not in the table. The list with one empty map keeps it apart from nullopt,
    // while value lookups for it find no row.
    if (techType == 9000)
        return QVariantList{QVariantMap()};
    const auto it = rowTable().constFind(techType);
    if (it == rowTable().cend())
        return std::nullopt;
    QVariantList out;
    for (const Row& r : it.value())
        out.append(QVariantMap{{QStringLiteral("paramNam"), text(r.nameKey)},
                               {QStringLiteral("periodState"), has(r.periodField)},
                               {QStringLiteral("lineNam"), text(r.lineKey)},
                               {QStringLiteral("colorState"), has(r.colourField)}});
    return out;
}

QVariant QVTechConfigRows::valueFromSaveModel(qint64 techType, const QVTechIndexBaseModel* saveModel,
                                              const QString& key, int row)
{
    const Row* r = rowOf(techType, row);
    if (!r || !saveModel)
        return {};
    // Without a period field these three keys fall through to the invalid result at the end, so
    // the 0 bounds of such a row are not reported as limits.
    if (has(r->periodField)) {
        if (key == kPeriodValue)
            return qlonglong(saveModel->valueForKey(text(r->periodField)).toLongLong());
        if (key == kMaxPeriod)
            return qlonglong(r->maxPeriod);
        if (key == kMinPeriod)
            return qlonglong(r->minPeriod);
    }
    if (key == kLineState && has(r->lineKey))
        return saveModel->valueForKey(text(r->switchField)).toBool();
    if (key == kColorValue) {
        const char* field = has(r->colourField) ? r->colourField : r->hiddenColourField;
        if (has(field))
            return saveModel->valueForKey(text(field));
    }
    if (key == kParNamValue && has(r->nameSwitchField))
        return saveModel->valueForKey(text(r->nameSwitchField)).toBool();
    return {};
}

void QVTechConfigRows::setValueToSaveModel(qint64 techType, QVTechIndexBaseModel* saveModel, const QVariant& value,
                                           const QString& key, int row)
{
    const Row* r = rowOf(techType, row);
    if (!r || !saveModel)
        return;
    // MaxPeriod and MinPeriod have no branch in this method, which makes them read-only. The
    // number is stored as passed; the bounds are there for the caller to apply.
    if (key == kPeriodValue && has(r->periodField)) {
        if (isNumber(value) && value.typeId() != QMetaType::Bool)
            saveModel->setValueForKey(qlonglong(value.toLongLong()), text(r->periodField));
        return;
    }
    if (key == kLineState && has(r->lineKey)) {
        if (isNumber(value))
            saveModel->setValueForKey(value.toBool(), text(r->switchField));
        return;
    }
    if (key == kColorValue) {
        const char* field = has(r->colourField) ? r->colourField : r->hiddenColourField;
        // The variant must hold a QColor itself. A colour given as text is dropped and the model
        // keeps its old value.
        if (has(field) && value.typeId() == QMetaType::QColor)
            saveModel->setValueForKey(value, text(field));
        return;
    }
    if (key == kParNamValue && has(r->nameSwitchField) && isNumber(value))
        saveModel->setValueForKey(value.toBool(), text(r->nameSwitchField));
}
