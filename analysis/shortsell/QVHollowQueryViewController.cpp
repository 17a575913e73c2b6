/*
 * Keeps three panes on one security and shares the page's space between them. A security set in
 * the daily pane comes back through the delegate call and is passed on to the weekly pane and the
 * chart panel, so setting the daily pane is enough to move all three. The panes are created on
 * demand by their accessors, and the page fills itself once, on its first showing or first jump.
 * Trading days that arrive before that are stored and used then; later ones query again at once.
 */
#include "analysis/shortsell/QVHollowQueryViewController.h"

#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "models/analysis/buyback/QVShortSellDates.h"
#include "analysis/shortsell/QVDayHollowDetailChartView.h"
#include "analysis/shortsell/QVOpenShortViewController.h"
#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/security/SecurityDisplayName.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QShowEvent>

namespace {
// The daily pane's fixed part below its chart: gaps, the search box and the header strip.
constexpr double kHollowPaneChrome = 9 + 24 + 46;

QDate hollowDay(const QString& text) { return qv::shortsell::fromShown(text); }
} // namespace

QVHollowQueryViewController::QVHollowQueryViewController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVHollowQueryViewController"));
    setFocusPolicy(Qt::ClickFocus);
    m_rightChartBgView = new QWidget(this);
    m_rightChartBgView->setObjectName(QStringLiteral("rightChartBgView"));
    qv::followTheme(this);
}

QVHollowQueryViewController::~QVHollowQueryViewController() = default;

// Half of what is left after the chart and the fixed 79. If chart and fixed part came to 300, a
// page of 700 would give 200; a page of 200 would give -50, which layoutPage has to limit.
double QVHollowQueryViewController::dayHollowViewHConstraint(double viewHeight)
{
    return (viewHeight - (QVDayHollowDetailChartView::getChartViewHeight() + kHollowPaneChrome)) * 0.5;
}

QVDayHollowDetailViewController* QVHollowQueryViewController::dayHollowVc()
{
    if (!m_dayHollowVc) {
        m_dayHollowVc = new QVDayHollowDetailViewController(this);
        // The delegate is set at creation, before a security can be selected, so the first
        // selection already reaches the other panes.
        m_dayHollowVc->setDelegate(this);
    }
    return m_dayHollowVc;
}

QVOpenShortViewController* QVHollowQueryViewController::openShortVc()
{
    if (!m_openShortVc)
        m_openShortVc = new QVOpenShortViewController(this);
    return m_openShortVc;
}

QVParticipantRightChartViewController* QVHollowQueryViewController::rightVc()
{
    if (!m_rightVc)
        m_rightVc = new QVParticipantRightChartViewController(m_rightChartBgView);
    return m_rightVc;
}

void QVHollowQueryViewController::loadViewIfNeeded()
{
    if (!m_viewLoaded)
        viewDidLoad();
}

void QVHollowQueryViewController::viewDidLoad()
{
    // Set before setupUI, because layoutPage returns at once while the flag is false and the panes
    // would be left without a geometry.
    m_viewLoaded = true;
    if (!m_defaultStock)
        m_defaultStock = QVStockItem(QStringLiteral("00700.HK"),
                                     qv::securityMasterName(QStringLiteral("00700.HK"), QVLocalizedString("腾讯控股")),
                                     QStringLiteral("10000"));
    setupUI();
    rightVc()->setStockItem(*m_defaultStock);
    dayHollowVc()->setStockItem(*m_defaultStock);
    openShortVc()->setStockItem(*m_defaultStock);
    // Without the 30 trading days both dates stay empty and nothing is asked yet.
    const QDate oldest = m_nearly30DatesArray.isEmpty() ? QDate() : hollowDay(m_nearly30DatesArray.last());
    const QDate newest = m_nearly30DatesArray.isEmpty() ? QDate() : hollowDay(m_nearly30DatesArray.first());
    // This call comes back through sendStockItemToOpenShortVcWithStock, which selects the security
    // in the weekly pane with an empty date. The weekly pane's own call with the newest day
    // therefore has to follow it.
    m_dayHollowVc->selectStock(*m_defaultStock, oldest, newest);
    if (!m_nearly30DatesArray.isEmpty())
        m_openShortVc->selectStockItem(&*m_defaultStock, newest);
}

void QVHollowQueryViewController::setupUI()
{
    // The page may already be visible here, and Qt does not show children added to a visible
    // parent by itself.
    dayHollowVc()->show();
    openShortVc()->show();
    rightVc()->show();
    layoutPage();
}

void QVHollowQueryViewController::layoutPage()
{
    if (!m_viewLoaded)
        return;
    const int w = width(), h = height();
    // The chart takes a third of the width up to 420: a page 900 wide splits into 600 and 300, one
    // 1500 wide into 1080 and 420.
    const int rightWidth = std::min(420, w / 3);
    const int leftWidth = std::max(0, w - rightWidth);
    // Chart, fixed part and half of the rest, held between 0 and the page height. With 300 for the
    // first two, a page of 700 gives 500 here and 200 to the weekly pane; a page of 200 would give
    // 250 and is cut to 200.
    m_dayHollowViewHeight =
        std::clamp(QVDayHollowDetailChartView::getChartViewHeight() + kHollowPaneChrome + dayHollowViewHConstraint(h),
                   0.0, double(h));
    m_dayHollowVc->setGeometry(0, 0, leftWidth, int(m_dayHollowViewHeight));
    m_openShortVc->setGeometry(0, int(m_dayHollowViewHeight), leftWidth, h - int(m_dayHollowViewHeight));
    m_rightChartBgView->setGeometry(leftWidth, 0, rightWidth, h);
    // The chart panel fills its area but for its top edge, 1 point above the area's.
    m_rightVc->setGeometry(0, -1, rightWidth, h + 1);
}

void QVHollowQueryViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A size that arrives before the page is built is only recorded, as layoutPage does nothing
    // yet; setupUI lays the page out itself later.
    if (size() != m_currentSize) {
        m_currentSize = size();
        layoutPage();
    }
}

void QVHollowQueryViewController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVHollowQueryViewController::mousePressEvent(QMouseEvent* event)
{
    // A click on the background takes the focus out of the search box.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void QVHollowQueryViewController::setHollowDateArray(const QStringList& dates)
{
    m_hollowDateArray = dates;
    // Creates the weekly pane if need be, so dates that come before the first showing are not
    // lost.
    openShortVc()->setHollowDateArray(dates);
}

void QVHollowQueryViewController::setNearly30DatesArray(const QStringList& dates)
{
    if (dates.isEmpty())
        return;
    m_nearly30DatesArray = dates;
    // No default security means the page has not been built; the stored days are picked up by
    // viewDidLoad.
    if (!m_defaultStock)
        return;
    const QDate oldest = hollowDay(dates.last()), newest = hollowDay(dates.first());
    // Both panes go back to the default security, even after another one was picked.
    if (m_dayHollowVc)
        m_dayHollowVc->selectStock(*m_defaultStock, oldest, newest);
    if (m_openShortVc)
        m_openShortVc->selectStockItem(&*m_defaultStock, newest);
}

void QVHollowQueryViewController::selectStockItem(const QVStockItem& item, const QDate& startDate,
                                                  const QDate& endDate)
{
    // Built first, so that building it later cannot put the default range over the jump's.
    loadViewIfNeeded();
    // Replacing the default matters later too: the next list of trading days brings the panes back
    // to this security.
    m_defaultStock = QVStockItem::itemWithItem(item);
    dayHollowVc()->selectStock(*m_defaultStock, startDate, endDate);
}

void QVHollowQueryViewController::timerEventWithReloadCount(qint64 count)
{
    // Count 4 is passed on and count 5 is not. The pointer is tested instead of calling
    // dayHollowVc(), so a tick does not create the pane.
    if (count % 2 == 0 && m_dayHollowVc)
        m_dayHollowVc->timerEvent();
}

void QVHollowQueryViewController::sendStockItemToOpenShortVcWithStock(const QVStockItem& stock)
{
    openShortVc()->selectStockItem(&stock, QDate());
    rightVc()->setStockItem(stock);
}

void QVHollowQueryViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadViewIfNeeded();
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored, and does not restart the visit.
    if (!event->spontaneous())
        m_userEnterDate = QDateTime::currentDateTimeUtc();
}

void QVHollowQueryViewController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // Reports the visit in seconds, 90500 ms as 90.5, then clears the start so that another hide
    // without a new showing reports nothing.
    if (m_userEnterDate.isValid()) {
        const double seconds = double(m_userEnterDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(seconds, QStringLiteral("analyse_shucang_shortsellingTP"));
        m_userEnterDate = QDateTime();
    }
}
