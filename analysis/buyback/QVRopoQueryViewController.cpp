/*
 * Builds the buyback page's three panes and the empty view, and wires them so that the list drives
 * the rest: its delegate calls arrive here and go on to the history pane, the chart panel or the
 * empty view. Two blocks, one for the list's wanted width and one for the history pane's expand
 * state, lead to layoutPanes, which places everything from the page size and m_historyHeight.
 * Showing and hiding the page start and stop a clock whose seconds go to the usage reporter. The
 * constructor's order matters, because a pane may call back while it is being set up.
 */
#include "analysis/buyback/QVRopoQueryViewController.h"

#include "analysis/buyback/QVRepoHistoryViewController.h"
#include "analysis/buyback/QVRepoSearchViewController.h"
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "ui/controls/QVRepoEmptyView.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

#include <algorithm>

QVRopoQueryViewController::QVRopoQueryViewController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRopoQueryViewController"));
    setFocusPolicy(Qt::ClickFocus);
    // All four views are parented to the page, so Qt deletes them with it and the destructor frees
    // none of them.
    m_rightVc = new QVParticipantRightChartViewController(this);
    m_historyVc = new QVRepoHistoryViewController(this);
    m_repoSearchVc = new QVRepoSearchViewController(this);
    m_repoSearchVc->setDelegate(this);
    m_emptyView = new QVRepoEmptyView(this);
    m_emptyView->setTitle(QVLocalizedString("公司自上市至今，未进行过任何的回购"));
    m_emptyView->hide();
    m_repoSearchVc->setWantedWidthChangedBlock([this] { layoutPanes(); });
    // The stored collapse state may call the block at once: every pane exists by then.
    m_historyVc->setExpandBtnClickBlock([this](bool expanded) {
        m_historyHeight = expanded ? kExpandedHistoryHeight : kCollapsedHistoryHeight;
        layoutPanes();
    });
    m_historyVc->setup();
    m_usageReporter = [](double seconds, const QString& key) {
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(seconds, key);
    };
    qv::followTheme(this);
    resize(1200, 760);
    // The index is charted until a jump or a delegate call names another security.
    m_rightVc->setStockItem(QVStockItem(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"), QStringLiteral("10001")));
    // The list read its stored scope before the page was its delegate: hand it over once more.
    m_repoSearchVc->readPreference();
}

QVRopoQueryViewController::~QVRopoQueryViewController()
{
    // The list is a child and is deleted by the QWidget base destructor, after this class's part
    // is gone. Clearing the delegate first keeps it from calling into a half-destroyed page.
    m_repoSearchVc->setDelegate(nullptr);
}

void QVRopoQueryViewController::setDateArray(const QStringList& dates)
{
    // Tested before first() is used below, which needs at least one element.
    if (dates.isEmpty())
        return;
    if (!m_dateArray.isEmpty() && m_dateArray.first() == dates.first())
        return;
    m_dateArray = dates;
    m_repoSearchVc->setDateArray(dates);
}

void QVRopoQueryViewController::selectRepoSearchModuleWithStockItem(const std::optional<QVStockItem>& stock,
                                                                    const QDate& startDate, const QDate& endDate)
{
    if (!stock)
        return;
    m_repoSearchVc->setCurrentSelectType(1);
    m_repoSearchVc->setIsJumpIn(true);
    m_repoSearchVc->selectStockItemWithDates(stock, startDate, endDate);
    // The chart panel is set here directly, so a jump does not depend on the list calling
    // selectRightViewWithStockItem.
    m_rightVc->setStockItem(*stock);
}

void QVRopoQueryViewController::timerEventWithReloadCount(qint64) {}

void QVRopoQueryViewController::updateHistoryDataWithSelectType(int selectType,
                                                                const std::optional<QVStockItem>& stockItem,
                                                                const QDate& startDate, const QDate& endDate)
{
    m_historyVc->updateHistoryDataWithSelectType(selectType, stockItem, startDate, endDate);
}

void QVRopoQueryViewController::selectRightViewWithStockItem(const std::optional<QVStockItem>& stockItem)
{
    // Without a security the chart panel keeps the one it shows.
    if (stockItem)
        m_rightVc->setStockItem(*stockItem);
}

void QVRopoQueryViewController::selectHistoryChartCircleWithDate(const QDate& date)
{
    m_historyVc->selectHistoryCircleWithDate(date);
}

void QVRopoQueryViewController::showEmptyViewWithTipTitle(const QString& title)
{
    m_emptyView->setTitle(title);
    m_emptyView->show();
    // The empty view overlaps the list and history panes, its siblings, so it has to be on top of
    // them to be seen.
    m_emptyView->raise();
}

void QVRopoQueryViewController::hiddenEmptyView() { m_emptyView->hide(); }

void QVRopoQueryViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_userEnterDate = QDateTime::currentDateTimeUtc();
}

void QVRopoQueryViewController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hide without a show before it has no start time and reports nothing.
    if (!m_userEnterDate)
        return;
    const double seconds = double(m_userEnterDate->msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
    // Cleared so that one visit is reported once; the next show sets a new start.
    m_userEnterDate.reset();
    if (m_usageReporter)
        m_usageReporter(seconds, QString::fromLatin1(kUsageKey));
}

void QVRopoQueryViewController::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason); // takes the focus out of the search box
    QWidget::mousePressEvent(event);
}

void QVRopoQueryViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanes();
}

// Example at 1400 x 760: three fifths is 840 and the cap for a wider list is 1400 - 480 - 1 = 919.
// A wanted width of 900 gives a list of 900 and a chart panel of 499. The cap limits the widening
// alone: at a width of 1000 the list still takes its 600.
void QVRopoQueryViewController::layoutPanes()
{
    // The list and history on the left, the chart panel on the right (its top a point higher).
    const int w = width(), h = height();
    // Three fifths for the list, more when its columns need it to show whole, as long as the
    // chart panel keeps its least width.
    const int leftWidth = std::max({0, w * 3 / 5, std::min(m_repoSearchVc->wantedWidth(), w - kChartPanelLeast - 1)});
    // On a page lower than the history pane, the pane gets the whole height and the list shrinks
    // to zero.
    const int historyHeight = std::min(m_historyHeight, h);
    const QRect list(0, 0, leftWidth, std::max(0, h - historyHeight));
    // QRect::bottom() is top + height - 1, hence the + 1: a list 420 high ends at row 419 and the
    // history starts at 420.
    const QRect history(0, list.bottom() + 1, leftWidth, historyHeight);
    m_repoSearchVc->setGeometry(list);
    m_historyVc->setGeometry(history);
    m_rightVc->setGeometry(leftWidth + 1, -1, std::max(0, w - leftWidth - 1), h + 1);
    m_emptyView->setGeometry(list.left(), list.top() + kEmptyViewTop, list.width(),
                             std::max(0, history.bottom() + 1 - (list.top() + kEmptyViewTop)));
}

void QVRopoQueryViewController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Also colours the one-pixel column left free between the list and the chart panel.
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
