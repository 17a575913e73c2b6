/*
 * Keeps one chip widget per chosen strike, reusing the widgets between reloads, and hands a chip's
 * remove click on to its own delegate. setSelStrArr only stores the list, so reloadData has to
 * follow before the chips change.
 */
#include "analysis/volatility/QVOptAnaSelPriceView.h"

QVOptAnaSelPriceView::QVOptAnaSelPriceView(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
}

void QVOptAnaSelPriceView::reloadData()
{
    while (m_items.size() < m_selStrArr.size()) {
        auto* item = new QVOptAnaSelPriceViewItem(this);
        item->setObjectName(QStringLiteral("QVOptAnaSelPriceViewItem"));
        item->setDelegate(this);
        m_items.append(item);
    }
    // A chip may be removing itself from its own click: let it go after the event.
    while (m_items.size() > m_selStrArr.size()) {
        QVOptAnaSelPriceViewItem* gone = m_items.takeLast();
        gone->hide();
        gone->deleteLater();
    }
    // Both lists now have the same length, so one index serves both.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        m_items[i]->setModel(m_selStrArr[i]);
        m_items[i]->show();
    }
    layoutItems();
}

void QVOptAnaSelPriceView::optAnaSelPriceViewItemDeleteBtnClick(QVOptAnaSelPriceViewItem* item,
                                                               const std::shared_ptr<QVUsOptionModel>& model)
{
    Q_UNUSED(item);
    if (auto* d = m_delegate.get())
        d->optAnaSelPriceViewDeleteEvent(this, model);
}

void QVOptAnaSelPriceView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutItems();
}

void QVOptAnaSelPriceView::layoutItems()
{
    // At least one column, so a strip narrower than a chip does not divide by zero. At width 270
    // there are 3 per row: chip 4 goes to x 90, y 24, and six chips fill two rows, 48 high.
    const int perRow = std::max(1, width() / kItemSize.width());
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(int(i % perRow) * kItemSize.width(), int(i / perRow) * kItemSize.height(),
                                kItemSize.width(), kItemSize.height());
}
