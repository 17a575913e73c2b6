#pragma once

#include <QPixmap>
#include <QWidget>

// Draws its image centred at its natural size, or stretched to the view's bounds when the
// image is wider than the view (the tips button's icon, the drawing bar's icons). Views made
// for interface-style use may show a thin light-grey border.
class QVMobileImgView : public QWidget {
    Q_OBJECT
public:
    explicit QVMobileImgView(QWidget* parent = nullptr);

    void setImage(const QPixmap& image);
    const QPixmap& image() const { return m_image; }
    void setShowsBorder(bool on);
    bool acceptsFirstMouse() const { return true; }

    // The rectangle the image is drawn in, within bounds of `viewSize`; empty without an image.
    static QRectF drawRect(const QSizeF& viewSize, const QSizeF& imageSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    bool m_showsBorder = false;
};
