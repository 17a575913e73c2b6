/*
 * Owns the watchlist's pop-up windows for one components object and builds each at its first use,
 * then hands out the same instance again. The group pop-up is one window whose content is swapped
 * between four operation views, one per type; before showing it, a call loads the view with stocks
 * and a menu. Menus come from the components object or straight from the caller, and a flag
 * remembers which kind the add view has, so that a later refresh rebuilds the same kind. Because
 * windows are reused, state from an earlier opening stays until it is overwritten.
 */
#include "watchlist/ui/QVOptUIWindowHost.h"

#include "core/base/QVLocalized.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStockModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptDeleteStockWc.h"
#include "watchlist/ui/QVOptionalAddGroupWc.h"
#include "watchlist/ui/QVOptionalAlertWc.h"
#include "watchlist/ui/QVOptionalGroupOperateVC.h"
#include "watchlist/ui/QVOptionalGroupWc.h"
#include "watchlist/ui/QVOptionalSettingWc.h"

#include <QLabel>
#include <QLineEdit>

// Keeps a reference, so the components object must outlive this host.
QVOptUIWindowHost::QVOptUIWindowHost(QVOptUIComponets& components)
    : m_components(components)
{
}

// Defined where the window classes are complete, which a std::unique_ptr member needs to delete
// its object.
QVOptUIWindowHost::~QVOptUIWindowHost() = default;

void QVOptUIWindowHost::install()
{
    // The factory captures nothing; each components object passed to it gets a host of its own.
    QVOptUIComponets::installWindowsFactory(
        [](QVOptUIComponets& components) { return std::make_unique<QVOptUIWindowHost>(components); });
}

// ---------------------------------------------------------------- kept objects

QVOptionalGroupWc* QVOptUIWindowHost::optionalGroupWc()
{
    if (!m_optionalGroupWc)
        m_optionalGroupWc = std::make_unique<QVOptionalGroupWc>(
            QRect(0, 0, QVOptionalGroupWc::kWidth, QVOptionalGroupWc::kHeight));
    return m_optionalGroupWc.get();
}

QVOptionalGroupOperateVC* QVOptUIWindowHost::operateVC(int type)
{
    if (type < 0 || type > 3)
        return nullptr;
    // Taken by reference, so the view made below lands in the array and the next call with this
    // type finds it. The range check above keeps the index within 0 to 3.
    auto& vc = m_operateVCs[size_t(type)];
    if (!vc) {
        vc = std::make_unique<QVOptionalGroupOperateVC>(type);
        // The views other than delete can ask for a fresh menu, which is built from the stocks
        // they hold at that moment. The callback captures this host, so it must not run after the
        // host is gone.
        if (type != QVOptUIComponets::kPopDelete)
            vc->setUpdateGroupBlock([this, type](QVOptionalGroupOperateVC* content) {
                // One add view serves both kinds of opening. Without this branch, a refresh would
                // replace the every-group menu with the one for the selected stocks. With no
                // manager, the menu is built from an empty group list.
                if (type == QVOptUIComponets::kPopAdd && m_addListsEveryGroup) {
                    QVOptionalStocksManager* manager = m_components.manager();
                    content->setMenuArr(QVOptUIComponets::everyGroupAddMenu(
                        manager ? manager->getCustomOptionalGroupModels() : QVOptUIComponets::Groups{},
                        content->operateGroup()));
                    return;
                }
                configGroupData(type, content->selStockArr());
            });
    }
    return vc.get();
}

QVOptionalAddGroupWc* QVOptUIWindowHost::renameGroupWc()
{
    if (!m_renameGroupWc)
        m_renameGroupWc = std::make_unique<QVOptionalAddGroupWc>(QVOptionalAddGroupWc::kRenameGroup);
    return m_renameGroupWc.get();
}

QVOptDeleteStockWc* QVOptUIWindowHost::deleteInvalidStockWc()
{
    if (!m_deleteInvalidStockWc)
        m_deleteInvalidStockWc = std::make_unique<QVOptDeleteStockWc>();
    return m_deleteInvalidStockWc.get();
}

QVOptionalAlertWc* QVOptUIWindowHost::alertWc()
{
    if (!m_alertWc)
        m_alertWc = std::make_unique<QVOptionalAlertWc>();
    return m_alertWc.get();
}

QVOptionalSettingWc* QVOptUIWindowHost::optionalSettingWc()
{
    if (!m_optionalSettingWc)
        m_optionalSettingWc = std::make_unique<QVOptionalSettingWc>();
    return m_optionalSettingWc.get();
}

// ---------------------------------------------------------------- group pop-up

void QVOptUIWindowHost::configGroupData(int type, const QList<QVStockItem>& stocks)
{
    if (type < 0 || type > 3)
        return;
    // Makes the view if this type has none yet, so a menu can be set before the pop-up was ever
    // opened.
    operateVC(type)->setMenuArr(m_components.configGroupData(type, stocks));
}

void QVOptUIWindowHost::popOptionalGroupWindowWithStocks(const QList<QVStockItem>& stocks, int type,
                                                         const GroupPtr& source)
{
    QVOptionalGroupWc* window = optionalGroupWc();
    // Detaches the shared window from a parent left by an earlier opening. The flags are passed
    // along because setParent() without them resets the window flags. The variant below skips this
    // step and so keeps a parent that was set beforehand.
    if (window->parentWidget())
        window->setParent(nullptr, window->windowFlags());
    popOptionalGroupWindowWithSelectedArrM(stocks, type, source);
}

void QVOptUIWindowHost::popOptionalGroupWindowWithSelectedArrM(const QList<QVStockItem>& stocks, int type,
                                                               const GroupPtr& source)
{
    QVOptionalGroupWc* window = optionalGroupWc();
    // The flag describes the add view alone, so opening another type leaves it as it is.
    if (type == QVOptUIComponets::kPopAdd)
        m_addListsEveryGroup = false;
    if (QVOptionalGroupOperateVC* content = operateVC(type)) {
        content->setSelStockArr(stocks);
        if (type == QVOptUIComponets::kPopMove || type == QVOptUIComponets::kPopCopy
            || type == QVOptUIComponets::kPopDelete)
            content->setSourceGroup(source);
        // Runs after the stocks are set, since the menu is built from what the view now holds.
        configGroupData(type, content->selStockArr());
        window->setContentView(content);
    }
    window->showCentered();
}

void QVOptUIWindowHost::popOptionalGroupWindowWithMenu(const QList<QVStockItem>& stocks, int type,
                                                       const QList<GroupPtr>& menu)
{
    QVOptionalGroupWc* window = optionalGroupWc();
    if (window->parentWidget())
        window->setParent(nullptr, window->windowFlags());
    // Makes later refreshes of the add view list every group again, until an opening through
    // popOptionalGroupWindowWithSelectedArrM() clears the flag.
    if (type == QVOptUIComponets::kPopAdd)
        m_addListsEveryGroup = true;
    if (QVOptionalGroupOperateVC* content = operateVC(type)) {
        content->setSelStockArr(stocks);
        if (type == QVOptUIComponets::kPopDelete)
            content->setSourceGroup(nullptr); // a given menu is asked from no group of its own
        content->setMenuArr(menu);
        window->setContentView(content);
    }
    window->showCentered();
}

// ---------------------------------------------------------------- other windows

void QVOptUIWindowHost::showRenameGroupWindowWithGroup(const GroupPtr& group)
{
    QVOptionalAddGroupWc* window = renameGroupWc();
    window->showCentered();
    window->setGroup(group);
    QString placeholder;
    // A group named "Tech" with 12 stocks gives "Tech(12)". A null or unnamed group gives an empty
    // text, which also clears the placeholder of the group shown before.
    if (group && !group->name.isEmpty())
        placeholder = QStringLiteral("%1(%2)").arg(group->name).arg(group->stockArr.size());
    window->textField()->setPlaceholderText(placeholder);
}

void QVOptUIWindowHost::showDeleteInvalidWc()
{
    // Just shows the window: its group, title and rows have to be filled in through
    // deleteInvalidStockWc() first.
    deleteInvalidStockWc()->showCentered();
}

void QVOptUIWindowHost::showOptionalSettingWindow(const GroupPtr& group)
{
    optionalSettingWc()->openWithGroup(group);
}

void QVOptUIWindowHost::smartshowStateChanged()
{
    // Tests the member rather than calling the getter, so a state change does not create a
    // settings window nobody has opened.
    if (m_optionalSettingWc)
        m_optionalSettingWc->smartshowStateChanged();
}

void QVOptUIWindowHost::showCrossMarketAlert()
{
    // The action holds the components object itself and not this host; that object must still
    // exist when the alert runs it.
    QVOptUIComponets& components = m_components;
    alertWc()->showAlert(QVLocalizedString("智能排序下，不支持跨市场自定义排序。是否关闭智能排序？"),
                         QVLocalizedString("关闭"), QVLocalizedString("取消"),
                         [&components] { components.setNeedSmartSort(false); });
}

void QVOptUIWindowHost::showOptSortAlertWithType(int type, std::function<void()> callback)
{
    // Wrapped so that an empty callback can be passed: calling an empty std::function would throw.
    auto done = [callback = std::move(callback)] {
        if (callback)
            callback();
    };
    // Types 0 and 1 announce that a move to the top or bottom takes effect once the default order
    // is back; any other value asks whether to restore that order.
    if (type == 0)
        alertWc()->showAlert(QVLocalizedString("置顶操作将在恢复默认排序之后生效"), QVLocalizedString("确定"),
                             QString(), done);
    else if (type == 1)
        alertWc()->showAlert(QVLocalizedString("置底操作将在恢复默认排序之后生效"), QVLocalizedString("确定"),
                             QString(), done);
    else
        alertWc()->showAlert(QVLocalizedString("仅在默认状态下，支持自定义排序。是否恢复为默认排序？"),
                             QVLocalizedString("恢复"), QVLocalizedString("取消"), done);
}

void QVOptUIWindowHost::delllocWindows()
{
    // Pointers taken earlier from optionalGroupWc() or alertWc() dangle after this; the next call
    // to either getter builds a new window. The rename, invalid-stock and settings windows are
    // kept.
    if (m_optionalGroupWc) {
        if (m_optionalGroupWc->isVisible())
            m_optionalGroupWc->close();
        m_optionalGroupWc.reset();
    }
    if (m_alertWc) {
        if (m_alertWc->isVisible())
            m_alertWc->close();
        m_alertWc.reset();
    }
}
