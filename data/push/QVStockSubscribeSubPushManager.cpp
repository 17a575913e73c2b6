/*
 * Listens for the quote-permission switch while the object lives and, when the change concerns the
 * stock it holds, forces a reload and then calls the owner's block. The observer's lambda captures
 * this, so the destructor removes it with the token the constructor kept.
 */
#include "data/push/QVStockSubscribeSubPushManager.h"

#include "core/common/CommonTools.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"

QVStockSubscribeSubPushManager::QVStockSubscribeSubPushManager(QObject* parent) : QVStockSubscribePushManager(parent)
{
    m_token = QVNotificationCenter::defaultCenter().addObserver(
        this, KQVNotificationHqPermissionSwitch, [this](const QVNotification& n) { lev2SwitchAction(n); });
}

QVStockSubscribeSubPushManager::~QVStockSubscribeSubPushManager()
{
    QVNotificationCenter::defaultCenter().removeObserver(m_token);
}

void QVStockSubscribeSubPushManager::lev2SwitchAction(const QVNotification& n)
{
    const auto model = stockEntity();
    if (!model)
        return;
    QVariant object = n.userInfo.value(QStringLiteral("object"));
    // A payload with a single entry is accepted under any key. A larger one without "object"
    // leaves the variant invalid, which converts to mask 0 and stops at the bit test below at the
    // latest.
    if (!object.isValid() && n.userInfo.size() == 1)
        object = n.userInfo.cbegin().value();
    const qint64 mask = object.toLongLong();
    if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(model->marketType()), int(model->stockType())))
        return;
    if (!(mask & 1) && !(mask & 2))
        return;
    if (model->marketType() != 0 && model->marketType() != 2)
        return;
    forceReloadData();
    if (m_hqPermissionSwitchBlock)
        m_hqPermissionSwitchBlock(this);
}
