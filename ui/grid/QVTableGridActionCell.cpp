/*
 * Paints a name beside a set of status icons and hands mouse events to blocks set by the owner.
 * The layout step turns the current flags into rectangles, and painting then tests those
 * rectangles rather than the flags. The name's font is chosen after the icons are placed, from the
 * width they leave, so one more icon can make the name smaller or cut it. Flags and value stay
 * until they are set again, so they must match the row before each draw or layout call.
 */
#include "ui/grid/QVTableGridActionCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/NameFit.h"
#include "ui/grid/QVGridTextPainter.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

// These icons are fetched once and kept by the cell. The bell and the remark icon are left out:
// the first is looked up at each read, the second on first use.
QVTableGridActionCell::QVTableGridActionCell(const QString& text) : QVTableGridCell(text)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    m_delayImage = skin.commonImageForName(QStringLiteral("QVTrade_Yan"));
    m_suspensionImage = skin.commonImageForName(QStringLiteral("QVTrade_Ting"));
    m_delistImage = skin.commonImageForName(QStringLiteral("QVMarket_Tui"));
    m_recycleImage = skin.commonImageForName(QStringLiteral("QVTrade_Shou"));
    m_expireImage = skin.commonImageForName(QStringLiteral("QVMarket_dao"));
    m_darkDiskImage = skin.commonImageForName(QStringLiteral("QVTrade_An"));
}

// The flag is tested, not the icon, so a null icon that was set on purpose also wins over the
// skin's bell and hides it in the layout.
QIcon QVTableGridActionCell::warningImage() const
{
    // The bell differs between the skins; a kept list follows a switch.
    if (m_warningImageSet)
        return m_warningImage;
    return QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVCommon_icon_bellset"));
}

// Not const because the first read fills the cache. The layout does not ask for this icon, so a
// remark keeps its 17 points even when the image is null.
QIcon QVTableGridActionCell::remarkImage()
{
    if (!m_remarkLoaded) {
        m_remarkImage = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_market_comment_2x"));
        m_remarkLoaded = true;
    }
    return m_remarkImage;
}

// Codes are compared as exact strings. Any other code, an empty one included, gives a null icon,
// which the layout takes as no status tag.
QIcon QVTableGridActionCell::statusImage() const
{
    if (m_stockStatus == QLatin1String("1"))
        return m_suspensionImage;
    if (m_stockStatus == QLatin1String("4"))
        return m_delistImage;
    if (m_stockStatus == QLatin1String("5"))
        return m_recycleImage;
    if (m_stockStatus == QLatin1String("8"))
        return m_expireImage;
    if (m_stockStatus == QLatin1String("9"))
        return m_darkDiskImage;
    return QIcon();
}

QVTableGridActionCell::Layout QVTableGridActionCell::layoutForFrame(const QRectF& frame, double th) const
{
    Layout l;
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    const bool showWarning = !warningImage().isNull() && !m_warningSign.isEmpty() && m_warningSign != QLatin1String("0");
    const bool showStatus = !statusImage().isNull();
    // The tag needs a value that is neither empty nor "1": "0" shows it, while an unset or emptied
    // flag does not.
    const bool showDelay = !m_delayImage.isNull() && !m_isRealTime.isEmpty() && m_isRealTime != QLatin1String("1");
    // r is the right limit of the free room and moves left with each icon shown, so a hidden icon
    // leaves no gap. For x 0, width 120 with remark and delay: r starts at 119, remark sits at
    // 102, delay at 85, and the name gets x 8 and width 85 - 16 = 69, ending 8 short of the delay
    // icon.
    double r = x + w - 1;
    if (m_stockRemark) {
        l.remark = QRectF(r - 17, y + (h - 14) / 2, 14, 14);
        r -= 17;
    }
    if (showWarning) {
        const double ww = m_warningImageSize.width(), wh = m_warningImageSize.height();
        l.warning = QRectF(r - ww - 3, y + (h - wh) / 2, ww, wh);
        r -= ww + 3;
    }
    if (showStatus) {
        l.status = QRectF(r - 17, y + (h - 14) / 2, 14, 14);
        r -= 17;
    }
    if (showDelay) {
        l.delay = QRectF(r - 17, y + (h - 14) / 2, 14, 14);
        r -= 17;
    }
    l.name = QRectF(x + 8, y + (h - th) / 2, r - x - 16, th);
    return l;
}

void QVTableGridActionCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    fillBackgroundAndLines(painter, frame);
    drawInteriorWithFrame(painter, frame, view);
}

void QVTableGridActionCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget*)
{
    // The name is measured afresh on every draw (not by length).
    const Layout l = layoutForFrame(frame, measuredTextSize().height());
    if (!l.remark.isNull()) {
        const QIcon remark = remarkImage();
        if (!remark.isNull())
            remark.paint(&painter, l.remark.toRect());
    }
    if (!l.warning.isNull())
        warningImage().paint(&painter, l.warning.toRect());
    if (!l.status.isNull())
        statusImage().paint(&painter, l.status.toRect());
    if (!l.delay.isNull())
        m_delayImage.paint(&painter, l.delay.toRect());
    // An unchanged font takes the base class's text path. Otherwise the text is drawn here, since
    // drawText uses the effective font and would ignore the smaller one.
    const QFont fitted = fontForNameWidth(l.name.width());
    if (fitted == effectiveFont()) {
        drawText(painter, l.name);
        return;
    }
    qv::noteShrunkText(); // the name in a smaller step to fit its cell
    const QColor color = effectiveTextColor();
    if (painter.pen().color() != color || painter.pen().style() != Qt::SolidLine)
        painter.setPen(color);
    qv::GridTextPainter::shared().draw(painter, l.name, stringValue(), fitted, effectiveAlignment());
}

QFont QVTableGridActionCell::fontForNameWidth(double width) const
{
    const QFont base = effectiveFont();
    if (m_leastFontScale <= 0)
        return base;
    const double size = qv::fontPixels(base);
    // The tiny allowance keeps a step that equals the limit from being lost to rounding. At 13
    // pixels and a scale of 0.75 the limit is 9.75, so the loop below can try 13, 12, 11 and 10.
    const double least = size * m_leastFontScale - 1e-9;
    const QString name = stringValue();
    const qv::NameFit fit = qv::fitName(name, base, int(std::floor(width)), least);
    if (fit.whole)
        return fit.font;
    // Too long in every step: cut in the largest step that keeps four characters of it (fewer
    // name no security), else in the smallest.
    const qsizetype keep = std::min<qsizetype>(4, name.size());
    QFont step = base;
    for (double s = size; s >= least && s > 0; s -= 1) {
        qv::setFontPixels(step, s);
        const QString shown = QFontMetricsF(step).elidedText(name, Qt::ElideRight, std::floor(width));
        // The ellipsis is not counted as a kept character: "ABCD…" keeps four and is accepted,
        // "ABC…" keeps three and the next smaller step is tried.
        if (shown.size() - (shown.endsWith(QChar(0x2026)) ? 1 : 0) >= keep)
            return step;
    }
    // Here step still holds the last size tried, the smallest one allowed.
    return step;
}

// Answers false even after the block ran, so the press does not count as taken by the cell. A
// block that calls layoutForFrame gets icon places for the flags now set, so they must be those of
// the pressed row.
bool QVTableGridActionCell::trackMouse(QMouseEvent* event, qint64, qint64 row, const QRectF& cellFrame, QWidget*)
{
    if (m_clickBlock)
        m_clickBlock(row, event, cellFrame);
    return false;
}

// Runs this class's own block in place of the base class's, which is not called for this cell.
bool QVTableGridActionCell::trackMouseMoved(QMouseEvent* event, qint64, qint64 row, const QRectF& cellFrame, QWidget*)
{
    if (m_movedBlock)
        m_movedBlock(row, event, cellFrame);
    return true;
}
