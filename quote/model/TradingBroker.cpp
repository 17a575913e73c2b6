/*
 * Turns the broker queue of an answer or a push into rows that a table can draw.
 * entriesFromAnswer, or pushedItems followed by matchBrokerName, builds a flat list of entries
 * with a level; sideRows and verticalAskRows then drop the spread markers and lay the rest out as
 * a list or a grid. Entries must come in level order, because the layouts compare neighbours only.
 * Apart from a fixed table of level texts the functions keep no state.
 */
#include "quote/model/TradingBroker.h"

#include "proto/basic_data.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

namespace qv::BrokerQueue {

QString coverageCode(qint64 number)
{
    // The divisions pick out one digit each: 87 gives 0, 0, 8 and 7, so "0087".
    if (number >= 0 && number < 10000) {
        // Four digits, written directly (every pushed broker goes through here).
        const QChar digits[4] = {QChar(u'0' + int(number / 1000)), QChar(u'0' + int(number / 100 % 10)),
                                 QChar(u'0' + int(number / 10 % 10)), QChar(u'0' + int(number % 10))};
        return QString(digits, 4);
    }
    return QString::number(number);
}

namespace {

// The level texts of the usual depths, made once and shared (copies only count references).
QString levelText(int level)
{
    static const QList<QString> texts = [] {
        QList<QString> t;
        for (int i = 0; i < 64; ++i)
            t.append(QString::number(i));
        return t;
    }();
    // Levels 0 to 63 come from the shared table; others are formatted on each call.
    return level >= 0 && level < texts.size() ? texts[level] : QString::number(level);
}

} // namespace

QString brokerName(const QVTradeBrokers::Table& table, const QString& code, qint64 localizedType,
                   const QString& fallback)
{
    const auto it = table.constFind(code);
    // A null record counts as a missing one, so the dereference below always has an object.
    if (it == table.constEnd() || !it.value())
        return fallback;
    const HqBasicDataQueryCurrentSehkEpVo& record = *it.value();
    if (localizedType == 0)
        return QString::fromStdString(record.name());
    if (localizedType == 2)
        return QString::fromStdString(record.nameen());
    return QString::fromStdString(record.nametd());
}

QList<TradingBroker> entriesFromAnswer(const QList<HqBrokerDataVO>& list, const QVTradeBrokers::Table& table,
                                       qint64 localizedType)
{
    QList<TradingBroker> out;
    out.reserve(list.size());
    for (const HqBrokerDataVO& vo : list) {
        TradingBroker e;
        e.level = QString::fromStdString(vo.level());
        e.item = QString::fromStdString(vo.item());
        e.type = QString::fromStdString(vo.type());
        // Also serves as the fallback, so a broker the table does not know keeps the name the
        // server sent.
        const QString serverName = QString::fromStdString(vo.name());
        // Simplified Chinese keeps the server's own name; the table only supplies the translations.
        e.name = table.contains(e.item) && localizedType == 0 ? serverName
                                                              : brokerName(table, e.item, localizedType, serverName);
        out.append(std::move(e));
    }
    return out;
}

QList<PushedItem> pushedItems(const BrokerQueueNotify& push)
{
    QList<PushedItem> out;
    out.reserve(push.brokerqueueitemnotify_size());
    for (const BrokerQueueItemNotify& it : push.brokerqueueitemnotify())
        out.append(PushedItem{it.item(), QString::fromStdString(it.type())});
    return out;
}

QList<TradingBroker> matchBrokerName(bool isBid, const QList<PushedItem>& pushed, const QVTradeBrokers::Table& table,
                                     qint64 localizedType)
{
    QList<TradingBroker> out;
    out.reserve(pushed.size());
    // The brokers ahead of the first marker stand at the best price, hence the start at 1.
    int level = 1;
    for (const PushedItem& p : pushed) {
        TradingBroker e;
        e.type = p.type;
        // On the bid side the items 7, S 3, 12 become "0007" at level 1, "-3" at level 2 and
        // "0012" at level 2. The marker's number is shown but does not set the level.
        if (p.type == QLatin1String("S") && p.item > 0) {
            ++level;
            e.item = (isBid ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(p.item);
        } else if (p.type == QLatin1String("S")) {
            // A marker of 0 (or below): an empty entry of the current level.
        } else {
            e.item = coverageCode(p.item);
            // A push carries no name of its own, so the fallback is empty here.
            e.name = brokerName(table, e.item, localizedType, QString());
        }
        e.level = levelText(level);
        out.append(std::move(e));
    }
    return out;
}

namespace {

// Lays the kept entries of one level run into grid rows: each row holds up to three brokers.
void placeInGrid(QList<TradingBroker>& rows, TradingBroker entry, int& placed, bool startNew)
{
    // The count in placed is the number of brokers in the last row. At 0 a row is always started,
    // so the code below can rely on rows.last().
    if (startNew || placed == 0 || placed >= 3) {
        // The first broker's entry becomes the row itself, so the row's level and label flag are
        // those of that entry.
        entry.firstCode = entry.item;
        entry.firstName = entry.name;
        rows.append(std::move(entry));
        placed = 1;
        return;
    }
    TradingBroker& row = rows.last();
    if (placed == 1) {
        row.secondCode = entry.item;
        row.secondName = entry.name;
    } else {
        row.threeCode = entry.item;
        row.threeName = entry.name;
    }
    ++placed;
}

} // namespace

QList<TradingBroker> sideRows(const QList<TradingBroker>& entries, bool isBid, int showType)
{
    QList<TradingBroker> rows;
    rows.reserve(entries.size());
    const QChar marker = isBid ? u'-' : u'+';
    // Pushed levels start at 1, so 0 differs from the first one and its label is shown.
    int previousLevel = 0;
    int placed = 0;
    for (const TradingBroker& entry : entries) {
        // Just this side's marker sign is looked for; entries with an empty item stay and take a
        // place.
        if (entry.item.contains(marker))
            continue;
        TradingBroker e = entry;
        const int level = e.levelValue();
        e.isHiddenLevel = level == previousLevel;
        if (showType != GridShow) {
            rows.append(std::move(e));
            previousLevel = level;
            continue;
        }
        const bool newLevel = level != previousLevel || rows.isEmpty();
        // Five brokers of one level fill a row of three and a row of two. The fourth opens the
        // second row with its level equal to the previous one, so that row hides its label.
        if (newLevel || placed >= 3)
            previousLevel = level;
        placeInGrid(rows, std::move(e), placed, newLevel);
    }
    return rows;
}

QList<TradingBroker> verticalAskRows(const QList<TradingBroker>& entries, int showType)
{
    QList<TradingBroker> kept;
    for (const TradingBroker& e : entries)
        if (!e.item.contains(u'+'))
            kept.prepend(e);
    // Each level shows its label on its bottom row.
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (i > 0 && kept[i].levelValue() != kept[i - 1].levelValue())
            kept[i - 1].isHiddenLevel = false;
        kept[i].isHiddenLevel = true;
    }
    if (showType != GridShow)
        return kept;

    QList<TradingBroker> rows;
    int placed = 0;
    qsizetype levelFirstRow = 0;
    int levelCount = 0;
    // A finished level of 4+ brokers whose count is not a multiple of 3 moves its incomplete last
    // row to the top of its rows.
    const auto finishLevel = [&](bool atChange) {
        // Seven brokers lie in rows of 3, 3 and 1; swapping the first and last gives 1, 3 and 3.
        // Up to three brokers share one row, so there is nothing to swap.
        if (levelCount >= 4 && levelCount % 3 != 0) {
            const qsizetype last = rows.size() - 1;
            // The flags are set before the swap, so the full row that moves to the bottom brings
            // the visible label with it.
            if (atChange) {
                rows[levelFirstRow].isHiddenLevel = false;
                rows[last].isHiddenLevel = true;
            }
            rows.swapItemsAt(levelFirstRow, last);
        }
    };
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const bool newLevel = i == 0 || kept[i].levelValue() != kept[i - 1].levelValue();
        // Must run before the two resets below, since it reads the first row and the count of the
        // level that just ended.
        if (newLevel && i > 0)
            finishLevel(true);
        if (newLevel) {
            levelFirstRow = rows.size();
            levelCount = 0;
        }
        ++levelCount;
        const bool hidden = kept[i].isHiddenLevel;
        placeInGrid(rows, kept[i], placed, newLevel);
        // A row takes the flag of the last broker put into it, not of the one that opened it.
        rows.last().isHiddenLevel = hidden;
    }
    // No level change follows the last level, so it is finished here.
    if (!kept.isEmpty())
        finishLevel(false);
    return rows;
}

} // namespace qv::BrokerQueue
