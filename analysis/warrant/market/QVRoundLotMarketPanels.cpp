/*
 * Builds the turnover, column and line panels on a common base with a title bar, an update time
 * and a frame. Each panel sets its callbacks on the model, sends its first request from the
 * constructor and leaves it to refreshData whether a later tick asks again. Answers come back
 * through the callbacks, are turned into texts or day records and go to the child widgets. In the
 * line panel the legend reaches the chart through the stored list of switched-off lines, not by a
 * direct call that names them.
 */
#include "analysis/warrant/market/QVRoundLotMarketPanels.h"

#include "analysis/model/warrant/QVRoundLotMarketViewModel.h"
#include "analysis/warrant/market/QVMarketCircleView.h"
#include "analysis/warrant/market/QVRecMonMarketDealView.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

using qv::skinColor;
namespace T = QVWarrantMarketTexts;

namespace {

// Sets the role that labels draw with and the one that buttons draw with, so one helper serves
// both. The colour is looked up at the call and kept in the palette, so a later skin switch does
// not change it by itself.
void colourText(QWidget* w, const char* theme)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, skinColor(QString::fromLatin1(theme)));
    pal.setColor(QPalette::ButtonText, skinColor(QString::fromLatin1(theme)));
    w->setPalette(pal);
}

QLabel* label(QWidget* parent, const QString& text, const char* theme)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    colourText(l, theme);
    return l;
}

void fillWith(QWidget* w, const QColor& c)
{
    // A plain child widget does not paint its palette's window colour unless this is on.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// The position in this list is the month type: the menu passes it to chooseMonthType, which sends
// it to the model as the text "0" to "3". Reordering the titles would change what is asked for.
const char* const kMonthTitles[4] = {QT_TRID_NOOP("近1个月"), QT_TRID_NOOP("近3个月"), QT_TRID_NOOP("近6个月"), QT_TRID_NOOP("近12个月")};
const char* const kRowTitles[3] = {QT_TRID_NOOP("窝轮成交额"), QT_TRID_NOOP("牛熊证成交额"), QT_TRID_NOOP("股票成交额")};
// These shorter titles stand in the middle of the circle while a segment is hovered; kRowTitles
// stand beside it. Both follow the order of the segments.
const char* const kSegmentTitles[3] = {QT_TRID_NOOP("窝轮成交"), QT_TRID_NOOP("牛熊证成交"), QT_TRID_NOOP("股票成交")};
// The third colour differs from the #7E8694 that the column chart uses for stocks, so the two sets
// cannot simply be merged.
const char* const kRowColours[3] = {"#6B75E8", "#60B4F9", "#FAB843"};

} // namespace

// ---- Base ----

QVRoundLotMarketBaseVc::QVRoundLotMarketBaseVc(QWidget* parent) : QWidget(parent)
{
    m_top = new QWidget(this);
    fillWith(m_top, skinColor(QStringLiteral("kTheme_kmain_bg2")));
    m_line = new QWidget(this);
    fillWith(m_line, skinColor(QStringLiteral("kTheme_l_main")));
    m_left = label(m_top, QStringLiteral("--"), "kTheme_t_secondary");
    m_right = label(m_top, QStringLiteral("--"), "kTheme_t_secondary");
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fillWith(this, skinColor(QStringLiteral("kTheme_kmain_bg")));
}

// Copies the record field by field and leaves the amounts as text; turning them into numbers is
// left to the code that draws or compares them.
T::Day QVRoundLotMarketBaseVc::dayOf(const HqWarrantTurnoverVO& vo)
{
    T::Day d;
    d.tradeDate = text(vo.tradedate());
    d.marketTurnover = text(vo.marketturnover());
    d.warrantTurnover = text(vo.warrantturnover());
    d.cbbcTurnover = text(vo.cbbcturnover());
    d.otherTurnover = text(vo.otherturnover());
    d.lpTurnover = text(vo.lpturnover());
    d.spTurnover = text(vo.spturnover());
    d.callTurnover = text(vo.callturnover());
    d.putTurnover = text(vo.putturnover());
    d.bullTurnover = text(vo.bullturnover());
    d.bearTurnover = text(vo.bearturnover());
    d.marketWarrantTurnover = text(vo.marketwarrantturnover());
    d.marketCbbcTurnover = text(vo.marketcbbcturnover());
    return d;
}

// A call that does not come from the timer always asks. A timer tick asks only if it is also a
// minute tick and the market is trading, so (false, false) gives true, (true, false) gives false
// and (true, true) depends on the trading time.
bool QVRoundLotMarketBaseVc::mustAsk(bool timerTick, bool minuteTick)
{
    return !timerTick || (minuteTick && KLineCommon::isTradingTimeWithMarketType(0, 0, 301, false));
}

void QVRoundLotMarketBaseVc::applyUpdateTime(const std::string& updateTime)
{
    // If no title can be made from the time, the text already shown stays.
    if (const auto title = T::updateTimeTitle(text(updateTime)))
        m_right->setText(*title);
}

void QVRoundLotMarketBaseVc::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_top->setGeometry(0, 0, width(), kTitleBarHeight);
    m_line->setGeometry(0, kTitleBarHeight, width(), 1);
    // The two titles share the bar by halves with 10 free at each end. At a width of 400 the left
    // one covers 10 to 200 and the right one 200 to 390.
    m_left->setGeometry(10, 0, width() / 2 - 10, kTitleBarHeight);
    m_right->setGeometry(width() / 2, 0, width() / 2 - 10, kTitleBarHeight);
}

void QVRoundLotMarketBaseVc::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(skinColor(QStringLiteral("kTheme_l_main")));
    // Children are painted over their parent, so the charts in the derived panels are inset by 1
    // to leave this frame visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- Turnover panel ----

QVRoundLotVc::QVRoundLotVc(QWidget* parent, QVRoundLotMarketViewModel* model)
    : QVRoundLotMarketBaseVc(parent), m_model(model ? model : new QVRoundLotMarketViewModel(this))
{
    leftTitleLabel()->setText(QVLocalizedString("轮证占大市成交"));
    rightTitleLabel()->setText(T::updateTimePlaceholder());

    m_circle = new QVMarketCircleView(this);
    // The circle fetches the percentages through this function, so a change of m_percents has to
    // be followed by reloadData to be shown.
    m_circle->percentOfTheCircle = [this] { return m_percents; };
    m_circle->didMouseMoveCircleViewAtIndex = [this](int i) { hovered(i); };
    m_circle->didMouseExitedCircleView = [this] { exited(); };
    m_circle->setFundFlowTit(QVLocalizedString("轮证成交"));
    m_circle->setFundFlowTxt(QStringLiteral("----"));
    // The circle stays marked as without data until turnoverAnswered gets valid shares.
    m_circle->setDataNil(true);
    m_circle->reloadData();

    for (int i = 0; i < 3; ++i) {
        m_swatches[i] = new QWidget(this);
        m_swatches[i]->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(QLatin1String(kRowColours[i])));
        m_titles[i] = label(this, QVLocalizedString(kRowTitles[i]), "kTheme_t_secondary");
        m_values[i] = label(this, QStringLiteral("--"), "kTheme_t_main");
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The rule above the statistics row follows the skin.
    auto* sepa = new QVBaseView(this);
    sepa->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FundFlow_Line")));
    m_sepa = sepa;
    m_history = label(this, QVLocalizedString("历史"), "kTheme_t_secondary");
    m_period = new QPushButton(QVLocalizedString("近12个月"), this);
    m_period->setFlat(true);
    colourText(m_period, "kTheme_t_secondary");
    // The fold-down arrow after the title, in the current skin's image.
    m_period->setLayoutDirection(Qt::RightToLeft);
    m_period->setIconSize(QSize(10, 10));
    m_period->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_fold_down"))));
    // An icon is a finished picture and does not change with the skin, so it is loaded again at
    // each switch.
    qv::followTheme(m_period, [this] { m_period->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_fold_down")))); });
    connect(m_period, &QPushButton::clicked, this, [this] {
        // The menu can live on the stack because exec returns only after it has closed; the chosen
        // action calls chooseMonthType before that.
        QMenu menu(this);
        for (int i = 0; i < 4; ++i) {
            QAction* a = menu.addAction(QVLocalizedString(kMonthTitles[i]));
            a->setCheckable(true);
            a->setChecked(i == m_monthType.toInt());
            connect(a, &QAction::triggered, this, [this, i] { chooseMonthType(i); });
        }
        menu.exec(m_period->mapToGlobal(QPoint(-5, -5)));
    });
    // The tip is 290 wide and as high as its text at that width, plus 5.
    const QString helpText = QVLocalizedString(
        "统计过去某一时间段内收盘时的轮证占大市成交比例(不包括当日),轮证占大市成交=轮证总成交额/大市总成交额");
    // The height of 1e6 leaves the text free to grow downwards, so only the width of 290 makes it
    // wrap.
    const double helpHeight =
        CommonTools::getSizeWithStringSizeFontLineSpacing(helpText, QSizeF(290, 1e6), 11, 1.0).height() + 5;
    m_help = new QVTipsButton(QRect(0, 0, 18, 12),
                              QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")),
                              helpText, QSizeF(290, helpHeight), this);
    static const char* statTitles[4] = {QT_TRID_NOOP("最低"), QT_TRID_NOOP("最高"), QT_TRID_NOOP("平均"), QT_TRID_NOOP("中位数")};
    for (int i = 0; i < 4; ++i) {
        m_statTitles[i] = label(this, QVLocalizedString(statTitles[i]), "kTheme_t_secondary");
        m_stats[i] = label(this, QStringLiteral("--"), "kTheme_t_secondary");
    }

    // Both callbacks are in place before the first requests go out, so an answer finds its
    // receiver however soon it comes.
    m_model->todayTurnoverCallback = [this](const HqWarrantMarketTurnoverResponse& r) { turnoverAnswered(r); };
    m_model->statisticCallback = [this](const HqWarrantTurnoverStatisticResponse& r) { statisticAnswered(r); };
    m_model->requestStatistic(m_monthType);
    m_model->requestTodayTurnover();
}

// The two requests are judged separately: each is repeated at every tick until its own first
// answer has come, and after that only when mustAsk allows it. If only the statistics are missing,
// a plain timer tick asks for them alone.
void QVRoundLotVc::refreshData(bool timerTick, bool minuteTick)
{
    const bool forced = mustAsk(timerTick, minuteTick);
    if (forced || !m_hisResp)
        m_model->requestStatistic(m_monthType);
    if (forced || !m_chartResp)
        m_model->requestTodayTurnover();
}

void QVRoundLotVc::turnoverAnswered(const HqWarrantMarketTurnoverResponse& r)
{
    m_chartResp = r;
    applyUpdateTime(r.updatetime());
    const T::TodayShares s = T::todayShares(T::number(text(r.warrantturnover())), T::number(text(r.cbbcturnover())),
                                            T::number(text(r.otherturnover())), T::number(text(r.marketturnover())));
    // The row texts are set before the validity test, so they change even when the shares are not
    // valid and the circle keeps its last picture.
    for (int i = 0; i < 3; ++i)
        m_values[i]->setText(s.rowTexts[i]);
    if (!s.valid)
        return;
    m_percents = s.percents;
    m_circle->setDataNil(false);
    m_circle->reloadData();
    // The text in the middle still holds the old percentage. Going through exited or hovered again
    // writes the new one and keeps the segment the pointer is on; -1 means that none is hovered.
    if (m_circleIndex == -1)
        exited();
    else
        hovered(m_circleIndex);
}

void QVRoundLotVc::statisticAnswered(const HqWarrantTurnoverStatisticResponse& r)
{
    m_hisResp = r;
    // The order has to match statTitles in the constructor: lowest, highest, average, median. The
    // pointers refer into the answer and are used only during this call.
    const std::string* fields[4] = {&r.lowest(), &r.highest(), &r.avg(), &r.middle()};
    for (int i = 0; i < 4; ++i)
        m_stats[i]->setText(T::statisticText(text(*fields[i])));
}

void QVRoundLotVc::chooseMonthType(int tag)
{
    // The number also indexes kMonthTitles, so values outside 0 to 3 are turned away before
    // anything changes.
    if (tag < 0 || tag > 3)
        return;
    m_period->setText(QVLocalizedString(kMonthTitles[tag]));
    m_monthType = QString::number(tag);
    // The button shows the new period at once, while the four figures stay as they are until
    // statisticAnswered runs. m_monthType is stored first because later refreshes ask with it as
    // well.
    m_model->requestStatistic(m_monthType);
}

void QVRoundLotVc::hovered(int index)
{
    if (index < 0 || index >= 3)
        return;
    // The index is kept so that turnoverAnswered can show the same segment again with new figures.
    m_circleIndex = index;
    m_circle->setFundFlowTxt(m_percents.isEmpty() ? QStringLiteral("--") : m_percents.value(index));
    m_circle->setFundFlowTit(QVLocalizedString(kSegmentTitles[index]));
}

// Goes back to the combined share. It runs when the pointer leaves the circle and also after a new
// answer while no segment is hovered.
void QVRoundLotVc::exited()
{
    m_circleIndex = -1;
    m_circle->setFundFlowTit(QVLocalizedString("轮证成交"));
    m_circle->setFundFlowTxt(T::pieCombinedText(m_percents));
}

void QVRoundLotVc::resizeEvent(QResizeEvent* e)
{
    QVRoundLotMarketBaseVc::resizeEvent(e);
    const int top = kTitleBarHeight + 1;
    m_circle->setGeometry(0, top, 240, 180);
    // Values end 10 from the right edge: at a width of 600 rowW is 340, and a value starts at 364
    // and is 226 wide. The lower limit of 120 keeps that width at 6 or more in a narrow panel.
    const int x = 250, rowW = std::max(120, width() - x - 10);
    for (int i = 0; i < 3; ++i) {
        const int y = top + 40 + 36 * i;
        m_swatches[i]->setGeometry(x, y + 6, 8, 8);
        m_titles[i]->setGeometry(x + 14, y, 100, 20);
        m_values[i]->setGeometry(x + 114, y, rowW - 114, 20);
    }
    const int sy = top + 190;
    m_sepa->setGeometry(10, sy - 6, std::max(0, width() - 20), 1);
    // The help button right of the history title, its centre 1 below the title's; then the period.
    const int historyW = m_history->sizeHint().width();
    m_history->setGeometry(10, sy, historyW, 20);
    m_help->setGeometry(10 + historyW + 2, sy + 10 + 1 - 9, 18, 18);
    m_period->setGeometry(m_help->geometry().right() + 5, sy, 80, 20);
    // The space right of 160 is split into four cells, each with 48 for the title and the rest for
    // the figure. At a width of 600 a cell is 110 and the figure gets 62; the limit of 60 leaves
    // it at least 12.
    const int cell = std::max(60, (width() - 160) / 4);
    for (int i = 0; i < 4; ++i) {
        m_statTitles[i]->setGeometry(160 + cell * i, sy, 48, 20);
        m_stats[i]->setGeometry(160 + cell * i + 48, sy, cell - 48, 20);
    }
}

// ---- Recent-month charts ----

QVRecentChartVc::QVRecentChartVc(QWidget* parent, QVRoundLotMarketViewModel* model)
    : QVRoundLotMarketBaseVc(parent), m_model(model ? model : new QVRoundLotMarketViewModel(this))
{
    leftTitleLabel()->setText(QVLocalizedString("近一个月大市成交"));
    rightTitleLabel()->setText(T::updateTimePlaceholder());
    m_chart = new QVRecMonMarketDealView(true, this);
    // The value axis is in 亿 and the three segments have their legend.
    m_volumeTitle = label(this, QVLocalizedString("成交额(亿)"), "kTheme_t_secondary");
    const char* const titles[3] = {QT_TRID_NOOP("窝轮"), QT_TRID_NOOP("牛熊证"), QT_TRID_NOOP("股票")};
    // The legend is made of separate widgets, so these colours must stay equal to kWarrant, kCbbc
    // and kStock in the chart.
    const char* const colours[3] = {"#6B75E8", "#60B4F9", "#7E8694"};
    for (int i = 0; i < 3; ++i) {
        auto* swatch = new QWidget(this);
        fillWith(swatch, QColor(QString::fromLatin1(colours[i])));
        m_segmentSwatches << swatch;
        m_segmentLabels << label(this, QVLocalizedString(titles[i]), "kTheme_t_secondary");
    }
    // The line panel assigns this same member of its own model. A model passed to both panels
    // would answer only the one built last.
    m_model->recentChartDataCallback = [this](const HqWarrantTurnoverHistoryListResponse& r) {
        recentChartDataCallbackWithResponse(r);
    };
    m_model->requestRecentChartData();
}

void QVRecentChartVc::refreshData(bool timerTick, bool minuteTick)
{
    // Until an answer came every tick asks; then the minute tick in trading hours does.
    if (!m_answered || mustAsk(timerTick, minuteTick))
        m_model->requestRecentChartData();
}

void QVRecentChartVc::recentChartDataCallbackWithResponse(const HqWarrantTurnoverHistoryListResponse& r)
{
    // An empty answer counts as well, so the requests at every tick stop here. The line panel goes
    // by its days instead and keeps asking after an empty answer.
    m_answered = true;
    // An empty list keeps the last picture and its days.
    if (r.data_size() > 0) {
        m_days.clear();
        for (const HqWarrantTurnoverVO& vo : r.data())
            m_days << dayOf(vo);
        m_chart->refreshRecMouthStockDeal(m_days);
    }
    // The time is updated even when the list was empty and the chart kept its older days.
    applyUpdateTime(r.updatetime());
}

void QVRecentChartVc::resizeEvent(QResizeEvent* e)
{
    QVRoundLotMarketBaseVc::resizeEvent(e);
    int top = kTitleBarHeight + 1;
    // The last pixel row belongs to the frame, so the chart ends above it.
    const int bottom = height() - 1;
    // Axis title on the left, the legend at the right of the same line; the chart below.
    m_volumeTitle->setGeometry(10, top + 6, 120, 18);
    // The legend is laid out from right to left, because the width of each text decides where the
    // next entry ends. At a width of 400 a last text 24 wide starts at 366, its swatch covers 352
    // to 360, and the entry before it ends at 340.
    int x = width() - 10;
    for (int i = 2; i >= 0; --i) {
        const int textW = m_segmentLabels[i]->sizeHint().width();
        x -= textW;
        m_segmentLabels[i]->setGeometry(x, top + 6, textW, 18);
        x -= 14;
        m_segmentSwatches[i]->setGeometry(x, top + 11, 8, 8);
        x -= 12;
    }
    // QRect's bottom() is the last row inside the rectangle, so the first free row is one further
    // down.
    top = m_volumeTitle->geometry().bottom() + 1;
    m_chart->setGeometry(1, top, width() - 2, std::max(0, bottom - top));
}

QVRecentLineChartVc::QVRecentLineChartVc(QWidget* parent, QVRoundLotMarketViewModel* model)
    : QVRoundLotMarketBaseVc(parent), m_viewModel(model ? model : new QVRoundLotMarketViewModel(this))
{
    leftTitleLabel()->setText(QVLocalizedString("近一个月轮证占大市成交"));
    rightTitleLabel()->setText(T::updateTimePlaceholder());
    m_tipLabel = label(this, QVLocalizedString("注:好仓=认购证+牛证,淡仓=认沽证+熊证。"), "kTheme_t_secondary");
    m_indicatorView = QVIndicatorPickView::indicatorPickViewWithStyle(0, this);
    m_indicatorView->setDelegate(this);
    m_indicatorView->setScrollDirection(QVIndicatorPickView::Vertical);
    m_indicatorView->setItemSize(QSize(75, 20));
    m_indicatorView->setVItemSpace(10);
    m_chart = new QVRecMonMarketDealView(false, this);
    // Every line is on unless the account switched it off.
    m_selIndexArr = QVRecMonMarketDealView::hiddenLines();
    const QStringList titles = T::lineTitles(), colours = T::lineColours();
    QList<QVIndicatorModelPtr> items;
    // The position of an item is its line index, shared by the titles, the colours, the stored
    // list and the chart's point lists, so the order must be the same in all of them.
    for (int i = 0; i < 6; ++i) {
        QVIndicatorModelPtr item = QVIndicatorModel::modelWithTitle(
            titles[i], qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")), true, qv::ThemeColor(QColor(colours[i])));
        item->setSelected(!m_selIndexArr.contains(i));
        items << item;
    }
    m_indicatorView->setDataArr(items);
    m_indicatorView->reloadData();
    m_viewModel->recentChartDataCallback = [this](const HqWarrantTurnoverHistoryListResponse& r) {
        recentChartDataCallbackWithResponse(r);
    };
    requestChartData();
}

void QVRecentLineChartVc::requestChartData()
{
    m_viewModel->requestRecentChartData();
}

void QVRecentLineChartVc::refreshData(bool timerTick, bool minuteTick)
{
    // Until an answer with days came every tick asks; then the minute tick in trading hours does.
    if (m_dataMrr.isEmpty() || mustAsk(timerTick, minuteTick))
        requestChartData();
}

void QVRecentLineChartVc::recentChartDataCallbackWithResponse(const HqWarrantTurnoverHistoryListResponse& r)
{
    // The answer's days as they came (maybe none: the next tick then asks again); an empty list
    // leaves the chart as it was.
    m_dataMrr.clear();
    for (const HqWarrantTurnoverVO& vo : r.data())
        m_dataMrr << dayOf(vo);
    m_chart->refreshRecMouthStockDeal(m_dataMrr);
    applyUpdateTime(r.updatetime());
}

// Rebuilds the whole list of switched-off lines from the legend rather than tracking the single
// item that changed. With the third and the sixth item off it stores 2 and 5; a null item counts
// as switched on.
void QVRecentLineChartVc::indicatorViewSelectChangeWithDataArr(QVIndicatorPickView*, const QList<QVIndicatorModelPtr>& dataArr)
{
    QList<int> off;
    for (int i = 0; i < dataArr.size(); ++i)
        if (dataArr[i] && !dataArr[i]->selected())
            off << i;
    m_selIndexArr = off;
    // The list has to be stored before the refresh, because refreshRecMouthStockDeal takes the
    // hidden lines from the preferences and not from m_selIndexArr. In the other order the chart
    // would be set up with the previous choice.
    QVRecMonMarketDealView::setHiddenLines(off);
    m_chart->refreshRecMouthStockDeal(m_dataMrr);
}

void QVRecentLineChartVc::resizeEvent(QResizeEvent* e)
{
    QVRoundLotMarketBaseVc::resizeEvent(e);
    const int legendTop = kTitleBarHeight + 1 + 15;
    // The fixed 500 is room for six items of 75 with gaps of 10 between them: 6 * 75 + 5 * 10.
    m_indicatorView->setGeometry(10, legendTop, 500, 20);
    // The note is 20 high and starts 22 above the bottom edge, which leaves 2 below it for the
    // frame.
    m_tipLabel->setGeometry(10, height() - 22, width() - 20, 20);
    const int top = legendTop + 20;
    // Between the legend and the note, inside the panel's frame.
    m_chart->setGeometry(1, top, width() - 2, std::max(0, height() - 22 - top));
}
