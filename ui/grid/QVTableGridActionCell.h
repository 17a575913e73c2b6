#pragma once

#include "ui/grid/QVTableGridCell.h"

#include <QIcon>
#include <QSizeF>

// The security-name cell of the market lists: the name on the left and, from the right edge
// inwards, up to four small icons (remark, warning bell, status tag, delayed-quote tag). The
// owner sets the flags for every row before the row is drawn, and hit-tests the icons itself in
// the click block.
class QVTableGridActionCell : public QVTableGridCell {
public:
    using RowBlock = std::function<void(qint64 row, QMouseEvent* event, const QRectF& cellFrame)>;

    explicit QVTableGridActionCell(const QString& text = QString());

    using QVTableGridCell::drawWithFrame;
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    bool trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;
    bool trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;

    // Where the icons and the name go for a frame, by the current flags (null rects: not shown).
    struct Layout {
        QRectF remark, warning, status, delay, name;
    };
    Layout layoutForFrame(const QRectF& frame, double textHeight) const;

    bool stockRemark() const { return m_stockRemark; }
    void setStockRemark(bool remark) { m_stockRemark = remark; }
    QString warningSign() const { return m_warningSign; }
    void setWarningSign(const QString& sign) { m_warningSign = sign; }
    // The bell: the one a screen set, else the current skin's.
    QIcon warningImage() const;
    void setWarningImage(const QIcon& image)
    {
        m_warningImage = image;
        m_warningImageSet = true;
    }
    QSizeF warningImageSize() const { return m_warningImageSize; }
    void setWarningImageSize(const QSizeF& size) { m_warningImageSize = size; }
    QString stockStatus() const { return m_stockStatus; }
    void setStockStatus(const QString& status) { m_stockStatus = status; }
    QString isRealTime() const { return m_isRealTime; }
    void setIsRealTime(const QString& realTime) { m_isRealTime = realTime; }
    QIcon delayImage() const { return m_delayImage; }
    void setDelayImage(const QIcon& image) { m_delayImage = image; }
    QIcon suspensionImage() const { return m_suspensionImage; }
    void setSuspensionImage(const QIcon& image) { m_suspensionImage = image; }
    QIcon delistImage() const { return m_delistImage; }
    void setDelistImage(const QIcon& image) { m_delistImage = image; }
    QIcon recycleImage() const { return m_recycleImage; }
    void setRecycleImage(const QIcon& image) { m_recycleImage = image; }
    QIcon expireImage() const { return m_expireImage; }
    void setExpireImage(const QIcon& image) { m_expireImage = image; }
    QIcon darkDiskImage() const { return m_darkDiskImage; }
    void setDarkDiskImage(const QIcon& image) { m_darkDiskImage = image; }
    // Loaded on first read.
    QIcon remarkImage();
    void setRemarkImage(const QIcon& image) { m_remarkImage = image; m_remarkLoaded = true; }

    // A name too long for its room takes smaller steps of its font (half a point, or a pixel),
    // down to this share of its size, before it is cut, and is cut in the largest of them that
    // keeps four of its characters (else the smallest); 0 (the default) cuts it at once.
    double leastFontScale() const { return m_leastFontScale; }
    void setLeastFontScale(double scale) { m_leastFontScale = scale; }
    // The font the current text is drawn in within a name room of that width.
    QFont fontForNameWidth(double width) const;

    RowBlock clickWarningImgBlock() const { return m_clickBlock; }
    void setClickWarningImgBlock(RowBlock block) { m_clickBlock = std::move(block); }
    RowBlock mouseMovedBlock() const { return m_movedBlock; }
    void setMouseMovedBlock(RowBlock block) { m_movedBlock = std::move(block); }

private:
    QIcon statusImage() const;

    bool m_stockRemark = false;
    double m_leastFontScale = 0;
    QString m_warningSign;
    QIcon m_warningImage;
    bool m_warningImageSet = false;
    QSizeF m_warningImageSize{14, 14};
    QString m_stockStatus;
    QString m_isRealTime = QStringLiteral("1");
    QIcon m_delayImage, m_suspensionImage, m_delistImage, m_recycleImage, m_expireImage, m_darkDiskImage;
    QIcon m_remarkImage;
    bool m_remarkLoaded = false;
    RowBlock m_clickBlock;
    RowBlock m_movedBlock;
};
