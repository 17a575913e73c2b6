/*
 * Holds the page's list rules as free functions without state of their own. The history functions
 * edit a list in place and turn it into nested QVariants and back, using the same three keys in
 * both directions. The other two turn server messages into display lists: one merges repeated
 * expiry dates, the other sorts strikes and marks the default ones. Input that does not fit is
 * skipped or gives an empty result.
 */
#include "analysis/model/volatility/QVVolAnalyzePageModel.h"

#include "core/common/TextNumber.h"
#include "proto/us_option.pb.h"

#include <QSet>
#include <QVariantMap>

#include <algorithm>

namespace qv::volanalyze {

void addToHistory(QList<QVStockItem>& history, const QVStockItem& item)
{
    for (qsizetype p = 0; p < history.size(); ++p) {
        if (history[p].securityCode() != item.securityCode())
            continue;
        // A swap, not a move to the front: choosing C in A, B, C gives C, B, A. The entry already
        // held is kept, so the name and data type of the passed item are not taken over.
        if (history.size() >= 2)
            history.swapItemsAt(0, p);
        return;
    }
    if (history.isEmpty()) {
        history.append(item);
        return;
    }
    // Room is made before inserting: with 8 entries index 7 goes, and the new first entry brings
    // the list back to 8.
    if (history.size() > kHistoryCapacity - 1)
        history.removeAt(kHistoryCapacity - 1);
    history.insert(0, item);
}

QVariantList historyToPreference(const QList<QVStockItem>& history)
{
    QVariantList out;
    for (const QVStockItem& item : history) {
        QVariantMap entry;
        entry.insert(QString::fromLatin1(kStockItemCodeKey), item.securityCode());
        entry.insert(QString::fromLatin1(kStockItemNameKey), item.name());
        entry.insert(QString::fromLatin1(kStockItemDataTypeKey), item.dataType());
        out << entry;
    }
    return out;
}

QList<QVStockItem> historyFromPreference(const QVariant& stored)
{
    QList<QVStockItem> out;
    // The check is for the exact type, so a stored string list also counts as no history.
    if (stored.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant& v : stored.toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = v.toMap();
        const QVariant code = entry.value(QString::fromLatin1(kStockItemCodeKey));
        if (code.typeId() != QMetaType::QString || code.toString().isEmpty())
            continue;
        out << QVStockItem::itemWithCode(code.toString(), entry.value(QString::fromLatin1(kStockItemNameKey)).toString(),
                                         entry.value(QString::fromLatin1(kStockItemDataTypeKey)).toString());
        // Counts accepted entries only, so skipped ones do not use up the capacity.
        if (out.size() == kHistoryCapacity)
            break;
    }
    return out;
}

QList<QVOptionExpireDayModelPtr> expireDatesFromFrame(const UsOptionChainBaseFrameVOV2& frame)
{
    QList<QVOptionExpireDayModelPtr> out;
    QSet<QString> listed;
    for (int i = 0; i < frame.expiredatelist_size(); ++i) {
        const QString date = QString::fromStdString(frame.expiredatelist(i).expiredate());
        // A second series expiring on the same day (a weekly beside the monthly) is one expiry
        // here: the volatility requests name the day only, so it would be asked and drawn twice.
        if (listed.contains(date))
            continue;
        listed.insert(date);
        auto m = std::make_shared<QVOptionExpireDayModel>();
        m->expireDate = date;
        // The days list runs parallel to the dates list, so it is read by i and not by the output
        // position, which falls behind once a date is skipped. A shorter days list gives 0.
        m->leftDays = i < frame.remaindayslist_size() ? frame.remaindayslist(i) : 0;
        // The size is read before the append, so the first two distinct dates are selected: for A,
        // A, B these are A and B.
        m->selected = out.size() < 2;
        m->enable = true;
        out << m;
    }
    return out;
}

std::optional<StrikeList> strikeListFromAnswer(const HqUsoptionVolatilityStructureResponse& answer)
{
    if (answer.volatilitystructurelist_size() != 2 || answer.strikepricelist_size() == 0)
        return std::nullopt;
    QStringList strikes;
    for (const std::string& s : answer.strikepricelist())
        strikes << QString::fromStdString(s);
    // Sorted as numbers, since as text "100" would come before "95". Equal values keep the
    // server's order.
    std::stable_sort(strikes.begin(), strikes.end(), [](const QString& a, const QString& b) {
        return float(qv::textDoubleValue(a)) < float(qv::textDoubleValue(b));
    });
    StrikeList list;
    bool previousSelected = false;
    for (qsizetype i = 0; i < strikes.size(); ++i) {
        const QString text = QString::asprintf("%.2f", double(float(qv::textDoubleValue(strikes[i]))));
        bool selected = false;
        for (const auto& entry : answer.volatilitystructurelist()) {
            // Compares the server's raw texts, not the values: "95" and "95.0" would not match.
            if (QString::fromStdString(entry.strikeprice()) == strikes[i]) {
                selected = true;
                list.selected << text;
            }
        }
        if (selected && previousSelected) {
            list.prices << QString();
            // Read after the empty text is appended, so it is the index the next strike takes.
            // Strikes 95, 100, 105 with defaults 100 and 105 give "95.00", "100.00", "", "105.00"
            // and priceIdx 3.
            list.priceIdx = list.prices.size();
        }
        list.prices << text;
        previousSelected = selected;
    }
    if (list.prices.isEmpty() || list.selected.isEmpty())
        return std::nullopt;
    return list;
}

} // namespace qv::volanalyze
