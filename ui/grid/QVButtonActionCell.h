#pragma once

#include "ui/grid/QVTableGridCell.h"

#include <QIcon>
#include <QVariantMap>

// A grid text cell with one clickable button at a fixed place inside the cell (an image, or a
// title when there is no image); a press on the button runs the click block and is taken, so the
// grid reports no click for it. The watchlist's "add a stock" row uses it.
class QVButtonActionCell : public QVTableGridCell {
public:
    using ClickBlock = std::function<void(qint64 column, qint64 row)>;

    explicit QVButtonActionCell(const QString& text = QString());

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    bool trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;

    QIcon buttonImage() const { return m_buttonImage; }
    void setButtonImage(const QIcon& image) { m_buttonImage = image; }
    QString buttonTitle() const { return m_buttonTitle; }
    void setButtonTitle(const QString& title) { m_buttonTitle = title; }
    // "font" (QFont) and "color" (QColor) of the title.
    QVariantMap buttonTitleAttributes() const { return m_titleAttributes; }
    void setButtonTitleAttributes(const QVariantMap& attributes) { m_titleAttributes = attributes; }
    double betweenImgTitleMargin() const { return m_betweenImgTitleMargin; }
    void setBetweenImgTitleMargin(double margin) { m_betweenImgTitleMargin = margin; }
    uint imageDirection() const { return m_imageDirection; }
    void setImageDirection(uint direction) { m_imageDirection = direction; }
    ClickBlock clicButtonBlock() const { return m_clickBlock; }
    void setClicButtonBlock(ClickBlock block) { m_clickBlock = std::move(block); }
    // Relative to the cell frame's origin.
    QRectF buttonFrame() const { return m_buttonFrame; }
    void setButtonFrame(const QRectF& frame) { m_buttonFrame = frame; }

    enum class ButtonLook { None, Image, Title };
    // What the button shows now: image, title, or nothing (also when all three are set: the
    // combined look has no drawing).
    ButtonLook buttonLook() const;

    // Whether a point (in view coordinates) lies on the button of a cell at cellFrame.
    bool buttonContains(const QPointF& pointInView, const QRectF& cellFrame) const;

private:
    QIcon m_buttonImage;
    QString m_buttonTitle;
    QVariantMap m_titleAttributes;
    double m_betweenImgTitleMargin = 0;
    uint m_imageDirection = 0;
    ClickBlock m_clickBlock;
    QRectF m_buttonFrame;
};
