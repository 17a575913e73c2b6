/*
 * Builds a row or column of tab buttons with separator lines and keeps track of the selected one.
 * Clicks and arrow keys go through selectTab(), which asks the delegate, updates the indexes,
 * reports and then recolours the old and new tabs. An index of -1 means that nothing is selected.
 * Tabs can be hidden without being removed, so indexes, tags and image lists stay aligned; the
 * layout and the arrow keys pass over them.
 */
#include "ui/controls/QVTabView.h"

#include "core/base/QVLogging.h"
#include "core/common/QVZTools.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>

#include <cmath>

QVTabView::QVTabView(const QStringList& titles, const Style& style, QVTabViewDelegate* delegate, QWidget* parent)
    : QVBaseView(parent), m_delegate(delegate)
{
    m_isVertical = style.isVertical;
    m_isSelfFitStyle = style.isSelfFitStyle;
    m_selfFitPadding = style.selfFitPadding;
    m_font = style.font;
    if (style.font == QFont()) {
        m_font = font();
        qv::setFontPixels(m_font, 14);
    }
    m_defaultColor = style.fontColor.isSet() ? style.fontColor : qv::ThemeColor(QColor(Qt::white));
    m_selectColor = style.selectColor.isSet() ? style.selectColor : qv::ThemeColor(QColor(Qt::yellow));
    m_bgColor = style.backgroundColor.isSet() ? style.backgroundColor : qv::ThemeColor(QColor(41, 41, 49));
    // Falls back to the bar's background, so m_bgColor has to be resolved first.
    m_selectBgColor = style.selectBgColor.isSet() ? style.selectBgColor : m_bgColor;
    m_images = style.images;
    m_selImgs = style.selectedImages;
    m_counts = static_cast<int>(titles.size());

    for (int i = 0; i < m_counts; ++i) {
        QPixmap image = imageAt(m_images, i);
        if (i == 0 && !m_selImgs.isEmpty())
            image = imageAt(m_selImgs, 0);
        auto* item = new QVButton(titles[i], image, false, this);
        item->setIsVertical(m_isVertical);
        item->addTarget(this, [this](QVButton* b) { buttonDidClick(b); });
        item->setFont(m_font);
        item->setDefaultBgColor(m_bgColor);
        item->setDelegate(this);
        item->setTag(kItemTagBase + i);
        item->setState(0);
        m_btnArray.append(item);
        item->setTitle(titles[i]);
        if (i == 0) {
            item->setTitleColor(m_selectColor);
            item->setBackgroundColor(m_selectBgColor);
            item->setState(1);
        } else {
            item->setTitleColor(m_defaultColor);
            item->setBackgroundColor(m_bgColor);
        }
    }
    // There is one more line than there are tabs: line i marks the start of tab i and the extra
    // one closes the row.
    for (int j = 0; j <= m_counts; ++j) {
        auto* line = new QVBaseView(this);
        line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
        line->setTag(kLineTagBase + j);
        // The lines lie over the tabs' edges, so without this a click on one would not reach the
        // tab.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_lineViewArrM.append(line);
    }
    layoutItems();
}

// An entry may be a file path or a skin image name. The file is tried first, so a name that
// matches an existing path is loaded from there.
QPixmap QVTabView::imageAt(const QStringList& paths, int index) const
{
    if (index < 0 || index >= paths.size() || paths[index].isEmpty())
        return {};
    const QString& entry = paths[index];
    if (QFileInfo::exists(entry))
        return qv::pixmapFromImageFile(entry);
    return qv::skinImage(entry);
}

void QVTabView::layoutItems()
{
    const int n = static_cast<int>(m_btnArray.size());
    if (n == 0)
        return;
    const int W = width();
    // One point is held back for the closing line. At width 301 with 3 tabs each is 100 wide, and
    // the closing line sits at x 300. Hidden tabs still count in the division, so the others keep
    // their width and move up.
    const int itemWidth = static_cast<int>(std::trunc(double(W - 1) / n));
    int x = 0;
    int y = 0;
    for (int i = 0; i < n; ++i) {
        QVButton* item = m_btnArray[i];
        // Skips tabs hidden through hiddenTabViewWithIndexArr(); one hidden by other means lacks
        // the property and keeps its place.
        if (item->isHidden() && item->property("qvTabHidden").toBool())
            continue;
        QRect frame;
        if (m_isVertical) {
            frame = QRect(0, y, W, kVerticalItemHeight);
            y += kVerticalItemHeight;
        } else {
            int w = itemWidth;
            if (m_isSelfFitStyle) {
                const double imageWidth = item->imgView() ? item->imgView()->width() : 0;
                // A self-fitting tab is as wide as its image, title and padding together, cut to
                // whole points, whatever the width of the bar.
                w = static_cast<int>(std::trunc(imageWidth + QVZTools::stringSizeWithFont(item->title(), &m_font).width() + m_selfFitPadding));
            }
            frame = QRect(x, 0, w, height());
            x = frame.x() + frame.width();
        }
        item->setGeometry(frame);
        if (auto* line = qobject_cast<QVBaseView*>(viewWithTag(kLineTagBase + i)))
            line->setGeometry(frame.x(), frame.y(), 1, frame.height());
        if (i == n - 1)
            if (auto* line = qobject_cast<QVBaseView*>(viewWithTag(kLineTagBase + n)))
                line->setGeometry(frame.x() + frame.width(), frame.y(), 1, frame.height());
    }
    // Lines and tabs are siblings that overlap, so the lines must be on top to be seen.
    for (QVBaseView* line : std::as_const(m_lineViewArrM))
        line->raise();
}

void QVTabView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    if (size() != m_currentSize) {
        m_currentSize = size();
        layoutItems();
    }
}

// Resets the colours and the state, but keeps the present picture when the list has no usable
// image for this index.
void QVTabView::showUnselected(QVButton* item, int index)
{
    item->setTitleColor(m_defaultColor);
    item->setBackgroundColor(m_bgColor);
    item->setState(0);
    if (index < m_images.size()) {
        const QPixmap image = imageAt(m_images, index);
        if (!image.isNull())
            item->setImage(image);
    }
}

void QVTabView::selectTab(int index)
{
    selectTab(index, true);
}

// The delegate is asked even without trigger, which suppresses only the report afterwards.
// Selecting the current tab again is not filtered out, so a second click is reported too.
void QVTabView::selectTab(int index, bool trigger)
{
    QVButton* item = itemAt(index);
    if (!item) {
        qCWarning(lcUi) << "tab view: no item at index" << index;
        return;
    }
    // Either delegate call may delete this view, so the pointer is tested after each one before
    // members are used.
    QPointer<QVTabView> self(this);
    if (auto* d = m_delegate.get(); d && !d->tabViewShouldSelectIndex(this, index))
        return;
    if (!self)
        return;
    // After deselectAll() the current index is -1; 0 is recorded instead, so the previous index
    // stays valid for the lookup below.
    m_previousIndex = m_currentIndex < 0 ? 0 : m_currentIndex;
    m_currentIndex = index;
    if (trigger) {
        if (auto* d = m_delegate.get())
            d->tabViewDidSelectIndex(this, index);
        if (!self)
            return;
    }
    item = itemAt(index);
    item->setTitleColor(m_selectColor);
    item->setBackgroundColor(m_selectBgColor);
    item->setState(1);
    // Skipped when the same tab is chosen again, as it would otherwise lose the selected look it
    // has just been given.
    if (m_previousIndex != index)
        if (QVButton* previous = itemAt(m_previousIndex))
            showUnselected(previous, m_previousIndex);
    if (index < m_selImgs.size()) {
        const QPixmap image = imageAt(m_selImgs, index);
        if (!image.isNull())
            item->setImage(image);
    }
}

void QVTabView::buttonDidClick(QVButton* item)
{
    if (item)
        selectTab(static_cast<int>(item->tag() - kItemTagBase), true);
}

// Resets the previous tab as well as the current one, without asking or telling the delegate. The
// index becomes -1 last because the first lookup needs the old value.
void QVTabView::deselectAll()
{
    if (QVButton* current = itemAt(m_currentIndex))
        showUnselected(current, m_currentIndex);
    if (QVButton* previous = itemAt(m_previousIndex))
        showUnselected(previous, m_previousIndex);
    m_currentIndex = -1;
}

// An unknown index is logged and skipped while the rest are still handled. The selection does not
// change, even if the selected tab is hidden, and one layout at the end closes or reopens the
// gaps.
void QVTabView::hiddenTabViewWithIndexArr(const QList<int>& indexes, bool isHidden)
{
    for (int index : indexes) {
        QVButton* item = itemAt(index);
        if (!item) {
            qCWarning(lcUi) << "tab view: no item at index" << index;
            continue;
        }
        item->setProperty("qvTabHidden", isHidden);
        item->setHidden(isHidden);
        if (QWidget* line = viewWithTag(kLineTagBase + index))
            line->setHidden(isHidden);
    }
    layoutItems();
}

void QVTabView::setSepLineColor(const qv::ThemeColor& color)
{
    for (QVBaseView* line : std::as_const(m_lineViewArrM))
        line->setBackgroundColor(color);
}

void QVTabView::updateTitle(const QString& title, int index)
{
    if (QVButton* item = itemAt(index))
        item->setTitle(title);
    else
        qCWarning(lcUi) << "tab view: no item at index" << index;
}

void QVTabView::setHoverBgColor(const qv::ThemeColor& color)
{
    for (QVButton* item : std::as_const(m_btnArray))
        item->setHoverBgColor(color);
}

// The colour also becomes that of the selected title. A tab already selected takes it when the
// pointer next leaves it or when it is selected again.
void QVTabView::setHoverFontColor(const qv::ThemeColor& color)
{
    m_selectColor = color;
    for (QVButton* item : std::as_const(m_btnArray))
        item->setHoverTitleColor(color);
}

// Keeps the selection background on a selected tab under the pointer; other tabs are left to the
// button's own hover colours.
void QVTabView::qvButtonMouseEntered(QVButton* button, QEvent*)
{
    if (button->state() == 1)
        button->setBackgroundColor(m_selectBgColor);
}

void QVTabView::qvButtonMouseExited(QVButton* button, QEvent*)
{
    if (button->state() == 1) {
        button->setBackgroundColor(m_selectBgColor);
        button->setTitleColor(m_selectColor);
    }
}

void QVTabView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    int step = 0;
    if (m_isVertical)
        step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    else
        step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    if (focusPolicy() == Qt::NoFocus || step == 0 || m_btnArray.isEmpty()) {
        QVBaseView::keyPressEvent(event);
        return;
    }
    event->accept();
    // With nothing selected the search starts just outside the row, so the first step lands on an
    // end: among 4 tabs, forward goes from -1 to 0 and back from 4 to 3.
    int index = m_currentIndex < 0 ? (step > 0 ? -1 : int(m_btnArray.size())) : m_currentIndex;
    // Walks on past hidden tabs. If none is left in that direction the selection stays, and the
    // key has already been accepted.
    for (index += step; index >= 0 && index < m_btnArray.size(); index += step)
        if (!m_btnArray[index]->property("qvTabHidden").toBool()) {
            selectTab(index, true);
            return;
        }
}
