/*
 * Answers which funds belong to a security and adds invented fund figures to quotes, deriving
 * membership, weight and figures from text hashes instead of stored data. One socket handler is
 * new; the other two wrap the handler already registered for their message type, passing requests
 * on to it and replacing or extending its answers. Installation therefore has to come after the
 * list and detail handlers are registered. The market check and the fund lists share one
 * selection, so they agree on which markets have funds.
 */
#include "backend/news/RelatedEtfHandlers.h"

#include "backend/FixedHash.h"
#include "backend/BackendServer.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QDate>
#include <QDebug>

namespace backend {

namespace {

QString etfText(const std::string& s) { return QString::fromStdString(s); }
std::string etfStd(const QString& s) { return s.toStdString(); }

bool isRelatedUnderlying(const SimSecurity& s)
{
    // The fund types 10002 and 20002 are not among these, so a fund asked for its own related
    // funds gets two empty lists.
    return s.dataType == u"10000" || s.dataType == u"20000" || s.dataType == u"30000";
}

// Refusals are ordinary answers with code 1 and no payload; the reason goes both to the log and to
// the client.
SocketService::Answer etfRefused(const QString& why)
{
    qWarning().noquote() << "related ETF request refused:" << why;
    SocketService::Answer a;
    a.code = 1;
    a.message = why;
    return a;
}

QString fixedTwo(double v) { return QString::number(v, 'f', 2); }

} // namespace

namespace relatedetf {

// The lists hold addresses of the market's securities, not copies, so they are usable only while
// those objects stay in place. Their order is that of the securities list.
RelatedFunds relatedFunds(BackendServer& server, const SimSecurity& underlying)
{
    RelatedFunds out;
    if (!isRelatedUnderlying(underlying))
        return out;
    for (const SimSecurity& s : server.market().securities()) {
        if (s.coming)
            continue;
        const bool hk = s.dataType == u"10002";
        const bool us = s.dataType == u"20002";
        // The hash of fund and parent together decides membership: remainder 0 drops the pair, 1
        // and 2 keep it. One fund can thus belong to some parents and not to others.
        if ((!hk && !us) || fixedTextHash(s.code + u'|' + underlying.code) % 3 == 0)
            continue;
        (hk ? out.hk : out.us).append(&s);
    }
    return out;
}

QString weightOf(const SimSecurity& parent, const SimSecurity& fund)
{
    // Ranges from 0.05 to 12.04, never zero: a remainder of 734 gives 7.34 + 0.05 = "7.39". Each
    // weight is drawn on its own, so a parent's weights do not add up to 100.
    return fixedTwo(double(fixedTextHash(parent.code + u'/' + fund.code) % 1200) / 100.0 + 0.05);
}

} // namespace relatedetf

void installRelatedEtfHandlers(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    // The handlers keep this pointer after the function returns, so the server must outlive them.
    BackendServer* srv = &server;

    sockets.registerHandler(HqPublicCheckRelatedEtfRequestMsgType, [srv](const SocketService::Request& r) {
        const auto req = r.envelope ? qv::QVAnyPacking::unpackAs<HqPublicCheckRelatedEtfRequest>(r.envelope->payload())
                                    : std::nullopt;
        if (!req)
            return etfRefused(QStringLiteral("10153 without HqPublicCheckRelatedEtfRequest"));
        auto out = std::make_shared<HqPublicCheckRelatedEtfResponse>();
        // An unknown code is no error here: the answer goes out with no market types.
        if (const SimSecurity* s = srv->market().find(etfText(req->securitycode()))) {
            const relatedetf::RelatedFunds funds = relatedetf::relatedFunds(*srv, *s);
            QStringList markets;
            if (!funds.hk.isEmpty())
                markets << QStringLiteral("HK");
            if (!funds.us.isEmpty())
                markets << QStringLiteral("US");
            // HK comes first by default; for a security of market 2 the pair becomes US, HK. A
            // single entry is unaffected.
            if (s->market == 2)
                std::reverse(markets.begin(), markets.end());
            for (const QString& m : markets)
                out->add_markettypes(etfStd(m));
        }
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    // The related lists are answered here; every other list by the market lists.
    const SocketService::Handler lists = sockets.handler(HqPublicQueryListRequestMsgType);
    // The earlier handler was copied out before this registration, so the lambda can still reach
    // it and does not call itself.
    sockets.registerHandler(HqPublicQueryListRequestMsgType, [srv, lists](const SocketService::Request& r) {
        const auto req = r.envelope ? qv::QVAnyPacking::unpackAs<HqPublicQueryListRequest>(r.envelope->payload())
                                    : std::nullopt;
        const QString market = req ? etfText(req->markettype()) : QString();
        const QString type = req ? etfText(req->type()) : QString();
        // An unreadable request leaves both texts empty and fails this test, so beyond it req and
        // r.envelope are known to be set.
        const bool related = (type == u"23" && (market == u"HK" || market == u"ASHARE")) || (type == u"30" && market == u"US");
        if (!related) {
            if (lists)
                return lists(r);
            return etfRefused(QStringLiteral("10103 without a list handler"));
        }
        const SimSecurity* s = srv->market().find(etfText(req->issuercode()));
        if (!s)
            return etfRefused(QStringLiteral("10103 related funds of an unknown code"));
        const relatedetf::RelatedFunds funds = relatedetf::relatedFunds(*srv, *s);
        // Sorted as the market lists sort: ask them for the funds' order by the same key.
        const auto order = [&](const QList<const SimSecurity*>& pool, const char* fundType) {
            QList<const SimSecurity*> sorted = pool;
            // Without a list handler, the funds keep the order in which they were selected.
            if (!lists || pool.isEmpty())
                return sorted;
            HqPublicQueryListRequest all;
            // The first digit of the fund type picks the list: "10002" asks for HK type 2, "20002"
            // for US type 7.
            all.set_markettype(fundType[0] == '1' ? "HK" : "US");
            all.set_type(fundType[0] == '1' ? "2" : "7");
            all.set_orderby(req->orderby());
            all.set_order(req->order());
            // The envelope is copied so that the caller's request stays unchanged. The copy must
            // live until the call below returns, as the inner request only points to it.
            PBRequest envelope = *r.envelope;
            qv::QVAnyPacking::pack(all, envelope.mutable_payload());
            SocketService::Request inner = r;
            inner.envelope = &envelope;
            const SocketService::Answer answer = lists(inner);
            const auto* whole = dynamic_cast<const HqPublicQueryListResponse*>(answer.payload.get());
            if (!whole)
                return sorted;
            // Walks the market list's answer in its order and keeps the codes found in the pool,
            // which filters out unrelated funds.
            sorted.clear();
            for (const HqSecurityCodeVO& vo : whole->stockcode())
                for (const SimSecurity* f : pool)
                    if (f->code == etfText(vo.securitycode()))
                        sorted.append(f);
            return sorted;
        };
        auto out = std::make_shared<HqPublicQueryListResponse>();
        const auto add = [](google::protobuf::RepeatedPtrField<HqSecurityCodeVO>* to, const QList<const SimSecurity*>& list) {
            for (const SimSecurity* f : list) {
                HqSecurityCodeVO* vo = to->Add();
                vo->set_securitycode(etfStd(f->code));
                vo->set_datatype(etfStd(f->dataType));
            }
        };
        add(out->mutable_relatedetfcode()->mutable_hkstockcode(), order(funds.hk, "10002"));
        add(out->mutable_relatedetfcode()->mutable_usstockcode(), order(funds.us, "20002"));
        out->set_totalcount(std::to_string(funds.hk.size() + funds.us.size()));
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    // Quotes of a parent's funds carry the fund figures and the parent's weight.
    const SocketService::Handler details = sockets.handler(HqRealTimeQueryDetailListRequestMsgType);
    sockets.registerHandler(HqRealTimeQueryDetailListRequestMsgType, [srv, details](const SocketService::Request& r) {
        if (!details)
            return etfRefused(QStringLiteral("10104 without a detail handler"));
        // The earlier handler builds the full quotes first; what follows edits its payload in
        // place.
        SocketService::Answer answer = details(r);
        const auto req = r.envelope
                             ? qv::QVAnyPacking::unpackAs<HqRealTimeQueryDetailListRequest>(r.envelope->payload())
                             : std::nullopt;
        auto* out = dynamic_cast<HqRealTimeQueryDetailListResponse*>(answer.payload.get());
        const SimSecurity* parent = req ? srv->market().find(etfText(req->parentcode())) : nullptr;
        // Without a known parent code, or with another kind of payload, the answer passes through
        // untouched.
        if (!out || !parent)
            return answer;
        // Generic because the HK and US entries are different message types with the same
        // accessors used here.
        const auto fill = [&](auto* vo) {
            const HqBasicDetailVo& b = vo->hqbasicdetailvo();
            const SimSecurity* fund = srv->market().find(etfText(b.securitycode()));
            if (!fund || (fund->dataType != u"10002" && fund->dataType != u"20002"))
                return;
            vo->mutable_hqbasicdetailvo()->set_weight(etfStd(relatedetf::weightOf(*parent, *fund)));
            const quint32 h = fixedTextHash(fund->code);
            HqRelatedEtfDetailVo* d = vo->mutable_hqrelatedetfdetailvo();
            d->set_securitycode(b.securitycode());
            d->set_name(b.name());
            d->set_lastprice(b.lastprice());
            d->set_precloseprice(b.precloseprice());
            d->set_highandlow(b.highandlow());
            d->set_highandlowlimited(b.highandlowlimited());
            d->set_datatype(b.datatype());
            d->set_turnover(b.turnover());
            d->set_volume(b.volume());
            d->set_totalmarketcap(b.totalmarketcap());
            d->set_status(b.status());
            d->set_dividendratio(etfStd(fixedTwo(double(h % 600) / 100.0)));
            // The remainder is made signed before subtracting, since unsigned arithmetic would
            // wrap below zero: 300 - 800 = -500 gives "-5.00". The range is -8.00 to 7.99.
            d->set_onemonthperformancerolling(etfStd(fixedTwo(double(int(h % 1600) - 800) / 100.0)));
            // The shifts here and below take other bits of the same hash, so the figures of one
            // fund do not simply follow each other.
            d->set_threemonthperformancerolling(etfStd(fixedTwo(double(int((h >> 4) % 3000) - 1500) / 100.0)));
            d->set_ytdperformancerolling(etfStd(fixedTwo(double(int((h >> 8) % 5000) - 2000) / 100.0)));
            // The remainder is taken before 5 is added, giving 50 million up to 50.04 billion.
            d->set_aum(etfStd(fixedTwo(double(5 + (h >> 12) % 5000) * 1e7)));
            d->set_expenseratio(etfStd(fixedTwo(double(5 + (h >> 3) % 95) / 100.0)));
            static const char* const kIssuers[] = {"Harbour Crest Asset Management", "Northlight Funds",
                                                   "Jadeway Investments", "Summit Arc Capital"};
            d->set_issuer(kIssuers[h % 4]);
            // Days stop at 28 so that the date is valid in every month; years run from 2004 to
            // 2021. A hash of 1000 gives 2014/08/02.
            d->set_fundinceptiondate(etfStd(QDate(2004 + int(h % 18), 1 + int((h >> 5) % 12), 1 + int((h >> 9) % 28))
                                                .toString(QStringLiteral("yyyy/MM/dd"))));
        };
        for (int i = 0; i < out->hqhkdetailvo_size(); ++i)
            fill(out->mutable_hqhkdetailvo(i));
        for (int i = 0; i < out->hqusdetailvo_size(); ++i)
            fill(out->mutable_hqusdetailvo(i));
        return answer;
    });
}

} // namespace backend
