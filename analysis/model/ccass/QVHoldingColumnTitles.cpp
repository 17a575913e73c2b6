/*
 * Maps the identifiers of shared holding columns to translated titles by exact, case-sensitive
 * comparison, looking the text up on each call.
 */
#include "analysis/model/ccass/QVHoldingColumnTitles.h"

#include "core/base/QVLocalized.h"

namespace qv::ccass {

QString holdingColumnTitle(const QString& id)
{
    if (id == u"shareCode")
        return QVLocalizedString("代码");
    if (id == u"shareName")
        return QVLocalizedString("名称");
    if (id == u"holdingCount")
        return QVLocalizedString("持股数量");
    if (id == u"change")
        return QVLocalizedString("持股变动数");
    // The sign is added after the lookup, so the translation key must stay without it.
    if (id == u"holdingPercent")
        return QVLocalizedString("持股比例") + u'%';
    if (id == u"stake")
        return QVLocalizedString("变动比例") + u'%';
    if (id == u"marketValue")
        return QVLocalizedString("持股市值");
    if (id == u"tradeDate")
        return QVLocalizedString("交易日期");
    return {};
}

} // namespace qv::ccass
