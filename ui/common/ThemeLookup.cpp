#include "ui/common/ThemeLookup.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace qv {

namespace {

QIcon drawnIcon(const QString& name)
{
    QPixmap pm(36, 36);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x33, 0x33, 0x33), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (name == u"QVPanel_closed") {
        p.drawLine(QPointF(10, 10), QPointF(26, 26));
        p.drawLine(QPointF(26, 10), QPointF(10, 26));
    } else if (name == u"QVTrade_calendar_leftNormal") {
        p.drawPolyline(QPolygonF({QPointF(22, 8), QPointF(12, 18), QPointF(22, 28)}));
    } else if (name == u"QVTrade_calendar_rightNormal") {
        p.drawPolyline(QPolygonF({QPointF(14, 8), QPointF(24, 18), QPointF(14, 28)}));
    } else if (name == u"QVTrade_alarm2") {
        // A warning triangle in the skin's accent orange (the white skin's, 3.8:1 against white,
        // before a skin is in place) with an exclamation mark that reads on it.
        const QColor accent = themeColor(QStringLiteral("kTheme_t_sysMaintain"));
        const QColor fill = accent.isValid() ? accent : QColor(0xCC, 0x66, 0x00);
        QPainterPath tri;
        tri.moveTo(18, 3);
        tri.lineTo(34, 32);
        tri.lineTo(2, 32);
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(tri);
        p.setPen(QPen(readableTextColor(fill, Qt::white, QColor(0x1A, 0x1A, 0x1A)), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 12), QPointF(18, 22));
        p.drawPoint(QPointF(18, 27.5));
    } else {
        return {};
    }
    p.end();
    return QIcon(pm);
}

} // namespace

QColor themeColor(const QString& name)
{
    // The skin manager answers once a skin is in place; the names it does not know, and every
    // name before the first skin switch, take the values below.
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    if (skin.hasColorTables() && !skin.colorStringForName(name).isEmpty())
        return skin.colorForName(name);
    if (name == u"kTheme_btnc_down2")
        return QColor(0xFF, 0xFF, 0xFF);
    if (name == u"kTheme_trade_bg")
        return QColor(0xE3, 0xE6, 0xEB);
    if (name == u"kTheme_f_main")
        return QColor(0x33, 0x33, 0x33);
    return {};
}

QIcon themeImage(const QString& name)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    if (!skin.imageStringForName(name).isEmpty()) {
        const QIcon icon = skin.imageForName(name);
        if (!icon.isNull())
            return icon;
    }
    return drawnIcon(name);
}

} // namespace qv
