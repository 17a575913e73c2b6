#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QMouseEvent;
class QPainter;

// Draws one title of the table grid's header strip: background, border lines, the title and the
// sort arrow of the column the list is sorted by. Every grid column carries one; the header view
// keeps one more for the filler after the last column. Screens set the sort state after every
// sort change: priority 0 and its direction for the sorted column, priority 1 for the others.
class QVTableGridHeaderCell {
public:
    using MouseMovedBlock = std::function<void(qint64 column, QMouseEvent* event, const QRectF& cellFrame)>;
    using MouseDownBlock = std::function<bool(qint64 column, QMouseEvent* event, const QRectF& cellFrame)>;

    QVTableGridHeaderCell();
    virtual ~QVTableGridHeaderCell();

    // 0 column header, 1 row header; other values draw background and a centred title only.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }
    bool ascending() const { return m_ascending; }
    qint64 priority() const { return m_priority; }
    // Stores the sort state and redraws myControlView.
    void setSortAscending(bool ascending, qint64 priority);

    QString stringValue() const { return m_title; }
    void setStringValue(const QString& title) { m_title = title; }
    // Selected (1) or not (0); drawn the same.
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    QFont font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

    // Without one set: the skin's sort-arrow, title-strip and title-border colours.
    QColor arrowColor();
    void setArrowColor(const QColor& color) { m_arrowColor = color; }
    QColor bgColor();
    void setBgColor(const QColor& color) { m_bgColor = color; }
    QColor borderColor();
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    QColor textColor();
    void setTextColor(const QColor& color) { m_textColor = color; }

    QWidget* myControlView() const { return m_controlView; }
    void setMyControlView(QWidget* view) { m_controlView = view; }

    MouseMovedBlock gridHeaderCellMouseMovedBlock() const { return m_movedBlock; }
    void setGridHeaderCellMouseMovedBlock(MouseMovedBlock block) { m_movedBlock = std::move(block); }
    MouseDownBlock headerCellMouseDownBlock() const { return m_downBlock; }
    void setHeaderCellMouseDownBlock(MouseDownBlock block) { m_downBlock = std::move(block); }

    // The entry the header view uses: the text colour always replaces the cell's; the background
    // and border colours passed are drawn unless a screen set the cell's own.
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view, const QColor& bg, const QColor& border, const QColor& text);
    virtual void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view);
    virtual void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view);
    virtual void drawSortIndicatorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view, bool ascending, qint64 priority);

    // A click on the title (mouse-up). true swallows it: the grid then does not sort.
    virtual bool trackMouse(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget* view);
    virtual bool trackMouseMoved(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget* view);

    // Layout, exposed for subclasses and tests.
    QRectF titleRectForFrame(const QRectF& frame) const;
    // The arrow's three points: apex first.
    static std::array<QPointF, 3> sortArrowPoints(const QRectF& frame, bool ascending);

private:
    int m_orientation = 0;
    bool m_ascending = true;
    qint64 m_priority = 1;
    int m_state = 0;
    QString m_title;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QColor m_arrowColor, m_bgColor, m_borderColor, m_textColor;
    // The header view's colours of the latest draw (they follow the skin).
    QColor m_drawnBgColor, m_drawnBorderColor;
    QPointer<QWidget> m_controlView;
    MouseMovedBlock m_movedBlock;
    MouseDownBlock m_downBlock;
};
