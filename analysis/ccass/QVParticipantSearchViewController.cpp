/*
 * Shows one participant's holdings as a sortable, paged grid, with a search box for the
 * participant and a calendar for the date. User actions and the tab's calls go to the model, and
 * its answers come back through the reload handler into reloadFromModel, which refreshes the date
 * button, the count, the name column's width and the rows. The delegate hears of a security when
 * the selected row changes or when an answer arrives with that row still in range. Column order
 * and widths live in m_columns, an array shared with the grid, from which the layout is saved to
 * the preferences.
 */
#include "analysis/ccass/QVParticipantSearchViewController.h"
#include "data/clock/QVTimestamper.h"

#include "analysis/ccass/QVCcassHoldersGridSupport.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {

qv::ThemeColor holdingsColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

} // namespace

QVParticipantSearchViewController::QVParticipantSearchViewController(QWidget* parent)
    : QVBaseView(parent), m_model(new QVParticipantSearchModel(this))
{
    setBackgroundColor(holdingsColor("kTheme_kmain_bg"));
    // The search bar's background: the field's colour inside a 1-point border.
    m_searchBgView = new qv::ccassgrid::BorderedView("kTheme_trade_borderColor", this);
    m_searchBgView->setBackgroundColor(holdingsColor("kTheme_trade_txt_bg"));
    m_searchVc = QVSearchViewController::searchViewController(m_searchBgView);
    m_searchVc->setDatasource(this);
    m_searchVc->setDelegate(this);

    m_dateLabel = new QVLabel(QVLocalizedString("持股日期"), this);
    m_dateLabel->setTextColor(holdingsColor("kTheme_t_main"));
    const QPixmap fold =
        QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")).pixmap(10, 10);
    m_dateBtn = new QVButton(QString(), fold, false, this);
    m_dateBtn->setTitleColor(holdingsColor("kTheme_t_main"));
    m_dateBtn->setDefaultBgColor(holdingsColor("kTheme_trade_txt_bg"));
    m_dateBtn->addTarget(this, [this](QVButton*) { datePickerBtnClick(); });

    m_grid = new QVTableGrid(this);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->setScrollViewDelegate(this);
    m_grid->columnHeaderView()->setDelegate(this);
    qv::ccassgrid::setUpListGrid(*m_grid);
    m_grid->registerForDraggedTypes({QStringLiteral("text/plain")});

    m_countLabel = new QVLabel(this);
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The default columns come first because their number is passed on when the stored layout is
    // read. If that reading gives no layout, the defaults simply stay.
    buildColumns(QVParticipantSearchModel::defaultColumns());
    const auto stored = QVParticipantSearchModel::columnsFromStored(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVParticipantSearchModel::kColumnsKey)),
        int(m_columns->size()));
    if (stored)
        buildColumns(*stored);
    applyGridSkin();

    // Both handlers are in place before setParticipant below, so a report made during that call
    // already reaches this view.
    m_model->setReloadHandler([this](bool answered) { reloadFromModel(answered); });
    m_model->setInfoChangedHandler([this](const QVParticipantModel& p, const QDate& date) {
        if (auto* d = m_delegate.get())
            d->participantInfoChangedQuedate(p, date);
    });
    // The box runs its own event loop, so pickDate continues only after the user has closed it.
    m_alert = [](const QString& message) {
        auto box = CommonToolsUI::alertWithMessage(message, QString());
        box->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
        box->exec();
    };
    // Today comes from the server's clock, not the computer's, and serves both the check of a
    // picked date and the calendar's fallback day.
    m_today = [] { return QVTimestamper::shareTimestamper().serverDate(); };
    // The default participant is shown; nothing is asked before the tab gives a day.
    setParticipant(m_model->participant());
    // A theme change has to rebuild the count, as its colours are written into the text. The rows
    // are reloaded with false, so the delegate is not told of the selected security again.
    qv::followTheme(this, [this] {
        applyGridSkin();
        showCount();
        reloadFromModel(false);
    });
}

QVParticipantSearchViewController::~QVParticipantSearchViewController()
{
    // The calendar's delegate is cleared before its window is deleted, so that nothing in the
    // teardown calls back into this half-destroyed view.
    if (m_calendar)
        m_calendar->setDelegate(nullptr);
    // The window is set only once a calendar has been opened; deleting a null pointer does
    // nothing.
    delete m_calendarWindow.data();
}

void QVParticipantSearchViewController::applyGridSkin()
{
    // The strip's own header cell too: it fills the titles' row after the last column.
    qv::ccassgrid::applyGridSkin(*m_grid, *m_columns, true);
}

// The widest figure a column shows: five-digit codes (the code column's 60 points are below its
// own 66-point minimum), share counts of the largest holdings with their group separators,
// holding values up to hundreds of billions with cents, and the trade dates.
QString QVParticipantSearchViewController::widestFigure(const QString& identifier)
{
    // These samples are only measured, never shown. They stand for the longest text expected, so a
    // column whose values can grow longer needs a longer sample here.
    if (identifier == u"shareCode")
        return QStringLiteral("00000");
    if (identifier == u"tradeDate")
        return QStringLiteral("0000/00/00");
    if (identifier == u"holdingCount")
        return QStringLiteral("99,999,999,999");
    if (identifier == u"change")
        return QStringLiteral("-9,999,999,999");
    if (identifier == u"marketValue")
        return QStringLiteral("999,999,999,999.99");
    return {};
}

double QVParticipantSearchViewController::defaultWidthOf(const QString& identifier)
{
    for (const auto& info : QVParticipantSearchModel::defaultColumns())
        if (info.identifier == identifier)
            return info.width;
    // An identifier that is not among the default columns gets 0.
    return 0;
}

// Builds the whole column set anew from a list of descriptions, the defaults or a stored layout,
// and gives it to the grid. The list's order becomes the order on screen.
void QVParticipantSearchViewController::buildColumns(const QList<QVParticipantSearchModel::ColumnInfo>& infos)
{
    QVGridColumnArray columns;
    for (const auto& info : infos) {
        auto column = qv::ccassgrid::makeColumn(info.identifier, info.title, info.width, info.alignment);
        // The tag travels with the column and is written back by saveColumnLayout, so it survives
        // a change of order.
        column->setColTag(info.tag);
        // The header shows the column's title: measured from the start.
        if (column->headerCell())
            column->headerCell()->setStringValue(info.title);
        // A column still at its default width opens wide enough for the largest figures it shows
        // and for its title beside the sort arrow.
        qv::ccassgrid::openWideEnough(*column, widestFigure(info.identifier), defaultWidthOf(info.identifier));
        columns.push_back(std::move(column));
    }
    // The grid keeps this very array: a column dragged elsewhere moves in it too.
    *m_columns = std::move(columns);
    // The new name column starts from its given width, so a width fitted to the old one must not
    // be taken for its starting point.
    m_nameFitWidth = 0;
    m_grid->setGridColumns(m_columns);
    m_grid->reloadData();
}

QString QVParticipantSearchViewController::identifierOf(qint64 column) const
{
    // Columns can be dragged, so an index only means something through the current array. Code
    // that needs to know which column it has asks here instead of comparing indexes.
    return qv::ccassgrid::identifierAt(*m_columns, column);
}

// ---------------------------------------------------------------- what the tab calls

void QVParticipantSearchViewController::selectParticipant(const QVParticipantModel& participant, const QDate& date)
{
    // The model does not write the search box, so both ways of changing the participant, this one
    // and setParticipant, set its text themselves.
    m_searchVc->setCurrentText(QVParticipantSearchModel::participantLabel(participant));
    m_model->selectParticipant(participant, date);
}

void QVParticipantSearchViewController::setSearchDateWithDateString(const QString& text)
{
    // The date button is not touched here; it takes the model's date when the reload handler runs.
    m_model->setSearchDateWithDateString(text);
}

void QVParticipantSearchViewController::setParticipant(const QVParticipantModel& participant)
{
    m_searchVc->setCurrentText(QVParticipantSearchModel::participantLabel(participant));
    m_model->setParticipant(participant);
}

void QVParticipantSearchViewController::judgeNeedLoadMoreData()
{
    // The height is the grid's at the moment of the call, so a caller about to enlarge the view
    // gets the question answered for the old size.
    m_model->judgeNeedLoadMoreData(m_grid->height(), m_grid->rowHeight());
}

// ---------------------------------------------------------------- rows

void QVParticipantSearchViewController::reloadFromModel(bool answered)
{
    // The date follows on every reload, while the count and the notice to the delegate wait for a
    // real answer.
    m_dateBtn->setTitle(m_model->searchDate());
    if (answered)
        showCount();
    // The names are measured before the grid reloads, so the new rows already meet the widened
    // column.
    fitNameColumn();
    m_grid->reloadData();
    reselectRow();
    // The selected row is a position, not a security: after an answer, row 3 may hold another one,
    // so the delegate is told even though the number is unchanged. Selecting it again in
    // reselectRow would not do this, because tableGridDidChangeSelection ignores the row it
    // already knows. With row 4 selected and only three rows answered, nothing is reported.
    if (answered && m_selectRow >= 0 && m_selectRow < qint64(m_model->dataArr().size()))
        if (auto* d = m_delegate.get())
            d->participantVcSelectStock(m_model->selectedStockOfRow(int(m_selectRow)));
}

void QVParticipantSearchViewController::fitNameColumn()
{
    // A name longer than the column (an English one runs longer than the Chinese the width was
    // set for) widens it up to 260 points; a column the user sized keeps its width.
    for (const auto& column : *m_columns) {
        if (column->identifier() != u"shareName")
            continue;
        // The starting width is the last one fitted here or, before any fit, the default.
        // Comparing with it is how a column the user has sized can be told from one widened by
        // this method.
        const double given = m_nameFitWidth > 0 ? m_nameFitWidth : defaultWidthOf(column->identifier());
        QStringList names;
        for (int r = 0; r < int(m_model->dataArr().size()); ++r)
            names << m_model->cellText(column->identifier(), r).text;
        // Names that need 310 points ask for 260, and names that need 180 ask for 180. The
        // resulting width is remembered only when the call reports a change.
        if (qv::widenToWidestValue(*column, given, std::min(260.0, qv::textColumnWidth(*column, names))))
            m_nameFitWidth = column->currentWidth();
    }
}

void QVParticipantSearchViewController::reselectRow()
{
    // m_selectRow keeps its value when the list becomes too short for it, so the selection can
    // return once enough rows are loaded.
    if (m_selectRow >= 0 && m_selectRow < qint64(m_model->dataArr().size()))
        m_grid->setSelectedRowIndexes({m_selectRow});
}

void QVParticipantSearchViewController::showCount()
{
    // Without a count the label keeps its previous text.
    const auto count = m_model->shownCount();
    if (!count)
        return;
    // The number in the focus colour inside the main text (both written into the text: a rich
    // text does not take the label's colour).
    const QString text = QStringLiteral("<span style=\"color:%1\">%2</span>")
                             .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name(),
                                  qv::ccassgrid::countRichText(*count));
    QFont font = m_countLabel->font();
    qv::setFontPixels(font, 12);
    m_countLabel->setFont(font);
    m_countLabel->setTextFormat(Qt::RichText);
    m_countLabel->setTextColor(holdingsColor("kTheme_t_main"));
    m_countLabel->setText(text);
}

qint64 QVParticipantSearchViewController::numberOfRowsInTableGrid(QVTableGrid*) { return m_model->dataArr().size(); }

qint64 QVParticipantSearchViewController::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }

QVariant QVParticipantSearchViewController::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    const QString id = identifierOf(column);
    const auto cell = m_model->cellText(id, int(row));
    // Alignment is looked up by identifier, so it stays with the column after a drag.
    return qv::ccassgrid::cellValue(cell.text, cell.link, QVParticipantSearchModel::alignmentOf(id));
}

QColor QVParticipantSearchViewController::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64)
{
    return qv::ccassgrid::cellBackgroundColor();
}

QString QVParticipantSearchViewController::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    return QVParticipantSearchModel::titleOf(identifierOf(column));
}

// ---------------------------------------------------------------- columns

bool QVParticipantSearchViewController::tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) { return true; }

bool QVParticipantSearchViewController::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    // The layout is read from the shared array, so what is stored is the order the array holds at
    // this moment. tableGridDidMoveColumns stores it again under the same key once the move is
    // reported as done.
    saveColumnLayout();
    return true;
}

bool QVParticipantSearchViewController::tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) { return false; }

int QVParticipantSearchViewController::tableGridValidateDrop(QVTableGrid*, const QMimeData* data, qint64, qint64)
{
    // Dropped text is taken as a copy and changes nothing.
    return data && data->hasText() ? int(Qt::CopyAction) : int(Qt::IgnoreAction);
}

void QVParticipantSearchViewController::tableGridDidMoveColumns(const QVNotification&) { saveColumnLayout(); }

void QVParticipantSearchViewController::tableGridResizeColumnWithIndex(QVTableGrid*, qint64) { saveColumnLayout(); }

void QVParticipantSearchViewController::saveColumnLayout()
{
    QList<QVParticipantSearchModel::ColumnInfo> infos;
    // Title, width and tag come from the live column, but the alignment comes from the model's own
    // rule for the identifier.
    for (const auto& c : *m_columns)
        infos.append({c->identifier(), c->title(), c->currentWidth(),
                      QVParticipantSearchModel::alignmentOf(c->identifier()), c->colTag()});
    QVPreferenceManager::setPreferenceValue(QVParticipantSearchModel::layoutToStore(infos),
                                            QString::fromLatin1(QVParticipantSearchModel::kColumnsKey));
}

// ---------------------------------------------------------------- mouse, selection, sort, paging

void QVParticipantSearchViewController::tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event)
{
    // A click that hits no cell gives no value and is dropped.
    if (const auto cell = qv::ccassgrid::cellUnderMouse(*grid, event))
        clickCell(cell->first, cell->second);
}

void QVParticipantSearchViewController::clickCell(qint64 column, qint64 row)
{
    // With 20 rows only 0 to 19 pass; this also covers an empty list, where no row is valid.
    if (row < 0 || row >= qint64(m_model->dataArr().size()))
        return;
    const QString id = identifierOf(column);
    // The code and the name lead to the security's quote, the stake to its history window. A click
    // in another column opens nothing here.
    if (id == u"shareCode" || id == u"shareName")
        m_model->jumpToStockQuery(int(row));
    else if (id == u"stake")
        m_model->showHistoryWindow(int(row));
}

void QVParticipantSearchViewController::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    // The row count goes along so that the helper can tell real rows from the space below them.
    qv::ccassgrid::selectRowUnderMouse(*grid, event, qint64(m_model->dataArr().size()));
}

// Turns a selection change in the grid into one notice to the delegate, however the selection came
// about. Changes that bring no new row are filtered out first.
void QVParticipantSearchViewController::tableGridDidChangeSelection(const QVNotification&)
{
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    // An emptied selection leaves m_selectRow as it was, which is what lets reselectRow restore
    // the row later.
    if (rows.empty())
        return;
    const qint64 row = *rows.begin();
    // The last test stops the selection made by reselectRow from being reported as a new choice.
    if (row < 0 || row >= qint64(m_model->dataArr().size()) || row == m_selectRow)
        return;
    // The row is stored before the delegate is called, so a further change report for it during
    // that call is ignored.
    m_selectRow = row;
    if (auto* d = m_delegate.get())
        d->participantVcSelectStock(m_model->selectedStockOfRow(int(row)));
}

void QVParticipantSearchViewController::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    qv::ccassgrid::markSortedColumn(*grid, *m_columns, clicked);
}

void QVParticipantSearchViewController::tableGridSortDescriptorsDidChange(QVTableGrid* grid,
                                                                          const QList<QVSortDescriptor>&, qint64)
{
    // The grid's current descriptors are read, not the list passed in, and only the first of them
    // decides the order.
    if (grid->sortDescriptors().isEmpty())
        return;
    const QVSortDescriptor& first = grid->sortDescriptors().first();
    // A descriptor with its ascending flag set sorts descending.
    m_model->setSort(first.key(), first.ascending());
    // The highlight returns to the same row number, whichever security the new order puts there.
    reselectRow();
}

void QVParticipantSearchViewController::gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget*)
{
    // The visible bottom within 50 points of the end of the content.
    const QScrollBar* bar = grid->verticalScrollBar();
    // With a maximum of 1000, a value of 950 gives -50 and loads, while 949 does not. When
    // everything fits, value and maximum are both 0 and the test passes too.
    if (bar->value() - bar->maximum() >= -50)
        m_model->loadMoreData();
}

// ---------------------------------------------------------------- date

void QVParticipantSearchViewController::datePickerBtnClick()
{
    // The calendar opens on the date the button shows, read back from its title; a title that
    // gives no valid date opens it on today.
    QDate shown = QVParticipantSearchModel::dateOfText(m_dateBtn->title());
    if (!shown.isValid())
        shown = m_today();
    qv::ccassgrid::popUpCalendarUnder(m_calendar, m_calendarWindow, this, window(),
                                      QSize(kCalendarWidth, kCalendarHeight), true, *m_dateBtn, shown);
}

void QVParticipantSearchViewController::didSelectDate(const QDate& date, const QString&) { pickDate(date); }

void QVParticipantSearchViewController::pickDate(const QDate& date)
{
    // The model judges the date against the server's today and its verdict decides what happens to
    // the calendar. No rows are refreshed here: that comes through the reload handler.
    switch (m_model->pickDate(date, m_today())) {
    case QVParticipantSearchModel::PickResult::TooEarly:
        if (m_alert)
            m_alert(QVLocalizedString("仅支持查询最近12个月的数据。"));
        // The calendar stays open after the message, so the user can pick another day at once.
        return;
    case QVParticipantSearchModel::PickResult::Accepted:
        // An accepted date can also come from a direct call with no calendar open, hence the
        // check.
        if (m_calendarWindow)
            m_calendarWindow->popDownWindow();
        return;
    case QVParticipantSearchModel::PickResult::Ignored:
        return;
    }
}

// ---------------------------------------------------------------- search box

std::optional<QRect> QVParticipantSearchViewController::frameForSearchView(QVSearchViewController*)
{
    // A y equal to the height is the first point below the search bar, so the list opens directly
    // under it, in screen coordinates.
    const QPoint lowerLeft = m_searchBgView->mapToGlobal(QPoint(0, m_searchBgView->height()));
    return QRect(lowerLeft, QSize(250, 225));
}

void QVParticipantSearchViewController::searchViewSelectParticipant(QVSearchViewController*,
                                                                    const std::optional<QVParticipantModel>& participant)
{
    // An empty choice leaves the present participant in place.
    if (participant)
        setParticipant(*participant);
}

void QVParticipantSearchViewController::searchViewResignFirstResponse(QVSearchViewController*)
{
    // After the field has finished with its own editing: an unfinished search text never stays.
    QTimer::singleShot(0, this, [this] {
        // The label is read when the timer fires, so a participant chosen in the meantime is the
        // one shown. As this view is the timer's context, the call is dropped if the view is
        // destroyed first.
        m_searchVc->setCurrentText(QVParticipantSearchModel::participantLabel(m_model->participant()));
    });
}

// ---------------------------------------------------------------- layout and frames

void QVParticipantSearchViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width();
    // The 24 points are the two side margins of 12; a view narrower than that gives the bar zero
    // width.
    m_searchBgView->setGeometry(12, 10, std::min(kSearchBarWidth, std::max(0, w - 24)), kSearchBarHeight);
    // One point is left free on each side, otherwise the field would cover the border drawn by its
    // parent.
    m_searchVc->setGeometry(1, 1, std::max(0, m_searchBgView->width() - 2), kSearchBarHeight - 2);
    // QRect's right() is the last point inside, so 1 is added to reach the true edge: a bar at 12
    // that is 200 wide has right() 211, and the caption starts at 212 + 16 = 228. The same
    // correction is made for bottom() and for the grid's right edge below.
    const int captionX = m_searchBgView->geometry().right() + 1 + 16;
    // The caption takes its whole text ("Holding date" is wider than "持股日期").
    const int captionWidth = std::max(60, m_dateLabel->fontMetrics().horizontalAdvance(m_dateLabel->text()) + 2);
    m_dateLabel->setGeometry(captionX, 10, captionWidth, kSearchBarHeight);
    m_dateBtn->setGeometry(captionX + captionWidth + 4, 11, 120, kSearchBarHeight - 2);
    // The grid: 12 points in, 10 points under the search bar, 12 above the bottom.
    const int gridTop = m_searchBgView->geometry().bottom() + 1 + 10;
    m_grid->setGeometry(12, gridTop, std::max(0, w - 24), std::max(0, height() - gridTop - 12));
    // The count: right edge on the grid's, centred on the caption.
    const int countWidth = 220;
    // Half of the 24-point height is taken off the caption's centre to centre the count on it.
    m_countLabel->setGeometry(m_grid->geometry().right() + 1 - countWidth, m_dateLabel->geometry().center().y() - 12,
                              countWidth, 24);
}

void QVParticipantSearchViewController::paintContent(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_trade_borderColor")), 1));
    // The frames are drawn on this view around its children, so they depend on the gaps that
    // resizeEvent leaves between them. Colours are looked up at each painting, so a new theme
    // shows with the next repaint.
    if (m_dateBtn)
        qv::ccassgrid::drawFrameAround(painter, *m_dateBtn);
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
    if (m_grid)
        qv::ccassgrid::drawFrameAround(painter, *m_grid);
}
