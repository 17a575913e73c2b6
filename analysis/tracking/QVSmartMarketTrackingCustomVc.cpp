/*
 * Scopes the event list to one security, taken from the search box or from a saved code, and puts
 * a quote notice in its place when the market's quotes are not available. Both ways in, the search
 * callback and setSecondInfo, lead to selectStock, which updates the label and search box, chooses
 * the visible view, stores the pick, empties the rows, requests events and has the delegate save.
 * The request reads the stored pick, so storing has to come first. A saved record without a usable
 * code skips selectStock and configures the list directly.
 */
#include "analysis/tracking/QVSmartMarketTrackingCustomVc.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVTipsButton.h"

using namespace qvtracking;

namespace {

// Carries over just the five fields set below; anything else the item holds does not reach the
// search box.
std::shared_ptr<QVStockModel> searchModelOf(const QVStockItem& item)
{
    auto m = std::make_shared<QVStockModel>();
    m->setSecurityCode(item.securityCode());
    m->setName(item.name());
    m->setDataType(item.dataType());
    m->setMarketType(item.marketType());
    m->setStockType(item.stockType());
    return m;
}
} // namespace

QVSmartMarketTrackingCustomVc::QVSmartMarketTrackingCustomVc(const QVTrackingTabServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    m_searchBgView = new QWidget(this);
    m_nameLabel = new QVLabel(this);
    m_nameLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_helpBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"),
                                 QVLocalizedString("搜索行业、概念、指数，显示其成分股的异动情况，搜索股票，显示当前股票的异动情况。"),
                                 QSizeF(280, 32), this);

    // The unique_ptr member owns the search box. Members are destroyed before the QWidget base
    // deletes its children, so m_searchBgView still exists when the search box goes.
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_searchBgView);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setResultViewOffset(QRectF(0, 0, 270, 0));
    m_stockSearchVc->setStockTypes(kStockTypes);
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("代码/简拼"));
    m_stockSearchVc->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_stockSearchVc->setBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_edit")));

    m_listVc = new QVSmartMarketTrackingListVc(this);
    m_listVc->setDelegate(this);
    // Runs before the first configListVcWithTrackType call below, so whatever the hook sets on the
    // list is in place by then.
    if (m_services.prepareList)
        m_services.prepareList(m_listVc);
    m_emptyVc = new QVNewIPOEmptyVc(this);
    m_emptyVc->setTitleString(qvtracking::hkQuoteNotice());
    if (m_emptyVc->imageView())
        m_emptyVc->imageView()->hide();
    m_emptyVc->hide();
    // The tab opens on the list, whatever the permissions.
    m_currentView = m_listVc;
    // Must follow the creation of the child views: layoutContent checks only m_currentView for
    // null.
    layoutContent();

    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            // A notification without the key gives a mask of 0, because an invalid QVariant
            // converts to 0.
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
        });
    // Nothing picked yet: the card hands the saved code over right after.
    m_listVc->configListVcWithTrackType(2, {}, false);
}

QVSmartMarketTrackingCustomVc::~QVSmartMarketTrackingCustomVc() = default;

// At a width of 300 the search box covers x 4 to 163, the label starts at 171 and is 101 wide, and
// the help button sits at 276. The current view starts at y 35: the box's bottom edge is 29, then
// 1 and a gap of 5. QRect's right() and bottom() are the last pixel inside, hence the extra 1.
void QVSmartMarketTrackingCustomVc::layoutContent()
{
    const int w = width();
    m_searchBgView->setGeometry(4, 4, std::min(160, std::max(0, w - 40)), kSearchHeight);
    m_stockSearchVc->setGeometry(0, 0, m_searchBgView->width(), kSearchHeight);
    const int labelX = m_searchBgView->geometry().right() + 8;
    m_nameLabel->setGeometry(labelX, 4, std::max(0, w - 28 - labelX), kSearchHeight);
    m_helpBtn->setGeometry(w - 4 - 20, 4 + (kSearchHeight - 20) / 2, 20, 20);
    const int top = m_searchBgView->geometry().bottom() + 1 + 5;
    if (m_currentView)
        m_currentView->setGeometry(0, top, w, std::max(0, height() - top));
}

void QVSmartMarketTrackingCustomVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

// The copy in m_configs is handed to the list again with each request for a pick.
void QVSmartMarketTrackingCustomVc::setLocSettingConfigs(const QVTrackingSections& configs)
{
    m_configs = configs;
    m_listVc->setLocSettingConfigs(configs);
}

void QVSmartMarketTrackingCustomVc::setSecondInfo(const QVariantMap& info)
{
    m_secondInfo = info;
    const QVariant code = info.value(kStockCodeKey);
    // The type test accepts real strings only, since toString() would also convert a number. A
    // code that the lookup does not know still goes through selectStock, as an empty pick.
    if (code.typeId() == QMetaType::QString && !code.toString().isEmpty()) {
        selectStock(m_services.stock ? m_services.stock(code.toString()) : std::nullopt);
        return;
    }
    m_listVc->configListVcWithTrackType(2, info, false);
}

// Market 2 depends on the US check and market 0 on the Hong Kong one; other markets get the list.
// An unset service callback counts as no permission. Choosing the notice also rewrites its title,
// so one empty view serves both markets.
QWidget* QVSmartMarketTrackingCustomVc::getCurrentViewWithCurrentType(qint64 marketType)
{
    QString (*notice)() = nullptr;
    if (marketType == 2 && !(m_services.displayUSMarket && m_services.displayUSMarket()))
        notice = qvtracking::usQuoteNotice;
    else if (marketType == 0 && !(m_services.canReadLv2 && m_services.canReadLv2()))
        notice = qvtracking::hkQuoteNotice;
    if (!notice)
        return m_listVc;
    m_emptyVc->setTitleString(notice());
    if (m_emptyVc->imageView())
        m_emptyVc->imageView()->hide();
    m_emptyVc->setIsTitleCenter(true);
    return m_emptyVc;
}

void QVSmartMarketTrackingCustomVc::changeViewWithCurrentType(qint64 marketType)
{
    QWidget* next = getCurrentViewWithCurrentType(marketType);
    // Hidden only when the view really changes, which avoids a flicker of hide and show on the
    // same widget.
    if (m_currentView && m_currentView != next)
        m_currentView->hide();
    m_currentView = next;
    next->show();
    // Only m_currentView is given a geometry, so a view coming back takes the present size here.
    layoutContent();
}

void QVSmartMarketTrackingCustomVc::selectStock(const std::optional<QVStockItem>& stock)
{
    m_nameLabel->setText(stock ? stock->name() : QString());
    m_stockSearchVc->setCurrentItem(stock ? searchModelOf(*stock) : nullptr);
    // No pick counts as market 0, both before and after. The old market matters as well as the
    // new: going from market 0 without Hong Kong quotes to market 1 has to replace the notice with
    // the list.
    const qint64 before = m_searchSelectItem ? m_searchSelectItem->marketType() : 0;
    const qint64 after = stock ? stock->marketType() : 0;
    const bool noHk = !(m_services.canReadLv2 && m_services.canReadLv2());
    const bool noUs = !(m_services.displayUSMarket && m_services.displayUSMarket());
    if (((before == 0 || after == 0) && noHk) || ((before == 2 || after == 2) && noUs))
        changeViewWithCurrentType(after);
    m_searchSelectItem = stock;
    // Drops the previous security's rows before the new request; with no pick, that request
    // returns at once.
    m_listVc->model().reloadTableViewWithDataSource({});
    requestListDataWithSettingChanged(true);
    m_listVc->model().subscribeMarketTracking();
    if (m_delegate)
        m_delegate->smartMarketTrackingVcSavaPreferenceWithCodeChanged(true);
}

void QVSmartMarketTrackingCustomVc::requestListDataWithSettingChanged(bool changed)
{
    if (!m_searchSelectItem)
        return;
    m_listVc->setLocSettingConfigs(m_configs);
    m_listVc->configListVcWithTrackType(2, {{kStockCodeKey, m_searchSelectItem->securityCode()}}, changed);
}

void QVSmartMarketTrackingCustomVc::refreshEvent()
{
    m_listVc->model().refreshEvent();
}

void QVSmartMarketTrackingCustomVc::hqPermissionSwitch(qint64 mask)
{
    const qint64 market = m_searchSelectItem ? m_searchSelectItem->marketType() : 0;
    const qint64 type = m_searchSelectItem ? m_searchSelectItem->stockType() : 0;
    // Without a pick the question is asked for market 0 and type 0. An unset callback takes the
    // same branch as a negative answer.
    if (m_services.permissionConcerns && m_services.permissionConcerns(mask, market, type)) {
        m_listVc->configListVcWithTrackType(
            2, {{kStockCodeKey, m_searchSelectItem ? m_searchSelectItem->securityCode() : QString()}}, true);
        m_listVc->model().reOrderActionWithIsConnect(false);
    } else {
        m_listVc->model().cancleSubscribePush();
    }
}

void QVSmartMarketTrackingCustomVc::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    // A null entry clears the pick.
    selectStock(entry ? std::optional<QVStockItem>(QVStockItem(*entry)) : std::nullopt);
    m_stockSearchVc->becomeFirstResponder();
}

bool QVSmartMarketTrackingCustomVc::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    // With the whole text selected, the next key typed replaces it.
    m_stockSearchVc->selectCurrentText();
    return true;
}

void QVSmartMarketTrackingCustomVc::listVcMouseClickEvent()
{
    if (m_delegate)
        m_delegate->listViewClickEvent();
}

void QVSmartMarketTrackingCustomVc::listVcDoubleClickEventWithSelectItem(const QVStockModel& stock)
{
    if (m_delegate)
        m_delegate->listVcDoubleClickEventWithSelectItem(stock);
}
