#include "analysis/ipo/QVNewStocIpo2.h"

#include "analysis/ipo/QVHeaderListBaseVC.h"
#include "analysis/ipo/QVNewStockInfoVC.h"
#include "analysis/ipo/QVSubscribeNewStockVC.h"
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerVc.h"
#include "analysis/model/ipo/QVIpoPageLayout.h"
#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "ui/controls/QVTipsButton.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

QColor pageSkin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

QString pageImage(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().imageStringForName(QString::fromLatin1(name));
}

} // namespace

QVNewStocIpo2::QVNewStocIpo2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStocIpo2"));
    m_tabBgView = new QWidget(this);
    m_contentBgView = new QWidget(this);
    m_rightInfoBgView = new QWidget(this);
    setupUI();
    m_menuTab->selectTabAtIndex(0);
    // The lists and the detail pane follow a skin change themselves; the page redraws its own.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        configRightExpandBtn();
        update();
    });
}

QVNewStocIpo2::~QVNewStocIpo2()
{
    if (m_permissionObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
    if (m_menuTab)
        m_menuTab->setDelegate(nullptr);
}

void QVNewStocIpo2::setupUI()
{
    m_dicTabInfo = {{0, QVLocalizedString(QStringLiteral("新股认购"))}, {1, QVLocalizedString(QStringLiteral("新股分析器"))}};
    m_arrTypes = {0, 1};
    m_menuTab = new QVMarketTabView(m_arrTypes, m_dicTabInfo, m_tabBgView);
    m_menuTab->setDelegate(this);

    m_rightExpandBtn = new QVTipsButton(QRect(), pageImage("QVStock_rightShrink"), QString(), QSizeF(52, 18), m_tabBgView);
    const QPointer<QVNewStocIpo2> self(this);
    m_rightExpandBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->toggleRightExpand();
    });

    // A stored state read as a boolean; a missing one counts as folded (the store's own default
    // for this key is expanded).
    m_rightViewExpand = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kExpandBtnStatusKey));
    configRightExpandBtn();

    m_currentType = 0;
    subsNewStockVc()->setParent(m_contentBgView);
}

void QVNewStocIpo2::toggleRightExpand()
{
    m_rightViewExpand = !m_rightViewExpand;
    configRightExpandBtn();
    _layoutUI();
    QVPreferenceManager::setPreferenceValue(m_rightViewExpand, kExpandBtnStatusKey);
}

void QVNewStocIpo2::configRightExpandBtn()
{
    const QString tip = QVLocalizedString(m_rightViewExpand ? QStringLiteral("收起右侧") : QStringLiteral("展开右侧"));
    const double w = qv::CountString::widthWithTextFontSizeMaxHeight(tip, 11.5, 20) + 5;
    m_rightExpandBtn->setTipViewSize(QSizeF(w, 20));
    m_rightExpandBtn->setText(tip);
    m_rightExpandBtn->setImageName(pageImage(m_rightViewExpand ? "QVStock_rightShrink" : "QVStock_leftShrink"));
}

QVSubscribeNewStockVC* QVNewStocIpo2::subsNewStockVc()
{
    if (!m_subsNewStockVc) {
        m_subsNewStockVc = new QVSubscribeNewStockVC(m_contentBgView);
        m_subsNewStockVc->setDelegate(this);
        const QPointer<QVNewStocIpo2> self(this);
        m_subsNewStockVc->setSelectBlock([self](const QVStockItem& item) {
            if (!self)
                return;
            self->subsNewStockRightInfo()->setStockItem(item);
            self->m_currentStock = item;
        });
    }
    return m_subsNewStockVc;
}

QVNewStockInfoVC* QVNewStocIpo2::subsNewStockRightInfo()
{
    if (!m_subsNewStockRightInfo) {
        m_subsNewStockRightInfo = new QVNewStockInfoVC(m_rightInfoBgView);
        m_subsNewStockRightInfo->setDelegate(this);
        m_subsNewStockRightInfo->hide();
    }
    return m_subsNewStockRightInfo;
}

void QVNewStocIpo2::setAnalyzerView(QWidget* view)
{
    m_analyzerView = view;
    if (view)
        view->setParent(m_contentBgView);
    _reloadContentView();
}

void QVNewStocIpo2::refreshStockNewsIpo(bool isTimer)
{
    // The analyzer while its tab is shown, else the four lists.
    if (m_currentType == 1) {
        if (auto* analyzer = qobject_cast<QVNewStockAnalyzerVc*>(m_analyzerView.data()))
            analyzer->threeSecondRefreshEvent();
    } else {
        subsNewStockVc()->refreshSubsNewStock(isTimer);
    }
    // The detail pane repeats its unanswered requests whichever tab is shown.
    subsNewStockRightInfo()->threeSecondsRefresh();
}

void QVNewStocIpo2::jumpToNewStockWithStock(const std::optional<QVStockItem>& stock,
                                           const QList<QVNewStockAnalyzerPreset>& conditionInfoes)
{
    m_menuTab->selectTabAtIndex(1);
    if (m_analyzerJump)
        m_analyzerJump(stock, conditionInfoes);
    else if (auto* analyzer = qobject_cast<QVNewStockAnalyzerVc*>(m_analyzerView.data()))
        analyzer->filtrateWithConditionInfoes(conditionInfoes, stock);
}

void QVNewStocIpo2::marketTabViewDidSelectIndex(QVMarketTabView*, int index)
{
    if (index < 0 || index >= m_arrTypes.size())
        return;
    const qint64 previous = m_currentType;
    m_currentType = m_arrTypes.at(index);
    _reloadContentView();
    // The subscription tab refreshes its lists each time it comes back on screen.
    if (previous != m_currentType && m_currentType == 0)
        subsNewStockVc()->refreshSubsNewStock(false);
}

QWidget* QVNewStocIpo2::currentContentView()
{
    if (m_currentType != 1)
        return subsNewStockVc();
    // The analyzer page is made on the first use of its tab; its selection becomes the page's.
    if (!m_analyzerView) {
        auto* analyzer = new QVNewStockAnalyzerVc(m_contentBgView);
        const QPointer<QVNewStocIpo2> self(this);
        analyzer->setSelectStockChangedBlock([self](const QVStockItem& stock) {
            if (!self)
                return;
            self->m_currentStock = stock;
            self->rightChartVc()->setStockItem(stock);
        });
        m_analyzerView = analyzer;
    }
    return m_analyzerView.data();
}

// The analyzer tab's right pane: the charts of the security chosen in its list.
QVParticipantRightChartViewController* QVNewStocIpo2::rightChartVc()
{
    if (!m_rightChartVc) {
        m_rightChartVc = new QVParticipantRightChartViewController(m_rightInfoBgView);
        m_rightChartVc->hide();
        if (m_currentStock)
            m_rightChartVc->setStockItem(*m_currentStock);
    }
    return m_rightChartVc;
}

QWidget* QVNewStocIpo2::rightContentView()
{
    return m_currentType == 1 ? static_cast<QWidget*>(rightChartVc()) : subsNewStockRightInfo();
}

void QVNewStocIpo2::_reloadContentView()
{
    for (QWidget* w : {static_cast<QWidget*>(m_subsNewStockVc), m_analyzerView.data()})
        if (w)
            w->hide();
    if (QWidget* content = currentContentView()) {
        content->setParent(m_contentBgView);
        content->setGeometry(m_contentBgView->rect());
        content->show();
    }
    if (m_subsNewStockRightInfo)
        m_subsNewStockRightInfo->hide();
    if (m_rightChartVc)
        m_rightChartVc->hide();
    if (QWidget* right = rightContentView()) {
        right->setGeometry(m_rightInfoBgView->rect());
        right->show();
    }
}

void QVNewStocIpo2::resetBMPSwithView()
{
    if (UserModel::currentUser().canReadLv2()) {
        if (m_bmpSwithVC)
            m_bmpSwithVC->hide();
    } else {
        if (!m_bmpSwithVC) {
            m_bmpSwithVC = QVBMPSwithVC::BMPSwitchViewWithType(1, 0);
            const QPointer<QVNewStocIpo2> self(this);
            m_bmpSwithVC->setBmpBlock([self](QVBMPSwithVC*) {
                if (self)
                    self->refreshStockNewsIpo(false);
            });
            m_bmpSwithVC->setParent(this);
        }
        m_bmpSwithVC->show();
    }
    _layoutUI();
}

void QVNewStocIpo2::hqPermissionSwitch(int mask)
{
    if (!(mask & 1))
        return;
    resetBMPSwithView();
    refreshStockNewsIpo(false);
}

void QVNewStocIpo2::applySkin()
{
    if (m_subsNewStockVc)
        m_subsNewStockVc->applySkin();
    if (m_subsNewStockRightInfo)
        m_subsNewStockRightInfo->applySkin();
    configRightExpandBtn();
    update();
}

void QVNewStocIpo2::_layoutUI()
{
    const bool banner = m_bmpSwithVC && !m_bmpSwithVC->isHidden();
    const QVIpoPageLayout::PageFrames f = QVIpoPageLayout::pageFrames(size(), m_rightViewExpand, banner);
    m_tabBgView->setGeometry(f.tabRow);
    m_rightInfoBgView->setGeometry(f.rightPane);
    m_rightInfoBgView->setVisible(m_rightViewExpand);
    m_contentBgView->setGeometry(f.content);
    m_menuTab->setGeometry(f.tabBar);
    m_rightExpandBtn->setGeometry(f.expandBtn);
    m_rightExpandBtn->raise();
    if (QWidget* content = currentContentView())
        content->setGeometry(m_contentBgView->rect());
    if (QWidget* right = rightContentView())
        right->setGeometry(m_rightInfoBgView->rect());
    if (banner) {
        m_bmpSwithVC->setGeometry(f.banner);
        m_bmpSwithVC->raise();
    }
    update();
}

void QVNewStocIpo2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    resetBMPSwithView();
    if (!m_permissionObserver)
        m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
            });
    // The main window follows the page's security only as the page comes into view.
    if (m_currentStock)
        QVHeaderListBaseVC::sendStockToMainWindow(*m_currentStock);
    refreshStockNewsIpo(false);
}

void QVNewStocIpo2::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_permissionObserver) {
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
        m_permissionObserver = 0;
    }
}

void QVNewStocIpo2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layoutUI();
}

void QVNewStocIpo2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), pageSkin("kTheme_kmain_bg"));
    // The tab bar row and the right pane carry a one-point border.
    p.setPen(pageSkin("kTheme_f_main"));
    p.drawRect(QRect(m_tabBgView->geometry()).adjusted(0, 0, -1, -1));
    if (m_rightViewExpand)
        p.drawRect(QRect(m_rightInfoBgView->geometry()).adjusted(0, 0, -1, -1));
}
