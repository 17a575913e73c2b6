// Fuzz target: what the message centre and the stock page's notice banner take from the servers.
//
// The first input byte picks how the rest is read:
//   0  a "/pdp/ad/images" answer (JSON text): every notice of "data" read into a banner record
//      and its display period checked against a few clocks
//   1  a page answer of request 12: the rest split at the first zero byte into the echoed
//      request id and the MsgRecordListResponse bytes, taken by the message centre's state
//      after a refresh and a pull; the state's list and offset must stay consistent
#include "fuzz/FuzzSupport.h"
#include "proto/watchlist_alert.pb.h"
#include "ui/dialogs/QVBannerInfo.h"
#include "ui/dialogs/QVMessageCentreState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void bannerAnswer(const QByteArray& raw)
{
    const QJsonDocument doc = QJsonDocument::fromJson(raw);
    const QJsonValue data = doc.object().value(u"data");
    const QJsonArray list = data.isArray() ? data.toArray() : QJsonArray{doc.object()};
    for (const QJsonValue& v : list) {
        const QVBannerInfo info = QVBannerInfo::fromJson(v.toObject());
        for (double now : {0.0, 1765000000.0, 1e300}) {
            QString failure;
            const bool shown = QVBannerInfo::isInPeriod(info.beginTime, info.endTime, now, &failure);
            if (shown && !failure.isEmpty())
                __builtin_trap(); // a shown notice never carries a failure
        }
        (void)QVBannerInfo::timeStampSeconds(info.bannerId);
    }
}

void pageAnswer(const QByteArray& raw)
{
    const qsizetype cut = raw.indexOf('\0');
    const QString id = QString::fromUtf8(cut < 0 ? raw : raw.left(cut));
    MsgRecordListResponse response;
    if (cut >= 0)
        (void)response.ParseFromArray(raw.constData() + cut + 1, int(raw.size() - cut - 1));
    QList<InternalMsg> page;
    for (const InternalMsg& m : response.data())
        page << m;
    qv::MessageCentreState state;
    const auto refresh = state.beginRefresh(true);
    (void)state.takePage(id, 0, page);
    (void)state.takePage(QStringLiteral("o_1") + refresh.tag, 0, page);
    if (state.offset() != state.messages().size())
        __builtin_trap();
    if (const auto next = state.beginNextPage()) {
        (void)state.takePage(id, 0, page);
        (void)state.takePage(QStringLiteral("o_1") + next->tag, 0, page);
    }
    // At most the refresh's page and one pulled page: never a page twice.
    if (state.offset() != state.messages().size() || state.messages().size() > 2 * page.size())
        __builtin_trap();
    (void)qv::MessageCentreState::tagOf(id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray raw = qvfuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0)
        bannerAnswer(raw);
    else
        pageAnswer(raw);
    return 0;
}
