/*
 * Runs the hot dashboards: a grid of slots, the panels placed in them, a refresh pass over the
 * placed panels and one chosen row shared by their tables. The base class makes panels on demand
 * and keeps them apart from the slots, while slotOfType says where a panel type belongs for a
 * given real-time flag, with -1 for nowhere. Showing the page loads it once, lets pageDidAppear
 * check the flag against the one last used, and starts observing; hiding it stops observing.
 */
#include "market/hot/QVHotDashboardPage.h"

#include "market/hot/HotChartServices.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "market/hot/QVHKHotMarketTurnOver.h"
#include "market/hot/QVHotMarketBarChartVC.h"
#include "market/hot/QVHotMarketChartVC.h"
#include "market/hot/QVHotMarketFundInOutVC.h"
#include "market/hot/QVHotMarketPlateVC.h"
#include "market/hot/QVHotMarketSwingCommittee.h"
#include "market/hot/QVHotMarketTableView.h"
#include "market/hot/QVHotMarketTimeChartVC.h"
#include "market/hot/QVHotMarketZdVC.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/panels/PanelServices.h"
#include "ui/controls/QVBaseView.h"
#include "ui/table/QVTableRowView.h"
#include "ui/table/QVTableView.h"

#include <QPainter>
#include <QResizeEvent>

using namespace qv::hotdashboard;

namespace {

const QString kDashHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");

// A grid slot: the page's background with a one-point frame in "kTheme_f_main" (none at width 0);
// its panel lies inside the frame.
class QVHotSlotView : public QVBaseView {
public:
    explicit QVHotSlotView(QWidget* parent) : QVBaseView(parent)
    {
        setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    }
    // updateUI reads this as well: it insets the panel by one pixel while the width is above 0, so
    // the frame is not covered.
    int borderWidth = 1;

protected:
    void paintContent(QPainter& painter) override
    {
        if (borderWidth <= 0)
            return;
        painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), borderWidth));
        // Half a pixel inwards puts a pen of width 1 on whole pixels; on the bare rectangle half
        // of the line would fall outside the widget.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// Indexed by slot number; containerNamed finds a slot by these names, so their order is part of
// the layout.
const char* const kUsContainerNames[9] = {"indexView",      "upDownView",    "blockView",
                                          "midLeftView",    "midView",       "midRightView",
                                          "bottomLeftView", "bottomMidView", "kLineView"};

} // namespace

QVHotDashboardPage::QVHotDashboardPage(qint64 marketType, QWidget* parent) : QWidget(parent), m_marketType(marketType)
{
    m_lineView = new QVBaseView(this);
    m_lineView->setObjectName(QStringLiteral("hotLineView"));
    m_lineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_containerView = new QVBaseView(this);
    m_containerView->setObjectName(QStringLiteral("hotContainerView"));
    m_containerView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
}

QVHotDashboardPage::~QVHotDashboardPage()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    if (m_permissionToken)
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionToken);
    // The panels go before the page whose selection they report to.
    for (QPointer<QWidget>& p : m_panels)
        delete p.data();
}

void QVHotDashboardPage::setDelegate(MarketSendDataDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // m_delegateObject is null both for a delegate that is no QObject and for one no longer there.
    // The flag tells them apart, so that showEvent still calls the first kind.
    m_delegateIsObject = m_delegateObject != nullptr;
}

// Passes the sender to the panels that exist by now; ensurePanel gives it to those made later. A
// new panel class that takes a sender has to be added here too, or it keeps the sender it was made
// with.
void QVHotDashboardPage::setRequestSender(RequestSender sender)
{
    m_sender = std::move(sender);
    if (auto* p = qobject_cast<QVHotMarketTimeChartVC*>(panel(TimeCharts)))
        p->setRequestSender(m_sender);
    if (auto* p = qobject_cast<QVHotMarketBarChartVC*>(panel(Distribution)))
        p->setRequestSender(m_sender);
    if (auto* p = qobject_cast<QVHotMarketPlateVC*>(panel(Boards)))
        p->setRequestSender(m_sender);
    for (int t : {int(Gainers), int(EtfGainers)})
        if (auto* p = qobject_cast<QVHotMarketZdVC*>(panel(t)))
            p->setRequestSender(m_sender);
    if (auto* p = qobject_cast<QVHotMarketFundInOutVC*>(panel(FundInOut)))
        p->setRequestSender(m_sender);
    for (int t : {int(TurnOver), int(SwingCommittee)})
        if (auto* p = qobject_cast<QVHotMarketRankListPanel*>(panel(t)))
            p->setRequestSender(m_sender);
}

// Looks without making: null means an unknown type or a panel that does not exist at present.
// destinationViewFromIntegerType is the call that makes one.
QWidget* QVHotDashboardPage::panel(int type) const
{
    return type >= 0 && type < PanelTypeCount ? m_panels[type].data() : nullptr;
}

// Parks a panel: it stays alive, hidden and outside the slots, and so survives the deletion of the
// slot it was in.
void QVHotDashboardPage::preparePanel(QWidget* p)
{
    p->setParent(m_containerView);
    p->hide();
}

// Returns the panel of a type and makes it if its pointer is null, which is also the case after
// cleanPreView. The final static_cast is unchecked, so a type must be asked for with the same
// Panel class every time.
template <class Panel>
Panel* QVHotDashboardPage::ensurePanel(int type, const std::function<Panel*()>& make)
{
    if (!m_panels[type]) {
        Panel* p = make();
        // Checked at compile time, so panel classes without setRequestSender can go through the
        // same template.
        if constexpr (requires { p->setRequestSender(m_sender); }) {
            if (m_sender)
                p->setRequestSender(m_sender);
        }
        preparePanel(p);
        m_panels[type] = p;
    }
    return static_cast<Panel*>(m_panels[type].data());
}

QVHotMarketTimeChartVC* QVHotDashboardPage::timeChartVC()
{
    return ensurePanel<QVHotMarketTimeChartVC>(TimeCharts, [this] {
        auto* p = new QVHotMarketTimeChartVC(m_marketType);
        // The block belongs to the panel and looks at the page through a QPointer, so a call after
        // the page is gone does nothing. m_hotBlock is read at the click, so it may be set after
        // the panel was made.
        QPointer<QVHotDashboardPage> self(this);
        p->setClickBlock([self](const QVStockItem& stock) {
            if (self && self->m_hotBlock)
                self->m_hotBlock(stock);
        });
        return p;
    });
}

QVHotMarketBarChartVC* QVHotDashboardPage::barChartVC()
{
    return ensurePanel<QVHotMarketBarChartVC>(Distribution, [this] { return new QVHotMarketBarChartVC(m_marketType); });
}

QVHotMarketPlateVC* QVHotDashboardPage::plateVC()
{
    return ensurePanel<QVHotMarketPlateVC>(Boards, [this] { return new QVHotMarketPlateVC(m_marketType); });
}

// Gainers and EtfGainers are two panels of one class, told apart by the second argument: 0 here, 1
// in hotMarketETFZdVC.
QVHotMarketZdVC* QVHotDashboardPage::hotMarketZdVC()
{
    return ensurePanel<QVHotMarketZdVC>(Gainers, [this] {
        QVHotMarketZdVC* p = QVHotMarketZdVC::initHotMarketZdVCWithMarketType(m_marketType, 0);
        p->setDelegate(this);
        return p;
    });
}

QVHotMarketZdVC* QVHotDashboardPage::hotMarketETFZdVC()
{
    return ensurePanel<QVHotMarketZdVC>(EtfGainers, [this] {
        QVHotMarketZdVC* p = QVHotMarketZdVC::initHotMarketZdVCWithMarketType(m_marketType, 1);
        p->setDelegate(this);
        return p;
    });
}

QVHotMarketFundInOutVC* QVHotDashboardPage::fundVC()
{
    return ensurePanel<QVHotMarketFundInOutVC>(FundInOut, [this] {
        auto* p = new QVHotMarketFundInOutVC(m_marketType);
        p->setDelegate(this);
        return p;
    });
}

QVHKHotMarketTurnOver* QVHotDashboardPage::turnOverVC()
{
    return ensurePanel<QVHKHotMarketTurnOver>(TurnOver, [this] {
        auto* p = new QVHKHotMarketTurnOver(m_marketType);
        p->setDelegate(this);
        return p;
    });
}

QVHotMarketSwingCommittee* QVHotDashboardPage::swingVC()
{
    return ensurePanel<QVHotMarketSwingCommittee>(SwingCommittee, [this] {
        auto* p = new QVHotMarketSwingCommittee(m_marketType);
        p->setDelegate(this);
        return p;
    });
}

QVHotMarketChartVC* QVHotDashboardPage::marketChartVC()
{
    return ensurePanel<QVHotMarketChartVC>(SelectedChart, [this] {
        auto* p = new QVHotMarketChartVC;
        p->setMarketType(m_marketType);
        return p;
    });
}

qv::HotTimeChart* QVHotDashboardPage::chartVc()
{
    return marketChartVC()->chartVc();
}

QWidget* QVHotDashboardPage::destinationViewFromIntegerType(int type)
{
    switch (type) {
    case TimeCharts: return timeChartVC();
    case Distribution: return barChartVC();
    case Boards: return plateVC();
    case Gainers: return hotMarketZdVC();
    case EtfGainers: return hotMarketETFZdVC();
    case FundInOut: return fundVC();
    case TurnOver: return turnOverVC();
    case SwingCommittee: return swingVC();
    case SelectedChart: return marketChartVC();
    default: return nullptr;
    }
}

QWidget* QVHotDashboardPage::containerOfType(int type) const
{
    // isHidden() looks at the panel's own state, so a placed panel counts even while the whole
    // page is off screen. The cast below serves a pointer comparison alone; a parked panel has
    // m_containerView as its parent and gives null.
    QWidget* p = panel(type);
    if (!p || p->isHidden())
        return nullptr;
    return m_containers.contains(static_cast<QVBaseView*>(p->parentWidget())) ? p->parentWidget() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Refresh pass

bool QVHotDashboardPage::isFullPass(bool force, bool isTrading) const
{
    // The qualified name picks the free function; the bare name would find this member, which
    // takes two arguments.
    return qv::hotdashboard::isFullPass(int(m_marketType), force, isTrading, UserModel::currentUser().canReadLv2());
}

void QVHotDashboardPage::refreshListData(bool force, bool isTrading)
{
    const bool full = isFullPass(force, isTrading);
    ++m_passCount;
    // Only the panels placed in the grid take part.
    auto placed = [this](int type) { return panel(type) && slotOfType(type, m_realTime) >= 0; };
    // Each step pairs a test for an empty panel with the refresh to run. The two chart steps have
    // no test and ignore the flag they are handed. The steps stand in the order written here, with
    // the time charts first and the boards last.
    QList<RefreshStep> steps;
    if (placed(TimeCharts)) {
        QPointer<QVHotMarketTimeChartVC> p = qobject_cast<QVHotMarketTimeChartVC*>(panel(TimeCharts));
        steps.append({{}, [p](bool) { if (p) p->refreshTimeChart(); }});
    }
    if (placed(SelectedChart)) {
        QPointer<QVHotMarketChartVC> p = qobject_cast<QVHotMarketChartVC*>(panel(SelectedChart));
        // The selected chart's panel can exist without a chart, so both are tested when the step
        // runs.
        steps.append({{}, [p](bool) { if (p && p->chartVc()) p->chartVc()->refreshData(); }});
    }
    if (placed(Distribution)) {
        auto* p = qobject_cast<QVHotMarketBarChartVC*>(panel(Distribution));
        steps.append({[p] { return p->isEmptyData(); }, [p](bool f) { p->refreshStockUpDownBarChart(f); }});
    }
    if (placed(SwingCommittee)) {
        auto* p = qobject_cast<QVHotMarketSwingCommittee*>(panel(SwingCommittee));
        steps.append({[p] { return p->currentDataArr().isEmpty(); }, [p](bool f) { p->refreshSwingCommitteeList(f); }});
    }
    for (int t : {int(Gainers), int(EtfGainers)})
        if (placed(t)) {
            auto* p = qobject_cast<QVHotMarketZdVC*>(panel(t));
            steps.append({[p] { return p->judgeIsEmptyTable(); }, [p](bool f) { p->refreshData(f); }});
        }
    if (placed(FundInOut)) {
        auto* p = qobject_cast<QVHotMarketFundInOutVC*>(panel(FundInOut));
        steps.append({[p] { return p->isEmptyTable(); }, [p](bool f) { p->refreshFundInOutData(f); }});
    }
    if (placed(TurnOver)) {
        auto* p = qobject_cast<QVHKHotMarketTurnOver*>(panel(TurnOver));
        steps.append({[p] { return p->isEmptyTable(); }, [p](bool f) { p->refreshTurnOverData(f); }});
    }
    if (placed(Boards)) {
        auto* p = qobject_cast<QVHotMarketPlateVC*>(panel(Boards));
        steps.append({[p] { return p->isEmptyTable(); }, [p](bool f) { p->refreshHotMarketBlockData(f); }});
    }
    runRefreshPass(steps, full);
}

// ---------------------------------------------------------------------------------------------
// One chosen row across the panels

QWidget* QVHotDashboardPage::panelOwning(QObject* table) const
{
    // Goes by widget ancestry, so a table nested at any depth inside a panel is found. Null, an
    // object that is no widget and a table outside the panels all give null.
    auto* w = qobject_cast<QWidget*>(table);
    if (!w)
        return nullptr;
    for (const QPointer<QWidget>& p : m_panels)
        if (p && p->isAncestorOf(w))
            return p;
    return nullptr;
}

void QVHotDashboardPage::clearTurnOverRow(QVHKHotMarketTurnOver* p) const
{
    // The ranking on show by the panel's own tabs for its market (the US tabs are turnover rate
    // and volume ratio; a Hong Kong user without real-time quotes sees turnover alone), read now.
    p->setSelectedRow(p->currentRanking(), -1);
}

// Keeps one chosen row across the panels. When the choice moves to another panel, the old row
// loses its mark and the old panel its stored row; then the new table and row are remembered and
// the chart is sent the stock. After row 3 of the gainers, a choice in the fund list unmarks row
// 3, sets both gainers rows to -1 and remembers the fund row. A change between two tables of one
// panel clears nothing here.
void QVHotDashboardPage::hotMarketTableViewDidSelectedItem(QObject* table, const QVStockItem& stock, qint64 row)
{
    QWidget* previousPanel = panelOwning(m_lastSelTableView);
    auto* last = qobject_cast<QVTableView*>(m_lastSelTableView.data());
    // The remembered row may lie past the end of a list that has become shorter, so it is held
    // against rowCount before its view is asked for.
    if (last && last != table && panelOwning(table) != previousPanel && m_lastSelectedRow != -1 && last->model()
        && m_lastSelectedRow < last->model()->rowCount()) {
        if (QVTableRowView* rowView = last->rowViewAtRow(int(m_lastSelectedRow)))
            markHotRow(rowView, false);
        // The swing and fund panels store a row for each of their two lists; curentIndex tells
        // which is on show, and that one is reset.
        if (auto* swing = qobject_cast<QVHotMarketSwingCommittee*>(previousPanel)) {
            swing->curentIndex() == 0 ? swing->setSwingSelectedRow(-1) : swing->setCommitteeSelectedRow(-1);
        } else if (auto* fund = qobject_cast<QVHotMarketFundInOutVC*>(previousPanel)) {
            fund->curentIndex() == 0 ? fund->setFundInSelectedRow(-1) : fund->setFundOutSelectedRow(-1);
        } else if (auto* turn = qobject_cast<QVHKHotMarketTurnOver*>(previousPanel)) {
            clearTurnOverRow(turn);
        } else if (previousPanel && (previousPanel == panel(Gainers) || previousPanel == panel(EtfGainers))) {
            // The cast rests on ensurePanel, which fills these two types with a QVHotMarketZdVC.
            // Both sort orders are reset, whichever is on show.
            auto* zd = static_cast<QVHotMarketZdVC*>(previousPanel);
            zd->setASCSelRow(-1);
            zd->setDESCSelRow(-1);
        }
    }
    m_lastSelTableView = table;
    m_lastSelectedRow = row;
    // chartVc() makes the chart's panel if there is none yet, even when it has no slot, and can
    // still give null when no chart is available.
    if (qv::HotTimeChart* chart = chartVc())
        chart->selectStock(stock);
}

void QVHotDashboardPage::forgetSelection()
{
    m_lastSelTableView = nullptr;
    m_lastSelectedRow = -1;
}

// ---------------------------------------------------------------------------------------------
// Grid

void QVHotDashboardPage::makeContainers(int count)
{
    // A slot's index in m_containers, its tag and the number slotOfType returns are the same
    // thing, so slots must be appended in order.
    for (int i = 0; i < count; ++i) {
        auto* c = new QVHotSlotView(m_containerView);
        c->setTag(i);
        // The test for nine also keeps the index inside kUsContainerNames, which has nine entries.
        c->setObjectName(count == 9 && m_marketType != 0 ? QString::fromLatin1(kUsContainerNames[i])
                                                         : QStringLiteral("hotSlot%1").arg(i));
        // Qt leaves a child hidden if it is added to a parent already on screen, as happens when
        // rebuild runs.
        c->show();
        m_containers.append(c);
    }
}

// Deleting a widget deletes its children, so the panels are moved out of each slot before it goes.
// The slots must be made again before panels can be placed.
void QVHotDashboardPage::removeContainers()
{
    for (QVBaseView* c : std::as_const(m_containers)) {
        // Panels are kept by the page (or dropped by cleanPreView), never with their container.
        for (QPointer<QWidget>& p : m_panels)
            if (p && p->parentWidget() == c)
                preparePanel(p);
        delete c;
    }
    m_containers.clear();
}

void QVHotDashboardPage::placePanels(bool realTime)
{
    // A type without a slot has its panel parked if there is one, and none is made for it. A type
    // with a slot gets its panel made here on first need.
    for (int type = 0; type < PanelTypeCount; ++type) {
        const int slot = slotOfType(type, realTime);
        if (slot < 0 || slot >= m_containers.size()) {
            if (QWidget* p = panel(type))
                preparePanel(p);
            continue;
        }
        QWidget* view = destinationViewFromIntegerType(type);
        view->setParent(m_containers[slot]);
        // setParent hides a widget, so it has to be shown again after each move.
        view->show();
    }
    updateUI();
}

// Sets all geometry of the page: the line on top, the grid under it, and the banner along the
// bottom, over the grid. It has to run after slots, panels, frame widths or the banner change, as
// none of those steps moves anything itself.
void QVHotDashboardPage::updateUI()
{
    const int w = width(), h = height();
    const bool banner = m_banner && !m_banner->isHidden();
    m_lineView->setGeometry(0, 0, w, 1);
    // The line takes one pixel; the lower limit keeps the height from going negative while the
    // page has none.
    m_containerView->setGeometry(0, 1, w, std::max(0, h - 1));
    if (m_banner)
        m_banner->setGeometry(banner ? QRect(0, h - kBannerHeight, w, kBannerHeight) : QRect());
    for (int i = 0; i < m_containers.size(); ++i) {
        // The cast holds because makeContainers, which fills the list, makes nothing but
        // QVHotSlotView.
        auto* c = static_cast<QVHotSlotView*>(m_containers[i]);
        c->setGeometry(slotFrame(i, QSize(w, h)));
        const int inset = c->borderWidth > 0 ? 1 : 0;
        for (QObject* child : c->children())
            if (auto* v = qobject_cast<QWidget*>(child))
                v->setGeometry(c->rect().adjusted(inset, inset, -inset, -inset));
    }
    if (m_banner && banner)
        m_banner->raise();
}

// Drops the panels for good, with their data and selection; placePanels makes new ones. The
// remembered table went with its panel, so the selection is forgotten too.
void QVHotDashboardPage::cleanPreView()
{
    for (QPointer<QWidget>& p : m_panels) {
        delete p.data();
        p = nullptr;
    }
    forgetSelection();
}

// Makes the banner on first need and afterwards shows or hides the same one. It sets no geometry:
// callers have to run updateUI afterwards, directly or through placePanels.
void QVHotDashboardPage::showBanner(bool show)
{
    if (!show) {
        if (m_banner)
            m_banner->hide();
        return;
    }
    if (!m_banner) {
        m_banner = QVBMPSwithVC::BMPSwitchViewWithType(bannerType(), 0, this);
        m_banner->setObjectName(QStringLiteral("hotBannerVc"));
        QPointer<QVHotDashboardPage> self(this);
        m_banner->setBmpBlock([self](QVBMPSwithVC*) {
            if (self)
                self->refreshListData(true, true);
        });
    }
    m_banner->show();
    m_banner->raise();
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void QVHotDashboardPage::applyPlacement()
{
    placePanels(m_realTime);
}

// Runs on the first show and not in the constructor, where calls to currentRealTimeFlag and
// slotOfType would not yet reach the subclass. The flag has to be read before the slots are made,
// because their number depends on it.
void QVHotDashboardPage::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_realTime = currentRealTimeFlag();
    makeContainers(containerCount(m_realTime));
    applyPlacement();
    // Hong Kong loads its panels at once; the US and A-share pages wait for their market page's
    // first tick (sent as the tab is selected).
    if (m_marketType == 0)
        refreshListData(true, true);
}

void QVHotDashboardPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Must come before pageDidAppear, which compares the present flag with the m_realTime stored
    // here.
    viewDidLoad();
    if (m_delegate && (!m_delegateIsObject || m_delegateObject))
        m_delegate->refreshLayoutRightView(false);
    pageDidAppear();
    registerObservers();
    if (const auto& clear = qv::PanelServices::current().clearCurrentStockInfo)
        clear();
}

void QVHotDashboardPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    unregisterObservers();
}

void QVHotDashboardPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a change of size there is nothing to lay out again.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    updateUI();
}

// m_observing keeps a second show without a hide between from adding every observer twice.
void QVHotDashboardPage::registerObservers()
{
    if (m_observing)
        return;
    m_observing = true;
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.addObserver(this, [this](const QVNotification&) { refreshListData(true, true); }, kDashHqInitSuccess);
    sockets.addObserver(
        this,
        [this](const QVNotification& n) {
            // The notification carries an open type, and the page reloads only if CommonTools
            // finds that it concerns this market.
            const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
            if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_marketType), 0, openType))
                refreshListData(true, true);
        },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    // A page whose permissionBit() is 0 takes no part; its token stays 0, which is what the
    // removal tests.
    if (permissionBit())
        m_permissionToken = QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                // The value is a set of bits: with a permissionBit() of 4, a value of 6 would
                // match and a value of 3 would not.
                if (n.userInfo.value(QVMarketPermission::kObjectKey).toInt() & permissionBit())
                    permissionSwitched();
            });
}

// A hidden page hears of no permission switch. pageDidAppear makes up for that by comparing the
// flag at the next show.
void QVHotDashboardPage::unregisterObservers()
{
    if (!m_observing)
        return;
    m_observing = false;
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.removeObserver(this, kDashHqInitSuccess);
    sockets.removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    if (m_permissionToken) {
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionToken);
        // Zero marks the token as given back, so the destructor does not remove it again.
        m_permissionToken = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Hong Kong

QVHKMarketHot::QVHKMarketHot(QWidget* parent) : QVHotDashboardPage(0, parent)
{
    setObjectName(QStringLiteral("QVHKMarketHot"));
}

bool QVHKMarketHot::currentRealTimeFlag() const
{
    return UserModel::currentUser().canReadLv2();
}

// The reverse of convertTypeFromIndex, found by trying the slots in turn; the first match wins,
// and -1 has the panel parked.
int QVHKMarketHot::slotOfType(int type, bool realTime) const
{
    for (int slot = 0; slot < slotCount(realTime); ++slot)
        if (convertTypeFromIndex(slot, realTime) == type)
            return slot;
    return -1;
}

void QVHKMarketHot::pageDidAppear()
{
    const bool flag = currentRealTimeFlag();
    showBanner(!flag);
    // If the right changed while the page was hidden, the grid is built anew; otherwise the layout
    // alone is brought up to date, which also places the banner.
    if (flag != m_realTime) {
        m_realTime = flag;
        rebuild();
    } else {
        updateUI();
    }
}

void QVHKMarketHot::permissionSwitched()
{
    m_realTime = currentRealTimeFlag();
    showBanner(!m_realTime);
    rebuild();
}

// Replaces slots and panels for the current m_realTime, which the caller must have set. The slots
// go first, the panels next, and both are made again in that order, because placePanels needs
// slots to put panels in. The new panels hold no data, hence the forced refresh at the end.
void QVHKMarketHot::rebuild()
{
    removeContainers();
    cleanPreView();
    makeContainers(containerCount(m_realTime));
    placePanels(m_realTime);
    // The fund panel is a new one by now, so its menu is set to the index it starts with.
    if (QVHotMarketFundInOutVC* fund = qobject_cast<QVHotMarketFundInOutVC*>(panel(FundInOut)))
        fund->selectMenuViewWithIndex(fund->curentIndex());
    refreshListData(true, true);
}

// ---------------------------------------------------------------------------------------------
// US

QVUSMarketHot::QVUSMarketHot(QWidget* parent) : QVHotDashboardPage(2, parent)
{
    setObjectName(QStringLiteral("QVUSMarketHot"));
}

bool QVUSMarketHot::currentRealTimeFlag() const
{
    return UserModel::currentUser().marketPermission().displayUSMarket;
}

QWidget* QVUSMarketHot::containerNamed(const QString& name) const
{
    for (QVBaseView* c : contentArrM())
        if (c->objectName() == name)
            return c;
    return nullptr;
}

// With the real-time flag the slot is the type number itself. Without it the first five cases keep
// their slots, the chosen row's chart moves to slot 5, and the fund, turnover and swing panels
// have none and are parked.
int QVUSMarketHot::slotOfType(int type, bool realTime) const
{
    if (realTime)
        return type >= 0 && type < PanelTypeCount ? type : -1;
    switch (type) {
    case TimeCharts:
    case Distribution:
    case Boards:
    case Gainers:
    case EtfGainers: return type;
    case SelectedChart: return 5; // midRightView
    default: return -1;
    }
}

// Unlike the Hong Kong page, a switch keeps slots and panels and merely moves them. The flag is
// stored first because refreshListData uses m_realTime to tell which panels are placed.
void QVUSMarketHot::applyPlacement()
{
    const bool realTime = currentRealTimeFlag();
    m_realTime = realTime;
    const QList<QVBaseView*>& cells = contentArrM();
    // Slots from 6 on lose their frame without the flag. This comes before placePanels, whose
    // updateUI takes the inset from borderWidth; update() repaints the frame itself.
    for (int i = 6; i < cells.size(); ++i) {
        static_cast<QVHotSlotView*>(cells[i])->borderWidth = realTime ? 1 : 0;
        cells[i]->update();
    }
    placePanels(realTime);
    showBanner(!realTime);
    // placePanels has laid out the page already, but before showBanner, which may just have made
    // the banner or changed whether it shows.
    updateUI();
}

void QVUSMarketHot::permissionSwitched()
{
    applyPlacement();
    // Either panel may not have been made yet, in which case its entry is null and skipped.
    for (QVHotMarketZdVC* zd : {qobject_cast<QVHotMarketZdVC*>(panel(Gainers)), qobject_cast<QVHotMarketZdVC*>(panel(EtfGainers))})
        if (zd)
            zd->switchUSStockNotiEvent();
}

void QVUSMarketHot::pageDidAppear()
{
    // Catches a switch that came while the page was hidden and not observing.
    if (currentRealTimeFlag() != m_realTime)
        permissionSwitched();
    else
        updateUI();
}

// ---------------------------------------------------------------------------------------------
// A-share

QVHSMarketHot::QVHSMarketHot(QWidget* parent) : QVHotDashboardPage(1, parent)
{
    setObjectName(QStringLiteral("QVHSMarketHot"));
}
