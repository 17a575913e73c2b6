/*
 * Chooses the name and item for a security's counterpart and paints the two-line box that shows
 * it. Name and item both look in the data center's cache first and fall back on what the server
 * sent. The painting returns the places of the link and the price line, which a caller can use to
 * tell where a click fell.
 */
#include "quote/related/RelatedCounterpart.h"

#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "quote/related/RelatedPaint.h"

#include <algorithm>
#include <cmath>

namespace qv::related {

QString counterpartName(const QString& code, const QString& serverName)
{
    const qint64 lang = QVClientConfig::shareClientConfig().localizedType();
    // Other interface languages skip the cache and take the server's name as it is.
    if (lang == 1 || lang == 2) {
        if (const auto cached = QVDataCenter::shareInstance().getStockWithStockCode(code);
            cached && !cached->name().isEmpty())
            return cached->name();
    }
    return serverName;
}

QVStockItem counterpartItem(const QString& code, const QString& serverName, const QString& dataType)
{
    // A cached entry without a data type is passed over, and the item is then built from the
    // arguments.
    if (const auto cached = QVDataCenter::shareInstance().getStockWithStockCode(code);
        cached && !cached->dataType().isEmpty())
        return QVStockItem::itemWithItem(*cached);
    return QVStockItem::itemWithCode(code, serverName, dataType);
}

CounterpartBoxPlaces paintCounterpartBox(QPainter& p, const QRect& bounds, const CounterpartBoxTexts& texts,
                                         double priceGap, double right)
{
    p.fillRect(bounds, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    p.fillRect(QRectF(10, 0, std::max(0, bounds.width() - 20), 1), qv::skinColor(QStringLiteral("kTheme_f_main")));
    const double w = bounds.width();
    const QString main = QStringLiteral("kTheme_t_main");
    double x = 10;
    x += drawText(p, QRectF(x, 0, w - x, 22), texts.conversionDesc, main, 12) + 6;
    x += drawText(p, QRectF(x, 0, w - x, 22), texts.conversionPrice, texts.compareColor, 12) + priceGap;
    x += drawText(p, QRectF(x, 0, std::max(0.0, w - x), 22), texts.compareDesc, main, 12) + 6;
    drawText(p, QRectF(x, 0, std::max(0.0, w - x), 22), texts.compare, texts.compareColor, 12);
    x = 10;
    x += drawText(p, QRectF(x, 22, w - x, 22), texts.destinationDesc, main, 12) + 6;
    // The figures first: the link takes what the whole price line leaves.
    const double priceWidth = std::ceil(textWidth(texts.priceLine, 12));
    const double linkRoom = std::max(0.0, right - x - (texts.priceLine.isEmpty() ? 0.0 : priceWidth + 6));
    const double linkWidth = drawText(p, QRectF(x, 22, linkRoom, 22), texts.destination,
                                      QStringLiteral("kTheme_t_link"), 12);
    CounterpartBoxPlaces places;
    places.link = QRectF(x, 22, linkWidth, 22);
    x += linkWidth + 6;
    const QRectF priceArea(x, 22, std::max(0.0, right - x), 22);
    const double drawn = drawText(p, priceArea, texts.priceLine, texts.priceLineColor, 12, Qt::AlignRight);
    // Built from the width drawn, not from the whole area, so the empty stretch between link and
    // figures belongs to neither place.
    places.priceLine = QRectF(priceArea.right() - drawn, 22, drawn, 22);
    return places;
}

} // namespace qv::related
