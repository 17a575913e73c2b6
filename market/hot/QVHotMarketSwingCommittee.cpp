/*
 * Sets up the ranking panel for two sort keys, with column and tab titles in the same order as the
 * keys.
 */
#include "market/hot/QVHotMarketSwingCommittee.h"

#include "core/base/QVLocalized.h"

QVHotMarketSwingCommittee::QVHotMarketSwingCommittee(qint64 marketType, QWidget* parent)
    : QVHotMarketRankListPanel(marketType, {QStringLiteral("swing"), QStringLiteral("entrustRatio")},
                               {QVLocalizedString("振幅"), QVLocalizedString("委比")}, parent)
{
}

QStringList QVHotMarketSwingCommittee::tabTitles() const
{
    // Market type 2 gets longer tab texts; its column titles stay short.
    if (marketType() == 2)
        return {QVLocalizedString("主要美股振幅"), QVLocalizedString("主要美股委比")};
    return {QVLocalizedString("振幅"), QVLocalizedString("委比")};
}
