#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QString>
#include <QWidget>

// What both order-book cells draw: a level badge, the price, the quantity and the order count,
// each text with a background of its own, on the cell's background. The cells paint themselves
// (a row is redrawn on every push, so no child labels); the book fills texts and colours, the
// subclasses decide hover, click and flash. Columns: badge, price, quantity, order count.
class FiveLevCellBase : public QWidget {
    Q_OBJECT
public:
    struct Field {
        QString text;
        qv::ThemeColor textColor;
        QColor background; // invalid: none
        bool hidden = false;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool operator==(const Field&) const = default;
    };

    explicit FiveLevCellBase(QWidget* parent = nullptr);

    Field& tagField() { return m_tag; }
    Field& priceField() { return m_price; }
    Field& countField() { return m_count; }
    Field& volumeField() { return m_volume; }
    const Field& tagField() const { return m_tag; }
    const Field& priceField() const { return m_price; }
    const Field& countField() const { return m_count; }
    const Field& volumeField() const { return m_volume; }
    // Badge background (the tag's own colour).
    void setTagBgColor(const qv::ThemeColor& color);
    const qv::ThemeColor& tagBgColor() const { return m_tagBg; }
    // Width of the badge column (0 hides it).
    void setTagWidth(int width);
    int tagWidth() const { return m_tagWidth; }
    // The cell's own background (invalid: clear, the row shows through).
    void setCellBackground(const QColor& color);
    QColor cellBackground() const { return m_cellBg; }

    // Column rectangles, full cell height. In a row too narrow for its price, size and order
    // count to stand whole, the count gives its column up (an empty rectangle) and the price and
    // the size share the room.
    QRect tagRect() const;
    QRect priceRect() const;
    QRect countRect() const;
    QRect volumeRect() const;

    // Area of a field's background inside its column (text height, full column width).
    static QRect fieldBackgroundRect(const QRect& column);
    bool countDropped() const;

    // A book that sets a cell up afresh on every reload does it between these two: the repaints
    // the setters ask for in between are held back, and endConfigure() repaints the cell once,
    // only when what it draws (texts, colours, backgrounds, columns) differs from before.
    void beginConfigure();
    void endConfigure();
    bool isConfiguring() const { return m_configuring; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintField(class QPainter& p, const Field& field, const QRect& column) const;
    // update(), held back while the cell is being configured.
    void requestPaint();

private:
    struct Columns {
        QRect price, count, volume;
    };
    // The three text columns of the current texts and width (see priceRect()).
    Columns columns() const;

    // What the cell draws, apart from its size and font.
    struct Look {
        Field tag, price, count, volume;
        qv::ThemeColor tagBg;
        int tagWidth = 0;
        QColor cellBg;
        bool operator==(const Look&) const = default;
    };
    Look look() const { return {m_tag, m_price, m_count, m_volume, m_tagBg, m_tagWidth, m_cellBg}; }

    Field m_tag, m_price, m_count, m_volume;
    qv::ThemeColor m_tagBg;
    int m_tagWidth = 16;
    QColor m_cellBg;
    bool m_configuring = false;
    Look m_lookBefore;
    // The badge's font (two points under the cell's), for the cell font it was made from.
    mutable QFont m_tagFont, m_tagFontFrom;
    mutable bool m_tagFontMade = false;
    // The badge's rounded outline, for the rectangle it was made for.
    mutable QPainterPath m_badgePath;
    mutable QRect m_badgePathRect;
    // countDropped() for the texts, widths and font it was last worked out for: the rectangles
    // are asked for on every paint and pointer move, the texts change on pushes only.
    struct DropKey {
        QString price, count, volume;
        bool priceHidden = false, countHidden = false, volumeHidden = false;
        int width = -1, tagWidth = -1;
        QFont font;
        bool operator==(const DropKey&) const = default;
    };
    mutable DropKey m_dropKey;
    mutable bool m_dropped = false;
};
