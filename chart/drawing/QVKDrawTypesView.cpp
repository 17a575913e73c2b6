/*
 * Builds a palette of tool buttons from a list of sections, each a map with "types" and an
 * optional "title". All widgets are created once in the constructor; their places are worked out
 * later, whenever the size changes. A button is known by its section and its row within it, not by
 * its tool code, and drawTypeAt turns such a path back into the code. A click passes through
 * clickType, which moves the selection, stores the path and then tells the delegate.
 */
#include "chart/drawing/QVKDrawTypesView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSelTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QPointer>
#include <QtGlobal>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct DrawToolEntry {
    const char* image;
    const char* tip;
};

// The position in this table is the tool code: 2 is the ray, 11 the text note. Reordering entries
// would give existing codes another icon and tip, and drawTypesArray lists the codes 0 to 11 to
// match.
constexpr DrawToolEntry kDrawTools[] = {
    {"QVStock_draw_mouse", QT_TRID_NOOP("选择")},
    {"QVStock_draw_lineSegment", QT_TRID_NOOP("线段")},
    {"QVStock_draw_radial", QT_TRID_NOOP("射线")},
    {"QVStock_draw_line", QT_TRID_NOOP("直线")},
    {"QVStock_draw_horzLine", QT_TRID_NOOP("水平线")},
    {"QVStock_draw_parallel", QT_TRID_NOOP("平行线")},
    {"QVStock_draw_rectangle", QT_TRID_NOOP("矩形")},
    {"QVStock_draw_cycle", QT_TRID_NOOP("椭圆")},
    {"QVStock_draw_delta", QT_TRID_NOOP("三角形")},
    {"QVStock_zhang", QT_TRID_NOOP("上涨")},
    {"QVStock_die", QT_TRID_NOOP("下跌")},
    {"QVStock_draw_Text", QT_TRID_NOOP("标注")},
};

QVariantList drawSectionTypes(const QVariantList& sections, qsizetype section)
{
    // A missing section, map key or list comes out as an empty list, so callers need no checks of
    // their own.
    return sections.value(section).toMap().value(QStringLiteral("types")).toList();
}

} // namespace

QString QVKDrawTypesView::imgWithKLineDrawType(qint64 type)
{
    // An unknown code gives an empty name instead of reading past the table.
    if (type < 0 || type >= qint64(std::size(kDrawTools)))
        return {};
    return QString::fromLatin1(kDrawTools[type].image);
}

QString QVKDrawTypesView::tipsWithKLineDrawType(qint64 type)
{
    if (type < 0 || type >= qint64(std::size(kDrawTools)))
        return {};
    return QVLocalizedString(kDrawTools[type].tip);
}

QVariantList QVKDrawTypesView::drawTypesArray()
{
    QVariantList types;
    for (int i = 0; i <= 11; ++i)
        types << i;
    // One section without a "title" key, so no title label is made for it.
    return {QVariantMap{{QStringLiteral("types"), types}}};
}

std::optional<qint64> QVKDrawTypesView::drawTypeAt(const QVariantList& sections, const QVSectionIndexPath& path)
{
    // Negative and too large indexes both give nullopt, so a path made for another list of
    // sections is not read out of range.
    if (path.section < 0 || path.row < 0 || path.section >= sections.size())
        return std::nullopt;
    const QVariantList types = drawSectionTypes(sections, path.section);
    if (path.row >= types.size())
        return std::nullopt;
    return types.at(path.row).toLongLong();
}

QVKDrawTypesView* QVKDrawTypesView::initWithKDrawTypes(const QVariantList& sections, double minHMargin,
                                                       double vMargin, const QSizeF& itemSize, QWidget* parent)
{
    // With no sections there is no palette: the result is null and callers must check it.
    if (sections.isEmpty())
        return nullptr;
    return new QVKDrawTypesView(sections, minHMargin, vMargin, itemSize, parent);
}

QVKDrawTypesView::QVKDrawTypesView(const QVariantList& sections, double minHMargin, double vMargin,
                                   const QSizeF& itemSize, QWidget* parent)
    : QVBaseView(parent), m_sections(sections), m_minHMargin(minHMargin), m_vMargin(vMargin), m_itemSize(itemSize)
{
    loadView();
}

void QVKDrawTypesView::loadView()
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_bg")));
    QFont tipFont = font();
    qv::setFontPixels(tipFont, 12);
    for (qsizetype s = 0; s < m_sections.size(); ++s) {
        auto* section = new QVKDrawTypeSectionView(this);
        section->setTag(QVKDrawTypeSectionView::kSectionTag + s);
        const QVariantMap map = m_sections.at(s).toMap();
        if (map.contains(QStringLiteral("title")))
            section->setTitle(map.value(QStringLiteral("title")).toString());
        const QVariantList types = map.value(QStringLiteral("types")).toList();
        for (qsizetype i = 0; i < types.size(); ++i) {
            const qint64 code = types.at(i).toLongLong();
            const QString tip = tipsWithKLineDrawType(code);
            // Measured in a box 10000 wide, so the tip stays on one line; the tip is then made 5
            // wider than its text.
            const double tipWidth =
                CommonTools::getSizeWithStringSizeFontLineSpacing(tip, QSizeF(10000, 20), 12, 1).width();
            auto* button = new QVSelTipsButton(QRect(QPoint(0, 0), m_itemSize.toSize()), imgWithKLineDrawType(code), tip,
                                               QSizeF(tipWidth + 5, 20), section);
            // The name carries the tool code, for example "drawTool4", while the tag set below is
            // the row in the section.
            button->setObjectName(QStringLiteral("drawTool%1").arg(code));
            button->setHoverImageName(imgWithKLineDrawType(code));
            button->setNeedHover(true);
            button->setHoverBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_hover")));
            button->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_bg")));
            button->setSelBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_draw_bar_hover")));
            // button() and _layoutUI both find a button's place through this tag, so it must stay
            // the index in "types".
            button->setMyTag(i);
            const QVSectionIndexPath path{int(s), int(i)};
            // The click block holds a weak pointer, so a call after the palette is gone does
            // nothing.
            QPointer<QVKDrawTypesView> weak(this);
            button->setClickBlock([weak, path](QVTipsButton*) {
                if (weak)
                    weak->clickType(path);
            });
            section->addButton(button);
        }
        m_sectionViews << section;
    }
}

void QVKDrawTypesView::clickType(const QVSectionIndexPath& path)
{
    // The order matters: deselectAll also clears m_indexPath, so the new path is stored after it.
    // The delegate comes last and finds the palette already in its new state.
    deselectAll(false);
    selectType(path, false);
    m_indexPath = path;
    if (QVKDrawTypesViewDelegate* d = delegate())
        d->kDrawTypesDidClick(this, path);
}

QVKDrawTypeSectionView* QVKDrawTypesView::sectionView(qsizetype section) const
{
    // value() gives null for an index out of range, which button() relies on.
    return m_sectionViews.value(section);
}

QVSelTipsButton* QVKDrawTypesView::button(const QVSectionIndexPath& path) const
{
    QVKDrawTypeSectionView* section = sectionView(path.section);
    if (!section)
        return nullptr;
    for (QVSelTipsButton* b : section->buttons())
        if (b->myTag() == path.row)
            return b;
    return nullptr;
}

void QVKDrawTypesView::selectType(const QVSectionIndexPath& path, bool trigger)
{
    QVSelTipsButton* b = button(path);
    if (!b)
        return;
    b->setSelectState();
    // Selecting alone does not change m_indexPath. With trigger set, the click is repeated only if
    // this path is already the stored one; clickType passes false, so the two do not call each
    // other endlessly.
    if (trigger && m_indexPath && *m_indexPath == path)
        clickType(path);
}

void QVKDrawTypesView::deselectType(const QVSectionIndexPath& path, bool trigger)
{
    QVSelTipsButton* b = button(path);
    if (!b)
        return;
    b->cleanSelectState();
    if (trigger)
        clickType(path);
}

void QVKDrawTypesView::deselectAll(bool)
{
    for (QVKDrawTypeSectionView* section : m_sectionViews)
        for (QVSelTipsButton* b : section->buttons())
            b->cleanSelectState();
    m_indexPath.reset();
}

void QVKDrawTypesView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    resizeSubviewsWithOldSize();
}

void QVKDrawTypesView::resizeSubviewsWithOldSize()
{
    // _layoutUI records the size it worked with, so a repeated call at the same size does nothing.
    if (size() != m_laidOutSize)
        _layoutUI();
}

void QVKDrawTypesView::_layoutUI()
{
    m_laidOutSize = size();
    const double w = width();
    const double iw = m_itemSize.width(), ih = m_itemSize.height();
    // At least one column, however narrow the palette.
    const int columns = std::max(1, int((w - m_minHMargin) / (iw + m_minHMargin)));
    // The columns are as many as fit with the minimum margin, and the spare width is shared
    // evenly. With w 200, iw 30 and a margin of 10, 190 / 40 gives 4 columns and the gap becomes
    // (200 - 120) / 5 = 16.
    const double gap = (w - columns * iw) / (columns + 1);
    double top = 0;
    for (qsizetype s = 0; s < m_sectionViews.size(); ++s) {
        QVKDrawTypeSectionView* section = m_sectionViews[s];
        const qsizetype count = section->buttons().size();
        // Rounded up: 12 buttons in 5 columns give 16 / 5 = 3 rows, and no buttons give 0.
        const int rows = int((count + columns - 1) / columns);
        const bool titled = section->titleLabel() != nullptr;
        const double titleBlock = titled ? kTitleHeight + m_vMargin : 0;
        // The 1 is the separator line, and there is a margin above, between and below the rows.
        // Without a title, 3 rows of 30 with a margin of 8 make 1 + 90 + 32 = 123.
        const double height = titleBlock + 1 + rows * ih + (rows + 1) * m_vMargin;
        section->setGeometry(QRectF(0, top, w, height).toRect());
        section->lineView()->setGeometry(0, 0, int(w), 1);
        // Positions inside a section count from its own top, below the separator. A title moves
        // the buttons down by exactly titleBlock, which keeps them within the height set above.
        double y0 = m_vMargin + 1;
        if (titled) {
            section->titleLabel()->setGeometry(QRectF(m_vMargin, m_vMargin + 1, 100, kTitleHeight).toRect());
            y0 = m_vMargin + 1 + kTitleHeight + m_vMargin;
        }
        for (QVSelTipsButton* b : section->buttons()) {
            const qint64 i = b->myTag();
            // Rows fill from left to right: with 5 columns, tag 7 lands in row 1, column 2, both
            // counted from 0.
            const qint64 row = i / columns, column = i % columns;
            b->setGeometry(QRectF(gap + column * (iw + gap), y0 + row * (ih + m_vMargin), iw, ih).toRect());
        }
        // The unrounded height is added up, so rounding to whole pixels does not build up from
        // section to section.
        top += height;
    }
}
