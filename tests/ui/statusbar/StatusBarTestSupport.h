/*
 * Drives QVStatusBarView through injected hooks, so a test decides what the bar sees of the
 * sockets, the login and the time. SetUp clears shared singletons and installs a known account,
 * skin and start time. makeBar then builds a bar whose hooks read the fixture's fields and append
 * outgoing requests to `sent`. A test changes those fields, calls the bar, finds the recorded
 * request by type and passes answer() with its id back into a callback. TearDown drops the bar
 * first, then resets the shared state.
 */
#pragma once

#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/chart/KLineCommon.h"
#include "net/nodes/SocketNodeManager.h"
#include "net/socket/QVSocketManager.h"
#include "proto/envelope.pb.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/statusbar/QVStatusBarView.h"

#include <google/protobuf/message.h>

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace statusbartest {

// One request the bar or the clock sent.
struct Sent {
    int connection = 0;
    quint32 type = 0;
    QString id;
    std::shared_ptr<google::protobuf::Message> message;
};

// `id` has to be that of a recorded request for the bar to take the answer as its own. The payload
// goes into an Any, so the receiver unpacks it by message type; a `code` other than 0 plays a
// failed reply.
inline PBResponse answer(const QString& id, const google::protobuf::Message& payload, int code = 0)
{
    PBResponse r;
    r.set_requestid(id.toStdString());
    r.set_responsecode(code);
    r.mutable_payload()->PackFrom(payload);
    return r;
}

// A logged-in account for the preference store, a fixed market clock for the throttles, the
// chart helper's trading-state texts and the white skin.
class StatusBarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("C900001"); });
        QVDataCenter::resetForTesting();
        QVClientConfig::resetForTesting();
        qv::SocketNodeManager::resetForTesting();
        UserModel::currentUser().marketPermission() = QVMarketPermission();
        qv::SecurityServices services;
        services.stockTradeStatusDesc = &KLineCommon::stockTradeStatusDesc;
        qv::SecurityServices::install(services);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    }
    void TearDown() override
    {
        // Destroyed here because the hooks point at this fixture, and as the first declared member
        // `bar` would otherwise outlive `sent`, `now` and `reports`.
        bar.reset();
        qv::SecurityServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
        QVPreferenceManager::resetForTesting();
        qv::SocketNodeManager::resetForTesting();
        UserModel::currentUser().marketPermission() = QVMarketPermission();
    }

    QVStatusBarView::Hooks hooks()
    {
        QVStatusBarView::Hooks h;
        h.send = [this](int c, quint32 type, const google::protobuf::Message& m, const QString& id) {
            // New() gives an empty message of the same concrete type, so the kept copy can later
            // be cast back to it.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({c, type, id, copy});
        };
        h.inited = [this](int c) { return up[c]; };
        h.connectedState = [this] { return connectedState; };
        h.hasLogin = [this] { return loggedIn; };
        h.clock = [this] { return now; };
        h.localTime = [this] { return localTime; };
        h.reportNodeSwitch = [this](const QString& a, const QString& b) { reports << a + u'>' + b; };
        return h;
    }
    QVStatusBarView& makeBar(int width = 1280)
    {
        bar = std::make_unique<QVStatusBarView>(nullptr, hooks());
        bar->resize(width, QVStatusBarView::kHeight);
        return *bar;
    }
    // The last request of a type.
    const Sent* last(quint32 type) const
    {
        // Searches from the newest. The pointer leads into `sent`, so a further request may
        // invalidate it.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    int count(quint32 type) const
    {
        int n = 0;
        for (const Sent& s : sent)
            n += s.type == type;
        return n;
    }
    // Moves `now` alone: no timer fires and `localTime` stays.
    void advance(int ms) { now = now.addMSecs(ms); }

    std::unique_ptr<QVStatusBarView> bar;
    std::vector<Sent> sent;
    bool up[3] = {true, true, true};
    int connectedState = 0;
    bool loggedIn = true;
    QDateTime now;
    QTime localTime = QTime(10, 0);
    QStringList reports;
};

} // namespace statusbartest
