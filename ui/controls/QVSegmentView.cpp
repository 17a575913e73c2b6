/*
 * Builds a row of buttons, keeps one of them selected and tells a delegate about changes. Clicks,
 * selectSeg() and the arrow keys end in buttonDidClick(), which passes a new index to
 * selectSegment() with reporting on; owners can also call selectSegment() directly and leave the
 * delegate out. The button's tag carries its index, so lookups go from index to tag and clicks
 * from tag to index. Layout has two exclusive modes: equal shares follow each resize, while
 * adaptive frames depend on titles, images and the reference size in the style, not on the
 * widget's own width.
 */
#include "ui/controls/QVSegmentView.h"

#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPointer>

#include <cmath>

namespace {
QColor configColor(const QString& (QVColorConfiger::*field)() const)
{
    // Takes a pointer to one of the configuration's getters, so the same helper parses whichever
    // colour string the caller names.
    return qv::colorWithHexString((QVClientConfig::shareClientConfig().colorConfiger().*field)());
}
} // namespace

// Resolves each unset style value to a default, then creates the items. Item 0 starts out
// selected, matching the initial m_currentIndex of 0, and the delegate is not told about it.
QVSegmentView::QVSegmentView(const QStringList& titles, const Style& style, QVSegmentViewDelegate* delegate,
                             QWidget* parent)
    : QVBaseView(parent), m_delegate(delegate)
{
    setBackgroundColor(style.backgroundColor.isSet() ? style.backgroundColor
                                                     : qv::ThemeColor(qv::colorWithHexString(QStringLiteral("#090c10"))));
    m_font = style.font;
    // A font equal to a default-constructed QFont counts as unset; the widget's own font is then
    // used at a fixed pixel size.
    if (style.font == QFont()) {
        m_font = font();
        qv::setFontPixels(m_font, 14);
    }
    m_defaultColor = style.fontColor.isSet() ? style.fontColor : qv::ThemeColor(QColor(Qt::white));
    m_selectColor = style.selectColor.isSet() ? style.selectColor : qv::ThemeColor(QColor(Qt::black));
    m_selectBgColor = style.selectBackgroundColor.isSet() ? style.selectBackgroundColor
                                                          : qv::ThemeColor(configColor(&QVColorConfiger::yellowColor));
    m_borderColor = style.borderColor.isSet() ? style.borderColor
                                              : qv::ThemeColor(configColor(&QVColorConfiger::txtMainColor));
    m_borderWidth = style.borderWidth > 0 ? style.borderWidth : 0.5;
    m_images = style.images;
    m_selImgs = style.selectedImages;
    m_isAdaptiveSize = style.isAdaptiveSize;
    m_superViewSize = style.superViewSize;
    m_marginWidth = style.marginWidth;
    m_count = static_cast<int>(titles.size());
    // keyPressEvent() ignores the arrows under this policy, so an owner who wants keyboard
    // selection has to set another one.
    setFocusPolicy(Qt::NoFocus);

    for (int i = 0; i < m_count; ++i) {
        QPixmap image = imageAt(m_images, i);
        // Item 0 is created selected, so it takes its selected image at once if such a list was
        // given.
        if (i == 0 && !m_selImgs.isEmpty())
            image = imageAt(m_selImgs, 0);
        auto* item = new QVButton(titles[i], image, true, this);
        item->addTarget(this, [this](QVButton* b) { buttonDidClick(b); });
        item->setFont(m_font);
        item->setDelegate(this);
        item->setTag(kItemTagBase + i);
        item->setState(0);
        if (i == 0) {
            item->setTitleColor(m_selectColor);
            item->setBackgroundColor(m_selectBgColor);
            item->setState(1);
        } else {
            item->setTitleColor(m_defaultColor);
        }
        item->setTitle(titles[i]);
    }
    // Adaptive frames need no widget size and can be set here; equal shares wait for the first
    // resizeEvent().
    adaptiveLayout();
}

// Gives a null pixmap for an index past the list or an empty name, so image lists may be shorter
// than the titles.
QPixmap QVSegmentView::imageAt(const QStringList& names, int index) const
{
    if (index < 0 || index >= names.size() || names[index].isEmpty())
        return {};
    return qv::skinImage(names[index]);
}

// Null for an index outside 0..count-1. adaptiveLayout() relies on this to end its loop.
QVButton* QVSegmentView::buttonWithIndex(int index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return qobject_cast<QVButton*>(viewWithTag(kItemTagBase + index));
}

// Places items left to right, each starting where the truncated frame before it ends, so
// neighbours touch without gaps. With margin 10, no images and texts 40.6 and 30.2 wide, the
// widths 50.6 and 40.2 become 50 and 40, at x 0 and 50.
QList<QRect> QVSegmentView::adaptiveFrames(const QList<QSizeF>& textSizes, const QList<double>& imageWidths,
                                           const QSizeF& superViewSize, double marginWidth)
{
    QList<QRect> frames;
    double x = 0;
    for (qsizetype i = 0; i < textSizes.size(); ++i) {
        double width = textSizes[i].width() + marginWidth + imageWidths.value(i, 0);
        // An item with no text, image or margin still gets 10 points, so it does not vanish.
        if (width == 0)
            width = 10;
        const double y = (superViewSize.height() - textSizes[i].height()) * 0.5;
        const QRect frame(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)),
                          static_cast<int>(std::trunc(width)), static_cast<int>(std::trunc(superViewSize.height())));
        frames.append(frame);
        x = frame.x() + frame.width();
    }
    return frames;
}

void QVSegmentView::adaptiveLayout()
{
    if (!m_isAdaptiveSize)
        return;
    const QFontMetricsF metrics(m_font);
    QList<QSizeF> sizes;
    QList<double> imageWidths;
    QList<QVButton*> items;
    for (int i = 0; QVButton* item = buttonWithIndex(i); ++i) {
        // Titles are measured in a box 200 wide and practically unlimited in height, so longer
        // ones wrap at word boundaries and are measured as several lines.
        const QRectF box = metrics.boundingRect(QRectF(0, 0, 200, 1e6), Qt::TextWordWrap, item->title());
        // An empty title has no box to measure; the font's line height stands in so that the
        // vertical placement still works.
        sizes.append(item->title().isEmpty() ? QSizeF(0, metrics.height()) : box.size());
        imageWidths.append(i < m_images.size() && item->imgView() ? item->imgView()->width() : 0);
        items.append(item);
    }
    const QList<QRect> frames = adaptiveFrames(sizes, imageWidths, m_superViewSize, m_marginWidth);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setGeometry(frames[i]);
}

// Rounds the edges rather than the widths, so the items cover the bar exactly. At width 100 with 3
// items the edges are 0, 33, 67 and 100, giving widths of 33, 34 and 33.
void QVSegmentView::layoutEqual()
{
    if (m_isAdaptiveSize || m_count == 0)
        return;
    const double w = double(width()) / m_count;
    for (int i = 0; i < m_count; ++i) {
        QVButton* item = buttonWithIndex(i);
        const int left = static_cast<int>(std::lround(i * w));
        const int right = i == m_count - 1 ? width() : static_cast<int>(std::lround((i + 1) * w));
        item->setGeometry(left, 0, right - left, height());
    }
}

void QVSegmentView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutEqual();
}

void QVSegmentView::updateTitle(const QString& title, int index)
{
    QVButton* item = buttonWithIndex(index);
    if (!item) {
        qCWarning(lcUi) << "segment view: no item at index" << index;
        return;
    }
    item->setTitle(title);
    // A new title can change its item's width and so move the items after it; in equal mode this
    // call returns at once.
    adaptiveLayout();
}

// Without trigger the delegate is neither asked nor told. Choosing the current index again does
// nothing in either case.
void QVSegmentView::selectSegment(int index, bool trigger)
{
    if (index == m_currentIndex)
        return;
    QVButton* item = buttonWithIndex(index);
    if (!item) {
        qCWarning(lcUi) << "segment view: no item at index" << index;
        return;
    }
    // The delegate may delete this view while handling the report; the guarded pointer shows that
    // before a member is touched again.
    QPointer<QVSegmentView> self(this);
    if (trigger) {
        // A refusal leaves before the indexes change, so the old selection stays whole.
        if (auto* d = m_delegate.get(); d && !d->segmentViewShouldSelectIndex(this, index))
            return;
        m_previousIndex = m_currentIndex;
        m_currentIndex = index;
        if (auto* d = m_delegate.get())
            d->segmentViewDidSelectIndex(this, index);
        if (!self)
            return;
    } else {
        m_previousIndex = m_currentIndex;
        m_currentIndex = index;
    }
    // Looked up again because the delegate ran in between.
    item = buttonWithIndex(index);
    if (!item)
        return;
    item->setTitleColor(m_selectColor);
    item->setBackgroundColor(m_selectBgColor);
    item->setState(1);
    if (QVButton* previous = buttonWithIndex(m_previousIndex); previous && previous != item) {
        previous->setTitleColor(m_defaultColor);
        previous->setBackgroundColor(backgroundThemeColor());
        previous->setState(0);
        // An index past the image list leaves the item's picture as it is.
        if (m_previousIndex < m_images.size())
            previous->setImage(imageAt(m_images, m_previousIndex));
    }
    if (index < m_selImgs.size())
        item->setImage(imageAt(m_selImgs, index));
}

void QVSegmentView::selectSeg(int index)
{
    if (QVButton* item = buttonWithIndex(index))
        buttonDidClick(item);
}

// Recovers the index from the tag, so a button passed in must be one of this view's items.
void QVSegmentView::buttonDidClick(QVButton* item)
{
    if (!item)
        return;
    const int index = static_cast<int>(item->tag() - kItemTagBase);
    if (index != m_currentIndex)
        selectSegment(index, true);
}

void QVSegmentView::qvButtonMouseEntered(QVButton* button, QEvent*)
{
    button->setBackgroundColor(m_borderColor);
    // The selected title's colour is made for the selection's background: on the hover background
    // it takes the colour the other titles read in there.
    if (button->state() == 1)
        button->setTitleColor(m_defaultColor);
}

// Undoes both colours that entering may have changed, choosing by the item's present state, so a
// selection made during the hover is shown correctly.
void QVSegmentView::qvButtonMouseExited(QVButton* button, QEvent*)
{
    if (button->state() == 1) {
        button->setBackgroundColor(m_selectBgColor);
        button->setTitleColor(m_selectColor);
    } else {
        button->setBackgroundColor(backgroundThemeColor());
        button->setTitleColor(m_defaultColor);
    }
}

void QVSegmentView::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (focusPolicy() == Qt::NoFocus || step == 0 || m_count == 0) {
        QVBaseView::keyPressEvent(event);
        return;
    }
    // Accepted before the range check, so an arrow at either end is consumed without wrapping
    // round or reaching the parent widget.
    event->accept();
    const int target = m_currentIndex + step;
    if (target >= 0 && target < m_count)
        selectSeg(target);
}
