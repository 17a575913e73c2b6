/*
 * Turns column identifiers into everything the result list needs: order, alignment, width limit,
 * cell text, tone and sort order. The column lists are built by looking identifiers up in the
 * caller's map, while texts, tones and comparisons read the record directly. Identifiers are
 * matched as exact strings, so a renamed or added column has to be changed in each function that
 * names it.
 */
#include "analysis/model/ipo/QVNewStockAnalyzerColumns.h"

#include "core/common/TextNumber.h"

namespace {

const QString kAnalyzerColumnIdentifier = QStringLiteral("identifier");

// Decides whether compare() reads a key's values as strings; a key missing from this list is
// compared as a number.
bool analyzerIsTextSortKey(const QString& key)
{
    static const QStringList texts{QStringLiteral("name"), QStringLiteral("securityCode"), QStringLiteral("marketCode"),
                                   QStringLiteral("industryCode"), QStringLiteral("sponsor")};
    return texts.contains(key);
}

} // namespace

const QStringList& QVNewStockAnalyzerColumns::catalogueIdentifiers()
{
    static const QStringList ids{
        QStringLiteral("num"),           QStringLiteral("securityCode"),        QStringLiteral("name"),
        QStringLiteral("preIpoHighLowLimited"), QStringLiteral("preIpoHighLowLimitedHighest"), QStringLiteral("closeChg"),
        QStringLiteral("openChg"),       QStringLiteral("entranceFee"),         QStringLiteral("ipoStockIncome"),
        QStringLiteral("successRate"),   QStringLiteral("subscriptionRate"),    QStringLiteral("ipoInitialPrice"),
        QStringLiteral("rangeOfTheIpoPrice"), QStringLiteral("proportionOfCorners"), QStringLiteral("rasingMoney"),
        QStringLiteral("marketCode"),    QStringLiteral("industryCode"),        QStringLiteral("sponsor"),
        QStringLiteral("listingDate"),
    };
    return ids;
}

// Text columns lean left, the market code is centred and the rest, including identifiers not named
// here, is right-aligned like figures.
Qt::Alignment QVNewStockAnalyzerColumns::alignmentOf(const QString& id)
{
    if (id == u"securityCode" || id == u"name" || id == u"industryCode" || id == u"sponsor")
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (id == u"marketCode")
        return Qt::AlignCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

double QVNewStockAnalyzerColumns::maxWidthOf(const QString& id)
{
    if (id == u"name")
        return 350;
    if (id == u"sponsor")
        return 1000;
    return 186;
}

bool QVNewStockAnalyzerColumns::isChangeColumn(const QString& id)
{
    return id == u"preIpoHighLowLimited" || id == u"preIpoHighLowLimitedHighest" || id == u"closeChg" || id == u"openChg";
}

QVNewStockAnalyzerColumns::Columns QVNewStockAnalyzerColumns::baseColumns(const QHash<QString, Column>& map)
{
    Columns out;
    for (const char* id : {"num", "securityCode", "name", "preIpoHighLowLimited", "closeChg", "ipoStockIncome"}) {
        // A missing identifier yields an empty map, which is skipped, so the result may hold fewer
        // than six columns but keeps this order.
        const Column c = map.value(QString::fromLatin1(id));
        if (!c.isEmpty())
            out << c;
    }
    return out;
}

QVNewStockAnalyzerColumns::Columns QVNewStockAnalyzerColumns::resultSetColumns(const Columns& base,
                                                                             const QHash<QString, Column>& map,
                                                                             const QStringList& changedIds)
{
    Columns out = base;
    for (const QString& id : changedIds) {
        // These conditions already have their column among the key columns, so adding them again
        // would show it twice. The "Highest" variant is not a key column and does get its own.
        if (id == u"preIpoHighLowLimited" || id == u"closeChg" || id == u"ipoStockIncome")
            continue;
        // The year condition has no column under its own name; it is looked up as "listingDate".
        // Identifiers the map lacks are dropped.
        const Column c = map.value(id == u"year" ? QStringLiteral("listingDate") : id);
        if (!c.isEmpty())
            out << c;
    }
    return out;
}

QString QVNewStockAnalyzerColumns::cellText(const QVNewStockModel& r, const QString& id, qint64 row)
{
    // Rows count from 0 and the display from 1, so row 0 reads "1". This returns before the record
    // is touched.
    if (id == u"num")
        return QString::number(row + 1);
    QString text;
    // Three columns differ from the record's field names: the code has its own display form,
    // "name" reads "securityName" and "listingDate" reads "year". Other identifiers must be detail
    // fields; an unknown one returns early with an empty text and never reaches the "--" fallback.
    if (id == u"securityCode")
        text = r.codeShowed();
    else if (id == u"name")
        text = r.value(QStringLiteral("securityName"));
    else if (id == u"listingDate")
        text = r.value(QStringLiteral("year"));
    else if (QVNewStockModel::detailFieldNames().contains(id))
        text = r.value(id);
    else
        return QString();
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QVNewStockAnalyzerColumns::Tone QVNewStockAnalyzerColumns::cellTone(const QVNewStockModel& r, const QString& id,
                                                                  bool highlighted, bool inWatchlist)
{
    // The order of the checks is the precedence: focus overrides the watchlist tone, and both
    // override the sign colours.
    if (highlighted)
        return Tone::Focus;
    if ((id == u"securityCode" || id == u"name") && inWatchlist)
        return Tone::Watchlist;
    if (isChangeColumn(id)) {
        const double v = qv::textDoubleValue(r.value(id));
        return v > 0 ? Tone::Rise : v < 0 ? Tone::Fall : Tone::Same;
    }
    return Tone::Plain;
}

int QVNewStockAnalyzerColumns::compare(const QString& key, bool ascending, const QVNewStockModel& a,
                                       const QVNewStockModel& b)
{
    const QVariantMap va = a.dictionaryWithValues(), vb = b.dictionaryWithValues();
    int c = 0;
    if (analyzerIsTextSortKey(key)) {
        c = va.value(key).toString().compare(vb.value(key).toString());
    } else {
        const double x = qv::textDoubleValue(va.value(key).toString());
        const double y = qv::textDoubleValue(vb.value(key).toString());
        // The two values are compared rather than subtracted, because a difference such as 0.5 -
        // 0.2 would become 0 as an int.
        c = x < y ? -1 : x > y ? 1 : 0;
    }
    // QString::compare promises only a sign, so the result is reduced to -1, 0 or 1 before it may
    // be negated. Equal records give 0 in both directions, which lets a stable sort keep their
    // order.
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    return ascending ? c : -c;
}
