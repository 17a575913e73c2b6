#include "core/common/QVDropDownMenuItem.h"

namespace {
QString emptyItemText()
{
    return QStringLiteral("");
}
} // namespace

QVDropDownMenuItem::QVDropDownMenuItem(const QString& title, const QString& itemID, const QString& iconName,
                                       const QString& selIconName, const QList<QVDropDownMenuItem>& subMenuItems)
    : m_title(title)
    , m_itemID(itemID)
    , m_iconName(iconName)
    , m_selIconName(selIconName)
    , m_subMenuItems(subMenuItems)
{
}

QVDropDownMenuItem QVDropDownMenuItem::dropDownItemWithTitle(const QString& title)
{
    return dropDownItemWithTitle(title, emptyItemText());
}

QVDropDownMenuItem QVDropDownMenuItem::dropDownItemWithTitle(const QString& title, const QString& itemID)
{
    return dropDownItemWithTitle(title, itemID, emptyItemText());
}

QVDropDownMenuItem QVDropDownMenuItem::dropDownItemWithTitle(const QString& title, const QString& itemID,
                                                             const QString& iconName)
{
    return dropDownItemWithTitle(title, itemID, iconName, emptyItemText());
}

QVDropDownMenuItem QVDropDownMenuItem::dropDownItemWithTitle(const QString& title, const QString& itemID,
                                                             const QString& iconName, const QString& selIconName)
{
    return QVDropDownMenuItem(title, itemID, iconName, selIconName, {});
}

QVDropDownMenuItem QVDropDownMenuItem::dropDownItemWithTitleTmpValue(const QString& title, const QString& itemID,
                                                                     const QString& tmpValue)
{
    QVDropDownMenuItem item = dropDownItemWithTitle(title, itemID, emptyItemText());
    item.setTempValue(tmpValue);
    return item;
}

QVDropDownMenuItem QVDropDownMenuItem::dropDownItemWithTitle(const QString& title, const QString& itemID,
                                                             const QList<QVDropDownMenuItem>& subMenuItems)
{
    return QVDropDownMenuItem(title, itemID, emptyItemText(), emptyItemText(), subMenuItems);
}

QVDropDownMenuItem QVDropDownMenuItem::dropDownItemWithTitleMinMax(const QString& title, const QString& itemID,
                                                                   const QString& minValue, const QString& maxValue)
{
    QVDropDownMenuItem item;
    item.setTitle(title);
    item.setItemID(itemID);
    item.setMinValue(minValue);
    item.setMaxValue(maxValue);
    return item;
}
