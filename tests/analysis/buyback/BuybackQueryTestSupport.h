/*
 * Replaces the socket on both sides of a model: Recorder::sender() goes in where requests leave,
 * and wrap() builds the notification that the model's callback takes. The request id links the
 * two, so a test looks a request up with ofType(), fills an answer and wraps it under that
 * request's id. BuybackWidgetTest puts the process-wide state that pages read while they are built
 * into a known condition before each test.
 */
#pragma once

// Shared by the buyback query page's widget tests: a recording sender for the list and history
// models, answers wrapped as socket notifications, and a clean account, security master and skin.
#include "analysis/model/buyback/QVRepoSearchRules.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

#include <memory>

namespace buybacktest {

// Copies share one message, so a Sent taken out of the recorder stays valid after the recorder is
// cleared.
struct Sent {
    quint32 type = 0;
    QString id;
    std::shared_ptr<google::protobuf::Message> message;
    // The cast is unchecked: T has to be the class that belongs to type, which is why callers
    // filter with ofType() first.
    template <class T>
    const T& as() const
    {
        return static_cast<const T&>(*message);
    }
};

// Records every request a model would send.
struct Recorder {
    QList<Sent> sent;
    // The returned function keeps a pointer to this recorder, so the recorder must outlive the
    // model that sends through it.
    auto sender()
    {
        return [this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m, const QString& id) {
            // The caller's message is a reference good for this call, so it is cloned: New() makes
            // an empty message of the same concrete class and CopyFrom() fills it.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.append({type, id, copy});
        };
    }
    // Keeps the order of sending, so last() is the newest request. Check the size first where
    // there may be none.
    QList<Sent> ofType(quint32 type) const
    {
        QList<Sent> out;
        for (const Sent& s : sent)
            if (s.type == type)
                out.append(s);
        return out;
    }
};

// The id must be that of the request being answered, as models drop answers to requests they have
// left behind.
inline QVNotification wrap(const google::protobuf::Message& answer, const QString& id, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(answer, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// One row per day, in the order given, with equal company and figures; tests that need other
// values change the rows afterwards.
inline HkBuyBackListResponse listAnswer(const QStringList& days, const std::string& code = "00700")
{
    HkBuyBackListResponse a;
    for (const QString& d : days) {
        HkBuyBack* b = a.add_hkbuyback();
        b->set_sharecode(code);
        b->set_sharename("Server Name");
        b->set_buybackdate(d.toStdString());
        b->set_buybacknum("1200000");
        b->set_buybackamount("456000000");
        b->set_buybackavgprice("380.00");
        b->set_buybackpercent("3.5");
    }
    return a;
}

inline QString prefKey() { return QString::fromLatin1(QVRepoSearchRules::kPreferenceKey); }

class BuybackWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000177"); });
        QVPreferenceManager::removePreferenceValueByKey(prefKey());
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVCountingRepoHistoryBtnStatus"));
        // Removes companies that an earlier test registered, so a lookup finds just what the
        // current test adds.
        QVDataCenter::resetForTesting();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    // The preferences and the skin outlive a test, and some tests end in the dark skin, so both
    // are put back for whatever runs next.
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(prefKey());
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVCountingRepoHistoryBtnStatus"));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
};

} // namespace buybacktest
