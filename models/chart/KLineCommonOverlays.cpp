// What is laid over a K-line bar by bar: a superimposed security whose bars are lined up with the
// main security's (placeholders where one of the two did not trade), and corporate events
// (dividends, splits, financial reports, notices, buybacks) hung on the bar where they happened.
#include "models/chart/KLineCommon.h"

#include "models/chart/ChartEventVos.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/RepurchaseDataVo.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"

#include <QJsonValue>
#include <QVariantList>

namespace {

// Fits an overlay's bars to the main chart index by index, and files corporate events into the
// lists held by the K-line records. The merge walks both lists with two cursors, ordered by one
// comparison that knows how long a bar is, then pads or trims the overlay to the main chart's
// length. Events take another path: each kind keeps its own cursor into the bars, which moves only
// forward, so events and bars both have to be in ascending date order. Both paths change the
// passed entity in place.
int sign(qint64 a, qint64 b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Only the timestamp, the date and the empty mark are set. The timestamp is needed by the merge
// itself, which compares a placeholder again when it becomes the neighbour S[j - 1].
std::shared_ptr<QVChartRecord> placeholderFor(const QVChartRecord& main)
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    r->timestamp = main.timestamp;
    r->date = main.date;
    r->emptyRecord = true;
    return r;
}

// A value of an event as text (numbers as their plain decimal text); null when absent.
QString textOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return qv::jsonScalarText(QJsonValue::fromVariant(v));
}

// An absent value ends up as an empty string, because a null QString converts to an empty
// std::string.
std::string s(const QVariant& v)
{
    return textOf(v).toStdString();
}

// Selects the record's list in _searchInfoMineObj; a number outside these five is ignored there.
enum Kind : qint64 { Notice = 1, Finreport = 16, Dividend = 256, Split = 4096, Repurchase = 65536 };

} // namespace

// Returns -1 when bar a is earlier, 0 when both fall in the same period and 1 when a is later. The
// resolution comes from aEntity's type alone. Fields are compared from the year down and the
// comparison stops at the bar's own unit, so two daily bars (type 2) that differ only in the hour
// are equal.
int KLineCommon::_compareKlineRecordDate(const QVChartRecord& a, const KLineChartEntity& aEntity,
                                         const QVChartRecord& b, const KLineChartEntity& bEntity)
{
    (void)bEntity;
    const qint64 t = aEntity.entityType;
    if (t == 3) {
        const QString ta = timestampSwitchTime(a.timestamp);
        const QString tb = timestampSwitchTime(b.timestamp);
        // A week without a readable date gives 1, the same code as "a is later", so it never
        // counts as a match.
        if (ta.size() < 10 || tb.size() < 10)
            return 1;
        return _compareIsSameWeek(ta.left(10).remove(u'-'), tb.left(10).remove(u'-'));
    }
    // An unreadable timestamp becomes a default DateParts, so two unreadable ones compare as equal
    // here.
    const DateParts pa = cTimeStruct(a.timestamp).value_or(DateParts{});
    const DateParts pb = cTimeStruct(b.timestamp).value_or(DateParts{});
    if (const int c = sign(pa.year, pb.year); c != 0 || t == 12)
        return c;
    // Integer division turns months into quarters 1 to 4: March gives 5 / 3 = 1, April gives 6 / 3
    // = 2.
    if (t == 11)
        return sign((pa.month + 2) / 3, (pb.month + 2) / 3);
    if (const int c = sign(pa.month, pb.month); c != 0 || t == 4)
        return c;
    if (const int c = sign(pa.day, pb.day); c != 0 || t == 2)
        return c;
    if (const int c = sign(pa.hour, pb.hour); c != 0 || t == 10)
        return c;
    return sign(pa.minute, pb.minute);
}

void KLineCommon::_completedKLineSuperimpose(KLineChartEntity* superimposed, const KLineChartEntity* main)
{
    // An overlay with a count of 0 is left alone instead of being filled with placeholders.
    if (!superimposed || !main || superimposed->count == 0)
        return;
    ChartRecords& S = superimposed->records;
    const ChartRecords& M = main->records;
    const qsizetype n = M.size();
    if (n == 0) {
        S.clear();
        return;
    }
    qsizetype i = 0;
    qsizetype j = 0;
    while (j < S.size() && i < n) {
        // Both references point at the record objects, not at list slots, so an insert leaves them
        // valid. A removal can destroy the object behind s, which is why it is fetched afresh on
        // every pass.
        const QVChartRecord& m = *M[i];
        const QVChartRecord& s = *S[j];
        const int c = _compareKlineRecordDate(m, *main, s, *superimposed);
        // Where the main bar stands against the overlay bar before the cursor; 0 also covers the
        // case that there is none.
        const int cp = j > 0 ? _compareKlineRecordDate(m, *main, *S[j - 1], *superimposed) : 0;
        if (c == 0) {
            ++i;
            ++j;
        } else if (c == 1) {
            if (i == 0) {
                S.removeAt(j); // before the main chart
            } else if (_compareKlineRecordDate(*M[i - 1], *main, s, *superimposed) == -1) {
                S.insert(j, placeholderFor(m));
                ++i;
                ++j;
            } else {
                S.removeAt(j); // no partner
            }
        } else if (cp == 1) {
            // The main bar falls in a gap of the overlay. With main bars 1, 2, 3 and overlay bars
            // 1, 3, bar 2 is later than 1 and earlier than 3, so a placeholder goes in at index 1
            // and the cursor still points at 3.
            S.insert(j, placeholderFor(m));
            ++i;
            ++j;
        } else if (cp == -1) {
            S.removeAt(j - 1);
            --j;
        } else if (j == 0) {
            // The overlay starts later than the main chart, so its front is filled one bar per
            // pass.
            S.insert(0, placeholderFor(m));
            ++i;
            ++j;
        } else {
            ++j;
        }
    }
    // Padding by index works because matches and placeholders advance both cursors together. With
    // five main bars and an overlay that ended after three, placeholders for M[3] and M[4] are
    // appended; overlay bars past the main chart's end are cut off.
    const qsizetype have = S.size();
    if (have < n) {
        S.reserve(n);
        for (qsizetype k = have; k < n; ++k)
            S.append(placeholderFor(*M[k]));
    } else if (have > n) {
        S.remove(n, have - n);
    }
}

// Does nothing for bar types outside 2 to 11.
void KLineCommon::_parseInfoMines(const QVariantMap& infoMines, KLineChartEntity* entity)
{
    if (infoMines.isEmpty() || !entity || entity->records.isEmpty() || entity->entityType < 2 ||
        entity->entityType > 11)
        return;
    // A missing key or a value that is not a list counts as an empty list, so one malformed kind
    // does not stop the others.
    auto listOf = [&](const char* key) {
        const QVariant v = infoMines.value(QString::fromLatin1(key));
        return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
    };
    // One cursor per kind is what lets the loop below mix the kinds: a late split does not push
    // the search for an early dividend forward.
    struct Source {
        QVariantList events;
        qint64 kind;
        qsizetype cursor = 0;
    };
    Source sources[] = {{listOf("dividendDTOList"), Dividend},
                        {listOf("splitDTOList"), Split},
                        {listOf("finreportDTOList"), Finreport},
                        {listOf("noticeDTOList"), Notice},
                        {listOf("repurchaseDTOList"), Repurchase}};
    qsizetype longest = 0;
    for (const Source& src : sources)
        longest = std::max(longest, src.events.size());
    for (qsizetype i = 0; i < longest; ++i)
        for (Source& src : sources)
            if (i < src.events.size())
                _searchInfoMineObj(src.events[i].toMap(), src.kind, entity, &src.cursor);
}

// Hangs one event on the first bar, from the cursor on, that the event's date is not past. An
// event on a day without a bar therefore moves to the next bar, and one after the last bar is
// dropped.
void KLineCommon::_searchInfoMineObj(const QVariantMap& event, qint64 kind, KLineChartEntity* entity,
                                     qsizetype* cursor)
{
    if (!entity || !cursor)
        return;
    const QString d = textOf(event.value(QStringLiteral("date")));
    if (d.size() != 8)
        return;
    const ChartRecords& records = entity->records;
    qsizetype found = -1;
    for (qsizetype k = std::max<qsizetype>(0, *cursor); k < records.size(); ++k) {
        QString date = records[k]->date;
        date.remove(u'-');
        // A bar date that is not eight characters once its dashes are gone is passed over, which
        // includes texts that carry a time, such as "yyyy-MM-dd HH:mm".
        if (date.size() != 8)
            continue;
        if (_compareIsSameDay(d, date) != 1) {
            found = k;
            break;
        }
    }
    if (found < 0)
        return;
    auto* bar = dynamic_cast<KLineChartRecordEntity*>(records[found].get());
    if (!bar)
        return;
    // Reaching a new bar empties its list of this kind first, while staying on the cursor's bar
    // appends. With the cursor at 4 and two dividends landing on bar 7, the first clears and adds,
    // the second finds 7 again and joins it.
    const bool fresh = found != *cursor;
    switch (kind) {
    case Dividend: {
        if (fresh)
            bar->dividendtArr.clear();
        auto item = std::make_shared<ChartDividendVo>();
        // The event keeps its own date, which can differ from that of the bar it hangs on.
        item->vo.set_date(d.toStdString());
        item->vo.set_message(s(event.value(QStringLiteral("message"))));
        bar->dividendtArr.append(std::move(item));
        break;
    }
    case Split: {
        // This list is optional, so it has to be created before the first append even when the bar
        // is not new.
        if (fresh || !bar->splittArr)
            bar->splittArr = QList<std::shared_ptr<ChartDividendVo>>();
        auto item = std::make_shared<ChartDividendVo>();
        item->vo.set_date(d.toStdString());
        item->vo.set_message(s(event.value(QStringLiteral("message"))));
        item->type = textOf(event.value(QStringLiteral("type")));
        bar->splittArr->append(std::move(item));
        break;
    }
    case Finreport: {
        if (fresh)
            bar->finReportArr.clear();
        auto item = std::make_shared<ChartFinreportVo>();
        item->currency = textOf(event.value(QStringLiteral("currency")));
        item->vo.set_date(d.toStdString());
        item->vo.set_eps(s(event.value(QStringLiteral("eps"))));
        item->vo.set_totalrevenue(s(event.value(QStringLiteral("totalRevenue"))));
        item->vo.set_netprofitgrowthratio(s(event.value(QStringLiteral("netProfitGrowthRatio"))));
        bar->finReportArr.append(std::move(item));
        break;
    }
    case Notice: {
        if (fresh)
            bar->bulletinArr.clear();
        auto item = std::make_shared<ChartBulletinVo>();
        item->vo.set_date(d.toStdString());
        item->vo.set_id(s(event.value(QStringLiteral("id"))));
        item->vo.set_headline(s(event.value(QStringLiteral("headLine"))));
        if (entity->stockModel) {
            item->securityCode = entity->stockModel->securityCode();
            item->dataType = entity->stockModel->dataType();
        }
        bar->bulletinArr.append(std::move(item));
        break;
    }
    case Repurchase: {
        if (fresh)
            bar->repurchaseArr.clear();
        auto vo = std::make_shared<RepurchaseDataVo>();
        vo->currency = textOf(event.value(QStringLiteral("currency")));
        vo->date = d;
        vo->repoNum = textOf(event.value(QStringLiteral("repoNum")));
        vo->repoAmt = textOf(event.value(QStringLiteral("repoAmt")));
        bar->repurchaseArr.append(std::move(vo));
        break;
    }
    default:
        // Returns before the cursor is stored, so an unknown kind leaves no trace.
        return;
    }
    *cursor = found;
}
