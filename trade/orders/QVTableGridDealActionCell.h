#pragma once

#include "ui/grid/QVTableGridCell.h"

#include <QIcon>
#include <QList>

// The small action icons of an order row: amend and cancel on today's orders, the bin of an
// inactive futures order, the attached-orders indicator, the amend/wake/withdraw/copy row of a
// condition order and the price arrows of the fast price change. One object serves a column;
// the owning list sets its properties for each row in the grid's value callback, and hit-tests
// the icons itself in the blocks. The cell keeps no row data and decides nothing.
class QVTableGridDealActionCell : public QVTableGridCell {
public:
    using CellBlock = std::function<void(qint64 column, qint64 row, QMouseEvent* event, const QRectF& cellFrame)>;

    // Layouts: order actions, condition-order actions, fast price change; any other value draws
    // the text only.
    static constexpr quint64 kOrderActions = 0;
    static constexpr quint64 kCondActions = 1;
    static constexpr quint64 kFastChange = 2;
    static constexpr quint64 kTextOnly = ~quint64(0);

    explicit QVTableGridDealActionCell(const QString& text = QString());

    using QVTableGridCell::drawWithFrame;
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    // Both hand the event to their block and return false: the grid goes on with its own click
    // handling (selection, the delegate's callbacks).
    bool trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;
    bool trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;

    enum class Icon { Revise, AshRevise, Revocation, Play, Copy, Rub, Additive, Minus, Plus };
    struct Placed {
        Icon icon;
        QRectF rect;
    };
    // The icons the current properties draw in a frame, and the text rectangle.
    QList<Placed> iconsForFrame(const QRectF& frame) const;
    QRectF actionTextRectForFrame(const QRectF& frame, double textHeight) const;
    QIcon imageFor(Icon icon) const;

    quint64 dealType() const { return m_dealType; }
    void setDealType(quint64 type) { m_dealType = type; }
    qint32 status() const { return m_status; }
    void setStatus(qint32 status) { m_status = status; }
    qint32 isValid() const { return m_isValid; }
    void setIsValid(qint32 valid) { m_isValid = valid; }
    qint32 canBeCanceled() const { return m_canBeCanceled; }
    void setCanBeCanceled(qint32 value) { m_canBeCanceled = value; }
    qint32 canBeUpdated() const { return m_canBeUpdated; }
    void setCanBeUpdated(qint32 value) { m_canBeUpdated = value; }
    bool isAdditionalOrder() const { return m_isAdditionalOrder; }
    void setIsAdditionalOrder(bool value) { m_isAdditionalOrder = value; }
    qint64 tradeType() const { return m_tradeType; }
    void setTradeType(qint64 type) { m_tradeType = type; }

    CellBlock mouseDownBlock() const { return m_mouseDown; }
    void setMouseDownBlock(CellBlock block) { m_mouseDown = std::move(block); }
    CellBlock mouseMovedBlock() const { return m_mouseMoved; }
    void setMouseMovedBlock(CellBlock block) { m_mouseMoved = std::move(block); }

    // Replaces one image (tests draw without a skin image to check the empty place).
    void setImage(Icon icon, const QIcon& image);

private:
    quint64 m_dealType = 0;
    qint32 m_status = 0;
    qint32 m_isValid = 0;
    qint32 m_canBeCanceled = 0;
    qint32 m_canBeUpdated = 0;
    bool m_isAdditionalOrder = false;
    qint64 m_tradeType = 0;
    CellBlock m_mouseDown, m_mouseMoved;
    QIcon m_images[9];
};
