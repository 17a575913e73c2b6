// Fuzz target: the CCASS screens' readings of their answers. The first input byte picks the
// answer (and, in its upper bits, the interface language); the rest is its wire bytes:
//   0  AllBrokerCodeNameListResponse   the participant directory, then a search and look-ups
//   1  trend answers                   10078, 10079 and 10084 answers for the trend model, each
//                                      preceded by a two-byte big-endian length
//   2  ShareholdingData                a holdings row
//   3  Broker                          a holder row
//   4  Change                          a ranking row of a holding change
//   5  Concentration                   a ranking row of a concentration change
//   6  holding history answers         a first page and a next page of 10073 for the history
//                                      list, each preceded by a two-byte big-endian length; then
//                                      the chart's layout, crosshair, cells and values
//   7  BrokerShareholdingPageResponse  a participant's holdings page, taken as page 0 and as the
//                                      next page, then every cell and every local sort
//   8  BrokerShareholdingTopListResponse  a participant's top-five history (10074) after one byte
//                                      of ranking type, laid out on a chart and hovered
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "analysis/model/ccass/QVHoldingHistoryChartModel.h"
#include "analysis/model/ccass/QVHoldingHistoryPageModel.h"
#include "analysis/model/ccass/QVParticipantHistoryChartLayout.h"
#include "analysis/model/ccass/QVParticipantHistoryModel.h"
#include "analysis/model/ccass/QVParticipantHoldingStockModel.h"
#include "analysis/model/ccass/QVParticipantSearchModel.h"
#include "analysis/model/ccass/QVRankingModel.h"
#include "analysis/model/ccass/QVStockQueryHistoricalTrendChartModel.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

namespace {

// The next length-prefixed part of the input.
QByteArray ccassFuzzPart(const QByteArray& bytes, qsizetype* at)
{
    // With fewer than two bytes left the result is empty and the cursor stays put, so later calls
    // also return empty parts and a lone trailing byte is ignored. Short inputs therefore still
    // reach every callback, just with empty answers.
    if (*at + 2 > bytes.size())
        return {};
    // The quint8 casts matter because at() returns char, which may be signed: a byte of 0x80 or
    // more would otherwise turn the length negative. The bytes 0x01 0x2C give 300.
    const int n = (quint8(bytes.at(*at)) << 8) | quint8(bytes.at(*at + 1));
    *at += 2;
    // mid() cuts at the end of the data, so a length of 300 with 10 bytes left yields 10.
    // Advancing by the real size rather than by n keeps the cursor from passing bytes.size().
    const QByteArray part = bytes.mid(*at, n);
    *at += part.size();
    return part;
}

} // namespace

// No result is compared here: values are computed and discarded, so a failure shows only as a
// crash or a sanitizer report. Cases that need a request id install a sender that records the id
// instead of sending, then hand the answer straight to the callback.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    // The low four bits pick the case and the next two the language; the top two bits have no
    // effect. For example 0x26 is 38, giving kind 6 and language 2.
    const int kind = data[0] % 16;
    // The configuration is shared by all runs in the process, so the language is set for each
    // non-empty input; otherwise a result could depend on the input before it.
    QVClientConfig::shareClientConfig().setLocalizedType((data[0] / 16) % 4);
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    switch (kind) {
    case 0: {
        // This handle is shared too, unlike the models in the other cases, which are locals that
        // start fresh on each run.
        QVCountingQueryParticipantHandle& h = QVCountingQueryParticipantHandle::shareHandle();
        h.participantListCallback(
            qvfuzz::answerNotification(bytes, AllBrokerCodeNameListResponse(), CommonTools::generalRequestID(&h)));
        for (const auto& e : h.participants()) {
            (void)QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(e.code);
            (void)QVCountingQueryParticipantHandle::searchWithParticipantString(e.name.left(3), 100);
        }
        (void)QVCountingQueryParticipantHandle::searchWithParticipantString(QString::fromUtf8(bytes.left(8)), 100);
        // Clears the shared directory so that the next input doesn't search this one's
        // participants and a crash can be reproduced from its input alone.
        QVCountingQueryParticipantHandle::resetForTesting();
        break;
    }
    case 1: {
        QVStockQueryHistoricalTrendChartModel model;
        // Ids are kept by message type because three different answers follow. A repeated request
        // of one type replaces the earlier id, and a type never requested yields an empty id from
        // value().
        QHash<quint32, QString> ids;
        // The sender has to be in place before the stock is selected, or the ids of requests sent
        // during the selection would be missed.
        model.setSender([&](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                            const QString& id) { ids.insert(type, id); });
        model.selectStockItem(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")),
                              QDate(2025, 12, 16));
        // One cursor runs through all three parts, so their order is fixed. The bytes 00 02 AA BB
        // 00 01 CC give a two-byte rank, a one-byte top and an empty price.
        qsizetype at = 0;
        const QByteArray rank = ccassFuzzPart(bytes, &at);
        const QByteArray top = ccassFuzzPart(bytes, &at);
        const QByteArray price = ccassFuzzPart(bytes, &at);
        model.pbRequestChartInfoCallback(
            qvfuzz::answerNotification(rank, ShareBrokerTopListResponse(), ids.value(ShareBrokerTopListRequestMsgType)));
        model.pbRequestTop5DataCallback(
            qvfuzz::answerNotification(top, ShareConcentrationListResponse(), ids.value(ShareConcentrationListRequestMsgType)));
        model.pbRequestStockItemPriceDataCallback(
            qvfuzz::answerNotification(price, HqHistoryQueryKlineResponse(), ids.value(HqHistoryQueryDayKlineListRequestMsgType)));
        // Called directly, so the timer's work runs without an event loop and after all three
        // answers have been delivered.
        model.timerEvent();
        break;
    }
    case 2: {
        ShareholdingData m;
        if (m.ParseFromArray(bytes.constData(), int(bytes.size())))
            (void)QVParticipantHoldingStockModel::modelWithData(m);
        break;
    }
    case 3: {
        Broker m;
        if (m.ParseFromArray(bytes.constData(), int(bytes.size())))
            (void)QVParticipantModel::modelWithBroker(m);
        break;
    }
    case 4: {
        Change m;
        if (m.ParseFromArray(bytes.constData(), int(bytes.size()))) {
            // The parsed change count is fed back through both setters, so they too receive text
            // taken from the input.
            QVRankingModel r = QVRankingModel::modelWithChange(m);
            r.setHollowPrice(r.changeCount());
            r.setShortSellShares(r.changeCount());
        }
        break;
    }
    case 5: {
        Concentration m;
        if (m.ParseFromArray(bytes.constData(), int(bytes.size())))
            (void)QVRankingModel::modelWithConcentration(m);
        break;
    }
    case 6: {
        QVHoldingHistoryPageModel page;
        QString id;
        // One variable holds just the newest id, so each request must be answered before the next
        // one is made.
        page.setSender([&](quint32, const google::protobuf::Message&, const QString& sent) { id = sent; });
        // A fixed day keeps the outcome independent of the date on which the fuzzer runs.
        page.setTodayProvider([] { return QStringLiteral("2025-12-31"); });
        page.setPair(QStringLiteral("00700.HK"), QStringLiteral("10000"), QStringLiteral("C00019"));
        qsizetype at = 0;
        const QByteArray first = ccassFuzzPart(bytes, &at);
        const QByteArray next = ccassFuzzPart(bytes, &at);
        page.requestHoldingList(false);
        page.historyListCallBack(qvfuzz::answerNotification(first, BrokerShareholdingListResponse(), id));
        page.requestHoldingList(true);
        page.historyListCallBack(qvfuzz::answerNotification(next, BrokerShareholdingListResponse(), id));
        QVHoldingHistoryChartModel chart;
        chart.setChartSize(600, 300);
        chart.setHoldingList(QVHoldingHistoryChartModel::sortedByDate(page.holdList()));
        // The offsets are the start, a point further on and the last full 600-wide window. A
        // document narrower than that makes the last one negative: a width of 450 gives -150.
        for (double x : {0.0, 800.0, chart.documentWidth() - 600}) {
            // Layout comes first for each offset, since visiblePoints() takes no offset of its own
            // and relies on what was laid out.
            if (!chart.layoutVisible(x, 600))
                continue;
            (void)chart.bars(x, 600);
            (void)chart.closeLine(x, 600);
            for (double y : {77.0, 150.0, 262.0})
                (void)chart.levelAt(y);
            for (const QVHoldingHistoryChartModel::Point& p : chart.visiblePoints())
                (void)chart.snapAt(p.x, x);
        }
        for (const Shareholding& r : page.holdList()) {
            (void)QVHoldingHistoryPageModel::valueTexts(&r);
            for (const QString& column : QVHoldingHistoryPageModel::columnIdentifiers())
                (void)QVHoldingHistoryPageModel::cellText(r, column);
        }
        break;
    }
    case 7: {
        QVParticipantSearchModel model;
        QString id;
        model.setSender([&](quint32, const google::protobuf::Message&, const QString& requestId) { id = requestId; });
        // No request is made explicitly: the id used next can only come from one sent while the
        // date is being set, and otherwise stays empty.
        model.setSearchDateWithDateString(QStringLiteral("2025/12/16"));
        model.pbRequestHoldingsData(qvfuzz::answerNotification(bytes, BrokerShareholdingPageResponse(), id));
        // If this sends nothing, id keeps its old value and the same page is delivered again under
        // the first id.
        model.loadMoreData();
        model.pbRequestHoldingsData(qvfuzz::answerNotification(bytes, BrokerShareholdingPageResponse(), id));
        // cellText() is asked only for rows that exist, while selectedStockOfRow(0) below is
        // called even when the list is empty.
        for (const auto& column : QVParticipantSearchModel::defaultColumns()) {
            for (int row = 0; row < model.dataArr().size(); ++row)
                (void)model.cellText(column.identifier, row);
            (void)QVParticipantSearchModel::sorted(model.dataArr(), column.identifier, true);
        }
        (void)model.selectedStockOfRow(0);
        break;
    }
    case 8: {
        QVParticipantHistoryModel model;
        QString id;
        model.setSender([&](QVSocketManager::Connection, quint32, const google::protobuf::Message&,
                            const QString& requestId) { id = requestId; });
        model.setParticipantDate(QVParticipantModel::participantWithCode(QStringLiteral("C00019"), QString(), QString()),
                                 QDate(2024, 5, 10));
        // The cast keeps the remainder within 0 to 2; a signed 0x80 would give -128 % 3 = -2. An
        // empty payload leaves the model's own index in place.
        if (!bytes.isEmpty())
            model.setCurrentTypeIndex(quint8(bytes.at(0)) % 3);
        // The type byte is skipped here; for an empty payload mid(1) is simply empty.
        model.pbRequestChartInfoCallback(
            qvfuzz::answerNotification(bytes.mid(1), BrokerShareholdingTopListResponse(), id));
        QVParticipantHistoryChartLayout layout;
        // The layout takes its type from the model, so both agree on the ranking being drawn.
        layout.setDrawType(model.currentTypeIndex());
        layout.setSize(QSizeF(740, 300));
        layout.reloadDataWithModelArr(model.lineRefs(), model.dateArr());
        // (The value labels measure text, which needs a GUI application: left out here.)
        (void)layout.monthMarks();
        // The positions lie left of the 740-wide chart, just inside each edge, in the middle and
        // far to the right. Divided by 3 they also serve as heights, from about -1.7 to 667
        // against a height of 300, so both clamps get values beyond either end.
        for (double x : {-5.0, 0.5, 370.0, 739.5, 2000.0}) {
            const qsizetype index = layout.dateIndexForX(layout.clampedX(x));
            layout.applyHoverValues(index);
            (void)layout.valueTipText(layout.clampedY(x / 3));
        }
        model.recoverHoldingPercent();
        model.threeSecondEvent();
        break;
    }
    // Kinds 9 to 15 end here without reading the payload.
    default:
        break;
    }
    return 0;
}
