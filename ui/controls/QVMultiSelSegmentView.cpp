/*
 * Shows a row of toggle buttons sized to their titles and offers those that do not fit in a menu
 * behind a more button. Clicks, menu choices, keys and calls from the owner end in turnOn or
 * turnOff, which keep m_selected, the button's look and the delegate in step. A button's tag gives
 * its index in m_arrBtn and m_widths, which run in parallel. reload replaces the buttons and
 * restores the earlier selection by title after a delay. Delegate calls may delete the bar, so
 * code that goes on after one checks a QPointer first.
 */
#include "ui/controls/QVMultiSelSegmentView.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <cmath>

QVMultiSelSegmentView::QVMultiSelSegmentView(const QStringList& titles, double segWidth, const Style& style,
                                             QVMultiSegmentViewDelegate* delegate, QWidget* parent)
    : QVBaseView(parent), m_segWidth(segWidth), m_delegate(delegate)
{
    auto& colors = QVClientConfig::shareClientConfig().colorConfiger();
    setBackgroundColor(style.backgroundColor.isSet() ? style.backgroundColor
                                                     : qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_font = style.font;
    if (style.font == QFont()) {
        m_font = font();
        qv::setFontPixels(m_font, 14);
    }
    m_defaultColor = style.fontColor.isSet() ? style.fontColor : qv::ThemeColor(qv::colorWithHexString(colors.txtMainColor()));
    m_selectColor = style.selectColor.isSet() ? style.selectColor
                                              : qv::ThemeColor(qv::colorWithHexString(colors.highlightColor()));
    m_selectBgColor = style.selectBackgroundColor;
    m_hoverColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over"));
    m_reselectTimer.setCallback([this] {
        // Emptied before selecting, because a delegate called from selectSegs may reload the bar,
        // and reload would take leftover indexes for items still waiting.
        const QList<int> indexes = std::exchange(m_pendingReselect, {});
        selectSegs(indexes, true);
    });

    // Tagged one past the last item: with three titles its index is 3, which turnOn and turnOff
    // reject, so the more button cannot be selected.
    m_btnMore = makeItem(QVLocalizedString("更多"), kItemTagBase + titles.size());
    m_btnMore->addTarget(this, [this](QVButton* b) { buttonMoreClick(b); });
    m_btnMore->hide();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QVButton* item = makeItem(titles[i], kItemTagBase + i);
        m_arrBtn.append(item);
        m_widths.append(itemWidth(item));
        m_totalBtnLength += m_widths.last();
    }
}

QVButton* QVMultiSelSegmentView::makeItem(const QString& title, qint64 tag)
{
    auto* item = new QVButton(title, QPixmap(), false, this);
    item->addTarget(this, [this](QVButton* b) { buttonDidClick(b); });
    item->setTitleColor(m_defaultColor);
    item->setFont(m_font);
    item->setDelegate(this);
    item->setTag(tag);
    item->setState(0);
    item->setSupportHover(true);
    item->setBackgroundColor(backgroundThemeColor());
    item->show();
    return item;
}

double QVMultiSelSegmentView::itemWidth(QVButton* item) const
{
    const QFontMetricsF metrics(item->lblTitle()->font());
    return metrics.boundingRect(QRectF(0, 0, 1000, 21), Qt::TextSingleLine, item->title()).width() + 20;
}

QList<int> QVMultiSelSegmentView::selectedIndexes() const
{
    QList<int> list = m_selected.values();
    std::sort(list.begin(), list.end());
    return list;
}

// Places the items from left to right and finds the first that has to go. If the total is within W
// + 5, everything is shown; otherwise an item needs 50 more to its right, room kept for the more
// button. Widths 60, 60, 60 with W = 150: 180 exceeds 155, item 0 reaches 110 and is shown, item 1
// reaches 170 and sets hideIdx to 1. With W = 175 the total of 180 just fits.
QVMultiSelSegmentView::Layout QVMultiSelSegmentView::computeLayout(const QList<double>& widths, double W)
{
    Layout out;
    double total = 0;
    for (double w : widths)
        total += w;
    const bool fits = total <= W + 5;
    double x = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const double w = widths[i];
        const double right = fits ? x + w : x + w + 50;
        const bool shown = right <= W + 5;
        if (!shown && out.hideIdx == kAllFit)
            out.hideIdx = i;
        out.x.append(static_cast<int>(std::trunc(x)));
        out.shown.append(shown);
        // Whole-pixel positions match the truncated widths layoutFrame sets, so neighbours meet
        // without gaps.
        x = std::trunc(x) + std::trunc(w);
    }
    out.moreShown = !fits;
    out.moreX = static_cast<int>(W) - kMoreWidth - 1;
    return out;
}

void QVMultiSelSegmentView::layoutFrame()
{
    const Layout layout = computeLayout(m_widths, width());
    m_hideIdx = layout.hideIdx;
    for (qsizetype i = 0; i < m_arrBtn.size(); ++i) {
        m_arrBtn[i]->setGeometry(layout.x[i], 0, static_cast<int>(std::trunc(m_widths[i])), height());
        m_arrBtn[i]->setVisible(layout.shown[i]);
    }
    m_btnMore->setVisible(layout.moreShown);
    if (layout.moreShown)
        qv::bringSubviewToFront(this, m_btnMore);
    if (m_hideIdx != kAllFit)
        m_btnMore->setGeometry(layout.moreX, 0, kMoreWidth, height());
}

void QVMultiSelSegmentView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // Layout runs from here only when the size differs from the last one seen; reload calls
    // layoutFrame itself, since new items leave the size unchanged.
    if (size() != m_currentSize) {
        m_currentSize = size();
        layoutFrame();
    }
}

void QVMultiSelSegmentView::turnOn(int index, bool report)
{
    // Repeats are dropped here, so the delegate hears about real changes and not about an item
    // already on.
    if (index < 0 || index >= m_arrBtn.size() || m_selected.contains(index))
        return;
    QVButton* item = m_arrBtn[index];
    item->setTitleColor(m_selectColor);
    item->setBackgroundColor(m_selectBgColor);
    item->setState(1);
    m_selected.insert(index);
    // Comes last: the selection is already up to date for the delegate, and nothing is touched
    // afterwards if it deletes the bar.
    if (report)
        if (auto* d = m_delegate.get())
            d->multiSegViewDidSelectedIndex(this, index);
}

void QVMultiSelSegmentView::turnOff(int index, bool report)
{
    if (index < 0 || index >= m_arrBtn.size() || !m_selected.contains(index))
        return;
    QVButton* item = m_arrBtn[index];
    item->setTitleColor(m_defaultColor);
    item->setBackgroundColor(backgroundThemeColor());
    item->setState(0);
    m_selected.remove(index);
    if (report)
        if (auto* d = m_delegate.get())
            d->multiSegViewDidDeselectedIndex(this, index);
}

void QVMultiSelSegmentView::selectSegs(const QList<int>& indexes, bool trigger)
{
    // Sorting a copy makes reports come in ascending order. With four items, {2, 0, 2, 9} turns on
    // 0 and 2, ignores the second 2 and logs 9.
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    QPointer<QVMultiSelSegmentView> self(this);
    for (int index : sorted) {
        if (index < 0 || index >= m_arrBtn.size()) {
            qCWarning(lcUi) << "multi-select bar: no item at index" << index;
            continue;
        }
        turnOn(index, trigger);
        if (!self)
            return;
    }
}

void QVMultiSelSegmentView::deselectSegs(const QList<int>& indexes, bool trigger)
{
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    QPointer<QVMultiSelSegmentView> self(this);
    for (int index : sorted) {
        if (index < 0 || index >= m_arrBtn.size()) {
            qCWarning(lcUi) << "multi-select bar: no item at index" << index;
            continue;
        }
        turnOff(index, trigger);
        if (!self)
            return;
    }
}

void QVMultiSelSegmentView::deselectAll(bool trigger)
{
    if (!m_selected.isEmpty())
        deselectSegs(selectedIndexes(), trigger);
}

void QVMultiSelSegmentView::buttonDidClick(QVButton* item)
{
    const int index = static_cast<int>(item->tag() - kItemTagBase);
    QPointer<QVMultiSelSegmentView> self(this);
    if (m_selected.contains(index))
        turnOff(index, true);
    else
        turnOn(index, true);
    if (!self)
        return;
    // turnOn and turnOff paint the plain state colour, so an item still under the mouse gets its
    // hover colour back here. A key press or menu choice with the cursor elsewhere keeps the state
    // colour.
    if (item->rect().contains(item->mapFromGlobal(QCursor::pos())) && m_hoverColor.isSet())
        item->setBackgroundColor(m_hoverColor);
}

QMenu* QVMultiSelSegmentView::prepareMoreMenu()
{
    if (m_hideIdx == kAllFit)
        return nullptr;
    if (!m_menuMore)
        m_menuMore = new QMenu(this);
    // Rebuilt at each opening, so titles and check marks follow the current bar; m_hideIdx comes
    // from the last layoutFrame.
    m_menuMore->clear();
    for (qsizetype i = m_hideIdx; i < m_arrBtn.size(); ++i) {
        QAction* action = m_menuMore->addAction(m_arrBtn[i]->title());
        action->setCheckable(true);
        action->setChecked(m_selected.contains(static_cast<int>(i)));
        action->setData(static_cast<int>(i));
        connect(action, &QAction::triggered, this, [this, i] { menuClick(static_cast<int>(i)); });
    }
    return m_menuMore;
}

void QVMultiSelSegmentView::buttonMoreClick(QVButton*)
{
    QMenu* menu = prepareMoreMenu();
    if (!menu)
        return;
    if (QWidget* w = window())
        w->activateWindow();
    setFocus();
    menu->popup(QCursor::pos());
}

void QVMultiSelSegmentView::menuClick(int index)
{
    // The index dates from when the menu was filled, and a reload since then may have left fewer
    // items.
    if (index >= 0 && index < m_arrBtn.size())
        buttonDidClick(m_arrBtn[index]);
}

// isSelected decides which entries appear in the bar, not which are on. With B on in a bar A, B, C
// and new entries A, B, D selected and C not, B is reported off, the new bar holds A, B, D, and
// index 1 is turned on and reported once the timer fires. Matching is by title, so two entries of
// the same name both come back on if one was on.
void QVMultiSelSegmentView::reload(const QList<QVMultiSelSegmentEntry>& entries)
{
    QStringList wasOn;
    // A reload before the last one's items were turned back on: those items were on too (their
    // pending indexes would name other items in the new bar).
    for (int index : std::exchange(m_pendingReselect, {}))
        if (index >= 0 && index < m_arrBtn.size())
            wasOn.append(m_arrBtn[index]->title());
    m_reselectTimer.stop();
    if (!m_selected.isEmpty()) {
        for (int index : selectedIndexes())
            wasOn.append(m_arrBtn[index]->title());
        QPointer<QVMultiSelSegmentView> self(this);
        deselectSegs(selectedIndexes(), true);
        if (!self)
            return;
    }
    // Deleted later rather than now, because a reload may be started by the delegate from inside
    // one of these buttons' clicks; hiding them covers the time until then.
    for (QVButton* item : std::as_const(m_arrBtn))
        item->deleteLater();
    for (QVButton* item : std::as_const(m_arrBtn))
        item->hide();
    m_arrBtn.clear();
    m_widths.clear();
    m_selected.clear();
    QStringList titles;
    for (const QVMultiSelSegmentEntry& e : entries)
        if (e.isSelected)
            titles.append(e.name);
    m_btnMore->setTag(kItemTagBase + titles.size());
    m_totalBtnLength = 0;
    QList<int> marked;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QVButton* item = makeItem(titles[i], kItemTagBase + i);
        m_arrBtn.append(item);
        if (wasOn.contains(titles[i]))
            marked.append(static_cast<int>(i));
        m_widths.append(itemWidth(item));
        m_totalBtnLength += m_widths.last();
    }
    m_keyIndex = -1;
    layoutFrame();
    if (!marked.isEmpty()) {
        m_pendingReselect = marked;
        m_reselectTimer.start(kReselectDelayMs);
    }
}

void QVMultiSelSegmentView::qvButtonMouseEntered(QVButton* button, QEvent*)
{
    if (m_hoverColor.isSet())
        button->setBackgroundColor(m_hoverColor);
}

void QVMultiSelSegmentView::qvButtonMouseExited(QVButton* button, QEvent*)
{
    button->setBackgroundColor(button->state() == 1 ? m_selectBgColor : backgroundThemeColor());
}

void QVMultiSelSegmentView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (focusPolicy() == Qt::NoFocus || m_arrBtn.isEmpty() || (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Space
                               && key != Qt::Key_Return && key != Qt::Key_Enter)) {
        QVBaseView::keyPressEvent(event);
        return;
    }
    event->accept();
    auto restore = [this](int index) {
        if (index >= 0 && index < m_arrBtn.size())
            qvButtonMouseExited(m_arrBtn[index], nullptr);
    };
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // From -1, nothing marked yet, Right gives 0 and Left gives -2, clamped to 0; at either
        // end the mark stays put.
        const int next = std::clamp(m_keyIndex + (key == Qt::Key_Left ? -1 : 1), 0, int(m_arrBtn.size()) - 1);
        // Restored before marking, so that at an end, where both are the same item, the hover
        // colour wins.
        restore(m_keyIndex);
        m_keyIndex = next;
        qvButtonMouseEntered(m_arrBtn[next], nullptr);
        return;
    }
    // With no item marked, Space and Return are accepted but do nothing.
    if (m_keyIndex >= 0 && m_keyIndex < m_arrBtn.size())
        buttonDidClick(m_arrBtn[m_keyIndex]);
}
