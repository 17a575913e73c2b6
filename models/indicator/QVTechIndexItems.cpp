/*
 * Writes computed indicator numbers as text and packs them into the per-bar value objects that
 * chart records hold. The static makers share one pattern: allocate a new object, copy the
 * arguments in and return its shared pointer, so that the caller can attach it in one step. A
 * field without an argument keeps its default. The MA and EMA objects have no maker; their lines
 * are reached by number and filled in place.
 */
#include "models/indicator/QVTechIndexItems.h"

#include <charconv>

namespace qv {

// An empty value gives an empty string, while a stored 0 is a real number and gives "0", or
// "0.000000" with six decimals. 12.5 is written "12.5" in the general format and "12.500000" in
// SixDecimals; 1234.6 as Whole becomes "1235".
QString TechValue::text() const
{
    if (!m_value)
        return {};
    const double v = *m_value;
    switch (m_format) {
    case Format::SixDecimals:
        return QString::asprintf("%.6f", v);
    case Format::Whole:
        return QString::asprintf("%.0f", v);
    case Format::General:
        break;
    }
    // printf's %.16g, without its locale and format parsing (the formulas write this text on
    // every bar of a series).
    char buf[32];
    // Sixteen significant digits need at most 23 characters (sign, 17 for digits and point, 5 for
    // an exponent such as e-308), so the buffer cannot run out and the error code is not read.
    // to_chars writes no terminating zero, hence the length end - buf. One third comes out as
    // 0.3333333333333333.
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 16).ptr;
    return QString::fromLatin1(buf, end - buf);
}

} // namespace qv

std::shared_ptr<VolMAItem> VolMAItem::volItemWithMa1(TechValue ma1, TechValue ma2, TechValue ma3)
{
    auto o = std::make_shared<VolMAItem>();
    o->ma1 = ma1;
    o->ma2 = ma2;
    o->ma3 = ma3;
    return o;
}

std::shared_ptr<MACDItem> MACDItem::macdWithDif(TechValue dif, TechValue dea, TechValue macd, const QString& date)
{
    auto o = std::make_shared<MACDItem>();
    o->dif = dif;
    o->dea = dea;
    o->macd = macd;
    o->date = date;
    return o;
}

std::shared_ptr<KDJItem> KDJItem::kdjWithK(TechValue k, TechValue d, TechValue j, const QString& date)
{
    auto o = std::make_shared<KDJItem>();
    o->kValue = k;
    o->dValue = d;
    o->jValue = j;
    o->date = date;
    return o;
}

std::shared_ptr<RSIItem> RSIItem::rsiWithRsi1(TechValue rsi1, TechValue rsi2, TechValue rsi3, const QString& date)
{
    auto o = std::make_shared<RSIItem>();
    o->rsi1 = rsi1;
    o->rsi2 = rsi2;
    o->rsi3 = rsi3;
    o->date = date;
    return o;
}

std::shared_ptr<ArBrItem> ArBrItem::itemWithAr(TechValue ar, TechValue br)
{
    auto o = std::make_shared<ArBrItem>();
    o->ar = ar;
    o->br = br;
    return o;
}

std::shared_ptr<DMAItem> DMAItem::itemWithDif(TechValue dif, TechValue difMa)
{
    auto o = std::make_shared<DMAItem>();
    o->dif = dif;
    o->difMa = difMa;
    return o;
}

std::shared_ptr<DMIItem> DMIItem::dmiItemWith(TechValue pdi, TechValue mdi, TechValue adx, TechValue adxr)
{
    auto o = std::make_shared<DMIItem>();
    // The argument pdi lands in the member spelled pid; readers of the object must use that
    // spelling.
    o->pid = pdi;
    o->mdi = mdi;
    o->adx = adx;
    o->adxr = adxr;
    return o;
}

// vvol and volume have no argument and stay empty, so vvolText() shows "--" until vvol is set.
std::shared_ptr<VOLVItem> VOLVItem::volvItemWithMa1(TechValue ma1, TechValue ma2, TechValue ma3)
{
    auto o = std::make_shared<VOLVItem>();
    o->volMa1 = ma1;
    o->volMa2 = ma2;
    o->volMa3 = ma3;
    return o;
}

std::shared_ptr<EMVItem> EMVItem::emvWith(TechValue emv, TechValue emva)
{
    auto o = std::make_shared<EMVItem>();
    o->emv = emv;
    o->emva = emva;
    return o;
}

std::shared_ptr<WRItem> WRItem::wrItemWith(TechValue wr1, TechValue wr2)
{
    auto o = std::make_shared<WRItem>();
    o->wr1 = wr1;
    o->wr2 = wr2;
    return o;
}

std::shared_ptr<MTMItem> MTMItem::mtmWith(TechValue mtm, TechValue mtmMa)
{
    auto o = std::make_shared<MTMItem>();
    o->mtm = mtm;
    o->mtmMa = mtmMa;
    return o;
}

std::shared_ptr<OBVItem> OBVItem::obvItemWith(TechValue obv, TechValue obvMa)
{
    auto o = std::make_shared<OBVItem>();
    o->obv = obv;
    o->obvMa = obvMa;
    return o;
}

std::shared_ptr<PSYItem> PSYItem::psyItemWith(TechValue psy, TechValue psyMa)
{
    auto o = std::make_shared<PSYItem>();
    o->psy = psy;
    o->psyMa = psyMa;
    return o;
}

std::shared_ptr<VRItem> VRItem::vrItemWith(TechValue vr, TechValue vrMa)
{
    auto o = std::make_shared<VRItem>();
    o->vr = vr;
    o->vrMa = vrMa;
    return o;
}

std::shared_ptr<ATRItem> ATRItem::atrItemWith(TechValue tr, TechValue atr)
{
    auto o = std::make_shared<ATRItem>();
    o->tr = tr;
    o->atr = atr;
    return o;
}

std::shared_ptr<HVItem> HVItem::HVItemWith(TechValue hv)
{
    auto o = std::make_shared<HVItem>();
    o->HV = hv;
    return o;
}

std::shared_ptr<IVItem> IVItem::IVItemWith(TechValue iv)
{
    auto o = std::make_shared<IVItem>();
    o->IV = iv;
    return o;
}

// Counts from 1: line(1) is ma1, line(7) is ma7, while 0 or 8 gives null, which a caller must
// check before writing. The pointer leads into this object and is valid only while the object
// lives.
TechValue* MAItem::line(int n)
{
    TechValue* lines[] = {&ma1, &ma2, &ma3, &ma4, &ma5, &ma6, &ma7};
    return n >= 1 && n <= 7 ? lines[n - 1] : nullptr;
}

TechValue* EMAItem::line(int n)
{
    TechValue* lines[] = {&ema1, &ema2, &ema3, &ema4, &ema5, &ema6, &ema7};
    return n >= 1 && n <= 7 ? lines[n - 1] : nullptr;
}

// The middle line comes before upper and lower. The three share one type, so swapped arguments
// would still compile.
std::shared_ptr<BollItem> BollItem::bollWithMid(TechValue mid, TechValue upper, TechValue lower)
{
    auto o = std::make_shared<BollItem>();
    o->mid = mid;
    o->upper = upper;
    o->lower = lower;
    return o;
}

// trend has no argument and stays 0 until it is set separately.
std::shared_ptr<SARItem> SARItem::SARItemWith(TechValue sar)
{
    auto o = std::make_shared<SARItem>();
    o->sar = sar;
    return o;
}

std::shared_ptr<VWAPItem> VWAPItem::VWAPItemWith(TechValue vwap)
{
    auto o = std::make_shared<VWAPItem>();
    o->vwap = vwap;
    return o;
}

std::shared_ptr<BBIItem> BBIItem::BBIItemWith(TechValue bbi)
{
    auto o = std::make_shared<BBIItem>();
    o->bbi = bbi;
    return o;
}
