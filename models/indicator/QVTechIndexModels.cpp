/*
 * Lists the fields of each indicator's parameter model, builds the default models of ten
 * indicators and completes settings decoded from older archives. The ownFields lists hand a
 * model's fields to the base class as slots. A default starts in namedDefault, which sets display
 * name and help text, and then receives its periods, switches and colours. SYL, SJL and SXL also
 * build their default inside afterDecode, when the archive lacks the industry colour. Most colours
 * are looked up in the colour configuration while the default is being built.
 */
#include "models/indicator/QVTechIndexModels.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"

namespace qv {

// The number picks a role in the colour configuration, not a fixed shade. The result is a plain
// QColor value, so one fetched earlier does not follow a later change of the configuration.
QColor techIndexColour(int n)
{
    const QVColorConfiger& c = QVClientConfig::shareClientConfig().colorConfiger();
    QString hex;
    switch (n) {
    case 1: hex = c.techIndexYellowColor(); break;
    case 2: hex = c.techIndexBlueColor(); break;
    case 3: hex = c.techIndexPinkColor(); break;
    case 4: hex = c.turquoiseColor(); break;
    case 5: hex = c.techIndexCyanColor(); break;
    case 6: hex = c.techIndexPurpleColor(); break;
    case 7: hex = c.techIndexOrangeColor(); break;
    // Returns before the conversion: 0 or 8 gives an invalid QColor, and colorWithHexString is not
    // called with an unset string.
    default: return {};
    }
    return colorWithHexString(hex);
}

// Does not read the colour configuration, so the result is the same whatever that configuration
// holds.
QColor techIndexFixedColour()
{
    return colorWithHexString(QStringLiteral("F5A623"));
}

} // namespace qv

namespace {

using qv::techIndexColour;

// A new model with its localised display name and its help text.
template <class M>
std::shared_ptr<M> namedDefault(const char* name)
{
    // M has to be default-constructible and accept setIndexName and setInfo. Periods, switches and
    // colours are still at their initial values on return; the calling default sets them.
    auto m = std::make_shared<M>();
    m->setIndexName(QVLocalizedString(name));
    // The help lookup takes the untranslated name, not the localised text set one step before, so
    // it works the same in each display language. fromUtf8 is needed because the ratio names
    // contain non-ASCII characters.
    m->setInfo(qv::techIndexHelpText(QString::fromUtf8(name)));
    return m;
}

} // namespace

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexVOLModel::ownFields()
{
    // The slots stand in the order in which the header declares the fields, and the same holds for
    // the other ownFields lists. A field added to the header must be added here by hand: leaving
    // it out still compiles, but the base class is then not told about it.
    return {QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(movingAvgPeriod3),
            QV_TECH_SLOT(haveMAVOL1),
            QV_TECH_SLOT(haveMAVOL2),
            QV_TECH_SLOT(haveMAVOL3),
            QV_TECH_SLOT(haveVOL),
            QV_TECH_SLOT(mavol1Color),
            QV_TECH_SLOT(mavol2Color),
            QV_TECH_SLOT(mavol3Color),
            QV_TECH_SLOT(volColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexMACDModel::ownFields()
{
    return {QV_TECH_SLOT(shortPeriod),
            QV_TECH_SLOT(longPeriod),
            QV_TECH_SLOT(movingAvgPeriod),
            QV_TECH_SLOT(haveDIF),
            QV_TECH_SLOT(haveDEA),
            QV_TECH_SLOT(haveMACD),
            QV_TECH_SLOT(difColor),
            QV_TECH_SLOT(deaColor),
            QV_TECH_SLOT(macdColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexKDJModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(haveK),
            QV_TECH_SLOT(haveD),
            QV_TECH_SLOT(haveJ),
            QV_TECH_SLOT(kColor),
            QV_TECH_SLOT(dColor),
            QV_TECH_SLOT(jColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexRSIModel::ownFields()
{
    // The two levels sit between periods and switches, as in the class. Their stored value may
    // still be 0 until normaliseBeforeRead or a getter has run.
    return {QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(movingAvgPeriod3),
            QV_TECH_SLOT(upperValue),
            QV_TECH_SLOT(lowerValue),
            QV_TECH_SLOT(haveRSI1),
            QV_TECH_SLOT(haveRSI2),
            QV_TECH_SLOT(haveRSI3),
            QV_TECH_SLOT(rsi1Color),
            QV_TECH_SLOT(rsi2Color),
            QV_TECH_SLOT(rsi3Color)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexARBRModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(haveAR),
            QV_TECH_SLOT(haveBR),
            QV_TECH_SLOT(arColor),
            QV_TECH_SLOT(brColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexCCIModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(haveCCI),
            QV_TECH_SLOT(cciColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexDMAModel::ownFields()
{
    // The third period is spelled movingAveragePeriod here, against movingAvgPeriod in the MACD
    // list; the two names are not interchangeable.
    return {QV_TECH_SLOT(shortPeriod),
            QV_TECH_SLOT(longPeriod),
            QV_TECH_SLOT(movingAveragePeriod),
            QV_TECH_SLOT(haveDIF),
            QV_TECH_SLOT(haveDIFMA),
            QV_TECH_SLOT(difColor),
            QV_TECH_SLOT(difmaColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexDMIModel::ownFields()
{
    // Each switch is followed directly by its colour, unlike the VOL list, which groups all
    // switches before all colours.
    return {QV_TECH_SLOT(periodN),
            QV_TECH_SLOT(periodM),
            QV_TECH_SLOT(havePDI),
            QV_TECH_SLOT(pdiColor),
            QV_TECH_SLOT(haveMDI),
            QV_TECH_SLOT(mdiColor),
            QV_TECH_SLOT(haveADX),
            QV_TECH_SLOT(adxColor),
            QV_TECH_SLOT(haveADXR),
            QV_TECH_SLOT(adxrColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexVOLVModel::ownFields()
{
    // Differs from the VOL list only in the volume pair: haveVOLTDX and volTdxColor take the place
    // of haveVOL and volColor.
    return {QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(movingAvgPeriod3),
            QV_TECH_SLOT(haveMAVOL1),
            QV_TECH_SLOT(haveMAVOL2),
            QV_TECH_SLOT(haveMAVOL3),
            QV_TECH_SLOT(haveVOLTDX),
            QV_TECH_SLOT(mavol1Color),
            QV_TECH_SLOT(mavol2Color),
            QV_TECH_SLOT(mavol3Color),
            QV_TECH_SLOT(volTdxColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexEMVModel::ownFields()
{
    return {QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(haveEMV),
            QV_TECH_SLOT(haveEMVA),
            QV_TECH_SLOT(emvColor),
            QV_TECH_SLOT(emvaColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexWRModel::ownFields()
{
    // The levels have the same names as in the RSI list, but this class has no normaliseBeforeRead
    // override, so nothing in it replaces a 0.
    return {QV_TECH_SLOT(countPeriod1),
            QV_TECH_SLOT(countPeriod2),
            QV_TECH_SLOT(upperValue),
            QV_TECH_SLOT(lowerValue),
            QV_TECH_SLOT(haveWR1),
            QV_TECH_SLOT(haveWR2),
            QV_TECH_SLOT(wr1Color),
            QV_TECH_SLOT(wr2Color)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexMTMModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(movingAveragePeriod),
            QV_TECH_SLOT(haveMTM),
            QV_TECH_SLOT(haveMTMMA),
            QV_TECH_SLOT(mtmColor),
            QV_TECH_SLOT(mtmmaColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexOBVModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(haveOBV),
            QV_TECH_SLOT(haveMAOBV),
            QV_TECH_SLOT(obvColor),
            QV_TECH_SLOT(maobvColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexPSYModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(movingAveragePeriod),
            QV_TECH_SLOT(havePSY),
            QV_TECH_SLOT(havePSYMA),
            QV_TECH_SLOT(psyColor),
            QV_TECH_SLOT(psymaColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexVRModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(movingAveragePeriod),
            QV_TECH_SLOT(haveVR),
            QV_TECH_SLOT(haveVRMA),
            QV_TECH_SLOT(vrColor),
            QV_TECH_SLOT(vrmaColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexHSLModel::ownFields()
{
    return {QV_TECH_SLOT(haveHSL),
            QV_TECH_SLOT(hslColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexSYLModel::ownFields()
{
    // afterDecode looks for the archive entry "industrySYLColor", spelled like the last field
    // here. Renaming that field means changing the literal there too.
    return {QV_TECH_SLOT(haveSYL),
            QV_TECH_SLOT(sylColor),
            QV_TECH_SLOT(haveIndustrySYL),
            QV_TECH_SLOT(industrySYLColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexSJLModel::ownFields()
{
    return {QV_TECH_SLOT(haveSJL),
            QV_TECH_SLOT(sjlColor),
            QV_TECH_SLOT(haveIndustrySJL),
            QV_TECH_SLOT(industrySJLColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexSXLModel::ownFields()
{
    return {QV_TECH_SLOT(haveSXL),
            QV_TECH_SLOT(sxlColor),
            QV_TECH_SLOT(haveIndustrySXL),
            QV_TECH_SLOT(industrySXLColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexATRModel::ownFields()
{
    return {QV_TECH_SLOT(periodN),
            QV_TECH_SLOT(haveTR),
            QV_TECH_SLOT(trColor),
            QV_TECH_SLOT(haveATR),
            QV_TECH_SLOT(ATRColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexHVModel::ownFields()
{
    return {QV_TECH_SLOT(periodN),
            QV_TECH_SLOT(haveHV),
            QV_TECH_SLOT(HVColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexIVModel::ownFields()
{
    return {QV_TECH_SLOT(haveIV),
            QV_TECH_SLOT(IVColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexMAModel::ownFields()
{
    return {QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(movingAvgPeriod3),
            QV_TECH_SLOT(movingAvgPeriod4),
            QV_TECH_SLOT(movingAvgPeriod5),
            QV_TECH_SLOT(movingAvgPeriod6),
            QV_TECH_SLOT(movingAvgPeriod7),
            QV_TECH_SLOT(haveMA1),
            QV_TECH_SLOT(haveMA2),
            QV_TECH_SLOT(haveMA3),
            QV_TECH_SLOT(haveMA4),
            QV_TECH_SLOT(haveMA5),
            QV_TECH_SLOT(haveMA6),
            QV_TECH_SLOT(haveMA7),
            QV_TECH_SLOT(ma1Color),
            QV_TECH_SLOT(ma2Color),
            QV_TECH_SLOT(ma3Color),
            QV_TECH_SLOT(ma4Color),
            QV_TECH_SLOT(ma5Color),
            QV_TECH_SLOT(ma6Color),
            QV_TECH_SLOT(ma7Color)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexEMAModel::ownFields()
{
    // The period names are the same as in the MA list, while switches and colours carry the EMA
    // prefix; a key such as haveMA1 does not name a field of this model.
    return {QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(movingAvgPeriod3),
            QV_TECH_SLOT(movingAvgPeriod4),
            QV_TECH_SLOT(movingAvgPeriod5),
            QV_TECH_SLOT(movingAvgPeriod6),
            QV_TECH_SLOT(movingAvgPeriod7),
            QV_TECH_SLOT(haveEMA1),
            QV_TECH_SLOT(haveEMA2),
            QV_TECH_SLOT(haveEMA3),
            QV_TECH_SLOT(haveEMA4),
            QV_TECH_SLOT(haveEMA5),
            QV_TECH_SLOT(haveEMA6),
            QV_TECH_SLOT(haveEMA7),
            QV_TECH_SLOT(ema1Color),
            QV_TECH_SLOT(ema2Color),
            QV_TECH_SLOT(ema3Color),
            QV_TECH_SLOT(ema4Color),
            QV_TECH_SLOT(ema5Color),
            QV_TECH_SLOT(ema6Color),
            QV_TECH_SLOT(ema7Color)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexBOLLModel::ownFields()
{
    return {QV_TECH_SLOT(countPeriod),
            QV_TECH_SLOT(stdMultiple),
            QV_TECH_SLOT(haveMID),
            QV_TECH_SLOT(haveUPPER),
            QV_TECH_SLOT(haveLOWER),
            QV_TECH_SLOT(midColor),
            QV_TECH_SLOT(upperColor),
            QV_TECH_SLOT(lowerColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexSARModel::ownFields()
{
    return {QV_TECH_SLOT(haveSar),
            QV_TECH_SLOT(sarPeriodN),
            QV_TECH_SLOT(sarColor),
            QV_TECH_SLOT(INCSize),
            QV_TECH_SLOT(limit)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexVWAPModel::ownFields()
{
    return {QV_TECH_SLOT(haveVWAP),
            QV_TECH_SLOT(vwapColor)};
}

QList<QVTechIndexBaseModel::FieldSlot> QVTechIndexBBIModel::ownFields()
{
    // The default below builds the names movingAvgPeriod1 to 7 and haveMA1 to 7 as text, so the
    // numbered names have to stay without gaps.
    return {QV_TECH_SLOT(haveBBI),
            QV_TECH_SLOT(bbiColor),
            QV_TECH_SLOT(movingAvgPeriod1),
            QV_TECH_SLOT(movingAvgPeriod2),
            QV_TECH_SLOT(movingAvgPeriod3),
            QV_TECH_SLOT(movingAvgPeriod4),
            QV_TECH_SLOT(movingAvgPeriod5),
            QV_TECH_SLOT(movingAvgPeriod6),
            QV_TECH_SLOT(movingAvgPeriod7),
            QV_TECH_SLOT(haveMA1),
            QV_TECH_SLOT(haveMA2),
            QV_TECH_SLOT(haveMA3),
            QV_TECH_SLOT(haveMA4),
            QV_TECH_SLOT(haveMA5),
            QV_TECH_SLOT(haveMA6),
            QV_TECH_SLOT(haveMA7)};
}

// The getters are called for their side effect and the results dropped: a stored 0 becomes 80 or
// 20 in the field itself. Code that then takes the fields directly, without the getters, sees the
// real levels.
void QVTechIndexRSIModel::normaliseBeforeRead() const
{
    upperValue();
    lowerValue();
}

// An archive written before the industry line existed: the whole of the own and industry lines
// come from the defaults (an old own-line switch stored off would hide a line the user never saw).
void QVTechIndexSYLModel::afterDecode(const QJsonObject& entries)
{
    // The presence of the key decides, not its value: an entry that exists but holds null still
    // counts as a newer archive, and the decoded fields are kept.
    if (entries.contains(u"industrySYLColor"))
        return;
    // Builds a complete default but takes only four fields from it; the decoded model's name and
    // help text stay as they are. The default is built directly and not decoded, so this cannot
    // call itself again.
    const auto d = defaultTechIdxModel();
    m_haveSYL = d->haveSYL();
    m_sylColor = d->sylColor();
    m_haveIndustrySYL = d->haveIndustrySYL();
    m_industrySYLColor = d->industrySYLColor();
}

void QVTechIndexSJLModel::afterDecode(const QJsonObject& entries)
{
    // Same test as in the SYL model, with this model's own key. An archive with the own-line
    // entries but without this one loses its stored own-line switch and colour to the defaults.
    if (entries.contains(u"industrySJLColor"))
        return;
    const auto d = defaultTechIdxModel();
    m_haveSJL = d->haveSJL();
    m_sjlColor = d->sjlColor();
    m_haveIndustrySJL = d->haveIndustrySJL();
    m_industrySJLColor = d->industrySJLColor();
}

void QVTechIndexSXLModel::afterDecode(const QJsonObject& entries)
{
    // Only the industry colour is tested, so an archive with haveIndustrySXL but no
    // industrySXLColor is also treated as old and gets all four defaults.
    if (entries.contains(u"industrySXLColor"))
        return;
    const auto d = defaultTechIdxModel();
    m_haveSXL = d->haveSXL();
    m_sxlColor = d->sxlColor();
    m_haveIndustrySXL = d->haveIndustrySXL();
    m_industrySXLColor = d->industrySXLColor();
}

std::shared_ptr<QVTechIndexSYLModel> QVTechIndexSYLModel::defaultTechIdxModel()
{
    // The text, Chinese for price/earnings ratio, serves as key for both the localised name and
    // the help text. The superscript letters belong to the key; plain "TTM" would be a different
    // one.
    auto m = namedDefault<QVTechIndexSYLModel>("市盈率ᵀᵀᴹ");
    m->setHaveSYL(true);
    m->setSylColor(techIndexColour(1));
    m->setHaveIndustrySYL(true);
    m->setIndustrySYLColor(techIndexColour(2));
    return m;
}

std::shared_ptr<QVTechIndexSJLModel> QVTechIndexSJLModel::defaultTechIdxModel()
{
    // Chinese for price/book ratio. The suffix here is in ordinary letters, unlike the
    // superscripts of the SYL and SXL keys.
    auto m = namedDefault<QVTechIndexSJLModel>("市净率MRQ");
    m->setHaveSJL(true);
    m->setSjlColor(techIndexColour(1));
    m->setHaveIndustrySJL(true);
    m->setIndustrySJLColor(techIndexColour(2));
    return m;
}

std::shared_ptr<QVTechIndexSXLModel> QVTechIndexSXLModel::defaultTechIdxModel()
{
    // Chinese for price/sales ratio. As in the other two ratio models, the own line gets colour 1
    // and the industry line colour 2, both switched on.
    auto m = namedDefault<QVTechIndexSXLModel>("市销率ᵀᵀᴹ");
    m->setHaveSXL(true);
    m->setSxlColor(techIndexColour(1));
    m->setHaveIndustrySXL(true);
    m->setIndustrySXLColor(techIndexColour(2));
    return m;
}

std::shared_ptr<QVTechIndexDMIModel> QVTechIndexDMIModel::defaultTechIdxModel()
{
    // The four lines take colours 1 to 4 in the order PDI, MDI, ADX, ADXR, so they stay distinct
    // as long as the configuration holds four different colours.
    auto m = namedDefault<QVTechIndexDMIModel>("DMI");
    m->setPeriodN(14);
    m->setPeriodM(6);
    m->setHavePDI(true);
    m->setPdiColor(techIndexColour(1));
    m->setHaveMDI(true);
    m->setMdiColor(techIndexColour(2));
    m->setHaveADX(true);
    m->setAdxColor(techIndexColour(3));
    m->setHaveADXR(true);
    m->setAdxrColor(techIndexColour(4));
    return m;
}

std::shared_ptr<QVTechIndexATRModel> QVTechIndexATRModel::defaultTechIdxModel()
{
    // The single period is 14. The setter is setATRColor, with the field's capitals kept, while
    // the true range line uses setTrColor.
    auto m = namedDefault<QVTechIndexATRModel>("ATR");
    m->setPeriodN(14);
    m->setHaveTR(true);
    m->setTrColor(techIndexColour(1));
    m->setHaveATR(true);
    m->setATRColor(techIndexColour(2));
    return m;
}

std::shared_ptr<QVTechIndexHVModel> QVTechIndexHVModel::defaultTechIdxModel()
{
    auto m = namedDefault<QVTechIndexHVModel>("HV");
    m->setPeriodN(20);
    m->setHaveHV(true);
    m->setHVColor(techIndexColour(1));
    return m;
}

std::shared_ptr<QVTechIndexIVModel> QVTechIndexIVModel::defaultTechIdxModel()
{
    // There is no period to set: a switch and a colour are the whole of this model's own fields.
    auto m = namedDefault<QVTechIndexIVModel>("IV");
    m->setHaveIV(true);
    m->setIVColor(techIndexColour(1));
    return m;
}

std::shared_ptr<QVTechIndexSARModel> QVTechIndexSARModel::defaultTechIdxModel()
{
    auto m = namedDefault<QVTechIndexSARModel>("SAR");
    m->setSarPeriodN(4);
    m->setHaveSar(true);
    // Step and limit are stored as the whole numbers 2 and 20. No scaling happens here, so code
    // that needs fractions has to convert them itself.
    m->setINCSize(2);
    m->setLimit(20);
    m->setSarColor(qv::techIndexFixedColour());
    return m;
}

std::shared_ptr<QVTechIndexVWAPModel> QVTechIndexVWAPModel::defaultTechIdxModel()
{
    auto m = namedDefault<QVTechIndexVWAPModel>("VWAP");
    m->setHaveVWAP(true);
    m->setVwapColor(qv::techIndexFixedColour());
    return m;
}

std::shared_ptr<QVTechIndexBBIModel> QVTechIndexBBIModel::defaultTechIdxModel()
{
    auto m = namedDefault<QVTechIndexBBIModel>("BBI");
    m->setHaveBBI(true);
    m->setBbiColor(qv::techIndexFixedColour());
    // Seven periods for seven numbered fields. The table counts from 0 and the field names from 1,
    // hence periods[n - 1].
    const qint64 periods[] = {3, 6, 12, 24, 48, 96, 250};
    for (int n = 1; n <= 7; ++n) {
        // Fields are set by name to avoid fourteen separate setter calls. The compiler cannot
        // check these names, so a renamed field has to be changed here as well. For n = 5 this
        // writes 48 to movingAvgPeriod5.
        m->setValueForKey(qlonglong(periods[n - 1]), QStringLiteral("movingAvgPeriod%1").arg(n));
        // n <= 4 switches on the averages over 3, 6, 12 and 24 bars. Those over 48, 96 and 250 get
        // their period but stay off, so turning one on later needs no further input.
        m->setValueForKey(n <= 4, QStringLiteral("haveMA%1").arg(n));
    }
    return m;
}
