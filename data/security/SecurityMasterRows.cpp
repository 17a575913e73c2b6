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

QString MasterTexts::operator()(const QString& text)
{
    // Null and empty texts hold nothing (and a set would not tell one from the other).
    if (text.isEmpty())
        return text;
    const auto held = m_held.constFind(text);
    if (held != m_held.cend())
        return *held;
    m_held.insert(text);
    return text;
}

std::optional<QVSearchStockData> masterRowFromFileRow(const QJsonArray& row, const QString& weight, MasterTexts* texts)
{
    if (row.size() < 9)
        return std::nullopt;
    const auto field = [&](qsizetype i) {
        const QString text = masterText(row[i]);
        return texts ? (*texts)(text) : text;
    };
    QVSearchStockData r;
    r.setSecurityCode(field(0));
    r.setDataType(field(1));
    r.setCnName(field(2));
    r.setEnName(field(3));
    r.setFtName(field(4));
    r.setCnSpell(field(5));
    r.setCnSpellAbbr(field(6));
    r.setSecName(field(7));
    r.setOther0(field(8));
    r.localizedName();
    if (row.size() >= 11) {
        r.setExchangeType(field(9));
        r.setABlockType(leadingInteger(masterText(row[10])));
    }
    if (row.size() >= 12)
        r.setSubType(field(11));
    r.setSearchWeight(texts ? (*texts)(weight) : weight);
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
