#pragma once

#include "analysis/model/ccass/QVRankingModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace google::protobuf {
class Any;
class Message;
}

// What decides a CCASS ranking panel's look and requests, without widgets: the column set of each
// ranking kind, each cell's text and colour, the column widths and how many rows fit, the tab
// pairs, the request for the chosen date or period and the jump a double click posts. The kinds:
// 1 increase by ratio, 2 decrease by ratio, 3 increase by market value, 4 decrease by market value,
// 5 top-5 concentration change, 6 daily short selling, 7 outstanding short positions, 8 buybacks.
namespace qv::ccass {

enum RankingKind : int {
    kRankNone = 0,
    kRankIncreaseRatio = 1,
    kRankDecreaseRatio = 2,
    kRankIncreaseValue = 3,
    kRankDecreaseValue = 4,
    kRankTop5 = 5,
    kRankDailyShort = 6,
    kRankOpenShort = 7,
    kRankBuyBack = 8,
};

inline constexpr int kRankingRowHeight = 24;
inline constexpr int kRankingHeaderHeight = 24;
inline constexpr int kRankingLimit = 20;
inline constexpr int kColumnMinWidth = 60;
inline constexpr int kColumnMaxWidth = 180;

// The notifications a double click posts, handled by the CCASS hub.
inline const QString kNotifyStockTransferSelectItem = QStringLiteral("KQVNotifyCountingStockTransferVcSelectItem");
inline const QString kNotifyJumpToHollowSearch = QStringLiteral("KQVNotifyCountingJumpToHollowSearch");
inline const QString kNotifyJumpToRepoSearch = QStringLiteral("KQVNotifyCountingJumpToRepoSearch");

struct RankingColumn {
    QString identifier;
    QString title; // localised
    int width = 0;
    bool rightAligned = false;
};

struct RankingCell {
    QString text;
    QString colorName; // a skin colour name
    bool operator==(const RankingCell&) const = default;
};

// The jump of a double click: notification name, end date ("date") and start date ("secondDate").
struct RankingJump {
    QString name;
    QDate date;
    QDate secondDate;
};

// A request to send: its type and message.
struct RankingRequest {
    quint32 type = 0;
    std::shared_ptr<google::protobuf::Message> message;
};

class QVCountingRankingRules {
public:
    // The column set of a kind (none outside 1 to 8).
    static QList<RankingColumn> columnsForType(int type);
    // The text and colour of a cell of a row by column identifier.
    static RankingCell cellFor(const QVRankingModel& row, const QString& columnId);
    // Column widths for a view width: W = width - 20; 4 columns W/33 x 6, 8, 12, 7; 5 columns
    // W/39 x 5, 8, 7, 11, 8; each within 60 to 180. Other counts: none.
    static QList<double> columnWidths(int columnCount, double viewWidth);
    // The widths widened so that every number column holds its widest text (`needs`, in points):
    // what a number column lacks is taken from the columns with room to spare, text columns first,
    // none below the 60-point least width nor a number column below its own need; a number column
    // grows to 180 points at most. Lists of unequal length come back unchanged.
    static QList<double> widthsFittingNumbers(const QList<double>& widths, const QList<double>& needs,
                                              const QList<bool>& numeric);
    // Whole rows that fit below the header, at most the list's count.
    static int visibleRowCount(qsizetype listCount, int tableHeight, int headerHeight);
    // The other kind of a tab pair (1-3, 2-4, 6-7); the kind itself otherwise.
    static int switchedType(int type);
    // The header title of kinds without tabs ("TOP5集中度变动排行", "公司回购信息"), else empty.
    static QString headerTitleForType(int type);
    // The two fixed periods of kind 5.
    static QStringList top5Periods();

    // The request of a kind for the chosen entry of its list (kind 5: of the periods; 7: of the
    // short-position dates; others: of the trade dates). Nothing when the kind needs a date it
    // cannot read; kinds 1 to 4 go without a trade date then.
    static std::optional<RankingRequest> requestFor(int type, const QStringList& dates, const QStringList& hollowDates,
                                                    qsizetype dateIndex);
    // The rows of an answer payload for a kind (answer order, groups flattened); nothing when the
    // payload is not the kind's message.
    static std::optional<QList<QVRankingModel>> rowsOfAnswer(int type, const google::protobuf::Any& payload);
    // The request type whose answers feed a kind.
    static quint32 requestTypeForKind(int type);

    // The jump of a double click on a row; the chosen date is the date button's "yyyy/MM/dd" title
    // and dateCount the number of trade dates held (kinds other than 5 need at least two).
    static std::optional<RankingJump> jumpFor(int type, const QVRankingModel& row, const QString& chosenDate,
                                              qsizetype dateCount);

    // "yyyy/MM/dd" to "yyyy-MM-dd"; empty when it does not read.
    static QString serverDate(const QString& displayDate);
};

} // namespace qv::ccass
