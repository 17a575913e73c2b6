#pragma once

// Fixtures of the watchlist view feeds: a session with groups made from server records, an
// injected clock, captured requests and scheduled work, and a grid whose visible rows a test sets.
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/watchlist/model/WatchlistTestSupport.h"
#include "watchlist/model/QVWatchlistQuotes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimeZone>

#include <functional>

namespace watchlisttest {

// One captured request.
struct SentRequest {
    int connection = 0;
    int type = 0;
    QString id;
    QString codesText;
    QString hkNeedRealTimeNum;
    QDateTime at;
    QStringList codes() const
    {
        QStringList out;
        for (const QJsonValue& v : QJsonDocument::fromJson(codesText.toUtf8()).array())
            out << v.toObject().value(u"securityCode").toString();
        return out;
    }
    QString suffix() const { return qv::watchlistquotes::suffixOf(id); }
};

// Time moved by hand, captured requests, and scheduled actions run by hand.
struct FeedHarness {
    QDateTime t0 = QDateTime(QDate(2026, 12, 16), QTime(4, 0), QTimeZone::utc());
    qint64 ms = 0;
    QList<SentRequest> sent;
    struct Scheduled {
        double delay;
        QDateTime at;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    QList<Scheduled> scheduled;

    QDateTime now() const { return t0.addMSecs(ms); }
    void setSeconds(double s) { ms = qint64(s * 1000 + 0.5); }
    DelayTimeModel::Clock clock()
    {
        return [this] { return now(); };
    }
    qv::watchlistquotes::RequestSender sender()
    {
        return [this](int connection, int type, const google::protobuf::Message& message, const QString& id) {
            SentRequest r{connection, type, id, {}, {}, now()};
            if (const auto* m = dynamic_cast<const HqRealTimeQueryDetailRequest*>(&message)) {
                r.codesText = QString::fromStdString(m->securitycodes());
                r.hkNeedRealTimeNum = QString::fromStdString(m->hkneedrealtimenum());
            } else if (const auto* s = dynamic_cast<const HqRealTimeQuerySimplesRequest*>(&message)) {
                r.codesText = QString::fromStdString(s->securitycodes());
                r.hkNeedRealTimeNum = QString::fromStdString(s->hkneedrealtimenum());
            }
            sent << r;
        };
    }
    qv::watchlistquotes::Scheduler scheduler()
    {
        return [this](double delay, QObject* context, std::function<void()> action) {
            scheduled << Scheduled{delay, now().addMSecs(qint64(delay * 1000 + 0.5)), context, std::move(action)};
        };
    }
    // Runs every scheduled action due by the present time, in time order (new ones included).
    void runDue()
    {
        for (bool ran = true; ran;) {
            ran = false;
            qsizetype best = -1;
            for (qsizetype i = 0; i < scheduled.size(); ++i)
                if (scheduled[i].at <= now() && (best < 0 || scheduled[i].at < scheduled[best].at))
                    best = i;
            if (best >= 0) {
                const Scheduled s = scheduled.takeAt(best);
                if (s.context)
                    s.action();
                ran = true;
            }
        }
    }
    // Advances to a time, running what falls due on the way.
    void advanceTo(double seconds)
    {
        while (true) {
            qsizetype best = -1;
            for (qsizetype i = 0; i < scheduled.size(); ++i)
                if (scheduled[i].at <= t0.addMSecs(qint64(seconds * 1000 + 0.5)) &&
                    (best < 0 || scheduled[i].at < scheduled[best].at))
                    best = i;
            if (best < 0)
                break;
            ms = t0.msecsTo(scheduled[best].at);
            runDue();
        }
        setSeconds(seconds);
    }
    QList<SentRequest> sentOfType(int type) const
    {
        QList<SentRequest> out;
        for (const SentRequest& r : sent)
            if (r.type == type)
                out << r;
        return out;
    }
};

// A grid whose visible rows the test sets; it records redraws and selections.
struct FakeGrid : QVMarketListGrid {
    qint64 first = 0;
    qint64 length = 10;
    int reloads = 0;
    int visibleReloads = 0;
    QList<qint64> rowReloads;
    QList<qint64> selection;
    std::function<void(qint64)> onRowReload;
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {first, length}; }
    void reloadData() override { ++reloads; }
    void reloadVisibleLimited() override { ++visibleReloads; }
    void reloadRowLimited(qint64 row) override
    {
        rowReloads << row;
        if (onRowReload)
            onRowReload(row);
    }
    QList<qint64> selectedRowIndexes() const override { return selection; }
    void setSelectedRowIndexes(const QList<qint64>& rows) override { selection = rows; }
};

// A quote text as a number (list formatting may add decimals).
inline double num(const QString& text)
{
    return text.toDouble();
}

inline void setHkLevel(const char* level)
{
    UserModel::currentUser().marketPermission().hkPermission = QString::fromLatin1(level);
}

// Groups from server records: the all group first, then the others.
inline QVOptionalStocksManager& loadGroups(QVOptionalStocksManager& m, const QList<MemberOptStockGroup>& groups)
{
    OptStockGroupQueryResponse list;
    for (const MemberOptStockGroup& g : groups)
        *list.add_group() = g;
    m.pbGroupOptionalListCallBack(answer(&m, 138, &list, 0, "__query"));
    return m;
}

// The all group with n Hong Kong stocks "00001.HK".. and the given others.
inline MemberOptStockGroup allGroupOf(int hkCount, std::initializer_list<std::pair<const char*, const char*>> others = {})
{
    MemberOptStockGroup all = record("S0", "all", 1, "1", "0");
    for (int i = 1; i <= hkCount; ++i)
        addStock(all, QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')).toLatin1().constData(), "10000");
    for (const auto& [code, type] : others)
        addStock(all, code, type);
    return all;
}

// A 66 answer to a captured request.
inline std::shared_ptr<PBResponse> detailAnswer(const QString& requestId,
                                                const QList<std::pair<QString, QString>>& codeAndLast, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(requestId.toStdString());
    r->set_responsecode(code);
    r->set_requestmsgtype(static_cast<RequestMsgType>(66));
    HqDetailBySecurityCodesResponse payload;
    for (const auto& [c, last] : codeAndLast) {
        auto* vo = payload.add_data();
        vo->set_securitycode(c.toStdString());
        vo->set_lastprice(last.toStdString());
        vo->set_precloseprice("10.00");
    }
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return r;
}

} // namespace watchlisttest
