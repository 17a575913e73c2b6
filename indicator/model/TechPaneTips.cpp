/*
 * Builds what an indicator pane's header shows: for each of four tip slots its state, colour and
 * text, and then the pixel positions of the shown tips. A table maps a type and a line number to
 * the names of a switch field and a colour field; techPaneLineFields reads it, and the state, text
 * and toggle functions all go through that lookup before asking the parameter model by name. Line
 * numbers run from 1 to 4, while the arrays returned are indexed from 0. Nothing is cached here:
 * the toggle alone writes, to the shared preference store. The layout knows nothing of types or
 * models and works purely from text widths.
 */
#include "indicator/model/TechPaneTips.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVChartRecord.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "models/indicator/QVTechIndexBaseModel.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechPaneSeries.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcTechPane, "qv.indicator.pane")

namespace qv {

namespace {

// One row per type. A row with fewer than four names leaves the remaining pointers null through
// aggregate initialisation, and a null flag is how the lookup recognises a line the type doesn't
// have. Flags and colours are paired by position, so both lists of a row must have the same length
// and order.
struct PaneLineRow {
    qint64 type;
    std::array<const char*, 4> flags;
    std::array<const char*, 4> colours;
};

// Line n of each type: its switch and its colour.
const PaneLineRow kPaneLines[] = {
    {kPaneVOL, {"haveVOL", "haveMAVOL1", "haveMAVOL2", "haveMAVOL3"}, {"volColor", "mavol1Color", "mavol2Color", "mavol3Color"}},
    {kPaneMACD, {"haveDIF", "haveDEA", "haveMACD"}, {"difColor", "deaColor", "macdColor"}},
    {kPaneKDJ, {"haveK", "haveD", "haveJ"}, {"kColor", "dColor", "jColor"}},
    {kPaneRSI, {"haveRSI1", "haveRSI2", "haveRSI3"}, {"rsi1Color", "rsi2Color", "rsi3Color"}},
    {kPaneARBR, {"haveAR", "haveBR"}, {"arColor", "brColor"}},
    {kPaneCCI, {"haveCCI"}, {"cciColor"}},
    {kPaneDMA, {"haveDIF", "haveDIFMA"}, {"difColor", "difmaColor"}},
    {kPaneDMI, {"havePDI", "haveMDI", "haveADX", "haveADXR"}, {"pdiColor", "mdiColor", "adxColor", "adxrColor"}},
    {kPaneVOLV, {"haveVOLTDX", "haveMAVOL1", "haveMAVOL2", "haveMAVOL3"}, {"volTdxColor", "mavol1Color", "mavol2Color", "mavol3Color"}},
    {kPaneEMV, {"haveEMV", "haveEMVA"}, {"emvColor", "emvaColor"}},
    {kPaneWR, {"haveWR1", "haveWR2"}, {"wr1Color", "wr2Color"}},
    {kPaneMTM, {"haveMTM", "haveMTMMA"}, {"mtmColor", "mtmmaColor"}},
    {kPaneOBV, {"haveOBV", "haveMAOBV"}, {"obvColor", "maobvColor"}},
    {kPanePSY, {"havePSY", "havePSYMA"}, {"psyColor", "psymaColor"}},
    {kPaneVR, {"haveVR", "haveVRMA"}, {"vrColor", "vrmaColor"}},
    {kPaneHSL, {"haveHSL"}, {"hslColor"}},
    {kPaneSYL, {"haveSYL", "haveIndustrySYL"}, {"sylColor", "industrySYLColor"}},
    {kPaneSJL, {"haveSJL", "haveIndustrySJL"}, {"sjlColor", "industrySJLColor"}},
    {kPaneSXL, {"haveSXL", "haveIndustrySXL"}, {"sxlColor", "industrySXLColor"}},
    {kPaneATR, {"haveTR", "haveATR"}, {"trColor", "ATRColor"}},
    {kPaneHV, {"haveHV"}, {"HVColor"}},
    {kPaneIV, {"haveIV"}, {"IVColor"}},
};

// Whether a slot counts as visible, which is a separate question from whether the table has a line
// for it: kPaneEMV has two lines, yet slot 3 is visible, with hasLine false and an empty text.
bool paneTipVisible(qint64 type, int n)
{
    switch (n) {
    case 1: return true;
    case 2: return type != kPaneCCI && type != kPaneHV && type != kPaneIV;
    case 3:
        return type != kPaneARBR && type != kPaneCCI && type != kPaneDMA && type != kPaneATR && type != kPaneHV &&
            type != kPaneIV;
    default: return type == kPaneVOL || type == kPaneDMI || type == kPaneVOLV;
    }
}

// The alpha is replaced, not scaled, so a colour already at 0.5 also ends at 0.3. An invalid
// colour turns into a valid, fully transparent one, which callers can no longer mistake for "keep
// the colour".
QColor paneDisabledColour(const QColor& c)
{
    if (!c.isValid())
        return QColor(Qt::transparent);
    QColor out = c.toRgb();
    out.setAlphaF(0.3f);
    return out;
}

// Passing through float drops digits beyond single precision before formatting: 16777217 becomes
// 16777216. The other value helpers narrow in the same way, so equal inputs give equal digits in
// every tip.
QString paneFixed3(double v)
{
    return KLineCommon::fixedDecimals(double(float(v)), 3);
}

// A volume or a volume average: a whole number of shares (or lots) below the interface
// language's first unit, else about four significant figures and the unit ("9851", "1.235万").
QString paneVolume(double v)
{
    QString unit;
    qint64 distance = 1;
    KLineCommon::changeValuePattern(double(float(v)), &unit, &distance);
    // An empty unit means the value is too small for one. llround rounds halves away from zero, so
    // 9850.5 gives "9851".
    if (unit.isEmpty())
        return QString::number(qint64(std::llround(double(float(v)))));
    return KLineCommon::fourSignificantFigures(double(float(v)));
}

// Null and empty both read "--" here, in contrast to paneValueOf, where a null pointer reads 0.
// Choosing between the two decides what a bar without this indicator shows.
QString paneGuarded(const TechValue* v)
{
    return v && !v->isEmpty() ? paneFixed3(v->value()) : QStringLiteral("--");
}

// Only null is caught; an empty TechValue is not told apart and gives whatever its value()
// returns.
double paneValueOf(const TechValue* v)
{
    return v ? double(float(v->value())) : 0.0;
}

// A volume average, or "--" while there are fewer bars than its period (a listing of a few
// days): never a made-up 0.
QString volumeAverageText(const TechValue* v)
{
    return v && !v->isEmpty() ? paneVolume(paneValueOf(v)) : QStringLiteral("--");
}

// For record fields kept as text, such as volume, CCI and HSL: parsed, then narrowed to float like
// the other values.
double paneTextOf(const QString& s)
{
    return double(float(textDoubleValue(s)));
}

} // namespace

std::optional<TechPaneLineFields> techPaneLineFields(qint64 type, int n)
{
    // This has to come before the array access: n = 0 would turn into a huge index once n - 1 is
    // cast to size_t.
    if (n < 1 || n > 4)
        return std::nullopt;
    for (const PaneLineRow& row : kPaneLines) {
        if (row.type != type)
            continue;
        // For kPaneMACD, n = 3 picks "haveMACD" and "macdColor", while n = 4 finds a null flag and
        // returns nothing.
        const char* flag = row.flags[size_t(n - 1)];
        if (!flag)
            return std::nullopt;
        // The views point at string literals, so the result may be kept for as long as the program
        // runs.
        return TechPaneLineFields{QLatin1StringView(flag), QLatin1StringView(row.colours[size_t(n - 1)])};
    }
    return std::nullopt;
}

// Off covers three cases besides a switch that is really off: no such line, no model, and a model
// without the field. Only the last is logged, as the table and the model then disagree on a name.
bool techPaneLineOn(const QVTechIndexBaseModel* model, qint64 type, int n)
{
    const auto fields = techPaneLineFields(type, n);
    if (!fields || !model)
        return false;
    const QVariant v = model->valueForKey(QString(fields->flag));
    if (!v.isValid()) {
        qCWarning(lcTechPane) << "indicator" << model->indexName() << "has no switch" << fields->flag;
        return false;
    }
    return v.toBool();
}

std::array<TechPaneTipState, 4> techPaneTipStates(qint64 type, const QVTechIndexBaseModel* model)
{
    std::array<TechPaneTipState, 4> out;
    // Relies on the pane codes being contiguous from kPaneVOL to kPaneIV; a new type outside that
    // range would be treated as unknown here and get no texts below.
    const bool known = type >= kPaneVOL && type <= kPaneIV;
    for (int n = 1; n <= 4; ++n) {
        TechPaneTipState& s = out[size_t(n - 1)];
        const auto fields = techPaneLineFields(type, n);
        s.hasLine = fields.has_value();
        s.enabled = s.hasLine && techPaneLineOn(model, type, n);
        // An unknown type still shows the first three slots, though none of them has a line or is
        // enabled.
        s.visible = known ? paneTipVisible(type, n) : n == 1 || n == 2 || n == 3;
        // Without a model the colour stays invalid, which tells the caller to keep the present
        // one.
        if (fields && model) {
            const QColor c = model->valueForKey(QString(fields->colour)).value<QColor>();
            // A line that is on passes the model's colour through even when invalid; only a line
            // that is off goes through the dimming.
            s.colour = s.enabled ? c : paneDisabledColour(c);
        }
    }
    return out;
}

std::array<QString, 4> techPaneTipTexts(qint64 type, const QVChartRecord* record, const QVTechIndexBaseModel* model)
{
    std::array<QString, 4> t;
    // The four strings stay null for an unknown type. A known type likewise leaves null the slots
    // its case never fills, such as slot 4 of kPaneMACD.
    if (type < kPaneVOL || type > kPaneIV)
        return t;
    const auto on = [&](int n) { return techPaneLineOn(model, type, n); };
    // "label" followed by the value text when line n is on, the label alone (or offText) when not;
    // without a bar (nothing traded yet, no data) the value reads "--", never a made-up 0.
    const auto tip = [&](int n, const QString& label, const QString& value, const QString& offText = QString()) {
        // With a record and the line on, the text is label plus value; on without a record gives
        // "DIFF:--"; off gives "DIFF:", or offText where one is passed. The value argument is
        // built before this choice, so each case must cope with a null record itself.
        t[size_t(n - 1)] = on(n) ? label + (record ? value : QStringLiteral("--")) : (offText.isNull() ? label : offText);
    };
    // Null for a null record and also for a record of another class. In the second case record is
    // still set, so tip prints the computed value, which is 0 for the unguarded indicators rather
    // than "--".
    const auto* bar = dynamic_cast<const KLineChartRecordEntity*>(record);
    const auto period = [&](int n) {
        return model ? model->valueForKey(QStringLiteral("movingAvgPeriod%1").arg(n)).toLongLong() : 0;
    };
    switch (type) {
    case kPaneVOL: {
        const auto ma = record ? record->volMaObj() : nullptr;
        tip(1, QStringLiteral("VOL:"), paneVolume(record ? paneTextOf(record->volume) : 0));
        const TechValue* mas[3] = {ma ? &ma->ma1 : nullptr, ma ? &ma->ma2 : nullptr, ma ? &ma->ma3 : nullptr};
        for (int n = 2; n <= 4; ++n)
            tip(n, QStringLiteral("MA%1:").arg(period(n - 1)), volumeAverageText(mas[n - 2]));
        break;
    }
    case kPaneVOLV: {
        const auto o = bar ? bar->volvObj() : nullptr;
        // When the bar has no vvol (its text is "--"), the actual volume is shown in its place.
        const double shown = o ? (o->vvolText() == QLatin1String("--") ? paneValueOf(&o->volume) : paneValueOf(&o->vvol)) : 0;
        tip(1, QStringLiteral("VOLV:"), paneVolume(shown));
        const TechValue* mas[3] = {o ? &o->volMa1 : nullptr, o ? &o->volMa2 : nullptr, o ? &o->volMa3 : nullptr};
        for (int n = 2; n <= 4; ++n)
            tip(n, QStringLiteral("MA%1:").arg(period(n - 1)), volumeAverageText(mas[n - 2]));
        break;
    }
    case kPaneMACD: {
        // This object, like those of KDJ and RSI, comes from the base record class and needs no
        // cast; the later cases go through bar. A missing object makes the three values 0, so "--"
        // appears only when there is no record at all.
        const auto o = record ? record->macdObj() : nullptr;
        tip(1, QStringLiteral("DIFF:"), paneFixed3(paneValueOf(o ? &o->dif : nullptr)));
        tip(2, QStringLiteral("DEA:"), paneFixed3(paneValueOf(o ? &o->dea : nullptr)));
        tip(3, QStringLiteral("MACD:"), paneFixed3(paneValueOf(o ? &o->macd : nullptr)));
        break;
    }
    case kPaneKDJ: {
        const auto o = record ? record->kdjObj() : nullptr;
        tip(1, QStringLiteral("K:"), paneFixed3(paneValueOf(o ? &o->kValue : nullptr)));
        tip(2, QStringLiteral("D:"), paneFixed3(paneValueOf(o ? &o->dValue : nullptr)));
        tip(3, QStringLiteral("J:"), paneFixed3(paneValueOf(o ? &o->jValue : nullptr)));
        break;
    }
    case kPaneRSI: {
        const auto o = record ? record->rsiObj() : nullptr;
        tip(1, QStringLiteral("RSI1:"), paneFixed3(paneValueOf(o ? &o->rsi1 : nullptr)));
        tip(2, QStringLiteral("RSI2:"), paneFixed3(paneValueOf(o ? &o->rsi2 : nullptr)));
        tip(3, QStringLiteral("RSI3:"), paneFixed3(paneValueOf(o ? &o->rsi3 : nullptr)));
        break;
    }
    case kPaneARBR: {
        const auto o = bar ? bar->arbrObj() : nullptr;
        tip(1, QStringLiteral("AR:"), paneFixed3(paneValueOf(o ? &o->ar : nullptr)));
        tip(2, QStringLiteral("BR:"), paneFixed3(paneValueOf(o ? &o->br : nullptr)));
        break;
    }
    case kPaneCCI:
        // The off text drops the colon, since no value follows: "CCI" instead of "CCI:".
        tip(1, QStringLiteral("CCI:"), paneFixed3(bar ? paneTextOf(bar->CCI) : 0), QStringLiteral("CCI"));
        break;
    case kPaneDMA: {
        const auto o = bar ? bar->dmaObj() : nullptr;
        tip(1, QStringLiteral("DIF:"), paneFixed3(paneValueOf(o ? &o->dif : nullptr)));
        tip(2, QStringLiteral("DIFMA:"), paneFixed3(paneValueOf(o ? &o->difMa : nullptr)));
        break;
    }
    case kPaneDMI: {
        const auto o = bar ? bar->dmiObj() : nullptr;
        // DMI uses the guarded form, so a bar without these values yet reads "--" and not 0.000.
        tip(1, QStringLiteral("PID:"), paneGuarded(o ? &o->pid : nullptr));
        tip(2, QStringLiteral("MDI:"), paneGuarded(o ? &o->mdi : nullptr));
        tip(3, QStringLiteral("ADX:"), paneGuarded(o ? &o->adx : nullptr));
        tip(4, QStringLiteral("ADXR:"), paneGuarded(o ? &o->adxr : nullptr));
        break;
    }
    case kPaneEMV: {
        const auto o = bar ? bar->emvObj() : nullptr;
        tip(1, QStringLiteral("EMV:"), paneFixed3(paneValueOf(o ? &o->emv : nullptr)));
        tip(2, QStringLiteral("EMVA:"), paneFixed3(paneValueOf(o ? &o->emva : nullptr)));
        break;
    }
    case kPaneWR: {
        const auto o = bar ? bar->wrObj() : nullptr;
        tip(1, QStringLiteral("WR1:"), paneFixed3(paneValueOf(o ? &o->wr1 : nullptr)));
        tip(2, QStringLiteral("WR2:"), paneFixed3(paneValueOf(o ? &o->wr2 : nullptr)));
        break;
    }
    case kPaneMTM: {
        const auto o = bar ? bar->mtmObj() : nullptr;
        tip(1, QStringLiteral("MTM:"), paneFixed3(paneValueOf(o ? &o->mtm : nullptr)));
        tip(2, QStringLiteral("MTMMA:"), paneFixed3(paneValueOf(o ? &o->mtmMa : nullptr)));
        break;
    }
    case kPaneOBV: {
        const auto o = bar ? bar->obvObj() : nullptr;
        // OBV adds up volumes, so both its tips use the volume format with units instead of three
        // decimals.
        tip(1, QStringLiteral("OBV:"), paneVolume(paneValueOf(o ? &o->obv : nullptr)));
        tip(2, QStringLiteral("OBVMA:"), paneVolume(paneValueOf(o ? &o->obvMa : nullptr)));
        break;
    }
    case kPanePSY: {
        const auto o = bar ? bar->psyObj() : nullptr;
        tip(1, QStringLiteral("PSY:"), paneFixed3(paneValueOf(o ? &o->psy : nullptr)));
        tip(2, QStringLiteral("PSYMA:"), paneFixed3(paneValueOf(o ? &o->psyMa : nullptr)));
        break;
    }
    case kPaneVR: {
        const auto o = bar ? bar->vrObj() : nullptr;
        tip(1, QStringLiteral("VR:"), paneFixed3(paneValueOf(o ? &o->vr : nullptr)));
        tip(2, QStringLiteral("VRMA:"), paneFixed3(paneValueOf(o ? &o->vrMa : nullptr)));
        break;
    }
    case kPaneHSL: {
        const QString name = QVLocalizedString("换手率");
        tip(1, name + QLatin1Char(':'), QString::asprintf("%.2f", bar ? paneTextOf(bar->HSL) : 0.0), name);
        break;
    }
    case kPaneSYL:
    case kPaneSJL:
    case kPaneSXL: {
        const char* names[3][2] = {{"市盈率ᵀᵀᴹ", "行业市盈率"}, {"市净率MRQ", "行业市净率"}, {"市销率ᵀᵀᴹ", "行业市销率"}};
        // Picks the row of names by offset, which holds only while kPaneSYL, kPaneSJL and kPaneSXL
        // are consecutive codes in this order.
        const int k = int(type - kPaneSYL);
        double own = 0, industry = 0;
        if (bar) {
            own = paneTextOf(type == kPaneSYL ? bar->SYL : type == kPaneSJL ? bar->SJL : bar->SXL);
            industry = paneTextOf(type == kPaneSYL ? bar->industryPE : type == kPaneSJL ? bar->industryPB : bar->industryPS);
        }
        // A P/E of 0 or below reads 0.00; the other ratios are shown as they are.
        if (type == kPaneSYL) {
            own = std::max(own, 0.0);
            industry = std::max(industry, 0.0);
        }
        const QString ownName = QVLocalizedString(names[k][0]);
        const QString industryName = QVLocalizedString(names[k][1]);
        tip(1, ownName + QLatin1Char(':'), QString::asprintf("%.2f", own), ownName);
        tip(2, industryName + QLatin1Char(':'), QString::asprintf("%.2f", industry), industryName);
        break;
    }
    case kPaneATR: {
        const auto o = bar ? bar->atrObj() : nullptr;
        tip(1, QStringLiteral("TR:"), paneGuarded(o ? &o->tr : nullptr));
        tip(2, QStringLiteral("ATR:"), paneGuarded(o ? &o->atr : nullptr));
        break;
    }
    case kPaneHV:
    case kPaneIV: {
        const TechValue* v = nullptr;
        // Declared outside the conditions so that the item stays alive while v points into it; v
        // would dangle if the shared pointer were local to the if.
        std::shared_ptr<HVItem> hv;
        std::shared_ptr<IVItem> iv;
        if (type == kPaneHV && bar && (hv = bar->HVObj()))
            v = &hv->HV;
        if (type == kPaneIV && bar && (iv = bar->IVObj()))
            v = &iv->IV;
        // The doubled percent sign prints one: 23.4567 gives "23.457%".
        const QString value = v && !v->isEmpty() ? QString::asprintf("%.3f%%", double(float(v->value()))) : QStringLiteral("--");
        tip(1, type == kPaneHV ? QStringLiteral("HV:") : QStringLiteral("IV:"), value);
        break;
    }
    default: break;
    }
    return t;
}

// Returns true once the model has been filed again, even if its field was missing and only the
// warning was logged. This function posts no notification itself; kTechPreferChangedNotification
// is what makes panes and charts refresh.
bool techPaneToggleLine(qint64 type, int n)
{
    const auto fields = techPaneLineFields(type, n);
    if (!fields)
        return false;
    auto& store = QVTechPreferenceStore::shareStore();
    const QString key = KLineCommon::techIdxTipsWithType(type);
    const auto model = store.getTechPerferenceInfoByModelKey(key);
    if (!model)
        return false;
    const QVariant v = model->valueForKey(QString(fields->flag));
    if (!v.isValid())
        qCWarning(lcTechPane) << "indicator" << model->indexName() << "switch by tip" << n << "failed: no field"
                              << fields->flag;
    else
        model->setValueForKey(!v.toBool(), QString(fields->flag));
    // Filed under the key it was fetched with, so the change lands in the same entry.
    store.setTechInfoDictObject(model, key);
    return true;
}

TechPaneTipsLayout techPaneTipsLayout(const std::array<bool, 4>& shown, double room,
                                      const std::function<double(int tip, int pixels)>& advance)
{
    TechPaneTipsLayout out;
    // Places all tips at one font size, with widthOf turning a text width into the width a tip
    // takes up. It may run several times on the same out, so each place is reset first.
    const auto place = [&](int pixels, const auto& widthOf) {
        out.pixels = pixels;
        double x = 0;
        bool fits = true;
        for (int i = 0; i < 4; ++i) {
            TechPaneTipPlace& p = out.places[size_t(i)];
            p = {};
            if (!shown[size_t(i)])
                continue;
            const double a = std::ceil(advance(i, pixels));
            const double w = widthOf(a);
            p.x = int(x);
            p.width = int(std::ceil(w));
            // The test uses the bare text width a, not the slot, so the last tip may have its slot
            // run past the edge as long as its text doesn't.
            p.shown = fits && x + a <= room;
            // Once one tip fails, every later one is hidden too, even a shorter one that would
            // fit; tips thus vanish from the end only.
            fits = p.shown;
            // Kept whole so that the integer p.x loses nothing and rounding doesn't pile up from
            // tip to tip.
            x = std::trunc(x + w);
        }
        // With no tips shown this stays true, so the first pass already returns.
        return fits;
    };
    // The slots of 115 points, as long as every tip fits in them.
    if (place(kTechPaneTipPixels, [](double a) { return std::max(kTechPaneTipSlot, a + 6); }))
        return out;
    const int count = int(std::count(shown.cbegin(), shown.cend(), true));
    for (int pixels = kTechPaneTipPixels; pixels >= kTechPaneTipLeastPixels; --pixels) {
        double texts = 0;
        for (int i = 0; i < 4; ++i)
            if (shown[size_t(i)])
                texts += std::ceil(advance(i, pixels));
        // The room the texts leave, shared out after each tip (but the last, which ends at the edge
        // at most); never closer than the least gap, nor wider than a slot.
        const double gap = count > 0 ? std::max(kTechPaneTipLeastGap, (room - texts) / count) : 0;
        // Four texts of 60 in a room of 300: slots of 115 would start the fourth at 345, so the
        // first pass fails. Here the texts take 240, the gap is 60 / 4 = 15, each tip takes 75,
        // and the fourth starts at 225 and ends at 285, so all fit at 11 pixels.
        const auto closed = [gap](double a) { return std::min(std::max(kTechPaneTipSlot, a + 6), a + gap); };
        // The smallest size is accepted whether or not everything fits; tips that don't are then
        // marked as not shown.
        if (place(pixels, closed) || pixels == kTechPaneTipLeastPixels)
            return out;
    }
    return out;
}

} // namespace qv
