#include "market/model/HotListQuoteCells.h"

#include "market/model/QVHotListRankingModel.h"
#include "watchlist/model/QVOptionalStocksManager.h"

namespace qv::hotmarket {

CellText listQuoteCell(int column, const QString& code, const QString& name, const QString& price,
                       const QString& change)
{
    const auto watched = [&] {
        const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
        return watchlist && !code.isEmpty() && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(code);
    };
    switch (column) {
    case 0: return {listCodeText(code), watched() ? kWatchlistColor : kTitleColor};
    case 1: return {name.isEmpty() ? QStringLiteral("--") : name, watched() ? kWatchlistColor : kTitleColor};
    case 2: return price.isEmpty() ? CellText{QStringLiteral("--"), kTitleColor} : CellText{price, signColorName(change)};
    case 3: return listChangeCell(change);
    default: return {QStringLiteral("--"), kTitleColor};
    }
}

} // namespace qv::hotmarket
