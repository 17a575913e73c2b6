// The indicator catalogue and the calculation dispatcher of KLineCommon.
#include "models/chart/KLineCommon.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVSingleton.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechIndexFormulas.h"

#include <typeinfo>

namespace qv {

// The fresh check is taken before instance() runs, because once that call has returned an instance
// exists and a new table could no longer be told from one already filled by install().
TechIndexFormulas& TechIndexFormulas::current()
{
    // Every new instance starts with the standard formulas: a reset of the process-wide instances
    // (as between tests) must not leave a table that computes nothing.
    const bool fresh = !Singleton<TechIndexFormulas>::exists();
    TechIndexFormulas& table = Singleton<TechIndexFormulas>::instance();
    if (fresh)
        table = standard();
    return table;
}

void TechIndexFormulas::install(TechIndexFormulas formulas)
{
    // The assignment replaces the contents of the shared table in place, so a reference obtained
    // earlier from current() sees the new formulas. The whole table is swapped, not merged: an
    // entry left empty in the argument stays empty, and _calculateTechIndex then skips that
    // indicator.
    current() = std::move(formulas);
}

} // namespace qv

namespace {

// Fetches the settings of one indicator from the shared preference store. The caller pairs the key
// with the model class, for example "MACD" with QVTechIndexMACDModel, and reads the result through
// param(), which accepts a null pointer.
template <class M>
std::shared_ptr<M> techModel(const char* name)
{
    return QVTechPreferenceStore::shareStore().modelForKey<M>(QString::fromUtf8(name));
}

// A field of a model that may be missing: 0 then.
template <class M, class F>
auto param(const std::shared_ptr<M>& m, F read) -> decltype(read(*m))
{
    // The lambdas passed in return by value, so the empty-parentheses form value-initialises the
    // field's own type: an integer period becomes 0 and a floating-point multiple becomes 0.0. The
    // formula is still called with those zeros.
    return m ? read(*m) : decltype(read(*m))();
}

} // namespace

// The order here is the default display order: the main-chart types first, then the volume-pane
// types, both in the order of the two lists below but without -1. The length matters too, since
// allValidMainIndexTypes() discards a stored selection whose size differs. Adding a 29th type
// therefore sends users with 28 saved entries back to the defaults.
QList<qint64> KLineCommon::defaultMainAndVolIdxTypes()
{
    return {1000, 1002, 1001, 1003, 1004, 1005, 0, 8, 1, 2, 3, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7};
}

// The trailing -1 is the "close all" entry, not an indicator. Because it is listed,
// isMainIndexTypes(-1) is true, although _calculateTechIndex does nothing for it.
QList<qint64> KLineCommon::allMainIndexTypes()
{
    return {1000, 1002, 1001, 1003, 1004, 1005, -1};
}

QList<qint64> KLineCommon::allVolIndexTypes()
{
    return {0, 8, 1, 2, 3, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7};
}

// These types are the ones allValidMainIndexTypes() lets through when forFsChart is set: MACD, KDJ
// and RSI.
QList<qint64> KLineCommon::allFSTechIndexTypes()
{
    return {1, 2, 3};
}

// Builds the same shape as the stored preference: a list of [type, enabled] pairs, with every type
// switched on.
QVariantList KLineCommon::defaultTechIdxesTabArr()
{
    QVariantList pairs;
    // The inner list is wrapped in a QVariant on purpose. Appending a bare QVariantList would pick
    // the overload that concatenates, giving a flat 1000, true, 1002, true instead of nested
    // pairs.
    for (qint64 type : defaultMainAndVolIdxTypes())
        pairs.append(QVariant(QVariantList{qlonglong(type), true}));
    return pairs;
}

bool KLineCommon::isMainIndexTypes(qint64 type)
{
    return allMainIndexTypes().contains(type);
}

bool KLineCommon::isVolIndexTypes(qint64 type)
{
    return allVolIndexTypes().contains(type);
}

// Returns the untranslated label of a type. Codes outside the known ones are folded first, so the
// default branch is left only for values below -1.
QString KLineCommon::techIdxTipsWithType(qint64 type)
{
    // Shifts the gap between the two code ranges upwards: 22 becomes 1001 (EMA) and 26 becomes
    // 1005 (BBI), while 27 becomes 1006 and is caught by the next test.
    if (type >= 22 && type <= 999)
        type += 979;
    // Runs after the shift so that it also covers shifted values. Anything from 1006 up gets the
    // "close all" label, except 9000, which has a label of its own.
    if (type >= 1006 && type != 9000)
        type = -1;
    switch (type) {
    case -1: return QStringLiteral("关闭全部");
    case 0: return QStringLiteral("VOL");
    case 1: return QStringLiteral("MACD");
    case 2: return QStringLiteral("KDJ");
    case 3: return QStringLiteral("RSI");
    case 4: return QStringLiteral("ARBR");
    case 5: return QStringLiteral("CCI");
    case 6: return QStringLiteral("DMA");
    case 7: return QStringLiteral("DMI");
    case 8: return QStringLiteral("VOLV");
    case 9: return QStringLiteral("EMV");
    case 10: return QStringLiteral("WR");
    case 11: return QStringLiteral("MTM");
    case 12: return QStringLiteral("OBV");
    case 13: return QStringLiteral("PSY");
    case 14: return QStringLiteral("VR");
    case 15: return QStringLiteral("换手率");
    case 16: return QStringLiteral("市盈率ᵀᵀᴹ");
    case 17: return QStringLiteral("市净率MRQ");
    case 18: return QStringLiteral("市销率ᵀᵀᴹ");
    case 19: return QStringLiteral("ATR");
    case 20: return QStringLiteral("HV");
    case 21: return QStringLiteral("IV");
    case 1000: return QStringLiteral("MA");
    case 1001: return QStringLiteral("EMA");
    case 1002: return QStringLiteral("BOLL");
    case 1003: return QStringLiteral("SAR");
    case 1004: return QStringLiteral("VWAP");
    case 1005: return QStringLiteral("BBI");
    case 9000: return QStringLiteral("筹码");
    default: return QStringLiteral(""); // below -1
    }
}

QString KLineCommon::techIdxLocalizedTipsWithType(qint64 type)
{
    // The label itself serves as the lookup key for the translation, so editing a string in
    // techIdxTipsWithType() also changes the key looked up here.
    return QVLocalizedString(techIdxTipsWithType(type));
}

// Splits the user's selection into main-chart and volume-pane types, keeping the stored order.
// Either output pointer may be null; a given list is overwritten, not appended to. With forFsChart
// set, the main list always comes back empty.
void KLineCommon::allValidMainIndexTypes(QList<qint64>* mainTypes, QList<qint64>* volTypes, bool forFsChart)
{
    QList<qint64> mains, vols;
    const QVariantList defaults = defaultTechIdxesTabArr();
    QVariantList pairs = defaults;
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(
        QString::fromLatin1(QVPreferenceManager::kKLineTechIdxCurrentTypes));
    if (stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList) {
        const QVariantList list = stored.toList();
        // The stored list is taken whole or not at all: it must have as many entries as the
        // defaults, and its first entry must be a pair. Otherwise the defaults apply, with
        // everything enabled.
        if (!list.isEmpty() && list.size() == defaults.size() && list.first().toList().size() == 2)
            pairs = list;
    }
    const QList<qint64> fsTypes = allFSTechIndexTypes();
    for (const QVariant& entry : pairs) {
        const QVariantList pair = entry.toList();
        // Only the first entry was checked for its shape above, so a shorter one further on is
        // skipped here before pair.at(1) is read.
        if (pair.size() < 2)
            continue;
        const qint64 type = pair.at(0).toLongLong();
        if (forFsChart) {
            // The enabled flag is not consulted in this mode: a type the user switched off still
            // appears, and the stored pairs only decide the order.
            if (fsTypes.contains(type))
                vols.append(type);
            continue;
        }
        if (!qv::preferenceBool(pair.at(1)))
            continue;
        // A code found in neither list, such as 9000, is dropped silently.
        if (isMainIndexTypes(type))
            mains.append(type);
        else if (isVolIndexTypes(type))
            vols.append(type);
    }
    if (mainTypes)
        *mainTypes = mains;
    if (volTypes)
        *volTypes = vols;
}

// Reads the indicator's settings, then hands the whole entity to the matching formula, which gets
// no return value checked here. An empty formula slot means the indicator is skipped. Unless
// forced is set, most cases return early when a result is already present.
void KLineCommon::_calculateTechIndex(qint64 type, KLineChartEntity* entity, bool forced,
                                      const std::function<void()>& refresh)
{
    Q_UNUSED(refresh); // callers redraw once the call has returned
    if (type == -1 || !entity || entity->records.isEmpty())
        return;
    // The first record stands for the whole series: its class decides which indicators are
    // possible, and its stored results decide whether a calculation is still needed.
    const std::shared_ptr<QVChartRecord> first = entity->records.first();
    if (!first)
        return;
    const qv::TechIndexFormulas& f = qv::TechIndexFormulas::current();
    switch (type) {
    // VOL has no test for an earlier result, so it is recalculated on each call whatever forced
    // says. Types 0 to 3 are handled before the class check below and so also work for other
    // record classes.
    case 0: {
        const auto m = techModel<QVTechIndexVOLModel>("VOL");
        if (f.volMa)
            f.volMa(entity, param(m, [](auto& x) { return x.movingAvgPeriod1(); }),
                    param(m, [](auto& x) { return x.movingAvgPeriod2(); }),
                    param(m, [](auto& x) { return x.movingAvgPeriod3(); }));
        return;
    }
    case 1: {
        // Only the first record is examined. While it holds a MACD result, changed periods or
        // records appended later do not trigger a new calculation, so the caller has to pass
        // forced. The same holds for the similar tests below.
        if (first->macdObj() && !forced)
            return;
        const auto m = techModel<QVTechIndexMACDModel>("MACD");
        if (f.macd)
            f.macd(entity, param(m, [](auto& x) { return x.shortPeriod(); }),
                   param(m, [](auto& x) { return x.longPeriod(); }),
                   param(m, [](auto& x) { return x.movingAvgPeriod(); }));
        return;
    }
    case 2: {
        if (first->kdjObj() && !forced)
            return;
        const auto m = techModel<QVTechIndexKDJModel>("KDJ");
        if (f.kdj)
            f.kdj(entity, param(m, [](auto& x) { return x.countPeriod(); }),
                  param(m, [](auto& x) { return x.movingAvgPeriod1(); }),
                  param(m, [](auto& x) { return x.movingAvgPeriod2(); }));
        return;
    }
    case 3: {
        if (first->rsiObj() && !forced)
            return;
        const auto m = techModel<QVTechIndexRSIModel>("RSI");
        if (f.rsi)
            f.rsi(entity, param(m, [](auto& x) { return x.movingAvgPeriod1(); }),
                  param(m, [](auto& x) { return x.movingAvgPeriod2(); }),
                  param(m, [](auto& x) { return x.movingAvgPeriod3(); }),
                  double(param(m, [](auto& x) { return x.upperValue(); })),
                  double(param(m, [](auto& x) { return x.lowerValue(); })));
        return;
    }
    default:
        break;
    }

    // Every other indicator needs K-line bars (exactly that class).
    if (const auto& entity = *first; typeid(entity) != typeid(KLineChartRecordEntity))
        return;
    // The exact class match above makes this downcast valid, and it turns subclasses away as well.
    // The raw pointer stays good because first shares ownership until the function returns. From
    // here on, entity again means the whole chart; the name was shadowed only inside that if.
    auto* bar = static_cast<KLineChartRecordEntity*>(first.get());
    const bool keep = !forced;
    switch (type) {
    case 4: {
        if (keep && bar->arbrObj())
            return;
        const auto m = techModel<QVTechIndexARBRModel>("ARBR");
        if (f.arbr)
            f.arbr(entity, param(m, [](auto& x) { return x.countPeriod(); }));
        return;
    }
    case 5: {
        // CCI is kept directly in a field of the bar, so an empty field, not a null object, marks
        // it as not yet calculated. HSL, SYL, SJL and SXL are tested the same way.
        if (keep && !bar->CCI.isEmpty())
            return;
        const auto m = techModel<QVTechIndexCCIModel>("CCI");
        if (f.cci)
            f.cci(entity, param(m, [](auto& x) { return x.countPeriod(); }));
        return;
    }
    case 6: {
        if (keep && bar->dmaObj())
            return;
        const auto m = techModel<QVTechIndexDMAModel>("DMA");
        if (f.dma)
            f.dma(entity, param(m, [](auto& x) { return x.shortPeriod(); }),
                  param(m, [](auto& x) { return x.longPeriod(); }),
                  param(m, [](auto& x) { return x.movingAveragePeriod(); }));
        return;
    }
    case 7: {
        if (keep && bar->dmiObj())
            return;
        const auto m = techModel<QVTechIndexDMIModel>("DMI");
        if (f.dmi)
            f.dmi(entity, param(m, [](auto& x) { return x.periodN(); }), param(m, [](auto& x) { return x.periodM(); }));
        return;
    }
    case 9: {
        if (keep && bar->emvObj())
            return;
        const auto m = techModel<QVTechIndexEMVModel>("EMV");
        if (f.emv)
            f.emv(entity, param(m, [](auto& x) { return x.movingAvgPeriod1(); }),
                  param(m, [](auto& x) { return x.movingAvgPeriod2(); }));
        return;
    }
    case 10: {
        if (keep && bar->wrObj())
            return;
        const auto m = techModel<QVTechIndexWRModel>("WR");
        if (f.wr)
            f.wr(entity, param(m, [](auto& x) { return x.countPeriod1(); }),
                 param(m, [](auto& x) { return x.countPeriod2(); }),
                 double(param(m, [](auto& x) { return x.upperValue(); })),
                 double(param(m, [](auto& x) { return x.lowerValue(); })));
        return;
    }
    case 11: {
        if (keep && bar->mtmObj())
            return;
        const auto m = techModel<QVTechIndexMTMModel>("MTM");
        if (f.mtm)
            f.mtm(entity, param(m, [](auto& x) { return x.countPeriod(); }),
                  param(m, [](auto& x) { return x.movingAveragePeriod(); }));
        return;
    }
    case 12: {
        if (keep && bar->obvObj())
            return;
        const auto m = techModel<QVTechIndexOBVModel>("OBV");
        if (f.obv)
            f.obv(entity, param(m, [](auto& x) { return x.countPeriod(); }));
        return;
    }
    case 13: {
        if (keep && bar->psyObj())
            return;
        const auto m = techModel<QVTechIndexPSYModel>("PSY");
        if (f.psy)
            f.psy(entity, param(m, [](auto& x) { return x.countPeriod(); }),
                  param(m, [](auto& x) { return x.movingAveragePeriod(); }));
        return;
    }
    case 14: {
        if (keep && bar->vrObj())
            return;
        const auto m = techModel<QVTechIndexVRModel>("VR");
        if (f.vr)
            f.vr(entity, param(m, [](auto& x) { return x.countPeriod(); }),
                 param(m, [](auto& x) { return x.movingAveragePeriod(); }));
        return;
    }
    // Types 15 to 18 take no settings, so no model is fetched and the test for an earlier result
    // is joined with the one for an empty formula slot.
    case 15:
        if ((keep && !bar->HSL.isEmpty()) || !f.hsl)
            return;
        f.hsl(entity);
        return;
    case 16:
        if ((keep && !bar->SYL.isEmpty()) || !f.syl)
            return;
        f.syl(entity);
        return;
    case 17:
        if ((keep && !bar->SJL.isEmpty()) || !f.sjl)
            return;
        f.sjl(entity);
        return;
    case 18:
        if ((keep && !bar->SXL.isEmpty()) || !f.sxl)
            return;
        f.sxl(entity);
        return;
    case 19: {
        if (keep && bar->atrObj())
            return;
        const auto m = techModel<QVTechIndexATRModel>("ATR");
        if (f.atr)
            f.atr(entity, param(m, [](auto& x) { return x.periodN(); }));
        return;
    }
    case 20: {
        if (keep && bar->HVObj())
            return;
        const auto m = techModel<QVTechIndexHVModel>("HV");
        if (f.hv)
            f.hv(entity, param(m, [](auto& x) { return x.periodN(); }));
        return;
    }
    case 21:
        if ((keep && bar->IVObj()) || !f.iv)
            return;
        f.iv(entity);
        return;
    case 1000: {
        if (keep && bar->maObj())
            return;
        const auto m = techModel<QVTechIndexMAModel>("MA");
        QList<QPair<qint64, qint64>> lines; // every line, whatever its switch says
        // Each entry pairs a period with its line number, read by the key names movingAvgPeriod1
        // to movingAvgPeriod7. With periods 5 and 10 set first, the list begins {5, 1}, {10, 2}.
        // Without a model all seven lines are still passed, with period 0.
        for (int n = 1; n <= 7; ++n)
            lines.append({m ? m->valueForKey(QStringLiteral("movingAvgPeriod%1").arg(n)).toLongLong() : 0, n});
        // The formula that takes all lines in one call has priority; the single-line one is called
        // seven times only when the former is empty. EMA follows the same scheme.
        if (f.maLines)
            f.maLines(entity, lines);
        else if (f.ma)
            for (const auto& [period, line] : lines)
                f.ma(entity, period, line);
        return;
    }
    case 1001: {
        if (keep && bar->emaObj())
            return;
        const auto m = techModel<QVTechIndexEMAModel>("EMA");
        QList<QPair<qint64, qint64>> lines;
        for (int n = 1; n <= 7; ++n)
            lines.append({m ? m->valueForKey(QStringLiteral("movingAvgPeriod%1").arg(n)).toLongLong() : 0, n});
        if (f.emaLines)
            f.emaLines(entity, lines);
        else if (f.ema)
            for (const auto& [period, line] : lines)
                f.ema(entity, period, line);
        return;
    }
    case 1002: {
        if (keep && bar->bollObj())
            return;
        const auto m = techModel<QVTechIndexBOLLModel>("BOLL");
        if (f.boll)
            f.boll(entity, param(m, [](auto& x) { return x.countPeriod(); }),
                   param(m, [](auto& x) { return x.stdMultiple(); }));
        return;
    }
    case 1003: {
        if (keep && bar->sarObj())
            return;
        // The step size and the limit are converted to double for the formula, while the period
        // keeps the model's own type.
        const auto m = techModel<QVTechIndexSARModel>("SAR");
        if (f.sar)
            f.sar(entity, param(m, [](auto& x) { return x.sarPeriodN(); }),
                  double(param(m, [](auto& x) { return x.INCSize(); })),
                  double(param(m, [](auto& x) { return x.limit(); })));
        return;
    }
    // VWAP and BBI make no test for an earlier result here. They pass forced on, leaving that
    // decision to the formula, and read no settings model.
    case 1004:
        if (f.vwap)
            f.vwap(entity, forced);
        return;
    case 1005:
        if (f.bbi)
            f.bbi(entity, forced);
        return;
    default: // 8 (VOLV, through the indicator request handler), 9000 and unknown codes
        return;
    }
}
