/*
 * Shows who holds a security over a date range and lets the user change both. The search box, the
 * date buttons and the sort headers pass their input to the model; its reload handler leads back
 * to reloadFromModel, which brings dates, count and rows to the widgets, and its data handler
 * tells the delegate. The grid reads its cells through the data source methods and shares
 * m_columns with this class, so column positions are turned into identifiers before they are used.
 * The constructor builds widgets and columns before it installs the model handlers, because
 * reloadFromModel needs them.
 */
#include "analysis/ccass/QVStockQuerySearchViewController.h"
#include "data/clock/QVTimestamper.h"

#include "analysis/ccass/QVCcassHoldersGridSupport.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCalendarWidth = 250;
constexpr int kCalendarHeight = 256;
constexpr int kSearchBarHeight = 26;

qv::ThemeColor holdersColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// The widest figure a holders column shows: the share counts of the largest holders (the
// clearing house's own account of a big issue runs to eleven digits) with their separators,
// ratios up to a hundred per cent and the dates.
QString holdersWidestFigure(const QString& identifier)
{
    if (identifier == u"holdingCount")
        return QStringLiteral("99,999,999,999");
    if (identifier == u"change")
        return QStringLiteral("-9,999,999,999");
    if (identifier == u"holdingPercent")
        return QStringLiteral("100.00%");
    if (identifier == u"stake")
        return QStringLiteral("-100.00%");
    if (identifier == u"holdingDate")
        return QStringLiteral("0000/00/00");
    // Any other identifier gives an empty sample, so openWideEnough gets no figure to measure for
    // that column.
    return {};
}

// Looks the width up in the model's default columns, so that buildColumns can hand openWideEnough
// both the width in use and the default one. An identifier that is not among the defaults gives 0.
double holdersDefaultWidth(const QString& identifier)
{
    for (const auto& info : QVStockQuerySearchModel::defaultColumns())
        if (info.identifier == identifier)
            return info.width;
    return 0;
}

} // namespace

QVStockQuerySearchViewController::QVStockQuerySearchViewController(QWidget* parent)
    : QVBaseView(parent), m_model(new QVStockQuerySearchModel(this))
{
    setBackgroundColor(holdersColor("kTheme_kmain_bg"));
    m_searchBgView = new qv::ccassgrid::BorderedView("kTheme_trade_borderColor", this);
    m_dateLabel = new QVLabel(QVLocalizedString("持股日期"), this);
    m_dateToLabel = new QVLabel(QVLocalizedString("至"), this);
    m_dateToLabel->setAlignment(Qt::AlignCenter);
    const QPixmap fold = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")).pixmap(10, 10);
    for (QPointer<QVButton>* button : {&m_startDateBtn, &m_endDateBtn}) {
        *button = new QVButton(QString(), fold, false, this);
        (*button)->setTitleColor(holdersColor("kTheme_t_main"));
        (*button)->setDefaultBgColor(holdersColor("kTheme_trade_txt_bg"));
        (*button)->addTarget(this, [this](QVButton* b) { datePickerBtnClick(b); });
    }
    // The tags differ, but pickDate tells the two buttons apart by comparing pointers.
    m_startDateBtn->setTag(1);
    m_endDateBtn->setTag(2);
    for (QVLabel* l : {m_dateLabel.data(), m_dateToLabel.data()})
        l->setTextColor(holdersColor("kTheme_t_main"));

    // Held by a unique_ptr member although it is created with m_searchBgView as its parent.
    // Members are destroyed before the QWidget base deletes its children, so the search box goes
    // before the view around it.
    m_searchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 1, m_searchBgView);
    m_searchVc->setMarketType(0);
    m_searchVc->setStockTypes({0, 4});
    m_searchVc->setSupportTechIdx(false);
    m_searchVc->setSupportSectionStocks(false);
    m_searchVc->setSupportUSOTC(false);
    m_searchVc->setDelegate(this);
    m_searchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_searchVc->setBackgroundColor(holdersColor("kTheme_trade_txt_bg"));

    m_grid = new QVTableGrid(this);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    qv::ccassgrid::setUpListGrid(*m_grid);
    applyGridSkin();

    m_countLabel = new QVLabel(this);
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The defaults go in first: they are what remains when no stored layout can be used, and their
    // number is what columnsFromStored is given below.
    buildColumns(QVStockQuerySearchModel::defaultColumns());
    // The stored layout over the default columns.
    const auto stored = QVStockQuerySearchModel::columnsFromStored(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVStockQuerySearchModel::kColumnsKey)),
        int(m_columns->size()));
    if (stored)
        buildColumns(*stored);
    // The call before the columns were built found m_columns empty; this one reaches the columns
    // now in place.
    applyGridSkin();

    m_model->setReloadHandler([this] { reloadFromModel(); });
    // The delegate is a plain pointer that is not owned here. It has to outlive this view or be
    // reset through setDelegate, because it is read again at each change.
    m_model->setDataChangedHandler([this](const QVStockItem& item, const QDate& end) {
        if (m_delegate)
            m_delegate->searchVcDataChanged(item, end);
    });
    // exec() runs the box modally, so with this default runner pickDate returns only after the
    // user has closed the message.
    m_alert = [](const QString& message, const QString& informText) {
        auto box = CommonToolsUI::alertWithMessage(message, informText);
        box->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
        box->exec();
    };
    m_today = [] { return QVTimestamper::shareTimestamper().serverDate(); };
    qv::followTheme(this, [this] {
        applyGridSkin();
        reloadFromModel();
    });
}

void QVStockQuerySearchViewController::applyGridSkin()
{
    qv::ccassgrid::applyGridSkin(*m_grid, *m_columns, false);
}

QVStockQuerySearchViewController::~QVStockQuerySearchViewController() = default;

// Replaces the contents of the shared array and not the pointer, so whoever holds columnModels()
// sees the new columns too. The constructor may run this twice, the second time with the stored
// order and widths.
void QVStockQuerySearchViewController::buildColumns(const QList<QVStockQuerySearchModel::ColumnInfo>& infos)
{
    QVGridColumnArray columns;
    for (const auto& info : infos) {
        auto column = qv::ccassgrid::makeColumn(info.identifier, info.title, info.width, info.alignment);
        if (column->headerCell())
            column->headerCell()->setStringValue(info.title);
        // A column still at its default width opens wide enough for the largest figure it shows
        // (whole, in the column's font) and for its title beside the sort arrow.
        qv::ccassgrid::openWideEnough(*column, holdersWidestFigure(info.identifier), holdersDefaultWidth(info.identifier));
        columns.push_back(std::move(column));
    }
    // The grid keeps this very array: a column dragged elsewhere moves in it too.
    *m_columns = std::move(columns);
    m_grid->setGridColumns(m_columns);
    m_grid->reloadData();
}

// A column index is a position in the current order, not a fixed identity: once the third column
// is dragged to the front, index 0 yields that column's identifier.
QString QVStockQuerySearchViewController::identifierOf(qint64 column) const
{
    return qv::ccassgrid::identifierAt(*m_columns, column);
}

// Shows a security chosen by the owner, together with its range. The search box is filled and
// gives up the focus first, then the model takes the security and both dates.
void QVStockQuerySearchViewController::selectStockItem(const QVStockItem& item, const QDate& startDate,
                                                       const QDate& endDate)
{
    m_searchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item)));
    m_searchVc->resignFirstResponder();
    m_searchVc->setClearBtnHidden(true);
    m_model->selectStockItem(item, startDate, endDate);
}

// Runs when the model reports a reload and after a theme change. It only reads the model, so
// repeating it does no harm.
void QVStockQuerySearchViewController::reloadFromModel()
{
    // These titles are more than display: datePickerBtnClick reads the date back from them and
    // opens no calendar while a title is empty.
    m_startDateBtn->setTitle(m_model->startDateText());
    m_endDateBtn->setTitle(m_model->endDateText());
    // The test asks whether there is a count, not whether it is above zero, so a count of 0 is
    // written too. Without a count the label keeps its text.
    if (const auto count = m_model->shownCount()) {
        // The number in the focus colour inside the main text, both written into the text: a
        // rich text does not take the label's colour. A skin switch writes it again.
        QFont font = m_countLabel->font();
        qv::setFontPixels(font, 12);
        m_countLabel->setFont(font);
        m_countLabel->setTextFormat(Qt::RichText);
        m_countLabel->setTextColor(holdersColor("kTheme_t_main"));
        m_countLabel->setText(QStringLiteral("<span style=\"color:%1\">%2</span>")
                                  .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name(),
                                       qv::ccassgrid::countRichText(*count)));
    }
    m_grid->reloadData();
}

qint64 QVStockQuerySearchViewController::numberOfRowsInTableGrid(QVTableGrid*) { return m_model->dataArr().size(); }

qint64 QVStockQuerySearchViewController::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }

QVariant QVStockQuerySearchViewController::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    const QString id = identifierOf(column);
    const auto cell = m_model->cellText(id, int(row));
    // The link flag is just handed on to the cell value; clickCell decides by identifier which
    // columns react to a click.
    return qv::ccassgrid::cellValue(cell.text, cell.link, QVStockQuerySearchModel::alignmentOf(id));
}

QColor QVStockQuerySearchViewController::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64)
{
    return qv::ccassgrid::cellBackgroundColor();
}

QString QVStockQuerySearchViewController::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    // The title is looked up by identifier, so it stays with its column after a reorder.
    return QVStockQuerySearchModel::titleOf(identifierOf(column));
}

bool QVStockQuerySearchViewController::tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) { return true; }

bool QVStockQuerySearchViewController::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    saveColumnLayout();
    return true;
}

// Cells and clicks use the row number as an index into the model's dataArr. If the grid reordered
// rows by itself, a click would reach the wrong participant.
bool QVStockQuerySearchViewController::tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) { return false; }

// A move is saved here as well as in tableGridMoveColumns. Each save writes the whole layout, so
// the later one simply replaces the earlier.
void QVStockQuerySearchViewController::tableGridDidMoveColumns(const QVNotification&) { saveColumnLayout(); }

void QVStockQuerySearchViewController::tableGridResizeColumnWithIndex(QVTableGrid*, qint64) { saveColumnLayout(); }

// Walks m_columns from first to last, so the order of the stored list is the column order on
// screen. The constructor reads the same key back, and the width stored is the current one,
// including what the user dragged.
void QVStockQuerySearchViewController::saveColumnLayout()
{
    QList<QVStockQuerySearchModel::ColumnInfo> infos;
    for (const auto& c : *m_columns)
        infos.append({c->identifier(), c->title(), c->currentWidth(), QVStockQuerySearchModel::alignmentOf(c->identifier())});
    QVPreferenceManager::setPreferenceValue(QVStockQuerySearchModel::layoutToStore(infos),
                                            QString::fromLatin1(QVStockQuerySearchModel::kColumnsKey));
}

void QVStockQuerySearchViewController::tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event)
{
    if (const auto cell = qv::ccassgrid::cellUnderMouse(*grid, event))
        clickCell(cell->first, cell->second);
}

void QVStockQuerySearchViewController::clickCell(qint64 column, qint64 row)
{
    // Valid rows run from 0 to size - 1: with 50 holders, both -1 and 50 are dropped here before
    // the model is asked.
    if (row < 0 || row >= qint64(m_model->dataArr().size()))
        return;
    const QString id = identifierOf(column);
    if (id == u"brokerName")
        m_model->jumpParticipant(int(row));
    else if (id == u"stake")
        m_model->showHistoryWindow(int(row));
}

void QVStockQuerySearchViewController::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    qv::ccassgrid::selectRowUnderMouse(*grid, event, qint64(m_model->dataArr().size()));
}

// Remembers the selected position for the next sort. An empty selection leaves m_selectRow as it
// was, and the field starts at 0, so a sort before any selection picks the first row if there is
// one.
void QVStockQuerySearchViewController::tableGridDidChangeSelection(const QVNotification&)
{
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    if (!rows.empty() && *rows.begin() < qint64(m_model->dataArr().size()))
        m_selectRow = *rows.begin();
}

void QVStockQuerySearchViewController::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                                         qint64)
{
    // Without a descriptor the model keeps the sort it has. Otherwise the first one alone decides;
    // further descriptors are not looked at.
    if (grid->sortDescriptors().isEmpty())
        return;
    const QVSortDescriptor& first = grid->sortDescriptors().first();
    // A descriptor with its ascending flag set sorts descending.
    m_model->setSort(first.key(), !first.ascending());
    // The same position is selected again (not the same participant); a new answer selects none.
    if (m_selectRow >= 0 && m_selectRow < qint64(m_model->dataArr().size()))
        m_grid->setSelectedRowIndexes({m_selectRow});
}

void QVStockQuerySearchViewController::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    qv::ccassgrid::markSortedColumn(*grid, *m_columns, clicked);
}

// Takes over a security picked in the search box. A null entry changes nothing. Unlike
// selectStockItem it passes no dates, so the range is left to the model.
void QVStockQuerySearchViewController::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    const QVStockItem item = QVStockItem::itemWithItem<QVStockItem>(*entry);
    m_searchVc->setCurrentItem(entry);
    m_searchVc->resignFirstResponder();
    m_model->stockItemChangedWithSearchItem(item);
}

void QVStockQuerySearchViewController::datePickerBtnClick(QVButton* button)
{
    if (!button || button->title().isEmpty())
        return;
    // Must be set before the calendar opens: didSelectDate receives a date but no button, and uses
    // this pointer to know which end of the range is meant.
    m_currentDatePickerBtn = button;
    qv::ccassgrid::popUpCalendarUnder(m_calendar, m_calendarWindow, this, window(),
                                      QSize(kCalendarWidth, kCalendarHeight), false, *button,
                                      QVStockQuerySearchModel::dateOfText(button->title()));
}

void QVStockQuerySearchViewController::didSelectDate(const QDate& date, const QString&)
{
    pickDate(m_currentDatePickerBtn, date);
}

// Sends a picked day through the model's checks and acts on the verdict. The button titles are not
// touched here; they change when the model's reload handler runs. A null button, for instance when
// the remembered one has been destroyed, ends the call.
void QVStockQuerySearchViewController::pickDate(QVButton* button, const QDate& date)
{
    if (!button)
        return;
    // Any button other than the start button counts as the end date. Today is asked for at each
    // pick, so a view left open past midnight uses the new day; m_today must hold a function,
    // since calling an empty std::function throws.
    switch (m_model->pickDate(button == m_startDateBtn, date, m_today())) {
    case QVStockQuerySearchModel::PickResult::TooEarly:
        if (m_alert)
            m_alert(QVLocalizedString("仅支持查询最近12个月的数据。"), QString());
        return;
    case QVStockQuerySearchModel::PickResult::TooLong:
        if (m_alert)
            m_alert(QVLocalizedString("提示"), QVLocalizedString("每次查询的时间区域不能超过12个月长度"));
        return;
    case QVStockQuerySearchModel::PickResult::Accepted:
        // Only an accepted day closes the calendar from here. After a refusal it is not taken
        // down, so another day can be picked.
        if (m_calendarWindow)
            m_calendarWindow->popDownWindow();
        return;
    case QVStockQuerySearchModel::PickResult::Ignored:
        return;
    }
}

void QVStockQuerySearchViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width();
    // Header: date caption and buttons, then the search bar; the grid below, 12 points in.
    m_dateLabel->setGeometry(12, 10, 60, 24);
    m_startDateBtn->setGeometry(76, 10, 120, 24);
    m_dateToLabel->setGeometry(200, 10, 20, 24);
    m_endDateBtn->setGeometry(224, 10, 120, 24);
    // The box is 240 wide where there is room and shrinks with the view: at w = 200 it gets 176.
    // Its width has to be set before the next line, which reads it to leave a 1-point border
    // around the search field.
    m_searchBgView->setGeometry(12, 44, std::min(240, std::max(0, w - 24)), kSearchBarHeight);
    m_searchVc->setGeometry(1, 1, m_searchBgView->width() - 2, kSearchBarHeight - 2);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: 44 + 26 - 1 = 69, and
    // 69 + 1 + 10 puts the grid at 80. A view 600 high leaves it 600 - 80 - 12 = 508.
    const int gridTop = m_searchBgView->geometry().bottom() + 1 + 10;
    m_grid->setGeometry(12, gridTop, std::max(0, w - 24), std::max(0, height() - gridTop - 12));
    // The right edge lies at w - 12, level with the grid's: at w = 600 the label runs from 388 to
    // 588. On a narrow view it stays at the left edge instead of moving out of sight.
    m_countLabel->setGeometry(std::max(0, w - 12 - 200), 44, 200, kSearchBarHeight);
}

// Child widgets paint over their parent, so a frame drawn by this view shows only outside their
// rectangles; the margins set in resizeEvent leave the room for it.
void QVStockQuerySearchViewController::paintContent(QPainter& painter)
{
    // The date buttons' and the grid's 1-point frames, just outside them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_trade_borderColor")), 1));
    for (QWidget* w : {static_cast<QWidget*>(m_startDateBtn.data()), static_cast<QWidget*>(m_endDateBtn.data())})
        if (w)
            qv::ccassgrid::drawFrameAround(painter, *w);
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
    if (m_grid)
        qv::ccassgrid::drawFrameAround(painter, *m_grid);
}
