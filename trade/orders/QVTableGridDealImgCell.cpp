/*
 * Draws a grid cell's text with small marker images at its right end. The property values choose
 * the layout: drawsText decides whether anything is drawn, imgTextRectForFrame places the text and
 * imagesForFrame lists the images with their rectangles. These three paint nothing, so a hover
 * test can use the same geometry as the drawing. The properties keep their last values, so each
 * row's must be set before that row is drawn or measured.
 */
#include "trade/orders/QVTableGridDealImgCell.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

#include <cmath>

QVTableGridDealImgCell::QVTableGridDealImgCell(const QString& text) : QVTableGridCell(text)
{
    // The array is indexed by the enum's value, so a new image needs a slot in m_images as well as
    // a line here.
    auto& skin = QVSkinThemeManager::shareSkinManager();
    m_images[int(Image::Ting)] = skin.commonImageForName(QStringLiteral("QVTrade_Ting"));
    m_images[int(Image::Shou)] = skin.commonImageForName(QStringLiteral("QVTrade_Shou"));
    m_images[int(Image::Alarm)] = skin.commonImageForName(QStringLiteral("QVTrade_alarm"));
    m_images[int(Image::GridSheet)] = skin.imageForName(QStringLiteral("QVTrade_grid_sheet"));
    m_images[int(Image::Yan)] = skin.commonImageForName(QStringLiteral("QVTrade_Yan"));
    m_images[int(Image::OverNight)] = skin.commonImageForName(QStringLiteral("QVStock_24hFlag"));
    m_images[int(Image::Margin)] = skin.commonImageForName(QStringLiteral("QVStock_margin"));
}

// Gates the markers too: drawInteriorWithFrame stops before both when this is false, leaving only
// the background and lines.
bool QVTableGridDealImgCell::drawsText() const
{
    if (m_listType == kOrderMarker || m_listType == kSecurityTags)
        return true;
    if (m_listType == kCondMarker)
        return m_cellType == u"0" || m_cellType == u"1";
    return false;
}

QList<QVTableGridDealImgCell::Placed> QVTableGridDealImgCell::imagesForFrame(const QRectF& f) const
{
    QList<Placed> out;
    // Centres a 16-pixel image: a frame at y 100 and 30 high gives 107.
    const double centreTop = f.y() + f.height() / 2 - 8;
    const double right = f.x() + f.width();
    if (m_listType == kOrderMarker) {
        // Status 10 wins over the remark, so an order row has at most one marker.
        if (m_status == u"10")
            out.append({Image::GridSheet, QRectF(right - 26 - 3, centreTop, 26, 16)});
        else if (m_remarkType == u"2" || (m_status == u"9" && m_remarkType == u"1"))
            out.append({Image::Alarm, QRectF(right - 16 - 3, centreTop, 16, 16)});
    } else if (m_listType == kSecurityTags) {
        // Tags fill from the right in steps of 19, the image and a 3-pixel gap. With the right
        // edge at 200 the first sits at 181 and the second at 162; an absent tag leaves no hole.
        double x = right - 19;
        auto add = [&](Image image) {
            out.append({image, QRectF(x, centreTop, 16, 16)});
            x -= 19;
        };
        if (m_supportOverNightDeal)
            add(Image::OverNight);
        if (m_supportFlag == u"1")
            add(Image::Margin);
        if (m_isRealTime == u"0")
            add(Image::Yan);
        if (m_status == u"1")
            add(Image::Ting);
        else if (m_status == u"5")
            add(Image::Shou);
    } else if (m_listType == kCondMarker) {
        const double top = f.y() + f.height() / 2 - 11;
        if (m_cellType == u"0" && (m_status == u"6" || m_status == u"12" || m_status == u"17"))
            out.append({Image::Alarm, QRectF(right - 19, top, 16, 16)});
        else if (m_cellType == u"1" && m_status == u"2")
            out.append({Image::Alarm, QRectF(right - 16, top, 16, 16)});
    }
    return out;
}

QRectF QVTableGridDealImgCell::imgTextRectForFrame(const QRectF& f, double textHeight) const
{
    if (!drawsText())
        return {};
    // An alarm in cell type 1 needs room: in a frame 100 wide the text ends at 76 and the alarm
    // starts at 84.
    const double width = (m_listType == kCondMarker && m_cellType == u"1" && m_status == u"2") ? f.width() - 32
                                                                                                 : f.width() - 16;
    return QRectF(std::trunc(f.x() + 8), std::trunc(f.y() + (f.height() - textHeight) / 2), std::trunc(width),
                  std::trunc(textHeight));
}

void QVTableGridDealImgCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    fillBackgroundAndLines(painter, frame);
    drawInteriorWithFrame(painter, frame, view);
}

void QVTableGridDealImgCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget*)
{
    if (!drawsText())
        return;
    // An empty text skips only the text; the markers are still drawn, and after it, so they lie on
    // top where the two meet.
    if (!stringValue().isEmpty())
        drawText(painter, imgTextRectForFrame(frame, measuredTextSize().height()));
    for (const Placed& placed : imagesForFrame(frame)) {
        const QIcon& image = m_images[int(placed.image)];
        if (!image.isNull())
            image.paint(&painter, placed.rect.toAlignedRect());
        // Runs on every paint of a row with this marker, even when its image is null, and passes
        // the unrounded rectangle.
        if (placed.image == Image::GridSheet && m_gridFirPop)
            m_gridFirPop(placed.rect);
    }
}

bool QVTableGridDealImgCell::trackMouse(QMouseEvent*, qint64, qint64, const QRectF&, QWidget*)
{
    return false;
}

bool QVTableGridDealImgCell::trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame,
                                             QWidget*)
{
    if (m_mouseMoved)
        m_mouseMoved(column, row, event, cellFrame);
    return true;
}
