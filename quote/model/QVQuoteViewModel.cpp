/*
 * Keeps the security, panel style and order-book depth of one quote module and turns changes to
 * them into callbacks. A load stores the security, adjusts the depth if needed, runs the reload
 * block and then refreshes through the delegate; a style switch adjusts the depth and runs its own
 * block. A permission notification takes the same path as a load, with the security already shown.
 * The behaviour record is separate state: it is built from the current values on request and read
 * back by key.
 */
#include "quote/model/QVQuoteViewModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"

#include <QJsonObject>

namespace {

// The record when it is a dictionary with at least one key.
std::optional<QVariantMap> quoteBehaviorRecord(const QVariant& record)
{
    // The three dictionary forms become one map type, so a record restored as JSON and one kept by
    // updateAndGetQuoteUserBehavior are read alike.
    QVariantMap map;
    if (record.typeId() == QMetaType::QVariantMap)
        map = record.toMap();
    else if (record.typeId() == QMetaType::QJsonObject)
        map = record.toJsonObject().toVariantMap();
    else if (record.typeId() == QMetaType::QVariantHash)
        for (auto [key, value] : record.toHash().asKeyValueRange())
            map.insert(key, value);
    else
        return std::nullopt;
    if (map.isEmpty())
        return std::nullopt;
    return map;
}

} // namespace

QVQuoteViewModel::QVQuoteViewModel(QObject* parent) : QObject(parent) {}

QVQuoteViewModel::~QVQuoteViewModel() = default;

std::unique_ptr<QVQuoteViewModel> QVQuoteViewModel::viewModelWithStock(const std::optional<QVStockItem>& stock,
                                                                       qint64 panelStyle)
{
    auto vm = std::make_unique<QVQuoteViewModel>();
    // The fields are set directly: no block runs, and the depth stays 0 because resetLevType is
    // not called here.
    vm->m_stockItem = stock;
    vm->m_dealPanelType = panelStyle;
    vm->addObserver();
    return vm;
}

void QVQuoteViewModel::addObserver()
{
    // Without the flag a second call would register the handler again.
    if (m_observing)
        return;
    m_observing = true;
    QVNotificationCenter::defaultCenter().addObserver(this, kHqPermissionSwitchNotification,
                                                      [this](const QVNotification& n) { lev2SwitchAction(n); });
}

void QVQuoteViewModel::removeObserver()
{
    if (!m_observing)
        return;
    m_observing = false;
    QVNotificationCenter::defaultCenter().removeObserver(this, kHqPermissionSwitchNotification);
}

void QVQuoteViewModel::setDelegate(QVQuoteViewModelDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // Remembers that the delegate was a QObject, so delegate() can tell one since destroyed, whose
    // QPointer is null, from one that never was a QObject.
    m_delegateIsObject = m_delegateObject != nullptr;
}

void QVQuoteViewModel::loadWithStock(const QVStockItem& stock)
{
    // A first security counts as changed. Another code with the same data type does not, so the
    // depth is kept and the block receives false.
    const bool changed = !m_stockItem
        || (stock.securityCode() != m_stockItem->securityCode() && stock.dataType() != m_stockItem->dataType());
    // Stored before the depth rule and the block run, since resetLevType reads the stored
    // security.
    m_stockItem = stock;
    if (changed)
        resetLevType();
    if (m_reloadStockBlock)
        m_reloadStockBlock(stock, changed);
    refreshQuoteData();
}

void QVQuoteViewModel::switchPanelType(qint64 style)
{
    const qint64 previous = m_dealPanelType;
    m_dealPanelType = style;
    if (style == previous)
        return;
    // The depth is settled first, so the style block already finds the new value; the depth block
    // may therefore run before it.
    resetLevType();
    if (m_quoteTypeChangedBlock)
        m_quoteTypeChangedBlock(style);
}

void QVQuoteViewModel::setBuySellLevType(qint64 depth)
{
    const qint64 previous = m_levType;
    m_levType = depth;
    if (depth != previous && m_buySellLevTypeChangedBlock)
        m_buySellLevTypeChangedBlock(depth);
}

void QVQuoteViewModel::resetLevType()
{
    if (!m_stockItem)
        return;
    const qint64 market = m_stockItem->marketType();
    qint64 depth = m_levType;
    // Market 1 gets depth 0 and markets other than 0 and 1 get 2. In market 0, futures only lose
    // depth 2 (a depth of 1 stays 1), LV1 viewers get 2, and the rest keep what they have.
    if (market == 1)
        depth = 0;
    else if (market == 0 && CommonTools::isFuturesType(int(m_stockItem->stockType())) && m_levType == 2)
        depth = 0;
    else if (market == 0 && isHKLv1())
        depth = 2;
    else if (market != 0)
        depth = 2;
    setBuySellLevType(depth);
}

bool QVQuoteViewModel::isHKLv1() const
{
    return m_stockItem && m_stockItem->marketType() == 0 && !CommonTools::isFuturesType(int(m_stockItem->stockType()))
        && UserModel::currentUser().marketPermission().hkPermission == QLatin1String("LV1")
        && !KLineCommon::isGreyMarketStock(m_stockItem->securityCode());
}

void QVQuoteViewModel::refreshQuoteData()
{
    if (auto* d = delegate())
        d->quoteVMDidRefreshQuoteData(this);
}

void QVQuoteViewModel::BMPManualRefreshData()
{
    if (auto* d = delegate())
        d->quoteVMDidBMPManualRefresh(this);
}

void QVQuoteViewModel::setupQuoteUserBehavior(const QVariant& record)
{
    m_behaviorDict = record;
}

QJsonObject QVQuoteViewModel::updateAndGetQuoteUserBehavior()
{
    const qint64 broker = delegate() ? delegate()->quoteVMGetBrokerShowType(this) : 0;
    const QJsonObject record{
        {QStringLiteral("level"), m_levType},
        {QStringLiteral("broker"), broker},
        {QStringLiteral("code"), m_stockItem ? m_stockItem->securityCode() : QString()},
        {QStringLiteral("selectStyle"), m_dealPanelType},
        {QStringLiteral("moduleId"), 2},
    };
    m_behaviorDict = record.toVariantMap();
    return record;
}

qint64 QVQuoteViewModel::getFiveLevTypeOrBrokerTypeFromCache(bool depth) const
{
    const std::optional<QVariantMap> record = quoteBehaviorRecord(m_behaviorDict);
    const QString key = depth ? QStringLiteral("level") : QStringLiteral("broker");
    const qint64 kept = record && record->contains(key) ? qv::preferenceInt(record->value(key)) : 0;
    // The market overrides the record for the depth only: with "level" 1 and "broker" 1, a market
    // 2 security yields 0 for the depth and still reads its broker type.
    if (depth && m_stockItem && (m_stockItem->marketType() == 1 || m_stockItem->marketType() == 2))
        return 0;
    return kept;
}

void QVQuoteViewModel::lev2SwitchAction(const QVNotification& notification)
{
    QVariant object = notification.userInfo.value(QVMarketPermission::kObjectKey);
    // A lone entry is accepted under any key; with no usable value the mask is 0 and nothing
    // happens.
    if (!object.isValid() && notification.userInfo.size() == 1)
        object = notification.userInfo.cbegin().value();
    const qint64 mask = object.toLongLong();
    if (!(mask & QVMarketPermission::HkLevel) || !UserModel::currentUser().canReadLv2() || !m_stockItem)
        return;
    // A copy, because loadWithStock assigns m_stockItem and hands its argument to a block that may
    // replace it. The code is the same, so changed is false and the depth stays.
    const QVStockItem shown = *m_stockItem;
    loadWithStock(shown);
}
