/*
 * Builds the picker's header, chip strip and scrolling strike list, and turns row clicks and chip
 * removals into changes of one selection list. setStrPriceArr stores the rows and the selection;
 * updateStriView must follow it, as that call builds the row views. Both kinds of edit pass
 * through QVOptPickerTickRule, and its outcome decides whether anything is refreshed. When a
 * change is to be reported, the chips are reloaded from the selection before the delegate hears of
 * it, so it finds the picker up to date.
 */
#include "analysis/volatility/QVOptAnaPricePickerView.h"

#include "analysis/model/volatility/QVOptPickerTickRule.h"
#include "analysis/volatility/QVOptAnaPriceSepaLineCellView.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "core/theme/QVAppFont.h"

QVOptAnaPricePickerView::QVOptAnaPricePickerView(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_titleLabel = new QVLabel(QVLocalizedString("已选"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    QFont big = m_titleLabel->font();
    qv::setFontPixels(big, 14);
    m_titleLabel->setFont(big);
    m_tipLabel = new QVLabel(QVLocalizedString("最多可添加6个"), this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    QFont small = m_tipLabel->font();
    qv::setFontPixels(small, 11);
    m_tipLabel->setFont(small);

    m_selView = new QVBaseView(this);
    m_selView->setObjectName(QStringLiteral("selView"));
    m_selView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_selPriceView = QVOptAnaSelPriceView::optAnaSelPriceView(m_selView);
    // Chip removals come back to the picker through optAnaSelPriceViewDeleteEvent.
    m_selPriceView->setDelegate(this);
    m_line = new QVBaseView(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));

    m_scrollView = new QVScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setNeedHiddenScroller(true);
    m_tableView = new QVBaseView;
    m_tableView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_scrollView->setDocumentView(m_tableView);
}

QVOptAnaPricePickerView::~QVOptAnaPricePickerView() = default;

void QVOptAnaPricePickerView::setStrPriceArr(const QList<std::shared_ptr<QVUsOptionModel>>& rows,
                                             const QList<std::shared_ptr<QVUsOptionModel>>& selected, qsizetype priceIdx)
{
    m_strikePriceArr = rows;
    m_priceIdx = priceIdx;
    m_selStrPriceMrr.clear();
    // Null entries are left out because sortSelection dereferences each element of this list.
    for (const auto& m : selected)
        if (m)
            m_selStrPriceMrr.append(m);
    m_selPriceView->setSelStrArr(selected);
    m_selPriceView->reloadData();
}

void QVOptAnaPricePickerView::updateStriView()
{
    if (m_strikePriceArr.isEmpty())
        return;
    // The rows come first: rebuildRows gives the document view its new height, and the scroll
    // offset is worked out for that list.
    rebuildRows();
    scrollToPriceRow();
    if (!m_selStrPriceMrr.isEmpty())
        reloadChips();
}

// Adds up the heights of the rows before r, a null model counting as a separator of 10. With
// strike rows of height H, the list strike, null, strike gives rowTop(2) = H + 10. Passing the
// list's size gives the height of the whole list, as resizeEvent does, and a larger r gives the
// same.
int QVOptAnaPricePickerView::rowTop(qsizetype r) const
{
    int y = 0;
    for (qsizetype i = 0; i < r && i < m_strikePriceArr.size(); ++i)
        y += m_strikePriceArr[i] ? QVOptAnaPricePickerCellView::kRowHeight : QVOptAnaPriceSepaLineCellView::kRowHeight;
    return y;
}

// Each strike row points at the flags inside its model, not at copies, so the result may be used
// only while those models live. Separators stay in as empty rows to keep the indexes equal to
// those of m_strikePriceArr.
QList<QVOptPickerRow> QVOptAnaPricePickerView::pickerRows() const
{
    QList<QVOptPickerRow> rows;
    rows.reserve(m_strikePriceArr.size());
    for (const auto& m : m_strikePriceArr)
        rows.append(m ? QVOptPickerRow{&m->selected, &m->enable} : QVOptPickerRow{});
    return rows;
}

void QVOptAnaPricePickerView::rebuildRows()
{
    // Old rows vanish at once but are destroyed later from the event loop, so a row whose own
    // event led here outlives its handler.
    for (QWidget* gone : std::as_const(m_rowViews)) {
        gone->hide();
        gone->deleteLater();
    }
    m_rowViews.clear();
    int y = 0;
    for (qsizetype r = 0; r < m_strikePriceArr.size(); ++r) {
        QWidget* view = nullptr;
        int h = 0;
        if (m_strikePriceArr[r]) {
            auto* cell = new QVOptAnaPricePickerCellView(m_tableView);
            cell->setObjectName(QStringLiteral("QVOptAnaPricePickerCellView"));
            cell->setDelegate(this);
            view = cell;
            h = QVOptAnaPricePickerCellView::kRowHeight;
        } else {
            view = new QVOptAnaPriceSepaLineCellView(m_tableView);
            view->setObjectName(QStringLiteral("QVOptAnaPriceSepaLineCellView"));
            h = QVOptAnaPriceSepaLineCellView::kRowHeight;
        }
        view->setGeometry(0, y, kWidth, h);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        view->show();
        m_rowViews.append(view);
        y += h;
    }
    m_tableView->resize(std::max(kWidth, m_scrollView->viewport()->width()), y);
    m_scrollView->setDocumentView(m_tableView);
    // The new cells have no title, tick or row number until this pass copies them from the models.
    reloadData();
}

void QVOptAnaPricePickerView::reloadData()
{
    // The row views stay (a click's own row is among them); only their state follows the models.
    for (qsizetype r = 0; r < m_rowViews.size() && r < m_strikePriceArr.size(); ++r) {
        const auto& model = m_strikePriceArr[r];
        auto* cell = qobject_cast<QVOptAnaPricePickerCellView*>(m_rowViews[r]);
        // The cast gives null for a separator view, so separators are passed over on either test.
        if (!model || !cell)
            continue;
        cell->setRow(r);
        cell->setEnable(model->enable);
        cell->setSelected(model->selected);
        cell->setTitle(model->strikePrice);
    }
}

// Scrolls no further than needed to show the price row whole. With a viewport 200 high, a
// separator from 290 to 300 moves an offset of 0 to 100, its bottom edge, and an offset of 300
// back to 290, its top edge. A row already in full view leaves the offset alone.
void QVOptAnaPricePickerView::scrollToPriceRow()
{
    if (m_priceIdx == kNoPriceIdx || m_priceIdx < 0 || m_priceIdx >= m_strikePriceArr.size())
        return;
    const int top = rowTop(m_priceIdx);
    const int bottom = top + (m_strikePriceArr[m_priceIdx] ? QVOptAnaPricePickerCellView::kRowHeight
                                                           : QVOptAnaPriceSepaLineCellView::kRowHeight);
    const int viewH = m_scrollView->viewport()->height();
    QPoint offset = m_scrollView->contentOffset();
    if (top < offset.y())
        offset.setY(top);
    else if (bottom > offset.y() + viewH)
        offset.setY(bottom - viewH);
    m_scrollView->setContentOffset(offset);
}

void QVOptAnaPricePickerView::reloadChips()
{
    m_selPriceView->setSelStrArr(m_selStrPriceMrr);
    m_selPriceView->reloadData();
}

void QVOptAnaPricePickerView::sortSelection()
{
    // Strikes are text, so they are compared as numbers; as strings "100" would come before "95".
    // Text that does not parse counts as 0, and equal strikes keep their order.
    std::stable_sort(m_selStrPriceMrr.begin(), m_selStrPriceMrr.end(), [](const auto& a, const auto& b) {
        return a->strikePrice.toFloat() < b->strikePrice.toFloat();
    });
}

void QVOptAnaPricePickerView::selectChangeAction()
{
    if (auto* d = m_delegate.get())
        d->priceViewDidSelectChanged(this, m_selStrPriceMrr);
}

void QVOptAnaPricePickerView::optAnaPriPickCellViewClickWithRow(QVOptAnaPricePickerCellView* cell, qsizetype row)
{
    // Separator rows have no model, so a click reported for one ends here, as does an index
    // outside the list.
    if (!cell || row < 0 || row >= m_strikePriceArr.size() || !m_strikePriceArr[row])
        return;
    const std::shared_ptr<QVUsOptionModel> model = m_strikePriceArr[row];
    const QVOptPickerOutcome out =
        QVOptPickerTickRule::click(pickerRows(), row, cell->selected(), model, m_selStrPriceMrr, m_leastSelCount);
    if (!out.report)
        return;
    if (out.reload)
        reloadData();
    // Sorting precedes both calls below, since the chips and the delegate take the list in the
    // order it has at that moment.
    sortSelection();
    reloadChips();
    selectChangeAction();
}

void QVOptAnaPricePickerView::optAnaSelPriceViewDeleteEvent(QVOptAnaSelPriceView* view,
                                                           const std::shared_ptr<QVUsOptionModel>& model)
{
    Q_UNUSED(view);
    // The chip has already cleared the model's selected flag when this runs. No sort follows, as
    // taking an entry out leaves the others in their order.
    const QVOptPickerOutcome out = QVOptPickerTickRule::remove(pickerRows(), model, m_selStrPriceMrr, m_leastSelCount);
    if (!out.report)
        return;
    reloadData();
    reloadChips();
    selectChangeAction();
}

void QVOptAnaPricePickerView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_titleLabel->adjustSize();
    m_titleLabel->move(10, 4);
    m_tipLabel->adjustSize();
    // QRect::right() is the last column inside the rectangle, hence the + 1 before the gap of 8. A
    // title 28 wide at x 10 has right() = 37, which puts the tip at 46.
    m_tipLabel->move(m_titleLabel->geometry().right() + 1 + 8, 6);
    // bottom() needs the same + 1. A title 17 high at y 4 ends at row 20, so the chips start at
    // 30, the line lies at 78 and the list begins at 79.
    const int selTop = m_titleLabel->geometry().bottom() + 1 + 9;
    m_selView->setGeometry(0, selTop, width(), 48);
    m_selPriceView->setGeometry(0, 0, width(), 48);
    m_line->setGeometry(0, selTop + 48, width(), 1);
    const int listTop = selTop + 49;
    m_scrollView->setGeometry(0, listTop, width(), std::max(0, height() - listTop));
    // The scroll view is sized first because its viewport's width is read here.
    m_tableView->resize(std::max(kWidth, m_scrollView->viewport()->width()), rowTop(m_strikePriceArr.size()));
}
