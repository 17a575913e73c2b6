#pragma once

#include "models/chart/QVChartRecord.h"

#include <QList>

#include <memory>
#include <optional>

// One K-line bar of any period, with the indicator values the engine hung on it and the events
// and tags placed on it.
class KLineChartRecordEntity : public QVChartRecord {
public:
    // Time-axis separator class of the bar (set while the bar is parsed).
    qint64 sepType = 0;
    QString open;
    QString floatShare;
    // Day bars: the server's value; minute bars: the trading day's running total up to this bar.
    QString volumeNotCurrent;
    QString turnOverNotCurrent;
    QString lastFourQuarterProfit;
    QString netAsset;
    QString totShare;
    QString lastFourSales;
    QString industryPE;
    QString industryPB;
    QString industryPS;
    QString CCI;
    QString HSL;
    QString SYL;
    QString SJL;
    QString SXL;

    // Events placed on the bar (empty until something is placed).
    QList<std::shared_ptr<ChartFinreportVo>> finReportArr;
    QList<std::shared_ptr<ChartBulletinVo>> bulletinArr;
    QList<std::shared_ptr<ChartDividendVo>> dividendtArr;
    QList<std::shared_ptr<RepurchaseDataVo>> repurchaseArr;
    // Absent until set.
    std::optional<QList<std::shared_ptr<ChartDividendVo>>> splittArr;
    std::optional<QList<std::shared_ptr<KTimeTradeInfoObj>>> tradeInfoArr;

    const KLineChartRecordEntity* asKLineBar() const override { return this; }

    // open as a number, as highNumber() reads high (one thread).
    double openNumber() const { return m_openNumber.of(open); }

    // Both records have a timestamp above 0 and fall on the same UTC+8 calendar day.
    bool isSameDay(const KLineChartRecordEntity& other) const;

private:
    qv::TextNumberCache m_openNumber;

#define QV_INDICATOR_REF(Type, name, Setter)                                                                           \
public:                                                                                                                \
    std::shared_ptr<Type> name() const { return m_##name.get(); }                                                      \
    void set##Setter(std::shared_ptr<Type> v) { m_##name.set(std::move(v)); }                                         \
    qv::AtomicRef<Type>& name##Ref() { return m_##name; }                                                             \
    const qv::AtomicRef<Type>& name##View() const { return m_##name; }                                                 \
                                                                                                                       \
private:                                                                                                               \
    qv::AtomicRef<Type> m_##name;
    QV_INDICATOR_REF(MAItem, maObj, MaObj)
    QV_INDICATOR_REF(BollItem, bollObj, BollObj)
    QV_INDICATOR_REF(EMAItem, emaObj, EmaObj)
    QV_INDICATOR_REF(SARItem, sarObj, SarObj)
    QV_INDICATOR_REF(VWAPItem, vwapObj, VwapObj)
    QV_INDICATOR_REF(BBIItem, bbiObj, BbiObj)
    QV_INDICATOR_REF(ArBrItem, arbrObj, ArbrObj)
    QV_INDICATOR_REF(DMAItem, dmaObj, DmaObj)
    QV_INDICATOR_REF(EMVItem, emvObj, EmvObj)
    QV_INDICATOR_REF(MTMItem, mtmObj, MtmObj)
    QV_INDICATOR_REF(OBVItem, obvObj, ObvObj)
    QV_INDICATOR_REF(PSYItem, psyObj, PsyObj)
    QV_INDICATOR_REF(VOLVItem, volvObj, VolvObj)
    QV_INDICATOR_REF(VRItem, vrObj, VrObj)
    QV_INDICATOR_REF(WRItem, wrObj, WrObj)
    QV_INDICATOR_REF(DMIItem, dmiObj, DmiObj)
    QV_INDICATOR_REF(ATRItem, atrObj, AtrObj)
    QV_INDICATOR_REF(HVItem, HVObj, HVObj)
    QV_INDICATOR_REF(IVItem, IVObj, IVObj)
#undef QV_INDICATOR_REF
};
