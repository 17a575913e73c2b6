/*
 * Sets the default colours and switches the rise and fall pair between its two arrangements.
 */
#include "core/theme/QVColorConfiger.h"

// The first two values must match what setUpDownColorIdentify(false) would set, since the flag
// starts as false.
QVColorConfiger::QVColorConfiger()
    : m_ascendColor(QStringLiteral("#e24850"))
    , m_descendColor(QStringLiteral("#34b980"))
    , m_sameColor(QStringLiteral("#eeeeee"))
    , m_txtMainColor(QStringLiteral("#bcc8db"))
    , m_highlightColor(QStringLiteral("#ffffff"))
    , m_linkColor(QStringLiteral("#2196f3"))
    , m_buyColor(QStringLiteral("#64b5f6"))
    , m_sellColor(QStringLiteral("#e24850"))
    , m_yellowColor(QStringLiteral("#fcb934"))
    , m_fiveTagColor(QStringLiteral("#111111"))
    , m_tableBgColor(QStringLiteral("#151a24"))
    , m_tableAlterColor(QStringLiteral("#1b222e"))
    , m_gridLineColor(QStringLiteral("#232936"))
    , m_titleBgColor(QStringLiteral("#242e3d"))
    , m_menuBgColor(QStringLiteral("#242e3d"))
    , m_menuSelBgColor(QStringLiteral("#283345"))
    , m_menuOddColor(QStringLiteral("#202937"))
    , m_menuEventColor(QStringLiteral("#242e3d"))
    , m_techIndexYellowColor(QStringLiteral("#F5A623"))
    , m_techIndexBlueColor(QStringLiteral("#4781FF"))
    , m_techIndexPinkColor(QStringLiteral("#FD55C5"))
    , m_turquoiseColor(QStringLiteral("#38C2C3"))
    , m_techIndexCyanColor(QStringLiteral("#81CE6D"))
    , m_techIndexPurpleColor(QStringLiteral("#8165FF"))
    , m_techIndexOrangeColor(QStringLiteral("#FF733C"))
{
}

// Writes both colours on each call, even when the flag does not change, so values given earlier
// through setAscendColor or setDescendColor are lost. The sell colour shares the default red of
// the rise colour but is a separate field and stays as it is.
void QVColorConfiger::setUpDownColorIdentify(bool greenRises)
{
    m_upDownColorIdentify = greenRises;
    m_ascendColor = greenRises ? QStringLiteral("#34b980") : QStringLiteral("#e24850");
    m_descendColor = greenRises ? QStringLiteral("#e24850") : QStringLiteral("#34b980");
}
