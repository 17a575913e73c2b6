#include "data/security/SecurityMasterRows.h"

#include "data/security/SecurityKinds.h"

#include <QLocale>

namespace qv {

QString masterText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return {};
}

std::optional<QVSearchStockData> masterRowFromFileRow(const QJsonArray& row, const QString& weight)
{
    if (row.size() < 9)
        return std::nullopt;
    QVSearchStockData r;
    r.setSecurityCode(masterText(row[0]));
    r.setDataType(masterText(row[1]));
    r.setCnName(masterText(row[2]));
    r.setEnName(masterText(row[3]));
    r.setFtName(masterText(row[4]));
    r.setCnSpell(masterText(row[5]));
    r.setCnSpellAbbr(masterText(row[6]));
    r.setSecName(masterText(row[7]));
    r.setOther0(masterText(row[8]));
    r.localizedName();
    if (row.size() >= 11) {
        r.setExchangeType(masterText(row[9]));
        r.setABlockType(leadingInteger(masterText(row[10])));
    }
    if (row.size() >= 12)
        r.setSubType(masterText(row[11]));
    r.setSearchWeight(weight);
    return r;
}

std::optional<SecurityChange> securityChangeFromFeedRow(const QJsonArray& row)
{
    if (row.size() < 13)
        return std::nullopt;
    SecurityChange change;
    change.operation = int(leadingInteger(masterText(row[0])));
    auto m = std::make_shared<QVStockModel>();
    // The code first: the data type's derivation reads it.
    m->setSecurityCode(masterText(row[2]));
    m->setDataType(masterText(row[1]));
    m->setCnName(masterText(row[3]));
    m->setEnName(masterText(row[4]));
    m->setCnSpell(masterText(row[5]));
    m->setCnSpellAbbr(masterText(row[6]));
    m->setFtName(masterText(row[7]));
    m->setExchangeType(masterText(row[8]));
    m->setABlockType(leadingInteger(masterText(row[9])));
    m->setSecName(masterText(row[10]));
    m->setOther0(masterText(row[11]));
    m->setSubType(masterText(row[12]));
    m->localizedName();
    change.model = std::move(m);
    return change;
}

} // namespace qv
