#pragma once

#include <QList>
#include <QPair>
#include <QtGlobal>

#include <functional>
#include <memory>

class KLineChartEntity;
class QVChartRecord;

namespace qv {

// The computations the calculation dispatcher (KLineCommon::_calculateTechIndex) runs, one per
// indicator, with the arguments it takes from the indicator's parameter model. Each computation
// writes one value object per record and rewrites its whole series. The table holds the standard
// formulas until a test installs others; a computation that is not installed leaves the records
// as they are.
struct TechIndexFormulas {
    using Records = QList<std::shared_ptr<QVChartRecord>>;
    using Entity = KLineChartEntity*;

    // VOL: the three average periods.
    std::function<void(Entity, qint64, qint64, qint64)> volMa;
    // MACD: short, long and signal periods.
    std::function<void(Entity, qint64, qint64, qint64)> macd;
    // KDJ: window of the raw value, K and D smoothing.
    std::function<void(Entity, qint64, qint64, qint64)> kdj;
    // RSI: the three periods, the upper and lower reference values.
    std::function<void(Entity, qint64, qint64, qint64, double, double)> rsi;
    std::function<void(Entity, qint64)> arbr;
    std::function<void(Entity, qint64)> cci;
    // DMA: short, long and average periods.
    std::function<void(Entity, qint64, qint64, qint64)> dma;
    // DMI: N and M.
    std::function<void(Entity, qint64, qint64)> dmi;
    std::function<void(Entity, qint64, qint64)> emv;
    // WR: the two periods, the upper and lower reference values.
    std::function<void(Entity, qint64, qint64, double, double)> wr;
    std::function<void(Entity, qint64, qint64)> mtm;
    std::function<void(Entity, qint64)> obv;
    std::function<void(Entity, qint64, qint64)> psy;
    std::function<void(Entity, qint64, qint64)> vr;
    std::function<void(Entity)> hsl;
    std::function<void(Entity)> syl;
    std::function<void(Entity)> sjl;
    std::function<void(Entity)> sxl;
    std::function<void(Entity, qint64)> atr;
    std::function<void(Entity, qint64)> hv;
    std::function<void(Entity)> iv;
    // MA and EMA: the period and the line number 1 to 7.
    std::function<void(Entity, qint64, qint64)> ma;
    std::function<void(Entity, qint64, qint64)> ema;
    // MA and EMA with every line in one call, as {period, line} pairs; when set, the dispatcher
    // runs these in place of ma and ema.
    std::function<void(Entity, const QList<QPair<qint64, qint64>>&)> maLines;
    std::function<void(Entity, const QList<QPair<qint64, qint64>>&)> emaLines;
    // BOLL: period and band width in standard deviations.
    std::function<void(Entity, qint64, qint64)> boll;
    // SAR: initial period, acceleration step and maximum (hundredths, as in the model).
    std::function<void(Entity, qint64, double, double)> sar;
    // VWAP and BBI: the forced flag (they test their own cache).
    std::function<void(Entity, bool)> vwap;
    std::function<void(Entity, bool)> bbi;

    // The real computations (KLineCommon's formulas); the table starts with them.
    static TechIndexFormulas standard();
    static TechIndexFormulas& current();
    static void install(TechIndexFormulas formulas);
};

} // namespace qv
