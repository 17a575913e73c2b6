/*
 * Joins a month calendar and a list of quick ranges into one picker in which a picked day and a
 * marked range exclude each other. The picker is the list's data source and the delegate of the
 * calendar, the list and the range cells, so a click travels from a cell's button through
 * sectionCellSelectChange to the picker's own delegate. m_selectIndexPath holds the marked row,
 * and markSelected changes it together with the cells' colours. updateUI takes the mark from the
 * model instead and reports nothing.
 */
#include "ui/strategy/QVStrategyDatePickView.h"

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "core/theme/QVAppFont.h"

#include <QFont>

namespace {
QFont rangeFont()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}
} // namespace

// ---------------------------------------------------------------- quick-range cell

QVStrategyDateRangeCell* QVStrategyDateRangeCell::cellWithModel(const QVDropDownMenuItem& item, QWidget* parent)
{
    return new QVStrategyDateRangeCell(item, parent);
}

QVStrategyDateRangeCell::QVStrategyDateRangeCell(const QVDropDownMenuItem& item, QWidget* parent)
    : QVSetionListCell(parent), m_model(item)
{
    m_titleBtn = new QVButton(this);
    m_titleBtn->setTitle(item.title());
    m_titleBtn->setFont(rangeFont());
    m_titleBtn->setSupportHover(true);
    m_titleBtn->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_titleBtn->setDefaultBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_titleBtn->setHoverBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
    // The index path is read at the click and not when the cell is built. With no delegate the
    // click does nothing.
    m_titleBtn->addTarget(this, [this](QVButton*) {
        if (QVStrategyDateRangeCellDelegate* d = m_delegate.get())
            d->sectionCellSelectChange(indexPath());
    });
    // Gives the title its first colours; the button has to exist by now, since setSelect uses it
    // unchecked.
    setSelect(false);
}

void QVStrategyDateRangeCell::setSelect(bool on)
{
    m_select = on;
    const qv::ThemeColor colour = qv::ThemeColor::named(on ? QStringLiteral("kTheme_t_focus") : QStringLiteral("kTheme_t_main"));
    m_titleBtn->setTitleColor(colour);
    // Hover gets the same title colour, so pointing at a range changes its background but not its
    // text.
    m_titleBtn->setHoverTitleColor(colour);
}

void QVStrategyDateRangeCell::resizeEvent(QResizeEvent* event)
{
    QVSetionListCell::resizeEvent(event);
    m_titleBtn->setGeometry(rect());
}

// ---------------------------------------------------------------- the picker

QVStrategyDatePickView::QVStrategyDatePickView(const QVStrategyConditionModelPtr& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("QVStrategyDatePickView"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* bg = new QVBaseView(this);
    bg->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    bg->setObjectName(QStringLiteral("datePickBackground"));
    bg->lower();
    m_calenderView = new QVCalenderView(this);
    m_calenderView->setNeedDesArea(false);
    m_calenderView->setDelegate(this);
    auto* line = new QVBaseView(this);
    line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_line = line;
    m_dateRangeView = new QVSetionListView(this);
    m_dateRangeView->setDatasource(this);
    m_dateRangeView->setDelegate(this);
    resize(kWidth, kHeight);
    // Loading has to follow setDatasource, since the row count and the cells come from there.
    m_dateRangeView->reloadListView();
    // The first quick range starts as the chosen one.
    if (m_model && !m_model->conditionItems().isEmpty())
        markSelected(QVSectionIndexPath::indexPathForRowInSection(0, 0));
}

QVStrategyDatePickView::~QVStrategyDatePickView()
{
    // The calendar is a child widget that the QWidget base deletes after this body has run;
    // without a delegate it can no longer call a picker that is partly gone.
    m_calenderView->setDelegate(nullptr);
}

void QVStrategyDatePickView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (auto* bg = findChild<QVBaseView*>(QStringLiteral("datePickBackground"), Qt::FindDirectChildrenOnly))
        bg->setGeometry(rect());
    m_calenderView->setGeometry(0, 0, kCalendarWidth, height());
    m_line->setGeometry(kCalendarWidth, 0, 1, height());
    // At the full width the list gets 360 - 250 - 1 = 109 pixels; a picker narrower than 251 gives
    // it zero instead of a negative width.
    m_dateRangeView->setGeometry(kCalendarWidth + 1, 0, std::max(0, width() - kCalendarWidth - 1), height());
}

// Null when the list has no cell for the row or one of another type, so callers test the result.
QVStrategyDateRangeCell* QVStrategyDatePickView::rangeCell(int row) const
{
    return qobject_cast<QVStrategyDateRangeCell*>(
        m_dateRangeView->cellWithIndexPath(QVSectionIndexPath::indexPathForRowInSection(row, 0)));
}

// The old row is unmarked before the new one is marked, so marking the same row again leaves it
// lit. The path is stored even when there is no cell to colour, and a cell built later takes its
// state from it.
void QVStrategyDatePickView::markSelected(const std::optional<QVSectionIndexPath>& path)
{
    if (m_selectIndexPath)
        if (QVStrategyDateRangeCell* cell = rangeCell(m_selectIndexPath->row))
            cell->setSelect(false);
    m_selectIndexPath = path;
    if (path)
        if (QVStrategyDateRangeCell* cell = rangeCell(path->row))
            cell->setSelect(true);
}

void QVStrategyDatePickView::updateUI()
{
    // Stays empty when there is no model, nothing is chosen or the chosen ID is not among the
    // ranges; markSelected then removes the mark.
    std::optional<QVSectionIndexPath> found;
    if (m_model && !m_model->selectArr().isEmpty()) {
        const QString id = m_model->selectArr().first().itemID();
        const auto& items = m_model->conditionItems();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i].itemID() == id) {
                found = QVSectionIndexPath::indexPathForRowInSection(int(i), 0);
                break;
            }
    }
    markSelected(found);
}

void QVStrategyDatePickView::setCalenderCurrentDate(const QDate& date)
{
    // A null or impossible date leaves the calendar as it was.
    if (!date.isValid())
        return;
    m_calenderView->setDate(date);
    m_calenderView->setSelectedDate(date);
}

int QVStrategyDatePickView::setionListViewNumberOfRowInSection(QVSetionListView*, int)
{
    return m_model ? int(m_model->conditionItems().size()) : 0;
}

QVSetionListCell* QVStrategyDatePickView::setionListViewCellForRowAtIndexPath(QVSetionListView*,
                                                                               const QVSectionIndexPath& path)
{
    if (!m_model || path.row < 0 || path.row >= m_model->conditionItems().size())
        return nullptr;
    auto* cell = QVStrategyDateRangeCell::cellWithModel(m_model->conditionItems()[path.row]);
    cell->setDelegate(this);
    // The state comes from the stored path, so the mark survives a reload of the list.
    cell->setSelect(m_selectIndexPath && *m_selectIndexPath == path);
    return cell;
}

std::optional<double> QVStrategyDatePickView::setionListViewHeightForRowAtIndexPath(QVSetionListView*,
                                                                                     const QVSectionIndexPath&)
{
    return kRowHeight;
}

void QVStrategyDatePickView::sectionCellSelectChange(const QVSectionIndexPath& path)
{
    // A repeated click on the marked range is not reported. Once a day has been picked the mark is
    // gone, and the same range can be chosen and reported again.
    if (m_selectIndexPath && *m_selectIndexPath == path)
        return;
    if (!m_model || path.row < 0 || path.row >= m_model->conditionItems().size())
        return;
    markSelected(path);
    if (QVStrategyDatePickViewDelegate* d = m_delegate.get())
        d->datePickViewDidSelectDateRangeItem(this, m_model->conditionItems()[path.row]);
}

void QVStrategyDatePickView::didSelectDate(const QDate& date, const QString&)
{
    // The mark goes first, so a delegate that reads selectIndexPath during the call already finds
    // it empty.
    markSelected(std::nullopt);
    if (QVStrategyDatePickViewDelegate* d = m_delegate.get())
        d->datePickViewDidSelectDate(this, date);
}
