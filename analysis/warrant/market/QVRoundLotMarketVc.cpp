/*
 * Lays out the four panels of the page and passes one refresh on to all of them. Timer ticks and
 * forced refreshes meet in refreshEvent(), which runs them through one shared counter so that the
 * panels agree on the minute tick. Forced refreshes come from the quote-connection notice, which
 * is observed only between showEvent() and hideEvent().
 */
#include "analysis/warrant/market/QVRoundLotMarketVc.h"

#include "analysis/warrant/market/QVCowBearListVc.h"
#include "analysis/warrant/market/QVRoundLotMarketPanels.h"
#include "core/base/QVNotificationCenter.h"
#include "ui/panels/PanelServices.h"
#include "ui/controls/QVThemeColor.h"

#include <QShowEvent>

namespace {
const QString kHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");
} // namespace

QVRoundLotMarketVc::QVRoundLotMarketVc(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    setPalette(pal);
    // Making the panels sends their first requests.
    m_roundLot = new QVRoundLotVc(this);
    m_columnar = new QVRecentChartVc(this);
    m_line = new QVRecentLineChartVc(this);
    m_cowList = new QVCowBearListVc(this);
}

// The observer's callback captures this, so a page destroyed while still shown must drop its
// registration here.
QVRoundLotMarketVc::~QVRoundLotMarketVc() { QVNotificationCenter::defaultCenter().removeObserver(this); }

void QVRoundLotMarketVc::threeSecondEvent() { refreshEvent(true); }

void QVRoundLotMarketVc::hqInitSuccessNotyEvent() { refreshEvent(false); }

void QVRoundLotMarketVc::refreshEvent(bool timerTick)
{
    const auto tick = m_counter.next(timerTick);
    m_roundLot->refreshData(tick.timer, tick.minute);
    m_columnar->refreshData(tick.timer, tick.minute);
    m_line->refreshData(tick.timer, tick.minute);
    m_cowList->refreshData(tick.timer, tick.minute);
}

void QVRoundLotMarketVc::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    // Removing before adding keeps a single registration even when two show events arrive without
    // a hide between them.
    centre.removeObserver(this, kHqInitSuccess);
    centre.addObserver(this, kHqInitSuccess, [this](const QVNotification&) { hqInitSuccessNotyEvent(); });
    // The main window forgets its current security while the market page shows.
    if (!e->spontaneous())
        if (const auto& clear = qv::PanelServices::current().clearCurrentStockInfo)
            clear();
}

void QVRoundLotMarketVc::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    QVNotificationCenter::defaultCenter().removeObserver(this, kHqInitSuccess);
}

void QVRoundLotMarketVc::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Two columns: today's turnover above the month's columns on the left, the share lines above
    // the underlyings list on the right. The list needs its ten 74-point rows.
    const int gap = 8;
    // The three gaps are taken off before the split: 1424 wide gives (1424 - 24) * 9 / 20 = 630 on
    // the left and 770 on the right. At 1000 wide the share would be 439, so the minimum of 520
    // holds and the right column gets 456.
    const int leftW = std::max(520, (width() - 3 * gap) * 9 / 20);
    const int rightW = std::max(0, width() - leftW - 3 * gap);
    const int topH = std::max(250, (height() - 3 * gap) * 2 / 5);
    const int bottomH = std::max(0, height() - topH - 3 * gap);
    m_roundLot->setGeometry(gap, gap, leftW, topH);
    m_columnar->setGeometry(gap, 2 * gap + topH, leftW, bottomH);
    m_line->setGeometry(2 * gap + leftW, gap, rightW, topH);
    m_cowList->setGeometry(2 * gap + leftW, 2 * gap + topH, rightW, bottomH);
}
