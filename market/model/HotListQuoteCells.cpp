#include "market/model/HotListQuoteCells.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"
#include "market/model/QVHotListRankingModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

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

CellText rankingValueCell(const QString& key, const QString& sent)
{
    QString text = sent;
    // Turnover comes as a number: shown in the terminal's amount text (万, 亿).
    if (key == u"turnOver" && !text.isEmpty())
        text = KLineCommon::fourSignificantFigures(static_cast<long double>(valueOf(text)));
    // Turnover rate, amplitude and order ratio are percentages like the change beside them.
    else if ((key == u"turnOverRatio" || key == u"swing" || key == u"entrustRatio") && !text.isEmpty())
        text = percentCellText(text, key == u"entrustRatio");
    // The volume ratio is a plain ratio of two decimals.
    else if (key == u"relativeRatio" && !text.isEmpty())
        text = qv::fixedText(valueOf(text), 2);
    return {text.isEmpty() ? QStringLiteral("--") : text, kTitleColor};
}

CellText fundFlowCell(const QString& flow)
{
    if (flow.isEmpty())
        return {QStringLiteral("--"), kTitleColor};
    // Single precision, as the amount texts of the terminal read it.
    const float amount = float(valueOf(flow));
    return {KLineCommon::fourSignificantFigures(static_cast<long double>(amount)), signColorName(flow)};
}

} // namespace qv::hotmarket
