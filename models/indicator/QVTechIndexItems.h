#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

// The value objects the indicator engine hangs on chart records, one per indicator and bar
// (QVChartRecord and KLineChartRecordEntity hold them). A record without an object has not had the
// indicator computed; inside an object an empty value means the line has no value at that bar
// (its window is not full yet). Values are kept as numbers and written as text only when shown.
// An object is built whole before it is attached (the record's slot is atomic, the object is not),
// except MAItem and EMAItem, whose lines are filled one after another on the computing thread.

namespace qv {

// One computed value, or none. Its text is the number with up to 16 significant digits, or with
// the fixed decimals its indicator calls for (VWAP six, volume averages none); "" when empty.
class TechValue {
public:
    enum class Format : unsigned char { General, SixDecimals, Whole };

    TechValue() = default;
    TechValue(double value, Format format = Format::General) : m_value(value), m_format(format) {}

    bool isEmpty() const { return !m_value.has_value(); }
    // The number; 0 when empty.
    double value() const { return m_value.value_or(0.0); }
    const std::optional<double>& number() const { return m_value; }
    Format format() const { return m_format; }
    QString text() const;

    bool operator==(const TechValue&) const = default;

private:
    std::optional<double> m_value;
    Format m_format = Format::General;
};

} // namespace qv

using TechValue = qv::TechValue;

// VOL (0): the three volume averages.
class VolMAItem {
public:
    TechValue ma1, ma2, ma3;
    static std::shared_ptr<VolMAItem> volItemWithMa1(TechValue ma1, TechValue ma2, TechValue ma3);
};

// MACD (1); date is the bar's date text.
class MACDItem {
public:
    TechValue dif, dea, macd;
    QString date;
    static std::shared_ptr<MACDItem> macdWithDif(TechValue dif, TechValue dea, TechValue macd, const QString& date);
};

// KDJ (2).
class KDJItem {
public:
    TechValue kValue, dValue, jValue;
    QString date;
    static std::shared_ptr<KDJItem> kdjWithK(TechValue k, TechValue d, TechValue j, const QString& date);
};

// RSI (3).
class RSIItem {
public:
    TechValue rsi1, rsi2, rsi3;
    QString date;
    static std::shared_ptr<RSIItem> rsiWithRsi1(TechValue rsi1, TechValue rsi2, TechValue rsi3, const QString& date);
};

// ARBR (4).
class ArBrItem {
public:
    TechValue ar, br;
    static std::shared_ptr<ArBrItem> itemWithAr(TechValue ar, TechValue br);
};

// DMA (6).
class DMAItem {
public:
    TechValue dif, difMa;
    static std::shared_ptr<DMAItem> itemWithDif(TechValue dif, TechValue difMa);
};

// DMI (7): +DI, -DI, ADX, ADXR.
class DMIItem {
public:
    TechValue pid, mdi, adx, adxr;
    static std::shared_ptr<DMIItem> dmiItemWith(TechValue pdi, TechValue mdi, TechValue adx, TechValue adxr);
};

// VOLV (8): the forecast volume of the last bar (empty on every other bar, shown as "--"), the
// volume and its three averages.
class VOLVItem {
public:
    TechValue vvol, volume, volMa1, volMa2, volMa3;
    static std::shared_ptr<VOLVItem> volvItemWithMa1(TechValue ma1, TechValue ma2, TechValue ma3);
    QString vvolText() const { return vvol.isEmpty() ? QStringLiteral("--") : vvol.text(); }
};

// EMV (9).
class EMVItem {
public:
    TechValue emv, emva;
    static std::shared_ptr<EMVItem> emvWith(TechValue emv, TechValue emva);
};

// WR (10).
class WRItem {
public:
    TechValue wr1, wr2;
    static std::shared_ptr<WRItem> wrItemWith(TechValue wr1, TechValue wr2);
};

// MTM (11).
class MTMItem {
public:
    TechValue mtm, mtmMa;
    static std::shared_ptr<MTMItem> mtmWith(TechValue mtm, TechValue mtmMa);
};

// OBV (12).
class OBVItem {
public:
    TechValue obv, obvMa;
    static std::shared_ptr<OBVItem> obvItemWith(TechValue obv, TechValue obvMa);
};

// PSY (13).
class PSYItem {
public:
    TechValue psy, psyMa;
    static std::shared_ptr<PSYItem> psyItemWith(TechValue psy, TechValue psyMa);
};

// VR (14).
class VRItem {
public:
    TechValue vr, vrMa;
    static std::shared_ptr<VRItem> vrItemWith(TechValue vr, TechValue vrMa);
};

// ATR (19): the true range and its average.
class ATRItem {
public:
    TechValue tr, atr;
    static std::shared_ptr<ATRItem> atrItemWith(TechValue tr, TechValue atr);
};

// HV (20).
class HVItem {
public:
    TechValue HV;
    static std::shared_ptr<HVItem> HVItemWith(TechValue hv);
};

// IV (21).
class IVItem {
public:
    TechValue IV;
    static std::shared_ptr<IVItem> IVItemWith(TechValue iv);
};

// MA (1000): seven lines, set one by one into the same object.
class MAItem {
public:
    TechValue ma1, ma2, ma3, ma4, ma5, ma6, ma7;
    // Line 1 to 7; nothing for another number.
    TechValue* line(int n);
    const TechValue* line(int n) const { return const_cast<MAItem*>(this)->line(n); }
};

// EMA (1001): seven lines, as MA.
class EMAItem {
public:
    TechValue ema1, ema2, ema3, ema4, ema5, ema6, ema7;
    TechValue* line(int n);
    const TechValue* line(int n) const { return const_cast<EMAItem*>(this)->line(n); }
};

// BOLL (1002).
class BollItem {
public:
    TechValue mid, upper, lower;
    static std::shared_ptr<BollItem> bollWithMid(TechValue mid, TechValue upper, TechValue lower);
};

// SAR (1003): the stop value and the trend of the bar.
class SARItem {
public:
    TechValue sar;
    qint64 trend = 0;
    static std::shared_ptr<SARItem> SARItemWith(TechValue sar);
};

// VWAP (1004).
class VWAPItem {
public:
    TechValue vwap;
    static std::shared_ptr<VWAPItem> VWAPItemWith(TechValue vwap);
};

// BBI (1005).
class BBIItem {
public:
    TechValue bbi;
    static std::shared_ptr<BBIItem> BBIItemWith(TechValue bbi);
};
