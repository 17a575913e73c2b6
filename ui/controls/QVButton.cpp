/*
 * Builds a light button from two children that let the mouse through, a title label and an
 * optional image view, so pointer events reach the button itself. Mouse and keyboard presses meet
 * in press(), which tells the delegate, runs the action and emits clicked(). The hover handlers
 * swap image and colours, and leaving puts the stored normal ones back. layoutFrame() hands sizes
 * and flags to QVButtonLayout::compute() and applies the frames it returns; it runs when the size
 * or title changes and when a first image arrives.
 */
#include "ui/controls/QVButton.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Shows the button's image scaled down (never up) to fit its square, centred; dimmed while the
// button is disabled.
class QVButton::ImageView : public QWidget {
public:
    explicit ImageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setPixmap(const QPixmap& pixmap)
    {
        m_pixmap = pixmap;
        update();
    }
    const QPixmap& pixmap() const { return m_pixmap; }
    void setDimmed(bool dimmed)
    {
        m_dimmed = dimmed;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_pixmap.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_dimmed)
            painter.setOpacity(0.3);
        QSizeF size = qv::imageSizeInPoints(m_pixmap);
        // A 40 x 20 image in a 20 x 20 view becomes 20 x 10 and is drawn at (0, 5); a 10 x 10
        // image keeps its size and is drawn at (5, 5).
        if (size.width() > width() || size.height() > height())
            size = size.scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                           m_pixmap, QRectF(m_pixmap.rect()));
    }

private:
    QPixmap m_pixmap;
    bool m_dimmed = false;
};

QVButton::QVButton(QWidget* parent) : QVBaseView(parent)
{
    initUI(QString());
}

QVButton::QVButton(const QString& title, const QPixmap& image, bool supportHover, QWidget* parent)
    : QVBaseView(parent), m_image(image), m_supportHover(supportHover)
{
    initUI(title);
}

QVButton::~QVButton() = default;

QWidget* QVButton::imgView() const
{
    return m_imgView;
}

void QVButton::initUI(const QString& title)
{
    // Made before the label, so the label lies above the image where they overlap.
    if (!m_image.isNull())
        ensureImageView();
    m_lblTitle = new QVLabel(this);
    m_lblTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblTitle->setAlignment(m_alignment);
    m_lblTitle->setLineBreakMode(Qt::ElideRight);
    QFont font = m_lblTitle->font();
    qv::setFontPixels(font, 13);
    m_lblTitle->setFont(font);
    m_lblTitle->setTextColor(QColor(Qt::white));
    m_title = title;
    m_lblTitle->setText(title);
    if (m_supportHover)
        setCursor(Qt::PointingHandCursor);
}

void QVButton::ensureImageView()
{
    if (m_imgView)
        return;
    m_imgView = new ImageView(this);
    m_imgView->setPixmap(m_image);
    // setEnable() may have run while there was no image view to dim, so the state is applied here.
    m_imgView->setDimmed(!m_enable);
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_imgView->show();
}

// Holds one pair, so a second call replaces the first. The target is watched, not owned, and with
// a null target the action does not run.
void QVButton::addTarget(QObject* target, Action action)
{
    m_target = target;
    m_action = std::move(action);
}

void QVButton::setTitle(const QString& title)
{
    m_title = title;
    m_lblTitle->setText(title);
    layoutFrame();
}

void QVButton::setFont(const QFont& font)
{
    // The frames stay as they are here; the new text metrics count from the next layoutFrame().
    m_lblTitle->setFont(font);
    QWidget::setFont(font);
}

void QVButton::setTitleColor(const qv::ThemeColor& color)
{
    // An unset colour is ignored, so a title colour once given can be replaced but not cleared.
    if (!color.isSet())
        return;
    m_titleColor = color;
    m_lblTitle->setTextColor(color);
}

void QVButton::setImage(const QPixmap& image)
{
    if (image.isNull())
        return;
    m_image = image;
    if (!m_imgView) {
        ensureImageView();
        layoutFrame();
    }
    // A replacement image is drawn in the present frame; its width enters the layout at the next
    // layoutFrame().
    m_imgView->setPixmap(image);
}

void QVButton::setSupportHover(bool on)
{
    m_supportHover = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void QVButton::setEnable(bool on)
{
    // Kept apart from the widget's own enabled state, because Qt withholds mouse events from a
    // disabled widget and hover and release notices would stop.
    m_enable = on;
    m_lblTitle->setEnabled(on);
    if (m_imgView)
        m_imgView->setDimmed(!on);
}

void QVButton::setAlignMent(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_lblTitle->setAlignment(alignment);
}

void QVButton::layoutFrame()
{
    QVButtonLayout::Input in;
    in.buttonSize = QSizeF(size());
    in.titleEmpty = m_lblTitle->text().isEmpty();
    if (!in.titleEmpty) {
        const QFontMetricsF metrics(m_lblTitle->font());
        in.titleTextSize = QSizeF(metrics.horizontalAdvance(m_lblTitle->text()), metrics.height());
    }
    in.hasImage = m_imgView != nullptr;
    in.imageWidth = m_imgView ? qv::imageSizeInPoints(m_imgView->pixmap()).width() : 0;
    in.isVertical = m_isVertical;
    in.customMargin = m_customMargin;
    in.recordedWidth = m_recordedSize.width();
    const QVButtonLayout frames = QVButtonLayout::compute(in);
    m_lblTitle->setGeometry(frames.titleFrame.toRect());
    if (m_imgView)
        m_imgView->setGeometry(frames.imageFrame.toRect());
}

void QVButton::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    if (size() != m_recordedSize) {
        // Recorded before the layout, because layoutFrame() passes this width on as recordedWidth.
        m_recordedSize = size();
        layoutFrame();
    }
}

void QVButton::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
    if (!m_supportHover)
        return;
    m_hovered = true;
    // The hover image needs the image view, which only a normal image creates.
    if (!m_hoverImage.isNull() && m_imgView)
        m_imgView->setPixmap(m_hoverImage);
    if (m_hoverTitleColor.isSet())
        m_lblTitle->setTextColor(m_hoverTitleColor);
    if (m_hoverBgColor.isSet())
        setBackgroundColor(m_hoverBgColor);
    if (auto* delegate = m_delegate.get())
        delegate->qvButtonMouseEntered(this, event);
}

void QVButton::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    if (!m_supportHover)
        return;
    m_hovered = false;
    if (!m_image.isNull() && m_imgView)
        m_imgView->setPixmap(m_image);
    if (m_defaultBgColor.isSet())
        setBackgroundColor(m_defaultBgColor);
    // Unset, the title goes back to the label's own white.
    m_lblTitle->setTextColor(m_titleColor.isSet() ? m_titleColor : qv::ThemeColor(QColor(Qt::white)));
    if (auto* delegate = m_delegate.get())
        delegate->qvButtonMouseExited(this, event);
}

void QVButton::press(QMouseEvent* event)
{
    if (!m_enable || !isEnabled())
        return;
    // The delegate or the action may delete the button. The guard then reads null, and the steps
    // that follow are skipped.
    QPointer<QVButton> self(this);
    if (auto* delegate = m_delegate.get())
        delegate->qvButtonMouseDown(this, event);
    if (!self)
        return;
    // Without a living target the action is skipped, but clicked() is still sent.
    if (m_target && m_action)
        m_action(this);
    if (self)
        emit clicked();
}

void QVButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QVBaseView::mousePressEvent(event);
        return;
    }
    // Accepted even when m_enable is false, so a press on such a button does not pass to the
    // parent.
    event->accept();
    press(event);
}

void QVButton::mouseReleaseEvent(QMouseEvent* event)
{
    QVBaseView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (auto* delegate = m_delegate.get())
        delegate->qvButtonMouseUp(this, event);
}

void QVButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && focusPolicy() != Qt::NoFocus) {
        if (m_enable && isEnabled()) {
            event->accept();
            press(nullptr);
            return;
        }
    }
    // Other keys, and these three while the button is disabled or takes no focus, go to the base
    // class, which leaves them for the parent.
    QVBaseView::keyPressEvent(event);
}
