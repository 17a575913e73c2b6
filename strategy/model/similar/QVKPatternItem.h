#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class KLineChartEntity;
class QVChartRecord;

// One saved K-line pattern as loaded from its stored record.
class QVKPatternItem {
public:
    // The item of a stored record: its names and identity, the pick parameters (dates shown
    // yyyy/MM/dd) and an entity whose snapshot is the data centre's for the stock, named in the
    // interface language, with one record per close (open, high and low "0" where missing).
    static QVKPatternItem patternItemWithData(const QVariantMap& record);
    // "20240105" -> "2024/01/05"; any text of another length unchanged.
    static QString convertDateStr(const QString& text);

    std::shared_ptr<KLineChartEntity> kEntity;
    QString matchingCount;
    QString startDate, endDate;
    QString paramDate, paramMarket;
    QString sCNCodeName, sENCodeName, sHKCodeName;
    QString patternName;
    QString sid;
    QString date;
};

// What a saved pattern records of its pick besides the bars.
struct QVKPatternRequest {
    qint64 count = 0;
    QString startDate, endDate; // yyyyMMdd
    QString paramDate, paramMarket;
    QString stockCode, stockType;
    QString codeShowed, cnName, enName, ftName;
};

// The saved patterns of the current account under the preference "QVKlinePatternMatching": a
// list of records, newest (or dragged to the top) first, at most kMaxPatterns of them. Without an
// account it reads empty and writes are dropped.
namespace QVKPatternStore {

inline constexpr const char* kPreferenceKey = "QVKlinePatternMatching";
inline constexpr int kMaxPatterns = 100;

QVariantList patterns();
void setPatterns(const QVariantList& list);
// Whether another pattern may be saved (fewer than kMaxPatterns stored, also for a re-save).
bool canSave();

// The record of a pattern: the bars' close, open, high and low texts ("0" for a missing one),
// the pick parameters, the names, and an identity of the stock code and the save's date-time.
// Empty without a name.
QVariantMap recordOf(const QList<std::shared_ptr<QVChartRecord>>& records, const QString& name,
                     const QVKPatternRequest& request, const QDateTime& now);

// Puts the record first, after removing the first stored one with identity `replacingSid`
// (when given). False, storing nothing, when the record is empty, kMaxPatterns are stored or
// there is no account.
bool save(const QVariantMap& record, const QString& replacingSid = {});

// Removes the first record with the identity, and any record equal to it in every key; nothing
// changes for an unknown or empty identity.
void deleteWithSid(const QString& sid);

// Moves a list entry dropped at row `drop` (0..count) from row `from`: to drop - 1 when the drop
// is below it, else to drop. False, changing nothing, when either is out of range.
bool moveInList(QVariantList& list, int from, int drop);
// The same on the stored list, which is written back.
bool move(int from, int drop);

} // namespace QVKPatternStore
