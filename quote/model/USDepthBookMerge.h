#pragma once

// The US depth book's data rules without widgets: the exchanges a user may see from the client
// configuration, and the merge of several exchanges' lists of one side into one list, best
// first (price, then the larger quantity, then the participant; equal prices stay separate rows).

#include "models/quote/FiveLevModel.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <map>

// One exchange of the depth book.
struct DepthOrderExchangeModel {
    QString code;
    QString name;
    QString topicId;
    QString mergeTopicId;
    bool selected = false;
    bool permission = false;
};

namespace qv {

// The configured exchanges ("code", "name", "topicId", "mergeTopicId"), "ARCA" first; an
// exchange is permitted, and selected, when the right's text names its code.
QList<DepthOrderExchangeModel> depthExchanges(const QJsonArray& config, const QString& permissionText);

// Whether level a goes before level b on its side: a better price (compared in single precision),
// then a larger quantity, then a participant that sorts first or equal.
bool depthLevelBefore(const FiveLevModel& a, const FiveLevModel& b, bool bidSide);

// Latest list of every exchange of one side, by topic.
using DepthSideLists = std::map<QString, QList<FiveLevModel>>;
QList<FiveLevModel> mergeDepthSide(const DepthSideLists& lists, bool bidSide);

// When each exchange's list of a side came, by topic: a larger number came later.
using DepthSideStamps = std::map<QString, quint64>;
// One book from exchange lists that came at different moments: a level that a later list of the
// other side reaches (an ask at or under a later best bid, a bid at or over a later best ask) was
// taken in the meantime and is left out, until its own exchange's news of that side comes.
// Lists of equal stamps are of one moment and left alone. Prices compare in single precision, as
// in the merge. Gives the lists to merge.
void uncrossDepthLists(DepthSideLists& bids, const DepthSideStamps& bidStamps, DepthSideLists& asks,
                       const DepthSideStamps& askStamps);

// Display options of the book (bits of "DOB_Sel_ConfigType").
enum DepthConfigBit { MergeSamePrice = 1, LevlColorDivisive = 2, EntrustNumDistribution = 4, TradeDistriChart = 8 };
inline constexpr int kDefaultDepthLevels = 10;
inline constexpr int kDefaultDepthConfig = 14;

} // namespace qv
