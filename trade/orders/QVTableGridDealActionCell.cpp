/*
 * Draws a grid cell that shows small action icons, and optionally text, chosen from the state of
 * one order row. Placement is worked out in one function from the deal type, trade type, status
 * and permission flags. Painting walks that list, so the same call with the same frame gives the
 * rectangles that were drawn. The state must therefore be set before the cell is painted or its
 * icons are looked up. Mouse events are passed to the installed callbacks with the cell frame,
 * without working out which icon was hit.
 */
#include "trade/orders/QVTableGridDealActionCell.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

#include <cmath>

namespace {
// Centres an 18 by 18 icon vertically; in a frame at y 0 with height 30 it spans 6 to 24.
QRectF iconAt(double x, const QRectF& frame)
{
    return QRectF(x, frame.y() + frame.height() / 2 - 9, 18, 18);
}
} // namespace

QVTableGridDealActionCell::QVTableGridDealActionCell(const QString& text)
    : QVTableGridCell(text)
{
    // Images are looked up once, here, so a cell keeps these icons until setImage replaces one.
    auto& skin = QVSkinThemeManager::shareSkinManager();
    m_images[int(Icon::Revise)] = skin.imageForName(QStringLiteral("QVTrade_Revise"));
    m_images[int(Icon::AshRevise)] = skin.imageForName(QStringLiteral("QVTrade_Ash_Revise"));
    m_images[int(Icon::Revocation)] = skin.imageForName(QStringLiteral("QVTrade_dealRevocation"));
    m_images[int(Icon::Play)] = skin.commonImageForName(QStringLiteral("QVTrade_Play"));
    m_images[int(Icon::Copy)] = skin.commonImageForName(QStringLiteral("QVCommon_copy"));
    m_images[int(Icon::Rub)] = skin.commonImageForName(QStringLiteral("QVCommon_btn_rub"));
    m_images[int(Icon::Additive)] = skin.commonImageForName(QStringLiteral("QVTrade_additive"));
    // The price arrows ("QVTrade_min", "QVTrade_add") come with the fast price change, which
    // sets them through setImage.
}

QIcon QVTableGridDealActionCell::imageFor(Icon icon) const { return m_images[int(icon)]; }
void QVTableGridDealActionCell::setImage(Icon icon, const QIcon& image) { m_images[int(icon)] = image; }

QList<QVTableGridDealActionCell::Placed> QVTableGridDealActionCell::iconsForFrame(const QRectF& f) const
{
    QList<Placed> out;
    // Both side positions leave a 4-point margin: at x 0 and width 60, left is 4, right is 38 and
    // centre is 21.
    const double left = f.x() + 4, right = f.x() + f.width() - 22, centre = f.x() + f.width() / 2 - 9;
    if (m_dealType == kOrderActions) {
        // This trade type returns early: outside state 2 it needs both permissions, and one alone
        // yields no icon.
        if (m_tradeType == 3) {
            if (m_isValid == 2) {
                if (m_canBeCanceled == 1)
                    out.append({Icon::Rub, iconAt(centre, f)});
            } else if (m_canBeCanceled == 1 && m_canBeUpdated == 1) {
                out.append({Icon::Revise, iconAt(left, f)});
                out.append({Icon::Revocation, iconAt(right, f)});
            }
            return out;
        }
        // An additional order ignores both permission flags; with status 0 it gets no icon.
        if (m_isAdditionalOrder) {
            if (m_status != 0)
                out.append({Icon::Additive, iconAt(centre, f)});
            return out;
        }
        // Status 6 changes only the picture: the grey icon is still listed, in the same place.
        const Icon revise = m_status == 6 ? Icon::AshRevise : Icon::Revise;
        if (m_canBeCanceled == 1 && m_canBeUpdated == 1) {
            out.append({revise, iconAt(left, f)});
            out.append({Icon::Revocation, iconAt(right, f)});
        } else if (m_canBeCanceled == 1) {
            out.append({Icon::Revocation, iconAt(centre, f)});
        } else if (m_canBeUpdated == 1) {
            out.append({revise, iconAt(centre, f)});
        }
    } else if (m_dealType == kCondActions) {
        double x = left;
        // Icons pack from the left in 22-point steps (18 plus a gap of 4), so a missing one leaves
        // no hole. With status 12 and cancel but no update, Play is at 4, Revocation at 26 and
        // Copy at 48.
        auto add = [&](Icon icon) { out.append({icon, iconAt(x, f)}); x += 22; };
        if (m_canBeUpdated == 1)
            add(Icon::Revise);
        if (m_status == 12)
            add(Icon::Play);
        if (m_canBeCanceled == 1)
            add(Icon::Revocation);
        add(Icon::Copy);
    } else if (m_dealType == kFastChange && m_canBeUpdated != 0) {
        const double y = f.y() + f.height() / 2 - 5;
        out.append({Icon::Minus, QRectF(f.x() + 4, y, 15, 10)});
        out.append({Icon::Plus, QRectF(f.x() + f.width() - 15, y, 15, 10)});
    }
    return out;
}

QRectF QVTableGridDealActionCell::actionTextRectForFrame(const QRectF& f, double textHeight) const
{
    QRectF r(std::trunc(f.x() + 8), std::trunc(f.y() + (f.height() - textHeight) / 2), std::trunc(f.width() - 16),
             std::trunc(textHeight));
    if (m_dealType == kFastChange && m_canBeUpdated != 0) {
        // QRectF::setX keeps the right edge and so alters the width, which is why setWidth has to
        // follow it.
        r.setX(std::trunc(f.x() + 15));
        r.setWidth(std::trunc(f.width() - 38));
    }
    return r;
}

void QVTableGridDealActionCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    // The fill comes first because it would otherwise cover the border lines and icons.
    painter.fillRect(frame, bgColor());
    painter.fillRect(QRectF(frame.x() + frame.width() - 1, frame.y(), 1, frame.height()), borderColor());
    painter.fillRect(QRectF(frame.x(), frame.y() + frame.height() - 1, frame.width(), 1), borderColor());
    drawInteriorWithFrame(painter, frame, view);
}

void QVTableGridDealActionCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget*)
{
    for (const Placed& placed : iconsForFrame(frame)) {
        const QIcon& image = m_images[int(placed.icon)];
        // An icon without an image is skipped in painting but keeps its place in the list.
        if (!image.isNull())
            image.paint(&painter, placed.rect.toAlignedRect());
    }
    if (!stringValue().isEmpty())
        drawText(painter, actionTextRectForFrame(frame, measuredTextSize().height()));
}

bool QVTableGridDealActionCell::trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget*)
{
    if (m_mouseDown)
        m_mouseDown(column, row, event, cellFrame);
    // The result is false whether or not a callback ran.
    return false;
}

bool QVTableGridDealActionCell::trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget*)
{
    if (m_mouseMoved)
        m_mouseMoved(column, row, event, cellFrame);
    return false;
}
