/*
 * Runs the volatility index pane, with an intraday tab (index 0) and a daily tab (index 1) over
 * one chart. The service keeps both lists and the selected index; its callbacks and reloadData
 * pass the list that fits the index to the chart. The legend entries are shared between the legend
 * and the chart, and come either from defaults built here or from the chart as the mouse moves
 * over it. Child views are created on first use, so the steps of the setup may call each other
 * before all views exist.
 */
#include "analysis/volatility/QVVolatiIndexVc.h"

#include "analysis/volatility/QVOptionKLine.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "ui/controls/QVBaseView.h"
#include "ui/pickers/QVIndicatorItemView.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QResizeEvent>

namespace {

qv::ThemeColor vixTheme(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

QString skewTipText()
{
    return QVLocalizedString("1.倾斜度指卖出价外10%的认购期权的权利金可以买到价外多少的认沽期权； ") + u'\n'
           + QVLocalizedString("2.数值越大，价外认沽越贵，市场越恐慌；") + u'\n'
           + QVLocalizedString("3.数值越大，倾斜陡度越大，可以构建行权价越接近的垂直价差；");
}

} // namespace

QVVolatiIndexVc::QVVolatiIndexVc(QWidget* parent) : QVOptionAnalyzeBaseVc(parent)
{
    m_service.setTradingTimeProvider([this] { return isUsTradingTime(); });
    // Daily answers reach the chart only while the daily tab is selected; a later switch fetches
    // the list through reloadData. Older records are at the front of the list, so the first
    // `added` are the ones to prepend.
    m_service.dayAnswered = [this](bool older, qsizetype added) {
        if (m_service.currentIndex() != 1)
            return;
        if (older)
            optionVIXView()->prependRecords(m_service.dayKDataArray().mid(0, added));
        else
            optionVIXView()->setDataArray(m_service.dayKDataArray());
    };
    // The data type is passed on even while the daily tab is shown, so that the chart already has
    // it when the user turns to the intraday tab.
    m_service.minutesAnswered = [this](const QString& dataType) {
        optionVIXView()->setOptionDataType(dataType);
        if (m_service.currentIndex() == 0)
            optionVIXView()->setDataArray(m_service.fsDataArray());
    };
    setUpUI();
}

QVVolatiIndexVc::~QVVolatiIndexVc() = default;

// Creates the chart at the first call and returns the same one afterwards; as a child widget it is
// deleted with the pane. The legend and zoom getters work alike.
QVOptionVIXView* QVVolatiIndexVc::optionVIXView()
{
    if (!m_optionVIXView) {
        m_optionVIXView = new QVOptionVIXView(this);
        m_optionVIXView->setObjectName(QStringLiteral("optionVIXView"));
        m_optionVIXView->setScrollViewDelegate(this);
    }
    return m_optionVIXView;
}

QVChartZoomVC* QVVolatiIndexVc::chartZoomVC()
{
    if (!m_chartZoomVC) {
        m_chartZoomVC = new QVChartZoomVC(this);
        m_chartZoomVC->setDelegate(this);
    }
    return m_chartZoomVC;
}

QVIndicatorPickView* QVVolatiIndexVc::pickView()
{
    if (!m_pickView) {
        m_pickView = QVIndicatorPickView::indicatorPickViewWithStyle(2, this);
        m_pickView->setScrollDirection(QVIndicatorPickView::Vertical);
        m_pickView->setDelegate(this);
    }
    return m_pickView;
}

void QVVolatiIndexVc::setUpUI()
{
    m_service.resetPaging();
    setTitleStr(QVLocalizedString("波动率指数"));
    QVSegmentView::Style style;
    style.font = QGuiApplication::font();
    qv::setFontPixels(style.font, 12);
    style.fontColor = vixTheme("kTheme_t_main");
    style.selectColor = vixTheme("kTheme_t_focus");
    style.backgroundColor = vixTheme("kTheme_tit");
    style.selectBackgroundColor = vixTheme("kTheme_tit");
    style.borderWidth = 1;
    style.borderColor = vixTheme("kTheme_tit");
    style.isAdaptiveSize = true;
    style.superViewSize = QSizeF(100, 20);
    style.marginWidth = 16;
    m_tabMenu = new QVSegmentView({QVLocalizedString("分时"), QVLocalizedString("日K")}, style, this, topBgView());
    m_tabMenu->setObjectName(QStringLiteral("vixTabMenu"));
    // Must precede setDrawLineModel, which decides by this index between four and five entries.
    m_service.setCurrentIndex(1);
    m_tabMenu->selectSegment(1, false);
    pickView();
    setDrawLineModel({});
    chartZoomVC();
    optionVIXView();
    layoutParts();
}

// Puts entries into the legend and the chart. An empty list stands for the defaults: fresh
// entries, all selected, with "--" as value. A filled list, as sent on mouse hover, is used as it
// is.
void QVVolatiIndexVc::setDrawLineModel(const QList<QVIndicatorModelPtr>& items)
{
    QList<QVIndicatorModelPtr> list = items;
    if (list.isEmpty()) {
        const QString hv = QVLocalizedString("历史波动率");
        const QString titles[5] = {QVLocalizedString("波动率指数"), QStringLiteral("%1(20)").arg(hv),
                                   QStringLiteral("%1(30)").arg(hv), QVLocalizedString("倾斜度"),
                                   QVLocalizedString("收盘价1")};
        // The closing price is an entry of the daily tab only.
        const int count = m_service.currentIndex() == 1 ? 5 : 4;
        for (int k = 0; k < count; ++k) {
            auto m = std::make_shared<QVIndicatorModel>();
            // The first four entries take the colours of the chart's line series; the fifth, the
            // closing price, is a square in a theme colour.
            m->setSelColor(k < 4 ? qv::ThemeColor(QVOptionKLine::seriesColor(k)) : vixTheme("kTheme_Vix_bg"));
            m->setTitle(titles[k]);
            m->setTitleColor(vixTheme("kTheme_t_main"));
            m->setValueStr(QStringLiteral("--"));
            m->setValueColor(vixTheme("kTheme_t_main"));
            m->setSelected(true);
            m->setCanSelect(true);
            m->setIsSquare(k == 4);
            m->setIndex(k);
            // Both sides go through the same translation, so the entry is found in any language.
            // It is the one with a help tip.
            if (titles[k].contains(QVLocalizedString("倾斜度"))) {
                QVIndicatorTipsInfo tip;
                tip.setImageName(QStringLiteral("QVStock_help"));
                tip.setTipsText(skewTipText());
                // The tip is 275 wide; the height limit of 1e6 leaves the text room to wrap as far
                // as it needs, and the measured height plus 5 becomes the tip's height.
                const QSizeF text = CommonTools::getSizeWithStringSizeFontLineSpacing(tip.tipsText(),
                                                                                      QSizeF(275, 1e6), 11, 1.0);
                tip.setTipSize(QSizeF(275, text.height() + 5));
                m->setTipsInfo(tip);
            }
            list << m;
        }
    }
    pickView()->setLeastCount(1);
    pickView()->setDataArr(list);
    pickView()->reloadData();
    optionVIXView()->setNeedDrawArray(list);
    // Comes after the legend's reload because the item width is taken from the views of the new
    // entries, whose titles and values may be longer than before.
    layoutParts();
}

void QVVolatiIndexVc::reloadData()
{
    optionVIXView()->setDataArray(m_service.currentIndex() == 1 ? m_service.dayKDataArray() : m_service.fsDataArray());
}

void QVVolatiIndexVc::setStockItem(const std::optional<QVStockItem>& stockItem)
{
    // On a true result the chart goes back to type "20003", which holds until a minutes answer
    // brings its own, and takes the service's list at once. The request below is made in either
    // case.
    if (m_service.setStockItem(stockItem)) {
        QVOptionAnalyzeBaseVc::setStockItem(stockItem);
        optionVIXView()->setOptionDataType(QStringLiteral("20003"));
        reloadData();
    }
    refreshData();
}

void QVVolatiIndexVc::refreshData()
{
    m_service.refreshData();
}

void QVVolatiIndexVc::refreshEvent(bool minute)
{
    m_service.refreshEvent(minute);
}

void QVVolatiIndexVc::showEvent(QShowEvent* event)
{
    QVOptionAnalyzeBaseVc::showEvent(event);
    // Events from the window system, such as restoring a minimised window, do not trigger a
    // request.
    if (!event->spontaneous())
        refreshData();
}

// The index is set first, since the legend and reloadData read it. Zoom buttons are for the daily
// tab alone. The legend is rebuilt from the defaults, so entries switched off before the change
// are selected again.
void QVVolatiIndexVc::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    m_service.setCurrentIndex(index);
    chartZoomVC()->setVisible(index == 1);
    optionVIXView()->selectChangeDrawCharType(index == 0);
    setDrawLineModel({});
    reloadData();
}

void QVVolatiIndexVc::kLineChartDidScrollToLeft(QVOptionVIXView*)
{
    m_service.kLineChartDidScrollToLeft();
}

void QVVolatiIndexVc::kLineChartDidScrollToRight(QVOptionVIXView*)
{
    m_service.kLineChartDidScrollToRight();
}

// Shows the values under the mouse by replacing the legend's entries; an empty list brings the
// "--" defaults back.
void QVVolatiIndexVc::upDateMouseHoverVixInfo(const QList<QVIndicatorModelPtr>& items)
{
    setDrawLineModel(items);
}

void QVVolatiIndexVc::clickZoomAction(bool zoomIn)
{
    optionVIXView()->klineScalingAction(zoomIn);
}

void QVVolatiIndexVc::indicatorViewSelectChangeWithDataArr(QVIndicatorPickView*,
                                                           const QList<QVIndicatorModelPtr>& dataArr)
{
    // Selection first, then the reload that draws by it.
    optionVIXView()->setNeedDrawArray(dataArr);
    optionVIXView()->reloadData();
}

void QVVolatiIndexVc::resizeEvent(QResizeEvent* event)
{
    QVOptionAnalyzeBaseVc::resizeEvent(event);
    layoutParts();
}

// Places tabs, legend, zoom buttons and chart from the current size. It reads the widths of tabs
// and legend items, so it has to run again when their texts change, not just on a resize.
void QVVolatiIndexVc::layoutParts()
{
    const int w = width(), h = height(), bar = kTitleBarHeight;
    if (m_tabMenu) {
        // 90 holds the two tabs in Chinese; a longer wording widens them leftwards.
        int tabsWidth = 90;
        if (const QVButton* last = m_tabMenu->buttonWithIndex(1))
            tabsWidth = std::max(tabsWidth, last->geometry().right() + 1);
        // Keeps the tabs at the right edge: at w = 600 with tabs 120 wide they start at 480. A
        // pane narrower than the tabs starts them at 0.
        m_tabMenu->setGeometry(std::max(0, w - tabsWidth), 2, tabsWidth, bar - 3);
    }
    const QRect zoom(w - 55, bar, 45, 30);
    chartZoomVC()->setGeometry(zoom);
    // The legend starts at 10 and ends 30 pixels before the zoom buttons: at w = 700 these stand
    // at 645 and the legend is 605 wide. Its height of 60 holds two rows of 30, enough for the
    // five daily entries.
    const int legendWidth = std::max(0, zoom.x() - 40);
    pickView()->setGeometry(10, bar, legendWidth, 60);
    // Three entries a row, each wide enough for its whole title ("历史波动率(20)" and "(30)" must
    // be told apart) and its value.
    int itemWidth = 170;
    // One width serves all items, taken from the widest, since the columns have to line up.
    for (const QVIndicatorItemView* item : pickView()->itemViews())
        itemWidth = std::max(itemWidth, item->fittingWidth());
    pickView()->setItemSize(QSize(itemWidth, 30));
    // Three items leave two gaps, which share the rest: (605 - 3 * 170) / 2 = 47.5. Where the
    // items fill the width or exceed it, the gap is 0.
    pickView()->setVItemSpace(std::max(0.0, (legendWidth - 3.0 * itemWidth) / 2.0));
    // Equals bar + 60, the legend's lower edge, so the chart begins right below its second row.
    const int chartTop = zoom.y() + zoom.height() + 30;
    optionVIXView()->setGeometry(0, chartTop, w, std::max(0, h - chartTop));
}
