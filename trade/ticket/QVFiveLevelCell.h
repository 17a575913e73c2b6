#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QVFiveLevelCell;

// What a row of the trade-page order book reports to the book.
class QVFiveLevelCellDelegate {
public:
    virtual ~QVFiveLevelCellDelegate() = default;
    virtual void fiveLevClickAction(QVFiveLevelCell* cell, bool isBuyLev, bool isClickprice) = 0;
};

// One row of the trade-page order book: level label, price, quantity and the quantity bar behind
// the quantity. Hovering highlights the price alone over the price column and the whole row
// elsewhere; a click on a filled row is reported with whether it hit the price. isBuyLev is set
// on the ask rows. The book owns its ten cells.
class QVFiveLevelCell : public QWidget {
    Q_OBJECT
public:
    explicit QVFiveLevelCell(QWidget* parent = nullptr);

    void setDelegate(QVFiveLevelCellDelegate* delegate) { m_delegate = delegate; }
    bool isBuyLev() const { return m_isBuyLev; }
    void setIsBuyLev(bool v) { m_isBuyLev = v; }
    void setDefBgColor(const QColor& c) { m_defBgColor = c; update(); }
    QColor defBgColor() const { return m_defBgColor; }
    void setTexts(const QString& label, const QString& price, const QString& count);
    // The width of the level's word ("卖5") and the font it is drawn in there: 12 points, smaller
    // (down to 8) when a longer word ("Sell5") would not fit.
    static constexpr int kLabelWidth = 28;
    static QFont labelFont(const QString& label, const QFont& base);
    QString levText() const { return m_label; }
    QString priceText() const { return m_price; }
    QString countText() const { return m_count; }
    void setPriceColor(const QColor& c) { m_priceColor = c; update(); }
    QColor priceColor() const { return m_priceColor; }
    void setPriceFontSize(int points) { m_priceFontSize = points; update(); }
    int priceFontSize() const { return m_priceFontSize; }
    void setBarColor(const QColor& c) { m_barColor = c; update(); }
    void setBarWidth(int w) { m_barWidth = w; update(); }
    int barWidth() const { return m_barWidth; }
    // Where the price and quantity columns lie, and the width the bar may take.
    QRect priceRect() const;
    QRect countRect() const;
    int availableBarWidth() const;
    // The hover state: none, the whole row, or the price alone.
    enum class Hover { None, Row, Price };
    Hover hover() const { return m_hover; }
    void mouseMovedSetXibCellColor(const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QVFiveLevelCellDelegate* m_delegate = nullptr;
    bool m_isBuyLev = false;
    QColor m_defBgColor;
    QColor m_priceColor;
    QColor m_barColor;
    QString m_label, m_price = QStringLiteral("--"), m_count = QStringLiteral("--");
    int m_priceFontSize = 12;
    int m_barWidth = 0;
    Hover m_hover = Hover::None;
};
