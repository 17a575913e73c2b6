#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

// One row of a tick list: time, trade-type code, price, quantity and the direction (an arrow, or
// a letter in the letter style). The list refills its cells at every redraw; a cell repaints only
// when what it shows changed, so a push repaints the rows it moved, not the whole list. The
// newest row's background flashes for 250 ms. Owned by its list.
class PerTradeCell : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCellViewID = QStringLiteral("PerTradeCellViewID");
    enum class Arrow { None, Up, Down, Neutral };

    struct Content {
        QString time, code, price, quantity, letter;
        double priceFontSize = 12;
        QColor timeColor, codeColor, priceColor, quantityColor, letterColor;
        Arrow arrow = Arrow::None;
        // 10 in the arrow style, 0 in the letter style (the arrow takes no room then).
        int arrowWidth = 10;
        bool operator==(const Content&) const = default;
    };

    explicit PerTradeCell(QWidget* parent = nullptr);

    void setContent(const Content& content);
    const Content& content() const { return m_content; }
    // The row's background (the table colour); a flash paints over it until it is restored.
    void setBaseColor(const QColor& color);
    void flash(const QColor& color, int msecs = 250);
    QColor currentBackground() const { return m_flashing ? m_flashColor : m_baseColor; }
    bool isFlashing() const { return m_flashing; }
    // The up, down and neutral arrow colours (rise, fall, flat).
    void setArrowColors(const QColor& up, const QColor& down, const QColor& neutral);
    int paintCount() const { return m_paintCount; }

    // Where the columns sit: the price label starts 85 points from the left in a row of 200 or
    // more, nearer where the quantity would not fit after it.
    static constexpr int kPriceLeading = 85;

    // The row's texts laid out at a width: their fonts (12 points and the price's size, smaller
    // by up to 3 where the row is narrow) and rectangles, none overlapping the next.
    struct Layout {
        QFont font, priceFont;
        QRect time, code, price, quantity, letter;
        int arrowLeft = 0;
    };
    static Layout layoutFor(const Content& content, const QFont& base, int width, int height);
    // How many texts layoutFor has measured so far (each text, font and size is measured once).
    static qint64 textMeasureCount();
    // Draws a text of a row (in `font`, the row font `base` at a size) into `r` as
    // QPainter::drawText(r, a, text) does, from a layout kept per font and text.
    static void drawRowText(QPainter& p, const QFont& base, const QFont& font, const QRect& r, Qt::Alignment a,
                            const QString& text);

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateOpaque();

    Content m_content;
    QColor m_baseColor;
    QColor m_flashColor;
    bool m_flashing = false;
    quint64 m_flashGeneration = 0;
    QColor m_up, m_down, m_neutral;
    int m_paintCount = 0;
};
