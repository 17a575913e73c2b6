#pragma once

// Common ground of the volatility pane tests: an answer posted to a pane's request handle as
// the socket would deliver it, a pane shown in the white skin on TSLA, and the panes' live
// fixture with the sockets connected to the local back end.
#include "core/common/CommonTools.h"
#include "data/security/QVStockItem.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "tests/data/ConnectedBackendFixture.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace volpanetest {

// The answer of request `type` to the handle's requests, with the response code.
inline void postHandleAnswer(const QObject* handle, int type, const google::protobuf::Message& payload, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(CommonTools::generalRequestID(handle).toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type), QVariant::fromValue(QVPBResponsePtr(r)));
}

// A pane of 700 x 320 in the white skin, shown on TSLA.
template <class Pane>
std::unique_ptr<Pane> shownTslaPane()
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    auto pane = std::make_unique<Pane>();
    pane->resize(700, 320);
    pane->show();
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
    return pane;
}

// The local back end with the sockets connected.
class PaneLiveFixture : public membertest::ConnectedBackendFixture {};

} // namespace volpanetest
