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

// Display options of the book (bits of "DOB_Sel_ConfigType").
enum DepthConfigBit { MergeSamePrice = 1, LevlColorDivisive = 2, EntrustNumDistribution = 4, TradeDistriChart = 8 };
inline constexpr int kDefaultDepthLevels = 10;
inline constexpr int kDefaultDepthConfig = 14;

} // namespace qv
