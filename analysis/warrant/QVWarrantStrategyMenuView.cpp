/*
 * Shows the screening conditions held in m_state as a stack of drop-downs and range rows, and
 * carries the user's edits back into it. Choices travel as indexes into each drop-down's item
 * list, while a range row shares its model with the state and writes its bounds there itself.
 * Calls from the owner change the state first and then the widgets, without notify; the widgets'
 * delegate callbacks end in notify. The enabled rows are kept in a list of their own, numbered for
 * moving the focus.
 */
#include "analysis/warrant/QVWarrantStrategyMenuView.h"

#include "data/security/QVStockItem.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QResizeEvent>

QVWarrantStrategyMenuView::QVWarrantStrategyMenuView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVWarrantStrategyMenuView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    for (const QVWarrantMenuState::Choice& c : m_state.choices()) {
        // value() gives a default-constructed item when the index lies outside the list, for
        // example when a menu has no items yet.
        const QVDropDownMenuItem defaultItem = c.row.items.value(c.defaultIndex);
        auto* drop = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(c.isMulti() ? 1 : 0, defaultItem, c.row.rowId,
                                                                       c.row.name, this);
        drop->setLeftTipStr(c.row.tipText);
        drop->setDelegate(this);
        drop->setMenuItems(c.row.items);
        m_dropViews << drop;
    }
    // These are provisional numbers over all rows; configMenuViewWithHasBS numbers the enabled
    // ones again. Until it has run, m_enabledRows is empty and no row passes the focus on.
    int tag = 1;
    for (const QVStrategyConditionModelPtr& model : m_state.rows()) {
        auto* row = QVStrategyConditionTextFieldView::conditionTextFieldViewWithModel(model, this);
        row->setDelegate(this);
        row->setProperty("tag", tag++);
        m_rows << row;
    }
    layoutRows();
}

// The child widgets are deleted by the QWidget base destructor, after m_state and the lists are
// gone. Clearing their delegates first keeps a late callback from reaching this half-destroyed
// object.
QVWarrantStrategyMenuView::~QVWarrantStrategyMenuView()
{
    for (QVStrategyDropDrowMenuView* drop : std::as_const(m_dropViews))
        drop->setDelegate(nullptr);
    for (QVStrategyConditionTextFieldView* row : std::as_const(m_rows))
        row->setDelegate(nullptr);
}

QVStrategyDropDrowMenuView* QVWarrantStrategyMenuView::dropView(const QString& key) const
{
    for (QVStrategyDropDrowMenuView* drop : m_dropViews)
        if (drop->viewID() == key)
            return drop;
    return nullptr;
}

QVStrategyConditionTextFieldView* QVWarrantStrategyMenuView::rowView(const QString& conditionId) const
{
    for (QVStrategyConditionTextFieldView* row : m_rows)
        if (row->model() && row->model()->conditionId() == conditionId)
            return row;
    return nullptr;
}

// Mirrors the stacking in layoutRows: one gap on top, then each row with the gap below it. For 21
// rows that is 10 + 21 * (22 + 10) = 682. Change both together.
int QVWarrantStrategyMenuView::contentHeight() const
{
    const int n = int(m_dropViews.size() + m_rows.size());
    return kRowGap + n * (kRowHeight + kRowGap);
}

void QVWarrantStrategyMenuView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutRows();
}

void QVWarrantStrategyMenuView::layoutRows()
{
    int y = kRowGap;
    for (QVStrategyDropDrowMenuView* drop : std::as_const(m_dropViews)) {
        drop->setGeometry(0, y, width(), kRowHeight);
        y += kRowHeight + kRowGap;
    }
    for (QVStrategyConditionTextFieldView* row : std::as_const(m_rows)) {
        row->setGeometry(0, y, width(), kRowHeight);
        y += kRowHeight + kRowGap;
    }
}

// Numbers the enabled rows without holes, so that tag t sits at index t - 1 of m_enabledRows. With
// rows A, B and C and B switched off, A gets 1 and C gets 2. A disabled row keeps its former tag,
// which has no meaning while it is off.
void QVWarrantStrategyMenuView::configMenuViewWithHasBS(bool hasBS, bool hasCB, bool hasInside)
{
    const QStringList enabled = m_state.configWithTypes(hasBS, hasCB, hasInside);
    m_enabledRows.clear();
    int tag = 1;
    for (QVStrategyConditionTextFieldView* row : std::as_const(m_rows)) {
        const bool on = enabled.contains(row->model()->conditionId());
        row->setEnable(on);
        if (on) {
            row->setProperty("tag", tag++);
            m_enabledRows << row;
        }
    }
}

// The stock and the warrant types come in as arguments because they are chosen outside this
// column; m_state adds the conditions.
QJsonObject QVWarrantStrategyMenuView::packageCloudSynParamWithStock(const QVStockItem& stock,
                                                                    const QStringList& warrantTypes) const
{
    return m_state.packagePlan(stock.securityCode(), stock.name(), warrantTypes);
}

void QVWarrantStrategyMenuView::configMenuViewWithCloudDict(const QJsonObject& plan)
{
    m_state.applyPlan(plan);
    showState();
}

// The key is ignored: whatever it says, the value goes to the status choice.
void QVWarrantStrategyMenuView::configStatusDropViewWithKey(const QString&, const QString& value)
{
    m_state.configStatus(value);
    showState();
}

void QVWarrantStrategyMenuView::setConditionTfViewWithKey(const QString& key, const QString& minStr, const QString& maxStr)
{
    // An unknown or empty key is dropped before the state is touched, which also makes the second
    // rowView call sure to find its row.
    if (key.isEmpty() || !rowView(key))
        return;
    m_state.setRowBounds(key, minStr, maxStr);
    rowView(key)->setConditonViewWithStartStr(minStr, maxStr);
}

// The state and the widgets are each put back to their own defaults, without going through
// showState. The delegate is not told, so the owner decides whether to screen again.
void QVWarrantStrategyMenuView::resetMenuView()
{
    m_state.reset();
    for (QVStrategyDropDrowMenuView* drop : std::as_const(m_dropViews))
        drop->resetDropView();
    for (QVStrategyConditionTextFieldView* row : std::as_const(m_rows))
        row->resetConditons();
}

void QVWarrantStrategyMenuView::reloadIssuerData()
{
    m_state.reloadIssuers(QVStrategyShareInfo::warrantIssuerItems());
    if (QVStrategyDropDrowMenuView* drop = dropView(QStringLiteral("issuers"))) {
        // The items are read back from the state, not from the share info, because selections are
        // indexes into the state's list and the menu must show that same list.
        drop->setMenuItems(m_state.choice(QStringLiteral("issuers"))->row.items);
        drop->resetDropView();
    }
}

// Carries the whole state to the widgets after a plan or a status was applied. It only reads
// m_state, so it can be run again at will.
void QVWarrantStrategyMenuView::showState()
{
    for (const QVWarrantMenuState::Choice& c : m_state.choices()) {
        QVStrategyDropDrowMenuView* drop = dropView(c.row.rowId);
        if (!drop)
            continue;
        if (!c.isMulti()) {
            // A single choice without a selection leaves its drop-down as it stands.
            if (!c.selected.isEmpty())
                drop->updateSelectItem(c.row.items.value(c.selected.first()));
            continue;
        }
        // A multiple choice that equals its default is shown through the reset, so the drop-down
        // presents its default state instead of a list of picked items.
        if (!c.differsFromDefault()) {
            drop->resetDropView();
            continue;
        }
        QList<QVDropDownMenuItem> items;
        for (int i : c.selected)
            items << c.row.items.value(i);
        drop->updateSelectItems(items);
    }
    for (QVStrategyConditionTextFieldView* row : std::as_const(m_rows))
        row->setConditonViewWithStartStr(row->model()->minStr(), row->model()->maxStr());
}

void QVWarrantStrategyMenuView::notify()
{
    if (QVWarrantStrategyMenuViewDelegate* d = m_delegate.get())
        d->warrantStrategyMenuViewConditionsDidChanged(this);
}

// Turns the clicked item into its index, the form in which the state keeps choices. An item not in
// the list leaves the selection alone, but the delegate is still told.
void QVWarrantStrategyMenuView::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                                                const QVDropDownMenuItem& item)
{
    QVWarrantMenuState::Choice* c = m_state.choice(view->viewID());
    if (!c)
        return;
    const int at = int(c->row.items.indexOf(item));
    if (at >= 0)
        m_state.select(view->viewID(), {at});
    notify();
}

void QVWarrantStrategyMenuView::dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView* view,
                                                                                const QList<QVDropDownMenuItem>& items)
{
    QVWarrantMenuState::Choice* c = m_state.choice(view->viewID());
    if (!c)
        return;
    // Items missing from the state's list are skipped, and the rest keep the order in which the
    // drop-down reported them. An empty list is passed on as an empty selection.
    QList<int> chosen;
    for (const QVDropDownMenuItem& item : items) {
        const int at = int(c->row.items.indexOf(item));
        if (at >= 0)
            chosen << at;
    }
    m_state.select(view->viewID(), chosen);
    notify();
}

void QVWarrantStrategyMenuView::conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView*,
                                                                 const QVStrategyConditionModelPtr&)
{
    // The row wrote its bounds into the shared model.
    notify();
}

bool QVWarrantStrategyMenuView::textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(
    QVStrategyConditionTextFieldView* view)
{
    // Tags count from 1, while the position that comes back is used as an index from 0.
    const int tag = view->property("tag").toInt();
    const int next = m_state.nextFocusPosition(tag);
    // Guards the lookup below, including the case of no enabled rows. False tells the row that the
    // focus was not handed on here.
    if (next < 0 || next >= m_enabledRows.size())
        return false;
    m_enabledRows.at(next)->becomeFirstResponder();
    return true;
}
