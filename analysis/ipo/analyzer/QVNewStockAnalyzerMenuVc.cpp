/*
 * Turns the analyzer catalogue into a column of filter rows, and turns the state of those rows
 * into a list of picker conditions for the delegate. The two section lists feed buildColumn, which
 * fills the row lists and the identifier map that reporting, resetting and presets rely on.
 * Drop-down clicks, the reset button and presets go straight to handleConditonChangedEvent, while
 * a range edit is first compared with the last packed report. Placement is separate: resizeEvent
 * works from the row order and total height that buildColumn leaves behind.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyzerMenuVc.h"

#include "analysis/ipo/analyzer/QVNewStockAnalyHeaderView.h"
#include "analysis/model/ipo/QVNewStockAnalyzerConditions.h"
#include "core/base/QVLocalized.h"
#include "proto/screener.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

namespace {

QString analyzerMenuNameOrDashes(const QString& name) { return name.isEmpty() ? QStringLiteral("--") : name; }

} // namespace

QVNewStockAnalyzerMenuVc::QVNewStockAnalyzerMenuVc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerMenuVc"));
    // The catalogue is read once: the year list keeps the year of this moment.
    m_dropSectionArr = QVNewStockAnalyzerShareInfo::getDropSections();
    m_conditonSectionArr = QVNewStockAnalyzerShareInfo::getConditonSections();

    m_scrollView = new QVScrollView(this);
    m_scrollView->setHorizontalScrollerHidden(true);
    m_scrollContentView = new QWidget;
    m_scrollView->setDocumentView(m_scrollContentView);
    m_rightLineView = new QVBaseView(this);
    m_bottomBgView = new QVBaseView(this);
    m_bottomLineView = new QVBaseView(m_bottomBgView);
    m_resetBtn = new QVButton(m_bottomBgView);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_resetBtn->setTitle(QVLocalizedString("重置"));
    QFont f = m_resetBtn->font();
    qv::setFontPixels(f, 12);
    m_resetBtn->setFont(f);
    m_resetBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_resetBtn->setDefaultBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_R")));
    m_resetBtn->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_R")));
    m_resetBtn->addTarget(this, [this](QVButton*) { resetBtnClick(); });
    m_rightLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_bottomLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FundFlow_Line")));
    m_bottomBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    // Must come last: the rows are created inside m_scrollContentView from the two section lists
    // read above.
    buildColumn();
}

QVNewStockAnalyzerMenuVc::~QVNewStockAnalyzerMenuVc()
{
    // The rows are not deleted here, so they can still exist once this class's part of the object
    // is gone. Clearing their delegate keeps them from calling back into it.
    for (QVStrategyDropDrowMenuView* v : m_dropViews)
        v->setDelegate(nullptr);
    for (QVStrategyConditionTextFieldView* v : m_conditionViews)
        v->setDelegate(nullptr);
}

void QVNewStockAnalyzerMenuVc::buildColumn()
{
    for (const QVNewStockAnalyzerDropSection& s : m_dropSectionArr) {
        if (s.isSectionHeader) {
            auto* header = new QVNewStockAnalyHeaderView(m_scrollContentView);
            header->setTitle(analyzerMenuNameOrDashes(s.name));
            m_rows << header;
            continue;
        }
        // hasLetter counts only for multi-select sections: single gives 0, multi with letters 5,
        // multi without letters 1.
        const uint style = !s.isMulti ? 0u : s.hasLetter ? 5u : 1u;
        // first() must not be called on an empty list, so a section without items passes no
        // initial item.
        const std::optional<QVDropDownMenuItem> first =
            s.items.isEmpty() ? std::nullopt : std::optional<QVDropDownMenuItem>(s.items.first());
        auto* drop = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(style, first, s.identifier, analyzerMenuNameOrDashes(s.name),
                                                                       m_scrollContentView);
        drop->setDelegate(this);
        drop->setLeftTipStr(s.tipsText);
        drop->setMenuItems(s.items);
        m_dropViews << drop;
        // Drop-down and range rows share this map, and insert replaces an existing entry, so
        // identifiers have to be unique across both kinds for presets to reach the right row.
        m_viewMap.insert(s.identifier, drop);
        m_rows << drop;
    }
    // Tags number the range rows alone, starting at 1: a header followed by two conditions gives
    // tags 1 and 2.
    qint64 tag = 0;
    for (const QVNewStockAnalyzerConditionSection& s : m_conditonSectionArr) {
        if (s.header) {
            auto* header = new QVNewStockAnalyHeaderView(m_scrollContentView);
            header->setModel(s.header);
            m_rows << header;
            continue;
        }
        if (!s.condition)
            continue;
        auto* row = QVStrategyConditionTextFieldView::conditionTextFieldViewWithModel(s.condition, m_scrollContentView);
        row->setDelegate(this);
        row->setTag(++tag);
        m_conditionViews << row;
        m_viewMap.insert(s.condition->conditionId(), row);
        m_rows << row;
    }
    // Matches the placement in resizeEvent when each section has a row: with 3 rows the last one
    // starts at 10 + 2 * 34 = 78 and ends at 102, which is 3 * 34.
    m_scrollTotalHeight = double(m_dropSectionArr.size() + m_conditonSectionArr.size()) * (kRowHeight + kRowGap);
}

void QVNewStockAnalyzerMenuVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An unchanged size stops here, which also keeps the user's scroll position, since the layout
    // below ends by scrolling to the top.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    const int w = width(), h = height();
    m_rightLineView->setGeometry(w - 1, 0, 1, h);
    m_bottomBgView->setGeometry(0, h - kBottomHeight, w - 1, kBottomHeight);
    m_bottomLineView->setGeometry(0, 0, w - 1, 1);
    // Coordinates are relative to the bottom bar. At a width of 201 the button starts at (200 -
    // 80) / 2 = 60, and its top is at (50 - 26) / 2 = 12.
    m_resetBtn->setGeometry((w - 1 - 80) / 2, (kBottomHeight - 26) / 2, 80, 26);
    // The scroller gives up one pixel to the right line and the bottom 50 to the reset bar; below
    // that height it shrinks to 0 instead of going negative.
    m_scrollView->setGeometry(0, 0, w - 1, std::max(0, h - kBottomHeight));
    // The rows stack from the top; the document is at least as high as the scroller and the
    // column starts at its first rows.
    const int docHeight = int(std::max<double>(m_scrollView->height(), m_scrollTotalHeight));
    m_scrollContentView->resize(w - 1, docHeight);
    m_scrollView->setDocumentSize(QSize(w - 1, docHeight));
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setGeometry(0, kRowGap + i * (kRowHeight + kRowGap), w - 1, kRowHeight);
    m_scrollView->scrollToTop();
}

void QVNewStockAnalyzerMenuVc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The colour is looked up at each paint, so a repaint is enough to follow a theme change.
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVNewStockAnalyzerMenuVc::handleConditonChangedEvent()
{
    const QList<PickerConditionParam> params = packageConditionsParams();
    // The flag holds for one report. It is copied and cleared before the delegate runs, so a
    // report triggered from inside that call does not count as automatic too.
    const bool automatic = m_isAutoChange;
    m_isAutoChange = false;
    m_lastReported.clear();
    // Packs the report for the comparison in conditionTextViewValueDidChanged; both places must
    // build the bytes in the same way, one terminator after each condition.
    for (const PickerConditionParam& p : params)
        m_lastReported += QByteArray::fromStdString(p.SerializeAsString()) + '\x1e';
    m_hasReported = true;
    if (QVNewStockAnalyzerMenuVcDelegate* d = m_delegate.get())
        d->menuVcDidConditionChangedWithParams(params, m_changedViewIds, automatic);
}

QList<PickerConditionParam> QVNewStockAnalyzerMenuVc::packageConditionsParams()
{
    QList<PickerConditionParam> params;
    QStringList ids;
    // Drop-downs come first and range rows second, each in column order, so an unchanged state
    // yields the same sequence again. Identifiers and conditions are appended in pairs to keep
    // their indexes aligned.
    for (QVStrategyDropDrowMenuView* v : m_dropViews) {
        if (!v->hasChanged())
            continue;
        ids << v->viewID();
        params << QVNewStockAnalyzerConditions::dropParam(v->viewID(), v->selectItem(), v->mutiSelectItems());
    }
    for (QVStrategyConditionTextFieldView* v : m_conditionViews) {
        // The null test has to precede the dereferences below; a row without a model contributes
        // nothing.
        if (!v->model() || !v->conditonHasChanged())
            continue;
        ids << v->model()->conditionId();
        params << QVNewStockAnalyzerConditions::rangeParam(*v->model());
    }
    m_changedViewIds = ids;
    return params;
}

void QVNewStockAnalyzerMenuVc::resetContions()
{
    for (QVStrategyDropDrowMenuView* v : m_dropViews)
        v->resetDropView();
    for (QVStrategyConditionTextFieldView* v : m_conditionViews)
        v->resetConditons();
}

void QVNewStockAnalyzerMenuVc::resetBtnClick()
{
    // The delegate hears of the reset before the report that follows, so it can drop state tied to
    // the old conditions before new ones reach it.
    if (QVNewStockAnalyzerMenuVcDelegate* d = m_delegate.get())
        d->menuVcDidClickResetBtn();
    resetContions();
    handleConditonChangedEvent();
}

void QVNewStockAnalyzerMenuVc::filtrateWithConditionInfoes(const QList<QVNewStockAnalyzerPreset>& presets)
{
    // Rows that no preset names must end up cleared, not keep the user's earlier choice.
    resetContions();
    for (const QVNewStockAnalyzerPreset& preset : presets) {
        // An unknown identifier yields null; both casts then fail and the preset is skipped.
        QWidget* view = m_viewMap.value(preset.identifier);
        if (auto* drop = qobject_cast<QVStrategyDropDrowMenuView*>(view)) {
            QList<QVDropDownMenuItem> chosen;
            // Matches are collected in the order of the preset's ids, not the menu's. With ids 3,
            // 9, 1 and no item 9, the result is 3, 1, and a single-select row takes 3.
            for (const QString& id : preset.selectedItems)
                for (const QVDropDownMenuItem& item : drop->menuItems())
                    if (item.itemID() == id) {
                        chosen << item;
                        break;
                    }
            // Without a match the row stays as the reset left it.
            if (chosen.isEmpty())
                continue;
            if (drop->canMutiSelect())
                drop->updateSelectItems(chosen);
            else
                drop->updateSelectItem(chosen.first());
        } else if (auto* range = qobject_cast<QVStrategyConditionTextFieldView*>(view)) {
            range->setConditonViewWithStartStr(preset.valMin, preset.valMax);
        }
    }
    // Set directly before the report that consumes it, after the rows have been changed.
    m_isAutoChange = true;
    handleConditonChangedEvent();
}

void QVNewStockAnalyzerMenuVc::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*,
                                                                                const QVDropDownMenuItem&)
{
    // Unlike a range edit, a click reports even when the conditions equal those of the last
    // report.
    handleConditonChangedEvent();
}

void QVNewStockAnalyzerMenuVc::dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView*,
                                                                                const QList<QVDropDownMenuItem>&)
{
    handleConditonChangedEvent();
}

void QVNewStockAnalyzerMenuVc::conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView*,
                                                                const QVStrategyConditionModelPtr&)
{
    // A range row reports 0.2 s after every keystroke: keys typed faster than that report the
    // same bounds several times, and only the first of them screens again.
    const QList<PickerConditionParam> params = packageConditionsParams();
    QByteArray packed;
    for (const PickerConditionParam& p : params)
        packed += QByteArray::fromStdString(p.SerializeAsString()) + '\x1e';
    // m_hasReported separates "nothing reported yet" from "last report had no conditions", as
    // m_lastReported is empty in both cases.
    if (m_hasReported && packed == m_lastReported)
        return;
    handleConditonChangedEvent();
}

bool QVNewStockAnalyzerMenuVc::textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(
    QVStrategyConditionTextFieldView* view)
{
    if (!view || m_conditionViews.isEmpty())
        return false;
    // A row outside the list gives -1 and is refused, so the modulo below sees valid indexes only.
    const qsizetype at = m_conditionViews.indexOf(view);
    if (at < 0)
        return false;
    // Focus wraps around: with 3 rows, index 2 leads to (2 + 1) % 3 = 0, and a single row leads
    // back to itself.
    m_conditionViews.at((at + 1) % m_conditionViews.size())->becomeFirstResponder();
    return true;
}
