#pragma once

#include "quote/FiveLevCellBase.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/RestartableTimer.h"

#include <functional>
#include <memory>

class FiveLevCellView;
class FiveLevModel;
class QVStockItem;

// What a level cell tells its book: it was clicked, on which side, and whether on the price.
class BuyOrSellFiveLevDelegate {
public:
    virtual ~BuyOrSellFiveLevDelegate() = default;
    virtual void fiveLevClick(FiveLevCellView* cell, bool isBuyLev, bool isClickprice) = 0;
};

// One level row of the stock-page order book: level tag, price, quantity and (Hong Kong) order
// count. Paints the rise or fall flash behind a changed quantity or order count for one second
// after the latest change, the hover highlight (the price column alone, or the whole row) and
// reports clicks to its book. The book configures it and keeps one per identifier, row and side.
class FiveLevCellView : public FiveLevCellBase {
    Q_OBJECT
public:
    // The three looks of the book's rows.
    static inline const QString kHongKong = QStringLiteral("FiveLevCellView");
    static inline const QString kUs = QStringLiteral("FiveLevCellUs");
    static inline const QString kSimple = QStringLiteral("FiveLevSimple");

    explicit FiveLevCellView(const QString& identifier, QWidget* parent = nullptr);
    ~FiveLevCellView() override;

    const QString& cellIdentifier() const { return m_cellIdentifier; }
    // The row number as text (the book reads it back on a click).
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    const QString& identifier() const { return m_identifier; }

    // Fills the texts from a level (nothing without one).
    void refreshData(const FiveLevModel* record, const QVStockItem& stock, bool isSimpleStyle);

    // -1 grew, 1 fell, 0 none.
    void setQuantityUpDown(int mark);
    void setNumberUpDown(int mark);
    void setQuantityBgColor(const QColor& color);
    void setNumberBgColor(const QColor& color);
    // Starts the one-second flash, or moves its end to one second from now.
    void changeBgLater();
    int quantityMark() const { return m_quantityMark; }
    int numberMark() const { return m_numberMark; }
    bool isFlashPending() const { return m_timer && m_timer->isActive(); }

    void setDefBgColor(const QColor& c) { m_defBgColor = c; }
    QColor defBgColor() const { return m_defBgColor; }
    void setAsBgColor(const QColor& c) { m_asBgColor = c; }
    QColor asBgColor() const { return m_asBgColor; }
    void setDesBgColor(const QColor& c) { m_desBgColor = c; }
    QColor desBgColor() const { return m_desBgColor; }
    void setBuyHoverBgColor(const QColor& c) { m_buyHoverBgColor = c; }
    void setSellHoverBgColor(const QColor& c) { m_sellHoverBgColor = c; }
    void setIsBuyLev(bool v) { m_isBuyLev = v; }
    bool isBuyLev() const { return m_isBuyLev; }
    void setIsSimpleStyle(bool v) { m_isSimpleStyle = v; }
    bool isSimpleStyle() const { return m_isSimpleStyle; }
    bool isMoving() const { return m_isMoving; }
    void setFirstLoad(bool v) { m_firstLoad = v; }
    bool firstLoad() const { return m_firstLoad; }
    void setDelegate(BuyOrSellFiveLevDelegate* delegate) { m_delegate.set(delegate); }

    // Pointer handling in cell coordinates (the events call these; tests may too).
    void changeMouseMovedBgColor(const QPointF& pos);
    void mouseExited();
    // True when the click was reported.
    bool mouseDownAt(const QPointF& pos);

    // Tests replace the flash timers of new cells.
    static void setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory);

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor colorOfMark(int mark) const;
    QColor hoverColor() const { return m_isBuyLev ? m_buyHoverBgColor : m_sellHoverBgColor; }
    void changeQVTableCellBgColor();

    QString m_cellIdentifier;
    QString m_identifier;
    bool m_isBuyLev = false;
    bool m_isSimpleStyle = false;
    bool m_isMoving = false;
    bool m_firstLoad = true;
    int m_quantityMark = 0;
    int m_numberMark = 0;
    QColor m_defBgColor, m_asBgColor, m_desBgColor, m_buyHoverBgColor, m_sellHoverBgColor;
    std::unique_ptr<qv::RestartableTimer> m_timer;
    qv::WeakDelegate<BuyOrSellFiveLevDelegate> m_delegate;
};
