#pragma once

// Fixtures of the watchlist window tests: a session whose watchlist comes from a local copy with
// system and own groups, the window layer installed, modal questions answered by a script, and
// the requests the manager tried to send (there is no connection in these tests).
#include "data/storage/QVUserDataDBManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/watchlist/model/WatchlistTestSupport.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "watchlist/ui/QVOptUIWindowHost.h"
#include "watchlist/ui/QVOptionalModalAlert.h"

#include <QCoreApplication>
#include <QList>

namespace watchlistui {

// All: 00700.HK, AAPL, 09988.HK, 00005.HK; HK and US system groups; own groups Tech (00700.HK,
// AAPL), Bank (00005.HK), Empty, and the positions group.
inline const QByteArray kLocalCopy = R"([
    {"name":"全部","groupId":"S0","orderNum":"1","isSystem":"1","systemGroupIndex":"0",
     "stockArr":[{"securityCode":"00700.HK","name":"Tencent","dataType":"10000"},
                 {"securityCode":"AAPL","name":"Apple","dataType":"20000"},
                 {"securityCode":"09988.HK","name":"Alibaba","dataType":"10000"},
                 {"securityCode":"00005.HK","name":"HSBC","dataType":"10000"}]},
    {"name":"港股","groupId":"S1","orderNum":"2","isSystem":"1","systemGroupIndex":"1",
     "stockArr":[{"securityCode":"00700.HK","name":"Tencent","dataType":"10000"}]},
    {"name":"美股","groupId":"S2","orderNum":"3","isSystem":"1","systemGroupIndex":"2",
     "stockArr":[{"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"持仓","groupId":"S4","orderNum":"4","isSystem":"1","systemGroupIndex":"4","stockArr":[]},
    {"name":"Tech","groupId":"C1","orderNum":"5","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00700.HK","name":"Tencent","dataType":"10000"},
                 {"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"Bank","groupId":"C2","orderNum":"6","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"00005.HK","name":"HSBC","dataType":"10000"}]},
    {"name":"Empty","groupId":"C3","orderNum":"7","isSystem":"0","systemGroupIndex":"","stockArr":[]}])";

inline QVOptionalStocksManager& sessionWithGroups(const QByteArray& copy = kLocalCopy)
{
    QVOptUIWindowHost::install();
    QVOptionalStocksManager& m = watchlisttest::startSession();
    watchlisttest::setAShareRight(true);
    m.uiComponets().setNeedSmartSort(false);
    QVUserDataDBManager::userDBManager().insertCustomDataForType("3", "kCusAttributeKeyOptionalStock", copy);
    m.initOptionalData();
    return m;
}

inline QVStockItem item(const char* code, const char* dataType, const char* name = "")
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(dataType));
}

inline QVOptUIWindowHost& host(QVOptionalStocksManager& m)
{
    return static_cast<QVOptUIWindowHost&>(m.uiComponets().windows());
}

// Answers the modal questions in turn (the first button unless told) and keeps them.
class ScriptedAlerts {
public:
    QList<qv::optionalalert::Request> asked;
    QList<int> answers;
    ScriptedAlerts()
    {
        qv::optionalalert::setRunnerForTesting([this](const qv::optionalalert::Request& r) {
            asked << r;
            return answers.isEmpty() ? qv::optionalalert::kFirstButton : answers.takeFirst();
        });
    }
    ~ScriptedAlerts() { qv::optionalalert::setRunnerForTesting({}); }
};

// The request types the manager tried to send, in order (the manager reports each unsent request
// on a later turn of the event loop).
class SentRequests : public QObject {
public:
    SentRequests()
    {
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this,
            [this](const QVNotification& n) {
                m_types << QVSocketNotifyCenter::objectOf(n).toMap().value(QStringLiteral("requestMsgType")).toInt();
            },
            QVOptionalStocksManager::kRequestFailed);
    }
    QList<int> types()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return m_types;
    }
    void clear()
    {
        types();
        m_types.clear();
    }

private:
    QList<int> m_types;
};

inline void useSkin(int skin)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
}

} // namespace watchlistui
