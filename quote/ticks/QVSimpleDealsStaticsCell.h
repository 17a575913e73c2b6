#pragma once

#include "proto/order_book_tick.pb.h"

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// One row of the compact deal statistics: price (rise, fall or plain against the previous close
// at the shown precision), volume in the short number format, the share and its three-colour bar
// scaled to the largest share. A painter of the list's rows; the list keeps one per row.
class QVSimpleDealsStaticsCell {
public:
    static constexpr int kRowHeight = 20;

    struct Palette {
        QColor text, rise, fall, neutral, rateText;
    };
    void setPalette(const Palette& palette) { m_palette = palette; }
    void setPreClosePrice(const QString& price) { m_preClosePrice = price; }
    void setIsTodayListingHKWarrant(bool on) { m_isTodayListingHKWarrant = on; }
    // The bar area's width (the widest the largest share's bar gets).
    void setRateBgWidth(double width) { m_rateBgWidth = width; }

    void configCellWithModel(const HqTradeStaticsVO& model, const QString& maxRate, bool isHidden);
    // The short number format, except that "均价" stays as it is.
    static QString changeFormatWithString(const QString& text);
    void paint(QPainter& p, const QRect& row) const;

    // What the row shows.
    QString priceText() const { return m_priceText; }
    QColor priceColor() const { return m_priceColor; }
    double priceFontSize() const { return m_priceFontSize; }
    QString volText() const { return m_volText; }
    QString rateText() const { return m_rateText; }
    double buyColorW() const { return m_buyColorW; }
    double sellColorW() const { return m_sellColorW; }
    double midColorW() const { return m_midColorW; }
    bool needDraw() const { return m_needDraw; }
    // Where a row places its bar area.
    static QRect rateBgRect(const QRect& row);

private:
    Palette m_palette;
    QString m_preClosePrice;
    bool m_isTodayListingHKWarrant = false;
    double m_rateBgWidth = 0;
    bool m_hidden = false;
    QString m_priceText, m_volText, m_rateText;
    QColor m_priceColor;
    double m_priceFontSize = 12;
    double m_buyColorW = 0, m_sellColorW = 0, m_midColorW = 0;
    bool m_needDraw = false;
};
