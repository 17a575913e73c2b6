/*
 * Runs a card with a top bar and three scope tabs whose widgets are made when first needed.
 * viewDidLoad() loads the settings, builds the controls, fixes m_saveDict and then selects a tab;
 * tabViewDidSelectIndex() swaps the visible widget, hands it the conditions and a record built
 * from m_saveDict, and reports the new state to the delegate. The conditions live in m_settings
 * alone, and m_currentType decides which tab receives a change. getSaveInfo() gathers the state
 * from the live tabs, with m_saveDict as the fallback, for the delegate and for copying.
 */
#include "analysis/tracking/QVSmarMaketTrackingVc.h"

#include "analysis/tracking/QVSmartMarketTrackingAllMarketVc.h"
#include "analysis/tracking/QVSmartMarketTrackingCustomVc.h"
#include "analysis/tracking/QVSmartMarketTrackingOptionalVc.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/SecurityDisplayName.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVTipsButton.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QScreen>

using namespace qvtracking;

namespace {

bool nonEmptyText(const QVariant& v)
{
    // The type test is exact: a number 5 in the map counts as no text, although toString() would
    // give "5".
    return v.typeId() == QMetaType::QString && !v.toString().isEmpty();
}

QFont cardFont(double points)
{
    QFont f;
    qv::setFontPixels(f, points);
    return f;
}

} // namespace

QVSmarMaketTrackingVc* QVSmarMaketTrackingVc::smartMarketTrackingVcWithDict(const QVariant& dict, QWidget* parent)
{
    return new QVSmarMaketTrackingVc(dict, parent);
}

// Keeps the dictionary both as given, for the settings, and as a map, which is empty when the
// variant holds no map. No control is built before viewDidLoad(), which leaves the host time to
// set services, identifier and delegate.
QVSmarMaketTrackingVc::QVSmarMaketTrackingVc(const QVariant& dict, QWidget* parent)
    : QWidget(parent), m_givenDict(dict), m_saveDict(dict.toMap())
{
    setObjectName(kClassName);
}

QVSmarMaketTrackingVc::~QVSmarMaketTrackingVc() = default;

void QVSmarMaketTrackingVc::viewDidLoad()
{
    // A second call would build all controls again on top of the first set.
    if (m_loaded)
        return;
    m_loaded = true;
    // Comes first because defaultSaveDict() and the first tab selection already read the settings.
    m_settings.setupSettingData(m_givenDict);
    m_currentType = kNoType;

    setAutoFillBackground(false);
    m_topView = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), this);
    m_topView->setNeedRightMouseMenu(true);
    QPointer<QVSmarMaketTrackingVc> self(this);
    // The guarded pointer makes the block return an empty map once the card is gone.
    m_topView->setPanelCreateNeedDataBlock([self] { return self ? self->copyData() : QVariantMap(); });
    // The bar is given a plain colour, so it has to be looked up again at each theme change.
    qv::followTheme(m_topView, [view = m_topView] { view->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))); });

    m_topTitleLabel = new QVLabel(QVLocalizedString("智能盯盘"), m_topView);
    m_topTitleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_topTitleLabel->setFont(cardFont(12));

    m_cloeseBtn = new QVButton(QString(), qv::skinImage(QStringLiteral("QVPanel_closed")), true, m_topView);
    m_cloeseBtn->addTarget(this, [this](QVButton*) { removeselfAction(); });
    m_settingBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_Panel_setter"), QString(), QSizeF(),
                                    m_topView);
    m_settingBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->settingBtnClickEvent();
    });

    QVTabView::Style style;
    style.font = cardFont(12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    m_marketTabMenu = new QVTabView(
        {QVLocalizedString("全市场"), QVLocalizedString("自选"), QVLocalizedString("自定义")}, style, this, this);
    m_marketTabMenu->setSepLineColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    qv::followTheme(this);
    // layoutContent() tests only m_topView, so the title, both buttons and the tab strip must
    // exist by now.
    layoutContent();

    const QVariantMap given = m_givenDict.toMap();
    if (!given.isEmpty() && given.contains(QStringLiteral("tabIndex"))) {
        // Must be set before selectTab(), since the selection builds its scope record from
        // m_saveDict.
        m_saveDict = given;
        // toInt() takes both a number and the text that getSaveInfo() writes, so "2" opens the
        // third tab; text that is no number gives 0.
        m_marketTabMenu->selectTab(given.value(QStringLiteral("tabIndex")).toInt());
    } else {
        m_saveDict = defaultSaveDict();
        m_marketTabMenu->selectTab(0);
    }
}

// The state of a card that has no stored tabIndex: first tab, first market, no codes. It carries
// the same settingInfo text that getSaveInfo() writes.
QVariantMap QVSmarMaketTrackingVc::defaultSaveDict() const
{
    return {{QStringLiteral("secIndex"), 0},
            {QStringLiteral("code"), QString()},
            {QStringLiteral("vGroupId"), QString()},
            {QStringLiteral("marketCode"), QString()},
            {QStringLiteral("settingInfo"), m_settings.getLocationSettingJsonStr()}};
}

void QVSmarMaketTrackingVc::layoutContent()
{
    // A resize can arrive before viewDidLoad() has made the controls.
    if (!m_topView)
        return;
    const int w = width();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    m_topTitleLabel->setGeometry(8, 0, std::max(0, w - 60), kTopHeight);
    // At a width of 300 the close button stands at x 280, y 5, and the settings button at x 257, y
    // 3, centred on the same line.
    m_cloeseBtn->setGeometry(w - 4 - 16, (kTopHeight - 16) / 2, 16, 16);
    m_settingBtn->setGeometry(m_cloeseBtn->x() - 3 - 20, m_cloeseBtn->y() + (16 - 20) / 2, 20, 20);
    // One pixel wider than the card on either side and one pixel up into the top bar, so the
    // strip's outer edges fall outside the visible area or onto the bar.
    m_marketTabMenu->setGeometry(-1, kTopHeight - 1, w + 2, kTabHeight);
    // QRect::bottom() is the last row inside the rectangle: the strip covers rows 25 to 51, so the
    // content starts at 52.
    const int top = m_marketTabMenu->geometry().bottom() + 1;
    if (m_currentView)
        m_currentView->setGeometry(0, top, w, std::max(0, height() - top));
}

void QVSmarMaketTrackingVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void QVSmarMaketTrackingVc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Tests the member rather than calling settingWc(), so hiding a card does not create the
    // window.
    if (m_settingWc)
        m_settingWc->close();
}

// Makes the tab on the first call and returns the same one afterwards. It starts hidden until
// tabViewDidSelectIndex() shows it, and the card owns it as its Qt parent. getSaveInfo() calls
// this too, so the tab can exist without having been selected.
QVSmartMarketTrackingAllMarketVc* QVSmarMaketTrackingVc::allMarketVc()
{
    if (!m_allMarketVc) {
        m_allMarketVc = new QVSmartMarketTrackingAllMarketVc(m_services, this);
        m_allMarketVc->hide();
        m_allMarketVc->setDelegate(this);
    }
    return m_allMarketVc;
}

QVSmartMarketTrackingOptionalVc* QVSmarMaketTrackingVc::optionalMaketVc()
{
    // The services are handed over at creation, which is why they have to be set before
    // viewDidLoad().
    if (!m_optionalMaketVc) {
        m_optionalMaketVc = new QVSmartMarketTrackingOptionalVc(m_services, this);
        m_optionalMaketVc->hide();
        m_optionalMaketVc->setDelegate(this);
    }
    return m_optionalMaketVc;
}

QVSmartMarketTrackingCustomVc* QVSmarMaketTrackingVc::customVc()
{
    if (!m_customVc) {
        m_customVc = new QVSmartMarketTrackingCustomVc(m_services, this);
        m_customVc->hide();
        m_customVc->setDelegate(this);
    }
    return m_customVc;
}

QVSmartMarketTrackingSettingWc* QVSmarMaketTrackingVc::settingWc()
{
    if (!m_settingWc) {
        m_settingWc = new QVSmartMarketTrackingSettingWc(this);
        m_settingWc->setDelegate(this);
    }
    return m_settingWc;
}

// Creates the widget of the type asked for if needed; a type above 2, kNoType included, gives
// null.
QWidget* QVSmarMaketTrackingVc::tabWidget(quint64 type)
{
    switch (type) {
    case 0: return allMarketVc();
    case 1: return optionalMaketVc();
    case 2: return customVc();
    default: return nullptr;
    }
}

QVariantMap QVSmarMaketTrackingVc::allMarketRecord() const
{
    const QVariant code = m_saveDict.value(QStringLiteral("marketCode"));
    // A non-empty market code is what marks the record as custom; without one the flag is false
    // and the code empty.
    QVariantMap record{{kAllMarketIsCustomType, nonEmptyText(code)},
                       {kMarketCodeKey, nonEmptyText(code) ? code.toString() : QString()}};
    // A missing secIndex leaves the key out instead of passing on an invalid value.
    if (m_saveDict.contains(QStringLiteral("secIndex")))
        record.insert(kMarketTypeKey, m_saveDict.value(QStringLiteral("secIndex")));
    return record;
}

QVariantMap QVSmarMaketTrackingVc::groupRecord() const
{
    // Presence decides, not content: the empty vGroupId from defaultSaveDict() is passed on as it
    // is, and the service is asked only when the key is missing.
    if (m_saveDict.contains(QStringLiteral("vGroupId")))
        return {{kGroupIdKey, m_saveDict.value(QStringLiteral("vGroupId"))}};
    // Both an unset service and a null group end in an empty group id.
    const auto all = m_services.allGroup ? m_services.allGroup() : nullptr;
    return {{kGroupIdKey, all && !all->groupId.isEmpty() ? all->groupId : QString()}};
}

QVariantMap QVSmarMaketTrackingVc::customRecord() const
{
    const QVariant code = m_saveDict.value(QStringLiteral("code"));
    return {{kStockCodeKey, nonEmptyText(code) ? code.toString() : QString()}};
}

void QVSmarMaketTrackingVc::tabViewDidSelectIndex(QVTabView*, int index)
{
    // Choosing the tab already shown does nothing. kNoType is the largest quint64, so the first
    // selection always gets through.
    if (index < 0 || index > 2 || quint64(index) == m_currentType)
        return;
    QWidget* next = tabWidget(quint64(index));
    if (m_currentView && m_currentView != next)
        m_currentView->hide();
    m_currentView = next;
    // Laid out before show(), so that the tab appears at its final size.
    layoutContent();
    next->show();
    const quint64 previous = m_currentType;
    // Has to change before getSaveInfo() runs below, which writes tabIndex from it; the old value
    // is kept to recognise the first selection.
    m_currentType = quint64(index);
    const QVTrackingSections& configs = m_settings.locSettingConfigs();
    switch (index) {
    case 0:
        // The conditions are passed at every selection because a settings change reaches only the
        // tab current at that moment.
        allMarketVc()->setLocSettingConfigs(configs);
        allMarketVc()->configSecondInfo(allMarketRecord());
        break;
    case 1:
        optionalMaketVc()->setLocSettingConfigs(configs);
        optionalMaketVc()->setSecondInfo(groupRecord());
        break;
    default:
        customVc()->setLocSettingConfigs(configs);
        customVc()->setSecondInfo(customRecord());
        break;
    }
    // The first selection, made while loading, restores known state and is not reported; later
    // switches are.
    if (previous != kNoType && m_delegate)
        m_delegate->smartMarketTrackingVcSavaPreferenceWithTrackingVc(this, getSaveInfo(), false);
}

// Builds the map afresh on each call and leaves m_saveDict untouched. Indexes are written as text,
// so the second tab gives "1", and "-1" stands for no tab selected yet.
QVariantMap QVSmarMaketTrackingVc::getSaveInfo()
{
    QVariantMap out;
    out.insert(QStringLiteral("tabIndex"), m_currentType == kNoType ? QStringLiteral("-1") : QString::number(m_currentType));
    // Unlike the other two tabs this one is created here if it does not exist, since its index and
    // drop view are read directly.
    QVSmartMarketTrackingAllMarketVc* all = allMarketVc();
    out.insert(QStringLiteral("secIndex"), QString::number(all->currentIndex()));

    QString marketCode;
    QVSmartDropView* drop = all->currentDropView();
    // No drop view, or "select all", leaves the code empty; otherwise the chosen item's code wins,
    // and the saved code fills in only when nothing usable is chosen.
    if (drop && !drop->isSelectAll()) {
        const QString chosen = drop->selectItem() ? drop->selectItem()->securityCode() : QString();
        if (!chosen.isEmpty())
            marketCode = chosen;
        else if (nonEmptyText(m_saveDict.value(QStringLiteral("marketCode"))))
            marketCode = m_saveDict.value(QStringLiteral("marketCode")).toString();
    }
    out.insert(QStringLiteral("marketCode"), marketCode);

    // The other two tabs are read when they exist: making one only to read it would start its
    // requests; until then the saved values stand.
    QString code;
    if (m_customVc && m_customVc->searchSelectItem() && !m_customVc->searchSelectItem()->securityCode().isEmpty())
        code = m_customVc->searchSelectItem()->securityCode();
    else if (nonEmptyText(m_saveDict.value(QStringLiteral("code"))))
        code = m_saveDict.value(QStringLiteral("code")).toString();
    out.insert(QStringLiteral("code"), code);

    // With neither a live group nor a saved key, vGroupId is left out, and groupRecord() will ask
    // the service when the card is loaded from this map.
    if (m_optionalMaketVc && !m_optionalMaketVc->currentGroupId().isEmpty())
        out.insert(QStringLiteral("vGroupId"), m_optionalMaketVc->currentGroupId());
    else if (m_saveDict.contains(QStringLiteral("vGroupId")))
        out.insert(QStringLiteral("vGroupId"), m_saveDict.value(QStringLiteral("vGroupId")));

    out.insert(QStringLiteral("settingInfo"), m_settings.getLocationSettingJsonStr());
    out.insert(QStringLiteral("setinfo"), QVariantList());
    return out;
}

void QVSmarMaketTrackingVc::refreshData()
{
    // Before the first selection the type is kNoType and nothing is refreshed.
    switch (m_currentType) {
    case 0: allMarketVc()->refreshEvent(); break;
    case 1: optionalMaketVc()->refreshEvent(); break;
    case 2: customVc()->refreshEvent(); break;
    default: break;
    }
}

QVariantMap QVSmarMaketTrackingVc::copyData()
{
    const QString code = QStringLiteral("00700.HK");
    std::optional<QVStockItem> stock = m_services.stock ? m_services.stock(code) : std::nullopt;
    // Used when the service is unset or does not know the code, so the dereferences below always
    // have a value.
    if (!stock)
        stock = QVStockItem(code, qv::securityMasterName(code, QVLocalizedString("腾讯控股")), QStringLiteral("10000"));
    const QVariantMap stockDict{{QStringLiteral("code"), stock->securityCode()},
                                {QStringLiteral("name"), stock->name()},
                                {QStringLiteral("dataType"), stock->dataType()}};
    // The list is read by position: class name, stock, three zeros, then the card's state.
    return {{QStringLiteral("control"), QVariantList{kClassName, stockDict, 0, 0, 0, getSaveInfo()}}};
}

void QVSmarMaketTrackingVc::smartMarketTrackingVcSavaPreferenceWithCodeChanged(bool codeChanged)
{
    // A report from a tab is dropped while the configuration is empty, so a state without
    // conditions does not reach the host this way.
    if (m_delegate && !m_settings.locSettingConfigs().isEmpty())
        m_delegate->smartMarketTrackingVcSavaPreferenceWithTrackingVc(this, getSaveInfo(), codeChanged);
}

void QVSmarMaketTrackingVc::listViewClickEvent()
{
    if (m_delegate)
        m_delegate->smartMarketTrackingVcClickEventWithVc(this);
}

void QVSmarMaketTrackingVc::listVcDoubleClickEventWithSelectItem(const QVStockItem& item)
{
    if (m_delegate)
        m_delegate->smartMarketTrackingVcDoubleClickEventWithVc(this, item);
}

void QVSmarMaketTrackingVc::settingBtnClickEvent()
{
    QVSmartMarketTrackingSettingWc* window = settingWc();
    // Filled at each opening, so the window starts from the conditions the card is using now.
    window->setSettingConfigs(m_settings.locSettingConfigs());
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        // Centres on the area free of taskbars: a 400 by 300 window in a 1000 by 800 area at the
        // origin goes to (300, 250).
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    // Brings the window to the front when it was already open behind others.
    window->raise();
}

// Stores the new conditions first, then applies them to the current tab, then reports;
// getSaveInfo() reads settingInfo from m_settings, so reporting earlier would save the old
// conditions. A null window keeps the stored conditions but still refreshes and reports.
void QVSmarMaketTrackingVc::settingStatusHaveChangedWithSettingWc(QVSmartMarketTrackingSettingWc* window)
{
    if (window)
        m_settings.setLocSettingConfigs(window->settingConfigs());
    handleSuccessConfigServerSetting();
    if (m_delegate)
        m_delegate->smartMarketTrackingVcSavaPreferenceWithTrackingVc(this, getSaveInfo(), false);
}

// Updates and requests again only for the current tab; the others receive the conditions in
// tabViewDidSelectIndex() when they are next chosen.
void QVSmarMaketTrackingVc::handleSuccessConfigServerSetting()
{
    const QVTrackingSections& configs = m_settings.locSettingConfigs();
    switch (m_currentType) {
    case 0:
        allMarketVc()->setLocSettingConfigs(configs);
        allMarketVc()->requestListDataWithSettingChanged(true);
        break;
    case 1:
        optionalMaketVc()->setLocSettingConfigs(configs);
        optionalMaketVc()->requestListDataWithSettingChanged(true);
        break;
    case 2:
        customVc()->setLocSettingConfigs(configs);
        customVc()->requestListDataWithSettingChanged(true);
        break;
    default: break;
    }
}

void QVSmarMaketTrackingVc::removeselfAction()
{
    // The card does not delete itself; it posts its identifier, by which an observer can tell
    // which card is to go, so the host must have set one.
    QVNotificationCenter::defaultCenter().postNotification(kRemoveNotification, this,
                                                           {{QStringLiteral("object"), m_identifier}});
}
