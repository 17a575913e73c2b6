/*
 * Converts one holdings record into a table row, keeping each raw text beside its display form.
 * The raw value is set first and the display text is derived from it, so that order matters within
 * each pair.
 */
#include "analysis/model/ccass/QVParticipantHoldingStockModel.h"

#include "core/common/CountString.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/ccass.pb.h"

namespace {
QString percentWithSign(const QString& raw) { return raw.isEmpty() ? QStringLiteral("") : raw + u'%'; }
} // namespace

QVParticipantHoldingStockModel QVParticipantHoldingStockModel::modelWithData(const ShareholdingData& data)
{
    auto t = [](const std::string& s) { return QString::fromStdString(s); };
    QVParticipantHoldingStockModel m;
    m.setCode(t(data.sharecode()));
    // "700.HK" shows as "700"; a code without a dot is shown whole.
    const qsizetype dot = m.code().indexOf(u'.');
    m.setCodeShow(dot >= 0 ? m.code().left(dot) : m.code());
    m.setName(t(data.sharename()));
    // The name sent by the server is already set and remains the fallback when the lookup finds no
    // stock or an empty name.
    if (QVClientConfig::shareClientConfig().localizedType() != 0) {
        const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(m.code() + QStringLiteral(".HK"));
        if (stock && !stock->name().isEmpty())
            m.setName(stock->name());
    }
    m.setHoldingCount(t(data.holdingcount()));
    m.setHoldingCountShow(qv::CountString::thousandNum(m.holdingCount()));
    m.setHoldingChangeCount(t(data.change()));
    m.setHoldingChangeCountShow(qv::CountString::thousandNum(m.holdingChangeCount()));
    m.setHoldingValue(t(data.marketvalue()));
    m.setHoldingValueShow(qv::CountString::thousandNum(m.holdingValue()));
    m.setHoldingPercent(t(data.holdingpercent()));
    m.setHoldingPercentShow(percentWithSign(m.holdingPercent()));
    // The change percentage comes from the stake field, as it does for ranking 1 in the history
    // model.
    m.setChangePercent(t(data.stake()));
    m.setChangePercentShow(percentWithSign(m.changePercent()));
    m.setAveragePrice(t(data.priceavg()));
    m.setTradeDate(t(data.tradedate()));
    return m;
}
