#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button that draws its image at the left and its title centred (10 points right of the
// middle), the title in the skin's main text colour, or its secondary colour while disabled.
// The click is sent on release inside (clicked()).
class CustomButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CustomButton(QWidget* parent = nullptr);

    void setImage(const QPixmap& image);
    const QPixmap& image() const { return m_image; }

    // Where the image and title go in a button of `size` (pure, for layout checks).
    static QRectF imageRect(const QSizeF& size, const QSizeF& imageSize);
    static QPointF titleOrigin(const QSizeF& size, const QSizeF& titleSize);
    QColor titleColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_image;
};
