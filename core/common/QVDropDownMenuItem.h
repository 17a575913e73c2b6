#pragma once

#include <QList>
#include <QString>

// The entry of the program's drop-down menus: a title, the identifier of the choice the owner
// maps to a condition, market or preference, optional icons, a carried value, the bounds of a
// numeric range, second-level entries and an index letter. A plain value. A field never set is
// a null string (isNull); the short constructors fill the fields they skip with empty strings.
class QVDropDownMenuItem {
public:
    QVDropDownMenuItem() = default;
    QVDropDownMenuItem(const QString& title, const QString& itemID, const QString& iconName,
                       const QString& selIconName, const QList<QVDropDownMenuItem>& subMenuItems);

    static QVDropDownMenuItem dropDownItemWithTitle(const QString& title);
    static QVDropDownMenuItem dropDownItemWithTitle(const QString& title, const QString& itemID);
    static QVDropDownMenuItem dropDownItemWithTitle(const QString& title, const QString& itemID,
                                                    const QString& iconName);
    static QVDropDownMenuItem dropDownItemWithTitle(const QString& title, const QString& itemID,
                                                    const QString& iconName, const QString& selIconName);
    static QVDropDownMenuItem dropDownItemWithTitleTmpValue(const QString& title, const QString& itemID,
                                                            const QString& tmpValue);
    static QVDropDownMenuItem dropDownItemWithTitle(const QString& title, const QString& itemID,
                                                    const QList<QVDropDownMenuItem>& subMenuItems);
    // Only title, identifier and range are set (the icon names stay unset).
    static QVDropDownMenuItem dropDownItemWithTitleMinMax(const QString& title, const QString& itemID,
                                                          const QString& minValue, const QString& maxValue);

    const QString& title() const { return m_title; }
    void setTitle(const QString& v) { m_title = v; }
    const QString& itemID() const { return m_itemID; }
    void setItemID(const QString& v) { m_itemID = v; }
    const QString& iconName() const { return m_iconName; }
    void setIconName(const QString& v) { m_iconName = v; }
    const QString& selIconName() const { return m_selIconName; }
    void setSelIconName(const QString& v) { m_selIconName = v; }
    const QString& tempValue() const { return m_tempValue; }
    void setTempValue(const QString& v) { m_tempValue = v; }
    const QString& minValue() const { return m_minValue; }
    void setMinValue(const QString& v) { m_minValue = v; }
    const QString& maxValue() const { return m_maxValue; }
    void setMaxValue(const QString& v) { m_maxValue = v; }
    const QList<QVDropDownMenuItem>& subMenuItems() const { return m_subMenuItems; }
    void setSubMenuItems(const QList<QVDropDownMenuItem>& v) { m_subMenuItems = v; }
    const QString& indexLetter() const { return m_indexLetter; }
    void setIndexLetter(const QString& v) { m_indexLetter = v; }
    // An entry without a non-empty identifier is the "all" entry of a list.
    bool hasItemID() const { return !m_itemID.isEmpty(); }
    // The letter shown in the letter-indexed style (none while unset).
    QString shownIndexLetter() const { return m_indexLetter; }

    bool operator==(const QVDropDownMenuItem&) const = default;

private:
    QString m_title;
    QString m_itemID;
    QString m_iconName;
    QString m_selIconName;
    QString m_tempValue;
    QString m_minValue;
    QString m_maxValue;
    QList<QVDropDownMenuItem> m_subMenuItems;
    QString m_indexLetter;
};
