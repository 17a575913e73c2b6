/*
 * Hangs a tip window on a small image or title. Entering the button leads to showTipText(), which
 * places the window and, once it shows, installs an application-wide key filter and starts the
 * close timer; exit, click, key press, timeout and hiding meet in closeWindow(), which undoes
 * both. updateUI() builds the look from m_titleStyle and the current size. Its image and label let
 * the mouse through, so the button itself gets the events, while the mask of a disabled button
 * lies on top and takes the clicks.
 */
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/QVApplicationWindow.h"

#include "ui/controls/ScrollViewBase.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/TipsWindow.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>

namespace {
// Blocks every click while the tips button is disabled.
class TipsMask : public QVBaseView {
public:
    using QVBaseView::QVBaseView;

protected:
    // An ignored press would go on to the parent, which is the button; accepting it ends it here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace

QVTipsButton::QVTipsButton(QWidget* parent) : QVBaseView(parent)
{
    // Starts in image style without a name or a tip text. The first resize event builds the look,
    // and setLabelTitle() can turn it into a title button.
    init(false, true);
}

QVTipsButton::QVTipsButton(const QRect& frame, const QString& imageName, const QString& tipViewTxt,
                           const QSizeF& tipViewSize, QWidget* parent)
    : QVBaseView(parent), m_text(tipViewTxt), m_imageName(imageName), m_tipViewSize(tipViewSize), m_frameRect(frame)
{
    setGeometry(frame);
    // With observeFrame false, observeWindow() returns at once, so a move or resize of the window
    // does not close this button's tip.
    init(false, false);
    tipWindow();
    // Called directly because Qt holds back the resize event of a widget that is not shown yet.
    updateUI();
}

QVTipsButton::QVTipsButton(const QRect& frame, const QString& labelTitle, double labelFontSize,
                           const QString& tipViewTxt, const QSizeF& tipViewSize, bool displayLabel,
                           const qv::ThemeColor& titleColor, QWidget* parent)
    : QVBaseView(parent), m_text(tipViewTxt), m_labelTitle(labelTitle), m_tipViewSize(tipViewSize),
      m_titleColor(titleColor), m_titleFontSize(labelFontSize), m_frameRect(frame)
{
    setGeometry(frame);
    // displayLabel becomes the title style flag. When it is false, the title is only stored and
    // the button starts in image style with an empty image name.
    init(displayLabel, true);
    updateUI();
}

QVTipsButton::QVTipsButton(const QRect& frame, const QString& labelTitle, const QString& tipViewTxt,
                           const QSizeF& tipViewSize, bool displayLabel, const qv::ThemeColor& titleColor,
                           QWidget* parent)
    : QVTipsButton(frame, labelTitle, 10.0, tipViewTxt, tipViewSize, displayLabel, titleColor, parent)
{
}

QVTipsButton::~QVTipsButton()
{
    if (m_keyFilter)
        qApp->removeEventFilter(this);
    if (m_tipWindow) {
        m_tipWindow->close();
        delete m_tipWindow;
    }
}

void QVTipsButton::init(bool titleStyle, bool observeFrame)
{
    m_titleStyle = titleStyle;
    m_observeFrame = observeFrame;
    m_closeTimer.setCallback([this] { closeWindow(); });
}

// Made on demand, and made again if it was destroyed meanwhile, since the QPointer then reads
// null. While there is no window, the setters only store their values, and this hands them over. A
// button that is its own top-level window passes no parent.
TipsWindow* QVTipsButton::tipWindow()
{
    if (!m_tipWindow) {
        m_tipWindow = new TipsWindow(m_tipViewSize, m_text, m_needAnewLayout, window() != this ? window() : nullptr);
        if (m_needAnewLayout)
            m_tipWindow->setTipText(m_text);
    }
    return m_tipWindow;
}

bool QVTipsButton::isTipShown() const
{
    return m_tipWindow && m_tipWindow->isVisible();
}

void QVTipsButton::setText(const QString& text)
{
    m_text = text;
    if (m_tipWindow)
        m_tipWindow->setTipText(text);
}

void QVTipsButton::setTipViewSize(const QSizeF& size)
{
    m_tipViewSize = size;
    if (m_tipWindow)
        m_tipWindow->setTipViewSize(size);
}

void QVTipsButton::setNeedAnewLayout(bool on)
{
    m_needAnewLayout = on;
    if (m_tipWindow)
        m_tipWindow->setAnewLayout(on);
}

QPixmap QVTipsButton::imgForName(const QString& name)
{
    if (name.isEmpty())
        return {};
    // A path to an existing file comes first. A file that gives no pixmap falls through to the
    // lookup by name, where the skin's image goes before the common one.
    if (QFileInfo::exists(name))
        if (QPixmap fromFile = qv::pixmapFromImageFile(name); !fromFile.isNull())
            return fromFile;
    const QPixmap skin = qv::skinImage(name);
    return skin.isNull() ? qv::commonImage(name) : skin;
}

void QVTipsButton::setImageName(const QString& name)
{
    // Kept even without an image view: updateUI() reads it when it creates one.
    m_imageName = name;
    if (m_imageView)
        m_imageView->setImage(imgForName(name));
}

void QVTipsButton::setNeedChangeToHand(bool on)
{
    m_needChangeToHand = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void QVTipsButton::setLabelTitle(const QString& title)
{
    m_labelTitle = title;
    // The first title given to an image button switches its style, and updateUI() then creates the
    // label and hides the image. Later calls only replace the label's text.
    if (!m_titleStyle) {
        m_titleStyle = true;
        updateUI();
    } else if (m_displayLabel) {
        m_displayLabel->setText(title);
    }
}

void QVTipsButton::setIsEnabled(bool on)
{
    m_isEnabled = on;
    if (!on) {
        if (!m_overLayView) {
            auto* mask = new TipsMask(this);
            mask->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_bgView")));
            m_overLayView = mask;
        }
        m_overLayView->setGeometry(rect());
        m_overLayView->show();
        // Children created after the mask are stacked above it, so it is raised at each disabling.
        m_overLayView->raise();
        // Calls closeWindow() directly, because exitAction() does nothing once m_isEnabled is
        // false.
        closeWindow();
    } else if (m_overLayView) {
        m_overLayView->hide();
    }
}

void QVTipsButton::updateUI()
{
    const int W = width(), H = height();
    if (m_titleStyle) {
        const QRect frame(1, 1, W, H); // one point right and one point down
        if (!m_displayLabel) {
            // Font size and colour are read only here, when the label is created; later calls of
            // updateUI() just move it.
            m_displayLabel = new QVLabel(m_labelTitle, this);
            QFont font = m_displayLabel->font();
            qv::setFontPixels(font, m_titleFontSize);
            m_displayLabel->setFont(font);
            m_displayLabel->setTextColor(m_titleColor.isSet() ? m_titleColor : qv::ThemeColor(QColor(Qt::black)));
            m_displayLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_displayLabel->show();
        }
        m_displayLabel->setGeometry(frame);
        if (m_imageView)
            m_imageView->hide();
    } else {
        if (!m_imageView) {
            m_imageView = new QVMobileImgView(this);
            m_imageView->setImage(imgForName(m_imageName));
            m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_imageView->show();
        }
        m_imageView->setGeometry(0, 0, W, H);
    }
    // A label or image view created above would otherwise cover the mask of a disabled button and
    // stay visible.
    if (m_overLayView)
        m_overLayView->raise();
}

void QVTipsButton::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // The recorded size starts at 0 by 0, so the first real size gets through, and an event that
    // repeats the last size is skipped.
    if (size() != m_recordedSize) {
        updateUI();
        m_recordedSize = size();
    }
}

// For a 20 by 20 button at (1900, 500), a 200 by 60 tip and a screen from 0 to 1920, x starts at
// 1906; the tip would end at 2106, so x becomes 1720. y is 526 below the button, or 440 with
// inTop. Only the right edge is checked.
QPoint QVTipsButton::tipTopLeft(const QRect& buttonGlobal, const QSize& tipSize, const QRect& screen, bool inTop)
{
    int x = buttonGlobal.x() + 6;
    const int y = inTop ? buttonGlobal.y() - tipSize.height() : buttonGlobal.y() + buttonGlobal.height() + 6;
    const int screenRight = screen.x() + screen.width();
    if (screenRight < x + tipSize.width())
        x = screenRight - tipSize.width();
    return QPoint(x, y);
}

void QVTipsButton::observeWindow()
{
    // Run at every show because the button may have been moved to another window since the last
    // one. The old window then loses the filter before the new one gets it.
    if (!m_observeFrame || m_observedWindow == window())
        return;
    if (m_observedWindow)
        m_observedWindow->removeEventFilter(this);
    m_observedWindow = window();
    if (m_observedWindow && m_observedWindow != this)
        m_observedWindow->installEventFilter(this);
}

void QVTipsButton::showTipText()
{
    if (qv::ScrollViewBase::isInsideScrollingView(this))
        return;
    TipsWindow* tip = tipWindow();
    if (tip->tipText() != m_text)
        tip->setTipText(m_text);
    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect();
    // The window's own size: it may have grown past the asked one to fit its text.
    const QSize tipSize = tip->size();
    tip->setFrameTopLeftPoint(tipTopLeft(global, tipSize, screenRect, m_playTipsInTop));
    if (m_needHover && !m_hoverImageName.isEmpty() && m_imageView)
        m_imageView->setImage(imgForName(m_hoverImageName));
    observeWindow();
    // If the window does not show, neither the key filter nor the timer is started.
    if (!tip->showWindow())
        return;
    // Key presses close the tip; the filter is there only while a tip shows.
    if (!m_keyFilter) {
        qApp->installEventFilter(this);
        m_keyFilter = true;
    }
    delayCloseWindow();
    if (m_needChangeToHand)
        setCursor(Qt::PointingHandCursor);
}

void QVTipsButton::delayCloseWindow()
{
    // Seconds to milliseconds: the default 5 gives 5000. The delay is read at each show, so a
    // changed value counts from the next tip on.
    m_closeTimer.start(m_delayCloseSecond * 1000);
}

// Also runs with no tip open, on any press or hide, so each step checks its own state. m_keyFilter
// pairs each removal with one installation.
void QVTipsButton::closeWindow()
{
    m_closeTimer.stop();
    if (m_keyFilter) {
        qApp->removeEventFilter(this);
        m_keyFilter = false;
    }
    if (m_tipWindow && m_tipWindow->isVisible())
        m_tipWindow->close();
}

void QVTipsButton::exitAction()
{
    if (m_isEnabled)
        closeWindow();
}

void QVTipsButton::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
    // These conditions are tested here and not in showTipText(), so a direct call of that method
    // shows a tip in spite of them.
    if (!m_isEnabled || isHidden() || m_hiddenPopWindow || m_text.isEmpty())
        return;
    showTipText();
}

void QVTipsButton::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    exitAction();
    if (!m_needChangeToHand)
        unsetCursor();
}

void QVTipsButton::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    closeWindow();
    // The click counts on press, not on release, and for the left button only. The block runs
    // last, with the tip already closed.
    if (m_isEnabled && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_clickBlock)
        m_clickBlock(this);
}

void QVTipsButton::mouseReleaseEvent(QMouseEvent*)
{
    closeWindow();
}

void QVTipsButton::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    // Hiding can take the button away from under the pointer, so the tip does not wait for a leave
    // event.
    closeWindow();
}

// Serves two installations: on the application while a tip shows, and on the observed window. One
// window event can therefore pass twice; the second time closeWindow() finds nothing left to
// close.
bool QVTipsButton::eventFilter(QObject* watched, QEvent* event)
{
    // Every object's events pass here (those of other libraries too): a window is found by address.
    if (event->type() == QEvent::KeyPress && qvApplicationWindowOf(watched)) {
        exitAction(); // the key goes on to its target
    } else if (watched == m_observedWindow && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The tip was placed in global coordinates and would stay behind when the window moves.
        closeWindow();
    }
    // The filter only listens, so the window still handles its own move or resize.
    return false;
}
