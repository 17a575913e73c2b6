/*
 * Reads a stored condition order back into the form and its date rules, and builds such a record
 * from an ordinary order. The form is filled first, because the tracking label, the dates and the
 * session row that follow depend on its new order type and market. The date rules receive the
 * type, the mode and the record before they are asked for days or times. The session flag that
 * fromOrder writes is the one apply later reads to set the session switch.
 */
#include "trade/model/condorder/CondOrderPrefill.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "trade/model/condorder/CondOrderCodes.h"

namespace {

QString recText(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Cuts at the first listed suffix that is found, so "00700.HK" gives "00700". The search is
// case-sensitive, hence both spellings for Hong Kong. A code with none of the four comes back
// unchanged.
QString CondOrderPrefill::shortCode(const QString& securityCode)
{
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = securityCode.indexOf(QLatin1String(suffix));
        if (at >= 0)
            return securityCode.left(at);
    }
    return securityCode;
}

CondOrderPrefill::View CondOrderPrefill::apply(const CondOrder& rec, CondOrderForm& form, CondOrderTimeRules& time,
                                               bool copy, bool g)
{
    // The form is input and output here: its present values go in and the result replaces it, so
    // all later lines see the record's settings.
    form = CondOrderCodes::formFromRecord(rec, form, copy);
    View view;
    const bool modify = !copy;

    // Trailing stop and rebound buy: the extreme the server tracks.
    if (form.orderType == 3 || form.orderType == 4) {
        const bool fromHigh = rec.cond1type() == "3";
        view.trackTit = form.orderType == 3 && fromHigh ? QVLocalizedString("最高点") : QVLocalizedString("最低点");
        const QString extreme = recText(fromHigh ? rec.high() : rec.low());
        // A copy is a new order with nothing tracked yet, so the record's extreme is not shown for
        // it.
        view.trackTxt = copy ? QVLocalizedString("提交后开始跟踪")
                             : extreme.isEmpty() ? QVLocalizedString("待现价更新") : extreme;
        // A stored activation value means a custom start price. Each flag belongs to one type, so
        // the flag of the other type is cleared.
        form.isShowTrackCustumPri = form.orderType == 3 && !rec.activationvalue().empty();
        form.isShowBounceCustumPri = form.orderType == 4 && !rec.activationvalue().empty();
    }

    // The tracked security's code without its market suffix.
    if (form.orderType == 5 && rec.has_goalstockinfo())
        form.costPriText = shortCode(recText(rec.goalstockinfo().securitycode()));

    // Dates: the time condition's trigger day and time, then the validity.
    time.orderType = form.orderType;
    time.palceOrderType = form.palceOrderType;
    time.condOrderModel = rec;
    const QList<CondOrderTimeRules::Day> days = time.getCurrent60TradeDay();
    // The default day: the first or last trade day, or today when the list is empty or its label
    // is blank. Futures ask their own calendar instead and ignore the argument.
    auto firstDay = [&](bool last) {
        if (form.isFutures())
            return time.getSpDateTime(0);
        const QString label = days.isEmpty() ? QString() : CondOrderTimeRules::labelOf((last ? days.last() : days.first()).text);
        return label.isEmpty() ? time.todayText() : label;
    };
    const bool hkGrey = form.tradeType == 0 && g;
    if (form.orderType == 1) {
        const QString value = recText(rec.cond1value());
        const QString now = time.now ? time.now() : QString();
        // Without a clock or a stored value the trigger counts as still to come, and the record's
        // own date is kept. The dashes become slashes before the comparison.
        const bool passed = !value.isEmpty() && !now.isEmpty()
                            && CommonTools::compareDateWithDate(now, QString(value).replace(u'-', u'/')) == 1;
        if (passed) {
            // A passed trigger cannot be reused, so it moves to the first trade day. The time
            // changes only if the rules offer one.
            time.timeDateText = firstDay(false) + (hkGrey ? QVLocalizedString("(暗盘)") : QString());
            if (const auto t = time.setArriveTime())
                time.timeStr = *t;
        } else {
            time.timeDateText = CommonTools::getCurrentWeekDayNode(value);
            // A trigger still to come on the first trade day of a grey-market security keeps the
            // grey-market mark that day carries in the trigger-date menu: the time checks read the
            // session from it.
            if (hkGrey && !time.timeDateText.isEmpty()) {
                const QList<CondOrderTimeRules::MenuItem> menu = time.timeArriMenu();
                if (!menu.isEmpty()) {
                    const QString& first = menu.first().title;
                    // The longer size makes sure the menu title has something after the date; a
                    // title equal to the date adds no mark.
                    if (first.size() > time.timeDateText.size() && first.startsWith(time.timeDateText))
                        time.timeDateText += QVLocalizedString("(暗盘)");
                }
            }
            // The time starts after a ten-character date and a separator: "2024-01-05 09:30" gives
            // "09:30". A value holding just a date leaves the time as it was.
            if (value.size() >= 12)
                time.timeStr = value.mid(11);
        }
        form.timeDateText = time.timeDateText;
        form.timeStr = time.timeStr;
    }
    // A modification keeps the stored end. A copy starts a new validity: the last listed day for
    // the grid, the first for other types.
    time.expDateText = modify ? CommonTools::getCurrentWeekDayNode(recText(rec.endtime())) : firstDay(form.orderType == 6);

    // The session row.
    const QString flag = recText(rec.entrustflag());
    // The row stays hidden without a session or with another flag. Flag "2" shows it for a
    // modification but not for a copy; for the time condition, "0" and "4" also depend on the
    // added price condition.
    if (g) {
        if (flag == u"0")
            view.sessionRowShown = form.orderType == 1 ? rec.condandor() != "0" : true;
        else if (flag == u"2")
            view.sessionRowShown = modify;
        else if (flag == u"4")
            view.sessionRowShown = form.orderType == 1 ? form.isAddition : true;
        // Comes last because it overrides what the flag decided.
        if ((form.orderType == 5 && form.tradeType == 0) || CondOrderCodes::isUSOption(form.stockItem))
            view.sessionRowShown = false;
    }
    // The stored permission survives only if the security still has such a session.
    form.allowGreyAfbf = g && (flag == u"2" || flag == u"4");
    form.isFillData = copy;
    return view;
}

CondOrder CondOrderPrefill::fromOrder(const UserTradeModel& order, int tradeType, int entrustType, bool supportAfBf,
                                      bool prePost)
{
    CondOrder c;
    c.set_stockname(order.stockName().toStdString());
    c.set_securitycode(order.stockCode().toStdString());
    c.set_buyorsell(order.entrustBs().toInt());
    // Grouping commas would make toInt fail and give 0, so "1,200" is first turned into "1200".
    c.set_volume(QString(order.entrustAmount()).remove(u',').toInt());
    c.set_condpricetype(1);
    c.set_condprice(order.entrustPrice().toStdString());
    c.set_condtype("1");
    c.set_cond1type("1");
    // The trigger and the order price are the same value, so the order is placed at the price that
    // sets it off.
    c.set_cond1value(order.entrustPrice().toStdString());
    // Both ways to a session flag are tied to a market; all other orders get "0", which apply
    // reads as not allowed.
    std::string flag = "0";
    if (tradeType == 0 && entrustType == 6)
        flag = "2";
    else if (tradeType == 2 && supportAfBf && prePost)
        flag = "4";
    c.set_entrustflag(flag);
    return c;
}
