/*
 * Turns the records of the IPO lists into the text and colour tone of a single cell, chosen by
 * column id. The three cell functions compare the id with the columns they know and return at the
 * first match; an id none of them matches ends in an empty text with the third member false.
 * Missing values become "--" or "-" here, so the lists need no check of their own. No state is
 * kept, and a result depends on the arguments and the current language alone.
 */
#include "analysis/model/ipo/QVIpoCellTexts.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "proto/ipo.pb.h"

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// A change in percent as the other lists show one: a rise with its "+".
QString ipoPercentText(const QString& value)
{
    // The trimmed copy serves the tests, while the text shown keeps the value as it came. "3.5"
    // and "+3.5" both give "+3.5%", "-2" gives "-2%" and "0" gives "0%".
    const QString v = value.trimmed();
    const bool rise = !v.startsWith(u'+') && qv::textDoubleValue(v) > 0;
    return (rise ? QStringLiteral("+") : QString()) + value + u'%';
}

// The empty case is taken out first, as it would otherwise show a bare "%".
QVIpoCellText percent(const QString& value)
{
    if (value.isEmpty())
        return {QStringLiteral("--"), QVIpoTextTone::Unchanged};
    return {ipoPercentText(value), QVIpoCellTexts::toneOfSign(value)};
}

} // namespace

QString QVIpoCellTexts::unempty(const QString& s) { return s.isEmpty() ? QStringLiteral("--") : s; }

QString QVIpoCellTexts::operationName(const QString& status)
{
    if (status == u"1")
        return QVLocalizedString(QStringLiteral("认购"));
    if (status == u"2")
        return QVLocalizedString(QStringLiteral("撤销"));
    if (status == u"4")
        return QVLocalizedString(QStringLiteral("待认购"));
    if (status == u"10")
        return QVLocalizedString(QStringLiteral("暗盘交易"));
    return QStringLiteral("-");
}

// Holds the same four codes that operationName() has a name for; a code added to one belongs in
// the other, or a named operation would appear in the plain tone.
bool QVIpoCellTexts::operationIsEffective(const QString& status)
{
    const int v = qv::textIntValue(status);
    return v == 1 || v == 2 || v == 4 || v == 10;
}

QVIpoCellText QVIpoCellTexts::recentCell(const StockIpoVo& r, const QString& id, int row, bool inWatchlist)
{
    // The watchlist tone marks the code and name cells; the other columns do not depend on
    // inWatchlist.
    const QVIpoTextTone identity = inWatchlist ? QVIpoTextTone::Watchlist : QVIpoTextTone::Plain;
    if (id == u"num")
        return {QString::number(row + 1)};
    if (id == u"securityCode")
        return {unempty(CommonTools::rangeOfString(text(r.securitycode()))), identity};
    if (id == u"name")
        return {unempty(text(r.name())), identity};
    if (id == u"operation")
        return {operationName(text(r.status())),
                operationIsEffective(text(r.status())) ? QVIpoTextTone::Effect : QVIpoTextTone::Plain};
    // Low and high price form a range, "3.5" and "4.2" giving "3.5-4.2"; each end gets its own
    // placeholder when empty.
    if (id == u"issuePrice")
        return {unempty(text(r.lowprice())) + u'-' + unempty(text(r.highpirce()))};
    if (id == u"EntranceFee")
        return {unempty(text(r.lowestfee()))};
    if (id == u"perCount")
        return {QString::number(r.lotsize())};
    if (id == u"subscribeDeadline")
        return {unempty(text(r.biddeadlinenew()))};
    if (id == u"ColID_DisSubscribeDeadline")
        return {unempty(text(r.duration()))};
    if (id == u"PublicDate")
        return {unempty(text(r.resultdate()))};
    if (id == u"listingDate")
        return {unempty(text(r.listeddate()))};
    // An empty text here means that a prospectus path exists, and "-" that there is none.
    if (id == u"Prospectus")
        return {r.prospectuspath().empty() ? QStringLiteral("-") : QString()};
    return {QString(), QVIpoTextTone::Unchanged, false};
}

QString QVIpoCellTexts::boardName(const QString& boardType)
{
    // A two-way choice: whatever is not "1000", an empty type included, takes the second name.
    return QVLocalizedString(boardType == u"1000" ? QStringLiteral("主板") : QStringLiteral("创业板"));
}

QString QVIpoCellTexts::deliveryStepName(int step)
{
    // Steps other than 1 and 2, 0 among them, show the placeholder.
    if (step == 1)
        return QVLocalizedString(QStringLiteral("已递表"));
    if (step == 2)
        return QVLocalizedString(QStringLiteral("通过聆讯"));
    return QStringLiteral("--");
}

QVIpoCellText QVIpoCellTexts::filedCell(const StockIpoDeliveryVo& r, const QString& id, int row)
{
    if (id == u"num")
        return {QString::number(row + 1)};
    if (id == u"name")
        return {unempty(text(r.companyname()))};
    // Despite its id this column shows the board, derived from the board type.
    if (id == u"industryName")
        return {boardName(text(r.boardtype()))};
    if (id == u"deliveryStep")
        return {deliveryStepName(r.deliverystep())};
    // For filed companies this column carries the application date; the other two lists put the
    // listing date under the same id.
    if (id == u"listingDate")
        return {unempty(text(r.applydate()))};
    if (id == u"Prospectus")
        return {r.prospectuspath().empty() ? QStringLiteral("-") : QString()};
    return {QString(), QVIpoTextTone::Unchanged, false};
}

QVIpoTextTone QVIpoCellTexts::toneOfSign(const QString& number)
{
    // Zero is neither above nor below, so it ends in Same.
    const double v = qv::textDoubleValue(number.trimmed());
    return v > 0 ? QVIpoTextTone::Rise : v < 0 ? QVIpoTextTone::Fall : QVIpoTextTone::Same;
}

QVIpoCellText QVIpoCellTexts::performanceCell(const HqStockIpoDetailVO& r, const QString& id, int row,
                                              bool inWatchlist)
{
    const QVIpoTextTone identity = inWatchlist ? QVIpoTextTone::Watchlist : QVIpoTextTone::Plain;
    if (id == u"num")
        return {QString::number(row + 1)};
    if (id == u"securityCode")
        return {unempty(CommonTools::rangeOfString(text(r.securitycode()))), identity};
    if (id == u"name")
        return {unempty(CommonTools::rangeOfString(text(r.securityname()))), identity};
    if (id == u"lastPrice") {
        if (r.lastprice().empty())
            return {QStringLiteral("--")};
        // The tone comes from the price change, not from the price: a price is positive and would
        // show as a rise even on a falling day.
        return {text(r.lastprice()), toneOfSign(text(r.highandlow()))};
    }
    if (id == u"highAndLowLimited") {
        if (r.highandlowlimited().empty())
            return {QStringLiteral("--")};
        // Uses the same change for its tone as the last price, so the two cells agree in colour.
        // The percent columns below are coloured by their own sign instead.
        return {ipoPercentText(text(r.highandlowlimited())), toneOfSign(text(r.highandlow()))};
    }
    if (id == u"issuePrice")
        return {unempty(text(r.issueprice()))};
    if (id == u"greyMktZdf")
        return percent(text(r.preipohighandlowlimited()));
    if (id == u"greyMktHighestZdf")
        return percent(text(r.preipohighandlowlimitedhighest()));
    if (id == u"firstDayZdf")
        return percent(text(r.highandlowlimitedfd()));
    if (id == u"firstOpenZdf")
        return percent(text(r.highandlowlimitedopenfd()));
    if (id == u"totalZdf")
        return percent(text(r.highandlowlimitedtotal()));
    if (id == u"listingDate")
        return {unempty(text(r.listingdate()))};
    if (id == u"totalMarketCap") {
        // A market value as the other lists show one: four figures and a unit ("569.6亿").
        const QString cap = text(r.totalmarketcap()).trimmed();
        // Tells a bare number from a text that already has a unit: "569.6亿" fails the conversion
        // and is shown as it came, while an empty value becomes "--".
        bool plain = false;
        const double value = cap.toDouble(&plain);
        return {plain ? KLineCommon::fourSignificantFigures(value) : unempty(cap)};
    }
    return {QString(), QVIpoTextTone::Unchanged, false};
}

QString QVIpoCellTexts::newsTitle(const CmsContentVo& item) { return unempty(text(item.title())); }

QString QVIpoCellTexts::newsDate(const CmsContentVo& item) { return unempty(text(item.releaseddate())); }
