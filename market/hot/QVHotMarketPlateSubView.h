#pragma once

#include "proto/sector.pb.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <QSize>

class QVHotMarketPlateSubView;
class QVLabel;
class QVStockItem;

// Told when a board tile is clicked (optional).
class QVHotMarketPlateSubViewDelegate {
public:
    virtual ~QVHotMarketPlateSubViewDelegate() = default;
    virtual void hotMarketPlateSubVcDidSelectedItem(QVHotMarketPlateSubView* tile, const QVStockItem& item)
    {
        (void)tile, (void)item;
    }
};

// One tile of the hot-boards panel: a board's name and change, its leading stock and that
// stock's price and change, the changes coloured by sign. While the pointer is over it the tile
// turns into a block of the board's sign colour with white texts; a click reports the board.
class QVHotMarketPlateSubView : public QVBaseView {
    Q_OBJECT
public:
    static QVHotMarketPlateSubView* plateSubView(qint64 marketType, QWidget* parent = nullptr);
    ~QVHotMarketPlateSubView() override;

    void setModel(const HqBlockPopularDataVo& model);
    const HqBlockPopularDataVo& model() const { return m_model; }
    bool isMouseHover() const { return m_isMouseHover; }
    void setDelegate(QVHotMarketPlateSubViewDelegate* delegate) { m_delegate.set(delegate); }
    bool drawRightLine() const { return m_drawRightLine; }
    void setDrawRightLine(bool draw);
    qint64 identifierTag() const { return m_identifierTag; }
    void setIdentifierTag(qint64 tag) { m_identifierTag = tag; }
    qint64 marketType() const { return m_marketType; }

    QVLabel* blockNameLabel() const { return m_blockNameLabel; }
    QVLabel* blockZfLabel() const { return m_blockZfLabel; }
    QVLabel* blockHighestStockLabel() const { return m_blockHighestStockLabel; }
    QVLabel* highestLabel() const { return m_highestLabel; }

    // The pointer's moves as the view reports them (also reached by tests).
    void mouseEntered();
    void mouseExited();
    void mouseDown();
    // The tracking area was renewed (a resize): the hover flag is cleared, the colours stay.
    void updateTrackingAreas();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;

private:
    explicit QVHotMarketPlateSubView(QWidget* parent);
    QString signColour(const std::string& value) const;
    void updateUI();
    void layoutLabels();

    HqBlockPopularDataVo m_model;
    bool m_isMouseHover = false;
    qv::WeakDelegate<QVHotMarketPlateSubViewDelegate> m_delegate;
    bool m_drawRightLine = false;
    qint64 m_identifierTag = 0;
    qint64 m_marketType = 0;
    QSize m_currentSize;
    QVLabel* m_blockNameLabel = nullptr;
    QVLabel* m_blockZfLabel = nullptr;
    QVLabel* m_blockHighestStockLabel = nullptr;
    QVLabel* m_highestLabel = nullptr;
};
