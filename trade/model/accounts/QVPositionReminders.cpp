/*
 * Picks the holdings that deserve a reminder and builds the texts shown for them. A row first
 * passes judgeUnitedBuyPower, which compares its expiry with the last trade day of the reminder
 * window; currentStockHasArriveEndTime then groups, sorts and prints the rows that passed. The
 * last-trading-day and Connect checks walk the rows on their own. No state is kept between calls:
 * codes already named come in as arguments and newly named ones go out, so a code that is not
 * stored is named again next time.
 */
#include "trade/model/accounts/QVPositionReminders.h"

#include "core/base/QVLocalized.h"
#include "data/security/SecurityDisplayName.h"
#include "models/trade/rules/QVDealCommon.h"

#include <algorithm>

namespace qv::reminders {

QString dateStringInvert(const QString& text)
{
    // The slices below need eight characters. Whatever follows the date is dropped, so "20260116
    // 093000" also gives "16/01/2026".
    if (text.size() < 8)
        return text;
    return QStringLiteral("%1/%2/%3").arg(text.mid(6, 2), text.mid(4, 2), text.left(4));
}

QDate readDay(const QString& text)
{
    QString day = text.left(10);
    day.remove(u'/');
    day.remove(u'-');
    // Both separators are gone by now, so "2026-01-16 09:30" has become "20260116". A date without
    // leading zeros such as "2026/1/6" leaves six digits and is rejected instead of being misread.
    if (day.size() != 8)
        return {};
    return QDate::fromString(day, QStringLiteral("yyyyMMdd"));
}

QString codeWithoutSuffix(const QString& code)
{
    const qsizetype dot = code.indexOf(u'.');
    return dot < 0 ? code : code.left(dot);
}

QString endDateKey(int tradeType)
{
    return tradeType == 0 ? QStringLiteral("QVHKEndDateKey") : QStringLiteral("USOptionEndDateKey");
}

bool isOption(const QVPositionModel& row)
{
    return QVDealCommon::checkIsOptionStockWithDataType(row.dataType(), row.securityType());
}

bool isHkWarrantFamily(const QString& type)
{
    return type == u"10003" || type == u"10004" || type == u"10016";
}

bool isUsWarrant(const QVPositionModel& row, const ExpiryContext& ctx)
{
    if (ctx.tradeType != 2)
        return false;
    // The security master decides when it knows the code: any sub-type other than "20" means no
    // warrant, even if the type bits below are set. An unset callback counts as an unknown code.
    const QString subType = ctx.masterSubType ? ctx.masterSubType(row.stockCode()) : QString();
    if (!subType.isEmpty())
        return subType == u"20";
    return (row.securityType() & 16384) != 0 || (row.securityType() & 256) != 0;
}

QString optionExpiryText(const QVPositionModel& row)
{
    if (!row.expireDate().isEmpty())
        return row.expireDate();
    // An option named "ABC 260116 200C" gives "20260116". Two spaces in a row make the second word
    // empty, and the resulting "20" is later turned down by readDay.
    const QStringList words = row.stockName().split(u' ');
    if (words.size() >= 2)
        return QStringLiteral("20") + words.at(1);
    return {};
}

namespace {

// A holding's name as the reminders show it: in the interface language, as the list names it.
QString shownName(const QVPositionModel& row)
{
    return qv::securityDisplayName(row.stockCode(), row.exchangeType(), row.stockName());
}

QString cacheType(const QVPositionModel& row, const ExpiryContext& ctx)
{
    return ctx.cacheDataType ? ctx.cacheDataType(row.stockCode()) : QString();
}

} // namespace

// An empty result means "do not name this row", whichever test failed. There is no lower bound on
// the expiry, so a day already past also counts as due.
QString judgeUnitedBuyPower(const QVPositionModel& row, const ExpiryContext& ctx, bool compare)
{
    const bool option = isOption(row);
    const bool usWarrant = isUsWarrant(row, ctx);
    const bool hkFamily = isHkWarrantFamily(cacheType(row, ctx));
    if (!option && !usWarrant && !hkFamily)
        return {};
    if (row.stockName().isEmpty())
        return {};
    const int n = ctx.reminderDays;
    const QStringList& days = ctx.tradeType == 0 && hkFamily ? ctx.hkDays : ctx.usDays;
    // A calendar shorter than the window gives no reminder at all instead of a shorter window, and
    // the index n - 1 below stays in range.
    if (n <= 0 || days.size() < n)
        return {};
    // Today is the first entry, so n = 1 covers today only. With n = 3 and the days 14, 15 and 16
    // January the limit is the 16th: an expiry on the 16th is due, one on the 17th is not.
    QString limitText = days.at(n - 1);
    if (limitText.size() > 10)
        limitText = limitText.left(10);
    limitText.remove(u'/');
    const QString expiryText = option ? optionExpiryText(row) : row.expireDate();
    if (expiryText.isEmpty())
        return {};
    const QDate limit = readDay(limitText), expiry = readDay(expiryText);
    if (!limit.isValid() || !expiry.isValid())
        return {};
    if (limit < expiry)
        return {};
    if (ctx.tradeType == 0 && row.status() != u"0")
        return {};
    if (compare && ctx.namedCodes.contains(row.stockCode()))
        return {};
    return row.stockCode();
}

ExpiryReminder currentStockHasArriveEndTime(const QList<QVPositionModel>& rows, const ExpiryContext& ctx,
                                            bool warrantRemind, bool optionRemind)
{
    ExpiryReminder out;
    QList<QVPositionModel> options, usWarrants, hk;
    // The row is taken by value because an option's expiry may be filled in below; the caller's
    // list stays as it was.
    for (QVPositionModel row : rows) {
        const QString code = judgeUnitedBuyPower(row, ctx, true);
        if (code.isEmpty())
            continue;
        out.codes.append(code);
        // Options are tested first, so a row that also matches a warrant test lands in one group
        // only. The expiry taken from the name is stored because the sort below reads expireDate.
        if (isOption(row)) {
            if (row.expireDate().isEmpty() && row.stockName().contains(u' '))
                row.setExpireDate(optionExpiryText(row));
            options.append(row);
        } else if (isUsWarrant(row, ctx)) {
            usWarrants.append(row);
        } else if (ctx.tradeType == 0 && !row.stockName().isEmpty() && isHkWarrantFamily(cacheType(row, ctx))) {
            hk.append(row);
        }
    }
    // Latest expiry first. The dates are compared as text, which follows the calendar only while
    // the texts share one yyyyMMdd layout; rows with equal dates keep their list order.
    auto byExpiry = [](QList<QVPositionModel>& group) {
        std::stable_sort(group.begin(), group.end(),
                         [](const QVPositionModel& a, const QVPositionModel& b) { return a.expireDate() > b.expireDate(); });
    };
    byExpiry(options);
    byExpiry(usWarrants);
    byExpiry(hk);
    // A Hong Kong list prints this one group and leaves here, so neither reminder switch affects
    // it and showUSWarrant keeps its false.
    if (ctx.tradeType == 0) {
        for (const QVPositionModel& r : std::as_const(hk))
            out.text += QStringLiteral("%1 (%2) (%3)\n").arg(shownName(r), codeWithoutSuffix(r.stockCode()),
                                                             dateStringInvert(r.expireDate()));
        return out;
    }
    if (optionRemind)
        for (const QVPositionModel& r : std::as_const(options))
            out.text += shownName(r) + u'\n';
    if (warrantRemind)
        for (const QVPositionModel& r : std::as_const(usWarrants))
            out.text += QStringLiteral("%1 %2 (%3)\n").arg(codeWithoutSuffix(r.stockCode()), shownName(r),
                                                          dateStringInvert(r.expireDate()));
    out.showUSWarrant = !usWarrants.isEmpty() && warrantRemind;
    return out;
}

LastTradingDay optionTradeDateEndTime(const QList<QVPositionModel>& rows, const QStringList& namedCodes,
                                      const QString& serverTimeText)
{
    LastTradingDay out;
    QString todayText = serverTimeText;
    // A full server time such as "2026/01/16 09:30:00" has 19 characters and is cut to its date.
    // Shorter texts go to readDay as they are.
    if (todayText.size() >= 19) {
        todayText = todayText.left(10);
        todayText.remove(u'/');
    }
    const QDate today = readDay(todayText);
    for (const QVPositionModel& r : rows) {
        if (namedCodes.contains(r.stockCode()))
            continue;
        if (!isOption(r) || r.lastTradeDate().isEmpty() || !r.settlementTypeIsAM())
            continue;
        const QDate last = readDay(r.lastTradeDate());
        // Two invalid dates compare equal in Qt, so without the validity tests an unreadable
        // server time would match an unreadable trade date.
        if (today.isValid() && last.isValid() && last == today) {
            out.names += shownName(r) + u'\n';
            out.codes.append(r.stockCode());
        }
    }
    return out;
}

void judgeCurrentPositionRemove(QStringList& codes, const QList<QVPositionModel>& rows)
{
    // Dropping codes no longer held lets a stock that is sold and bought again be named again. An
    // empty row list therefore clears the codes.
    QStringList held;
    for (const QVPositionModel& r : rows)
        held.append(r.stockCode());
    codes.erase(std::remove_if(codes.begin(), codes.end(), [&held](const QString& c) { return !held.contains(c); }),
                codes.end());
}

QString hsgtFlagPopTip(QStringList& codes, const QList<QVPositionModel>& rows)
{
    QString text;
    for (const QVPositionModel& r : rows) {
        // The list grows inside the loop, so a stock held in two rows is printed once. An empty
        // flag is neither "1" nor "3" and is listed too.
        if (codes.contains(r.stockCode()) || r.hsgtFlag() == u"1" || r.hsgtFlag() == u"3")
            continue;
        codes.append(r.stockCode());
        text += QStringLiteral("%1(%2)\n").arg(shownName(r), codeWithoutSuffix(r.stockCode()));
    }
    return text;
}

QString reminderHeading(int tradeType)
{
    if (tradeType == 1)
        return QVLocalizedString("您有以下股票被移出了沪深港通名单,不支持买入,但支持卖出");
    return QVLocalizedString("您有以下衍生品即将到期");
}

QString reminderNote(int tradeType, bool showUSWarrant, bool warrantRemind, bool optionRemind)
{
    if (tradeType != 2)
        return {};
    // The warrant note wins when both groups are listed, so the option note appears only when no
    // US warrant was shown.
    if (showUSWarrant)
        return warrantRemind ? QVLocalizedString("窝轮到期前，如果需要行使购买股票的权利，请您联系在线客服；\n 如果无需行权，建议您在到期前卖出，到期后窝轮的价值将会降为0。")
                             : QString();
    return optionRemind ? QVLocalizedString("期权到期后，购买力不足以行权的价内期权，将会被平仓或放弃行权。") : QString();
}

QString reminderWindowTitle(int tradeType)
{
    return tradeType == 1 ? QVLocalizedString("交易提示") : QVLocalizedString("衍生品到期提醒");
}

} // namespace qv::reminders
