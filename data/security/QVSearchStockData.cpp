/*
 * Fills a search entry from another row or from one given text, storing the code before the data
 * type because decoding the data type reads the code.
 */
#include "data/security/QVSearchStockData.h"

void QVSearchStockData::copyMasterRow(const QVSearchStockData& row)
{
    setSecurityCode(row.securityCode());
    setName(row.name());
    setCnName(row.cnName());
    setDataType(row.dataType());
    setEnName(row.enName());
    setCnSpell(row.cnSpell());
    setCnSpellAbbr(row.cnSpellAbbr());
    setFtName(row.ftName());
    setSecName(row.secName());
    setOther0(row.other0());
    setExchangeType(row.exchangeType());
    setABlockType(row.aBlockType());
    setSubType(row.subType());
    // Must follow the three language names: it picks among them and overwrites the name copied
    // above.
    localizedName();
    setSearchType(row.searchType());
    setType(row.type());
}

void QVSearchStockData::fillWithName(const QString& name, const QString& code, const QString& dataType)
{
    setSecurityCode(code);
    setDataType(dataType);
    setOther0(name);
    setFtName(name);
    setCnName(name);
    setEnName(name);
    localizedName();
    setSearchType(0);
}
