/*
 * Writes two kinds of market push into a warrant row that the caller owns. An order-book push
 * replaces the price and volume of one side, while a statistics push goes through the shared
 * parser and adjustment and may then have its warrant figures put back. Neither function keeps
 * state between calls.
 */
#include "analysis/model/warrant/QVWarrantBestQuotePush.h"

#include "analysis/model/warrant/QVWarrantRowFormatting.h"
#include "models/chart/KLineCommon.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVStockModel.h"
#include "proto/push.pb.h"

#include <QStringList>

#include <utility>

namespace qv::warrantrows {

void applyBestQuotePush(QVStockModel& stock, const OrderBookNotify& push)
{
    const bool bid = push.side() == "0";
    const QString price = QString::fromStdString(push.price());
    // A push without a price keeps the row's old price, yet the volume below is replaced in any
    // case, even by an empty text.
    if (!price.isEmpty()) {
        const QString text = KLineCommon::floatPriceToString(price.toDouble(), 0, 3, stock.securityCode());
        bid ? stock.setBidPrice(text) : stock.setAskPrice(text);
    }
    const QString quantity = QString::fromStdString(push.quantity());
    bid ? stock.setBidVol(quantity) : stock.setAskVol(quantity);
}

void applyStatisticsPush(QVStockModel& stock, const StatisticsNotify& push)
{
    using Getter = QString (QVStockModel::*)() const;
    using Setter = void (QVStockModel::*)(const QString&);
    // Each getter stands beside its own setter, and the position in this table links a saved text
    // to its figure, so a further figure to protect needs only a new entry here.
    static const std::pair<Getter, Setter> kServerFigures[] = {
        {&QVStockModel::premium, &QVStockModel::setPremium},
        {&QVStockModel::leverage, &QVStockModel::setLeverage},
        {&QVStockModel::leverageRatio, &QVStockModel::setLeverageRatio},
        {&QVStockModel::breakevenPoint, &QVStockModel::setBreakevenPoint},
        {&QVStockModel::recoveryPriceRate, &QVStockModel::setRecoveryPriceRate},
        {&QVStockModel::nearUpperStrike, &QVStockModel::setNearUpperStrike},
        {&QVStockModel::nearLowerStrike, &QVStockModel::setNearLowerStrike}};
    QStringList kept;
    // The texts must be read before the two calls below, which work on the same row.
    for (const auto& figure : kServerFigures)
        kept << (stock.*figure.first)();
    QVMarketPushCommonTool::parsePushStockInfo(&push, &stock);
    KLineCommon::adjustStockInfoEntity(&stock);
    // Tested after the parsing and adjustment, so it is the row's final underlying price that
    // decides. At zero, all the saved texts go back, including empty ones.
    if (leadingFloat(stock.underStckPrice()) == 0)
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // The entry is named before the call: GCC 12's bounds check of an array element used
            // directly as the member-function pointer of a call reads a wrong index (and with
            // -fsanitize=bounds calls through a wrong pointer).
            const auto& figure = kServerFigures[i];
            (stock.*figure.second)(kept.at(i));
        }
}

} // namespace qv::warrantrows
