/*
 * Provides the contents of small message boxes: text laid out above buttons on a themed
 * background, with user actions turned into the caller's blocks. Shared helpers paint the
 * background, place buttons and message, and close the surrounding window. The first two classes
 * also handle the keyboard, so that Return and a click end in the same action method; the third
 * adds no key handling. Layout is done by hand on each resize, and where the message height is
 * measured from the buttons, these must be placed first.
 */
#include "ui/dialogs/QVAlertView.h"

#include "core/base/QVLocalized.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Closes the top-level window around the widget. A widget without a parent is its own window() and
// is closed itself.
void closeHoldingWindow(QWidget* w)
{
    if (QWidget* top = w->window(); top && top != w)
        top->close();
    else
        w->close();
}

// A message label in "kTheme_t_main", following skin switches.
QLabel* alertMessageLabel(QWidget* parent, int px)
{
    auto* label = new QVLabel(parent);
    label->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    QFont f = label->font();
    qv::setFontPixels(f, px);
    label->setFont(f);
    return label;
}

// The colour is looked up on each paint, so a repaint after a skin switch uses the new one.
void paintAlertBackground(QWidget* w)
{
    QPainter p(w);
    p.fillRect(w->rect(), qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")).color());
}

// The message fills the room above the buttons: 25-point sides, 35-point top, 10 above the
// buttons' top edge.
void placeMessageAboveButtons(QWidget* view, QLabel* message, const QPushButton* ok)
{
    if (view->width() <= 0 || view->height() <= 0)
        return;
    const int h = view->height();
    // Reads the button's current geometry, so placeButtonsAtBottom must have run for this size. At
    // 400 x 171 the button top is 131 and t is 40, which gives the message a height of 171 - 35 -
    // 50 = 86; it ends at 121, 10 above the buttons.
    const int t = h - ok->geometry().top(); // the buttons' top edge, measured from the bottom
    message->setGeometry(25, 35, view->width() - 50, std::max(0, h - 35 - (t + 10)));
}

// Places the buttons from the right edge, 84 x 28 each with 12 between them. At a width of 400 the
// right one starts at 291 and the left one at 195, ending at 279. A null left button is skipped,
// for alerts with a single one.
void placeButtonsAtBottom(QWidget* view, QPushButton* right, QPushButton* left)
{
    const int w = view->width(), h = view->height();
    right->setGeometry(w - 25 - 84, h - 40, 84, 28);
    if (left)
        left->setGeometry(w - 25 - 84 - 12 - 84, h - 40, 84, 28);
}

} // namespace

// ---------------------------------------------------------------- OK and cancel

QVAlertView::QVAlertView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("alertView"));
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
    // run before the label and buttons below exist.
    resize(400, 171);
    setMinimumSize(400, 171);
    setFocusPolicy(Qt::StrongFocus);
    m_content = alertMessageLabel(this, 13);
    m_content->setWordWrap(true);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    // The buttons never take the focus, so key presses reach this view, which decides itself what
    // Return and Tab do.
    for (QPushButton* b : {m_ok, m_cancel})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_ok, &QPushButton::clicked, this, &QVAlertView::okAction);
    connect(m_cancel, &QPushButton::clicked, this, &QVAlertView::cancelAction);
    // The default texts follow the Hong Kong quote level of the user.
    const bool bmp = UserModel::currentUser().marketPermission().hkPermission == u"BMP";
    m_content->setText(bmp ? QVLocalizedString("您当前使用的是港股基本市场报价服务（BMP行情），是否要获取港股实时行情？")
                           : QVLocalizedString("您当前使用的是港股基本市场报价服务（BMP行情），是否要切换至港股实时行情？"));
    m_ok->setText(bmp ? QVLocalizedString("获取") : QVLocalizedString("切换"));
    m_cancel->setText(QVLocalizedString("取消"));
    // OK becomes the default once the view is up, on the next turn of the event loop.
    QPointer<QVAlertView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->setDefaultButton(true);
    });
    // Set at once and not only by the timer, so that Return already means OK before the event loop
    // has turned.
    m_okDefault = true;
}

// An empty string still counts as a string and blanks the message.
void QVAlertView::setTips(const QVariant& tips)
{
    if (tips.typeId() == QMetaType::QString)
        m_content->setText(tips.toString());
}

void QVAlertView::setBtnOKTitle(const QString& title)
{
    if (!title.isEmpty())
        m_ok->setText(QVLocalizedString(title));
}

void QVAlertView::setBtnCancelTitle(const QString& title)
{
    if (!title.isEmpty())
        m_cancel->setText(QVLocalizedString(title));
}

// The window is closed first, so the block runs with the alert out of the way; without a block the
// click just closes. The block is read after the close, so the view has to survive it.
void QVAlertView::okAction()
{
    closeHoldingWindow(this);
    if (m_okBlock)
        m_okBlock();
}

void QVAlertView::cancelAction()
{
    closeHoldingWindow(this);
    if (m_cancelBlock)
        m_cancelBlock();
}

// Keeps the flag that Return obeys in step with the button drawn as default, and takes the focus
// back so that keys keep arriving here.
void QVAlertView::setDefaultButton(bool ok)
{
    m_okDefault = ok;
    m_ok->setDefault(ok);
    m_cancel->setDefault(!ok);
    setFocus();
}

void QVAlertView::tabSwitchButtonState()
{
    setDefaultButton(!m_okDefault);
}

// Tab has to be caught here, because QWidget::event uses it for moving the focus before
// keyPressEvent would see it. Shift+Tab arrives as Key_Backtab and keeps its usual meaning.
bool QVAlertView::event(QEvent* event)
{
    // Tab moves the default button instead of the focus.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        tabSwitchButtonState();
        return true;
    }
    return QWidget::event(event);
}

void QVAlertView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Key_Enter is the one on the keypad.
    case Qt::Key_Enter:
        if (m_okDefault)
            okAction();
        else
            cancelAction();
        return;
    // Escape cancels whichever button is the default, and runs the cancel block.
    case Qt::Key_Escape: cancelAction(); return;
    default: QWidget::keyPressEvent(event);
    }
}

// The order matters: the message height is derived from where the OK button has just been put.
void QVAlertView::resizeEvent(QResizeEvent*)
{
    placeButtonsAtBottom(this, m_ok, m_cancel);
    placeMessageAboveButtons(this, m_content, m_ok);
}

void QVAlertView::paintEvent(QPaintEvent*)
{
    paintAlertBackground(this);
}

// ---------------------------------------------------------------- OK only

QVSureAlertVC::QVSureAlertVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sureAlertVC"));
    resize(410, 188);
    setMinimumSize(410, 188);
    setFocusPolicy(Qt::StrongFocus);
    m_content = alertMessageLabel(this, 13);
    m_content->setWordWrap(true);
    // Tips are shown literally, so text that looks like markup keeps its characters.
    m_content->setTextFormat(Qt::PlainText);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ok = new QPushButton(QVLocalizedString("确认"), this);
    m_ok->setFocusPolicy(Qt::NoFocus);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QVSureAlertVC::okAction);
}

QVSureAlertVC* QVSureAlertVC::suerAlertWithTips(const QString& tips, QWidget* parent)
{
    auto* vc = new QVSureAlertVC(parent);
    vc->m_content->setText(tips);
    return vc;
}

void QVSureAlertVC::setTips(const QVariant& tips)
{
    const QString text = tips.typeId() == QMetaType::QString ? tips.toString() : QString();
    m_content->setText(text.isEmpty() ? QStringLiteral("--") : text);
}

// Returns what is on display, so after setTips with an empty string this is "--".
QString QVSureAlertVC::tips() const
{
    return m_content->text();
}

void QVSureAlertVC::okAction()
{
    closeHoldingWindow(this);
    if (m_okBlock)
        m_okBlock();
}

void QVSureAlertVC::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: okAction(); return;
    // Escape only closes; unlike Return it does not run the OK block.
    case Qt::Key_Escape: closeHoldingWindow(this); return;
    default: QWidget::keyPressEvent(event);
    }
}

void QVSureAlertVC::resizeEvent(QResizeEvent*)
{
    placeButtonsAtBottom(this, m_ok, nullptr);
    placeMessageAboveButtons(this, m_content, m_ok);
}

void QVSureAlertVC::paintEvent(QPaintEvent*)
{
    paintAlertBackground(this);
}

// ---------------------------------------------------------------- title, text and icon

QVAlertVC::QVAlertVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("alertVC"));
    resize(400, 180);
    m_icon = new QLabel(this);
    m_title = alertMessageLabel(this, 14);
    // Starts empty; the class has no setter for it, and callers fill it through
    // informativeTextLabl().
    m_info = alertMessageLabel(this, 13);
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sure = new QPushButton(QVLocalizedString("确认"), this);
    m_cancel = new QPushButton(QVLocalizedString("取消"), this);
    connect(m_sure, &QPushButton::clicked, this, &QVAlertVC::sureClickAciton);
    connect(m_cancel, &QPushButton::clicked, this, &QVAlertVC::cancelBtnClick);
}

void QVAlertVC::setMessageText(const QString& text)
{
    m_messageText = text;
    m_title->setText(text);
}

void QVAlertVC::setIconImage(const QIcon& icon)
{
    if (!icon.isNull())
        m_icon->setPixmap(icon.pixmap(24, 24));
}

// Without a block a click does nothing and the window stays open.
void QVAlertVC::sureClickAciton()
{
    if (m_sureBlock)
        m_sureBlock();
}

void QVAlertVC::cancelBtnClick()
{
    if (m_cancelBlock)
        m_cancelBlock();
}

// The text starts at 50 and ends at h - 50, 10 above the buttons at h - 40. At 400 x 180 it is 328
// wide and 80 high. This class sets no minimum size, so the bounds of 0 guard against negative
// sizes.
void QVAlertVC::resizeEvent(QResizeEvent*)
{
    const int w = width(), h = height();
    m_icon->setGeometry(20, 20, 24, 24);
    m_title->setGeometry(52, 20, std::max(0, w - 72), 24);
    m_info->setGeometry(52, 50, std::max(0, w - 72), std::max(0, h - 100));
    placeButtonsAtBottom(this, m_sure, m_cancel);
}

void QVAlertVC::paintEvent(QPaintEvent*)
{
    paintAlertBackground(this);
}
