// Fuzz target: the warrant screens' server answers and saved plan records.
//
// The first byte picks the input: 0 a screening answer (HqWarrantsPickerQueryListResponse) given
// to the result list as a fresh screen and then as an ordered refresh, 1 a warrant detail answer
// (HqWarrantDataResponse) after a screen of its own codes, 2 a plan record (JSON) restored into
// the condition menu. The list must keep its two lists in step (an ordered answer never changes
// the code count) and its window inside them; a restored menu always packs 24 keys, and packing
// is stable when the packed record is restored again.
//
// 3 the stock page's related-warrants panel: one byte of flags (bit 0 level-2 user, bit 1 an
// error code on the answers), then HqWarrantDataResponse wire bytes each preceded by a two-byte
// big-endian length: the first list page (70), the next page (level 2) and a refresh (71), then a
// StatisticsNotify and an OrderBookNotify pushed to the table. Every cell is read and the rows are
// re-sorted by every column; the panel never holds a row twice, a refresh never adds rows and a
// re-sort keeps the same rows.
// 4 the warrant screener's header feed: one byte of flags (the underlying and the page's market
// and security type), then length-prefixed wire bytes of the basic quote (HqBasicDataVo, 31),
// a StatisticsNotify push (taken at once and again within the push interval) and the call/put
// ratio answer (HqWarrantTypeRatioResponse, 10067). The day's range text always reads
// "low ~ high" around the low part's length.
#include "analysis/model/warrant/QVFastWarrantListModel.h"
#include "analysis/model/warrant/QVFastWarrantPanelModel.h"
#include "analysis/model/warrant/QVWarrantMenuState.h"
#include "analysis/model/warrant/QVWarrantStrategyFeed.h"
#include "analysis/model/warrant/QVWarrantStrategyTableModel.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <memory>

namespace {

class FixedGrid : public QVMarketListGrid {
public:
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {0, 25}; }
};

PBResponse answerOf(const QString& id, const google::protobuf::Message& payload)
{
    PBResponse r;
    r.set_requestid(id.toStdString());
    qv::QVAnyPacking::pack(payload, r.mutable_payload());
    return r;
}

// An answer whose payload holds the given wire bytes under the message's type (bytes that do not
// parse reach the model as they would from the server).
PBResponse rawAnswerOf(const QString& id, const QByteArray& wire, const google::protobuf::Message& type, int code)
{
    PBResponse r;
    r.set_requestid(id.toStdString());
    r.set_responsecode(code);
    r.mutable_payload()->set_type_url("type.googleapis.com/" + type.GetDescriptor()->full_name());
    r.mutable_payload()->set_value(wire.toStdString());
    return r;
}

// The next length-prefixed part of the input.
QByteArray warrantFuzzPart(const QByteArray& bytes, qsizetype* at)
{
    if (*at + 2 > bytes.size())
        return {};
    const int n = (quint8(bytes.at(*at)) << 8) | quint8(bytes.at(*at + 1));
    *at += 2;
    const QByteArray part = bytes.mid(*at, n);
    *at += part.size();
    return part;
}

// A message of the wire bytes whose code field, when empty, is given the code (so that the model
// takes it as being about its security); null when the bytes do not parse.
template <typename M>
std::unique_ptr<M> withCode(const QByteArray& wire, const QString& code, std::string* (M::*mutableCode)())
{
    auto m = std::make_unique<M>();
    if (!m->ParseFromArray(wire.constData(), int(wire.size())))
        return nullptr;
    std::string* field = (m.get()->*mutableCode)();
    if (field->empty())
        *field = code.toStdString();
    return m;
}

QSet<const void*> rowSet(const QList<QVFastWarrantPanelModel::Row>& rows)
{
    QSet<const void*> out;
    for (const auto& r : rows)
        out.insert(r.get());
    return out;
}

void relatedWarrantsPanel(const QByteArray& body)
{
    const quint8 flags = body.isEmpty() ? 0 : quint8(body.at(0));
    const bool lv2 = flags & 1;
    const int code = (flags & 2) ? 1 : 0;
    qsizetype at = 1;
    const QByteArray first = warrantFuzzPart(body, &at);
    const QByteArray next = warrantFuzzPart(body, &at);
    const QByteArray refresh = warrantFuzzPart(body, &at);
    const QByteArray quotePush = warrantFuzzPart(body, &at);
    const QByteArray bookPush = warrantFuzzPart(body, &at);
    {
        QVFastWarrantListModel table;
        QVFastWarrantPanelModel panel(table);
        FixedGrid grid;
        table.setGrid(&grid);
        table.setLv2Provider([lv2] { return lv2; });
        panel.setLv2Provider([lv2] { return lv2; });
        if (table.columnInfoes().isEmpty()) {
            QList<QVariantMap> columns;
            for (const char* c : {"num", "securityCode", "name", "lastPrice", "highAndLowLimited", "highAndLow", "status",
                                  "warrantType", "strikePrice", "recoveryPrice", "dueDate", "exchangePrice", "exchangeRate",
                                  "issuer", "delta", "bidPrice", "askPrice", "bidVol", "askVol", "volume", "turnover"})
                columns << QVariantMap{{QStringLiteral("identifier"), QString::fromLatin1(c)}};
            table.setColumnInfoes(columns);
        }
        QString listId, refreshId;
        panel.setRequestSender([&](int, int type, const google::protobuf::Message&, const QString& id) {
            (type == QVFastWarrantPanelModel::kListRequest ? listId : refreshId) = id;
        });
        panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000")));
        const auto checkRows = [&] {
            if (rowSet(panel.modelsMrr()).size() != panel.modelsMrr().size())
                std::abort(); // a warrant listed twice keeps one row
        };
        panel.pbWarrantListCallback(rawAnswerOf(listId, first, HqWarrantDataResponse(), code));
        checkRows();
        if (lv2) {
            table.loadMoreBlock();
            panel.pbWarrantListCallback(rawAnswerOf(listId, next, HqWarrantDataResponse(), code));
            checkRows();
            panel.refreshDetailData();
        }
        const qsizetype rows = panel.modelsMrr().size();
        panel.pbRefreshWarrantDetailListCallBack(rawAnswerOf(refreshId, refresh, HqWarrantDataResponse(), code));
        if (panel.modelsMrr().size() != rows)
            std::abort(); // a refresh never adds rows
        checkRows();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        table.setDataArrM(panel.modelsMrr());
        const QString rowCode = rows > 0 ? panel.modelsMrr().first()->stockModel()->securityCode() : QString();
        if (const auto push = withCode<StatisticsNotify>(quotePush, rowCode, &StatisticsNotify::mutable_stockcode))
            table.subcribePushCallbackWithNotify(*push);
        if (const auto push = withCode<OrderBookNotify>(bookPush, rowCode, &OrderBookNotify::mutable_stockcode))
            table.subOneLvPushCallBack(*push);
        table.selectionDidChange({0});
        QColor color;
        for (qint64 row = 0; row < std::min<qint64>(rows, 30); ++row)
            for (qint64 column = 0; column < table.columnInfoes().size(); ++column)
                (void)table.cellText(column, row, &color);
        const QSet<const void*> held = rowSet(panel.modelsMrr());
        for (const QVariantMap& column : table.columnInfoes()) {
            for (const bool ascending : {true, false}) {
                table.sortDescriptorsDidChange(column.value(QStringLiteral("identifier")).toString(), ascending);
                panel.sortDataSource();
                if (rowSet(panel.modelsMrr()) != held || panel.modelsMrr().size() != rows)
                    std::abort(); // a re-sort keeps the same rows
                (void)panel.rowIndexForStock(panel.selectItem());
            }
        }
    }
    QVDataCenter::resetForTesting();
}

void screenerFeed(const QByteArray& body)
{
    const quint8 flags = body.isEmpty() ? 0 : quint8(body.at(0));
    static const char* const underlyings[][2] = {{"00700.HK", "10000"}, {"HSI.HK", "10001"}, {"AAPL", "20000"}, {"600000.SH", "10000"}};
    const auto& u = underlyings[flags % 4];
    const QString code = QString::fromLatin1(u[0]);
    qsizetype at = 1;
    const QByteArray quote = warrantFuzzPart(body, &at);
    const QByteArray pushed = warrantFuzzPart(body, &at);
    const QByteArray ratio = body.mid(at);
    {
        QVWarrantStrategyFeed feed;
        QDateTime now(QDate(2026, 12, 21), QTime(2, 0), QTimeZone::utc());
        feed.delayModel().setClock([&now] { return now; });
        feed.setMarketType((flags / 4) % 3);
        feed.setStockType((flags / 16) % 2 ? 4 : 0);
        feed.setBaseQuoteSender([](const QString&, const QString&, const QString&) {});
        feed.setSubscribeSender([](const QString&, const QString&, bool) {});
        QString ratioId;
        feed.setRequestSender([&](int, int type, const google::protobuf::Message&, const QString& id) {
            if (type == QVWarrantStrategyFeed::kRatioRequest)
                ratioId = id;
        });
        feed.headerBlock = [](const QVWarrantStrategyFeed::Header& h) {
            if (h.waveText && (h.lowLength > h.waveText->size() || h.waveText->mid(h.lowLength, 3) != u" ~ "))
                std::abort(); // the high part starts 3 characters after the low one
        };
        feed.queryCurrentStockData(QVStockItem::itemWithCode(code, QStringLiteral("U"), QString::fromLatin1(u[1])), true);
        if (const auto vo = withCode<HqBasicDataVo>(quote, code, &HqBasicDataVo::mutable_securitycode))
            feed.chartDataHandlerDidRecvStockDetailReqId(nullptr, *vo, QStringLiteral("fuzz__1"));
        auto any = std::make_shared<google::protobuf::Any>();
        if (const auto push = withCode<StatisticsNotify>(pushed, code, &StatisticsNotify::mutable_stockcode))
            any->PackFrom(*push);
        else {
            any->set_type_url("type.googleapis.com/" + StatisticsNotify::descriptor()->full_name());
            any->set_value(pushed.toStdString());
        }
        const QVNotification notification(
            QString(), nullptr, {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBAnyPtr(any))}});
        now = now.addSecs(1);
        feed.pushCallback(notification);
        feed.pushCallback(notification); // within the interval: a rewrite is left pending
        now = now.addSecs(1);
        feed.delayModel().delaySelector();
        feed.requestWarrantTypeRate();
        feed.pbWarrantTypeRateCallback(qvfuzz::answerNotification(ratio, HqWarrantTypeRatioResponse(), ratioId));
        if (feed.stockEntity())
            for (const int pageType : {0, 4})
                (void)QVWarrantStrategyFeed::headerFor(*feed.stockEntity(), pageType);
        feed.marketOpenTypeChanged(flags % 3);
    }
    QVDataCenter::resetForTesting();
}

void checkLists(const QVWarrantStrategyTableModel& list)
{
    if (list.dataArrM().size() > list.onlyCodesNamesArr().size() && !list.onlyCodesNamesArr().isEmpty())
        std::abort();
    const auto w = list.lastRefRange();
    if (!w.isNone() && (w.length > QVWarrantStrategyTableModel::kWindowMax || w.end() > list.onlyCodesNamesArr().size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size < 1)
        return 0;
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);
    HqPickerConditionVo kinds;
    kinds.set_key("warrantTypeList");
    const QVStockItem item = QVStockItem::itemWithCode<QVStockItem>("00700.HK", "U", "10000");
    switch (data[0] % 5) {
    case 0: {
        HqWarrantsPickerQueryListResponse answer;
        if (!answer.ParseFromArray(body.constData(), int(body.size())))
            return 0;
        QVWarrantStrategyTableModel list(true);
        FixedGrid grid;
        list.setGrid(&grid);
        list.setLv2Provider([] { return true; });
        list.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        list.filtrateWithConditions({kinds}, item);
        const QString id = CommonTools::generalRequestID(&list);
        list.requestWarrantDataCallback(answerOf(id, answer));
        checkLists(list);
        const qsizetype codes = list.onlyCodesNamesArr().size();
        list.requestWarrantDataCallback(answerOf(id + QVWarrantStrategyTableModel::kOrderedSuffix, answer));
        if (list.onlyCodesNamesArr().size() != codes)
            std::abort();
        checkLists(list);
        break;
    }
    case 1: {
        HqWarrantDataResponse answer;
        if (!answer.ParseFromArray(body.constData(), int(body.size())))
            return 0;
        QVWarrantStrategyTableModel list(true);
        FixedGrid grid;
        list.setGrid(&grid);
        list.setLv2Provider([] { return false; });
        list.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        list.filtrateWithConditions({kinds}, item);
        HqWarrantsPickerQueryListResponse codes;
        for (const auto& vo : answer.data())
            codes.add_stockcode()->set_securitycode(vo.securitycode());
        const QString id = CommonTools::generalRequestID(&list);
        list.requestWarrantDataCallback(answerOf(id, codes));
        for (const QString& suffix : {QString(), QVWarrantStrategyTableModel::kBmpSuffix, QVWarrantStrategyTableModel::kSortedRefSuffix})
            list.pbRefWarrantDetailListCallBack(answerOf(id + suffix, answer));
        checkLists(list);
        for (qint64 row = 0; row < list.dataArrM().size() && row < 30; ++row)
            for (const char* column : {"status", "warrantType", "strikePrice", "issuer", "nearUpperStrike", "delta"})
                (void)list.tableCellText(QString::fromLatin1(column), row);
        break;
    }
    case 3:
        relatedWarrantsPanel(body);
        break;
    case 4:
        screenerFeed(body);
        break;
    case 2: {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        if (!doc.isObject())
            return 0;
        QVWarrantMenuState menu;
        menu.applyPlan(doc.object());
        const QJsonObject packed = menu.packagePlan("00700.HK", "n", {"1"});
        if (packed.size() != 24)
            std::abort();
        QVWarrantMenuState again;
        again.applyPlan(packed);
        if (again.packagePlan("00700.HK", "n", {"1"}) != packed)
            std::abort();
        (void)menu.warrantConditions();
        break;
    }
    }
    return 0;
}
