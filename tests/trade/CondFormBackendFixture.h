#pragma once

// The condition-order window against the local back end, the trade account unlocked and the
// market clock pinned to a Wednesday morning in Hong Kong: the common ground of the form tests
// that open the window on a pinned trading day and read the stored orders back.
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace qvtest {

class CondFormBackendFixture : public LaunchedTradeFixture {
protected:
    std::unique_ptr<QVStockCondOrderWC> window;
    qint64 clickMs = 100000;
    // The button every question is answered with (1000, the first: "继续").
    int answerButton = 1000;

    // The back end up and its clock pinned; the window comes with openWindow().
    void SetUp() override
    {
        LaunchedTradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:00:00+08:00")));
    }

    // The terminal launched against the back end, the account unlocked, the window made.
    void openWindow()
    {
        launchTerminal();
        auto& s = qv::TradeServices::current();
        s.currentDealStateAllowShowData = [](int) { return true; };
        s.waringPopWcWithTit = [this](const QString&, const QString& i, const QString& m, const QString&,
                                      const QStringList&) {
            windows << m + u'|' + i;
            return answerButton;
        };
        unlock();
        UserModel::currentUser().setHasLoginStockAccount(true);
        // The unlock above comes from a new device; the account's data show once it is known.
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
        window = std::make_unique<QVStockCondOrderWC>();
    }

    void TearDown() override
    {
        expectEveryRequestHandled();
        window.reset();
        UserModel::currentUser().setHasLoginStockAccount(false);
        LaunchedTradeFixture::TearDown();
    }

    // Opens the window on the stock with the base settings and the validity chosen; the trading
    // days are those of the pinned market day (the calendars are not loaded here).
    QVStockCondOrderVC* openForm(const std::optional<QVStockItem>& stock, const QVariantMap& base, int validity)
    {
        window->showCondOrderWithStockItem(stock, base);
        window->applySize(base.value(QStringLiteral("tradeType")).toInt(), base.value(QStringLiteral("orderType")).toInt());
        window->show();
        QVStockCondOrderVC* form = window->stockCondOrderVc();
        CondOrderTimeRules& t = form->timeRules();
        t.tradeDayList = {QVariantMap{{QVTimestamper::kTradeDayKey, QString::fromUtf8("2026/12/16周三")},
                                      {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}},
                          QVariantMap{{QVTimestamper::kTradeDayKey, QString::fromUtf8("2026/12/17周四")},
                                      {QVTimestamper::kTradeAllDayKey, QStringLiteral("1")}}};
        t.now = [] { return QStringLiteral("2026/12/16 10:00:00"); };
        form->chooseValidity(validity);
        return form;
    }
};

} // namespace qvtest
