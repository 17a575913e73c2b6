/*
 * Connects the service's records with the chart, legend, zoom buttons and tab strip of the
 * put/call pane. The service's current index is the one record of the selected tab: layout,
 * legend, choice of list and the filter on answers read it, so it has to be set before they run.
 * Requests go out through the service and return in two callbacks, which refresh the chart when
 * their kind of data is on show. Legend, zoom and scroll events arrive as delegate calls and are
 * passed on to the chart or the service.
 */
#include "analysis/volatility/QVTransactionHoldVc.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QResizeEvent>

namespace {

qv::ThemeColor holdTheme(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

} // namespace

QVTransactionHoldVc::QVTransactionHoldVc(QWidget* parent) : QVOptionAnalyzeBaseVc(parent)
{
    m_service.setTradingTimeProvider([this] { return isUsTradingTime(); });
    // Daily ratios feed tabs 0 and 1. While tab 2 is shown the chart holds expiry statistics, so
    // the answer is not drawn; reloadData reads the service's list at the next tab switch.
    m_service.ratiosAnswered = [this](bool older, qsizetype added) {
        if (m_service.currentIndex() == 2)
            return;
        // Older records stand at the front of the list, so the first `added` are handed over
        // alone: with 100 held and 50 added, entries 0 to 49. Other answers replace the chart's
        // whole list.
        if (older)
            m_dealHoldAnalyseView->prependRecords(m_service.usOptionPcrArray().mid(0, added));
        else
            reloadData();
    };
    m_service.statisticsAnswered = [this] {
        if (m_service.currentIndex() == 2)
            reloadData();
    };
    setUpUI();
}

QVTransactionHoldVc::~QVTransactionHoldVc() = default;

void QVTransactionHoldVc::setUpUI()
{
    m_service.resetPaging();
    setTitleStr(QVLocalizedString("成交持仓分析"));
    auto label = [this](const char* key, const char* name) {
        auto* l = new QVLabel(QVLocalizedString(key), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextColor(holdTheme("kTheme_t_secondary"));
        QFont font = QGuiApplication::font();
        qv::setFontPixels(font, 10);
        l->setFont(font);
        return l;
    };
    m_closePriceLab = label("收盘价(USD)", "closePriceLab");
    m_unitLab = label("单位(张)", "unitLab");

    QVSegmentView::Style style;
    style.font = QGuiApplication::font();
    qv::setFontPixels(style.font, 12);
    style.fontColor = holdTheme("kTheme_t_main");
    style.selectColor = holdTheme("kTheme_t_focus");
    style.backgroundColor = holdTheme("kTheme_kmain_bg");
    style.selectBackgroundColor = holdTheme("kTheme_kmain_bg");
    style.borderWidth = 1;
    style.borderColor = holdTheme("kTheme_kmain_bg");
    style.isAdaptiveSize = true;
    style.superViewSize = QSizeF(150, 20);
    style.marginWidth = 16;
    const QStringList titles = {QStringLiteral("%1     ").arg(QVLocalizedString("沽购比")),
                                QStringLiteral("%1     ").arg(QVLocalizedString("期权成交量/未平仓量")),
                                QStringLiteral("  %1").arg(QVLocalizedString("到期日成交量/未平仓量"))};
    m_tabMenu = new QVSegmentView(titles, style, this, this);
    m_tabMenu->setObjectName(QStringLiteral("holdTabMenu"));
    m_tabMenu->selectSegment(0, false);
    m_service.setCurrentIndex(0);

    m_pickView = QVIndicatorPickView::indicatorPickViewWithStyle(0, this);
    m_pickView->setDelegate(this);
    // The legends must be filled before setDrawLineModel, which returns early on an empty list and
    // would leave the legend and the chart without entries.
    initTabData();
    m_chartZoomVC = new QVChartZoomVC(this);
    m_chartZoomVC->setDelegate(this);
    // Created after the other parts on purpose: reSetLayout takes a non-null chart as the sign
    // that the tabs, legend, zoom buttons and labels exist too.
    m_dealHoldAnalyseView = new QVDealHoldAnalyseView(this);
    m_dealHoldAnalyseView->setObjectName(QStringLiteral("dealHoldAnalyseView"));
    m_dealHoldAnalyseView->setScrollViewDelegate(this);
    setDrawLineModel();
    m_dealHoldAnalyseView->setNeedDrawArray(m_pickView->dataArr());
    reSetLayout();
}

// Builds the three legends once. A tab switch hands out the same model objects again, not fresh
// ones.
void QVTransactionHoldVc::initTabData()
{
    struct Item {
        const char* key;
        const char* color;
    };
    const std::array<std::vector<Item>, 3> tabs = {
        std::vector<Item>{{"收盘价1", "#F5A623"}, {"成交量沽购比", "#4781FF"}, {"未平仓量沽购比", "#FD55C5"}},
        std::vector<Item>{{"收盘价1", "#F5A623"}, {"期权成交量", "#4781FF"}, {"期权未平仓量", "#FD55C5"}},
        std::vector<Item>{{"认购成交量", "#FF3A30"},
                          {"认沽成交量", "#34C759"},
                          {"认购未平仓量", "#FF9E99"},
                          {"认沽未平仓量", "#B2FFC5"}}};
    for (int tab = 0; tab < 3; ++tab) {
        QList<QVIndicatorModelPtr> list;
        for (const Item& item : tabs[size_t(tab)]) {
            auto m = std::make_shared<QVIndicatorModel>();
            m->setTitle(QVLocalizedString(item.key));
            m->setTitleColor(holdTheme("kTheme_t_main"));
            m->setSelColor(QColor(QString::fromLatin1(item.color)));
            m->setValueStr(QString());
            m->setValueColor(QColor(Qt::transparent));
            m->setSelected(true);
            // The expiry bars' four entries are plain colour keys: square, and not open to
            // selection.
            m->setCanSelect(tab != 2);
            m->setIsSquare(tab == 2);
            list << m;
        }
        m_legendItems[size_t(tab)] = list;
    }
}

// Shows the legend and labels of the selected tab and gives the chart the same entries. The
// close-price label belongs to tabs 0 and 1, the unit to tabs 1 and 2. The item sizes match what
// reSetLayout works out from the entry count: 450 / 3 = 150 and 450 / 4 = 112.
void QVTransactionHoldVc::setDrawLineModel()
{
    const int tab = m_service.currentIndex();
    m_closePriceLab->setVisible(tab != 2);
    m_unitLab->setVisible(tab != 0);
    const QList<QVIndicatorModelPtr>& list = m_legendItems[size_t(tab)];
    if (list.isEmpty())
        return;
    m_pickView->setDataArr(list);
    m_pickView->setItemSize(tab == 2 ? QSize(112, 30) : QSize(150, 30));
    m_pickView->setLeastCount(1);
    m_pickView->reloadData();
    m_dealHoldAnalyseView->setNeedDrawArray(list);
}

void QVTransactionHoldVc::reSetLayout()
{
    if (!m_dealHoldAnalyseView)
        return; // the base lays out its title before the content exists
    const int W = width(), H = height(), bar = kTitleBarHeight;
    const int tab = m_service.currentIndex();
    // Tabs 1 and 2 keep 55 pixels at the right edge for the unit label, so the 45-pixel zoom
    // control ends 5 pixels before it. On tab 0 the unit is hidden and the control moves right.
    const int zoomX = tab == 0 ? W - 55 : W - 105;
    // The tabs' own width (their items take their titles' widths); where they would run into the
    // zoom buttons, they take a row of their own above the close-price label, the buttons and the
    // unit, and the chart gives up that row.
    int tabsWidth = 0;
    // The loop ends at the first index without a button. QRect::right() is left + width - 1, hence
    // the + 1.
    for (int i = 0; QVButton* item = m_tabMenu->buttonWithIndex(i); ++i)
        tabsWidth = std::max(tabsWidth, item->geometry().right() + 1);
    const bool zoomShown = tab != 2;
    // 90 clears the close-price label, which ends at 85, and 5 is the gap to the right. At W = 600
    // the tabs stay in the shared row up to a width of 450 on tabs 0 and 2, and 400 on tab 1,
    // where both zoom and unit are shown.
    const bool ownRow = 90 + tabsWidth + 5 > (zoomShown ? zoomX : W - (tab == 0 ? 0 : 55));
    const int row = ownRow ? 30 : 0;
    m_tabMenu->setGeometry(ownRow ? 5 : 90, bar + 7, std::max(460, tabsWidth), 20);
    m_chartZoomVC->setGeometry(zoomX, bar + row, 45, 30);
    // At least 1, as it divides the legend's width below.
    const int count = std::max<int>(1, int(m_pickView->dataArr().size()));
    m_pickView->setGeometry(W / 2 - 225, H - 30, 450, 30);
    m_pickView->setItemSize(QSize(450 / count, 30));
    // Puts the chart's top at bar + row + 30, just under the label row, and its bottom at H - 20,
    // which reaches 10 pixels into the legend's strip. A pane too low for this gets a chart of
    // height 0.
    const int chartHeight = std::max(0, H - bar - row - 30 - 30 + 10);
    m_dealHoldAnalyseView->setGeometry(0, H - 20 - chartHeight, W, chartHeight);
    const int labelTop = bar + row + 9;
    m_closePriceLab->setGeometry(5, labelTop, 80, 17);
    m_unitLab->setGeometry(std::max(0, W - 55), labelTop, 55, 17);
}

void QVTransactionHoldVc::reloadData()
{
    m_dealHoldAnalyseView->setDataArray(m_service.currentIndex() == 2 ? m_service.usOptionVixMinutesArray()
                                                                      : m_service.usOptionPcrArray());
}

void QVTransactionHoldVc::setStockItem(const std::optional<QVStockItem>& stockItem)
{
    // Title, chart and base follow only when the service returns true; the request goes out in
    // either case.
    if (m_service.setStockItem(stockItem)) {
        QVOptionAnalyzeBaseVc::setStockItem(stockItem);
        reloadData();
    }
    requestData();
}

void QVTransactionHoldVc::requestData()
{
    m_service.requestData();
}

void QVTransactionHoldVc::refreshEvent(bool minute)
{
    m_service.refreshEvent(minute);
}

void QVTransactionHoldVc::showEvent(QShowEvent* event)
{
    QVOptionAnalyzeBaseVc::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; only a show made by the application asks for data.
    if (!event->spontaneous())
        requestData();
}

// The index goes first because the steps after it read it. The second layout is needed because the
// legend's item width depends on the entry count, which setDrawLineModel has just changed: from
// tab 1 to tab 2 the first pass still gives 150 for three entries, the second 112 for four.
void QVTransactionHoldVc::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    m_service.setCurrentIndex(index);
    reSetLayout();
    m_chartZoomVC->setVisible(index != 2);
    setDrawLineModel();
    reSetLayout();
    m_dealHoldAnalyseView->clickChangeChartType(index);
    reloadData();
}

void QVTransactionHoldVc::clickZoomAction(bool zoomIn)
{
    m_dealHoldAnalyseView->chartExpandOrShrinkKline(zoomIn);
}

void QVTransactionHoldVc::indicatorViewSelectChangeWithDataArr(QVIndicatorPickView*,
                                                               const QList<QVIndicatorModelPtr>& dataArr)
{
    // The new selection takes effect with the reload; the records and the service are not touched.
    m_dealHoldAnalyseView->setNeedDrawArray(dataArr);
    m_dealHoldAnalyseView->reloadData();
}

void QVTransactionHoldVc::kLineChartDidScrollToLeft(QVDealHoldAnalyseView*)
{
    m_service.kLineChartDidScrollToLeft();
}

void QVTransactionHoldVc::kLineChartDidScrollToRight(QVDealHoldAnalyseView*)
{
    m_service.kLineChartDidScrollToRight();
}

void QVTransactionHoldVc::resizeEvent(QResizeEvent* event)
{
    // The guard in reSetLayout covers a resize that arrives before the content is built.
    QVOptionAnalyzeBaseVc::resizeEvent(event);
    reSetLayout();
}
