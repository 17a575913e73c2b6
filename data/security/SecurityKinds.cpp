#include "data/security/SecurityKinds.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

// Thin adapters over the shared helper class, in the 64-bit types the security identity keeps.
namespace qv {

qint64 leadingInteger(const QString& text)
{
    return textLongLongValue(text);
}

double leadingDouble(const QString& text)
{
    return textDoubleValue(text);
}

bool isUSCboeIndexCode(const QString& code)
{
    return CommonTools::_isUSCboeIndex(code);
}

void decodeDataType(qint64& marketType, qint64& stockType, const QString& dataType, const QString& code)
{
    int market = int(marketType);
    int stock = int(stockType);
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, dataType, code);
    marketType = market;
    stockType = stock;
}

bool isUSOptionStockType(qint64 marketType, qint64 stockType)
{
    return CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType));
}

bool isFuturesStockType(qint64 stockType)
{
    return CommonTools::isFuturesType(int(stockType));
}

bool isWarrantStockType(qint64 stockType)
{
    return CommonTools::isWarrantType(int(stockType));
}

} // namespace qv
