#include "ui/web/WebSkin.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

namespace qv {

QColor webSkinColor(const QString& name, const QColor& fallback)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    if (!skin.hasColorTables() || skin.colorStringForName(name).isEmpty())
        return fallback;
    const QColor c = skin.colorForName(name);
    return c.isValid() ? c : fallback;
}

QPixmap webStepImage(const QString& imageName, bool back, int size)
{
    const QIcon icon = QVSkinThemeManager::shareSkinManager().imageForName(imageName);
    if (!icon.isNull())
        return icon.pixmap(QSize(size, size));
    return drawnWebImage(size, [size, back](QPainter& p) {
        p.setPen(QPen(webSkinColor(QStringLiteral("kTheme_t_main"), QColor(0x33, 0x33, 0x33)), 1.6, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        const qreal m = size / 2.0;
        const qreal h = size * 0.22;
        if (back)
            p.drawPolyline(QPolygonF({QPointF(m + h / 2, m - h), QPointF(m - h / 2, m), QPointF(m + h / 2, m + h)}));
        else
            p.drawPolyline(QPolygonF({QPointF(m - h / 2, m - h), QPointF(m + h / 2, m), QPointF(m - h / 2, m + h)}));
    });
}

QPixmap drawnWebImage(int size, const std::function<void(QPainter&)>& draw)
{
    const qreal dpr = 2.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

} // namespace qv
