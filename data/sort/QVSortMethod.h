#pragma once

#include "data/sort/QVSortRow.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVStockModel;

// The comparison rules of lists that sort their rows locally instead of asking the server: quote
// rows by a column key (watchlists, market lists, sectors, constituents, warrants), deal-statistics
// price levels, the ADR list's pairs, and order and account lists by key triples. Comparisons
// answer -1 (the first row goes first), 0 (same) or 1 (the second row goes first); with ascending
// false they order the second row's value against the first's, so "same" stays "same".
//
// Every comparison is a strict weak ordering, so std::sort may use it: a missing, empty or "--"
// value has one fixed place (0 among numbers, last for ADR numbers in both directions, first for
// text ascending), and numbers are compared in double precision. Widget-free and stateless.
class QVSortMethod {
public:
    static constexpr int kOrderedAscending = -1;
    static constexpr int kOrderedSame = 0;
    static constexpr int kOrderedDescending = 1;

    // Quote rows by a column key ("sellPrice" reads "askPrice", "buyVolume" reads "volume", ...;
    // A-share volumes count in lots of 100 shares).
    static int sortKeyCurrentAscend(const QString& key, bool ascending, const QVSortRow& row1, const QVSortRow& row2);
    static int sortKeyCurrentAscend(const QString& key, bool ascending, const QVStockModel& row1, const QVStockModel& row2);
    // Deal-statistics rows: "price", "vol" (their volume) or else their rate, as numbers.
    static int dealsStaticsSortKey(const QString& key, bool ascending, const QVSortRow& row1, const QVSortRow& row2);
    // ADR list rows: paired Hong Kong and US values; empty numbers go last in both directions, and
    // "hkTotalMarketCap" counts its "万" and "亿" units.
    static int sortAdrListWithKey(const QString& key, bool ascending, const QVSortRow& row1, const QVSortRow& row2);
    // A row's value for a column identifier; "" for identifiers without a value.
    static QVariant getPropertyValue(const QVSortRow& row, const QString& identifier);

    // Sorts quote snapshots by a column key: the same order as sortKeyCurrentAscend, each row's
    // value read once, rows that compare the same kept in their order.
    static void sortQuoteRows(QList<std::shared_ptr<QVStockModel>>& rows, const QString& key, bool ascending);

    // Sorts rows by key triples [key (text), ascending (bool), numeric (bool)], the first triple
    // the primary key, each later one breaking the earlier ones' ties; rows that are the same
    // under every triple keep their order. No triples: nothing to do. A malformed triple (not
    // three elements, or a key that is not text) sorts nothing, is logged, and gives false.
    template <class Container, class RowOf>
    static bool sortArrayUseKeyeAcends(Container& rows, const QVariantList& triples, RowOf rowOf)
    {
        const auto order = keyTripleOrder(size_t(rows.size()), triples, [&](size_t i) -> const QVSortRow& {
            return rowOf(rows[static_cast<decltype(rows.size())>(i)]);
        });
        if (!order)
            return false;
        Container sorted;
        sorted.reserve(rows.size());
        for (size_t i : *order)
            sorted.push_back(std::move(rows[static_cast<decltype(rows.size())>(i)]));
        rows = std::move(sorted);
        return true;
    }

    // The order sortArrayUseKeyeAcends gives n rows: positions into the input; nothing when a
    // triple is malformed.
    static std::optional<std::vector<size_t>> keyTripleOrder(size_t n, const QVariantList& triples,
                                                              const std::function<const QVSortRow&(size_t)>& rowAt);

    // The key the quote-row comparison reads for a column key.
    static QString mappedQuoteKey(const QString& key);
};
