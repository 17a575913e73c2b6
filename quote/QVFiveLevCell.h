#pragma once

#include "quote/FiveLevCellBase.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/RestartableTimer.h"

#include <functional>
#include <memory>

class QVFiveLevCell;

// Clicks of the quote-module book's cells.
class QVFiveLevCellDelegate {
public:
    virtual ~QVFiveLevCellDelegate() = default;
    virtual void fiveLevClickAction(QVFiveLevCell* cell, bool isBuyLev, bool isClickprice) = 0;
};

// One row of the quote-module order book: level badge, price, and the quantity and order count
// (Hong Kong) or the quantity alone. Paints the rise/fall highlight of a change until one second
// after the last one, the hover highlight (price column or the rest of the row) and reports
// clicks. The book fills texts and colours.
class QVFiveLevCell : public FiveLevCellBase {
    Q_OBJECT
public:
    explicit QVFiveLevCell(QWidget* parent = nullptr);
    ~QVFiveLevCell() override;

    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    const QString& identifier() const { return m_identifier; }
    void setIsBuyLev(bool v) { m_isBuyLev = v; }
    bool isBuyLev() const { return m_isBuyLev; }
    void setDelegate(QVFiveLevCellDelegate* d) { m_delegate.set(d); }
    void setAsBgColor(const QColor& c) { m_asBgColor = c; }
    void setDesBgColor(const QColor& c) { m_desBgColor = c; }
    void setDefBgColor(const QColor& c) { m_defBgColor = c; }
    QColor defBgColor() const { return m_defBgColor; }
    void setBuyHoverBgColor(const QColor& c) { m_buyHoverBgColor = c; }
    void setSellHoverBgColor(const QColor& c) { m_sellHoverBgColor = c; }
    bool isMoving() const { return m_isMoving; }

    // Directions: -1 rise, other non-zero fall, 0 none.
    void setQuantityUpDown(int direction);
    void setNumberUpDown(int direction);
    void setQuantityBgColor(const QColor& color);
    void setNumberBgColor(const QColor& color);
    void changeBgLater();
    bool isFlashPending() const { return m_timer && m_timer->isActive(); }

    void changeMouseMovedBgColor(const QPointF& pos);
    void mouseExited();
    bool mouseDownAt(const QPointF& pos);

    static void setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory);

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor colorOf(int direction) const;

    QString m_identifier;
    bool m_isBuyLev = false;
    bool m_isMoving = false;
    QColor m_asBgColor, m_desBgColor, m_defBgColor, m_buyHoverBgColor, m_sellHoverBgColor;
    std::unique_ptr<qv::RestartableTimer> m_timer;
    qv::WeakDelegate<QVFiveLevCellDelegate> m_delegate;
};
