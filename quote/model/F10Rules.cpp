/*
 * Builds the request parameters, page addresses and header texts of the company-data pages from a
 * security and its quote, and decides which addresses are acceptable. The functions keep no state
 * and can be called in any order. The three address builders concatenate strings without parsing
 * them; QUrl is used just for the checks on scheme, host, port and file type. headerTexts is the
 * one with real branching: a missing previous close, the window kind and the sign of the change
 * all alter its result.
 */
#include "quote/model/F10Rules.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"

#include <QUrlQuery>

#include <cmath>

namespace qv::f10 {

F10Node F10Node::fromJson(const QJsonObject& o)
{
    // A missing key or a value that is not a string becomes a null string, which nodeTitle relies
    // on to show "--".
    const auto text = [&o](const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isString() ? v.toString() : QString();
    };
    return {text("code"), text("name"), text("name_en"), text("name_hk"), text("type"), text("url")};
}

QJsonObject navParameters(const QVStockItem& stock)
{
    QJsonObject p;
    // Market 1 counts whatever the stock type; in markets 0 and 2 just stock type 4 gets an entry.
    // For the rest the object stays empty.
    if (stock.marketType() == 1)
        p.insert(QStringLiteral("type"), QStringLiteral("AGT"));
    else if (stock.stockType() == 4 && stock.marketType() == 0)
        p.insert(QStringLiteral("type"), QStringLiteral("ETF_HK"));
    else if (stock.stockType() == 4 && stock.marketType() == 2)
        p.insert(QStringLiteral("type"), QStringLiteral("ETF_US"));
    // Added only beside a type: dataType alone would make the object non-empty and so cause
    // parameters to be sent.
    if (!p.isEmpty() && !stock.dataType().isEmpty())
        p.insert(QStringLiteral("dataType"), stock.dataType());
    return p;
}

QString nodeTitle(const F10Node& node, qint64 localizedType)
{
    // There is no fallback to another language: a null English name gives "--" even when the
    // simplified name is present.
    const QString t = localizedType == 1 ? node.nameHK : localizedType == 2 ? node.nameEn : node.name;
    return t.isNull() ? QStringLiteral("--") : t;
}

QString tabPageAddress(const F10Node& node, const QVStockItem& stock)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the code is
    // not taken for a placeholder. The node's url must not have a query yet, since "?" is always
    // added.
    return node.url + QStringLiteral("?securityCode=%1&dataType=%2").arg(stock.securityCode(), stock.dataType());
}

bool hasPath(const QVariantMap& path)
{
    return !path.isEmpty();
}

QString webPageAddress(const QString& configuredBase, const QString& defaultBase, const QVStockItem& stock,
                       const QVariantMap& path)
{
    QString address = configuredBase.isEmpty() ? defaultBase : configuredBase;
    // The order matters: path, then query, then fragment. With firstLevelPath "x" the address ends
    // in "/financial-analysis?securityCode=...&dataType=...&reportType=x#financial-statements".
    if (hasPath(path))
        address += QLatin1String(kFinancePath);
    address += QStringLiteral("?securityCode=%1&dataType=%2").arg(stock.securityCode(), stock.dataType());
    if (hasPath(path))
        address += QStringLiteral("&reportType=%1#financial-statements").arg(path.value(QStringLiteral("firstLevelPath")).toString());
    return address;
}

HeaderTexts headerTexts(const QVStockModel* m, const QVStockItem& stock, bool newWindow)
{
    HeaderTexts h;
    const QString shown = stock.codeShowed();
    // The quote's name (in the interface language), the security's own until the quote has one.
    const QString name = m && !m->name().isEmpty() ? m->name() : stock.name();
    // An empty shown code hides the name too. Otherwise the web window shows code and name, the
    // tabbed window the name alone.
    if (newWindow)
        h.name = shown.isEmpty() ? QStringLiteral("-- --") : shown + u' ' + name;
    else
        h.name = shown.isEmpty() ? QStringLiteral("--") : name;
    const double pre = m ? qv::textDoubleValue(m->preClosePrice()) : 0;
    double change = m ? qv::textDoubleValue(m->highAndLow()) : 0;
    double last = m ? qv::textDoubleValue(m->lastPrice()) : 0;
    // Without a previous close there is nothing to measure a change from, so it is zeroed. The
    // tabbed window still shows the last price; the web window shows zero.
    if (pre == 0) {
        change = 0;
        if (newWindow)
            last = 0;
    }
    // Zero here equals pre, so the colour stays flat. Using the last price that the tabbed window
    // keeps would colour it as a rise.
    const double compared = pre == 0 ? 0 : last;
    // The percent change as a percentage with two decimals (the snapshot may carry the bare number).
    QString percent = m ? m->highAndLowLimited() : QString();
    // "1.234" becomes "1.23%"; text that already ends in "%" is kept as it is, and empty text
    // stays empty.
    if (!percent.isEmpty() && !percent.endsWith(u'%'))
        percent = QString::number(qv::textDoubleValue(percent), 'f', 2) + u'%';
    QString priceText, changeText;
    const qint64 type = stock.stockType();
    if (newWindow && (type == 1000 || type == 1002)) {
        // ceil rounds towards positive infinity: 12.1 gives 13, -3.7 gives -3. The sign and arrow
        // below use the unrounded change, so 0.2 shows as "+1".
        priceText = QString::number(qint64(std::ceil(last)));
        changeText = QString::number(qint64(std::ceil(change)));
    } else {
        // The change in the price's decimals (a change below a dollar is not a price below one).
        qint64 digits = 2;
        priceText = KLineCommon::floatPriceToString(last, stock.marketType(), type, stock.securityCode(), &digits);
        changeText = QString::number(change, 'f', int(digits));
    }
    // The sign of the change alone picks arrow and prefix; a negative number already carries its
    // minus. A change of 1.5 with percent "1.2" and two decimals reads "+1.50 +1.20%".
    if (change > 0) {
        changeText = u'+' + changeText;
        percent = u'+' + percent;
        priceText += QStringLiteral("↑");
    } else if (change < 0) {
        priceText += QStringLiteral("↓");
    } else if (!std::isnan(change)) {
        // An unchanged price overrides whatever percent the quote sent. A change that is not a
        // number skips this and keeps the quote's text.
        percent = QStringLiteral("0.00%");
    }
    h.compared = compared;
    h.preClose = pre;
    h.price = priceText;
    h.change = changeText + u' ' + percent;
    // A security that cannot be traded is grey whatever its price did. Without a model both
    // compared values are 0 and the colour is flat.
    if (m && !m->canTrade())
        h.colour = HeaderTexts::Colour::Grey;
    else
        h.colour = compared > pre ? HeaderTexts::Colour::Rise
                   : compared < pre ? HeaderTexts::Colour::Fall
                                    : HeaderTexts::Colour::Flat;
    return h;
}

DelayButton delayButton(qint64 marketType, bool canReadLv2, bool displayUSMarket)
{
    // Market 0 depends on canReadLv2 alone and market 2 on displayUSMarket alone. Elsewhere the
    // button is hidden, though an image name is still filled in.
    if (marketType == 0)
        return {!canReadLv2, QStringLiteral("QVCommon_ref")};
    if (marketType == 2)
        return {!displayUSMarket, QStringLiteral("QVTrade_Yan")};
    return {false, QStringLiteral("QVTrade_Yan")};
}

bool isOpenableAddress(const QString& address)
{
    // Strict parsing refuses malformed text instead of repairing it, and the host test drops forms
    // such as "https:" with nothing behind.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"https" || scheme == u"http");
}

bool isSameOrigin(const QUrl& page, const QUrl& configured)
{
    // Default ports are filled in, so "https" with no port equals port 443. Path and query play no
    // part, and an empty configured address matches no page.
    return page.isValid() && configured.isValid() && !configured.host().isEmpty() &&
           page.scheme().toLower() == configured.scheme().toLower() &&
           page.host().toLower() == configured.host().toLower() &&
           page.port(page.scheme() == u"https" ? 443 : 80) == configured.port(configured.scheme() == u"https" ? 443 : 80);
}

bool isPDFURLString(const QString& address)
{
    if (address.isEmpty())
        return false;
    const QUrl url(address);
    if (!url.isValid())
        return false;
    // Only the path is examined, so ".pdf" in a query does not count. The dot must follow the last
    // slash: "/a.PDF" passes, "/a.pdf/view" does not.
    const QString path = url.path();
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= 0 && dot > path.lastIndexOf(u'/') && path.mid(dot + 1).toLower() == u"pdf";
}

QString readerShareAddress(const QString& address, const QString& languageCode)
{
    // The "&lang=" test also makes a repeated call harmless: an address that already went through
    // comes back unchanged.
    if (address.isEmpty() || isPDFURLString(address) || address.contains(QStringLiteral("&lang=")))
        return address;
    return address + QStringLiteral("&lang=%1").arg(languageCode);
}

} // namespace qv::f10
