#pragma once

#include "data/storage/DataTypeFilter.h"
#include "data/security/QVStockModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The local search engine: turns a typed text (a code or its digits, pinyin or its initials, a
// Chinese, traditional-Chinese or English name, an indicator abbreviation, a numeric function
// shortcut) into an ordered list of result entries, from the security master table of the
// stock-info database plus the built-in indicator and function catalogues. No request goes to a
// server. Class operations only; nothing is kept between searches.
//
// Result entries are quote snapshots whose searchType gives the kind: -1 security, 0 technical
// indicator, 1 industry or concept board, 2 ranking-list function, 3 US option chain.
class SearchDataHandle {
public:
    SearchDataHandle() = delete;

    using ModelList = QVStockModel::ModelList;

    enum SearchKind : qint64 { Security = -1, Indicator = 0, Board = 1, Function = 2, OptionChain = 3 };

    // One row of a built-in catalogue.
    struct CatalogueRow {
        QString code;
        QString title;      // localized
        QString category;   // localized "指标" or "功能"
        QString spell;
        QString spellAbbr;
        qint64 type = 0;
    };

    // ---- Main search ----
    // forMarket 0, 1 or 2 restricts to Hong Kong, A-share or US, anything else searches all;
    // stockTypes, when not empty, keeps only securities of those types (and lowers the cap from
    // 200 to 60); supportTechIdx offers indicators, functions, boards and option chains;
    // filter restricts every master-table query by data type. No value for an empty text or when
    // the database could not be opened.
    static std::optional<ModelList> _searchStockWithString(const QString& text, qint64 forMarket,
                                                           const QList<qint64>& stockTypes, bool supportTechIdx,
                                                           const std::optional<qv::DataTypeFilter>& filter);
    // The same with the database work on its worker thread; the result reaches done on the
    // receiver's thread by a queued call. Call it on the main thread.
    static void searchStockAsync(const QString& text, qint64 forMarket, const QList<qint64>& stockTypes,
                                 bool supportTechIdx, const std::optional<qv::DataTypeFilter>& filter,
                                 QObject* receiver, std::function<void(std::optional<ModelList>)> done);
    // Securities only, all stock types; index types removed unless containIndexes.
    static std::optional<ModelList> searchStockDataWithString(const QString& text, qint64 type, bool containIndexes);
    // Warms the search up on a background thread (code table, database and the in-memory copy of
    // the master table the search reads). Returns at once.
    static void loadJsonStockData();

    // ---- Built-in catalogues ----
    static const ModelList& IndexsDataArray();
    static const ModelList& fuctionDataArray();
    static QList<CatalogueRow> techIdxesDatas();
    static QList<CatalogueRow> hqZdfListOrderDatas();
    static ModelList _convertSearchDatas(const QList<CatalogueRow>& rows, qint64 searchType);

    // ---- Post-processing ----
    static void _deleteUnSupportType(ModelList& result, const QList<qint64>& stockTypes, bool supportTechIdx);
    static void _searchUSOptionChain(ModelList& result);
    // A board row is found both by the board queries and by the security queries; it is listed
    // once, as the board.
    static void _removeBoardDuplicates(ModelList& result);
    static bool _typeSupportOptionChain(qint64 stockType);
    static bool _stockContainOptionChain(const QString& code);

    // ---- Search of a list the caller holds (brokers, notes) ----
    // Objects are read by property name through the reader. Brokers answer "name", "nameTd",
    // "nameEn", "cnSpell", "cnSpellAbbr" and "code"; notes answer "Title" and "Guid".
    using PropertyReader = std::function<QString(qsizetype index, const QString& property)>;
    enum MatchPosition { MatchEquals = 0, MatchBegins = 1, MatchContains = 2, MatchEnds = 3 };

    // Seat number or name of brokers.
    static std::optional<QList<qsizetype>> searchUseBrokersWithStock(const QString& text, qsizetype count,
                                                                     const PropertyReader& read, qsizetype maxCount);
    // Name of brokers.
    static std::optional<QList<qsizetype>> searchNameUseBrokersWithStock(const QString& text, qsizetype count,
                                                                         const PropertyReader& read,
                                                                         qsizetype maxCount);
    // Title of notes.
    static std::optional<QList<qsizetype>> searchUseNotesWithStock(const QString& text, qsizetype count,
                                                                   const PropertyReader& read, qsizetype maxCount);

    template <class T, class Reader>
    static std::optional<QList<T>> searchUseBrokersWithStock(const QString& text, const QList<T>& array,
                                                             qsizetype maxCount, Reader reader)
    {
        return pick(array, searchUseBrokersWithStock(text, array.size(), readerFor(array, reader), maxCount));
    }
    template <class T, class Reader>
    static std::optional<QList<T>> searchNameUseBrokersWithStock(const QString& text, const QList<T>& array,
                                                                 qsizetype maxCount, Reader reader)
    {
        return pick(array, searchNameUseBrokersWithStock(text, array.size(), readerFor(array, reader), maxCount));
    }
    template <class T, class Reader>
    static std::optional<QList<T>> searchUseNotesWithStock(const QString& text, const QList<T>& array,
                                                           qsizetype maxCount, Reader reader)
    {
        return pick(array, searchUseNotesWithStock(text, array.size(), readerFor(array, reader), maxCount));
    }
    // Lists of variant maps keyed by property name.
    static std::optional<QList<QVariantMap>> searchUseBrokersWithStock(const QString& text,
                                                                       const QList<QVariantMap>& array,
                                                                       qsizetype maxCount);
    static std::optional<QList<QVariantMap>> searchNameUseBrokersWithStock(const QString& text,
                                                                           const QList<QVariantMap>& array,
                                                                           qsizetype maxCount);
    static std::optional<QList<QVariantMap>> searchUseNotesWithStock(const QString& text,
                                                                     const QList<QVariantMap>& array,
                                                                     qsizetype maxCount);

    // Steps of the list search, over object indexes.
    static QList<qsizetype> _fullHZMatch(qsizetype count, const PropertyReader& read, const QString& key,
                                         const QString& value, int matchingPosition);
    static QString stringDeleSpecCharacter(const QString& text);
    static void _goalArray(QList<qsizetype>& target, qsizetype maxCount, const QList<qsizetype>& matches,
                           const PropertyReader& read);
    static void _notesGoalArray(QList<qsizetype>& target, qsizetype maxCount, const QList<qsizetype>& matches,
                                const PropertyReader& read);
    static QList<qsizetype> _searchArrayForNumStr(const QString& text, qsizetype count, const PropertyReader& read,
                                                  qsizetype maxCount);
    static QList<qsizetype> _searchArrayForChinesStr(const QString& text, qsizetype count, const PropertyReader& read,
                                                     qsizetype maxCount);
    static QList<qsizetype> _searchArrayForOtherStr(const QString& text, qsizetype count, const PropertyReader& read,
                                                    qsizetype maxCount);
    static QList<qsizetype> _searchNotesArrayForNumStr(const QString& text, qsizetype count,
                                                       const PropertyReader& read, qsizetype maxCount);
    static QList<qsizetype> removeTheSameName(const QList<qsizetype>& array, qsizetype maxCount,
                                              const PropertyReader& read);

private:
    template <class T, class Reader>
    static PropertyReader readerFor(const QList<T>& array, Reader reader)
    {
        return [&array, reader](qsizetype i, const QString& key) { return QString(reader(array.at(i), key)); };
    }
    template <class T>
    static std::optional<QList<T>> pick(const QList<T>& array, const std::optional<QList<qsizetype>>& indexes)
    {
        if (!indexes)
            return std::nullopt;
        QList<T> out;
        out.reserve(indexes->size());
        for (qsizetype i : *indexes)
            out.append(array.at(i));
        return out;
    }
};
