/*
 * Settles from plain values whether an order click goes on, stops or asks something first; the
 * functions keep no state, so each answer depends only on its arguments. The agreement part reads
 * the server's answer first, and the page's messages count only after sameOrigin, which itself
 * builds on linkUsable. The short-selling and attached-order parts read a State that the caller
 * must fill afresh for the click.
 */
#include "trade/model/gates/QVOrderGateRules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QVariantMap>

// ---------------------------------------------------------------------- overnight agreement

QVOvernightAgreementRules::Result QVOvernightAgreementRules::judgeAnswer(bool transportOk, const QJsonValue& answer)
{
    const Result stop{Verdict::Stop, QString::fromUtf8(kQueryFailed)};
    if (!transportOk || !answer.isObject() || answer.toObject().isEmpty())
        return stop;
    const QJsonObject object = answer.toObject();
    // Qt's conversions turn a missing or wrongly typed value into an empty object or text, so a
    // malformed envelope ends in Stop without separate checks. A respCode sent as a number also
    // reads as empty text and stops.
    const QJsonObject ro = object.value(u"ro").toObject();
    if (ro.isEmpty() || ro.value(u"respCode").toString() != u"0000")
        return stop;
    const QJsonArray states = object.value(u"data").toObject().value(u"signStatus").toArray();
    for (const QJsonValue& v : states) {
        const QJsonObject e = v.toObject();
        if (e.value(u"bizType").toString() != kBizType)
            continue;
        // Signed may arrive as a bool, as the text "true" or "1", or as the number 1. Other
        // values, such as 0, "TRUE" or null, count as unsigned.
        const QJsonValue signedValue = e.value(u"signStatus");
        const bool isSigned = signedValue.isBool() ? signedValue.toBool()
                                                   : (signedValue.toString() == u"true" || signedValue.toString() == u"1"
                                                      || signedValue.toInt() == 1);
        // The first entry of the wanted bizType decides; later ones are not read.
        return {isSigned ? Verdict::Go : Verdict::ShowAgreement, QString()};
    }
    // The server lists nothing to sign for the overnight session.
    return {Verdict::Go, QString()};
}

bool QVOvernightAgreementRules::linkUsable(const QString& link)
{
    // QUrl lower-cases the scheme, so "HTTPS" passes the comparison below.
    const QUrl url(link.trimmed());
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"https" || url.scheme() == u"http");
}

bool QVOvernightAgreementRules::sameOrigin(const QString& pageUrl, const QString& configuredLink)
{
    // Both sides must be web addresses with a host: a scheme-relative or scheme-less text has no
    // origin of its own, and either order of the two addresses gives the same answer.
    if (!linkUsable(pageUrl) || !linkUsable(configuredLink))
        return false;
    const QUrl page(pageUrl.trimmed()), link(configuredLink.trimmed());
    // One default port serves both sides because the schemes must match anyway: an https address
    // without a port agrees with one that names 443.
    const int defaultPort = link.scheme() == u"https" ? 443 : 80;
    return page.scheme() == link.scheme() && page.host().compare(link.host(), Qt::CaseInsensitive) == 0
           && page.port(defaultPort) == link.port(defaultPort);
}

QVOvernightAgreementRules::Bridge QVOvernightAgreementRules::bridgeMessage(const QVariant& message,
                                                                          const QString& pageUrl,
                                                                          const QString& configuredLink)
{
    // The origin is tested before the content is read, so a message from another page can neither
    // sign nor refuse.
    if (!sameOrigin(pageUrl, configuredLink))
        return Bridge::Ignore;
    const QVariantMap m = message.toMap();
    if (m.value(QStringLiteral("type")).toString() != kBridgeType)
        return Bridge::Ignore;
    const QString status = m.value(QStringLiteral("data")).toMap().value(QStringLiteral("status")).toString();
    if (status == u"SUCCESS")
        return Bridge::Signed;
    if (status == u"FAILED" || status == u"CANCEL")
        return Bridge::Refused;
    return Bridge::Ignore;
}

// ---------------------------------------------------------------------- ticket prompts

bool QVTicketPromptRules::auctionBuyToCoverHint(const State& s)
{
    return s.isBuy && s.dealDire == u"3" && s.entrustType == 1;
}

QVTicketPromptRules::ShortVerdict QVTicketPromptRules::shortSelling(const State& s)
{
    // A sell out of a long position (0) only closes it, so no short prompt applies.
    if (!s.marketSupportsShort || s.stockShortType == 0 || s.isBuy)
        return {};
    const bool hk = s.tradeType == 0;
    const bool typeShortable = s.entrustType == 0 || s.entrustType == 2;
    // Adding to a short position already held skips the risk confirmation; only the stops remain.
    if (s.stockShortType == 1) {
        if (!s.supportShortDeal)
            return {Short::NotShortable, {}};
        if (hk && !typeShortable)
            return {Short::HkTypeAlert, {}};
        return {};
    }
    // No position: this sell opens a short position.
    if (!s.supportShortDeal)
        return {Short::NotShortable, {}};
    if (hk) {
        // The missing right is reported before an unsuitable order type, so only one prompt
        // appears.
        if (!s.hkShortRight)
            return {Short::HkNotOpened, {}};
        if (!typeShortable)
            return {Short::HkTypeAlert, {}};
        return {Short::RiskConfirm, QStringLiteral("您正在进行沽空.")};
    }
    if (s.tradeType == 2) {
        QString q = s.quantityText;
        q.remove(u',');
        bool okQ = false, okA = false;
        const double quantity = q.toDouble(&okQ);
        const double available = s.shortOpenAvailable.toDouble(&okA);
        // An unreadable available quantity counts as 0. With 500 available, a quantity of 100 asks
        // for confirmation and 600 gets no prompt here.
        if (okQ && quantity <= (okA ? available : 0))
            return {Short::RiskConfirm, s.isUSOption ? QStringLiteral("您正在进行期权沽空.") : QStringLiteral("您正在进行沽空.")};
    }
    return {};
}

// ---------------------------------------------------------------------- attached orders

bool QVAttachedOrderRules::allowed(const State& s)
{
    if (!typeMayCarryLegs(s.entrustType))
        return false;
    if (s.showType != 0)
        return true;
    // Legs go with orders that open or add to a position: a buy while flat or long, a sell while
    // flat or short on margin. A buy that covers a short gets none.
    if (s.marketSupportsShort) {
        if (s.isBuy)
            return s.positionStatus == 0 || s.positionStatus == 1;
        return (s.positionStatus == 0 || s.positionStatus == 2) && s.isMargin;
    }
    return s.isBuy;
}

bool QVAttachedOrderRules::sideSupports(const State& s, bool clickedBuy)
{
    if (s.marketSupportsShort) {
        if (!typeMayCarryLegs(s.entrustType))
            return false;
        if (clickedBuy)
            return s.positionStatus == 0 || s.positionStatus == 1;
        return (s.positionStatus == 0 || s.positionStatus == 2) && s.isMargin;
    }
    if (clickedBuy)
        return true;
    QString sell = s.maxSellNum;
    // Without this, "1,200" would fail to parse, read as 0 and let the sell through as if nothing
    // were held.
    sell.remove(u',');
    return sell.trimmed().isEmpty() || sell.toDouble() == 0;
}

bool QVAttachedOrderRules::needsSideConfirm(const State& s, bool checked, bool clickedBuy)
{
    // Style 0 is not asked, because allowed() has already weighed its side.
    return s.showType != 0 && checked && !sideSupports(s, clickedBuy);
}

QSize QVAttachedOrderRules::cardSize(int showType, bool checked)
{
    if (showType == 1)
        return {430, 310};
    return {checked ? 410 : 180, 310};
}

int QVAttachedOrderRules::formWidth(bool fastTrade, bool reattach, int ticketWidth, int crossLineX)
{
    // A ticket 640 wide with the cross line at 400 leaves 240; a line beyond the ticket gives 0,
    // not a negative width.
    if (fastTrade && !reattach)
        return std::max(0, ticketWidth - crossLineX);
    return kFormWidth;
}
