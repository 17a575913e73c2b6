/*
 * Builds a horizontal bar of list-type buttons and turns clicks on them into calls on the owner's
 * delegate. The buttons sit in a document widget inside a scroll view; each hands its clicks to
 * the bar, which first updates the selected and expanded flags of its buttons and then reports.
 * layoutUI measures the titles, places the buttons and decides whether the scroll arrows get room
 * at the right end. Layout, animated scrolling and the scroll view's callback all finish in
 * updateArrowState, because the arrows depend on the current offset. The button list is filled
 * once, in the constructor.
 */
#include "market/home/QVMarketTabView.h"

#include "core/common/CountString.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

QIcon marketTabImage(const QString& name)
{
    return QVSkinThemeManager::shareSkinManager().imageForName(name);
}

void styleArrowButton(QPushButton* button)
{
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// One button

QVMarketTabViewBtnView::QVMarketTabViewBtnView(bool needExpand, const QString& title, QWidget* parent)
    : QVBaseView(parent), m_title(title), m_needExpand(needExpand)
{
    setObjectName(QStringLiteral("QVMarketTabViewBtnView"));
    m_titleBtn = new QVButton(title, QPixmap(), true, this);
    m_titleBtn->setObjectName(QStringLiteral("marketTabTitleBtn"));
    QFont font = m_titleBtn->font();
    qv::setFontPixels(font, 12);
    m_titleBtn->setFont(font);
    m_titleBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleBtn->setHoverTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleBtn->setHoverBgColor(QColor(Qt::transparent));
    m_titleBtn->setDefaultBgColor(QColor(Qt::transparent));
    // Hover events come back through qvButtonMouseEntered and qvButtonMouseExited; clicks take the
    // separate target below.
    m_titleBtn->setDelegate(this);
    m_titleBtn->setState(0);
    m_titleBtn->addTarget(this, [this](QVButton*) {
        if (m_delegate)
            m_delegate->marketTabViewBtnViewTitleBtnClickEventWithBtnView(this);
    });
    // For plain buttons m_separator and m_expandBtn stay null, so any use of them has to be
    // guarded by m_needExpand or a null check.
    if (m_needExpand) {
        m_separator = new QVBaseView(this);
        m_separator->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_edit")));
        m_expandBtn = new QPushButton(this);
        m_expandBtn->setObjectName(QStringLiteral("marketTabExpandBtn"));
        styleArrowButton(m_expandBtn);
        m_expandBtn->setIconSize(QSize(12, 12));
        connect(m_expandBtn, &QPushButton::clicked, this, [this] {
            if (m_delegate)
                m_delegate->marketTabViewBtnViewExpandBtnClickEventWithBtnView(this);
        });
    }
    // Has to follow the creation of the arrow: reloadImages skips a null m_expandBtn, so an
    // earlier call would leave the arrow without an icon.
    reloadImages();
    qv::followTheme(this, [this] { reloadImages(); });
}

// One answer drives three things: whether the bar creates the arrow, whether layoutUI reserves
// width for it, and whether hovering is suppressed. A type added here gets all three.
bool QVMarketTabViewBtnView::currentBtnNeedExpandWithType(qint64 type)
{
    switch (type) {
    case 1008:
    case 1009:
    case 1010:
    case 1011:
    case 2006:
    case 2007:
    case 2011:
    case 2012:
    case 2013:
    case 3008:
    case 3009: return true;
    default: return false;
    }
}

double QVMarketTabViewBtnView::getWidthWithString(const QString& text, double fontSize, double height)
{
    return qv::CountString::widthWithTextFontSizeMaxHeight(text, fontSize, height);
}

// The icon follows m_isExpand, so the flag must be set before this is called, as setIsExpand does.
void QVMarketTabViewBtnView::reloadImages()
{
    if (m_expandBtn)
        m_expandBtn->setIcon(marketTabImage(m_isExpand ? QStringLiteral("QVMarket_foldClick") : QStringLiteral("QVMarket_more")));
}

void QVMarketTabViewBtnView::setSelected(bool selected)
{
    m_selected = selected;
    m_titleBtn->setTitleColor(qv::ThemeColor::named(selected ? QStringLiteral("kTheme_btnc_h") : QStringLiteral("kTheme_t_main")));
    // The hover colour copies the normal one, so moving the mouse over a selected title does not
    // change its colour.
    m_titleBtn->setHoverTitleColor(m_titleBtn->titleColor());
    m_titleBtn->update();
}

void QVMarketTabViewBtnView::setIsExpand(bool expand)
{
    m_isExpand = expand;
    reloadImages();
}

void QVMarketTabViewBtnView::updateTitleBtnWithTitle(const QString& title)
{
    if (title.isEmpty())
        return;
    // m_title is kept in step with the button because layoutUI measures title(), not the text
    // inside m_titleBtn. The bar has to be laid out again afterwards for the width to follow.
    m_title = title;
    m_titleBtn->setTitle(title);
}

void QVMarketTabViewBtnView::clearHoverColor()
{
    m_hovered = false;
    m_titleBtn->setBackgroundColor(QColor(Qt::transparent));
    m_titleBtn->update();
}

// The test uses m_listType, not m_needExpand, so it depends on setListType having been called; the
// default type 0 counts as plain.
void QVMarketTabViewBtnView::qvButtonMouseEntered(QVButton*, QEvent*)
{
    // Expandable buttons show no hover background.
    if (currentBtnNeedExpandWithType(m_listType))
        return;
    m_hovered = true;
    m_titleBtn->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_edit")));
    m_titleBtn->update();
    // Lets the bar clear the hover background of the other buttons, so two of them are not
    // highlighted at once even if an exit event did not arrive.
    if (m_delegate)
        m_delegate->mouseEnterWithBtnView(this);
}

void QVMarketTabViewBtnView::qvButtonMouseExited(QVButton*, QEvent*)
{
    if (!currentBtnNeedExpandWithType(m_listType))
        clearHoverColor();
}

void QVMarketTabViewBtnView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (m_needExpand) {
        // Title, a 1-point separator and the arrow share the width. With w = 81 the title gets 81
        // - 20 - 1 = 60, the separator sits at 60 and the arrow takes 61 to 81. Below 21 points
        // the title shrinks to 0 instead of going negative.
        const int titleW = std::max(0, w - kExpandWidth - 1);
        m_titleBtn->setGeometry(0, 0, titleW, h);
        m_separator->setGeometry(titleW, 0, 1, h);
        m_expandBtn->setGeometry(titleW + 1, 0, std::max(0, w - titleW - 1), h);
    } else {
        m_titleBtn->setGeometry(0, 0, w, h);
    }
}

void QVMarketTabViewBtnView::paintContent(QPainter& painter)
{
    if (!m_needExpand)
        return;
    // The 1-point border of an expandable button.
    painter.setPen(qv::skinColor(QStringLiteral("kTheme_f_edit")));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws the right and bottom edges one pixel past the rectangle's size, so
    // without the adjustment both would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------------------------
// Arrows and the line strip

QVMarketArrowView::QVMarketArrowView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVMarketArrowView"));
    m_leftBtn = new QPushButton(this);
    m_leftBtn->setObjectName(QStringLiteral("marketArrowLeft"));
    m_rightBtn = new QPushButton(this);
    m_rightBtn->setObjectName(QStringLiteral("marketArrowRight"));
    for (QPushButton* b : {m_leftBtn, m_rightBtn}) {
        styleArrowButton(b);
        b->setIconSize(QSize(12, 12));
    }
    // Shared by the first load and later theme changes, so both always set the same pair of icons.
    const auto images = [this] {
        m_leftBtn->setIcon(marketTabImage(QStringLiteral("QVMarket_left_arrow")));
        m_rightBtn->setIcon(marketTabImage(QStringLiteral("QVMarket_right_arrow")));
    };
    images();
    qv::followTheme(this, images);
    connect(m_leftBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->arrowViewBtnClickWithDirection(0);
    });
    connect(m_rightBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->arrowViewBtnClickWithDirection(1);
    });
}

void QVMarketArrowView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int half = width() / 2;
    m_leftBtn->setGeometry(0, 0, half, height());
    // The right arrow takes the remainder, so an odd width leaves no gap: 31 points split into 15
    // and 16.
    m_rightBtn->setGeometry(half, 0, width() - half, height());
}

QVMarketUpLineView::QVMarketUpLineView(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_line = new QVBaseView(this);
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
}

void QVMarketUpLineView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_line->setGeometry(0, 0, width(), 1);
}

// ---------------------------------------------------------------------------------------------
// The bar

QVMarketTabView::QVMarketTabView(const QList<qint64>& types, const QHash<qint64, QString>& menuInfo, QWidget* parent)
    : QVBaseView(parent), m_types(types), m_menuDict(menuInfo)
{
    setObjectName(QStringLiteral("QVMarketTabView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_arrowView = new QVMarketArrowView(this);
    m_arrowView->setArrowDelegate(this);
    m_scrollView = new QVScrollView(this);
    m_scrollView->setDelegate(this);
    m_scrollView->setNeedHiddenScroller(true);
    m_scrollView->setScrollEnabled(true);
    m_documentView = new QWidget;
    m_documentView->setObjectName(QStringLiteral("marketTabDocument"));
    m_scrollView->setDocumentView(m_documentView);
    for (int i = 0; i < m_types.size(); ++i) {
        const qint64 type = m_types[i];
        // A type missing from the dictionary yields an empty title; its button is still created,
        // so positions in m_btnViews keep matching m_types.
        auto* button = new QVMarketTabViewBtnView(QVMarketTabViewBtnView::currentBtnNeedExpandWithType(type),
                                                  m_menuDict.value(type), m_documentView);
        button->setListType(type);
        // The tag is the index reported to the delegate on a click, so it must equal the button's
        // position in m_btnViews.
        button->setTag(i);
        button->setBtnDelegate(this);
        // Set on the button directly rather than through the click handler, which would also call
        // the delegate.
        button->setSelected(i == 0);
        m_btnViews.append(button);
    }
    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setDuration(400);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_scrollView->setContentOffset(QPoint(v.toInt(), 0));
        updateArrowState();
    });
}

void QVMarketTabView::setScrollViewBgColor(const qv::ThemeColor& color)
{
    setBackgroundColor(color);
    // Qt paints the palette's Window colour only when auto fill is on, so both settings are
    // needed.
    m_scrollView->setAutoFillBackground(true);
    QPalette p = m_scrollView->palette();
    p.setColor(QPalette::Window, color.color());
    m_scrollView->setPalette(p);
}

void QVMarketTabView::setTypes(const QList<qint64>& types)
{
    m_types = types;
    // Gets the next layoutUI past its size check; nothing moves until that call.
    m_needLayout = true;
}

int QVMarketTabView::selectedIndex() const
{
    for (int i = 0; i < m_btnViews.size(); ++i)
        if (m_btnViews[i]->selected())
            return i;
    return -1;
}

void QVMarketTabView::deselectAll()
{
    for (QVMarketTabViewBtnView* b : m_btnViews)
        b->setSelected(false);
}

void QVMarketTabView::selectTabAtIndex(int index)
{
    if (index < 0 || index >= m_btnViews.size())
        return;
    marketTabViewBtnViewTitleBtnClickEventWithBtnView(m_btnViews[index]);
}

void QVMarketTabView::updateBtnViewTitleWithTitle(const QString& title, int index, bool)
{
    if (title.isEmpty() || index < 0 || index >= m_btnViews.size())
        return;
    m_btnViews[index]->updateTitleBtnWithTitle(title);
    // The size has not changed, so without this flag layoutUI would return early and the new title
    // would keep the old width.
    m_needLayout = true;
    layoutUI();
    marketTabViewBtnViewTitleBtnClickEventWithBtnView(m_btnViews[index]);
}

// Every button of the type is changed, should the same type appear more than once; the other
// buttons keep their state.
void QVMarketTabView::setExpantWithExpant(bool expand, qint64 listType)
{
    for (QVMarketTabViewBtnView* b : m_btnViews)
        if (b->listType() == listType)
            b->setIsExpand(expand);
}

// Also the route for selectTabAtIndex and updateBtnViewTitleWithTitle. Choosing a title folds
// every open arrow, and the report goes out even when the button was already selected. All flags
// are set before the delegate runs, so selectedIndex() is already right inside the callback.
void QVMarketTabView::marketTabViewBtnViewTitleBtnClickEventWithBtnView(QVMarketTabViewBtnView* view)
{
    for (QVMarketTabViewBtnView* b : m_btnViews) {
        if (b->needExpand())
            b->setIsExpand(false);
        b->setSelected(false);
    }
    view->setSelected(true);
    if (QVMarketTabViewDelegate* d = m_delegate.get())
        d->marketTabViewDidSelectIndex(this, int(view->tag()));
}

// Opening one arrow folds the others; folding one leaves them alone, and the selection never
// changes here. With A open, a click on B's arrow folds A, opens B and reports B; a second click
// folds B and reports it again with isExpand() false.
void QVMarketTabView::marketTabViewBtnViewExpandBtnClickEventWithBtnView(QVMarketTabViewBtnView* view)
{
    const bool wasOpen = view->isExpand();
    if (!wasOpen)
        for (QVMarketTabViewBtnView* b : m_btnViews)
            if (b != view && b->needExpand())
                b->setIsExpand(false);
    view->setIsExpand(!wasOpen);
    if (QVMarketTabViewDelegate* d = m_delegate.get())
        d->marketTabViewClickExpandBtnWithBtnView(this, view);
}

void QVMarketTabView::mouseEnterWithBtnView(QVMarketTabViewBtnView* view)
{
    for (QVMarketTabViewBtnView* b : m_btnViews)
        if (b != view)
            b->clearHoverColor();
}

void QVMarketTabView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutUI();
}

void QVMarketTabView::layoutUI()
{
    // Skips the text measuring when neither the size nor the content changed.
    if (!m_needLayout && size() == m_currentSize)
        return;
    m_currentSize = size();
    // Buttons run from left to right with a gap before each. Two plain titles 40 and 30 points
    // wide give widths 60 and 50, placed at 10 and 80, so total ends at 130. The trailing gap is
    // not counted.
    int x = kGap;
    int total = 0;
    const int y = (height() - kButtonHeight) / 2;
    for (int i = 0; i < m_btnViews.size(); ++i) {
        QVMarketTabViewBtnView* b = m_btnViews[i];
        const int textWidth = int(QVMarketTabViewBtnView::getWidthWithString(b->title(), 12, kButtonHeight));
        int w = textWidth + 20;
        // The type comes from m_types, which setTypes may have replaced; the button's own type is
        // the fallback when that list is shorter.
        if (QVMarketTabViewBtnView::currentBtnNeedExpandWithType(m_types.value(i, b->listType())))
            w += QVMarketTabViewBtnView::kExpandWidth + 1;
        b->setGeometry(x, y, w, kButtonHeight);
        total = x + w;
        x += w + kGap;
    }
    // Compared with the full bar width, so a total of 130 in a bar of 130 needs no arrows. In a
    // bar of 120 the arrows take 30 and the scroll view keeps 90.
    const int arrowWidth = total > width() ? kArrowWidth : 0;
    m_needLayout = false;
    m_arrowView->setGeometry(width() - arrowWidth, 0, arrowWidth, height());
    m_arrowView->setVisible(arrowWidth > 0);
    // The current x is kept, so a new layout does not throw away the scroll position.
    m_documentView->setGeometry(m_documentView->x(), 0, total, height());
    m_scrollView->setGeometry(0, 0, width() - arrowWidth, height());
    m_scrollView->setContentOffset(m_scrollView->contentOffset());
    updateArrowState();
}

void QVMarketTabView::updateArrowState()
{
    const int offset = m_scrollView->contentOffset().x();
    m_arrowView->leftBtn()->setEnabled(offset > 0);
    // The right arrow works while part of the document lies beyond the view. With a document of
    // 130 and a view of 90 it goes off at offset 40. A document narrower than the view gives a
    // negative difference, so both arrows are off at offset 0.
    m_arrowView->rightBtn()->setEnabled(m_documentView->width() - m_scrollView->width() > offset);
}

// Covers scrolling that does not come from the arrows.
void QVMarketTabView::scrollViewDidScroll(QVScrollView*)
{
    updateArrowState();
}

void QVMarketTabView::arrowViewBtnClickWithDirection(int direction)
{
    const int offset = m_scrollView->contentOffset().x();
    const int visible = m_scrollView->width();
    // Stays at the current offset when no button qualifies, so the click moves nothing.
    int target = offset;
    if (direction == 0) {
        // Searching from the right finds the nearest button that starts before the visible edge,
        // and the target leaves one gap in front of it. At offset 40 with buttons at 10 and 80,
        // the one at 10 is found and the target is 0.
        for (auto it = m_btnViews.crbegin(); it != m_btnViews.crend(); ++it)
            if ((*it)->x() < offset) {
                target = (*it)->x() - kGap;
                break;
            }
    } else {
        // Finds the first button whose end plus gap passes the visible edge and aligns that end
        // with the edge. At offset 0 with 90 visible, a button at 80 that is 50 wide ends at 140
        // with its gap, giving 50; scrollToX then cuts this to 40 for a document of 130.
        const int rightEdge = offset + visible;
        int end = rightEdge;
        for (QVMarketTabViewBtnView* b : m_btnViews)
            if (b->x() + b->width() + kGap > rightEdge) {
                end = b->x() + b->width() + kGap;
                break;
            }
        target = end - visible;
    }
    scrollToX(target);
}

bool QVMarketTabView::isScrolling() const
{
    return m_scrollAnimation->state() == QAbstractAnimation::Running;
}

void QVMarketTabView::scrollToX(int x)
{
    // Never beyond either end of the document.
    const int maxX = std::max(0, m_documentView->width() - m_scrollView->width());
    // std::clamp needs a lower bound no greater than the upper one, which is why maxX is held at 0
    // for a document narrower than the view.
    const int target = std::clamp(x, 0, maxX);
    // A click during a running scroll starts again from the offset reached so far, so the bar does
    // not jump.
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(m_scrollView->contentOffset().x());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}
