/*
 * Decides which turnover rankings a market and user may see, and links tab positions to them.
 * tabTitles and rankingOfTab branch on the same conditions and must change together, or a title
 * would stand over another ranking's list.
 */
#include "market/hot/QVHKHotMarketTurnOver.h"

#include "core/base/QVLocalized.h"
#include "data/session/UserModel.h"

// Keys and titles stand in the order of the Ranking values 0, 1 and 2.
QVHKHotMarketTurnOver::QVHKHotMarketTurnOver(qint64 marketType, QWidget* parent)
    : QVHotMarketRankListPanel(marketType,
                               {QStringLiteral("turnOverRatio"), QStringLiteral("turnOver"), QStringLiteral("relativeRatio")},
                               {QVLocalizedString("换手率"), QVLocalizedString("成交额"), QVLocalizedString("量比")}, parent)
{
}

// A tab position is not a ranking number: US tab 1 is RelativeRatio, which is 2.
int QVHKHotMarketTurnOver::rankingOfTab(int tab) const
{
    if (marketType() == 2)
        return tab == 1 ? RelativeRatio : TurnOverRate;
    // The Hong Kong right is read afresh each time.
    if (marketType() == 0 && !UserModel::currentUser().canReadLv2())
        return TurnOver;
    return tab == 1 ? TurnOver : tab == 2 ? RelativeRatio : TurnOverRate;
}

QStringList QVHKHotMarketTurnOver::tabTitles() const
{
    const auto tr = [](const char* key) { return QVLocalizedString(key); };
    if (marketType() == 2)
        return {tr("主要美股换手率"), tr("主要美股量比")};
    if (marketType() == 0 && !UserModel::currentUser().canReadLv2())
        return {tr("成交额")};
    return {tr("换手率"), tr("成交额"), tr("量比")};
}
