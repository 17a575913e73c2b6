/*
 * Holds a set of named colours as text, each with a getter and a setter over its own field. The
 * constructor fills in the defaults and the setters replace one colour at a time.
 * setUpDownColorIdentify is the exception: it rewrites the rise and fall colours together and
 * records the choice in a flag. Nothing here notifies readers of a change, so code that keeps a
 * converted colour has to read it again.
 */
#pragma once

#include <QString>

// Fixed named colours that do not follow the skin: default indicator line colours and a few
// title, background and highlight colours. Each colour is kept as "#RRGGBB" text; readers turn it
// into a colour with qv::colorWithHexString. A new object always holds the defaults below.
class QVColorConfiger {
public:
    QVColorConfiger();

    // This getter, like the other colour getters, returns a reference to the field: it is valid as
    // long as the object lives and shows later changes. Copy the string to keep the present value.
    const QString& ascendColor() const { return m_ascendColor; }
    // The text is stored unchecked, as in the other setters. qv::colorWithHexString reads a text
    // as transparent when, without its # signs, it is not 3, 4, 6 or 8 characters long. Setting
    // this colour leaves the flag behind upDownColorIdentify as it was.
    void setAscendColor(const QString& value) { m_ascendColor = value; }
    const QString& descendColor() const { return m_descendColor; }
    void setDescendColor(const QString& value) { m_descendColor = value; }
    const QString& sameColor() const { return m_sameColor; }
    void setSameColor(const QString& value) { m_sameColor = value; }
    const QString& txtMainColor() const { return m_txtMainColor; }
    void setTxtMainColor(const QString& value) { m_txtMainColor = value; }
    const QString& highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QString& value) { m_highlightColor = value; }
    const QString& linkColor() const { return m_linkColor; }
    void setLinkColor(const QString& value) { m_linkColor = value; }
    // The buy and sell colours are independent of the rise and fall pair: setUpDownColorIdentify
    // does not touch them.
    const QString& buyColor() const { return m_buyColor; }
    void setBuyColor(const QString& value) { m_buyColor = value; }
    const QString& sellColor() const { return m_sellColor; }
    void setSellColor(const QString& value) { m_sellColor = value; }
    const QString& yellowColor() const { return m_yellowColor; }
    void setYellowColor(const QString& value) { m_yellowColor = value; }
    const QString& fiveTagColor() const { return m_fiveTagColor; }
    void setFiveTagColor(const QString& value) { m_fiveTagColor = value; }
    const QString& tableBgColor() const { return m_tableBgColor; }
    void setTableBgColor(const QString& value) { m_tableBgColor = value; }
    const QString& tableAlterColor() const { return m_tableAlterColor; }
    void setTableAlterColor(const QString& value) { m_tableAlterColor = value; }
    const QString& gridLineColor() const { return m_gridLineColor; }
    void setGridLineColor(const QString& value) { m_gridLineColor = value; }
    // The title, menu and menu event backgrounds start with the same value but are separate
    // fields, so a change to one does not reach the others.
    const QString& titleBgColor() const { return m_titleBgColor; }
    void setTitleBgColor(const QString& value) { m_titleBgColor = value; }
    const QString& menuBgColor() const { return m_menuBgColor; }
    void setMenuBgColor(const QString& value) { m_menuBgColor = value; }
    const QString& menuSelBgColor() const { return m_menuSelBgColor; }
    void setMenuSelBgColor(const QString& value) { m_menuSelBgColor = value; }
    const QString& menuOddColor() const { return m_menuOddColor; }
    void setMenuOddColor(const QString& value) { m_menuOddColor = value; }
    const QString& menuEventColor() const { return m_menuEventColor; }
    void setMenuEventColor(const QString& value) { m_menuEventColor = value; }
    // The indicator defaults are written with upper-case digits and the earlier ones in lower
    // case. qv::colorWithHexString accepts both, but a plain string comparison would tell them
    // apart.
    const QString& techIndexYellowColor() const { return m_techIndexYellowColor; }
    void setTechIndexYellowColor(const QString& value) { m_techIndexYellowColor = value; }
    const QString& techIndexBlueColor() const { return m_techIndexBlueColor; }
    void setTechIndexBlueColor(const QString& value) { m_techIndexBlueColor = value; }
    const QString& techIndexPinkColor() const { return m_techIndexPinkColor; }
    void setTechIndexPinkColor(const QString& value) { m_techIndexPinkColor = value; }
    const QString& turquoiseColor() const { return m_turquoiseColor; }
    void setTurquoiseColor(const QString& value) { m_turquoiseColor = value; }
    const QString& techIndexCyanColor() const { return m_techIndexCyanColor; }
    void setTechIndexCyanColor(const QString& value) { m_techIndexCyanColor = value; }
    const QString& techIndexPurpleColor() const { return m_techIndexPurpleColor; }
    void setTechIndexPurpleColor(const QString& value) { m_techIndexPurpleColor = value; }
    const QString& techIndexOrangeColor() const { return m_techIndexOrangeColor; }
    void setTechIndexOrangeColor(const QString& value) { m_techIndexOrangeColor = value; }

    // Tells which arrangement setUpDownColorIdentify applied last, false before any call. It is
    // not worked out from the colours, so it can differ from them after setAscendColor or
    // setDescendColor.
    bool upDownColorIdentify() const { return m_upDownColorIdentify; }
    // greenRises YES: ascend "#34b980", descend "#e24850"; NO: the reverse. Only these two
    // colours change; the rise/fall colours of the interface come from the skin manager.
    void setUpDownColorIdentify(bool greenRises);

private:
    // This field and the next are swapped as a pair by setUpDownColorIdentify; the other colours
    // change only through their own setters.
    QString m_ascendColor;
    QString m_descendColor;
    QString m_sameColor;
    QString m_txtMainColor;
    QString m_highlightColor;
    QString m_linkColor;
    QString m_buyColor;
    QString m_sellColor;
    QString m_yellowColor;
    QString m_fiveTagColor;
    QString m_tableBgColor;
    QString m_tableAlterColor;
    QString m_gridLineColor;
    QString m_titleBgColor;
    QString m_menuBgColor;
    QString m_menuSelBgColor;
    QString m_menuOddColor;
    QString m_menuEventColor;
    QString m_techIndexYellowColor;
    QString m_techIndexBlueColor;
    QString m_techIndexPinkColor;
    QString m_turquoiseColor;
    QString m_techIndexCyanColor;
    QString m_techIndexPurpleColor;
    QString m_techIndexOrangeColor;
    // False stands for red rising and green falling, which agrees with the constructor's defaults.
    bool m_upDownColorIdentify = false;
};
