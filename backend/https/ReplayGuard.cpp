/*
 * Refuses a signed form that came before, by looking its key up in m_seen and storing it when the
 * form is taken. check() is the way in: it sweeps out expired entries from time to time, then
 * judges a form by its ts and nonce, or by path and signature when it has neither. m_seen answers
 * for all owners at once, while each owner's queue tells which entries to drop first. An entry
 * therefore has to enter and leave both together, which remember() and forgetOne() see to.
 */
#include "backend/https/ReplayGuard.h"

#include <QSet>

#include <algorithm>

namespace backend {

// Paths are compared whole and case-sensitively, so a variant with a trailing slash counts as
// changing something. In check() this matters only to forms with neither ts nor nonce.
const QSet<QString>& ReplayGuard::readOnlyPaths()
{
    // The calls that only read: a form of one of them sent again answers the same again. Any
    // other call (one added later included) is taken to change something.
    static const QSet<QString> reads = {
        QStringLiteral("/acl/biz/whiteList/check/batch"), QStringLiteral("/api/v1/hqzt/holdings/quotes"),
        QStringLiteral("/app/config/info/main"), QStringLiteral("/app/config/systemCurrentTime"),
        QStringLiteral("/app/config/update-check"), QStringLiteral("/ccass/formchangestock/queryFormSimilarStock"),
        QStringLiteral("/cms/content/stockNewsV6"), QStringLiteral("/cms/iisnews/queryInfo"),
        QStringLiteral("/cms/stock-event/remind-list"), QStringLiteral("/condstock/common/check"),
        QStringLiteral("/condstock/common/queryTriggerEntrust"), QStringLiteral("/config/config-file/pc/f10-nav/v1"),
        QStringLiteral("/config/conn-point/query"), QStringLiteral("/config/switch-hq/check/pc/v1"),
        QStringLiteral("/dict/country/getTelCodeListV2"),
        QStringLiteral("/hq/future/queryAllFuturesMainContractMonthAndYear"),
        QStringLiteral("/hq/querySecurityChanges"), QStringLiteral("/hqPermission/aggregation"),
        QStringLiteral("/infomine/queryDividendsNew"), QStringLiteral("/keypoint/query"),
        QStringLiteral("/kh/npu-quote-stmt/popup-info/us-stock"), QStringLiteral("/margin/queryMarginRatio/batch"),
        QStringLiteral("/member/ext/myInfo"), QStringLiteral("/memberStockAlias/query"),
        QStringLiteral("/memberStockPickPlan/cloudSync/queryList"), QStringLiteral("/memberpref/batchQueryPref"),
        QStringLiteral("/memberpref/queryGraphIndex"), QStringLiteral("/memberpref/queryPref"),
        QStringLiteral("/pdp/ad/images"), QStringLiteral("/pdp/tip/position/all"),
        QStringLiteral("/protocol/queryProtocolSignStatus"),
        QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport"), QStringLiteral("/qvst-stock/checkLogin"),
        QStringLiteral("/qvst-stock/checkPreEntrust"), QStringLiteral("/qvst-stock/queryHistoryDeliverList/v2"),
        QStringLiteral("/qvst-stock/queryHistoryEntrustList/v2"), QStringLiteral("/qvst-stock/queryHoldsList/v2"),
        QStringLiteral("/qvst-stock/queryRealDeliverList/v2"), QStringLiteral("/qvst-stock/queryRealEntrustList/v2"),
        QStringLiteral("/selectionStock/forecastSimilarLine"), QStringLiteral("/stareChange/list"),
        QStringLiteral("/stareChange/option/list"), QStringLiteral("/stock-ext/queryCustomerInfo"),
        QStringLiteral("/stock-ext/queryDerivativesTypeList"), QStringLiteral("/stock-ext/queryLastDayEntrustList"),
        QStringLiteral("/stock-ext/queryStockDataByType"), QStringLiteral("/stock-ext/queryTradePermission"),
        QStringLiteral("/stock-ext/sellShort/stockInfo"), QStringLiteral("/stock/queryHoldingsAndMarketValue"),
        QStringLiteral("/stock/queryTradeDateRange"), QStringLiteral("/stock/queryTradeList"),
        QStringLiteral("/todoRecord/queryList"), QStringLiteral("/widget/forecast/volume"),
    };
    return reads;
}

void ReplayGuard::forgetOne(Owner& owner)
{
    const Entry& e = owner.order.front();
    const auto it = m_seen.constFind(e.key);
    // Erased only while the stored time is this entry's own, so that dropping an old entry cannot
    // take away a newer one under the same key.
    if (it != m_seen.constEnd() && it.value() == e.expiresMs)
        m_seen.erase(it);
    owner.order.pop_front();
}

void ReplayGuard::forget(Owner& owner, qint64 nowMs, qsizetype keep)
{
    // Looks at the front only. The queue is in order of arrival, not of expiry (24 hours for a
    // form without a nonce, 10 to 20 minutes for one with it), so an expired entry can stay behind
    // a longer-lived one, and check() finds it until it goes.
    while (!owner.order.empty() && (owner.order.front().expiresMs <= nowMs || qsizetype(owner.order.size()) > keep))
        forgetOne(owner);
}

void ReplayGuard::remember(const QString& ownerKey, const QByteArray& key, qint64 expiresMs, qint64 nowMs)
{
    // The reference stays valid to the end, as nothing below adds or erases an owner; those left
    // empty go in check()'s sweep.
    Owner& owner = m_owners[ownerKey];
    forget(owner, nowMs, m_share - 1); // the owner's own oldest make room for it
    if (m_seen.size() >= kMaxRemembered) {
        // All owners together at the bound: the one holding the most gives its oldest.
        Owner* most = &owner;
        // Walks over all owners for each form remembered at the bound. With the default share, 16
        // owners with full queues reach it (16 x 16384 = 262144).
        for (Owner& o : m_owners)
            if (o.order.size() > most->order.size())
                most = &o;
        if (!most->order.empty())
            forgetOne(*most);
    }
    m_seen.insert(key, expiresMs);
    owner.order.push_back(Entry{key, expiresMs});
}

std::optional<QString> ReplayGuard::check(const QString& path, const QJsonObject& base, const QString& sign, qint64 nowMs,
                                          const QString& owner)
{
    // At most once a minute, or at once when the wall clock was set back, which would otherwise
    // put the next sweep off until it caught up.
    if (nowMs - m_sweptMs >= 60 * 1000 || nowMs < m_sweptMs) {
        // Now and then what expired of every owner goes, and the owners left with nothing.
        m_sweptMs = nowMs;
        for (auto it = m_owners.begin(); it != m_owners.end();) {
            forget(it.value(), nowMs, m_share);
            it = it->order.empty() ? m_owners.erase(it) : std::next(it);
        }
    }
    const QString ts = base.value(u"ts").toVariant().toString();
    const QString nonce = base.value(u"nonce").toString();
    // One of the two is enough to be held to both: a form with a ts but no nonce is refused as
    // malformed, not treated as an older client's.
    if (!ts.isEmpty() || !nonce.isEmpty()) {
        bool ok = false;
        const qint64 at = ts.toLongLong(&ok);
        if (!ok || nonce.isEmpty() || nonce.size() > 128)
            return QStringLiteral("the form's ts or nonce is malformed");
        // Comes before the key is stored, so the expiry below is bounded: a form signed 10 minutes
        // ahead is remembered for 20 minutes and 1 ms, and at that moment the window begins to
        // refuse it.
        if (at < nowMs - kWindowMs || at > nowMs + kWindowMs)
            return QStringLiteral("the form was signed outside the accepted time window");
        // The owner is not part of the key, so a nonce is refused whoever sent it first. The
        // prefixes "n:" and "s:" keep nonces and signatures apart in the one table.
        const QByteArray key = "n:" + nonce.toUtf8();
        if (m_seen.contains(key))
            return QStringLiteral("the form's nonce came before");
        // Remembered until a form of that moment is refused by the window anyway.
        remember(owner, key, std::max(at, nowMs) + kWindowMs + 1, nowMs);
        return std::nullopt;
    }
    if (!changes(path))
        return std::nullopt;
    const QByteArray key = "s:" + path.toUtf8() + ' ' + sign.toLatin1();
    if (m_seen.contains(key))
        return QStringLiteral("the same signed form came before");
    // Reached only by forms that are taken: a refused repeat does not prolong the 24 hours, which
    // run from the first one.
    remember(owner, key, nowMs + kLegacyMemoryMs, nowMs);
    return std::nullopt;
}

} // namespace backend
