/*
 * Builds its panels once in the constructor, each inside a bordered frame that resizes it, and
 * from then on passes things between them: dates and ticks go down, picked rows come back through
 * the two delegate callbacks. A pick sends its security to the chart and clears the highlight in
 * the list that was picked from before. That list is remembered in m_lastSelectVc when it is a
 * ranking panel, or by m_lastSelecTransfertVc when it is the notices, so both callbacks have to
 * keep these two fields in step.
 */
#include "analysis/ccass/QVCountingStatisticsViewController.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/TipsWindow.h"
#include "ui/table/QVTableRowView.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
qv::ThemeColor statisticsColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }
} // namespace

// A framed area: the page background with a 1-point border; its panel fills it inside the border.
class QVCountingStatisticsViewController::Frame : public QVBaseView {
public:
    explicit Frame(QWidget* parent) : QVBaseView(parent)
    {
        setBackgroundColor(statisticsColor("kTheme_kmain_bg"));
        qv::followTheme(this);
    }
    // Empty until setupUI places a panel, so a resize before that moves nothing; as a QPointer it
    // also turns null if the panel is deleted first.
    QPointer<QWidget> panel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base paints first, so that its background does not cover the border.
        QVBaseView::paintEvent(event);
        QPainter p(this);
        p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
        // A 1-pixel pen draws at x + width, one pixel past the rectangle, hence the -1: a frame of
        // 100 by 50 gets its right line at x = 99 and its bottom line at y = 49.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QVBaseView::resizeEvent(event);
        // One pixel is left free on each side for the border: a frame of 100 by 50 gives its panel
        // 98 by 48 at (1, 1).
        if (panel)
            panel->setGeometry(rect().adjusted(1, 1, -1, -1));
    }
};

QVCountingStatisticsViewController::QVCountingStatisticsViewController(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVCountingStatisticsViewController"));
    setBackgroundColor(statisticsColor("kTheme_kmain_bg"));
    setupUI();
    // Starts with the increase panel as the last one picked, though it has no chosen row yet. A
    // first pick elsewhere then finds nothing to clear and only moves the pointer. setupUI must
    // have run, or this would be null.
    m_lastSelectVc = m_addRankingVc;
    m_lastSelecTransfertVc = false;
}

QVCountingStatisticsViewController::~QVCountingStatisticsViewController() = default;

void QVCountingStatisticsViewController::setupUI()
{
    // The frames are children of the page, so Qt deletes them with it; the loop variable is a
    // reference because it fills the array.
    for (Frame*& area : m_areas)
        area = new Frame(this);
    // Moves a panel into its frame and registers it there, so that later frame resizes carry it
    // along. setParent hides a widget, which is why show() has to follow.
    const auto place = [this](int index, QWidget* panel) {
        panel->setParent(m_areas[index]);
        m_areas[index]->panel = panel;
        panel->setGeometry(m_areas[index]->rect().adjusted(1, 1, -1, -1));
        panel->show();
    };
    // Makes a ranking panel with this page as its delegate. Titles and delegate are set here,
    // ahead of the viewDidLoad calls further down, because the panel expects both before it is
    // built.
    const auto ranking = [this](int type, const QStringList& titles) {
        auto* panel = QVCountingRankingBaseViewController::rankingViewControllerWithControllerType(type, this);
        panel->setTitles(titles);
        panel->setDelegate(this);
        return panel;
    };
    m_stockTransferPromptVc = new QVStockTransferPromptViewController(this);
    m_stockTransferPromptVc->setDelegate(this);
    place(0, m_stockTransferPromptVc);
    m_addRankingVc = ranking(qv::ccass::kRankIncreaseRatio, {QVLocalizedString("增持比例"), QVLocalizedString("增持市值")});
    place(1, m_addRankingVc);
    m_hollowRankingVc = ranking(qv::ccass::kRankDailyShort, {QVLocalizedString("每日沽空比例"), QVLocalizedString("未平仓沽空")});
    place(2, m_hollowRankingVc);
    m_reduceRankVc = ranking(qv::ccass::kRankDecreaseRatio, {QVLocalizedString("减持比例"), QVLocalizedString("减持市值")});
    place(3, m_reduceRankVc);
    m_repoRankVc = ranking(qv::ccass::kRankBuyBack, {});
    place(4, m_repoRankVc);
    m_top5Vc = ranking(qv::ccass::kRankTop5, {});
    place(5, m_top5Vc);
    // The panels are built now (the top-5 panel asks for its first list).
    for (QVCountingRankingBaseViewController* p : rankingPanels())
        p->viewDidLoad();
    if (QVTipsButton* tip = m_top5Vc->tipBtn()) {
        const QString text = QVLocalizedString("Top5占比=100%*前5名占比之和/(CCASS占比-不记名投资者占比)");
        tip->show();
        tip->setNeedHover(true);
        tip->setText(text);
        // The width limit of 1e6 keeps the measured text from wrapping, so this is the size of a
        // single line.
        const QSizeF size = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(1e6, 20), 11.5, 0);
        // The half point over the tip's own font is meant as the room of the window's text inset
        // (6 points) and border; where the two sizes measure alike that room is added, so that the
        // formula stays on one line.
        const double oneLine = std::ceil(QFontMetricsF(TipsWindow::tipFont()).horizontalAdvance(text)) + 8;
        // The wider of the two measures wins: with a measured width of 405 and a text advance of
        // 401.3, oneLine is 402 + 8 = 410, and the tip becomes 410 by 20.
        tip->setTipViewSize(QSizeF(std::max(size.width(), oneLine), 20));
    }
    m_timeSharingChartVc = new QVCountingTimeChartViewController(this);
    place(6, m_timeSharingChartVc);
    layoutAreas();
}

std::array<QVCountingRankingBaseViewController*, 5> QVCountingStatisticsViewController::rankingPanels() const
{
    return {m_addRankingVc, m_reduceRankVc, m_hollowRankingVc, m_repoRankVc, m_top5Vc};
}

// Left the notices at their fixed width; right two rows of three: increase, short selling,
// top 5 over decrease, buybacks and the chart.
void QVCountingStatisticsViewController::layoutAreas()
{
    const int w = width(), h = height();
    // The notices give way on a narrow page: at a width of 1200 they get 400 instead of 430, and
    // from 1290 on the full 430.
    const int transferWidth = std::min(kTransferWidth, std::max(0, w / 3));
    m_areas[0]->setGeometry(0, 0, transferWidth, h);
    const int left = transferWidth + kGap;
    // Example for a width of 1200: left is 404, and (1200 - 404 - 8) / 3 gives columns of 262.
    const int columnWidth = std::max(0, (w - left - 2 * kGap) / 3);
    const int rowHeight = std::max(0, (h - kGap) / 2);
    // These are indexes into m_areas, as assigned by the place calls in setupUI; changing either
    // side alone would put panels in the wrong cells.
    const int order[6] = {1, 2, 5, 3, 4, 6}; // row by row
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3, row = i / 3;
        const int x = left + column * (columnWidth + kGap);
        // The last column and the bottom row take what the integer divisions leave over. At a
        // width of 1200 the third column starts at 936 and is 264 wide rather than 262; at a
        // height of 601 the rows are 298 and 299.
        const int width = column == 2 ? std::max(0, w - x) : columnWidth;
        m_areas[order[i]]->setGeometry(x, row * (rowHeight + kGap), width, row == 1 ? std::max(0, h - rowHeight - kGap) : rowHeight);
    }
}

void QVCountingStatisticsViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutAreas();
}

void QVCountingStatisticsViewController::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window. It
    // does not restart the clock, so the time on the page runs on through it.
    if (!event->spontaneous())
        m_userEnterDate = QDateTime::currentDateTime();
}

void QVCountingStatisticsViewController::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    if (!event->spontaneous() && m_userEnterDate.isValid()) {
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(
            m_userEnterDate.msecsTo(QDateTime::currentDateTime()) / 1000.0, kTimeOnPageKey);
        // Reset after reporting, so that a second hide without a show in between does not report
        // the same stay again.
        m_userEnterDate = {};
    }
}

void QVCountingStatisticsViewController::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    // A click on the page takes the keyboard focus from the panels' search fields.
    setFocus(Qt::MouseFocusReason);
}

// ---------------------------------------------------------------- dates and ticks

void QVCountingStatisticsViewController::setDateArray(const QStringList& dates)
{
    if (dates.isEmpty())
        return;
    m_dateArray = dates;
    m_addRankingVc->setDateArray(dates);
    m_hollowRankingVc->setDateArray(dates);
    m_reduceRankVc->setDateArray(dates);
    m_repoRankVc->setDateArray(dates);
    // The top-5 panel ignores date lists and gets a single date, which is only stored and starts
    // no request. last() needs a non-empty list, which the check at the top guarantees.
    m_top5Vc->setLastTradDateStr(dates.last());
    m_stockTransferPromptVc->refreshData();
}

void QVCountingStatisticsViewController::setHollowDateArray(const QStringList& dates)
{
    m_hollowDateArray = dates;
    m_hollowRankingVc->setHollowDateArray(dates);
}

bool QVCountingStatisticsViewController::isTradingTime() const
{
    if (m_tradingProbe)
        return m_tradingProbe();
    // The two calls differ only in their last argument, and a yes from either is enough.
    return KLineCommon::isTradingTimeWithMarketType(0, 0, 301, true) || KLineCommon::isTradingTimeWithMarketType(0, 0, 301, false);
}

// Every 12 seconds: the notices and the empty panels ask again (all panels while the market
// trades; a panel with rows asks nothing itself).
void QVCountingStatisticsViewController::timerEventWithReloadCount(qint64 count)
{
    // Lets 0, 4, 8 and so on through: 8 & 3 is 0, while 5 & 3 is 1 and returns.
    if ((count & 3) != 0)
        return;
    m_stockTransferPromptVc->timerEvent();
    const bool trading = isTradingTime();
    for (QVCountingRankingBaseViewController* panel : rankingPanels())
        if (!panel->dataListArray() || panel->dataListArray()->isEmpty() || trading)
            panel->timerEvent();
}

// ---------------------------------------------------------------- the one highlighted row

void QVCountingStatisticsViewController::clearRankingHighlight(QVCountingRankingBaseViewController* panel)
{
    // The caller must have ruled out kNoRow, because the row is narrowed to int below.
    const qint64 row = panel->currentSelecRow();
    // There may be no view for the row; then only the stored choice is cleared.
    if (QVTableRowView* v = panel->tableView()->rowViewAtRow(int(row), false)) {
        v->setIsChoosed(false);
        v->setDefBgColor(statisticsColor("kTheme_kmain_bg"));
    }
    // Also drops a choice still waiting for room in the table, which could otherwise bring the
    // highlight back. It comes before the reload so that the table is rebuilt without a chosen
    // row.
    panel->setCurrentSelecRow(QVCountingRankingBaseViewController::kNoRow);
    panel->reloadTable();
}

void QVCountingStatisticsViewController::rankingBaseViewControllerSelectChanged(QVCountingRankingBaseViewController* panel,
                                                                              const std::optional<QVStockItem>& item)
{
    // Done before any return below, so a second pick in the same panel also reaches the chart.
    // Without a security the chart keeps its stock, but the highlight still moves.
    if (item)
        m_timeSharingChartVc->selectStock(*item);
    // The last pick was in the notices, so m_lastSelectVc is null and only their row needs
    // clearing. If that row no longer lies within the list nothing is cleared, yet the panel still
    // takes over as the last one picked.
    if (m_lastSelecTransfertVc) {
        QVStockTransferPromptViewController* list = m_stockTransferPromptVc;
        const qint64 row = list->currentSelecRow();
        if (row >= 0 && row < list->dataArrayM().size()) {
            if (QVTableRowView* v = list->tableView()->rowViewAtRow(int(row), false)) {
                v->setIsChoosed(false);
                v->setDefBgColor(statisticsColor("kTheme_kmain_bg"));
            }
            list->setCurrentSelecRow(QVStockTransferPromptViewController::kNoRow);
            list->reloadTable();
        }
        m_lastSelectVc = panel;
        m_lastSelecTransfertVc = false;
        return;
    }
    // Another pick in the same panel: clearing here would wipe the row just chosen. Panels are
    // compared by their current kind, which a tab change can alter.
    if (m_lastSelectVc && m_lastSelectVc->vcType() == panel->vcType())
        return;
    // A stored row can outlive its list, so it counts only within the present one: row 12 in a
    // list of 10 is no row.
    const auto holdsRow = [](QVCountingRankingBaseViewController* p) {
        const qint64 row = p->currentSelecRow();
        return row != QVCountingRankingBaseViewController::kNoRow && row >= 0 && p->dataListArray()
               && row < p->dataListArray()->size();
    };
    if (m_lastSelectVc && holdsRow(m_lastSelectVc))
        clearRankingHighlight(m_lastSelectVc);
    m_lastSelectVc = panel;
    m_lastSelecTransfertVc = false;
}

void QVCountingStatisticsViewController::transferControllerSelectChanged(QVStockTransferPromptViewController*,
                                                                       const std::optional<QVStockItem>& item)
{
    if (item)
        m_timeSharingChartVc->selectStock(*item);
    // On repeated picks within the notices the pointer is already null, and nothing is cleared.
    if (m_lastSelectVc && !m_lastSelecTransfertVc) {
        const qint64 row = m_lastSelectVc->currentSelecRow();
        if (row != QVCountingRankingBaseViewController::kNoRow && m_lastSelectVc->dataListArray()
            && row < m_lastSelectVc->dataListArray()->size())
            clearRankingHighlight(m_lastSelectVc);
    }
    // Flag set and pointer null belong together: the next ranking pick goes by the flag to clear
    // the notices' row.
    m_lastSelecTransfertVc = true;
    m_lastSelectVc = nullptr;
}
