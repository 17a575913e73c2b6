/*
 * Turns a ranking kind number into what its panel shows and asks for, keeping no state between
 * calls. The identifiers in a column set are the keys cellFor reads, and requestFor builds the
 * message whose answer payload rowsOfAnswer turns back into rows. Widths come in two steps:
 * columnWidths shares out the view by column count, then widthsFittingNumbers moves room to number
 * columns that lack it. A double click goes through jumpFor, which works out a notification name
 * and a date range. An unknown kind gives an empty list or text, 0 or nothing, while switchedType
 * hands it back unchanged.
 */
#include "analysis/model/ccass/QVCountingRankingRules.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/DateCalculate.h"
#include "core/common/TextNumber.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <algorithm>

namespace qv::ccass {

namespace {

const QString kMainColor = QStringLiteral("kTheme_t_main");

// QT_TRID_NOOP at the callers only marks the literal for the translation tools; the lookup happens
// here on each call, so a set built before a language change keeps its old titles.
RankingColumn column(const QString& id, const char* title, int width, bool right)
{
    return {id, QVLocalizedString(title), width, right};
}

QList<RankingColumn> leadingColumns()
{
    return {column(QStringLiteral("securityCode"), QT_TRID_NOOP("代码"), 54, false), column(QStringLiteral("name"), QT_TRID_NOOP("名称"), 94, false)};
}

// Rise above 0, fall below 0, unchanged at 0 (a text that is not a number counts as 0).
QString signColor(const QString& text)
{
    const float v = float(qv::textDoubleValue(text));
    return v > 0 ? QStringLiteral("kTheme_main_rise") : v < 0 ? QStringLiteral("kTheme_main_fall")
                                                               : QStringLiteral("kTheme_main_stop");
}

QString orDashes(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }

// Adds the sign to whatever it gets, so an empty text would become a bare "%"; the ColID_OpenShort
// cell tests for that first.
QString percentText(const QString& raw) { return raw + QStringLiteral("%"); }

QDate displayDate(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy/MM/dd")); }

// Goes through the start of the day because DateCalculate is given a date-time here; a negative
// count moves back, as jumpFor uses it.
QDate dayShift(const QDate& d, int days)
{
    return DateCalculate::getDateAfterDaysCount(d.startOfDay(), days).date();
}

} // namespace

QList<RankingColumn> QVCountingRankingRules::columnsForType(int type)
{
    // With these two in front, each known kind ends up with 4 or 5 columns, the only counts
    // columnWidths has factors for; a set of another size would get no widths.
    QList<RankingColumn> out = leadingColumns();
    switch (type) {
    case kRankIncreaseRatio:
    case kRankDecreaseRatio:
        out << column(QStringLiteral("ColID_Participant"), QT_TRID_NOOP("参与者"), 120, false)
            << column(QStringLiteral("ColID_ShareholdingChange"), QT_TRID_NOOP("持股变动"), 66, true);
        break;
    case kRankIncreaseValue:
    case kRankDecreaseValue:
        out << column(QStringLiteral("ColID_Participant"), QT_TRID_NOOP("参与者"), 120, false)
            << column(QStringLiteral("ColID_ShareholdingChangeValue"), QT_TRID_NOOP("变动市值"), 120, true);
        break;
    case kRankTop5:
        out << column(QStringLiteral("ColID_TOP5"), QT_TRID_NOOP("TOP5占比"), 120, true)
            << column(QStringLiteral("ColID_ChangePercent"), QT_TRID_NOOP("占比变动"), 120, true);
        break;
    case kRankDailyShort:
        out << column(QStringLiteral("ColID_HollowAverage"), QT_TRID_NOOP("沽空均价_rank"), 66, true)
            << column(QStringLiteral("ColID_HollowPrice"), QT_TRID_NOOP("沽空金额_rank"), 66, true)
            << column(QStringLiteral("ColID_HollowRatio"), QT_TRID_NOOP("沽空比例_rank"), 66, true);
        break;
    case kRankOpenShort:
        out << column(QStringLiteral("ColID_OpenShortCount"), QT_TRID_NOOP("未平仓沽空量_rank"), 66, true)
            << column(QStringLiteral("ColID_WeekOpenShortCount"), QT_TRID_NOOP("本周合计沽空量_rank"), 66, true)
            << column(QStringLiteral("ColID_OpenShort"), QT_TRID_NOOP("占总股本_rank"), 66, true);
        break;
    case kRankBuyBack:
        out << column(QStringLiteral("ColID_RepoAverage"), QT_TRID_NOOP("回购均价_rank"), 66, true)
            << column(QStringLiteral("ColID_RepoPrice"), QT_TRID_NOOP("回购金额_rank"), 66, true)
            << column(QStringLiteral("ColID_RepoRatio"), QT_TRID_NOOP("回购比例"), 66, true);
        break;
    default:
        // Drops the leading columns as well, so an unknown kind has no columns at all rather than
        // just code and name.
        return {};
    }
    return out;
}

RankingCell QVCountingRankingRules::cellFor(const QVRankingModel& row, const QString& id)
{
    // The identifiers must match those in columnsForType letter for letter: a column added there
    // without a branch here falls through to the dashes at the end.
    if (id == u"securityCode")
        return {row.securityCode().isNull() ? QStringLiteral("--") : row.securityCode(), kMainColor};
    if (id == u"name")
        return {orDashes(row.stockName()), kMainColor};
    if (id == u"ColID_Participant")
        return {orDashes(row.participantName()), kMainColor};
    if (id == u"ColID_ShareholdingChange")
        return {percentText(row.changePercent()), signColor(row.changePercent())};
    // The value column reads changeCount, shortens it to four significant figures and stays in the
    // main colour; only the two columns built on changePercent are coloured by sign.
    if (id == u"ColID_ShareholdingChangeValue")
        return {KLineCommon::fourSignificantFigures(float(qv::textDoubleValue(row.changeCount()))), kMainColor};
    if (id == u"ColID_TOP5")
        return {percentText(row.top5Percent()), kMainColor};
    if (id == u"ColID_ChangePercent")
        return {percentText(row.changePercent()), signColor(row.changePercent())};
    if (id == u"ColID_HollowAverage")
        return {row.hollowAveragePriceShow(), kMainColor};
    if (id == u"ColID_HollowPrice")
        return {row.hollowPriceShow(), kMainColor};
    if (id == u"ColID_HollowRatio")
        return {percentText(row.hollowPercent()), kMainColor};
    if (id == u"ColID_OpenShortCount")
        return {row.shortSellSharesShow(), kMainColor};
    if (id == u"ColID_WeekOpenShortCount")
        return {row.weekShortSellAmountShow(), kMainColor};
    if (id == u"ColID_OpenShort")
        return {row.issuedSecuritiesPercent().isEmpty() ? QStringLiteral("--") : percentText(row.issuedSecuritiesPercent()),
                kMainColor};
    if (id == u"ColID_RepoAverage")
        return {row.repoAveragePriceShow(), kMainColor};
    if (id == u"ColID_RepoPrice")
        return {row.repoPriceShow(), kMainColor};
    if (id == u"ColID_RepoRatio")
        return {percentText(row.repoPercent()), kMainColor};
    return {QStringLiteral("--"), kMainColor};
}

QList<double> QVCountingRankingRules::columnWidths(int columnCount, double viewWidth)
{
    // The factors are shares of the view less 20: for 4 columns and a view of 350, 330 / 33 = 10 a
    // part, which gives 60, 80, 120 and 70.
    const double w = viewWidth - 20;
    QList<double> factors;
    double parts = 0;
    if (columnCount == 4)
        factors = {6, 8, 12, 7}, parts = 33;
    else if (columnCount == 5)
        factors = {5, 8, 7, 11, 8}, parts = 39;
    else
        return {};
    QList<double> out;
    // Each width is clamped on its own and the difference is not shared out again, so the sum can
    // miss w. With 5 columns and a view of 410 a part is 10, the first column rises from 50 to 60
    // and the total is 400, not 390.
    for (double f : factors)
        out << std::clamp(w / parts * f, double(kColumnMinWidth), double(kColumnMaxWidth));
    return out;
}

QList<double> QVCountingRankingRules::widthsFittingNumbers(const QList<double>& widths, const QList<double>& needs,
                                                           const QList<bool>& numeric)
{
    // The three lists are read by the same index below, so this check is what keeps those reads in
    // range.
    if (widths.size() != needs.size() || widths.size() != numeric.size())
        return widths;
    QList<double> out = widths;
    // What column i can give away at its present width, never negative. It reads out, not widths,
    // so room already given to one column is not offered again to the next.
    const auto spare = [&](int i) {
        const double floor = numeric[i] ? std::max(double(kColumnMinWidth), needs[i]) : double(kColumnMinWidth);
        return std::max(0.0, out[i] - floor);
    };
    for (int i = 0; i < out.size(); ++i) {
        if (!numeric[i] || needs[i] <= out[i])
            continue;
        // Capping the need at the greatest width makes this 0 for a column already at 180, and the
        // inner loop then takes nothing.
        double lack = std::min(needs[i], double(kColumnMaxWidth)) - out[i];
        // Text columns give first, then number columns with room beyond their own text.
        for (const bool fromNumbers : {false, true}) {
            for (int j = 0; j < out.size() && lack > 0; ++j) {
                if (j == i || numeric[j] != fromNumbers)
                    continue;
                // Each gift leaves one column and enters another, so the sum stays the same. With
                // widths 60, 80, 120, 70 and a last number column needing 100, lack is 30: the
                // first text column has no spare, the second gives 20, the third 10, leaving 60,
                // 60, 110, 100. If the spare room runs out, the column stays short of its need.
                const double give = std::min(lack, spare(j));
                out[j] -= give;
                out[i] += give;
                lack -= give;
            }
        }
    }
    return out;
}

int QVCountingRankingRules::visibleRowCount(qsizetype listCount, int tableHeight, int headerHeight)
{
    if (listCount <= 0)
        return 0;
    // Integer division drops a partly visible row: a height of 270 with a 24 header leaves 246, so
    // 10 rows. The lower bound of 0 covers a table shorter than its header.
    const int fit = std::max(0, (tableHeight - headerHeight) / kRankingRowHeight);
    return int(std::min<qsizetype>(listCount, fit));
}

int QVCountingRankingRules::switchedType(int type)
{
    // Each pair is listed in both directions, so switching twice returns to the starting kind.
    switch (type) {
    case kRankIncreaseRatio: return kRankIncreaseValue;
    case kRankIncreaseValue: return kRankIncreaseRatio;
    case kRankDecreaseRatio: return kRankDecreaseValue;
    case kRankDecreaseValue: return kRankDecreaseRatio;
    case kRankDailyShort: return kRankOpenShort;
    case kRankOpenShort: return kRankDailyShort;
    default: return type;
    }
}

QString QVCountingRankingRules::headerTitleForType(int type)
{
    if (type == kRankTop5)
        return QVLocalizedString("TOP5集中度变动排行");
    if (type == kRankBuyBack)
        return QVLocalizedString("公司回购信息");
    return {};
}

QStringList QVCountingRankingRules::top5Periods() { return {QVLocalizedString("近1周"), QVLocalizedString("近1天")}; }

QString QVCountingRankingRules::serverDate(const QString& text)
{
    // Reading it as a real date also rejects impossible days: "2024/03/05" becomes "2024-03-05",
    // while "2024/02/30" gives an empty text.
    const QDate d = displayDate(text);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

quint32 QVCountingRankingRules::requestTypeForKind(int type)
{
    // Relies on kinds 1 to 4 being consecutive. The types returned here have to agree with those
    // requestFor puts in its requests, or a kind would wait for the wrong answers.
    if (type >= kRankIncreaseRatio && type <= kRankDecreaseValue)
        return ShareholdingChangeListRequestMsgType;
    switch (type) {
    case kRankTop5: return ConcentrationListRequestMsgType;
    case kRankDailyShort: return ShortSellListRequestMsgType;
    case kRankOpenShort: return NotClosePositionShortSellListRequestMsgType;
    case kRankBuyBack: return HkBuyBackListRequestMsgType;
    default: return 0;
    }
}

std::optional<RankingRequest> QVCountingRankingRules::requestFor(int type, const QStringList& dates,
                                                                 const QStringList& hollowDates, qsizetype dateIndex)
{
    // An index outside the list, such as -1 for no choice, gives nothing instead of reading out of
    // range.
    const auto chosen = [dateIndex](const QStringList& list) {
        return dateIndex >= 0 && dateIndex < list.size() ? std::optional<QString>(list.at(dateIndex)) : std::nullopt;
    };
    if (type >= kRankIncreaseRatio && type <= kRankDecreaseValue) {
        auto r = std::make_shared<ShareholdingChangeListRequest>();
        r->set_datatype("10000");
        // The kind's own number is sent to the server, so the values of RankingKind cannot be
        // renumbered freely.
        r->add_types(type);
        // The trade date is optional for these kinds: with no usable choice the field stays unset
        // and the request still goes out.
        if (const auto d = chosen(dates)) {
            const QString server = serverDate(*d);
            if (!server.isEmpty())
                r->set_tradedate(server.toStdString());
        }
        r->set_limit(kRankingLimit);
        return RankingRequest{ShareholdingChangeListRequestMsgType, r};
    }
    if (type == kRankTop5) {
        // For this kind the index picks a period, not a date, and both date lists are ignored.
        if (dateIndex < 0 || dateIndex >= top5Periods().size())
            return std::nullopt;
        auto r = std::make_shared<ConcentrationListRequest>();
        r->add_types(5);
        r->set_datatype("10000");
        // Follows the order of top5Periods: entry 0 is the week, entry 1 the single day.
        // Reordering the titles means changing this line too.
        r->set_days(dateIndex == 0 ? "7" : "1");
        r->set_limit(kRankingLimit);
        return RankingRequest{ConcentrationListRequestMsgType, r};
    }
    if (type == kRankDailyShort || type == kRankOpenShort || type == kRankBuyBack) {
        // The same index counts in a different list for kRankOpenShort, so it must have been
        // chosen from hollowDates there.
        const auto d = chosen(type == kRankOpenShort ? hollowDates : dates);
        const QString server = d ? serverDate(*d) : QString();
        if (server.isEmpty())
            return std::nullopt;
        if (type == kRankDailyShort) {
            auto r = std::make_shared<ShortSellListRequest>();
            r->set_querytype(1);
            // Start and end are the same date, so the query covers one day; the two other dated
            // kinds below do likewise.
            r->set_startdate(server.toStdString());
            r->set_enddate(server.toStdString());
            r->set_sharecode("");
            r->set_datatype("10000");
            return RankingRequest{ShortSellListRequestMsgType, r};
        }
        if (type == kRankOpenShort) {
            auto r = std::make_shared<NotClosePositionShortSellListRequest>();
            r->set_datatype("10000");
            r->set_querytype(1);
            r->set_startdate(server.toStdString());
            r->set_enddate(server.toStdString());
            return RankingRequest{NotClosePositionShortSellListRequestMsgType, r};
        }
        // Only kRankBuyBack is left here. It is limited through the page size, asking for the
        // first page of 20, where kinds 1 to 5 set a limit.
        auto r = std::make_shared<HkBuyBackListRequest>();
        r->set_querytype(1);
        r->set_startdate(server.toStdString());
        r->set_enddate(server.toStdString());
        r->set_pageno(1);
        r->set_pagesize(kRankingLimit);
        r->set_datatype("10000");
        return RankingRequest{HkBuyBackListRequestMsgType, r};
    }
    return std::nullopt;
}

std::optional<QList<QVRankingModel>> QVCountingRankingRules::rowsOfAnswer(int type, const google::protobuf::Any& payload)
{
    // Stays empty when the message unpacks but holds no entries; that result is an empty list,
    // distinct from the nothing returned for a payload that does not unpack.
    QList<QVRankingModel> rows;
    if (type >= kRankIncreaseRatio && type <= kRankDecreaseValue) {
        const auto a = qv::QVAnyPacking::unpackAs<ShareholdingChangeListResponse>(payload);
        if (!a)
            return std::nullopt;
        for (const GroupChange& g : a->groupchange())
            for (const Change& c : g.change())
                rows << QVRankingModel::modelWithChange(c);
    } else if (type == kRankTop5) {
        const auto a = qv::QVAnyPacking::unpackAs<ConcentrationListResponse>(payload);
        if (!a)
            return std::nullopt;
        for (const GroupConcentration& g : a->groupconcentration())
            for (const Concentration& c : g.concentrationlist())
                rows << QVRankingModel::modelWithConcentration(c);
    } else if (type == kRankDailyShort) {
        const auto a = qv::QVAnyPacking::unpackAs<ShortSellListResponse>(payload);
        if (!a)
            return std::nullopt;
        for (const ShortSell& s : a->shortsell())
            rows << QVRankingModel::modelWithShortSell(s);
    } else if (type == kRankOpenShort) {
        const auto a = qv::QVAnyPacking::unpackAs<NotClosePositionShortSellListResponse>(payload);
        if (!a)
            return std::nullopt;
        for (const NotClosePositionShortSell& s : a->shortsell())
            rows << QVRankingModel::modelWithNotClosePosition(s);
    } else if (type == kRankBuyBack) {
        const auto a = qv::QVAnyPacking::unpackAs<HkBuyBackListResponse>(payload);
        if (!a)
            return std::nullopt;
        for (const HkBuyBack& b : a->hkbuyback())
            rows << QVRankingModel::modelWithBuyBack(b);
    } else {
        return std::nullopt;
    }
    return rows;
}

std::optional<RankingJump> QVCountingRankingRules::jumpFor(int type, const QVRankingModel& row, const QString& chosenDate,
                                                           qsizetype dateCount)
{
    if (type < kRankIncreaseRatio || type > kRankBuyBack)
        return std::nullopt;
    // Uses the row's own dates, written with dashes, so neither the chosen date nor dateCount
    // matters for this kind.
    if (type == kRankTop5) {
        const QDate end = QDate::fromString(row.endDate(), QStringLiteral("yyyy-MM-dd"));
        const QDate start = QDate::fromString(row.startDate(), QStringLiteral("yyyy-MM-dd"));
        if (!end.isValid() || !start.isValid())
            return std::nullopt;
        return RankingJump{kNotifyStockTransferSelectItem, end, start};
    }
    // Only the number of dates is tested; the start dates below are computed from the chosen date,
    // not looked up in the list.
    if (dateCount < 2)
        return std::nullopt;
    const QDate date = displayDate(chosenDate);
    if (!date.isValid())
        return std::nullopt;
    // The range ends on the chosen date and starts 30 days earlier: 2024/03/31 gives 2024-03-01 as
    // its start.
    if (type == kRankDailyShort || type == kRankOpenShort)
        return RankingJump{kNotifyJumpToHollowSearch, date, dayShift(date, -30)};
    // Buybacks look back 36 months, so 2024/03/15 starts at 2021-03-15.
    if (type == kRankBuyBack)
        return RankingJump{kNotifyJumpToRepoSearch, date,
                           DateCalculate::getDateAfterMonthCount(date.startOfDay(), -36).date()};
    // The range check at the top leaves just kinds 1 to 4 here; they compare the chosen date with
    // the day before it.
    return RankingJump{kNotifyStockTransferSelectItem, date, dayShift(date, -1)};
}

} // namespace qv::ccass
