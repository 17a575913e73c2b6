/*
 * Shows one security's daily short selling over a date range, as a chart with a table below it.
 * Both selectStock overloads end in the same sequence: the range goes into the two date buttons,
 * security and range go to m_query, the delegate is told and the request is sent. The query calls
 * back into answered(), which refreshes the chart, the empty view and the table. The button titles
 * hold the range in force, so a search pick and the calendar both read it back from them. The grid
 * pulls its cells through callbacks that read m_query and m_columns.
 */
#include "analysis/shortsell/QVDayHollowDetailViewController.h"

#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "models/analysis/buyback/QVShortSellDates.h"
#include "analysis/shortsell/QVDayHollowDetailChartView.h"
#include "analysis/shortsell/QVShortSellGridQuery.h"
#include "analysis/shortsell/QVShortSellTableStyle.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVRepoEmptyView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cfloat>

namespace {
constexpr int kDailySearchHeight = 28;
constexpr int kDailyHeaderHeight = 36;
constexpr int kDailyChartHeight = 231;
// The pop-up window, the calendar inside it and the placement sum in calendarOffsetForButton share
// this size, so a change here moves all three together.
constexpr int kDailyCalendarWidth = 250;
constexpr int kDailyCalendarHeight = 256;
} // namespace

QVDayHollowDetailViewController::QVDayHollowDetailViewController(QWidget* parent)
    : QWidget(parent), m_today([] { return qv::shortsell::hongKongToday(); })
{
    setObjectName(QStringLiteral("QVDayHollowDetailViewController"));
    // The widgets have to exist before setupColor runs, as it uses labels, buttons, search box and
    // grid without null checks. The theme callback runs the same method again on each change of
    // skin.
    setupUI();
    setupColor();
    qv::followTheme(this, [this] { setupColor(); });
    m_query.setAnswered([this] { answered(); });
}

// The tip and calendar windows are made without a parent, so they are deleted here. The grid is a
// child widget and is destroyed by the QWidget base, after m_query and m_columns are gone;
// clearing its data source and delegate first keeps it from calling back into a half-destroyed
// pane.
QVDayHollowDetailViewController::~QVDayHollowDetailViewController()
{
    closeTip();
    delete m_tipWindow;
    delete m_calenderPopWindow;
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void QVDayHollowDetailViewController::setupUI()
{
    m_searchBgView = new QWidget(this);
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 1, m_searchBgView);
    m_stockSearchVc->setStockTypes({0});
    m_stockSearchVc->setMarketType(0);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));

    m_contentView = new QWidget(this);
    m_headerView = new QWidget(m_contentView);
    m_headerBottomLineView = new QVBaseView(m_headerView);
    m_headerTitleLabel = new QLabel(QVLocalizedString("每日沽空详情"), m_headerView);
    m_dateLabel = new QLabel(QVLocalizedString("日期"), m_headerView);
    m_toLabel = new QLabel(QVLocalizedString("至"), m_headerView);
    auto dateButton = [this](int tag) {
        auto* b = new QPushButton(m_headerView);
        b->setFlat(true);
        // The tag tells didSelectDate which end of the range is being picked: 1 is the start, 2
        // the end.
        b->setProperty("tag", tag);
        b->setLayoutDirection(Qt::RightToLeft); // the fold arrow after the day
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, b] { datePickerBtnClickEvent(b); });
        return b;
    };
    m_startDateBtn = dateButton(1);
    m_endDateBtn = dateButton(2);

    m_chartView = new QVDayHollowDetailChartView(0, false, m_contentView);

    m_tableView = new QVTableGrid(m_contentView);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setAllowsMultipleSelection(false);
    m_tableView->setAllowHoverState(true);
    m_tableView->setHoverStateType(1);
    m_tableView->setRowHeight(24);
    m_tableView->registerForDraggedTypes({QStringLiteral("text/plain")});
    // The sort is chosen before the columns are built because the loop below compares each
    // identifier with sortKey() to decide which header carries the active sort mark.
    m_query.sortWith(QStringLiteral("ColID_HollowDate"), true);

    m_columns = std::make_shared<QVGridColumnArray>();
    for (const QVShortSellColumn& def : QVHollowDetailQuery::columns()) {
        auto column = std::make_shared<QVGridColumn>(def.identifier);
        column->setTitle(QVLocalizedString(def.titleKey));
        column->setColTag(def.tag);
        column->setCurrentWidth(def.width);
        column->setMaxWidth(186);
        column->setMinWidth(66);
        if (def.identifier == QLatin1String("ColID_ClosingPrice")) {
            auto header = std::make_unique<QVNewStockIPOHeaderCell>();
            header->setTipsHeader(1);
            header->setGridHeaderCellMouseMovedBlock([this](qint64 col, QMouseEvent* e, const QRectF&) {
                // The pointer position goes through global coordinates into the grid's own, since
                // updateClosingPriceTip compares it with a header rectangle in grid coordinates.
                // Without an event the tip is left as it is.
                if (e)
                    updateClosingPriceTip(col, m_tableView->mapFromGlobal(e->globalPosition()));
            });
            column->setHeaderCell(std::move(header));
        } else {
            column->setHeaderCell(std::make_unique<QVTableGridHeaderCell>());
        }
        column->setDataCell(std::make_unique<QVTableGridCell>());
        const Qt::Alignment a = qv::shortSellAlignment(def.alignment);
        column->headerCell()->setAlignment(a);
        column->dataCell()->setAlignment(a);
        qv::setShortSellColumnFonts(*column);
        qv::widenShortSellColumnToTitle(*column);
        column->setSortDescriptor(QVSortDescriptor(def.identifier, true));
        // The column that matches the query's sort key gets 0 as its second argument and the
        // others get 1, so the header agrees with the order of the rows from the start.
        if (def.identifier == m_query.sortKey())
            column->headerCell()->setSortAscending(true, 0);
        else
            column->headerCell()->setSortAscending(true, 1);
        m_columns->push_back(std::move(column));
    }
    // The pane keeps m_columns after handing it over: the column count, cell values, colours and
    // sort marks are all taken from it later.
    m_tableView->setGridColumns(m_columns);

    m_emptyView = new QVRepoEmptyView(m_contentView);
    // Nothing has been answered yet, so the empty view starts visible; answered() decides from
    // then on.
    m_emptyView->setVisible(true);
    layoutPane();
}

// Runs at construction, on a theme change and when a date button gets its first title. Colours are
// written into style sheets as fixed values, so they have to be rebuilt each time the skin
// changes.
void QVDayHollowDetailViewController::setupColor()
{
    const QString secondary = qv::skinColor(QStringLiteral("kTheme_t_secondary")).name(QColor::HexArgb);
    for (QLabel* l : {m_headerTitleLabel, m_dateLabel, m_toLabel})
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(secondary));
    m_stockSearchVc->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    m_headerBottomLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    const QPixmap fold = qv::skinImage(QStringLiteral("QVStock_fold_down"));
    for (QPushButton* b : {m_startDateBtn, m_endDateBtn}) {
        b->setIcon(QIcon(fold));
        // A day the pane was given shows in the main text colour, the button's own title in the
        // secondary one.
        const char* tone = b->property("qvGiven").toBool() ? "kTheme_t_main" : "kTheme_t_secondary";
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                             .arg(qv::skinColor(QString::fromLatin1(tone)).name(QColor::HexArgb)));
    }
    qv::applyShortSellGridColors(*m_tableView, m_columns);
    update();
}

void QVDayHollowDetailViewController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    // The header's geometry is relative to m_contentView, so it is shifted by that view's position
    // to land in this widget's coordinates. The header is a plain QWidget without a fill of its
    // own, which lets the strip painted here show through.
    p.fillRect(m_headerView->geometry().translated(m_contentView->pos()), qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_trade_borderColor")));
    // The half-unit outset puts the frame just outside the child, which is drawn over its parent.
    // A box starting at x = 8 gets a line centred on 7.5.
    p.drawRect(QRectF(m_searchBgView->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_f_main")));
    p.drawRect(QRectF(m_contentView->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
}

void QVDayHollowDetailViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // m_currentViewSize starts as an invalid QSize, so the first resize event passes this test and
    // lays the pane out; repeats of the same size are skipped.
    if (size() != m_currentViewSize) {
        m_currentViewSize = size();
        layoutPane();
    }
}

// Places everything from the current size, with widths and heights held at 0 or more for a very
// small pane. At 600 by 500 the search box is 240 wide, the content starts at y = 44 and measures
// 584 by 448, and the table starts at 36 + 231 + 5 = 272 inside it, leaving 176 for its rows.
void QVDayHollowDetailViewController::layoutPane()
{
    const int w = width(), h = height();
    m_searchBgView->setGeometry(8, 8, std::min(240, std::max(0, w - 16)), kDailySearchHeight);
    m_stockSearchVc->setGeometry(m_searchBgView->rect());
    const int top = 8 + kDailySearchHeight + 8;
    m_contentView->setGeometry(8, top, std::max(0, w - 16), std::max(0, h - top - 8));
    const int cw = m_contentView->width(), ch = m_contentView->height();
    m_headerView->setGeometry(0, 0, cw, kDailyHeaderHeight);
    m_headerBottomLineView->setGeometry(0, kDailyHeaderHeight - 1, cw, 1);
    m_headerTitleLabel->adjustSize();
    m_headerTitleLabel->move(10, (kDailyHeaderHeight - m_headerTitleLabel->height()) / 2);
    // The range sits at the header's right end: 日期 [start] 至 [end].
    int x = cw - 10;
    // The parts are listed from right to left, because x starts at the right margin and moves left
    // by each width plus a gap of 6. With a content width of 584, x starts at 574, the end button
    // sits at 470 and the next part ends at 464.
    for (QWidget* part : {static_cast<QWidget*>(m_endDateBtn), static_cast<QWidget*>(m_toLabel),
                          static_cast<QWidget*>(m_startDateBtn), static_cast<QWidget*>(m_dateLabel)}) {
        int pw = 0;
        if (qobject_cast<QPushButton*>(part))
            pw = 104;
        else {
            static_cast<QLabel*>(part)->adjustSize();
            pw = part->width();
        }
        x -= pw;
        part->setGeometry(x, (kDailyHeaderHeight - 24) / 2, pw, 24);
        x -= 6;
    }
    // The chart under the header, the table below it.
    m_chartView->setGeometry(0, kDailyHeaderHeight, cw, kDailyChartHeight);
    const int tableTop = kDailyHeaderHeight + kDailyChartHeight + 5;
    m_tableView->setGeometry(0, tableTop, cw, std::max(0, ch - tableTop));
    // The empty view covers chart and table but leaves the header free, so the date buttons can
    // still be used while there is no data. It is raised because it overlaps both.
    m_emptyView->setGeometry(0, kDailyHeaderHeight, cw, std::max(0, ch - kDailyHeaderHeight));
    m_emptyView->raise();
}

// Sets a date title and, on the first call for that button, marks it as given and recolours the
// pane. The mark is not taken back, and an empty title sets it too.
void QVDayHollowDetailViewController::setButtonTitle(QPushButton* button, const QString& title)
{
    button->setText(title);
    if (!button->property("qvGiven").toBool()) {
        button->setProperty("qvGiven", true);
        setupColor();
    }
}

void QVDayHollowDetailViewController::selectStock(const QVStockItem& item, const QDate& start, const QDate& end)
{
    m_query.setStockItem(item);
    setButtonTitle(m_startDateBtn, qv::shortsell::shownText(start));
    setButtonTitle(m_endDateBtn, qv::shortsell::shownText(end));
    // The query receives the texts the buttons now show, so the range it asks for is the one the
    // user sees.
    m_query.setDateTitles(m_startDateBtn->text(), m_endDateBtn->text());
    if (m_delegate)
        m_delegate->sendStockItemToOpenShortVcWithStock(item);
    m_stockSearchVc->setCurrentItem(std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(item.securityCode(), item.identityName(), item.dataType())));
    m_stockSearchVc->setClearBtnHidden(true);
    // Sent last, once security and range are both in the query; an earlier call would ask with the
    // previous ones.
    m_query.requestHollowDetailData();
}

void QVDayHollowDetailViewController::selectStock(const QVStockItem& item)
{
    // The range is parsed back from the button titles, so dates picked in the calendar carry over
    // to the new security.
    selectStock(item, qv::shortsell::fromShown(m_startDateBtn->text()), qv::shortsell::fromShown(m_endDateBtn->text()));
}

void QVDayHollowDetailViewController::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    // A null entry is ignored, and the pane stays on the security it shows.
    if (entry)
        selectStock(QVStockItem::itemWithItem(*entry));
}

// The query's callback. The chart is handed its records directly, while the table gets none:
// reloadData makes it ask the row and cell callbacks again, which read the query's current rows.
void QVDayHollowDetailViewController::answered()
{
    m_chartView->setDataSourceArray(m_query.chartRecords());
    m_emptyView->setVisible(m_query.showsEmptyView());
    m_tableView->reloadData();
}

// ---- dates

QPoint QVDayHollowDetailViewController::calendarOffsetForButton(const QPushButton* button) const
{
    const QRect f = button->geometry();
    const int bw = f.width();
    // Works from the button's centre and half the calendar's width. In a header 584 wide, a 104
    // wide button at x = 470 has its centre at 521, and 521 + 125 passes the end, so the offset is
    // -146 and the calendar ends at 574 with the button. At x = 300 the sum is 476, and the offset
    // of -73 centres it.
    if (f.center().x() + kDailyCalendarWidth / 2 > m_headerView->width())
        return QPoint(-(kDailyCalendarWidth - bw), f.height());
    return QPoint(-(kDailyCalendarWidth - bw) / 2, f.height());
}

void QVDayHollowDetailViewController::datePickerBtnClickEvent(QPushButton* sender)
{
    if (!sender)
        return;
    // Remembered because both buttons share one calendar; didSelectDate and showCalenderView look
    // here for the button concerned.
    m_currentDateBtn = sender;
    QDate day = qv::shortsell::fromShown(sender->text());
    if (sender->text().isEmpty() || !day.isValid())
        day = m_today();
    // The calendar is made on the first press and reused, so its day is set again below on each
    // opening.
    if (!m_calenderView) {
        m_calenderView = new QVCalenderView();
        m_calenderView->setDelegate(this);
        m_calenderView->setNeedDesArea(false);
    }
    m_calenderView->setDate(day);
    m_calenderView->setSelectedDate(day);
    showCalenderView();
}

// Needs m_calenderView to exist, which datePickerBtnClickEvent sees to. The window is made once,
// but its position is worked out on each call, since the other button may have been pressed or the
// page moved.
void QVDayHollowDetailViewController::showCalenderView()
{
    if (!m_calenderPopWindow) {
        m_calenderPopWindow = new QVPopWindow(QRect(0, 0, kDailyCalendarWidth, kDailyCalendarHeight));
        m_calenderPopWindow->setContentView(m_calenderView);
    }
    m_calenderView->setGeometry(0, 0, kDailyCalendarWidth, kDailyCalendarHeight);
    if (m_currentDateBtn)
        m_calenderPopWindow->setFrameTopLeftPoint(m_currentDateBtn->mapToGlobal(calendarOffsetForButton(m_currentDateBtn)));
    m_calenderPopWindow->popUpWindow();
}

void QVDayHollowDetailViewController::didSelectDate(const QDate& date, const QString&)
{
    if (!m_currentDateBtn)
        return;
    const int tag = m_currentDateBtn->property("tag").toInt();
    // The query is given the titles on show before the pick, so that pickDate starts from the
    // range the user sees.
    m_query.setDateTitles(m_startDateBtn->text(), m_endDateBtn->text());
    // A future day is refused and the calendar stays open.
    if (!m_query.pickDate(tag, date, m_today()))
        return;
    if (m_calenderPopWindow)
        m_calenderPopWindow->popDownWindow();
    // Both titles are read back from the query, not just the one clicked, so the header shows
    // whatever range pickDate has left.
    setButtonTitle(m_startDateBtn, m_query.startTitle());
    setButtonTitle(m_endDateBtn, m_query.endTitle());
}

// ---- the closing-price tip

bool QVDayHollowDetailViewController::updateClosingPriceTip(qint64 column, const QPointF& point)
{
    // Closing first means that a move off the icon hides the tip, and a move within it shows the
    // tip again further down.
    closeTip();
    const QRectF f = m_tableView->headerRectOfColumn(column);
    // The icon is a 12 by 12 square, 4 in from the header's right edge and 5 down. For a header at
    // x = 200, y = 0 and 100 wide it spans 284 to 296 across and 5 to 17 down, and the tip's top
    // then lies at 27.
    const QRectF icon(f.x() + f.width() - 12 - 4, f.y() + 5, 12, 12);
    if (!icon.contains(point))
        return false;
    const QString text = QVLocalizedString("不复权");
    const QSizeF size = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(DBL_MAX, 20), 11.5, 1);
    const QSizeF tipSize(size.width() + 5, 18);
    if (!m_tipWindow)
        m_tipWindow = new TipsWindow(tipSize, text, false);
    // The window may be left from an earlier call, so size and text are set again each time.
    m_tipWindow->resize(tipSize.toSize());
    m_tipWindow->setTipViewSize(tipSize);
    m_tipWindow->setTipText(text);
    m_tipWindow->setFrameTopLeftPoint(m_tableView->mapToGlobal(QPointF(icon.x(), icon.bottom() + 10)).toPoint());
    m_tipWindow->showWindow();
    return true;
}

void QVDayHollowDetailViewController::closeTip()
{
    if (m_tipWindow && m_tipWindow->isVisible())
        m_tipWindow->close();
}

void QVDayHollowDetailViewController::hideEvent(QHideEvent* event)
{
    // The tip is a window of its own and would stay on screen after the pane is hidden.
    closeTip();
    QWidget::hideEvent(event);
}

// ---- grid

qint64 QVDayHollowDetailViewController::numberOfRowsInTableGrid(QVTableGrid*) { return m_query.dataArr().size(); }

qint64 QVDayHollowDetailViewController::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }

qint64 QVDayHollowDetailViewController::numberOfFreezedColumnsInTableGrid(QVTableGrid*) { return 0; }

QVariant QVDayHollowDetailViewController::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    return qv::shortSellCellValue(m_query, *m_columns, column, row);
}

QColor QVDayHollowDetailViewController::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64)
{
    return qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
}

void QVDayHollowDetailViewController::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                                       qint64)
{
    // Only the grid is passed on: the query is sorted from the grid's present descriptors, and the
    // old ones are not needed.
    qv::sortShortSellQuery(*grid, m_query);
}

void QVDayHollowDetailViewController::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    // Moves the sort mark to the clicked column, then reloads so that headers and rows are drawn
    // anew.
    qv::markShortSellSortColumn(m_columns, clicked);
    grid->reloadData();
}

void QVDayHollowDetailViewController::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    qv::selectShortSellRowAt(*grid, event);
}

bool QVDayHollowDetailViewController::tableGridShouldEditColumn(QVTableGrid*, qint64, qint64) { return false; }
