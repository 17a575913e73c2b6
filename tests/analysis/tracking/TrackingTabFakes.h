/*
 * Hands the tabs a set of service functions that read from and write to one FakeTracking object,
 * so a test steers a tab by changing fields and checks it by reading the records. A tab passes
 * each list it creates to prepareList, which points that list's own services at the same object.
 * Flags, securities and groups are looked up at call time, so changes made after a tab is built
 * count from the next call. The object must outlive the tabs and stay in place, because the
 * functions hold its address.
 */
#pragma once

// A fake back end for the smart tracking card and its tabs: quote entitlements, a small
// security master, watchlist groups, and every event list's history requests and push
// subscriptions recorded (answers are given by the test).
#include "analysis/tracking/QVSmartMarketTrackingListVc.h"
#include "analysis/tracking/QVTrackingTabServices.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include <QJsonObject>
#include <QMap>

namespace trackingtest {

struct Post {
    QString path;
    QJsonObject params;
    // Only the success callback is kept; the fake drops the other one, so a test cannot make a
    // request fail.
    QVSmartMarketTrackingListModel::Success answer;
};

// Market is 0 for Hong Kong, 1 for A-shares and 2 for US. Type is 0 for a stock, 1 for an index, 7
// or 8 for a board.
inline QVStockItem security(const char* code, const char* name, qint64 market, qint64 type)
{
    QVStockItem item(QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("10000"));
    item.setMarketType(market);
    item.setStockType(type);
    return item;
}

// An empty system index makes a user group; "0" marks the all-stocks group that allGroup looks
// for.
inline std::shared_ptr<QVOptionalGroupOperateModel> group(const char* id, const char* order, const char* system = "")
{
    auto g = std::make_shared<QVOptionalGroupOperateModel>();
    g->groupId = QString::fromUtf8(id);
    g->orderNum = QString::fromUtf8(order);
    g->systemGroupIndex = QString::fromUtf8(system);
    return g;
}

struct FakeTracking {
    bool hk = true, us = true, aShare = true;
    QMap<QString, QVStockItem> stocks{
        {"00700.HK", security("00700.HK", "腾讯控股", 0, 0)},   {"09988.HK", security("09988.HK", "阿里巴巴", 0, 0)},
        {"600519.SH", security("600519.SH", "贵州茅台", 1, 0)}, {"000001.SZ", security("000001.SZ", "平安银行", 1, 0)},
        {"AAPL", security("AAPL", "苹果", 2, 0)},               {"000300.SH", security("000300.SH", "沪深300", 1, 1)},
        {"BK1001.HK", security("BK1001.HK", "软件服务", 0, 7)}, {"BK2001.HK", security("BK2001.HK", "云计算", 0, 8)}};
    QList<std::shared_ptr<QVOptionalGroupOperateModel>> groups{group("G0", "0", "0"), group("G1", "1", "1"),
                                                               group("G2", "2", "2"), group("U1", "5"),
                                                               group("U2", "6")};
    QList<Post> posts;
    // True for a subscription and false for a cancellation, in the order they were made.
    QList<QPair<bool, QVariantMap>> subscriptions;
    QList<QVSmartMarketTrackingListVc*> lists;

    QVTrackingTabServices services()
    {
        QVTrackingTabServices s;
        s.canReadLv2 = [this] { return hk; };
        s.displayUSMarket = [this] { return us; };
        s.aSharePermission = [this] { return aShare; };
        s.stock = [this](const QString& code) -> std::optional<QVStockItem> {
            if (!stocks.contains(code))
                return std::nullopt;
            return stocks.value(code);
        };
        // For example, mask 2 concerns market 2 but not market 0, and mask 4 concerns neither. The
        // market is the securities' number, not the all-market tab's index.
        s.permissionConcerns = [](qint64 mask, qint64 market, qint64) {
            return ((mask & 1) && market == 0) || ((mask & 2) && market == 2);
        };
        s.groups = [this] { return groups; };
        s.allGroup = [this]() -> std::shared_ptr<QVOptionalGroupOperateModel> {
            for (const auto& g : groups)
                if (g->systemGroupIndex == u"0")
                    return g;
            return nullptr;
        };
        s.groupById = [this](const QString& id) -> std::shared_ptr<QVOptionalGroupOperateModel> {
            for (const auto& g : groups)
                if (g->groupId == id)
                    return g;
            return nullptr;
        };
        s.prepareList = [this](QVSmartMarketTrackingListVc* list) {
            lists << list;
            // Must be a reference: the assignments below have to change the list's own services,
            // not a copy.
            auto& m = list->model().services();
            m.post = [this](const QString& path, const QJsonObject& params, auto ok, auto) {
                posts << Post{path, params, ok};
            };
            m.subscription = [this](bool on, const QVariantMap& params, const QString&, const QObject*) {
                subscriptions << qMakePair(on, params);
            };
            m.security = [this](const QString& code) -> std::optional<QVTrackingSecurity> {
                // Checked first because operator[] below would add an empty security for an
                // unknown code.
                if (!stocks.contains(code))
                    return std::nullopt;
                const QVStockItem& s = stocks[code];
                return QVTrackingSecurity{s.securityCode(), s.name(), s.marketType(), s.stockType()};
            };
            m.groupContains = [](const QString&, const QString&) { return true; };
            m.groupSystemIndex = [](const QString&) { return QString(); };
            m.canReadLv2 = [this] { return hk; };
            m.displayUSMarket = [this] { return us; };
            // Reloads are refused here and delayed work is dropped on the next line, so request
            // counts depend only on what the test does.
            m.shouldReload = [](qint64, qint64, int) { return false; };
            m.later = [](int, std::function<void()>) {};
        };
        return s;
    }
};

} // namespace trackingtest
