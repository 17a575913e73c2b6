/*
 * Builds the rows of a menu window; the factories give separators and line rows the same title, so
 * itemType is what tells them apart.
 */
#include "ui/menu/QVMenuItem.h"

QVMenuItem::QVMenuItem(const QString& title)
    : title(title)
{
}

QVMenuItem::QVMenuItem(const QString& code, const QString& name, const QString& market)
    : title(code)
    , name(name)
    , market(market)
{
}

std::shared_ptr<QVMenuItem> QVMenuItem::seperatorItem()
{
    auto item = std::make_shared<QVMenuItem>(kSeparatorTitle);
    item->itemType = Separator;
    return item;
}

std::shared_ptr<QVMenuItem> QVMenuItem::drawEditLineItem(int lineIdx, double lineWidth)
{
    auto item = std::make_shared<QVMenuItem>(kSeparatorTitle);
    item->itemType = EditLine;
    item->lineIdx = lineIdx;
    item->lineWidth = lineWidth;
    return item;
}

QString QVMenuItem::shownSubTitle() const
{
    // QVariant would turn a number into text, so the type check keeps an int 42 from showing as
    // "42".
    if (subTitle.typeId() != QMetaType::QString)
        return {};
    return subTitle.toString();
}
