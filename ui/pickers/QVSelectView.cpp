/*
 * Shows a list of options as tabs in a scrolling strip, repeats it in a drop-down menu and stores
 * the index of the choice. Tab presses, arrow keys and menu entries end in choose, which marks the
 * models, redraws the tabs and then tells the delegate; selectItem does the same silently. A new
 * option list needs reloadData, the one place that refills the menu, while reloadItems only brings
 * the tabs in line with the models. Tab, menu entry and model are matched by position alone.
 */
#include "ui/pickers/QVSelectView.h"

#include "core/base/QVLogging.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/pickers/QVSelectCollectionViewItem.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QVariantAnimation>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

QVSelectView::QVSelectView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_tColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    m_tFocColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus"));
    m_tFont = font();
    qv::setFontPixels(m_tFont, 12);
    m_scrollView = new QVScrollView(this);
    m_scrollView->setNeedHiddenScroller(true);
    m_strip = new QWidget;
    m_scrollView->setDocumentView(m_strip);
    // Scrolling moves the strip under the viewport, and this filter turns each move or resize into
    // a fresh check of which tabs are cut.
    m_strip->installEventFilter(this);
    m_expandBtn = new QVButton(this);
    m_expandBtn->setObjectName(QStringLiteral("expandBtn"));
    const QPixmap fold = qv::skinImage(QStringLiteral("QVStock_fold_down"));
    m_expandBtn->setImage(fold);
    m_expandBtn->setHoverImage(fold);
    m_expandBtn->addTarget(this, [this](QVButton*) { expandBtnClick(); });
    // The labels hold colours written by reloadItems, so it has to run again with the new theme;
    // the menu entries carry no theme colour and are left alone.
    qv::followTheme(this, [this] {
        const QPixmap image = qv::skinImage(QStringLiteral("QVStock_fold_down"));
        m_expandBtn->setImage(image);
        m_expandBtn->setHoverImage(image);
        reloadItems();
    });
}

QVSelectView::~QVSelectView() = default;

QVSelectView* QVSelectView::selectView(QWidget* parent)
{
    return new QVSelectView(parent);
}

QMenu* QVSelectView::expandMenu()
{
    if (!m_expandMenu)
        m_expandMenu = new QMenu(this);
    return m_expandMenu;
}

void QVSelectView::setBgColor(const qv::ThemeColor& color)
{
    if (!color.isSet())
        return;
    m_bgColor = color;
    m_scrollView->setBackgroundColor(color.color());
    update();
}

QSize QVSelectView::sizeForItem(int index) const
{
    if (index < 0 || index >= m_modelArr.size())
        return {0, kOptionHeight};
    const QVSelectModelPtr& model = m_modelArr[index];
    // A null model or title still gets a tab of bare padding, so the positions after it keep
    // matching their indexes.
    if (!model || model->title().isNull())
        return {kTitlePadding, kOptionHeight};
    const QFontMetricsF metrics(m_tFont);
    // Text is measured as wrapped at 300, which keeps a title of many words from making an endless
    // tab. The width is rounded up so the text is not cut: 41.2 gives 42, and with the padding of
    // 23 a tab 65 wide.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 300, 1e9), Qt::TextWordWrap, model->title());
    return {int(std::ceil(bounds.width())) + kTitlePadding, kOptionHeight};
}

void QVSelectView::reloadData()
{
    reloadItems();
    QMenu* menu = expandMenu();
    // Clearing deletes the actions the menu owns, and their connections go with them, so repeated
    // reloads do not pile up handlers.
    menu->clear();
    for (int i = 0; i < m_modelArr.size(); ++i) {
        const QVSelectModelPtr& model = m_modelArr[i];
        QAction* action = menu->addAction(model ? model->title() : QString());
        // The index travels with the action; expandBtnClick and menuItemSelect both read it back
        // to find the option.
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, action] { menuItemSelect(action); });
    }
}

void QVSelectView::reloadItems()
{
    // Existing tabs are reused and only the surplus or shortfall at the end is deleted or made, so
    // a change of choice creates no widgets.
    while (m_items.size() > size_t(m_modelArr.size())) {
        delete m_items.back();
        m_items.pop_back();
    }
    while (m_items.size() < size_t(m_modelArr.size())) {
        auto* item = new QVSelectCollectionViewItem(m_strip);
        item->installEventFilter(this);
        // A child added to a parent that is already on screen stays hidden until shown.
        item->show();
        m_items.push_back(item);
    }
    for (int i = 0; i < m_modelArr.size(); ++i) {
        const QVSelectModelPtr& model = m_modelArr[i];
        QVLabel* label = m_items[size_t(i)]->titleLabel();
        label->setFont(m_tFont);
        label->setText(model ? model->title() : QString());
        label->setTextColor(model && model->selected() ? m_tFocColor : m_tColor);
    }
    layoutStrip();
}

QRect QVSelectView::itemFrame(int index) const
{
    // Tabs lie side by side without gaps: widths of 60 and 70 put the third tab at x = 130. In a
    // strip 30 high, a tab of 20 starts at y = 5.
    int x = 0;
    for (int i = 0; i < index && i < m_modelArr.size(); ++i)
        x += sizeForItem(i).width();
    const QSize size = sizeForItem(index);
    const int h = m_scrollView->contentsRect().height();
    return {x, std::max(0, (h - size.height()) / 2), size.width(), size.height()};
}

void QVSelectView::layoutStrip()
{
    const int rightMargin = m_dropHidden ? 0 : kButtonMargin;
    m_scrollView->setGeometry(0, 0, std::max(0, width() - rightMargin), height());
    // The button is centred in the margin: at a width of 300 the strip ends at 276 and the button
    // starts at 278. With the button hidden the margin is 0 and the strip takes the full width.
    m_expandBtn->setGeometry(width() - rightMargin + (kButtonMargin - kButtonWidth) / 2, (height() - kButtonWidth) / 2,
                             kButtonWidth, kButtonWidth);
    m_expandBtn->setVisible(!m_dropHidden);
    int x = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const QRect frame = itemFrame(int(i));
        m_items[i]->setGeometry(frame);
        // QRect::right() is left + width - 1, so one is added to get the edge where the next tab
        // begins.
        x = frame.right() + 1;
    }
    m_strip->resize(x, m_scrollView->contentsRect().height());
    showWholeItems();
}

void QVSelectView::showWholeItems()
{
    // A tab cut by the strip's edge would show part of its date ("2027/01/2" of 2027/01/29): it
    // waits, hidden, until a scroll brings it in whole. When not one fits whole, all show.
    const QRect port = m_scrollView->viewport()->rect();
    // Tab frames are in strip coordinates, and the strip's position shifts them into the viewport.
    // With the strip at -50, a tab from 40 to 100 lands at -10 and counts as cut. Hidden tabs keep
    // their geometry, so they can be tested again.
    const auto whole = [&](const QVSelectCollectionViewItem* item) {
        return port.contains(QRect(item->geometry().topLeft() + m_strip->pos(), item->size()));
    };
    const bool any = std::any_of(m_items.cbegin(), m_items.cend(), whole);
    for (QVSelectCollectionViewItem* item : m_items)
        item->setVisible(!any || whole(item));
}

void QVSelectView::markSelected(int index)
{
    // The flags are set on the shared models, so whoever else holds them sees the change. An index
    // that matches no option clears them all.
    for (int i = 0; i < m_modelArr.size(); ++i)
        if (m_modelArr[i])
            m_modelArr[i]->setSelected(i == index);
}

void QVSelectView::selectItem(int index)
{
    // A bad index is logged but not rejected: the marks are cleared and the index is stored all
    // the same, so keyPressEvent has to cope with a choice past the end.
    if (index < 0 || index >= m_modelArr.size())
        qCWarning(lcUi) << "select view: no option at index" << index << "- none chosen";
    markSelected(index);
    reloadItems();
    m_selIndex = index;
}

void QVSelectView::hiddenDropBtn()
{
    m_dropHidden = true;
    // The menu is only hidden if it exists; expandMenu() would create one just to hide it.
    if (m_expandMenu)
        m_expandMenu->hide();
    layoutStrip();
}

void QVSelectView::scrollToItem(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    const QRect frame = itemFrame(index);
    const int visible = m_scrollView->contentsRect().width();
    QPoint offset = m_scrollView->contentOffset();
    // Scrolls by the shortfall only. With 276 visible at offset 0, a tab from 250 to 320 moves the
    // offset to 44; a tab already in full view leaves it unchanged.
    if (frame.right() + 1 > offset.x() + visible)
        offset.setX(frame.right() + 1 - visible);
    else if (frame.left() < offset.x())
        offset.setX(frame.left());
    m_scrollView->setContentOffset(offset);
}

void QVSelectView::scrollToItemAtTrailingEdge(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    // The option's right edge meets the strip's right edge, as far as the strip reaches.
    const QRect frame = itemFrame(index);
    const int visible = m_scrollView->contentsRect().width();
    // The lower bound of 0 covers a strip shorter than the visible part and keeps the range valid
    // for std::clamp. With a strip of 600 and 276 visible, offsets run from 0 to 324, and a tab
    // ending at 200 stays at 0.
    const int widest = std::max(0, m_strip->width() - visible);
    const QPoint from = m_scrollView->contentOffset();
    const QPoint to(std::clamp(frame.right() + 1 - visible, 0, widest), from.y());
    // The strip glides there in 0.1 s; a new choice starts from wherever the last one had got.
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    if (from == to)
        return;
    if (!m_scrollAnimation) {
        m_scrollAnimation = new QVariantAnimation(this);
        m_scrollAnimation->setDuration(kScrollAnimationMs);
        m_scrollAnimation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { m_scrollView->setContentOffset(v.toPoint()); });
    }
    m_scrollAnimation->setStartValue(from);
    m_scrollAnimation->setEndValue(to);
    m_scrollAnimation->start();
}

void QVSelectView::choose(int index)
{
    // Index, marks and tabs are all updated before the delegate is called, so a delegate that asks
    // for selIndexPath gets the new choice.
    m_selIndex = index;
    markSelected(index);
    reloadItems();
    if (auto* d = m_delegate.get())
        d->selectViewSelectChanged(this, index);
}

void QVSelectView::expandBtnClick()
{
    if (m_dropHidden)
        return;
    QMenu* menu = expandMenu();
    // Only the chosen entry carries a mark; the others show none (no empty boxes).
    for (QAction* action : menu->actions()) {
        // With no choice stored the index is -1, which matches no entry, so no mark appears.
        const bool chosen = action->data().toInt() == m_selIndex;
        action->setCheckable(chosen);
        action->setChecked(chosen);
    }
    const QSize menuSize = menu->sizeHint();
    menu->popup(mapToGlobal(QPoint(width() - menuSize.width(), height() + 5)));
}

void QVSelectView::menuItemSelect(QAction* item)
{
    if (!item)
        return;
    const int tag = item->data().toInt();
    // Triggering a checkable action toggles it, so picking the chosen entry again would remove its
    // mark. It is put back, and neither the scroll nor the delegate call happens.
    if (tag == m_selIndex) {
        item->setChecked(true);
        return;
    }
    scrollToItemAtTrailingEdge(tag);
    choose(tag);
}

void QVSelectView::didSelectItem(int index)
{
    // Unlike a menu entry, the tab already chosen goes through choose again and the delegate is
    // told again.
    if (index < 0 || index >= m_modelArr.size()) {
        qCWarning(lcUi) << "select view: no option at index" << index;
        return;
    }
    choose(index);
}

QList<QVSelectCollectionViewItem*> QVSelectView::items() const
{
    return QList<QVSelectCollectionViewItem*>(m_items.begin(), m_items.end());
}

void QVSelectView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStrip();
}

void QVSelectView::keyPressEvent(QKeyEvent* event)
{
    const int count = int(m_modelArr.size());
    int target = -1;
    // Left stops at the first option and Right at the last. With nothing chosen (-1), either key
    // picks option 0.
    if (event->key() == Qt::Key_Left)
        target = m_selIndex > 0 && m_selIndex < count ? m_selIndex - 1 : (m_selIndex < 0 && count ? 0 : -1);
    else if (event->key() == Qt::Key_Right)
        target = m_selIndex + 1 < count ? m_selIndex + 1 : -1;
    else {
        QWidget::keyPressEvent(event);
        return;
    }
    // A stored index past the end counts as standing after the last option: with 7 stored and 3
    // options, Left picks 2 and Right does nothing.
    if (m_selIndex >= count && count > 0 && event->key() == Qt::Key_Left)
        target = count - 1;
    if (target >= 0 && target != m_selIndex) {
        scrollToItem(target);
        choose(target);
    }
    // The key is consumed even at either end, so it does not reach the parent widget.
    event->accept();
}

bool QVSelectView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        showWholeItems();
    // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == watched) {
                didSelectItem(int(i));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QVSelectView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Also colours the margin under the button, which the scroll view does not cover.
    if (m_bgColor.isSet())
        painter.fillRect(rect(), m_bgColor.color());
}
