#include "data/shortcuts/QVShortcutDataCenter.h"

#include "core/base/QVLocalized.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVShortcutMonitor.h"
#include "net/http/QVNetworking.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>

#include <array>

namespace {
Q_LOGGING_CATEGORY(lcShortcuts, "qv.shortcuts")

struct DefaultEntry {
    const char* group;
    const char* keyId;
    qint64 keyCode; // -1: no default key
    quint64 flags;
    const char* desc;
};

// The built-in table, in its order.
constexpr std::array kDefaults = {
    DefaultEntry{"General", "KeyId_LockTrade", 37, 0x60000, QT_TRID_NOOP("锁定/解锁交易")},
    DefaultEntry{"General", "KeyId_OpenMini", 46, 0x40000, QT_TRID_NOOP("打开/隐藏mini窗")},
    DefaultEntry{"General", "KeyId_OpenList ", 37, 0x40000, QT_TRID_NOOP("打开/隐藏列表窗")},
    DefaultEntry{"Market", "KeyId_DealDetail", 122, 0, QT_TRID_NOOP("分时成交明细")},
    DefaultEntry{"Market", "KeyId_HSITimeChart", 120, 0, QT_TRID_NOOP("恒生指数分时图")},
    DefaultEntry{"Market", "KeyId_SHITimeChart", 99, 0, QT_TRID_NOOP("上证指数分时图")},
    DefaultEntry{"Market", "KeyId_DJITimeChart", 118, 0, QT_TRID_NOOP("道琼斯指数分时图")},
    DefaultEntry{"Market", "KeyId_SwitchKLine", 96, 0, QT_TRID_NOOP("分时/日线切换")},
    DefaultEntry{"Market", "KeyId_SwitchToOptional", 97, 0, QT_TRID_NOOP("自选列表")},
    DefaultEntry{"Market", "KeyId_SwitchKlineCycle", 100, 0, QT_TRID_NOOP("K线周期切换")},
    DefaultEntry{"Market", "KeyId_F10", 109, 0, QT_TRID_NOOP("F10资料")},
    DefaultEntry{"Market", "KeyId_AddOptional", 0, 0x40000, QT_TRID_NOOP("添加自选")},
    DefaultEntry{"Market", "KeyId_DelOptional", 2, 0x40000, QT_TRID_NOOP("删除自选")},
    DefaultEntry{"Market", "KeyId_MoveUpOptional", 126, 0x100000, QT_TRID_NOOP("自选上移一位")},
    DefaultEntry{"Market", "KeyId_MoveDownOptional", 125, 0x100000, QT_TRID_NOOP("自选下移一位")},
    DefaultEntry{"Market", "KeyId_OwnedSector", 15, 0x40000, QT_TRID_NOOP("所属板块")},
    DefaultEntry{"Market", "KeyId_AdjFwd", 11, 0x40000, QT_TRID_NOOP("前复权")},
    DefaultEntry{"Market", "KeyId_AdjBwd", 9, 0x40000, QT_TRID_NOOP("后复权")},
    DefaultEntry{"Market", "KeyId_AddAlert", 13, 0x40000, QT_TRID_NOOP("添加预警")},
    DefaultEntry{"Trade", "KeyId_QucikTrade", 111, 0, QT_TRID_NOOP("快捷交易")},
    DefaultEntry{"Trade", "KeyId_Buy", -1, 0, QT_TRID_NOOP("买入")},
    DefaultEntry{"Trade", "KeyId_Sell", -1, 0, QT_TRID_NOOP("卖出")},
    DefaultEntry{"Trade", "KeyID_CancelAllOrders", -1, 0, QT_TRID_NOOP("一键撤单")},
    DefaultEntry{"Trade", "KeyId_PricePlus", -1, 0, QT_TRID_NOOP("价格输入框加")},
    DefaultEntry{"Trade", "KeyId_PriceMinus", -1, 0, QT_TRID_NOOP("价格输入框减")},
    DefaultEntry{"Trade", "KeyId_QuantityPlus", -1, 0, QT_TRID_NOOP("数量输入框加")},
    DefaultEntry{"Trade", "KeyId_QuantityMinus", -1, 0, QT_TRID_NOOP("数量输入框减")},
    DefaultEntry{"Trade", "KeyId_MaxBuyOnCash", -1, 0, QT_TRID_NOOP("填入现金可买全仓")},
    DefaultEntry{"Trade", "KeyId_MaxBuyOn1_2Cash", -1, 0, QT_TRID_NOOP("填入现金可买1/2")},
    DefaultEntry{"Trade", "KeyId_MaxBuyOn1_3Cash", -1, 0, QT_TRID_NOOP("填入现金可买1/3")},
    DefaultEntry{"Trade", "KeyId_MaxBuyOn1_4Cash", -1, 0, QT_TRID_NOOP("填入现金可买1/4")},
    DefaultEntry{"Trade", "KeyId_MaxBuyable", -1, 0, QT_TRID_NOOP("填入融资可买全仓")},
    DefaultEntry{"Trade", "KeyId_MaxBuyable1_2", -1, 0, QT_TRID_NOOP("填入融资可买1/2")},
    DefaultEntry{"Trade", "KeyId_MaxBuyable1_3", -1, 0, QT_TRID_NOOP("填入融资可买1/3")},
    DefaultEntry{"Trade", "KeyId_MaxBuyable1_4", -1, 0, QT_TRID_NOOP("填入融资可买1/4")},
    DefaultEntry{"Trade", "KeyId_MaxSellable", -1, 0, QT_TRID_NOOP("填入最大可卖全仓")},
    DefaultEntry{"Trade", "KeyId_MaxSellable1_2", -1, 0, QT_TRID_NOOP("填入最大可卖1/2")},
    DefaultEntry{"Trade", "KeyId_MaxSellable1_3", -1, 0, QT_TRID_NOOP("填入最大可卖1/3")},
    DefaultEntry{"Trade", "KeyId_MaxSellable1_4", -1, 0, QT_TRID_NOOP("填入最大可卖1/4")},
    DefaultEntry{"Trade", "KeyId_OrderPricePlus", -1, 0, QT_TRID_NOOP("订单价格增加一个价位")},
    DefaultEntry{"Trade", "KeyId_OrderPriceMinus", -1, 0, QT_TRID_NOOP("订单价格减少一个价位")},
};

const QStringList& groupNames()
{
    static const QStringList names{QVShortcutDataCenter::kGeneral, QVShortcutDataCenter::kMarket,
                                   QVShortcutDataCenter::kTrade};
    return names;
}

// Numbers and numeric texts both read as integers; `fallback` when absent or not a number.
qint64 integerOf(const QVariant& v, qint64 fallback)
{
    if (!v.isValid() || v.isNull())
        return fallback;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? qint64(d) : fallback;
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : fallback;
}

QString host()
{
    return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
}

// The main window controller, held weakly when it is a QObject.
struct DelegateSlot {
    QVHotKeyEventDelegate* delegate = nullptr;
    QPointer<QObject> object;
    bool tracked = false;
};
DelegateSlot& delegateSlot()
{
    static DelegateSlot slot;
    return slot;
}

using Operation = void (QVHotKeyEventDelegate::*)();
const QHash<QString, Operation>& operations()
{
    static const QHash<QString, Operation> table{
        {QStringLiteral("KeyId_LockTrade"), &QVHotKeyEventDelegate::hotKeyEventForLockTrade},
        {QStringLiteral("KeyId_OpenMini"), &QVHotKeyEventDelegate::hotKeyEventForOpenMini},
        {QStringLiteral("KeyId_OpenList "), &QVHotKeyEventDelegate::hotKeyEventForOpenList},
        {QStringLiteral("KeyId_DealDetail"), &QVHotKeyEventDelegate::hotKeyEventForOpenDealDetail},
        {QStringLiteral("KeyId_HSITimeChart"), &QVHotKeyEventDelegate::hotKeyEventForOpenHSITimeChart},
        {QStringLiteral("KeyId_SHITimeChart"), &QVHotKeyEventDelegate::hotKeyEventForOpenSHITimeChart},
        {QStringLiteral("KeyId_DJITimeChart"), &QVHotKeyEventDelegate::hotKeyEventForOpenDJITimeChart},
        {QStringLiteral("KeyId_SwitchKLine"), &QVHotKeyEventDelegate::hotKeyEventForSwitchKLine},
        {QStringLiteral("KeyId_SwitchToOptional"), &QVHotKeyEventDelegate::hotKeyEventForSwitchToOptional},
        {QStringLiteral("KeyId_SwitchKlineCycle"), &QVHotKeyEventDelegate::hotKeyEventForSwitchKlineCycle},
        {QStringLiteral("KeyId_F10"), &QVHotKeyEventDelegate::hotKeyEventForF10},
        {QStringLiteral("KeyId_AddOptional"), &QVHotKeyEventDelegate::hotKeyEventForAddOptional},
        {QStringLiteral("KeyId_DelOptional"), &QVHotKeyEventDelegate::hotKeyEventForDelOptional},
        {QStringLiteral("KeyId_MoveUpOptional"), &QVHotKeyEventDelegate::hotKeyEventForMoveupOptional},
        {QStringLiteral("KeyId_MoveDownOptional"), &QVHotKeyEventDelegate::hotKeyEventForMoveDownOptional},
        {QStringLiteral("KeyId_OwnedSector"), &QVHotKeyEventDelegate::hotKeyEventForOwnedSector},
        {QStringLiteral("KeyId_AdjFwd"), &QVHotKeyEventDelegate::hotKeyEventForAdjFwd},
        {QStringLiteral("KeyId_AdjBwd"), &QVHotKeyEventDelegate::hotKeyEventForAdjBwd},
        {QStringLiteral("KeyId_AddAlert"), &QVHotKeyEventDelegate::hotKeyEventForAddAlert},
        {QStringLiteral("KeyId_QucikTrade"), &QVHotKeyEventDelegate::hotKeyEventForQucikTrade},
    };
    return table;
}

} // namespace

QVShortcutDataCenter::QVShortcutDataCenter(QObject* parent) : QObject(parent)
{
    configHotKeyData();
}

QVShortcutDataCenter::~QVShortcutDataCenter() = default;

QVShortcutDataCenter* QVShortcutDataCenter::current()
{
    return dynamic_cast<QVShortcutDataCenter*>(UserModel::currentUser().shortcutDC());
}

// ---- The table ----

const QVariantMap& QVShortcutDataCenter::defaultDataDict()
{
    if (!m_defaultsBuilt) {
        QHash<QString, QVariantList> groups;
        for (const DefaultEntry& d : kDefaults) {
            QVariantMap entry{{QStringLiteral("KeyId"), QString::fromUtf8(d.keyId)},
                              {QStringLiteral("KeyDesc"), QVLocalizedString(d.desc)}};
            if (d.keyCode >= 0)
                entry.insert(QStringLiteral("KeyCode"), d.keyCode);
            if (d.flags != 0)
                entry.insert(QStringLiteral("KeyFlags"), d.flags);
            groups[QString::fromUtf8(d.group)].append(entry);
        }
        for (const QString& g : groupNames())
            m_defaultDataDict.insert(g, groups.value(g));
        m_defaultsBuilt = true;
    }
    return m_defaultDataDict;
}

const QHash<QString, QVariantMap>& QVShortcutDataCenter::preferenceInfoM()
{
    if (!m_preferenceInfoBuilt) {
        m_preferenceInfoM.clear();
        const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(kHotKeyPreferenceKey).toMap();
        for (const QString& g : groupNames()) {
            const QVariant group = stored.value(g);
            if (group.typeId() != QMetaType::QVariantList && group.typeId() != QMetaType::QStringList)
                continue;
            for (const QVariant& v : group.toList()) {
                const QVariantMap entry = v.toMap();
                const QString keyId = entry.value(QStringLiteral("KeyId")).toString();
                if (!keyId.isEmpty())
                    m_preferenceInfoM.insert(keyId, entry);
            }
        }
        m_preferenceInfoBuilt = true;
    }
    return m_preferenceInfoM;
}

void QVShortcutDataCenter::configHotKeyData()
{
    const QHash<QString, QVariantMap> stored = preferenceInfoM();
    buildTable(&stored);
}

void QVShortcutDataCenter::resetHotKeyData()
{
    buildTable(nullptr);
}

void QVShortcutDataCenter::buildTable(const QHash<QString, QVariantMap>* stored)
{
    const QVariantMap defaults = defaultDataDict();
    QList<QVShortCutRef> lists[3];
    QHash<QString, QVShortCutRef> map;
    for (int g = 0; g < 3; ++g) {
        for (const QVariant& v : defaults.value(groupNames()[g]).toList()) {
            const QVariantMap d = v.toMap();
            const QString keyId = d.value(QStringLiteral("KeyId")).toString();
            QVariantMap source = d;
            if (stored && stored->contains(keyId))
                source = stored->value(keyId);
            const qint64 code = integerOf(source.value(QStringLiteral("KeyCode")), QVShortCut::kUnassigned);
            const quint64 flags = quint64(integerOf(source.value(QStringLiteral("KeyFlags")), 0));
            auto cut = std::make_shared<QVShortCut>(code, flags);
            cut->setKeyId(keyId);
            cut->setKeyDesc(d.value(QStringLiteral("KeyDesc")).toString());
            lists[g].append(cut);
            map.insert(keyId, cut);
        }
    }
    m_general = lists[0];
    m_market = lists[1];
    m_trade = lists[2];
    m_map = map;
}

QList<QVShortCutRef> QVShortcutDataCenter::hotKeysOfGroup(int group) const
{
    switch (group) {
    case 0:
        return m_general;
    case 1:
        return m_market;
    case 2:
        return m_trade;
    default:
        return {};
    }
}

void QVShortcutDataCenter::savePreference()
{
    QVariantMap table;
    for (int g = 0; g < 3; ++g) {
        QVariantList entries;
        for (const QVShortCutRef& s : hotKeysOfGroup(g))
            entries.append(QVariantMap{{QStringLiteral("KeyId"), s->keyId()},
                                       {QStringLiteral("KeyCode"), s->keyCode() == QVShortCut::kNoKey ? qint64(-1) : s->keyCode()},
                                       {QStringLiteral("KeyFlags"), s->modifierFlags()}});
        table.insert(groupNames()[g], entries);
    }
    QVPreferenceManager::setPreferenceValue(table, kHotKeyPreferenceKey);
}

void QVShortcutDataCenter::updateDataWithShortcut(const QVShortCut& shortcut)
{
    if (shortcut.keyId().isEmpty())
        return;
    for (int g = 0; g < 3; ++g)
        for (const QVShortCutRef& s : hotKeysOfGroup(g))
            if (s->keyId() == shortcut.keyId()) {
                s->setKeyCode(shortcut.keyCode());
                s->setModifierFlags(shortcut.modifierFlags());
                return;
            }
}

// ---- Synchronisation ----

QJsonObject QVShortcutDataCenter::uploadValue() const
{
    QJsonObject table;
    for (int g = 0; g < 3; ++g) {
        QJsonArray entries;
        for (const QVShortCutRef& s : hotKeysOfGroup(g)) {
            if (s->keyId().isEmpty())
                continue;
            entries.append(QJsonObject{{QStringLiteral("KeyId"), s->keyId()},
                                       {QStringLiteral("KeyCode"), s->keyCode() == QVShortCut::kNoKey ? qint64(-1) : s->keyCode()},
                                       {QStringLiteral("KeyFlags"), qint64(s->modifierFlags())},
                                       {QStringLiteral("KeyValue"), s->description()}});
        }
        table.insert(groupNames()[g], entries);
    }
    return table;
}

void QVShortcutDataCenter::uploadDataToServer(Completion completion)
{
    QPointer<QVShortcutDataCenter> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        host(), kSetPrefPath,
        QJsonObject{{QStringLiteral("prefType"), kPrefType}, {QStringLiteral("prefValue"), uploadValue()}},
        [self, completion](const QJsonValue& answer) {
            if (!self)
                return;
            const bool ok = answer[u"ro"][u"ok"].toBool();
            if (ok)
                self->m_hadUpload = true;
            else
                qCInfo(lcShortcuts) << "hot-key table upload refused:" << answer[u"ro"][u"respMsg"].toString();
            if (completion)
                completion(ok);
        },
        [self, completion](const qv::HttpError& e) {
            qCInfo(lcShortcuts) << "hot-key table upload failed:" << e.description();
            if (self && completion)
                completion(false);
        });
}

void QVShortcutDataCenter::requestPreferenceInfoFromServerWithAction(Completion completion)
{
    if (m_hadUpload) {
        queryServerCopy(std::move(completion));
        return;
    }
    // Edits made here and not yet on the server go up first; a failed upload keeps them and
    // counts as a failed synchronisation.
    QPointer<QVShortcutDataCenter> self(this);
    uploadDataToServer([self, completion](bool ok) {
        if (!self)
            return;
        if (ok) {
            self->queryServerCopy(completion);
            return;
        }
        self->m_hadReqData = false;
        if (completion)
            completion(false);
    });
}

void QVShortcutDataCenter::queryServerCopy(Completion completion)
{
    QPointer<QVShortcutDataCenter> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        host(), kQueryPrefPath, QJsonObject{{QStringLiteral("prefType"), kPrefType}},
        [self, completion](const QJsonValue& answer) {
            if (!self)
                return;
            bool ok = answer[u"ro"][u"ok"].toBool();
            if (ok)
                ok = self->storeServerTable(answer[u"data"]);
            else
                qCInfo(lcShortcuts) << "hot-key table query refused:" << answer[u"ro"][u"respMsg"].toString();
            self->m_hadReqData = ok;
            if (completion)
                completion(ok);
        },
        [self, completion](const qv::HttpError& e) {
            qCInfo(lcShortcuts) << "hot-key table query failed:" << e.description();
            if (!self)
                return;
            self->m_hadReqData = false;
            if (completion)
                completion(false);
        });
}

bool QVShortcutDataCenter::storeServerTable(const QJsonValue& data)
{
    // Nothing stored on the server yet: the local table stands.
    if (data.isUndefined() || data.isNull() || (data.isString() && data.toString().trimmed().isEmpty()))
        return true;
    QJsonObject table;
    if (data.isObject()) {
        table = data.toObject();
    } else if (data.isString()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(data.toString().toUtf8(), &error);
        if (!doc.isObject()) {
            qCWarning(lcShortcuts) << "server hot-key table is not a JSON object of groups:"
                                   << (error.error != QJsonParseError::NoError ? error.errorString()
                                                                               : QStringLiteral("wrong shape"));
            return false;
        }
        table = doc.object();
    } else {
        qCWarning(lcShortcuts) << "server hot-key table of an unexpected type ignored";
        return false;
    }
    if (table.isEmpty())
        return true;
    bool hasGroup = false;
    for (const QString& g : groupNames())
        hasGroup = hasGroup || table.value(g).isArray();
    if (!hasGroup) {
        qCWarning(lcShortcuts) << "server hot-key table without any group ignored";
        return false;
    }
    m_preferenceInfoBuilt = false;
    m_preferenceInfoM.clear();
    QVPreferenceManager::setPreferenceValue(table.toVariantMap(), kHotKeyPreferenceKey);
    configHotKeyData();
    unregisteHotKeys();
    registeHotKeys();
    return true;
}

// ---- Hot keys ----

void QVShortcutDataCenter::registeHotKeys()
{
    for (int g = 0; g < 3; ++g)
        for (const QVShortCutRef& s : hotKeysOfGroup(g))
            registWithShortcut(*s);
}

void QVShortcutDataCenter::unregisteHotKeys()
{
    QVShortcutMonitor::sharedMonitor().unregisterAllShortcuts();
}

void QVShortcutDataCenter::registWithShortcut(const QVShortCut& shortcut)
{
    QVShortcutMonitor& monitor = QVShortcutMonitor::sharedMonitor();
    if (monitor.isShortcutRegistered(shortcut)) {
        qCInfo(lcShortcuts).noquote() << QStringLiteral("快捷键已被注册") << shortcut.keyId();
        return;
    }
    QPointer<QVShortcutDataCenter> self(this);
    monitor.registerShortcut(
        shortcut,
        [self, shortcut] {
            if (self)
                self->_handleHotKeyCallback(shortcut);
        },
        [self, shortcut] { return self && self->_needResponseHotKeyWithShortcut(shortcut); });
}

bool QVShortcutDataCenter::answersAnyTime(const QString& keyId)
{
    return keyId == kOpenMini || keyId == kOpenList || keyId == kQucikTrade;
}

bool QVShortcutDataCenter::_needResponseHotKeyWithShortcut(const QVShortCut& shortcut) const
{
    if (answersAnyTime(shortcut.keyId()))
        return true;
    const QVHotKeyEventDelegate* d = hotKeyDelegate();
    if (!d)
        return false;
    return d->isMainWindowKey() || d->fastTradeWindowIsKey() || d->isListWindowKey() || d->isMiniWindowKey();
}

bool QVShortcutDataCenter::_isTradeHotKeyId(const QString& keyId)
{
    static const QSet<QString> ids = [] {
        QSet<QString> s;
        bool trade = false;
        for (const DefaultEntry& d : kDefaults) {
            // Every Trade entry after the fast trade window's own.
            if (trade && QLatin1String(d.group) == QLatin1String("Trade"))
                s.insert(QString::fromUtf8(d.keyId));
            if (QLatin1String(d.keyId) == QLatin1String("KeyId_QucikTrade"))
                trade = true;
        }
        return s;
    }();
    return ids.contains(keyId);
}

void QVShortcutDataCenter::_handleHotKeyCallback(const QVShortCut& shortcut)
{
    if (shortcut.keyId().isEmpty() || !_needResponseHotKeyWithShortcut(shortcut))
        return;
    QVHotKeyEventDelegate* d = hotKeyDelegate();
    if (!d)
        return;
    if (const Operation op = operations().value(shortcut.keyId())) {
        (d->*op)();
        return;
    }
    if (_isTradeHotKeyId(shortcut.keyId()))
        d->hotKeyEventForTradeWithKeyId(shortcut.keyId());
}

void QVShortcutDataCenter::setHotKeyDelegate(QVHotKeyEventDelegate* delegate)
{
    DelegateSlot& slot = delegateSlot();
    slot.delegate = delegate;
    slot.object = dynamic_cast<QObject*>(delegate);
    slot.tracked = slot.object != nullptr;
}

QVHotKeyEventDelegate* QVShortcutDataCenter::hotKeyDelegate()
{
    const DelegateSlot& slot = delegateSlot();
    if (slot.tracked && !slot.object)
        return nullptr;
    return slot.delegate;
}
