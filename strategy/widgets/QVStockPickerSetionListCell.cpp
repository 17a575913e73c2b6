/*
 * Connects the input controls of the stock picker's conditions to their models. The first cell
 * holds one condition and shows it either as a text field view or as a drop-down; the second holds
 * a set of technical conditions repeated over several tabs, with one row of drop-downs serving
 * them all. In both, a choice is written into the condition model first and the delegate is told
 * afterwards, so a listener reads current data. For the tabs, the list changedModels of each tab
 * is the record of what is set, and the tab titles, the restored choices and the reported list are
 * all drawn from it.
 */
#include "strategy/widgets/QVStockPickerSetionListCell.h"
#include "core/theme/QVAppFont.h"

#include <QFont>

// ---------------------------------------------------------------- one condition

QVStockPickerSetionListCell* QVStockPickerSetionListCell::cellWithType(uint type, QWidget* parent)
{
    return new QVStockPickerSetionListCell(type, parent);
}

QVStockPickerSetionListCell::QVStockPickerSetionListCell(uint type, QWidget* parent)
    : QVSetionListCell(parent), m_type(type)
{
    setObjectName(QStringLiteral("QVStockPickerSetionListCell"));
    // The type decides once which of the two views is made. The other methods test which one
    // exists instead of looking at the type again, so there must be exactly one.
    if (type == QVStrategyConditionModel::NumberRange || type == QVStrategyConditionModel::DateRange) {
        m_textFieldView = QVStrategyConditionTextFieldView::conditionTextFieldViewWithType(type, this);
        m_textFieldView->setDelegate(this);
    } else {
        m_dropView = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(type == QVStrategyConditionModel::MultiChoice ? 1 : 0, this);
        m_dropView->setDropBtnRightMargin(10);
        m_dropView->setDelegate(this);
    }
}

void QVStockPickerSetionListCell::resizeEvent(QResizeEvent* event)
{
    QVSetionListCell::resizeEvent(event);
    if (m_textFieldView)
        m_textFieldView->setGeometry(rect());
    if (m_dropView)
        m_dropView->setGeometry(rect());
}

void QVStockPickerSetionListCell::setModel(const QVStrategyConditionModelPtr& model)
{
    // A null model is ignored and the cell stays bound to the one it had.
    if (!model)
        return;
    // The cell keeps the pointer it was given, so later choices are written into the caller's own
    // model.
    m_model = model;
    if (m_textFieldView)
        m_textFieldView->setModel(model);
    else
        setDropViewWithModel(m_dropView, model);
}

void QVStockPickerSetionListCell::setDropViewWithModel(QVStrategyDropDrowMenuView* drop,
                                                       const QVStrategyConditionModelPtr& model)
{
    if (!drop || !model)
        return;
    drop->setDropViewID(model->conditionId());
    drop->setLeftTipStr(model->tipText());
    drop->setViewTitle(model->name().isEmpty() ? QStringLiteral("") : model->name());
    drop->updateMenuItems(model->conditionItems());
    // The first item's title serves as the default text. It is set before the stored choice is
    // brought back below, so that it cannot overwrite a restored title.
    if (!model->conditionItems().isEmpty())
        drop->setMenuTitle(model->conditionItems().first().title());
    const auto& chosen = model->selectArr();
    if (chosen.isEmpty())
        return;
    // The model's own condition type decides here how the stored choice is restored, not the type
    // the cell was made with.
    switch (model->conditionType()) {
    case QVStrategyConditionModel::SingleChoice: drop->updateSelectItem(chosen.first()); break;
    case QVStrategyConditionModel::MultiChoice:
        // Boxes all cleared keep the last subset in the model while it stands for all again:
        // only a choice still in force comes back.
        if (model->hasChanged())
            drop->updateSelectItems(chosen);
        break;
    case QVStrategyConditionModel::TwoLevelChoice:
        // Both levels are needed: a first choice stored without a second one is not restored.
        if (!model->selectSecondArr().isEmpty())
            drop->updateSelectItemSecondItem(chosen.first(), model->selectSecondArr().first());
        break;
    default: break;
    }
}

bool QVStockPickerSetionListCell::conditionChanged() const
{
    // The answer comes from the control, not from the model's own changed flag.
    if (m_textFieldView)
        return m_textFieldView->conditonHasChanged();
    return m_dropView && m_dropView->hasChanged();
}

bool QVStockPickerSetionListCell::textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(
    QVStrategyConditionTextFieldView*)
{
    // True means that a delegate was there to be asked; what it did with the request is not looked
    // at.
    if (QVStockPickerSetionListCellDelegate* d = m_delegate.get()) {
        d->cellViewShouldLetNextViewBecomeFirstResponderWithModel(this, m_model);
        return true;
    }
    return false;
}

void QVStockPickerSetionListCell::conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView*,
                                                                   const QVStrategyConditionModelPtr& model)
{
    QVStockPickerSetionListCellDelegate* d = m_delegate.get();
    // Without a delegate that declares it handles this event, the condition is not marked as
    // checked either.
    if (!d || !d->handlesConditionTextViewValueDidChanged())
        return;
    // A null model skips the mark only; the delegate is still told.
    if (model)
        model->setChecked(true);
    d->cellViewConditionTextViewValueDidChanged(this);
}

void QVStockPickerSetionListCell::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* drop,
                                                                                 const QVDropDownMenuItem& item)
{
    if (!m_model)
        return;
    // The choice and the changed flag are stored before the delegate is looked at, so they are
    // kept even when nobody listens. The checked mark is different: it is set only for a delegate
    // that handles the change.
    m_model->setSelectArr({item});
    m_model->setHasChanged(drop->hasChanged());
    QVStockPickerSetionListCellDelegate* d = m_delegate.get();
    if (!d || !d->handlesConditionChanged())
        return;
    m_model->setChecked(true);
    d->cellViewConditionChanged(this, m_model);
}

void QVStockPickerSetionListCell::dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView* drop,
                                                                                 const QList<QVDropDownMenuItem>& items)
{
    if (!m_model)
        return;
    // An empty choice (every box cleared) stands for all and keeps the stored choice.
    if (!items.isEmpty())
        m_model->setSelectArr(items);
    // Taken from the drop-down even when the stored choice was left alone. This flag is how
    // setDropViewWithModel later tells a choice in force from a leftover one: with A and B stored
    // and then all boxes cleared, selectArr still holds A and B.
    m_model->setHasChanged(drop->hasChanged());
    if (QVStockPickerSetionListCellDelegate* d = m_delegate.get())
        d->cellViewConditionChanged(this, m_model);
}

// ---------------------------------------------------------------- technical conditions

QVStockPickerTechniqueSectionCell* QVStockPickerTechniqueSectionCell::stockPickerTechniqueCellWithModel(
    const std::shared_ptr<QVStockPickerTechniqueCellModel>& model, QWidget* parent)
{
    return new QVStockPickerTechniqueSectionCell(model, parent);
}

QVStockPickerTechniqueSectionCell::QVStockPickerTechniqueSectionCell(
    const std::shared_ptr<QVStockPickerTechniqueCellModel>& model, QWidget* parent)
    : QVSetionListCell(parent), m_model(model)
{
    setObjectName(QStringLiteral("QVStockPickerTechniqueSectionCell"));
    // Has to run before the selection below, since it creates the segment view.
    setupUI();
    // With three tabs or more the third one is selected at the start; with fewer, the first stays
    // current.
    if (m_model && m_model->tabModels().size() >= 3)
        m_segmentView->selectSegment(2, true);
}

// Gives the tab's title followed by the number of conditions set in it: a title T with two set
// reads "T(2)", with none just "T". It needs a model; the callers reach it only when there is one.
QString QVStockPickerTechniqueSectionCell::tabTitle(int index) const
{
    const auto& tabs = m_model->tabModels();
    if (index < 0 || index >= tabs.size())
        return {};
    const auto& tab = tabs[index];
    const qsizetype n = tab->changedModels().size();
    return n > 0 ? QStringLiteral("%1(%2)").arg(tab->tabTitle()).arg(n) : tab->tabTitle();
}

void QVStockPickerTechniqueSectionCell::setupUI()
{
    m_currentIndex = 0;
    QStringList titles;
    if (m_model)
        for (int i = 0; i < m_model->tabModels().size(); ++i)
            titles << tabTitle(i);
    QVSegmentView::Style style;
    qv::setFontPixels(style.font, 12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    style.borderColor = QColor(Qt::transparent);
    style.isAdaptiveSize = true;
    style.superViewSize = QSizeF(270, kTabHeight);
    style.marginWidth = 10;
    m_segmentView = new QVSegmentView(titles, style, this, this);
    // The segment view is made before this return, so resizeEvent can rely on it even when there
    // are no tabs.
    if (!m_model || m_model->tabModels().isEmpty())
        return;
    // The drop-downs are made once, from the first tab, and reused for every tab;
    // segmentViewDidSelectIndex refills them. Their number and styles therefore come from the
    // first tab's conditions.
    for (const QVStrategyConditionModelPtr& condition : m_model->tabModels().first()->menuModels()) {
        auto* drop = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(
            condition->conditionType() == QVStrategyConditionModel::TwoLevelChoice ? 6 : 0, this);
        setDropViewWithModel(drop, condition);
        drop->setDropBtnRightMargin(10);
        // Set after the filling, so that nothing the filling does can reach this cell as a user's
        // choice.
        drop->setDelegate(this);
        m_dropViews << drop;
    }
}

void QVStockPickerTechniqueSectionCell::resizeEvent(QResizeEvent* event)
{
    QVSetionListCell::resizeEvent(event);
    m_segmentView->setGeometry(14, 0, std::max(0, width() - 14), kTabHeight);
    // The drop-downs are stacked under the tab bar in creation order: the third one starts at
    // kTabHeight + 2 * kRowHeight.
    int y = kTabHeight;
    for (QVStrategyDropDrowMenuView* drop : m_dropViews) {
        drop->setGeometry(0, y, width(), kRowHeight);
        y += kRowHeight;
    }
}

QVStockPickerTechniqueTabModelPtr QVStockPickerTechniqueSectionCell::currentTab() const
{
    // Null stands for no model or an index outside the tabs, and the callers test for it.
    if (!m_model || m_currentIndex < 0 || m_currentIndex >= m_model->tabModels().size())
        return nullptr;
    return m_model->tabModels()[m_currentIndex];
}

QVStrategyConditionModels QVStockPickerTechniqueSectionCell::getCurrentConditions() const
{
    const auto tab = currentTab();
    return tab ? tab->menuModels() : QVStrategyConditionModels();
}

void QVStockPickerTechniqueSectionCell::setDropViewWithModel(QVStrategyDropDrowMenuView* drop,
                                                             const QVStrategyConditionModelPtr& model)
{
    // Unlike the single-condition cell's method of this name, this one sets up the items and the
    // default title only. The stored choice is applied by segmentViewDidSelectIndex, from the
    // tab's changedModels.
    if (!drop || !model)
        return;
    drop->setLeftTipStr(model->tipText());
    drop->setDropViewID(model->conditionId());
    drop->setViewTitle(model->name().isEmpty() ? QStringLiteral("") : model->name());
    drop->updateMenuItems(model->conditionItems());
    if (!model->conditionItems().isEmpty())
        drop->setMenuTitle(model->conditionItems().first().title());
}

void QVStockPickerTechniqueSectionCell::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    // Selecting the current tab again does nothing, so its drop-downs are not reset and refilled.
    if (index == m_currentIndex || !m_model || index < 0 || index >= m_model->tabModels().size())
        return;
    m_currentIndex = index;
    const auto tab = currentTab();
    const QVStrategyConditionModels& models = tab->menuModels();
    for (int i = 0; i < m_dropViews.size(); ++i) {
        QVStrategyDropDrowMenuView* drop = m_dropViews[i];
        // The same control showed another tab's condition a moment ago, so it is reset before it
        // is filled for the new one.
        drop->resetDropView();
        // Every cycle carries the first cycle's conditions in the same order; a shorter one
        // leaves the rest of the drop-downs at their defaults.
        if (i >= models.size())
            continue;
        setDropViewWithModel(drop, models[i]);
        for (const QVStrategyConditionModelPtr& set : tab->changedModels()) {
            // Conditions are matched by id, as changedModels is in the order the user set them and
            // not in the order of the drop-downs. An empty choice is passed over because first()
            // needs at least one item.
            if (set->conditionId() != drop->viewID() || set->selectArr().isEmpty())
                continue;
            if (drop->style() == 6 && !set->selectSecondArr().isEmpty()) {
                const QVDropDownMenuItem& first = set->selectArr().first();
                const QVDropDownMenuItem& second = set->selectSecondArr().first();
                drop->updateSelectItemSecondItem(first, second);
                // Replaces the title after the selection is restored, in the same form a click
                // gives it: a second item titled X under a first item with id 5 reads "X(5)".
                drop->setMenuTitle(QStringLiteral("%1(%2)").arg(second.title(), first.itemID()));
            } else {
                drop->updateSelectItem(set->selectArr().first());
            }
            // A condition stands at most once in changedModels as workingModelFor fills it, so the
            // search can end at the first match.
            break;
        }
    }
}

// Brings the current tab's changedModels in line with the drop-down and returns the model
// concerned. A first choice off the default appends the model, a second one finds it there, and a
// return to the default removes it, so the count in the tab title goes 1, 1, then none. Null means
// that there is no tab, that nothing was set and nothing is, or that no condition has the
// drop-down's id.
QVStrategyConditionModelPtr QVStockPickerTechniqueSectionCell::workingModelFor(QVStrategyDropDrowMenuView* drop)
{
    const auto tab = currentTab();
    if (!tab)
        return nullptr;
    QVStrategyConditionModels& working = tab->changedModels();
    for (qsizetype i = 0; i < working.size(); ++i) {
        if (working[i]->conditionId() != drop->viewID())
            continue;
        // Relies on the drop-down having taken in the click already, so that hasChanged describes
        // the new choice.
        if (!drop->hasChanged()) {
            // Back to the default: the condition is no longer set in this cycle.
            const QVStrategyConditionModelPtr found = working[i];
            // The pointer was copied first because the removal destroys the list's own slot. The
            // removed model is still returned, with its old choice in it, which is why the callers
            // test hasChanged again before they write.
            working.removeAt(i);
            return found;
        }
        return working[i];
    }
    if (!drop->hasChanged())
        return nullptr;
    for (const QVStrategyConditionModelPtr& m : tab->menuModels())
        if (m->conditionId() == drop->viewID()) {
            m->setChecked(true);
            // The tab's own model goes into the list, not a copy, so a choice written to it is
            // seen through menuModels as well.
            working.append(m);
            return m;
        }
    return nullptr;
}

void QVStockPickerTechniqueSectionCell::updateCurrentTabTitle()
{
    m_segmentView->updateTitle(tabTitle(m_currentIndex), m_currentIndex);
}

void QVStockPickerTechniqueSectionCell::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* drop,
                                                                                       const QVDropDownMenuItem& item)
{
    const QVStrategyConditionModelPtr model = workingModelFor(drop);
    // Back at the default the model has just left the list, and its stored choice is not
    // overwritten with the default item.
    if (drop->hasChanged() && model)
        model->setSelectArr({item});
    // Has to follow workingModelFor, which may have changed the number shown in the title.
    updateCurrentTabTitle();
    handleConditionChanged();
}

void QVStockPickerTechniqueSectionCell::dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(
    QVStrategyDropDrowMenuView* drop, const QVDropDownMenuItem& first, const QVDropDownMenuItem& second)
{
    // The title joins both levels, the second item's title with the first item's id in brackets,
    // and is set whether or not the choice differs from the default.
    drop->setMenuTitle(QStringLiteral("%1(%2)").arg(second.title(), first.itemID()));
    const QVStrategyConditionModelPtr model = workingModelFor(drop);
    if (drop->hasChanged() && model) {
        model->setSelectArr({first});
        model->setSelectSecondArr({second});
    }
    updateCurrentTabTitle();
    handleConditionChanged();
}

// Reports the whole set of conditions in force over all tabs, not just the one that changed: tabs
// with 1, 0 and 2 set give a list of 3, in tab order. When the last one is taken back the delegate
// gets an empty list.
void QVStockPickerTechniqueSectionCell::handleConditionChanged()
{
    QVStrategyConditionModels all;
    if (m_model)
        for (const QVStockPickerTechniqueTabModelPtr& tab : m_model->tabModels())
            for (const QVStrategyConditionModelPtr& m : tab->changedModels()) {
                // Marks each condition with its tab's id, since in the flat list the same
                // condition can appear once for each tab.
                m->setTempStr(tab->tabId());
                all.append(m);
            }
    if (QVStockPickerTechniqueSectionCellDelegate* d = m_delegate.get())
        d->pickerTechniqueCellConditionChanged(this, all);
}
