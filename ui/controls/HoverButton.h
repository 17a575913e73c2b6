#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button that, with needHover, shows its alternate image while the pointer is over it
// and a thin border in the main text colour of the colour configuration. The click is the push
// button's own (sent on release inside).
class HoverButton : public QPushButton {
    Q_OBJECT
public:
    // The border is on (hoverBorder true) for buttons made this way...
    explicit HoverButton(QWidget* parent = nullptr);
    // ...and off for buttons made with a frame.
    HoverButton(const QRect& frame, QWidget* parent);

    void setNeedHover(bool on) { m_needHover = on; }
    bool needHover() const { return m_needHover; }
    void setHoverBorder(bool on) { m_hoverBorder = on; }
    bool hoverBorder() const { return m_hoverBorder; }
    void setNoCleanWhenMouseDown(bool on) { m_noCleanWhenMouseDown = on; }
    bool noCleanWhenMouseDown() const { return m_noCleanWhenMouseDown; }

    void setImage(const QPixmap& image);
    const QPixmap& image() const { return m_image; }
    // Also remembers the current image as the one to restore.
    void setAlternateImage(const QPixmap& image);
    const QPixmap& alternateImage() const { return m_alternateImage; }
    bool isBorderShown() const { return m_borderShown; }
    // The image shown at the moment.
    const QPixmap& shownImage() const { return m_shown; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();
    void updateImages();
    void show(const QPixmap& image);

    bool m_needHover = false;
    bool m_hoverBorder = false;
    bool m_noCleanWhenMouseDown = false;
    bool m_borderShown = false;
    QPixmap m_image, m_alternateImage, m_imageTmp, m_shown;
};
