/*
 * Converts the two kinds of short-selling answer into one record type and sorts such records by
 * table column. Three builders fill different subsets of the fields, and what a builder does not
 * set stays empty. Raw server texts are kept beside their display forms, so that sorting reads the
 * raw value and never a text with separators. Sorting runs from sortArrayWithArray through sortKey
 * to columnValue, which picks the field by column and table, because daily and weekly records keep
 * their share counts in different fields.
 */
#include "analysis/model/buyback/QVOpenShortModel.h"

#include "core/common/CountString.h"
#include "core/common/TextNumber.h"
#include "proto/buyback_short_sell.pb.h"

#include <QDate>

#include <algorithm>
#include <cfloat>

namespace {

QString shortText(const std::string& s) { return QString::fromStdString(s); }

// Strict parsing: "2024-03-05" becomes "2024/03/05", while "20240305" or an empty text gives an
// empty string.
QString shortDateShow(const QString& date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

} // namespace

// Defines a setter that stores the raw text and derives the display text from it in one step, so
// the two cannot drift apart through this setter. The header's separate setter for the display
// text can still overwrite it afterwards.
#define QV_SHORT_GROUPED_SETTER(getter, setter, shown)                                                                 \
    void QVOpenShortModel::setter(const QString& value)                                                                \
    {                                                                                                                  \
        m_##getter = value;                                                                                            \
        m_##shown = qv::CountString::thousandNum(value);                                                               \
    }
// Each entry must match a grouped declaration in the header. shortSellNum is declared there as
// well but is missing here, because its setter is written by hand below.
QV_SHORT_GROUPED_SETTER(hollowCount, setHollowCount, hollowCountShow)
QV_SHORT_GROUPED_SETTER(changeFromLastWeek, setChangeFromLastWeek, changeFromLastWeekShow)
QV_SHORT_GROUPED_SETTER(changeFromThisWeek, setChangeFromThisWeek, changeFromThisWeekShow)
QV_SHORT_GROUPED_SETTER(totalHollowCountThisWeek, setTotalHollowCountThisWeek, totalHollowCountThisWeekShow)
QV_SHORT_GROUPED_SETTER(totalClosePositionCountThisWeek, setTotalClosePositionCountThisWeek,
                        totalClosePositionCountThisWeekShow)
QV_SHORT_GROUPED_SETTER(openAvgPriceEstimate, setOpenAvgPriceEstimate, openAvgPriceEstimateShow)
QV_SHORT_GROUPED_SETTER(shortSellAmount, setShortSellAmount, shortSellAmountShow)
#undef QV_SHORT_GROUPED_SETTER

void QVOpenShortModel::setShortSellNum(const QString& value)
{
    // The raw text stays as the server sent it, for sorting. The display text goes through a whole
    // number first, so "1234567" is shown as "1,234,567".
    m_shortSellNum = value;
    m_shortSellNumShow = qv::CountString::thousandNum(QString::number(qv::textLongLongValue(value)));
}

QList<QVOpenShortModel> QVOpenShortModel::dailyRecords(const ShortSellListResponse& answer, DateShow show)
{
    QList<QVOpenShortModel> out;
    // Walks from the last entry to the first to reverse the answer. The index must be signed: an
    // empty answer starts at -1 and skips the loop.
    for (int i = answer.shortsell_size() - 1; i >= 0; --i) {
        const ShortSell& v = answer.shortsell(i);
        QVOpenShortModel m;
        m.setHollowDate(shortText(v.shortselldate()));
        // Needs hollowDate to be set already, since it reads it back. The slashed form works on a
        // copy because replace changes the string in place and the getter returns a const
        // reference to the stored date.
        m.setHollowDateShow(show == DateShow::Parsed ? shortDateShow(m.hollowDate())
                                                     : QString(m.hollowDate()).replace(u'-', u'/'));
        m.setShortSellNum(shortText(v.shortsellnum()));
        m.setShortSellBigPercent(shortText(v.shortsellbigpercent()));
        m.setShortSellAvgPrice(shortText(v.shortsellavgprice()));
        m.setShortSellAmount(shortText(v.shortsellamount()));
        m.setShortSellPercent(shortText(v.shortsellpercent()));
        m.setOpenPrice(shortText(v.openprice()));
        m.setPreClosePrice(shortText(v.precloseprice()));
        m.setPriceChangPercent(shortText(v.pricechangpercent()));
        m.setClosingPrice(shortText(v.closeprice()));
        out.append(m);
    }
    return out;
}

QList<QVOpenShortModel> QVOpenShortModel::weeklyRecords(const NotClosePositionShortSellListResponse& answer)
{
    QList<QVOpenShortModel> out;
    // Goes forward, unlike the other two builders, so the records keep the answer's order until a
    // sort is applied.
    for (const NotClosePositionShortSell& v : answer.shortsell()) {
        QVOpenShortModel m;
        m.setHollowDate(shortText(v.shortselldate()));
        m.setHollowDateShow(shortDateShow(m.hollowDate()));
        // The weekly share count goes into hollowCount, not shortSellNum; columnValue relies on
        // this when it resolves the count column for the weekly table.
        m.setHollowCount(shortText(v.shortsellshares()));
        m.setTotalShareCapital(shortText(v.issuedsecuritiespercent()));
        m.setChangeFromLastWeek(shortText(v.weekshortsellchange()));
        m.setChangeFromThisWeek(shortText(v.weekchangeavgprice()));
        m.setTotalHollowCountThisWeek(shortText(v.weekshortsellshares()));
        m.setTotalClosePositionCountThisWeek(shortText(v.weekcloseposition()));
        m.setOpenProfitAlossEstimate(shortText(v.notclosepositiongainloss()));
        m.setOpenAvgPriceEstimate(shortText(v.notclosepositionavgprice()));
        m.setClosingPrice(shortText(v.close()));
        out.append(m);
    }
    return out;
}

// Puts weekly figures into the fields dailyRecords fills, so code that reads daily fields can take
// them. The share count lands in shortSellNum and the percentage of issued securities in
// shortSellPercent, whereas weeklyRecords puts the same two into hollowCount and
// totalShareCapital. These records therefore don't suit sorting as Table::Weekly, whose count and
// percentage columns would find empty fields.
QList<QVOpenShortModel> QVOpenShortModel::ratioChartRecords(const NotClosePositionShortSellListResponse& answer)
{
    QList<QVOpenShortModel> out;
    for (int i = answer.shortsell_size() - 1; i >= 0; --i) {
        const NotClosePositionShortSell& v = answer.shortsell(i);
        QVOpenShortModel m;
        m.setHollowDate(shortText(v.shortselldate()));
        // The side panel writes the day with slashes as it is.
        m.setHollowDateShow(QString(m.hollowDate()).replace(u'-', u'/'));
        m.setShortSellAmount(shortText(v.shortsellamount()));
        m.setShortSellNum(shortText(v.shortsellshares()));
        m.setShortSellAvgPrice(shortText(v.notclosepositionavgprice()));
        m.setShortSellPercent(shortText(v.issuedsecuritiespercent()));
        m.setPreClosePrice(shortText(v.preclose()));
        m.setClosingPrice(shortText(v.close()));
        out.append(m);
    }
    return out;
}

// The result points into the record itself, so it is valid only while that record lives. Whether
// it is null depends on the key and the table alone, never on the record, and sortKey builds on
// that. The date column has no entry because sortKey handles it beforehand.
const QString* QVOpenShortModel::columnValue(const QVOpenShortModel& m, const QString& key, Table table)
{
    const bool daily = table == Table::Daily;
    // The same identifier reads shortSellNum for a daily record and hollowCount for a weekly one.
    if (key == QLatin1String("ColID_HollowCount"))
        return daily ? &m.m_shortSellNum : &m.m_hollowCount;
    if (key == QLatin1String("ColID_ClosingPrice"))
        return &m.m_closingPrice;
    // This branch returns in every case, so a column that exists only in the weekly table gives
    // nullptr for a daily record.
    if (daily) {
        if (key == QLatin1String("ColID_HollowMoney"))
            return &m.m_shortSellAmount;
        if (key == QLatin1String("ColID_HollowAvgPrice"))
            return &m.m_shortSellAvgPrice;
        if (key == QLatin1String("ColID_HollowRatioOfTheMarket"))
            return &m.m_shortSellBigPercent;
        if (key == QLatin1String("ColID_HollowRatio"))
            return &m.m_shortSellPercent;
        return nullptr;
    }
    if (key == QLatin1String("ColID_TotalShareCapital"))
        return &m.m_totalShareCapital;
    if (key == QLatin1String("ColID_ChangeFromLastWeek"))
        return &m.m_changeFromLastWeek;
    if (key == QLatin1String("ColID_ChangeFromThisWeek"))
        return &m.m_changeFromThisWeek;
    if (key == QLatin1String("ColID_TotalHollowCountThisWeek"))
        return &m.m_totalHollowCountThisWeek;
    if (key == QLatin1String("ColID_TotalClosePositionCountThisWeek"))
        return &m.m_totalClosePositionCountThisWeek;
    return nullptr;
}

int QVOpenShortModel::sortKey(const QString& key, bool ascending, const QVOpenShortModel& a, const QVOpenShortModel& b,
                              Table table)
{
    // Descending order comes from swapping the two operands, so the comparisons below are written
    // once, for ascending order.
    const QVOpenShortModel& first = ascending ? a : b;
    const QVOpenShortModel& second = ascending ? b : a;
    if (key == QLatin1String("ColID_HollowDate")) {
        // Reads the raw date, not the shown one, so the order does not depend on how the day is
        // displayed.
        const QDate x = QDate::fromString(first.hollowDate(), QStringLiteral("yyyy-MM-dd"));
        const QDate y = QDate::fromString(second.hollowDate(), QStringLiteral("yyyy-MM-dd"));
        return x < y ? -1 : y < x ? 1 : 0;
    }
    // Looked up for one record just to learn whether the column exists; if it does, the lambda
    // below can dereference the result for both. An unknown column makes all records equal, which
    // leaves the list in its order.
    const QString* va = columnValue(a, key, table);
    if (!va)
        return 0;
    // Records without a value come last in both directions.
    const float missing = ascending ? FLT_MAX : -FLT_MAX;
    auto number = [&](const QVOpenShortModel& m) {
        const QString& t = *columnValue(m, key, table);
        return t.isEmpty() ? missing : float(qv::textDoubleValue(t));
    };
    const float x = number(first), y = number(second);
    return x < y ? -1 : y < x ? 1 : 0;
}

QList<QVOpenShortModel> QVOpenShortModel::sortArrayWithArray(const QList<QVOpenShortModel>& array,
                                                             const QString& key, bool ascending, Table table)
{
    QList<QVOpenShortModel> sorted = array;
    // The sort is stable, so records with equal values, or all of them under an unknown column,
    // stay in the order they came in. The comparison must be strictly "less than zero", since
    // std::stable_sort requires that equal elements never compare as less.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QVOpenShortModel& a, const QVOpenShortModel& b) {
        return sortKey(key, ascending, a, b, table) < 0;
    });
    return sorted.isEmpty() ? array : sorted;
}
