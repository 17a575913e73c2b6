/*
 * Lays out the tab bar, the page of the current tab and the side panel, and connects them. A tab
 * selection arrives in marketTabViewDidSelectIndex(), which swaps pages and recomputes the panel
 * and button widths that layoutViews() reads. Stock changes and position data go from the
 * combination page to the panel through blocks, while chart changes come back the other way. The
 * pages and the panel are null until their accessors are first called, so code that must not
 * create them reads the members directly.
 */
#include "analysis/options/hub/QVOptionAnalyzeVc.h"

#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"
// The page keeps weak links to its panes: their base must be complete here.
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "analysis/volatility/QVOptionVolAnalyzeVc.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/MarketSatelliteServices.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

#include <QPainter>

namespace {

QVOptionAnalyzeVc::VolatilityPageFactory& volatilityFactory()
{
    static QVOptionAnalyzeVc::VolatilityPageFactory factory;
    return factory;
}

} // namespace

void QVOptionAnalyzeVc::setVolatilityPageFactory(VolatilityPageFactory factory)
{
    volatilityFactory() = std::move(factory);
}

QVOptionAnalyzeVc::QVOptionAnalyzeVc(QWidget* parent) : QWidget(parent)
{
    m_tabInfoDict = {{kCombination, QVLocalizedString("组合分析")}, {kVolatility, QVLocalizedString("波动率分析")}};
    m_supportOptsCombin = whiteListCombinRight();

    m_tabBgView = new QVBaseView(this);
    m_contentBgView = new QWidget(this);
    m_rightBgView = new QVBaseView(this);
    m_vLineView = new QVBaseView(this);
    m_hLineView = new QVBaseView(this);
    m_shrinkBtn = new QVTipsButton(QRect(), QStringLiteral("QVStock_rightShrink"), QVLocalizedString("收起右侧行情图"),
                                   QSizeF(84, 18), this);
    m_shrinkBtn->setNeedHover(true);
    m_shrinkBtn->setTipViewSize(QSizeF(84, 18));
    m_shrinkBtn->setClickBlock([this](QVTipsButton* button) { shrinkBtnClick(button); });
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();

    // The stored choice is replayed as a click, because shrinkBtnClick() takes the button's state
    // as the wish. With nothing stored m_isExpand is true, the state is set to 1, the panel opens
    // and the state ends at 0, so the user's next click closes it. This needs the views made above
    // and runs before the tab menu exists, which layoutViews() allows for.
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kRightViewShrinkKey);
    m_isExpand = stored.isValid() ? stored.toBool() : true;
    m_shrinkBtn->setState(m_isExpand ? 1 : 0);
    shrinkBtnClick(m_shrinkBtn);

    configTabMenu();
    QVNotificationCenter::defaultCenter().addObserver(this, QVWhiteList::kInnerTestNotification,
                                                      [this](const QVNotification&) { innerTestStateChangedNotyEvent(); });
}

QVOptionAnalyzeVc::~QVOptionAnalyzeVc() = default;

bool QVOptionAnalyzeVc::whiteListCombinRight()
{
    return UserModel::currentUser().whiteList().supportCombinOptsAnalyze;
}

void QVOptionAnalyzeVc::applyTheme()
{
    const qv::ThemeColor line = qv::ThemeColor::named(QStringLiteral("kTheme_f_main"));
    m_hLineView->setBackgroundColor(line);
    m_vLineView->setBackgroundColor(line);
    m_rightBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_shrinkBtn->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_tabBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    update();
}

void QVOptionAnalyzeVc::setMainWindowActions(QVOptionCombinAnalysisVc::MainWindowActions actions)
{
    // Kept as well as passed on, because combinVc() and volView() may make their pages later and
    // read the actions from here. A volatility view of another class, from a replaced factory,
    // fails the cast and is left alone.
    m_actions = std::move(actions);
    if (m_combinVc)
        m_combinVc->setMainWindowActions(m_actions);
    if (auto* vc = qobject_cast<QVOptionVolAnalyzeVc*>(m_volPage.view))
        vc->jumpToUsOptionWithStock = m_actions.jumpToUsOption;
}

// ---- Pages

QVOptionCombinAnalysisVc* QVOptionAnalyzeVc::combinVc()
{
    if (!m_combinVc) {
        m_combinVc = new QVOptionCombinAnalysisVc(m_contentBgView);
        m_combinVc->hide();
        m_combinVc->setDataSource(this);
        m_combinVc->setMainWindowActions(m_actions);
        // The blocks hold a weak pointer, so a call after the hub is gone does nothing.
        // rightInfoView() makes the panel if needed, so data can reach it even while it is
        // collapsed.
        QPointer<QVOptionAnalyzeVc> self(this);
        m_combinVc->setSelectStockChangeBlock([self](const QVStockModel& stock) {
            if (QVMarketSatellite* panel = self ? self->rightInfoView() : nullptr)
                panel->requestWithSelectedStockItem(QVStockItem::itemWithItem(stock));
        });
        m_combinVc->setCaculateProfitBlock(
            [self](const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsModelPtr& stock) {
                if (QVMarketSatellite* panel = self ? self->rightInfoView() : nullptr)
                    panel->configProfitAnalyzeDataWithRelatedStock(stock, options);
            });
        // Last, so that the data source, the actions and both blocks are in place for whatever
        // setup() sets off.
        m_combinVc->setup();
    }
    return m_combinVc;
}

QVOptionAnalyzeVc::VolatilityPage QVOptionAnalyzeVc::makeVolatilityPage(
    QWidget* parent, const QVOptionCombinAnalysisVc::MainWindowActions& actions)
{
    auto* vc = new QVOptionVolAnalyzeVc(parent);
    vc->jumpToUsOptionWithStock = actions.jumpToUsOption;
    QPointer<QVOptionVolAnalyzeVc> weak(vc);
    VolatilityPage page;
    page.view = vc;
    page.threeSecondEvent = [weak] {
        if (weak)
            weak->threeSecondEvent();
    };
    page.selectStock = [weak](const QVStockItem& item) {
        if (weak)
            weak->selectStock(item);
    };
    return page;
}

QWidget* QVOptionAnalyzeVc::volView()
{
    // A factory that returns no view leaves m_volPage.view null, so the next call tries again.
    if (!m_volPage.view) {
        m_volPage = volatilityFactory() ? volatilityFactory()(m_contentBgView) : makeVolatilityPage(m_contentBgView, m_actions);
        if (m_volPage.view)
            m_volPage.view->hide();
    }
    return m_volPage.view;
}

QVMarketSatellite* QVOptionAnalyzeVc::rightInfoView()
{
    if (!m_rightInfoView) {
        m_rightInfoView = qv::MarketSatelliteServices::make(2, m_rightBgView);
        if (!m_rightInfoView)
            return nullptr;
        m_rightInfoView->hide();
        QPointer<QVOptionAnalyzeVc> self(this);
        m_rightInfoView->setProfitChartConditionChangedBlock([self] {
            if (self && self->m_combinVc)
                self->m_combinVc->profitChartConditionChangedEvent();
        });
    }
    return m_rightInfoView;
}

QWidget* QVOptionAnalyzeVc::pageOfType(qint64 type)
{
    return type != kCombination ? volView() : combinVc();
}

// ---- The centre's operations

void QVOptionAnalyzeVc::threeSecondEvent()
{
    if (m_currentType != kCombination) {
        // Makes the page first: m_volPage's functions are empty until volView() has filled them,
        // and a replaced factory may leave them empty, hence the test.
        volView();
        if (m_volPage.threeSecondEvent)
            m_volPage.threeSecondEvent();
        return;
    }
    combinVc()->threeSecondEvent();
}

void QVOptionAnalyzeVc::selectStock(const QVStockItem& item)
{
    if (!QVStockItem::isEffective(&item))
        return;
    if (m_currentType != kCombination) {
        volView();
        if (m_volPage.selectStock)
            m_volPage.selectStock(item);
        return;
    }
    combinVc()->selectStock(item);
}

// ---- Tab bar

void QVOptionAnalyzeVc::configTabMenu()
{
    // The menu's index is a position in this list, not a TabType: with the right, index 1 is
    // volatility; without it, index 0 is.
    m_typesArray = m_supportOptsCombin ? QList<qint64>{kCombination, kVolatility} : QList<qint64>{kVolatility};
    if (m_tabMenu) {
        // Cut off from the delegate before its deferred deletion, so the old menu can no longer
        // switch pages.
        m_tabMenu->setDelegate(nullptr);
        m_tabMenu->hide();
        m_tabMenu->deleteLater();
    }
    m_tabMenu = new QVMarketTabView(m_typesArray, m_tabInfoDict, m_tabBgView);
    m_tabMenu->setDelegate(this);
    m_tabMenu->show();
    layoutViews();
    m_tabMenu->selectTabAtIndex(0);
}

void QVOptionAnalyzeVc::marketTabViewDidSelectIndex(QVMarketTabView*, int index)
{
    if (QWidget* old = pageOfType(m_currentType))
        old->hide();
    if (index < 0 || index >= m_typesArray.size())
        return;
    m_currentType = m_typesArray.at(index);
    // m_isExpand is left as it is, so the user's choice survives a visit to the other tab: an
    // expanded panel has 360 here, 0 on volatility and 360 again on return.
    m_rightViewWidth = m_currentType == kCombination && m_isExpand ? kRightViewWidth : 0;
    m_shrinkBtn->setHidden(m_currentType != kCombination);
    m_shrinkBtnWidth = m_currentType == kCombination ? kShrinkBtnWidth : 0;
    if (QWidget* page = pageOfType(m_currentType))
        page->show();
    layoutViews();
}

// ---- Right-hand panel

void QVOptionAnalyzeVc::shrinkBtnClick(QVTipsButton* button)
{
    // The state says what this click will do, not what is shown: non-zero opens the panel, 0
    // closes it. It is flipped at the end for the next click, while the preference keeps the state
    // now in force.
    const bool expanded = button->state() != 0;
    judgeRightInfoViewWhetherShow(expanded);
    m_isExpand = expanded;
    QVPreferenceManager::setPreferenceValue(expanded, kRightViewShrinkKey);
    button->setState(expanded ? 0 : 1);
}

void QVOptionAnalyzeVc::judgeRightInfoViewWhetherShow(bool expanded)
{
    // Image and tip describe the next click, so an open panel offers to shrink. The tip box is
    // sized to the translated text, with 5 extra in width.
    m_shrinkBtn->setImageName(expanded ? QStringLiteral("QVStock_rightShrink") : QStringLiteral("QVStock_leftShrink"));
    const QString tip = QVLocalizedString(expanded ? "收起右侧行情图" : "展开右侧行情图");
    m_shrinkBtn->setText(tip);
    const double w =
        CommonTools::getSizeWithStringSizeFontLineSpacing(tip, QSizeF(300, 1e6), kTipFontSize, 1.0).width();
    m_shrinkBtn->setTipViewSize(QSizeF(w + 5, 20));
    m_rightViewWidth = expanded ? kRightViewWidth : 0;
    if (expanded) {
        if (QVMarketSatellite* panel = rightInfoView())
            panel->show();
    } else if (m_rightInfoView) {
        m_rightInfoView->hide();
    }
    layoutViews();
}

void QVOptionAnalyzeVc::innerTestStateChangedNotyEvent()
{
    // Rebuilding the menu selects the first tab again, so a notification that leaves the right
    // unchanged is ignored and the user stays on the current tab.
    const bool support = whiteListCombinRight();
    if (support == m_supportOptsCombin)
        return;
    m_supportOptsCombin = support;
    configTabMenu();
}

// ---- What the combination page reads

QVOptionsProfitParam* QVOptionAnalyzeVc::paramForOptionCombinCaculate()
{
    // The result points at what the panel hands out by reference, so it should not be kept beyond
    // the panel's life; null means that no panel could be made.
    QVMarketSatellite* panel = rightInfoView();
    return panel ? &panel->paramForCaculate() : nullptr;
}

bool QVOptionAnalyzeVc::getChartIsSelectExpire()
{
    QVMarketSatellite* panel = rightInfoView();
    return panel && panel->getChartIsSelectExpire();
}

// ---- Layout

void QVOptionAnalyzeVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVOptionAnalyzeVc::layoutViews()
{
    const int w = width();
    const int h = height();
    const int rightW = m_rightViewWidth;
    // An open panel costs one more pixel for the divider. At width 1000 the left side gets 1000 -
    // 360 - 1 = 639, the tab bar takes 617 of it, the button starts at 617, the divider is at 639
    // and the panel at 640. With the panel closed the left side gets all 1000.
    const int leftW = std::max(0, w - rightW - (rightW > 0 ? 1 : 0));
    m_tabBgView->setGeometry(0, 0, std::max(0, leftW - m_shrinkBtnWidth), kTabHeight);
    if (m_tabMenu)
        m_tabMenu->setGeometry(m_tabBgView->rect());
    m_shrinkBtn->setGeometry(leftW - m_shrinkBtnWidth, (kTabHeight - 20) / 2, m_shrinkBtnWidth, 20);
    m_hLineView->setGeometry(0, kTabHeight, leftW, 1);
    m_contentBgView->setGeometry(0, kTabHeight + 1, leftW, std::max(0, h - kTabHeight - 1));
    for (QWidget* page : {static_cast<QWidget*>(m_combinVc), m_volPage.view})
        if (page)
            page->setGeometry(m_contentBgView->rect());
    m_vLineView->setGeometry(leftW, 0, rightW > 0 ? 1 : 0, h);
    m_rightBgView->setGeometry(w - rightW, 0, rightW, h);
    // A holder of no width is off screen: its panel's charts must not go on asking for data.
    m_rightBgView->setVisible(rightW > 0);
    if (m_rightInfoView)
        m_rightInfoView->setGeometry(m_rightBgView->rect());
}

void QVOptionAnalyzeVc::paintEvent(QPaintEvent*)
{
    // The page's own background (no style sheet: it would restyle the fields inside).
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
