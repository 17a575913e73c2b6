/*
 * Serves the choices of a market filter from the one number the object holds. The index list is
 * built from constant tables on each call, and the board lists are looked up through the current
 * SecurityServices under a key chosen by market. The numbers mean the same in each switch: 0 Hong
 * Kong, 1 A-share, 2 US.
 */
#include "data/security/QVMarketGlobalInfo.h"

#include "core/base/QVLocalized.h"
#include "data/security/SecurityServices.h"

#include <QtGlobal>

namespace {

// One row of an index table: UTF-8 literals, turned into QString only when a list is built. The
// name is the source text, not yet localized.
struct IndexEntry {
    const char* code;
    const char* name;
    const char* dataType;
};

QString industryKey(qint64 market)
{
    switch (market) {
    case 0: return QStringLiteral("HKIndustryBlockList");
    case 1: return QStringLiteral("HSIndustryBlockList");
    case 2: return QStringLiteral("USIndustryBlockList");
    default: return {};
    }
}

QString conceptKey(qint64 market)
{
    switch (market) {
    case 0: return QStringLiteral("HKConceptBlockList");
    case 1: return QStringLiteral("HSConceptBlockList");
    case 2: return QStringLiteral("USConceptBlockList");
    default: return {};
    }
}

std::optional<QVariantList> boardList(const QString& key)
{
    // A market outside 0 to 2 has a null key and ends here, without asking the service.
    if (key.isEmpty())
        return std::nullopt;
    return qv::SecurityServices::current()->marketBoardList(key);
}

} // namespace

QVMarketGlobalInfo QVMarketGlobalInfo::globalInfoWithMarketType(qint64 marketType)
{
    QVMarketGlobalInfo info;
    info.setMarketType(marketType);
    return info;
}

std::optional<QList<QVStockItem>> QVMarketGlobalInfo::getIndexArray() const
{
    // QT_TRID_NOOP only marks a name for the translation tools and leaves the literal as it is;
    // QVLocalizedString is applied later, in build. The Hong Kong and US tables open with an entry
    // for all indices, the A-share table has none.
    static const IndexEntry hk[] = {{"", QT_TRID_NOOP("全部指数"), "10001"},
                                    {"HSI.HK", QT_TRID_NOOP("恒生指数"), "10001"},
                                    {"HSCEI.HK", QT_TRID_NOOP("国企指数"), "10001"},
                                    {"HSCCI.HK", QT_TRID_NOOP("红筹指数"), "10001"}};
    static const IndexEntry us[] = {{"", QT_TRID_NOOP("全部指数"), "20001"}, {"DJI", QT_TRID_NOOP("道琼斯"), "20001"}, {"SPX", QT_TRID_NOOP("标普500"), "20001"}};
    static const IndexEntry a[] = {{"000016.SH", QT_TRID_NOOP("上证50"), "30001"},
                                   {"000300.SH", QT_TRID_NOOP("沪深300"), "30001"},
                                   {"000905.SH", QT_TRID_NOOP("中证500"), "30001"}};
    // Takes a begin and end pointer because the tables differ in length.
    auto build = [](const IndexEntry* begin, const IndexEntry* end) {
        QList<QVStockItem> list;
        for (const IndexEntry* e = begin; e != end; ++e)
            list.append(QVStockItem::itemWithCode(QString::fromUtf8(e->code),
                                                  QVLocalizedString(QString::fromUtf8(e->name)),
                                                  QString::fromUtf8(e->dataType)));
        return list;
    };
    switch (m_marketType) {
    case 0: return build(std::begin(hk), std::end(hk));
    case 1: return build(std::begin(a), std::end(a));
    case 2: return build(std::begin(us), std::end(us));
    default: return std::nullopt;
    }
}

std::optional<QVariantList> QVMarketGlobalInfo::getIndustryInfoArray() const
{
    return boardList(industryKey(m_marketType));
}

std::optional<QVariantList> QVMarketGlobalInfo::getConceptInfoArray() const
{
    return boardList(conceptKey(m_marketType));
}
