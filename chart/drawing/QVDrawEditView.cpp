/*
 * Builds the bar that edits one chart drawing: a row of areas chosen by Kind, with a see-through
 * button over each that runs its action. addArea and addSeparator advance m_x, so construction
 * order fixes both the screen order and the separator indices that place the menus. updateViewWith
 * takes the shared drawing. Each choice of colour, width, type or font size is then written into
 * that drawing and shown on the bar before the delegate is told. closeAllMenu runs before a menu
 * or the colour popover opens, so one is up at a time.
 */
#include "chart/drawing/QVDrawEditView.h"

#include "chart/drawing/QVLineTypeView.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSelTipsButton.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/menu/QVMenuItem.h"

#include <QCursor>
#include <QFileInfo>
#include <QMenu>

#include <cmath>

namespace {

constexpr int kMoveWidth = 24;
constexpr int kAreaWidth = 32;
constexpr int kSampleAreaWidth = 52;
// The line samples of the bar and of its menus.
// The line samples in the bar's text colour of the current skin.
QColor sampleColor()
{
    // The result is a plain QColor that does not follow a skin switch, so the followTheme callback
    // below has to set it on the samples again.
    return qv::skinColor(QStringLiteral("kTheme_draw_bar_text"));
}
constexpr int kSeparatorWidth = 1;

// The bar's ground is the skin's, so it takes the skin's own picture (the dark skin's pale ones
// read on its dark ground); the picture's name and size stay on the view for a skin switch.
void setDrawEditImage(QVMobileImgView* view, const QString& name, const QSize& size)
{
    view->setProperty("qvDrawEditImage", name);
    view->setProperty("qvDrawEditImageSize", size);
    const QPixmap image = QVTipsButton::imgForName(name);
    // The picture is fitted inside the size: one of 32 by 16 becomes 16 by 8 in a 16 by 16 box. A
    // null picture goes through unscaled, as scaling it would only log a warning.
    view->setImage(image.isNull() ? image : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// The delete area closes every row, and m_x ends up as the bar's width. A line bar adds up to 24 +
// 1 + 32 + 1 + 52 + 1 + 52 + 1 + 32 = 196, a text bar to 176, and a mark, which has only the
// handle and delete, to 57.
QVDrawEditView::QVDrawEditView(Kind kind, QWidget* parent) : QVBaseView(parent), m_kind(kind)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_bg")));
    // The move handle: the window is dragged by its background.
    m_imgMove = new QVMobileImgView(this);
    setDrawEditImage(m_imgMove, QStringLiteral("QVStock_draw_move"), QSize(16, 16));
    m_imgMove->setGeometry((kMoveWidth - 16) / 2, (kHeight - 16) / 2, 16, 16);
    m_imgMove->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_x = kMoveWidth;
    addSeparator(); // line1

    if (kind != Kind::Mark) {
        QWidget* colour = addArea(kTagColor, kAreaWidth);
        m_colorView = new QVColorWell(colour);
        m_colorView->setGeometry((kAreaWidth - 16) / 2, (kHeight - 16) / 2, 16, 16);
        m_colorView->setDelegate(this);
        // The well takes no clicks itself; clickColor opens its popover.
        m_colorView->setAttribute(Qt::WA_TransparentForMouseEvents);
        addSeparator(); // line2
    }
    // Puts the fold arrow 4 pixels from the area's right edge. In a 52-wide area it spans 38 to
    // 48, clear of the line sample, which ends at 34.
    const auto arrow = [](QWidget* area) {
        auto* img = new QVMobileImgView(area);
        setDrawEditImage(img, QStringLiteral("QVStock_fold_down"), QSize(10, 10));
        img->setGeometry(area->width() - 14, (kHeight - 10) / 2, 10, 10);
        img->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    if (kind == Kind::Line) {
        QWidget* width = addArea(kTagLineWidth, kSampleAreaWidth);
        m_lineWidthView = new QVLineTypeView(width);
        m_lineWidthView->setGeometry(4, (kHeight - 10) / 2, kSampleAreaWidth - 22, 10);
        m_lineWidthView->setLineColor(sampleColor());
        // This sample varies only in width and keeps style 0; the type sample below keeps width 1
        // and varies only in style.
        m_lineWidthView->setLineIdx(0);
        arrow(width);
        addSeparator(); // line3
        QWidget* type = addArea(kTagLineType, kSampleAreaWidth);
        m_lineTypeView = new QVLineTypeView(type);
        m_lineTypeView->setGeometry(4, (kHeight - 10) / 2, kSampleAreaWidth - 22, 10);
        m_lineTypeView->setLineColor(sampleColor());
        m_lineTypeView->setLineWidth(1);
        arrow(type);
        addSeparator(); // line4
    } else if (kind == Kind::Text) {
        QWidget* font = addArea(kTagFont, kSampleAreaWidth);
        m_lblFont = new QVLabel(QStringLiteral("12"), font);
        m_lblFont->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_text")));
        m_lblFont->setGeometry(6, 0, kSampleAreaWidth - 22, kHeight);
        m_lblFont->setAttribute(Qt::WA_TransparentForMouseEvents);
        arrow(font);
        addSeparator(); // line3
        QWidget* edit = addArea(kTagEdit, kAreaWidth);
        auto* img = new QVMobileImgView(edit);
        setDrawEditImage(img, QStringLiteral("QVStock_draw_edtTxt"), QSize(16, 16));
        img->setGeometry((kAreaWidth - 16) / 2, (kHeight - 16) / 2, 16, 16);
        img->setAttribute(Qt::WA_TransparentForMouseEvents);
        addSeparator(); // line4
    }
    QWidget* del = addArea(kTagDelete, kAreaWidth);
    auto* rub = new QVMobileImgView(del);
    setDrawEditImage(rub, QStringLiteral("QVCommon_btn_rub"), QSize(16, 16));
    rub->setGeometry((kAreaWidth - 16) / 2, (kHeight - 16) / 2, 16, 16);
    rub->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_size = QSize(m_x, kHeight);
    resize(m_size);
    // A skin switch gives the pictures and the line samples the next skin's.
    qv::followTheme(this, [this] {
        // findChildren searches every depth, so the pictures inside the areas are found too. Image
        // views without a stored name are left alone.
        for (QVMobileImgView* view : findChildren<QVMobileImgView*>())
            if (const QString name = view->property("qvDrawEditImage").toString(); !name.isEmpty())
                setDrawEditImage(view, name, view->property("qvDrawEditImageSize").toSize());
        // Only the line bar creates these samples.
        for (QVLineTypeView* sample : {m_lineWidthView, m_lineTypeView})
            if (sample)
                sample->setLineColor(sampleColor());
    });

    // A tips button over every area, on top of everything, running the area's action.
    static const std::pair<qint64, const char*> tips[] = {
        {kTagColor, QT_TRID_NOOP("线条颜色")}, {kTagLineWidth, QT_TRID_NOOP("线宽")},
        {kTagLineType, QT_TRID_NOOP("线条类型")}, {kTagDelete, QT_TRID_NOOP("删除")},
        {kTagFont, QT_TRID_NOOP("字体")},        {kTagEdit, QT_TRID_NOOP("编辑")},
    };
    // Every tag gets a button, even when this kind has no such area; that button has an empty
    // rectangle and stays hidden. buttonForTag therefore finds one for all six tags.
    for (const auto& [tag, tip] : tips) {
        QWidget* area = m_areas.value(tag);
        auto* button = new QVSelTipsButton(area ? area->geometry() : QRect(), QString(), qtTrId(tip), QSizeF(52, 18), this);
        button->setMyTag(tag);
        button->setNeedHover(true);
        button->setDefBgColor(qv::ThemeColor(QColor(Qt::transparent)));
        button->setSelBgColor(qv::ThemeColor(QColor(Qt::transparent)));
        // The button lies over the area, so its hover colour must be translucent to keep the
        // picture below visible.
        button->setHoverBgColor(qv::ThemeColor(QColor(0, 0, 0, 20)));
        button->setGeometry(area ? area->geometry() : QRect());
        button->setVisible(area != nullptr);
        // The tag is copied with an initialiser because C++17 does not let a lambda capture a
        // structured binding by name.
        button->setClickBlock([this, tag = tag](QVTipsButton*) {
            switch (tag) {
            case kTagColor: clickColor(); break;
            case kTagLineWidth: clickLineWith(); break;
            case kTagLineType: clickLineType(); break;
            case kTagDelete: clickDelete(); break;
            case kTagFont: clickFont(); break;
            case kTagEdit: clickEdit(); break;
            default: break;
            }
        });
        button->raise();
        m_buttons.insert(tag, button);
    }
}

QVDrawEditView::~QVDrawEditView()
{
    // The menus are created without a parent, so Qt does not delete them with the bar. A menu that
    // was never opened, or is already gone, is a null pointer here.
    delete m_lineWidthMenu.data();
    delete m_lineTypeMenu.data();
    delete m_fontSizeMenu.data();
}

// Reserves the next stretch of the bar and moves m_x past it. Children are placed in the area's
// own coordinates. The area ignores the mouse because the button over it takes the clicks.
QWidget* QVDrawEditView::addArea(qint64 tag, int width)
{
    auto* area = new QWidget(this);
    area->setGeometry(m_x, 0, width, kHeight);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_areas.insert(tag, area);
    m_x += width;
    return area;
}

void QVDrawEditView::addSeparator()
{
    auto* line = new QVBaseView(this);
    line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_line")));
    line->setGeometry(m_x, 4, kSeparatorWidth, kHeight - 8);
    // The position in this list is what lineMenuAnchor takes, so adding or moving a separator
    // shifts where the menus open.
    m_separators << line;
    m_x += kSeparatorWidth;
}

QVSelTipsButton* QVDrawEditView::buttonForTag(qint64 tag) const
{
    return m_buttons.value(tag);
}

// Returns null when this kind of bar has no such area.
QWidget* QVDrawEditView::areaForTag(qint64 tag) const
{
    return m_areas.value(tag);
}

// The item is shared, not copied, so later choices on the bar change the caller's drawing
// directly. A null item detaches the bar: it keeps showing the last values, and choices then reach
// only the bar and the delegate.
void QVDrawEditView::updateViewWith(const std::shared_ptr<QVKDrawItem>& item)
{
    m_item = item;
    if (!item)
        return;
    // A colour text shorter than six characters cannot hold a full hex colour, so red stands in
    // for it.
    if (m_colorView)
        m_colorView->setColor(item->color.size() >= 6 ? qv::colorWithHexString(item->color) : QColor(Qt::red));
    if (m_lineWidthView)
        m_lineWidthView->setLineWidth(double(item->lineWidth));
    if (m_lineTypeView) {
        m_lineTypeView->setLineWidth(1);
        m_lineTypeView->setLineIdx(item->lineType);
    }
    // Only the first tag's size is shown. Without a tag or a size the label keeps its previous
    // text, which is 12 on a new bar.
    if (m_lblFont && !item->tagsArray.isEmpty() && !item->tagsArray.first().textsize().empty())
        m_lblFont->setText(QString::fromStdString(item->tagsArray.first().textsize()));
    update();
}

// The two line menus are only closed and are used again at the next opening. The font menu is
// built afresh each time, so it is dropped here: deleteLater destroys it once control is back in
// the event loop, and the pointer is cleared at once.
void QVDrawEditView::closeAllMenu()
{
    if (m_lineWidthMenu && m_lineWidthMenu->isVisible())
        m_lineWidthMenu->closeWindow();
    if (m_lineTypeMenu && m_lineTypeMenu->isVisible())
        m_lineTypeMenu->closeWindow();
    if (m_fontSizeMenu) {
        m_fontSizeMenu->close();
        m_fontSizeMenu->deleteLater();
        m_fontSizeMenu = nullptr;
    }
    if (m_colorView && m_colorView->isPopoverShown())
        m_colorView->closePopover();
}

void QVDrawEditView::clickColor()
{
    if (!m_colorView)
        return;
    closeAllMenu();
    // The popover then starts from the drawing's present colour and not from one the well was left
    // with.
    if (m_item)
        m_colorView->setColor(qv::colorWithHexString(m_item->color));
    m_colorView->showPopover();
}

void QVDrawEditView::colorWellSelectColorCallBack(QVColorWell*, const QColor& color, const QString&)
{
    colorPanelAction(color);
}

// The delegate is called last, so it finds the new colour already in the drawing.
void QVDrawEditView::colorPanelAction(const QColor& color)
{
    if (m_item)
        m_item->color = qv::colorToHexString(color);
    if (m_colorView)
        m_colorView->setColor(color);
    if (auto* d = m_delegate.get())
        d->editViewClickColor(this, color);
}

QVMenuWindowCtr* QVDrawEditView::makeLineMenu()
{
    auto* menu = new QVMenuWindowCtr(nullptr);
    menu->setMenuDelegate(this);
    menu->setBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_bg")));
    menu->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
    menu->setHighLightColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_hover")));
    menu->setFrame(QRect(0, 0, 80, 40));
    // The rows show each width and style as the bar's samples and the drawing draw it.
    menu->setLineSamplePainter([](QPainter& painter, const QRectF& area, int lineIdx, double lineWidth) {
        // The colour is looked up at each paint, so a menu kept across a skin switch needs no
        // update.
        QVLineTypeView::paintSample(painter, area, lineIdx, lineWidth, sampleColor());
    });
    return menu;
}

QPoint QVDrawEditView::lineMenuAnchor(int separator) const
{
    // An index without a separator falls back to the bar's lower left corner.
    if (separator < 0 || separator >= m_separators.size())
        return mapToGlobal(QPoint(0, height() + 2));
    const QWidget* line = m_separators.at(separator);
    // QRect::right() is the last pixel inside the rectangle, so one more gives the true edge. In a
    // line bar separator 1 sits at x 57 and yields 58, the left edge of the width area; separator
    // 2 yields 111, that of the type area.
    return mapToGlobal(QPoint(line->geometry().right() + 1, height())) + QPoint(0, 2);
}

void QVDrawEditView::showLineMenu(bool widthMenu)
{
    closeAllMenu();
    QPointer<QVMenuWindowCtr>& menu = widthMenu ? m_lineWidthMenu : m_lineTypeMenu;
    if (!menu)
        menu = makeLineMenu();
    QVMenuItemList items;
    // Stays -1 when no row should be highlighted.
    int current = -1;
    if (widthMenu) {
        // A drawing of width 4 highlights row 3. A width not in this list, such as 5, highlights
        // the first row.
        const int widths[] = {1, 2, 3, 4, 6};
        for (int w : widths) {
            auto item = QVMenuItem::drawEditLineItem(0, w);
            // The tag carries the chosen value back to popMenuDidClickItem.
            item->tag = w;
            if (m_item && m_item->lineWidth == w)
                current = int(items.size());
            items << item;
        }
        if (current < 0)
            current = 0;
    } else {
        for (int t = 0; t < 4; ++t) {
            // The rows differ in style only, so all are drawn at width 2.
            auto item = QVMenuItem::drawEditLineItem(t, 2);
            item->tag = t;
            items << item;
        }
        // The rows are in type order, so the type is also the row index. A type outside 0 to 3
        // leaves every row plain.
        if (m_item && m_item->lineType >= 0 && m_item->lineType < 4)
            current = int(m_item->lineType);
    }
    // The rows are replaced at each opening, since the menu object is reused.
    menu->setMenuItems(items);
    // line2 is the second separator of the line bar, line3 the third.
    const QPoint anchor = lineMenuAnchor(widthMenu ? 1 : 2);
    menu->popUpContextMenuAtPoint(anchor);
    if (current >= 0)
        menu->highlightMenuItemAtIndex(current);
}

void QVDrawEditView::clickLineWith()
{
    showLineMenu(true);
}

void QVDrawEditView::clickLineType()
{
    showLineMenu(false);
}

// Both line menus report here, and the sender decides whether the tag is a width or a style. As
// with the colour, the sample and the drawing change before the delegate is told.
void QVDrawEditView::popMenuDidClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool)
{
    if (!item)
        return;
    if (menu == m_lineWidthMenu) {
        if (m_lineWidthView)
            m_lineWidthView->setLineWidth(double(item->tag));
        if (m_item)
            m_item->lineWidth = item->tag;
        if (auto* d = m_delegate.get())
            d->editViewClickLineWidth(this, double(item->tag));
    } else if (menu == m_lineTypeMenu) {
        if (m_lineTypeView)
            m_lineTypeView->setLineIdx(item->tag);
        if (m_item)
            m_item->lineType = item->tag;
        if (auto* d = m_delegate.get())
            d->editViewClickLineType(this, item->tag);
    }
}

QPoint QVDrawEditView::fontMenuLocation(const QPoint& m) const
{
    // The right edge of line2, at the bar's bottom.
    const QPoint p = lineMenuAnchor(1) - QPoint(0, 2);
    const QWidget* area = m_areas.value(kTagFont);
    const double w = area ? area->width() : 0;
    const double h = area ? area->height() : 0;
    // Near the anchor the menu lines up with it; farther away it follows the pointer. With an area
    // 52 wide and the anchor at 500, a pointer at 510 gives 500, while one at 540 is more than 26
    // away and gives 514.
    double x = std::abs(m.x() - p.x()) > w / 2 ? m.x() - w / 2 : p.x();
    // Screen y grows downward here: the menu opens below the pointer's row.
    double y = std::abs(m.y() - p.y()) > w / 2 ? m.y() + h : p.y();
    return QPoint(int(std::lround(x)), int(std::lround(y + 4)));
}

void QVDrawEditView::clickFont()
{
    closeAllMenu();
    // 0 matches no row. The same happens for a size text that is not a number, as toInt then
    // returns 0, and for a size outside 8 to 20.
    int current = 0;
    if (m_item && !m_item->tagsArray.isEmpty())
        current = QString::fromStdString(m_item->tagsArray.first().textsize()).toInt();
    // closeAllMenu above has already released the previous menu; otherwise overwriting the pointer
    // would leak it.
    m_fontSizeMenu = new QMenu();
    for (int size = 8; size <= 20; ++size) {
        QAction* a = m_fontSizeMenu->addAction(QString::number(size));
        a->setData(size);
        a->setCheckable(true);
        a->setChecked(size == current);
        connect(a, &QAction::triggered, this, [this, size] { selectFontSize(size); });
    }
    // popup returns at once, so the choice arrives later through selectFontSize.
    m_fontSizeMenu->popup(fontMenuLocation(QCursor::pos()));
}

void QVDrawEditView::selectFontSize(int size)
{
    if (m_lblFont)
        m_lblFont->setText(QString::number(size));
    // The size is stored as decimal text in the first tag only. A drawing without tags is left
    // unchanged, but the delegate still hears of the choice.
    if (m_item && !m_item->tagsArray.isEmpty())
        m_item->tagsArray.first().set_textsize(QString::number(size).toStdString());
    if (auto* d = m_delegate.get())
        d->editViewClickFontSize(this, double(size));
}

void QVDrawEditView::clickDelete()
{
    // A true result means the delegate has dealt with the click, and the window stays as it is.
    if (auto* d = m_delegate.get(); d && d->editViewClickDelete(this))
        return;
    // Without that, the window holding the bar is closed. If the bar is its own window, nothing is
    // closed.
    if (QWidget* w = window(); w && w != this)
        w->close();
}

// The bar changes nothing itself here and leaves the editing to the delegate.
void QVDrawEditView::clickEdit()
{
    if (auto* d = m_delegate.get())
        d->editViewClickEdit(this);
}
