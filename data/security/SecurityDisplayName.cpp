#include "data/security/SecurityDisplayName.h"

#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityServices.h"

namespace qv {

QString securityDisplayName(const QString& code, const QString& shown)
{
    const int language = code.isEmpty() ? 0 : SecurityServices::current()->localizedType();
    if (language != 1 && language != 2)
        return shown;
    if (const QVStockList::Row row = QVStockList::searchStock(code)) {
        const QString named = (language == 1 ? row->ftName() : row->enName()).trimmed();
        if (!named.isEmpty())
            return named;
    }
    return shown;
}

QString securityDisplayName(const QString& code, const QString& exchangeType, const QString& shown)
{
    const QString named = securityDisplayName(code, QString());
    if (!named.isEmpty() || code.isEmpty() || code.contains(u'.'))
        return named.isEmpty() ? shown : named;
    const QString suffix = exchangeType == u"K" ? QStringLiteral(".HK")
                           : exchangeType == u"t" ? QStringLiteral(".SH")
                           : exchangeType == u"v" ? QStringLiteral(".SZ")
                                                  : QString();
    return suffix.isEmpty() ? shown : securityDisplayName(code + suffix, shown);
}

QString securityMasterName(const QString& code, const QString& fallback)
{
    const QVStockList::Row row = code.isEmpty() ? QVStockList::Row() : QVStockList::searchStock(code);
    if (!row)
        return fallback;
    const int language = SecurityServices::current()->localizedType();
    const QString preferred = language == 1 ? row->ftName() : language == 2 ? row->enName() : row->cnName();
    for (const QString& name : {preferred, row->cnName(), row->ftName(), row->enName()})
        if (!name.trimmed().isEmpty())
            return name.trimmed();
    return fallback;
}

QString industryDisplayName(const QString& name)
{
    const QString wanted = name.trimmed();
    const int language = wanted.isEmpty() ? 0 : SecurityServices::current()->localizedType();
    if (language != 1 && language != 2)
        return name;
    const QVStockList::StockMapPtr table = QVStockList::allStockDict();
    if (!table)
        return name;
    for (const QVStockList::Row& row : *table)
        if (row && row->dataType() == u"10006" && (row->cnName().trimmed() == wanted || row->name().trimmed() == wanted)) {
            const QString named = (language == 1 ? row->ftName() : row->enName()).trimmed();
            if (!named.isEmpty())
                return named;
        }
    return name;
}

} // namespace qv
