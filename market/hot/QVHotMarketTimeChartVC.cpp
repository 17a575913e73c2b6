/*
 * Runs a panel that shows one index at a time: a tab strip on top, a line with the name and price
 * figures below it, and a time chart filling the rest. The request object holds the list of
 * indices and calls back when it changes, upon which the strip is rebuilt and the current index
 * shown again. A tab press comes back through the strip's delegate call, which records the index
 * and passes its entry to the chart, the name and the figures. The recorded index outlives each
 * strip, so a rebuild returns to the same position.
 */
#include "market/hot/QVHotMarketTimeChartVC.h"

#include <algorithm>

#include "data/security/QVStockModel.h"
#include "chart/QVRealTimePriceView.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QResizeEvent>

#include <cmath>

namespace {
// A null entry and an unnamed one both give "--", so a tab or the name label never ends up blank.
QString indexTitleOf(const std::shared_ptr<QVStockModel>& entry)
{
    return entry && !entry->name().isEmpty() ? entry->name() : QStringLiteral("--");
}

// The application font at a size in points, as the other panels and the price figures use it.
QFont systemFont(double points)
{
    QFont font = QApplication::font();
    qv::setFontPixels(font, points);
    return font;
}
} // namespace

// The request object exists before the body runs, as the setup steps read the index list. The
// title line is built before the chart step, which writes into its label and figures.
QVHotMarketTimeChartVC::QVHotMarketTimeChartVC(qint64 marketType, QWidget* parent)
    : QWidget(parent), m_requests(std::make_unique<QVHotIndexListRequests>(marketType))
{
    setObjectName(QStringLiteral("QVHotMarketTimeChartVC"));
    m_requests->listUpdated = [this] { updateIndexData(); };
    m_topView = new QVBaseView(this);
    m_topView->setObjectName(QStringLiteral("timeChartTopView"));
    m_marginLineView = new QVBaseView(this);
    m_marginLineView->setObjectName(QStringLiteral("timeChartMarginLine"));
    m_marginLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_indexTitleView = new QVBaseView(this);
    m_indexTitleView->setObjectName(QStringLiteral("indexTitleView"));
    m_timeChartView = new QWidget(this);
    m_timeChartView->setObjectName(QStringLiteral("timeChartView"));
    m_currentIndex = 0;
    setupTopView();
    setupStockView();
    setupTimeChartView();
    resize(300, 200);
    // Qt holds back the resize event of a widget that is not yet shown, so the children are placed
    // here explicitly.
    layoutPanel();
}

// Members are destroyed before the QWidget base deletes its children. Left to its parent widget,
// the chart would therefore outlive m_requests; deleting it here also takes it out of the parent's
// child list, so it is not deleted twice.
QVHotMarketTimeChartVC::~QVHotMarketTimeChartVC()
{
    // The chart goes before the requests it may still report to.
    delete m_timeChart;
    m_timeChart = nullptr;
}

void QVHotMarketTimeChartVC::setupTopView()
{
    if (m_tabView) {
        // Detaching hides the old strip and removes it from the top view at once, while
        // deleteLater keeps the object alive until control returns to the event loop, in case a
        // call from it is still running.
        m_tabView->setParent(nullptr);
        m_tabView->deleteLater();
        m_tabView = nullptr;
    }
    QStringList titles;
    for (const auto& entry : currentStockList())
        titles << indexTitleOf(entry);
    m_tabView = new QVHotMarketTabView(titles, systemFont(12), qv::ThemeColor::named(QStringLiteral("kTheme_t_main")),
                                       qv::ThemeColor::named(QStringLiteral("kTheme_t_focus2")),
                                       qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")),
                                       qv::ThemeColor::named(QStringLiteral("kTheme_btnc_tabSelBg")), this, kTopHeight,
                                       16, m_topView);
    m_tabView->setObjectName(QStringLiteral("timeChartTabView"));
    m_tabView->setGeometry(0, 0, m_topView->width(), kTopHeight);
    m_tabView->show();
    // A new strip already stands on tab 0, so selecting 0 does nothing and the delegate is not
    // called. The constructor relies on this, because the label and chart the delegate call uses
    // are not built yet. Any other index does call back and refreshes the panel from within this
    // line.
    m_tabView->selectTab(m_currentIndex);
}

void QVHotMarketTimeChartVC::setupStockView()
{
    m_stockNameLabel = new QVLabel(QStringLiteral("--"), m_indexTitleView);
    m_stockNameLabel->setObjectName(QStringLiteral("indexNameLabel"));
    m_stockNameLabel->setFont(systemFont(12));
    m_stockNameLabel->setLineBreakMode(Qt::ElideRight);
    m_stockNameLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_realTimeView = new QVRealTimePriceView(0, m_indexTitleView);
    m_realTimeView->setObjectName(QStringLiteral("indexRealTimeView"));
    // Figures that grow take room from the name, so the whole title line is laid out again, not
    // just the price view.
    connect(m_realTimeView, &QVRealTimePriceView::contentWidthChanged, this, [this] { layoutSubViews(); });
}

void QVHotMarketTimeChartVC::setupTimeChartView()
{
    const QVHotIndexListRequests::List& list = currentStockList();
    const std::shared_ptr<QVStockModel> first = list.isEmpty() ? nullptr : list.first();
    m_stockNameLabel->setText(indexTitleOf(first));
    layoutSubViews();
    m_timeChart = new KlineTimeChartSwitchView(QVStockItem(), 0, false, true, 1, m_timeChartView);
    m_timeChart->setObjectName(QStringLiteral("indexTimeChart"));
    // Without a first entry, or with one lacking a code, the chart keeps the empty item it was
    // made with. m_currentStockItem is not set here, so the first refreshForStock with an entry
    // always goes through.
    if (first && !first->securityCode().isEmpty()) {
        m_timeChart->setStockItem(*first);
        m_realTimeView->setItem(*first);
    }
    m_timeChart->setDelegate(this);
    m_timeChart->reloadData();
}

void QVHotMarketTimeChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void QVHotMarketTimeChartVC::layoutPanel()
{
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    if (m_tabView)
        m_tabView->setGeometry(0, 0, w, kTopHeight);
    m_marginLineView->setGeometry(0, kTopHeight, w, 1);
    m_indexTitleView->setGeometry(0, kTopHeight + 1, w, kTitleHeight);
    const int chartTop = kTopHeight + 1 + kTitleHeight;
    // A panel lower than the strip and title line gives the chart a height of 0 instead of a
    // negative one.
    m_timeChartView->setGeometry(0, chartTop, w, std::max(0, h - chartTop));
    // The chart fills its host moved 2 points right and down.
    if (m_timeChart)
        m_timeChart->setGeometry(2, 2, std::max(0, w - 4), std::max(0, h - chartTop - 4));
    // The title line is laid out after the geometry above, since it reads the title view's new
    // size. Changes of text or figures at an unchanged size call layoutSubViews directly.
    if (size() != m_currentSize) {
        m_currentSize = size();
        layoutSubViews();
    }
}

void QVHotMarketTimeChartVC::layoutSubViews()
{
    const double H = m_indexTitleView->height();
    // The text is measured at size 13 although the label draws at 12, which leaves a little slack
    // beside the 10 added below.
    const double textWidth =
        QFontMetricsF(systemFont(13)).boundingRect(QRectF(0, 0, 1000, 15), 0, m_stockNameLabel->text()).width();
    // A long name (an index's English one) yields to the figures: it is shortened at its tail,
    // the whole of it in its tip, so that the price, change and percentage stay whole.
    const int wholeName = int(std::ceil(textWidth)) + 10;
    // What the title line has left after the left margin of 8, the gap of 10 and the figures. With
    // a line of 500 and figures of 250 that is 232: a name needing 100 gets 100, one needing 300
    // is cut to 232.
    const int nameRoom = m_indexTitleView->width() - 8 - 10 - m_realTimeView->contentWidth();
    // However wide the figures are, a long name keeps 40; a name needing less than that takes just
    // its own width.
    const int nameWidth = std::min(wholeName, std::max(40, nameRoom));
    m_stockNameLabel->setToolTip(nameWidth < wholeName ? m_stockNameLabel->text() : QString());
    // The name and the figures stand on one middle line. The name's row is 15 high, or as high as
    // its font when that is taller, so that no stroke of it is cut.
    const int nameHeight = std::max(15, int(std::ceil(QFontMetricsF(m_stockNameLabel->font()).height())));
    const int y = int((H - 15) / 2);
    // Half of the extra height goes above the row, which keeps the middle shared with the figures:
    // with H at 25, y is 5, and a name 19 high starts at 3.
    m_stockNameLabel->setGeometry(8, y - (nameHeight - 15) / 2, nameWidth, nameHeight);
    // 200 wide, wider when the figures need it (an index in the tens of thousands with its change
    // and percentage), up to the title line's right edge.
    const int x = 8 + nameWidth + 10;
    const int width = std::max(200, std::min(m_realTimeView->contentWidth(), m_indexTitleView->width() - x));
    m_realTimeView->setGeometry(x, y, width, 15);
}

// Updates the chart and the name but not the price figures; both callers follow it with setItem on
// the price view.
void QVHotMarketTimeChartVC::refreshForStock(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    // The name is compared as well as the code, so an entry that comes back with the same code
    // under another name still renews the label.
    if (m_currentStockItem && m_currentStockItem->securityCode() == entry->securityCode()
        && m_currentStockItem->name() == entry->name())
        return;
    m_currentStockItem = entry;
    m_timeChart->setStockItem(*entry);
    m_timeChart->reloadData();
    m_stockNameLabel->setText(indexTitleOf(entry));
    layoutSubViews();
}

void QVHotMarketTimeChartVC::refreshTimeChart(bool force)
{
    m_realTimeView->refreshDataWithNeedForceRefresh(force);
    m_timeChart->reloadData();
    // Each refresh asks for the index list again until a server list has arrived, so a failed
    // request is retried by the next refresh. The force flag concerns the price figures alone.
    if (!m_requests->hasServerList())
        m_requests->requestIndexListData();
}

void QVHotMarketTimeChartVC::updateIndexData()
{
    const QVHotIndexListRequests::List& list = currentStockList();
    // A shorter list can leave the index past its end: 3 with two entries falls back to 0. This
    // must precede the rebuild, which selects the tab by this index.
    if (m_currentIndex >= list.size())
        m_currentIndex = 0;
    setupTopView();
    // An empty list leaves the strip without tabs, while the name, chart and figures keep what
    // they last showed.
    if (list.isEmpty())
        return;
    const std::shared_ptr<QVStockModel> entry = list[m_currentIndex];
    refreshForStock(entry);
    // refreshForStock returns early when code and name are unchanged, so the chart is reloaded
    // here regardless. The figures are set here too, because a rebuild at index 0 makes no
    // delegate call that would do it.
    m_timeChart->reloadData();
    m_realTimeView->setItem(*entry);
}

void QVHotMarketTimeChartVC::widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView*, int index)
{
    const QVHotIndexListRequests::List& list = currentStockList();
    if (index < 0 || index >= list.size())
        return;
    // Recorded before anything is refreshed, so that a later rebuild of the strip selects this tab
    // again.
    m_currentIndex = index;
    refreshForStock(list[index]);
    m_realTimeView->setItem(*list[index]);
}

void QVHotMarketTimeChartVC::klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView* view)
{
    // The block receives the chart's own item, that is, the one on display; without a block the
    // double click has no effect.
    if (m_clickBlock && view)
        m_clickBlock(view->stockItem());
}
