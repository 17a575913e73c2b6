#pragma once

// Fixtures of the market list tests: a grid that reports a chosen visible range and counts its
// redraws, a clock moved by hand, requests captured instead of sent, and answers built as the
// socket layer hands them over.
#include "core/common/CommonTools.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <memory>
#include <vector>

namespace marketlisttest {

class FakeGrid : public QVMarketListGrid {
public:
    qv::marketlist::RowRange visible{0, 20};
    QList<qint64> selection;
    bool drawing = false;
    bool inWindow = true;
    int reloads = 0;
    int limitedReloads = 0;

    qv::marketlist::RowRange rowsInVisibleRect() const override { return visible; }
    void reloadData() override { ++reloads; }
    void reloadVisibleLimited() override { ++limitedReloads; }
    QList<qint64> selectedRowIndexes() const override { return selection; }
    void setSelectedRowIndexes(const QList<qint64>& rows) override { selection = rows; }
    bool qvIsDrawing() const override { return drawing; }
    bool isInVisibleWindow() const override { return inWindow; }
};

struct ManualClock {
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    void advanceMs(qint64 ms) { now = now.addMSecs(ms); }
    DelayTimeModel::Clock clock()
    {
        return [this] { return now; };
    }
};

// Fires a delay whose fire date has come on the manual clock.
inline bool fireIfDue(DelayTimeModel& delay, const ManualClock& clock)
{
    if (!delay.isDelaying() || delay.fireDate() > clock.now)
        return false;
    delay.delaySelector();
    return true;
}

struct Sent {
    int connection = 0;
    int type = 0;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

// Installs a capturing sender on a list.
inline void capture(QVBaseMarketListModel& list, std::vector<Sent>* sent)
{
    list.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

template <class T>
const T& as(const Sent& s)
{
    return static_cast<const T&>(*s.message);
}

inline std::vector<Sent> ofType(const std::vector<Sent>& sent, int type)
{
    std::vector<Sent> out;
    for (const Sent& s : sent)
        if (s.type == type)
            out.push_back(s);
    return out;
}

inline PBResponse answer(const QString& requestId, const google::protobuf::Message* payload, int code = 0)
{
    PBResponse r;
    r.set_requestid(requestId.toStdString());
    r.set_responsecode(code);
    if (payload)
        qv::QVAnyPacking::pack(*payload, r.mutable_payload());
    return r;
}

// A list answer of codes ("00700.HK" style) with one data type.
inline HqPublicQueryListResponse listOf(const QStringList& codes, const QString& dataType = QStringLiteral("10000"))
{
    HqPublicQueryListResponse out;
    for (const QString& c : codes) {
        auto* vo = out.add_stockcode();
        vo->set_securitycode(c.toStdString());
        vo->set_datatype(dataType.toStdString());
    }
    out.set_totalcount(std::to_string(codes.size()));
    return out;
}

inline QStringList hkCodes(int n, int from = 0)
{
    QStringList out;
    for (int i = from; i < from + n; ++i)
        out << QStringLiteral("%1.HK").arg(10000 + i, 5, 10, QLatin1Char('0'));
    return out;
}

// The codes a detail request asks for, in order.
inline QStringList detailCodes(const Sent& s)
{
    QStringList out;
    const auto& m = as<HqRealTimeQueryDetailListRequest>(s);
    for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(m.securitycodes())).array())
        out << v.toObject().value(u"securityCode").toString();
    return out;
}

inline void setHkLevel(const char* level)
{
    UserModel::currentUser().marketPermission().hkPermission = QString::fromLatin1(level);
}

// A list of the given type fed with a list answer of the codes; requests are captured.
struct LoadedList {
    std::unique_ptr<QVBaseMarketListModel> list = std::make_unique<QVBaseMarketListModel>();
    FakeGrid grid;
    ManualClock clock;
    std::vector<Sent> sent;

    LoadedList(qint64 listType, const QStringList& codes, const QString& dataType = QStringLiteral("10000"))
    {
        list->setGrid(&grid);
        list->setClock(clock.clock());
        capture(*list, &sent);
        list->setStockListType(listType);
        list->requestStockFundationInfoList();
        if (!sent.empty() && sent.back().type == 10103) {
            const auto payload = listOf(codes, dataType);
            list->pbRequestStockFundationInfoListCallback(answer(sent.back().id, &payload));
        }
    }
    const Sent* last(int type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    int count(int type) const { return int(ofType(sent, type).size()); }
};

} // namespace marketlisttest
