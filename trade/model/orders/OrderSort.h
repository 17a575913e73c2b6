#pragma once

#include "net/trade/UserTradeModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qv {

// Local sorting of the order and deal lists: the multi-key list of the order grids (entries
// {"identifier", "isAsc", "titleName"}, stored per trade market), its translation into sort
// triples (row field, ascending, numeric), the single key of the deal grids, and the history
// page's own keys. Rows equal in every key keep their previous relative order.
class OrderSort {
public:
    struct Triple {
        QString keyPath;   // a row field, or "fareVo.<fee>"
        bool ascending = true;
        bool numeric = false;
        bool operator==(const Triple&) const = default;
    };
    enum class Page { Today, History };

    // Sorts rows by triples: numeric triples read the leading number of the field's text (0
    // without one); the others compare texts by character codes and number fields as numbers.
    // An empty list of triples leaves the rows as they are.
    static void sortRows(QList<UserTradeModel>& rows, const QList<Triple>& triples);

    // ---- Today's lists
    static bool neverSorts(Page page, const QString& identifier);
    static QString todaySortKey(const QString& identifier, qint64 tradeType);
    static bool todayIsNumeric(const QString& identifier);
    static QString todayPreferenceKey(qint64 tradeType);
    // The offered fields of the set-up window (each with "isAsc" 0 and its localised title).
    static QVariantList todayOffered(qint64 tradeType);
    static QList<Triple> todayTriples(const QVariantList& entries, qint64 tradeType);
    // Deal grid: the chosen key and its direction ("ASC"/"DESC"), then business time, latest first.
    static QList<Triple> todayDealTriples(const QString& sortKey1, const QString& sortAsc1, qint64 tradeType);

    // ---- History lists
    static QString historySortKey(const QString& identifier, qint64 tradeType, bool firstRowHasBusinessTime = true);
    static bool historyIsNumeric(const QString& key);
    static QString historyKeyPath(const QString& key);
    static QString historyPreferenceKey(qint64 tradeType);
    static QVariantList historyOffered(qint64 tradeType);
    // Orders: the multi-key entries, or date then order time (business time for futures), newest
    // first, when there are none.
    static QList<Triple> historyOrderTriples(const QVariantList& entries, qint64 tradeType);
    // Deals: the grid's key; the deal time sorts by date, then time of day, in its direction.
    static QList<Triple> historyDealTriples(const QString& sortKey1, const QString& sortAsc1, qint64 tradeType,
                                            bool firstRowHasBusinessTime);

    // ---- Editing a multi-key list
    // A header click: flips every entry of the identifier, or appends it descending.
    static QVariantList clickHeader(const QVariantList& entries, const QString& identifier, const QString& title);
    // A header right click: removes the first entry of the identifier.
    static QVariantList removeFirst(const QVariantList& entries, const QString& identifier);
    // Keeps, in order, the entries whose identifier is offered.
    static QVariantList prune(const QVariantList& entries, const QVariantList& offered);
    // The entries with their titles replaced by the current localised ones.
    static QVariantList withCurrentTitles(const QVariantList& entries);
    // Height of the set-up window for a number of entries.
    static int setUpWindowHeight(qsizetype entries) { return entries > 0 ? int(24 * entries + 128) : 80; }
};

// The multi-key list of one page and trade market as kept in the account's preference store.
class OrderCombSortStore {
public:
    OrderCombSortStore(OrderSort::Page page, qint64 tradeType);
    // Reads, prunes to the offered fields and stores back (what the list loads with).
    QVariantList load() const;
    QVariantList stored() const;
    void store(const QVariantList& entries) const;
    // Clearing stores an empty list (not a missing value).
    void clear() const { store({}); }
    QString key() const;

private:
    OrderSort::Page m_page;
    qint64 m_tradeType;
};

// The deal grid's single key: each column keeps its own descriptor direction; clicking the
// column whose descriptor is first flips it, clicking another moves its descriptor to the front.
// A new grid sorts by business time, descending.
class DealSortState {
public:
    explicit DealSortState(OrderSort::Page page = OrderSort::Page::Today) : m_page(page) {}
    // False (nothing changes) for the columns that never sort.
    bool click(const QString& identifier);
    QString sortKey1() const { return m_sortKey1; }
    QString sortAsc1() const { return m_sortAsc1; }
    // The header mark of the clicked column: its descriptor's flag.
    bool headerAscending(const QString& identifier) const;

private:
    OrderSort::Page m_page;
    QStringList m_order;           // descriptors, first first
    QHash<QString, bool> m_ascending;
    QString m_sortKey1 = QStringLiteral("businessTime");
    QString m_sortAsc1 = QStringLiteral("DESC");
};

} // namespace qv
