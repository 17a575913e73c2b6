#pragma once

#include "analysis/model/buyback/QVRepoModel.h"
#include "data/security/QVStockItem.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The rules of the buyback search list that need no widget: its two column tables and cell
// texts, the default date range of each scope, the half-year limit of the market scope, how a
// picked day becomes a range, the history of companies looked up and the stored preference
// shared with the share-transfer screen. Pure functions; main thread or not.
class QVRepoSearchRules {
public:
    static constexpr int kHistoryCapacity = 8;
    static constexpr const char* kPreferenceKey = "kAnalyzeSearchHistoryPreferenceKey";
    static constexpr const char* kSelectItemKey = "kSelectItemKey";
    static constexpr const char* kHistoryPreferenceKey = "kHistoryPreferenceKey";
    static constexpr const char* kDefaultSortKey = "buyBackDate";

    struct Column {
        QString identifier;
        QString titleKey; // simplified-Chinese lookup key
        double width = 0;
        Qt::Alignment alignment = Qt::AlignCenter;
        qint64 tag = 0;
    };
    // Market and watchlist scope, then one-company scope.
    static const QList<Column>& defaultTableInfoes();
    static const QList<Column>& stockTableInfoes();
    static const QList<Column>& tableInfoesForSelectType(int selectType)
    {
        return selectType == 1 ? stockTableInfoes() : defaultTableInfoes();
    }

    // The text of one cell: "--" for a missing value (the date column excepted), the volume
    // share with "%", an unknown column empty.
    static QString cellText(const QVRepoModel& row, const QString& identifier);

    // Default ranges from the hub's trade dates ("yyyy/MM/dd", newest first); nothing without
    // usable dates. Market: oldest to newest of the list. Company: 36 months back plus a day.
    static std::optional<QPair<QDate, QDate>> marketRange(const QStringList& dateArray);
    static std::optional<QPair<QDate, QDate>> companyRange(const QStringList& dateArray);

    // Whole calendar months between two days, without sign.
    static int wholeMonthsBetween(const QDate& a, const QDate& b);
    // The market scope refuses ranges six or more whole months long.
    static bool exceedsHalfYear(const QDate& start, const QDate& end) { return wholeMonthsBetween(start, end) >= 6; }
    // The range after a day was picked on the start (startChanged) or end button: a start
    // after the end pulls the end to it, an end before the start pulls the start.
    static QPair<QDate, QDate> rangeAfterPick(bool startChanged, const QDate& chosen, const QDate& start,
                                              const QDate& end);

    // Moves or inserts a company at the front of the history (compared by code), keeping at
    // most kHistoryCapacity entries. Answers whether the history changed.
    static bool putFirstInHistory(QList<QVStockItem>& history, const QVStockItem& company);

    // The stored preference: the selected entry and the history, empty strings where missing.
    static QVariantMap preferenceDictionary(const QVStockItem& selected, const QList<QVStockItem>& history);
    // The stored selection and history as {code, dataType} pairs; entries without a code dropped.
    static QPair<QString, QString> storedSelection(const QVariant& preference);
    static QList<QPair<QString, QString>> storedHistory(const QVariant& preference);

    // The security-master codes tried for a row's company, in order.
    static QStringList chartLookupCodes(const QString& securityCode);
};
