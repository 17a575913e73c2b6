/*
 * Runs the buyback search: a header with a stock search box and two date buttons, above a grid of
 * records. A new scope or range passes through selectStockItemWithDates(), which fills the date
 * buttons, empties the list and asks for page 1, while the delegate is told to update the history
 * and the stock view. m_currentSelectType is 1 for a single company and 0 for the two list
 * entries, which m_stockItem tells apart. requestDataList() copies this state into m_list before
 * each query, so members and button texts must be set first. The list answers through the reload
 * handler, which fits the columns before the grid reads the rows.
 */
#include "analysis/buyback/QVRepoSearchViewController.h"
#include "data/clock/QVTimestamper.h"

#include "ui/pickers/QVCalenderCell.h"
#include "analysis/model/buyback/QVRepoSearchRules.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

QColor repoSkin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }
const QString kDayFormat = QStringLiteral("yyyy/MM/dd");

// A null border paints the background alone. The rectangle is one smaller each way because a
// one-wide pen draws its right and bottom lines just outside the given size.
void paintBox(QWidget* w, const char* bg, const char* border)
{
    QPainter p(w);
    p.fillRect(w->rect(), repoSkin(bg));
    if (border) {
        p.setPen(repoSkin(border));
        p.drawRect(w->rect().adjusted(0, 0, -1, -1));
    }
}

// A plain widget painted with a background and a one-point border in skin colours.
class RepoBox : public QWidget {
public:
    // Keeps the two name pointers without copying the text, so they must outlive the widget;
    // string literals do.
    RepoBox(const char* bg, const char* border, QWidget* parent) : QWidget(parent), m_bg(bg), m_border(border) {}

protected:
    void paintEvent(QPaintEvent*) override { paintBox(this, m_bg, m_border); }

private:
    const char* m_bg;
    const char* m_border;
};

// A date button of the header: the day on the field's background in a one-point border, with
// the fold-down arrow at its right end, in the skin's colours.
class RepoDateButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), repoSkin("kTheme_trade_txt_bg"));
        p.setPen(repoSkin("kTheme_trade_borderColor"));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const QPixmap fold = qv::skinImage(QStringLiteral("QVStock_fold_down"));
        // Without the picture the arrow counts as 0 x 0 and its room goes to the text.
        const QSizeF arrow = fold.isNull() ? QSizeF() : qv::imageSizeInPoints(fold);
        const double arrowW = std::min(arrow.width(), 10.0), arrowH = std::min(arrow.height(), 10.0);
        if (!fold.isNull())
            p.drawPixmap(QRectF(width() - 6 - arrowW, (height() - arrowH) / 2, arrowW, arrowH), fold, fold.rect());
        p.setPen(repoSkin("kTheme_t_main"));
        // For a button 100 wide with a 10-wide arrow the arrow starts at 84 and the text gets 100
        // - 12 - 10 - 4 = 74 points from x 6.
        p.drawText(QRectF(6, 0, std::max(0.0, width() - 12 - arrowW - 4), height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
    }
};

} // namespace

QVRepoSearchViewController::QVRepoSearchViewController(QWidget* parent)
    : QWidget(parent), m_columns(std::make_shared<QVGridColumnArray>())
{
    setObjectName(QStringLiteral("QVRepoSearchViewController"));
    m_header = new QWidget(this);
    m_titleBg = new RepoBox("kTheme_kmain_bg2", "kTheme_f_main", m_header);
    m_titleLabel = new QLabel(m_titleBg);
    m_dateLabel = new QLabel(QVLocalizedString("日期"), m_header);
    m_toLabel = new QLabel(QVLocalizedString("至"), m_header);
    m_startBtn = new RepoDateButton(m_header);
    m_endBtn = new RepoDateButton(m_header);
    for (QToolButton* b : {m_startBtn, m_endBtn}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, b] { datePickerBtnClickEvent(b); });
    }
    m_startBtn->setObjectName(QStringLiteral("repoStartDateBtn"));
    m_endBtn->setObjectName(QStringLiteral("repoEndDateBtn"));

    m_searchBg = new RepoBox("kTheme_trade_txt_bg", "kTheme_trade_borderColor", m_header);
    // release() ends the unique_ptr's hold, so that the box is not deleted with the temporary at
    // the end of this statement.
    m_searchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 2, m_searchBg).release();
    m_searchVc->setStockTypes({0});
    m_searchVc->setMarketType(0);
    m_searchVc->setSupportTechIdx(false);
    m_searchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_searchVc->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    // The drop list is wider than the box, so that "全部股票" and a code with its name read whole.
    m_searchVc->setResultViewOffset(QRectF(0, 0, kSearchListExtraWidth, 0));
    m_searchVc->setDelegate(this);

    m_grid = new QVTableGrid(this);
    m_grid->setObjectName(QStringLiteral("repoSearchGrid"));
    m_grid->setAllowsMultipleSelection(false);
    m_grid->setAllowHoverState(true);
    m_grid->setHoverStateType(1);
    m_grid->setRowHeight(kRowHeight);
    m_grid->registerForDraggedTypes({QStringLiteral("text/plain")});
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->setScrollViewDelegate(this);

    // Created without a parent, since its window is not made before the first click on a date
    // button. Until then the destructor has to delete it.
    m_calendar = new QVCalenderView(nullptr);
    m_calendar->setNeedDesArea(false);
    m_calendar->setDelegate(this);
    m_calendar->setDate(QVTimestamper::shareTimestamper().serverDate());

    // The order matters: the columns are widened to the new rows first, the grid then draws with
    // the final widths, and the host hears last how much room they take.
    m_list.setReloadHandler([this] {
        fitNumberColumnsToRows();
        m_grid->reloadData();
        reportWantedWidth();
    });
    m_list.setEmptyViewHandlers(
        [this](const QString& t) {
            if (m_delegate)
                m_delegate->showEmptyViewWithTipTitle(t);
        },
        [this] {
            if (m_delegate)
                m_delegate->hiddenEmptyView();
        });
    // Held in a function member, so pickDate() calls whatever is set there and skips it when
    // empty. This default blocks until the user confirms.
    m_halfYearAlert = [this] {
        QMessageBox alert(this);
        alert.setIconPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm2")).pixmap(32, 32));
        alert.setText(QVLocalizedString("查询日期提示"));
        alert.setInformativeText(QVLocalizedString("查询区间不能超过半年，请重新选择日期。个股回购界面支持一次查询更长时间的数据。"));
        alert.addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
        alert.exec();
    };

    setupAllStockDate();
    m_stockItem = *allStockEntry();
    updateTableColumns();
    qv::followTheme(this, [this] { applySkin(); });
    applySkin();
    resize(800, 400);
    // Comes last because it uses the search box, the grid and the columns set up above.
    readPreference();
}

QVRepoSearchViewController::~QVRepoSearchViewController()
{
    // The child widgets are destroyed by the base class after this object's own members are gone,
    // so they are cut off from it first and cannot call back into it.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
    m_calendar->setDelegate(nullptr);
    // A calendar that was never put into a window is deleted directly. Once it is a window's
    // content view it is left to the window, which avoids a second delete.
    if (!m_calendarWindow)
        delete m_calendar;
    delete m_calendarWindow;
}

// A list entry that stands for the whole market. It carries a special code in place of a security
// code, and isCompany() recognises it by that.
std::shared_ptr<QVStockModel> QVRepoSearchViewController::allStockEntry()
{
    return std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
        QString::fromLatin1(QVRepoSearchListModel::kAllStockCode), QVLocalizedString("全部股票"), QString()));
}

std::shared_ptr<QVStockModel> QVRepoSearchViewController::optionalStockEntry()
{
    return std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
        QString::fromLatin1(QVRepoSearchListModel::kOptionalStock), QVLocalizedString("自选股票"), QString()));
}

// Whatever is not one of the two list entries counts as a company, an item with an empty code
// included.
bool QVRepoSearchViewController::isCompany(const QVStockItem& item) const
{
    return item.securityCode() != QLatin1String(QVRepoSearchListModel::kAllStockCode)
        && item.securityCode() != QLatin1String(QVRepoSearchListModel::kOptionalStock);
}

void QVRepoSearchViewController::applySkin()
{
    auto colour = [](QWidget* w, const char* name) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, repoSkin(name));
        p.setColor(QPalette::ButtonText, repoSkin(name));
        w->setPalette(p);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{m_titleLabel, m_dateLabel, m_toLabel, m_startBtn, m_endBtn})
        colour(w, "kTheme_t_main");
    m_grid->setHoverColor(repoSkin("kTheme_grid_bottomline"));
    m_grid->setSelectedColor(repoSkin("kTheme_grid_selected"));
    m_grid->setBackgroundColor(repoSkin("kTheme_kmain_bg"));
    m_grid->setGridColor(repoSkin("kTheme_l_grid"));
    QVTableGridHeaderView* header = m_grid->columnHeaderView();
    header->setArrowColor(repoSkin("kTheme_btnc_sort"));
    header->setBgColor(repoSkin("kTheme_kmain_bg"));
    header->setGridColor(repoSkin("kTheme_l_grid"));
    header->setTextColor(repoSkin("kTheme_t_main"));
    // The colour is stored in each column's cell, so the existing columns need it again after a
    // skin change; updateTableColumns() sets it on new ones.
    for (const auto& c : *m_columns)
        if (c->dataCell())
            c->dataCell()->setTextColor(repoSkin("kTheme_t_main"));
    m_grid->reloadVisibleGridData();
    update();
}

void QVRepoSearchViewController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), repoSkin("kTheme_kmain_bg"));
    // The frame lies just outside the grid on all four sides: at a width of 800 the grid covers x
    // 12 to 787 and the lines fall on 11 and 788.
    const QRect frame = m_grid->geometry().adjusted(-1, -1, 0, 0);
    p.setPen(repoSkin("kTheme_f_main"));
    p.drawRect(frame);
}

void QVRepoSearchViewController::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason); // takes the focus out of the search box
    QWidget::mousePressEvent(event);
}

void QVRepoSearchViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutHeader();
}

void QVRepoSearchViewController::layoutHeader()
{
    // The header runs from left to right at fixed places: title from 12, search box from 126, date
    // label from 288, start button from 322. Only the title strip and the grid follow the view's
    // width.
    const int w = width();
    m_header->setGeometry(0, 0, w, kHeaderHeight);
    m_titleBg->setGeometry(0, 0, w, kHeaderHeight);
    m_titleLabel->setGeometry(12, 0, 110, kHeaderHeight);
    int x = 126;
    m_searchBg->setGeometry(x, 10, 150, 25);
    m_searchVc->setGeometry(1, 1, 148, 23);
    x += 162;
    m_dateLabel->setGeometry(x, 10, 32, 25);
    x += 34;
    m_startBtn->setGeometry(x, 10, kDateButtonWidth, 25);
    x += kDateButtonWidth + 4;
    m_toLabel->setGeometry(x, 10, 18, 25);
    x += 20;
    m_endBtn->setGeometry(x, 10, kDateButtonWidth, 25);
    // 12 points of margin on three sides, 10 under the header.
    m_grid->setGeometry(12, kHeaderHeight + 10, std::max(0, w - 24), std::max(0, height() - kHeaderHeight - 22));
}

void QVRepoSearchViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once the showing is done: the hub shows the tab first and then hands it the jump, which
    // the stored scope must not undo.
    QTimer::singleShot(0, this, [this] {
        // The view may have been hidden again before the timer fires.
        if (!isVisible())
            return;
        if (!m_isJumpIn)
            readPreference();
        // A jump holds back the stored scope for one showing; the next one reads it again.
        m_isJumpIn = false;
    });
}

void QVRepoSearchViewController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Coming back asks again, even for a query whose answer never came.
    m_list.forgetUnansweredQuery();
}

// ---- Scope, range and query ----

void QVRepoSearchViewController::setDateArray(const QStringList& dates)
{
    // New trade dates put the range back to the default of the current mode, and with it start a
    // new query.
    m_dateArray = dates;
    if (m_currentSelectType == 1)
        setupStockDate();
    else
        setupAllStockDate();
}

void QVRepoSearchViewController::setupAllStockDate()
{
    m_titleLabel->setText(QVLocalizedString("市场回购详情"));
    // When the trade dates yield no range, only the title changes and no query is sent.
    const auto range = QVRepoSearchRules::marketRange(m_dateArray);
    if (range)
        selectStockItemWithDates(std::nullopt, range->first, range->second);
}

void QVRepoSearchViewController::setupStockDate()
{
    m_titleLabel->setText(QVLocalizedString("公司回购详情"));
    const auto range = QVRepoSearchRules::companyRange(m_dateArray);
    // The default range differs between companies and the market, hence the separate rule.
    // m_stockItem must already be the company, as it is passed on for the query.
    if (range)
        selectStockItemWithDates(m_stockItem, range->first, range->second);
}

void QVRepoSearchViewController::selectStockItemWithDates(const std::optional<QVStockItem>& item, const QDate& start,
                                                          const QDate& end)
{
    // An invalid day leaves buttons, rows and page as they were.
    if (!start.isValid() || !end.isValid())
        return;
    m_startDate = start;
    m_endDate = end;
    // The button texts are more than a display: requestDataList() sends them as the query's range
    // and buttonDate() parses them back, so they have to stay in kDayFormat.
    m_startBtn->setText(start.toString(kDayFormat));
    m_endBtn->setText(end.toString(kDayFormat));
    // Later pages belong to the old query, so paging starts over and the old rows go before the
    // new request.
    m_list.setCurrentPage(1);
    m_list.clearRows();
    m_grid->reloadData();
    selectStockItem(item);
}

void QVRepoSearchViewController::updateHistory()
{
    if (m_delegate)
        m_delegate->updateHistoryDataWithSelectType(m_currentSelectType, m_stockItem, m_startDate, m_endDate);
}

void QVRepoSearchViewController::selectStockItem(const std::optional<QVStockItem>& item)
{
    // The branch follows the mode and not the item, so callers set m_currentSelectType first. In
    // company mode a missing item refreshes the history alone; in the other mode the item is
    // ignored and m_stockItem decides the query.
    if (m_currentSelectType == 1) {
        if (!item) {
            updateHistory();
            return;
        }
        m_searchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(*item)));
        // Goes before the request, because selectStock() sets m_stockItem, which the request
        // reads, and rebuilds the columns, which empties the rows.
        selectStock(*item);
        requestDataList();
        updateHistory();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    requestDataList();
    updateHistory();
}

void QVRepoSearchViewController::selectStock(const QVStockItem& company)
{
    // Mode and item are set before the columns are built, since the set of columns depends on the
    // mode.
    m_currentSelectType = 1;
    m_stockItem = company;
    updateTableColumns();
    if (m_delegate)
        m_delegate->selectRightViewWithStockItem(company);
}

// Hands the full state over on each call, so m_list cannot query with an old scope or range. The
// page is left alone: a caller that starts a new query sets it to 1 first.
void QVRepoSearchViewController::requestDataList()
{
    m_list.setCurrentSelectType(m_currentSelectType);
    m_list.setSelectedEntry({m_stockItem.securityCode(), m_stockItem.dataType()});
    m_list.setDateTitles(m_startBtn->text(), m_endBtn->text());
    m_list.requestDataList();
}

void QVRepoSearchViewController::loadMoreData()
{
    if (m_list.reachedEnd())
        return;
    // Moves on by one page, from 1 to 2 say, and repeats the query with scope, range and sort
    // unchanged.
    m_list.setCurrentPage(m_list.currentPage() + 1);
    requestDataList();
}

void QVRepoSearchViewController::readPreference()
{
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVRepoSearchRules::kPreferenceKey));
    QVDataCenter& centre = QVDataCenter::shareInstance();
    // The history is built anew from the stored codes. A code the data centre does not find is
    // left out, and the names are taken from the data centre, not from the preference.
    m_history.clear();
    for (const auto& [code, dataType] : QVRepoSearchRules::storedHistory(stored)) {
        const auto stock = centre.getStockWithStockCode(code);
        if (stock)
            m_history.append(QVStockItem::itemWithCode(code, stock->name(), dataType));
    }
    refreshDropList();

    // The whole market is the fallback: it stays selected when nothing is stored and when the
    // stored code is not found.
    QVStockItem selected = *allStockEntry();
    const QString code = QVRepoSearchRules::storedSelection(stored).first;
    if (code == QLatin1String(QVRepoSearchListModel::kOptionalStock)) {
        selected = *optionalStockEntry();
    } else if (!code.isEmpty() && code != QLatin1String(QVRepoSearchListModel::kAllStockCode)) {
        if (const auto stock = centre.getStockWithStockCode(code))
            selected = QVStockItem::itemWithItem(*stock);
    }
    m_stockItem = selected;
    m_searchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(selected)));
    m_searchVc->setClearBtnHidden(true);
    // The search box is the timer's context object, so the call is dropped if the box is destroyed
    // within the 400 ms.
    QTimer::singleShot(400, m_searchVc, [box = m_searchVc] { box->resignFirstResponder(); });
    if (isCompany(selected)) {
        m_currentSelectType = 1;
        selectStockItem(selected);
    } else {
        // Set before selectStockItem(), which would otherwise take the company branch after an
        // earlier company and do no more than refresh the history.
        m_currentSelectType = 0;
        selectStockItem(std::nullopt);
        if (m_delegate)
            m_delegate->hiddenEmptyView();
        updateHistory();
    }
    updateTableColumns();
}

void QVRepoSearchViewController::refreshDropList()
{
    // The two list entries stand first, followed by the history in its own order, so a change to
    // m_history shows here only after another call.
    QVStockSearchVc::ModelList entries{allStockEntry(), optionalStockEntry()};
    for (const QVStockItem& h : m_history)
        entries.append(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(h)));
    m_searchVc->setDropShowStocks(entries);
}

void QVRepoSearchViewController::savePreference()
{
    QVPreferenceManager::setPreferenceValue(QVRepoSearchRules::preferenceDictionary(m_stockItem, m_history),
                                            QString::fromLatin1(QVRepoSearchRules::kPreferenceKey));
}

void QVRepoSearchViewController::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    const QVStockItem picked = QVStockItem::itemWithItem(*entry);
    // Set before the dates, because setting a range sends the query at once and the query reads
    // its code from here. For the two list entries, which share mode 0, this code is the only
    // difference.
    m_stockItem = picked;
    if (isCompany(picked)) {
        m_currentSelectType = 1;
        selectStock(picked);
        // A newly picked company starts with the default company range, not with the range on the
        // buttons. This call also sends the query.
        setupStockDate();
        // The history changes first, so that both the drop list and the stored preference below
        // include the pick.
        QVRepoSearchRules::putFirstInHistory(m_history, picked);
        refreshDropList();
        savePreference();
    } else {
        m_currentSelectType = 0;
        setupAllStockDate();
        if (m_delegate)
            m_delegate->hiddenEmptyView();
        savePreference();
        updateHistory();
    }
    updateTableColumns();
}

// ---- Dates ----

QDate QVRepoSearchViewController::buttonDate(const QToolButton* button) const
{
    // An empty or unreadable text gives an invalid date, which pickDate() checks for.
    return QDate::fromString(button->text(), kDayFormat);
}

void QVRepoSearchViewController::datePickerBtnClickEvent(QToolButton* button)
{
    // No text means that no range has been set yet, so there is no day to open the calendar on.
    if (button->text().isEmpty())
        return;
    // The calendar reports a day without saying which end of the range it is for; didSelectDate()
    // learns that from here.
    m_currentDateBtn = button;
    const QDate d = buttonDate(button);
    m_calendar->setDate(d);
    m_calendar->setSelectedDate(d);
    // The window is made on the first click and kept, with the calendar inside, for both buttons.
    if (!m_calendarWindow) {
        m_calendarWindow = new QVPopWindow(QRect(0, 0, kCalendarWidth, kCalendarHeight), this);
        m_calendar->resize(kCalendarWidth, kCalendarHeight);
        m_calendarWindow->setContentView(m_calendar);
    }
    // Centred under the button, or right-aligned with it when the header's right edge is near.
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    // Half the difference in width is taken off the left: a calendar 100 wider than the button
    // starts 50 left of it.
    int x = below.x() - (kCalendarWidth - button->width()) / 2;
    const int headerRight = m_header->mapToGlobal(QPoint(m_header->width(), 0)).x();
    const int centre = button->mapToGlobal(QPoint(button->width() / 2, 0)).x();
    // If the centred calendar would pass the header's right edge, the full difference is taken off
    // and both right edges line up.
    if (headerRight < centre + kCalendarWidth / 2)
        x = below.x() - (kCalendarWidth - button->width());
    m_calendarWindow->setFrameTopLeftPoint(QPoint(x, below.y()));
    m_calendarWindow->popUpWindow();
}

void QVRepoSearchViewController::didSelectDate(const QDate& date, const QString&)
{
    if (!m_currentDateBtn)
        return;
    // A function set in m_today replaces the server's date as the current day.
    const QDate today = m_today ? m_today() : QVTimestamper::shareTimestamper().serverDate();
    if (date > today)
        return; // the calendar stays open
    // Closed before the pick is handled, since pickDate() may open the blocking half-year message.
    if (m_calendarWindow)
        m_calendarWindow->popDownWindow();
    pickDate(m_currentDateBtn == m_startBtn, date);
}

void QVRepoSearchViewController::pickDate(bool startButton, const QDate& day)
{
    const QDate today = m_today ? m_today() : QVTimestamper::shareTimestamper().serverDate();
    // The day is checked here as well, so the rule against future days does not depend on the
    // calendar having tested it.
    if (!day.isValid() || day > today)
        return;
    const QDate start = buttonDate(m_startBtn), end = buttonDate(m_endBtn);
    if (!start.isValid() || !end.isValid())
        return;
    // The end of the range that stays: with 2024/01/10 to 2024/03/01 on the buttons, a new start
    // day is measured against 2024/03/01.
    const QDate other = startButton ? end : start;
    // The half-year limit holds outside company mode. A refused pick needs no undoing, because the
    // buttons get their new texts only in selectStockItemWithDates().
    if (m_currentSelectType != 1 && QVRepoSearchRules::exceedsHalfYear(day, other)) {
        if (m_halfYearAlert)
            m_halfYearAlert();
        return;
    }
    const auto range = QVRepoSearchRules::rangeAfterPick(startButton, day, start, end);
    // m_stockItem is passed in both modes; outside company mode selectStockItem() does not use the
    // argument.
    selectStockItemWithDates(m_stockItem, range.first, range.second);
}

// ---- Grid ----

void QVRepoSearchViewController::updateTableColumns()
{
    // The title names the table shown, also after a jump from the hub into one company.
    m_titleLabel->setText(m_currentSelectType == 1 ? QVLocalizedString("公司回购详情") : QVLocalizedString("市场回购详情"));
    // The new set is built aside and then moved into the array behind m_columns, so the shared
    // pointer stays the same and no half-built set can be seen through it.
    QVGridColumnArray columns;
    for (const QVRepoSearchRules::Column& info : QVRepoSearchRules::tableInfoesForSelectType(m_currentSelectType)) {
        auto column = std::make_shared<QVGridColumn>(info.identifier);
        column->setTitle(QVLocalizedString(info.titleKey));
        column->setColTag(info.tag);
        column->setMinWidth(66);
        column->setMaxWidth(186);
        column->setCurrentWidth(info.width);
        column->setHeaderCell(std::make_unique<QVTableGridHeaderCell>());
        column->headerCell()->setAlignment(info.alignment);
        column->headerCell()->setStringValue(column->title());
        column->setDataCell(std::make_unique<QVTableGridCell>());
        column->dataCell()->setAlignment(info.alignment);
        column->dataCell()->setTextColor(repoSkin("kTheme_t_main"));
        column->setSortDescriptor(QVSortDescriptor(info.identifier, true));
        // A title longer than the column's width in the grid's font widens it, so it reads whole.
        qv::widenToWidestValue(*column, info.width, qv::headerTitleWidth(*column));
        // Remembers the width set by code for each column, which fitNumberColumnsToRows() later
        // passes along when it widens the column to its values.
        m_autoWidths.insert(column->identifier(), column->currentWidth());
        columns.push_back(std::move(column));
    }
    // The default key is used only while there is none, so the sort the user chose survives a
    // change of table.
    if (m_list.sortKey().isEmpty())
        m_list.setSort(QString::fromLatin1(QVRepoSearchRules::kDefaultSortKey), m_list.isDescSort());
    // The column whose key the list is sorted by gets 0 and the others 1, the same marking that a
    // click on a header makes.
    for (const auto& c : columns)
        c->headerCell()->setSortAscending(true, c->identifier() == m_list.sortKey() ? 0 : 1);
    *m_columns = std::move(columns);
    m_grid->setGridColumns(m_columns);
    // Rows loaded for the previous columns are dropped before the grid reloads with the new ones.
    m_list.clearRows();
    m_grid->reloadData();
    reportWantedWidth();
}

int QVRepoSearchViewController::wantedWidth() const
{
    double columns = 0;
    for (const auto& column : *m_columns)
        if (column)
            columns += column->currentWidth();
    // The scroll bar is counted whether it shows or not, so the wanted width does not jump when
    // rows fill the grid. Columns of 500.4 with a bar of 14 and a frame of 1 give 501 + 14 + 2 +
    // 24 = 541.
    const int scroller = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid->verticalScrollBar());
    // The grid stands 12 points in from either side.
    return int(std::ceil(columns)) + scroller + 2 * m_grid->frameWidth() + 24;
}

void QVRepoSearchViewController::reportWantedWidth()
{
    const int wanted = wantedWidth();
    if (wanted == m_reportedWantedWidth)
        return;
    // Stored before the callback, so a resize that leads back here with the same width ends at the
    // test above.
    m_reportedWantedWidth = wanted;
    if (m_wantedWidthChanged)
        m_wantedWidthChanged();
}

void QVRepoSearchViewController::fitNumberColumnsToRows()
{
    // Only the name, amount and number columns are fitted; the others keep the width from
    // updateTableColumns(). A column without a remembered width is skipped.
    for (const auto& column : *m_columns) {
        const QString& id = column->identifier();
        const bool name = id == u"shareName";
        if (id != u"buyBackAmount" && id != u"buyBackNum" && !name)
            continue;
        const auto it = m_autoWidths.find(id);
        if (it == m_autoWidths.end())
            continue;
        QStringList values;
        // Measures the same text that the grid gets for the cell, so the fit matches what is
        // drawn.
        for (const auto& row : m_list.dataArray())
            values << QVRepoSearchRules::cellText(row, id);
        // A name (an English one is longer than the Chinese the width was set for) widens the
        // column up to 260 points; a longer one is cut there.
        double fit = qv::textColumnWidth(*column, values);
        // The cap is for names alone; a long number may ask for more, since a number that is cut
        // short reads as a different one.
        if (name)
            fit = std::min(fit, kNameFitMost);
        // The remembered width moves along with the column, so the next set of rows is compared
        // with the width now in force.
        if (qv::widenToWidestValue(*column, *it, fit))
            *it = column->currentWidth();
    }
}

qint64 QVRepoSearchViewController::numberOfRowsInTableGrid(QVTableGrid*) { return m_list.dataArray().size(); }

qint64 QVRepoSearchViewController::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }

QVariant QVRepoSearchViewController::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    // Both indexes are checked against the current arrays, as rows and columns are replaced while
    // the grid stays alive. Outside them the cell is empty.
    if (row < 0 || row >= m_list.dataArray().size() || column < 0 || column >= qint64(m_columns->size()))
        return {};
    const QVGridColumn& c = *(*m_columns)[size_t(column)];
    qv::GridText text;
    text.text = QVRepoSearchRules::cellText(m_list.dataArray().at(row), c.identifier());
    text.color = repoSkin("kTheme_t_main");
    // The alignment comes from the column's own cell, so it agrees with the header; a column
    // without a cell is centred.
    text.alignment = c.dataCell() ? c.dataCell()->alignment() : Qt::AlignCenter;
    return QVariant::fromValue(text);
}

QColor QVRepoSearchViewController::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64)
{
    return repoSkin("kTheme_kmain_bg");
}

QString QVRepoSearchViewController::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()))
        return {};
    return (*m_columns)[size_t(column)]->title();
}

void QVRepoSearchViewController::tableGridDidChangeSelection(const QVNotification&)
{
    // Multiple selection is off, so the first index is the selected row; a cleared selection does
    // nothing.
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    if (!rows.empty())
        selectRow(*rows.begin());
}

void QVRepoSearchViewController::selectRow(qint64 row)
{
    if (row < 0 || row >= m_list.dataArray().size() || row == m_selectRow)
        return;
    m_selectRow = row;
    const QVRepoModel& record = m_list.dataArray().at(row);
    // The circles belong to the company chart, so the day is passed on in company mode only. The
    // record's text is parsed here because the delegate takes a QDate.
    if (m_currentSelectType == 1 && m_delegate)
        m_delegate->selectHistoryChartCircleWithDate(QDate::fromString(record.repoDate(), QStringLiteral("yyyy-MM-dd")));
    std::optional<QVStockItem> found;
    // Tries the possible codes in order and stops at the first one the data centre knows. If none
    // is known, the delegate still gets the call, with an empty item.
    for (const QString& code : QVRepoSearchRules::chartLookupCodes(record.securityCode())) {
        if (const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code)) {
            found = QVStockItem::itemWithItem(*stock);
            break;
        }
    }
    if (m_delegate)
        m_delegate->selectRightViewWithStockItem(found);
}

void QVRepoSearchViewController::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    // The event's global position is mapped into the grid, so the result does not depend on which
    // child widget received the click. A point outside the rows leaves the selection as it is.
    const qint64 row = grid->rowAtPoint(grid->mapFromGlobal(event->globalPosition()));
    if (row >= 0 && row < m_list.dataArray().size())
        grid->setSelectedRowIndexes({row});
}

void QVRepoSearchViewController::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                                   qint64)
{
    if (grid->sortDescriptors().isEmpty())
        return;
    const QVSortDescriptor& first = grid->sortDescriptors().first();
    m_list.setSort(first.key(), first.ascending()); // the grid's flag set means descending
    // Another order puts other records on each page, so the list starts again from the first.
    m_list.setCurrentPage(1);
    requestDataList();
}

void QVRepoSearchViewController::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    for (const auto& c : *m_columns) {
        // The clicked header shows the direction of its own descriptor and the rest are reset, so
        // just one column is marked as sorted.
        if (c.get() == clicked && c->sortDescriptor())
            c->headerCell()->setSortAscending(c->sortDescriptor()->ascending(), 0);
        else
            c->headerCell()->setSortAscending(true, 1);
    }
    grid->reloadVisibleGridData();
}

void QVRepoSearchViewController::gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget*)
{
    const QScrollBar* bar = grid->verticalScrollBar();
    // A maximum of 0 means that everything fits and there is nothing to scroll. Otherwise the next
    // page is asked for within 50 of the bottom: with a maximum of 1000, a value of 950 loads and
    // 949 does not.
    if (bar->maximum() > 0 && bar->value() - bar->maximum() >= -50)
        loadMoreData();
}
