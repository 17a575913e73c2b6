#include "models/trade/rules/QVDealCommon.h"

#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"

namespace {
QVDealCommon::PositionCodesSource& positionCodesSource()
{
    static QVDealCommon::PositionCodesSource source;
    return source;
}
} // namespace

bool QVDealCommon::isOptionStock(qint64 securityType)
{
    return (securityType & 8192) != 0;
}

bool QVDealCommon::checkIsOptionStockWithDataType(const QString& dataType, qint64 securityType)
{
    if (!dataType.isEmpty())
        return dataType == u"20003" || dataType == u"20010" || dataType == u"20011";
    return isOptionStock(securityType);
}

bool QVDealCommon::supportOverNightDeal(const QVStockItem* item)
{
    if (!item)
        return false;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    return UserModel::currentUser().marketPermission().usNightPermission && config.overnightTradeSwitch() == 1 &&
           config.usNightStockDict().contains(item->securityCode());
}

bool QVDealCommon::judgeCurrentStockIsPositionCode(const QVStockItem* item)
{
    if (!item || !positionCodesSource())
        return false;
    return positionCodesSource()().contains(item->securityCode());
}

void QVDealCommon::setPositionCodesSource(PositionCodesSource source)
{
    positionCodesSource() = std::move(source);
}
