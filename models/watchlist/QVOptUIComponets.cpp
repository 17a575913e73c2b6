#include "models/watchlist/QVOptUIComponets.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QVariantList>

namespace {

// Returned by reference so that the setter can assign to the same static object the clock test
// reads; an empty function means no override.
std::function<int()>& timeOfDayOverride()
{
    static std::function<int()> f;
    return f;
}

QVOptUIComponets::WindowsFactory& windowsFactory()
{
    static QVOptUIComponets::WindowsFactory f;
    return f;
}

// Tells a key that was never stored from a stored false: an absent or null value gives the
// fallback, so smart sort starts on and the note column starts off for an account without
// preferences.
bool boolPreference(const QString& key, bool fallback)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(key);
    return v.isValid() && !v.isNull() ? v.toBool() : fallback;
}

QVariantMap menuEntry(const QString& identifier, const char* titleKey, const QVariantList& subItems = {})
{
    // The title is stored untranslated, as the key for a later lookup; QT_TRID_NOOP at the callers
    // merely marks the text for the translation tools.
    QVariantMap entry{{QVOptUIComponets::kIdentifierKey, identifier},
                      {QVOptUIComponets::kTitleKey, QString::fromUtf8(titleKey)}};
    // An entry without children has no sub-items key at all, so readers can test for the key's
    // presence.
    if (!subItems.isEmpty())
        entry.insert(QVOptUIComponets::kSubItemsKey, subItems);
    return entry;
}

} // namespace

// The manager is kept as a plain pointer and not owned. It must be set before the preferences are
// read, because empty group ids are filled from its system groups.
QVOptUIComponets::QVOptUIComponets(QVOptionalStocksManager* manager)
    : m_manager(manager)
{
    readFastOptionalPreference();
}

QVOptUIComponets::~QVOptUIComponets() = default;

// ---------------------------------------------------------------- preferences

void QVOptUIComponets::setNeedSmartSort(bool on)
{
    // Setting the current value again neither writes nor notifies, so observers don't rebuild
    // their lists for nothing.
    if (on == m_needSmartSort)
        return;
    m_needSmartSort = on;
    // Field and store are both updated before the post, so an observer that reads either one sees
    // the new state.
    QVPreferenceManager::setPreferenceValue(on, kSmartSortKey);
    QVNotificationCenter::defaultCenter().postNotification(kSmartSortChangedNotification);
}

// Passing the negated value means the equality guard in the setter can't stop it, so a toggle does
// store and post.
void QVOptUIComponets::changeSmartSortState()
{
    setNeedSmartSort(!m_needSmartSort);
}

void QVOptUIComponets::changeSmartGroupState()
{
    setSmartShowGroup(!needSmartShowGroup);
}

void QVOptUIComponets::setSmartShowGroup(bool on)
{
    needSmartShowGroup = on;
    QVPreferenceManager::setPreferenceValue(on, kSmartShowGroupKey);
}

void QVOptUIComponets::changeShowNoteState()
{
    showNoteColumn = !showNoteColumn;
    QVPreferenceManager::setPreferenceValue(showNoteColumn, kShowNoteColumnKey);
    QVNotificationCenter::defaultCenter().postNotification(kShowNoteChangedNotification);
}

// An empty id is stored as it is, but the next readFastOptionalPreference treats it as unset and
// takes the manager's Hong Kong group if there is one.
void QVOptUIComponets::setHkShowGroupId(const QString& id)
{
    hkShowGroupId = id;
    QVPreferenceManager::setPreferenceValue(id, kHkShowGroupKey);
}

void QVOptUIComponets::setUsShowGroupId(const QString& id)
{
    usShowGroupId = id;
    QVPreferenceManager::setPreferenceValue(id, kUsShowGroupKey);
}

void QVOptUIComponets::setCurrentStyle(uint style)
{
    currentStyle = style;
    QVPreferenceManager::setPreferenceValue(style, kChartTypeKey);
}

void QVOptUIComponets::setShowBgColor(bool on)
{
    showBgColor = on;
    QVPreferenceManager::setPreferenceValue(on, kShowColorKey);
}

void QVOptUIComponets::setShowPrePrice(bool on)
{
    showPrePrice = on;
    QVPreferenceManager::setPreferenceValue(on, kShowPrePriceKey);
}

void QVOptUIComponets::readFastOptionalPreference()
{
    needSmartShowGroup = boolPreference(kSmartShowGroupKey, true);
    m_needSmartSort = boolPreference(kSmartSortKey, true);
    fastOptSaveGroupId = QVPreferenceManager::getPreferenceValueByKey(kFastSaveGroupKey).toString();
    hkShowGroupId = QVPreferenceManager::getPreferenceValueByKey(kHkShowGroupKey).toString();
    // The fallback fills the field alone; the preference stays empty until a setter or
    // saveFastOptionalPreference writes it. Without a manager or its group the id remains empty.
    if (hkShowGroupId.isEmpty() && m_manager && m_manager->hkGroup())
        hkShowGroupId = m_manager->hkGroup()->groupId;
    usShowGroupId = QVPreferenceManager::getPreferenceValueByKey(kUsShowGroupKey).toString();
    if (usShowGroupId.isEmpty() && m_manager && m_manager->usGroup())
        usShowGroupId = m_manager->usGroup()->groupId;
    // A missing preference converts to 0, which is also the field's default style.
    currentStyle = QVPreferenceManager::getPreferenceValueByKey(kChartTypeKey).toUInt();
    showBgColor = boolPreference(kShowColorKey, true);
    showPrePrice = boolPreference(kShowPrePriceKey, true);
    showNoteColumn = boolPreference(kShowNoteColumnKey, false);
}

// Writes the two smart switches and the two group ids. Style, colours, pre-market prices and the
// note column are stored by their own setters. A group id that came from the fallback is stored
// too, and later reads then find it as a preference.
void QVOptUIComponets::saveFastOptionalPreference() const
{
    QVPreferenceManager::setPreferenceValue(needSmartShowGroup, kSmartShowGroupKey);
    QVPreferenceManager::setPreferenceValue(m_needSmartSort, kSmartSortKey);
    QVPreferenceManager::setPreferenceValue(hkShowGroupId, kHkShowGroupKey);
    QVPreferenceManager::setPreferenceValue(usShowGroupId, kUsShowGroupKey);
}

bool QVOptUIComponets::isHKMarketTradeTime()
{
    int minutes = 0;
    if (timeOfDayOverride()) {
        minutes = timeOfDayOverride()();
    } else {
        // The server's time now as the status bar shows it; a fast server clock leaves the
        // tick-counted fields behind it.
        const QVTimestamper& clock = QVTimestamper::shareTimestamper();
        const QDateTime shown = clock.displayedTime();
        // The tick-counted hour and minute serve only while the clock has no valid displayed time.
        const QTime now = shown.isValid() ? shown.time() : QTime(int(clock.hour()), int(clock.minute()));
        // If neither source gives a valid time, minutes becomes 0, which counts as midnight and so
        // as outside the window.
        minutes = now.isValid() ? now.hour() * 60 + now.minute() : 0;
    }
    // Compared in minutes after midnight: 08:00 is 480 and 18:30 is 1110, so 1110 is still inside
    // and 1111 is not. The date plays no part, so weekends and holidays give the same answer as
    // weekdays.
    return minutes >= 8 * 60 && minutes <= 18 * 60 + 30;
}

void QVOptUIComponets::setTimeOfDayForTesting(std::function<int()> minutes)
{
    timeOfDayOverride() = std::move(minutes);
}

// ---------------------------------------------------------------- menus

QVariantMap QVOptUIComponets::baseMenuInfo()
{
    const QVariantList smartSubItems{menuEntry(kMenuItemIDSmartGroup, QT_TRID_NOOP("智能展示分组")),
                                     menuEntry(kMenuItemIDSmartSort, QT_TRID_NOOP("智能排序"))};
    const QList<QVariantMap> entries{
        menuEntry(kMenuItemAddID, QT_TRID_NOOP("添加自选")),
        menuEntry(kMenuItemDelID, QT_TRID_NOOP("删除自选")),
        menuEntry(kMenuItemDealID, QT_TRID_NOOP("交易")),
        menuEntry(kMenuItemMoveToFirstID, QT_TRID_NOOP("置顶")),
        menuEntry(kMenuItemMoveToLastID, QT_TRID_NOOP("置底")),
        menuEntry(kMenuItemWarmingID, QT_TRID_NOOP("股票预警")),
        menuEntry(kMenuItemCopyToOtherID, QT_TRID_NOOP("复制至其他分组")),
        menuEntry(kMenuItemMoveOutID, QT_TRID_NOOP("移出分组")),
        menuEntry(kMenuItemMoveToOtherID, QT_TRID_NOOP("移动至其他分组")),
        menuEntry(kMenuItemViewOfferID, QT_TRID_NOOP("查看报价")),
        menuEntry(kMenuItemIDMoveUp, QT_TRID_NOOP("上移一位")),
        menuEntry(kMenuItemIDMoveDown, QT_TRID_NOOP("下移一位")),
        menuEntry(kMenuItemIDSmartShow, QT_TRID_NOOP("智能展示"), smartSubItems),
    };
    QVariantMap info;
    // QVariantMap sorts by key, so the order of the list above is lost; a caller has to pick
    // entries by identifier in the order it wants to show them.
    for (const QVariantMap& e : entries)
        info.insert(e.value(kIdentifierKey).toString(), e);
    return info;
}

QVariantMap QVOptUIComponets::getMenuInfoWithSourceType(uint sourceType)
{
    QVariantMap info = baseMenuInfo();
    // The remark entry uses one identifier in both forms, so callers find it under the same key
    // and tell the forms apart by the sub-items.
    if (sourceType == 0) {
        info.insert(kMenuItemIDEditorsNote, menuEntry(kMenuItemIDEditorsNote, QT_TRID_NOOP("编辑备注")));
    } else {
        const QVariantList sub{menuEntry(kMenuSubItemIDEditorsNote, QT_TRID_NOOP("编辑备注")),
                               menuEntry(kMenuSubItemIDShowNote, QT_TRID_NOOP("列表显示备注"))};
        info.insert(kMenuItemIDEditorsNote, menuEntry(kMenuItemIDEditorsNote, QT_TRID_NOOP("备注"), sub));
    }
    return info;
}

// ---------------------------------------------------------------- pop-up lists

QVOptUIComponets::Groups QVOptUIComponets::_getExistGroupsWithGroups(const Groups& groups,
                                                                     const QList<QVStockItem>& stocks)
{
    Groups out;
    if (stocks.isEmpty())
        return out;
    for (const GroupPtr& g : groups) {
        if (!g)
            continue;
        for (const QVStockItem& s : stocks) {
            if (!g->containStockWithCode(s.securityCode())) {
                out << g;
                // One missing security is enough; going on would list the group again for the next
                // one.
                break;
            }
        }
    }
    return out;
}

QVOptUIComponets::Groups QVOptUIComponets::everyGroupAddMenu(const Groups& groups, const GroupPtr& newGroup)
{
    // This entry is a temporary model with a name but no group id, made for the menu and not known
    // to the manager.
    auto whole = std::make_shared<QVOptionalGroupOperateModel>();
    whole->name = QVLocalizedString("添加自选");
    Groups out{whole};
    GroupPtr created;
    // The match is by name, not by pointer or id, and the first match wins. With groups A, B, C
    // and a new group named C the menu reads whole entry, C, A, B. Without a match the groups keep
    // their order.
    if (newGroup)
        for (const GroupPtr& g : groups)
            if (g && g->name == newGroup->name) {
                created = g;
                break;
            }
    if (created)
        out << created;
    for (const GroupPtr& g : groups)
        if (g && g != created)
            out << g;
    return out;
}

QVOptUIComponets::Groups QVOptUIComponets::configGroupData(int type, const QList<QVStockItem>& stocks) const
{
    const Groups candidates = m_manager ? m_manager->getCustomOptionalGroupModels() : Groups{};
    auto wholeEntry = [](const char* name) {
        auto g = std::make_shared<QVOptionalGroupOperateModel>();
        g->name = QVLocalizedString(name);
        return g;
    };
    Groups out;
    switch (type) {
    case kPopAdd:
        out << wholeEntry(QT_TRID_NOOP("添加自选"));
        out << _getExistGroupsWithGroups(candidates, stocks);
        break;
    case kPopDelete:
        out << wholeEntry(QT_TRID_NOOP("删除自选"));
        for (const GroupPtr& g : candidates) {
            if (!g || g->stockArr.isEmpty())
                continue;
            for (const QVStockItem& s : stocks) {
                // Deleting looks for plain membership, whereas the add, move and copy lists use
                // containStockWithCode, which also wants the stock to be effective. A group
                // holding a stock that isn't effective can therefore appear in both kinds of list.
                if (g->getStockitemWithSecuretyCode(s.securityCode())) {
                    out << g;
                    break;
                }
            }
        }
        break;
    case kPopMove:
    case kPopCopy:
        out = _getExistGroupsWithGroups(candidates, stocks);
        break;
    default:
        break;
    }
    return out;
}

// ---------------------------------------------------------------- windows

void QVOptUIComponets::installWindowsFactory(WindowsFactory factory)
{
    windowsFactory() = std::move(factory);
}

bool QVOptUIComponets::windowsFactoryInstalled()
{
    return bool(windowsFactory());
}

QVOptUIComponetsWindows& QVOptUIComponets::windows()
{
    // Created once and then kept, so a factory installed later has no effect on a component that
    // has already opened a window. The factory may return null; the do-nothing base object then
    // fills in, and the returned reference is valid either way.
    if (!m_windows) {
        if (windowsFactory())
            m_windows = windowsFactory()(*this);
        if (!m_windows)
            m_windows = std::make_unique<QVOptUIComponetsWindows>();
    }
    return *m_windows;
}

void QVOptUIComponets::popOptionalGroupWindowWithStocks(const QList<QVStockItem>& stocks, int type,
                                                        const GroupPtr& source)
{
    windows().popOptionalGroupWindowWithStocks(stocks, type, source);
}

void QVOptUIComponets::showRenameGroupWindowWithGroup(const GroupPtr& group)
{
    windows().showRenameGroupWindowWithGroup(group);
}

void QVOptUIComponets::showDeleteInvalidWc()
{
    windows().showDeleteInvalidWc();
}

void QVOptUIComponets::showCrossMarketAlert()
{
    windows().showCrossMarketAlert();
}

void QVOptUIComponets::showOptSortAlertWithType(int type, std::function<void()> callback)
{
    windows().showOptSortAlertWithType(type, std::move(callback));
}

void QVOptUIComponets::showOptionalSettingWindow(const GroupPtr& group)
{
    windows().showOptionalSettingWindow(group);
}

void QVOptUIComponets::smartshowStateChanged()
{
    // Goes to m_windows directly instead of windows(), so a state change doesn't create the window
    // object just to inform it.
    if (m_windows)
        m_windows->smartshowStateChanged();
}

void QVOptUIComponets::delllocWindows()
{
    // The window object itself survives this call, so later pop-ups reuse it without asking the
    // factory again.
    if (m_windows)
        m_windows->delllocWindows();
}
