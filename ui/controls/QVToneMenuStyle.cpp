/*
 * Draws menu items whose text changes colour partway: the base style paints the row without its
 * label, and the label is then painted here in two pieces. A tone's start and colour are kept as
 * dynamic properties on the QAction, so the style object holds no state per item. setTone writes
 * them, and drawControl reads them back on each paint.
 */
#include "ui/controls/QVToneMenuStyle.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

constexpr char kToneStartKey[] = "qvToneStart";
constexpr char kToneColorKey[] = "qvToneColor";

} // namespace

void QVToneMenuStyle::install(QMenu* menu)
{
    // A second call for the same menu finds the style in place and changes nothing.
    if (!menu || dynamic_cast<QVToneMenuStyle*>(menu->style()))
        return;
    auto* style = new QVToneMenuStyle;
    // QWidget::setStyle takes no ownership, so this parent link is what deletes the style along
    // with its menu.
    style->setParent(menu);
    menu->setStyle(style);
}

void QVToneMenuStyle::setTone(QAction* item, qsizetype start, const QColor& color)
{
    if (!item)
        return;
    item->setProperty(kToneStartKey, qlonglong(start));
    item->setProperty(kToneColorKey, color);
}

qsizetype QVToneMenuStyle::toneStart(const QAction* item)
{
    const QVariant v = item ? item->property(kToneStartKey) : QVariant();
    return v.isValid() ? qsizetype(v.toLongLong()) : -1;
}

QColor QVToneMenuStyle::toneColor(const QAction* item)
{
    return item ? item->property(kToneColorKey).value<QColor>() : QColor();
}

void QVToneMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    // The option carries no action, so it is looked up by the middle of the item's rectangle.
    // Separators and submenu entries keep a null action and are drawn by the base style.
    QAction* action = element == CE_MenuItem && item && menu && item->menuItemType == QStyleOptionMenuItem::Normal
                          ? menu->actionAt(option->rect.center())
                          : nullptr;
    const qsizetype start = toneStart(action);
    if (start < 0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Frame, highlight and check mark as usual, without the text; then the text in its two parts.
    const QString text = item->text.section(u'\t', 0, 0);
    QStyleOptionMenuItem bare(*item);
    // The shortcut stays with the base style: "Open\tCtrl+O" leaves "\tCtrl+O" here.
    bare.text = item->text.contains(u'\t') ? u'\t' + item->text.section(u'\t', 1) : QString();
    QProxyStyle::drawControl(element, &bare, painter, widget);

    const bool selected = (item->state & State_Selected) && (item->state & State_Enabled);
    const QColor plain = item->palette.color(item->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                             selected ? QPalette::HighlightedText : QPalette::Text);
    // A start past the visible label gives an empty tail, so the whole label is plain.
    const qsizetype split = std::clamp<qsizetype>(start, 0, text.size());
    const QString head = text.left(split);
    const QString tail = text.mid(split);
    // The text column begins after the check mark column, as the base style lays it out.
    const int checkColumn = std::max(item->maxIconWidth, 20);
    // With maxIconWidth 16 the column is 20, so the text begins 26 pixels in.
    QRect area = item->rect.adjusted(checkColumn + 6, 0, -8, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->save();
    painter->setFont(item->font);
    painter->setPen(plain);
    painter->drawText(area, flags, head);
    area.setLeft(area.left() + QFontMetrics(item->font).horizontalAdvance(head));
    painter->setPen(selected ? plain : toneColor(action));
    painter->drawText(area, flags, tail);
    painter->restore();
}
