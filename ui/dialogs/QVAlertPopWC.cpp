/*
 * Builds the pop alert in three nested layers: the window keeps the caller's texts, image and
 * blocks, the middle widget builds either an image prompt or a link prompt, and the link widget
 * renders the body and its buttons. Data moves inward through setters, while clicks travel
 * outward, each layer calling the block that the layer above installed. The content is built on
 * first need from the values stored so far. The link phrase has to be handed over before the body,
 * because setting the body is what renders the text.
 */
#include "ui/dialogs/QVAlertPopWC.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/dialogs/QVAlertWindow.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// Gives the colour as "#rrggbb" for use inside the body's markup. It is read at the moment of the
// call and carries no alpha.
QString popColorName(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name)).color().name();
}

// A label whose text colour follows the skin.
QLabel* themedLabel(QWidget* parent, const char* name, int px)
{
    auto* label = new QVLabel(parent);
    label->setTextColor(qv::ThemeColor::named(QString::fromLatin1(name)));
    QFont f = label->font();
    qv::setFontPixels(f, px);
    label->setFont(f);
    return label;
}

// Anything that is not a string, an invalid variant included, becomes "", so the result can go
// straight to a label. Numbers are not converted: 5 gives "" and not "5".
QString nonEmptyString(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

} // namespace

// ---------------------------------------------------------------- the link content

QVAlertPopLinkVC::QVAlertPopLinkVC(const QString& msg, const QIcon& image, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("alertPopLinkVC"));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("linkIcon"));
    if (!image.isNull())
        m_icon->setPixmap(image.pixmap(24, 24));
    m_headline = themedLabel(this, "kTheme_t_main", 14);
    m_headline->setObjectName(QStringLiteral("linkHeadline"));
    m_body = new QTextBrowser(this);
    m_body->setObjectName(QStringLiteral("linkBody"));
    // The browser must not follow the link itself. With opening switched off a click only emits
    // anchorClicked, and the text stays in place instead of giving way to an attempt to load the
    // link value.
    m_body->setOpenLinks(false);
    m_body->setOpenExternalLinks(false);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->document()->setDocumentMargin(2);
    m_body->viewport()->setAutoFillBackground(false);
    m_body->setStyleSheet(QStringLiteral("background: transparent;"));
    connect(m_body, &QTextBrowser::anchorClicked, this, &QVAlertPopLinkVC::clickedOnLink);
    m_sure = new QPushButton(QVLocalizedString("确定"), this);
    m_sure->setObjectName(QStringLiteral("linkSure"));
    m_cancel = new QPushButton(QVLocalizedString("取消"), this);
    m_cancel->setObjectName(QStringLiteral("linkCancel"));
    m_cancel->hide();
    connect(m_sure, &QPushButton::clicked, this, &QVAlertPopLinkVC::sureClickAction);
    connect(m_cancel, &QPushButton::clicked, this, &QVAlertPopLinkVC::cancelClickAction);
    setMsg(msg);
    // Both strings are still empty here, so this call only switches text interaction off.
    renderContentColor(m_infoMsg, m_subInfoMsg);
}

void QVAlertPopLinkVC::setMsg(const QVariant& msg)
{
    m_headline->setText(nonEmptyString(msg));
}

// Renders with the phrase stored at this moment. setSubInfoMsg only stores, so a phrase changed
// afterwards shows at the next call of this method.
void QVAlertPopLinkVC::setInfoMsg(const QString& body)
{
    m_infoMsg = body;
    renderContentColor(body, m_subInfoMsg);
}

// The first title names the confirm button, and a later one reveals and names the cancel button;
// of three titles the third replaces the second. An empty list hides cancel and leaves the confirm
// text as it was.
void QVAlertPopLinkVC::setBtnArray(const QStringList& titles)
{
    m_cancel->hide();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (i == 0) {
            m_sure->setText(titles[i]);
        } else {
            m_cancel->show();
            m_cancel->setText(titles[i]);
        }
    }
    resizeEvent(nullptr);
}

void QVAlertPopLinkVC::renderContentColor(const QString& body, const QString& phrase)
{
    // Interaction is needed for clicking the link; without a phrase the text can be neither
    // selected nor clicked.
    m_body->setTextInteractionFlags(phrase.isEmpty() ? Qt::NoTextInteraction
                                                     : Qt::TextBrowserInteraction);
    if (body.isEmpty())
        return;
    if (phrase.isEmpty()) {
        m_body->setPlainText(body);
        return;
    }
    const QString main = popColorName("kTheme_t_main");
    // The phrase is searched in the raw body and the pieces are escaped afterwards, so the offsets
    // stay right. For the body "See <A> terms now" and the phrase "terms", at is 8: "See <A> "
    // goes before the link, and " now", from offset 13, after it.
    const qsizetype at = body.indexOf(phrase);
    QString html;
    if (at < 0) {
        html = body.toHtmlEscaped();
    } else {
        // One arg() call with several arguments fills the places in a single pass, so a "%1"
        // inside the phrase stays plain text. The same holds for the body in the call below.
        html = body.left(at).toHtmlEscaped()
               + QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: none;\">%3</a>")
                     .arg(kLinkValue, popColorName("kTheme_t_link"), phrase.toHtmlEscaped())
               + body.mid(at + phrase.size()).toHtmlEscaped();
    }
    m_body->setHtml(QStringLiteral("<div style=\"color: %1; font-size: 12px;\">%2</div>").arg(main, html));
    m_body->viewport()->setCursor(Qt::ArrowCursor);
}

void QVAlertPopLinkVC::sureClickAction()
{
    if (sureBlock)
        sureBlock();
}

void QVAlertPopLinkVC::cancelClickAction()
{
    if (cancelBlock)
        cancelBlock();
}

void QVAlertPopLinkVC::clickedOnLink(const QUrl&)
{
    if (linkBlock)
        linkBlock();
}

// Works from the widget's own size and ignores the event, which is why setBtnArray can call it
// with null.
void QVAlertPopLinkVC::resizeEvent(QResizeEvent*)
{
    const int w = width(), h = height();
    m_icon->setGeometry(20, 12, 24, 24);
    m_headline->setGeometry(52, 12, std::max(0, w - 72), 24);
    const int buttonsTop = h - 36;
    // The body starts at 36 and ends 4 above the buttons. The lower bound of 0 keeps a very small
    // widget from producing negative sizes.
    m_body->setGeometry(48, 36, std::max(0, w - 64), std::max(0, buttonsTop - 40));
    const int bw = 80;
    if (m_cancel->isVisible()) {
        m_sure->setGeometry(w - 20 - bw, buttonsTop, bw, 26);
        m_cancel->setGeometry(w - 30 - 2 * bw, buttonsTop, bw, 26);
    } else {
        m_sure->setGeometry(w - 20 - bw, buttonsTop, bw, 26);
    }
}

// ---------------------------------------------------------------- the content

QVAlertPopVC::QVAlertPopVC(qint64 showType, QWidget* parent) : QWidget(parent), m_showType(showType)
{
    setObjectName(QStringLiteral("alertPopVC"));
    // Exactly one of the two contents is built and the pointers of the other stay null. The
    // methods below test those pointers instead of the show type.
    if (showType == 0) {
        m_imagePopView = new QWidget(this);
        m_imagePopView->setObjectName(QStringLiteral("imagePopView"));
        m_imageIcon = new QLabel(m_imagePopView);
        m_imageIcon->setAlignment(Qt::AlignCenter);
        m_messageLabel = themedLabel(m_imagePopView, "kTheme_t_main", 13);
        m_messageLabel->setWordWrap(true);
        m_messageLabel->setAlignment(Qt::AlignCenter);
    } else {
        m_link = new QVAlertPopLinkVC(QString(), QIcon(), this);
        // The inner widget gets forwarders, not the blocks themselves, because this object's
        // blocks are assigned after construction. The captured pointer stays valid, since m_link
        // is a child of this widget.
        m_link->linkBlock = [this] {
            if (linkBlock)
                linkBlock();
        };
        m_link->sureBlock = [this] {
            if (sureBlock)
                sureBlock();
        };
        m_link->cancelBlock = [this] {
            if (cancelBlock)
                cancelBlock();
        };
    }
}

void QVAlertPopVC::setImage(const QIcon& image)
{
    // The image prompt shows its icon at 200 a side, the link prompt at 24. A null image clears
    // the icon, so an earlier picture does not linger.
    QLabel* icon = m_imageIcon ? m_imageIcon : m_link->imageIcon();
    const int side = m_imageIcon ? 200 : 24;
    if (image.isNull())
        icon->clear();
    else
        icon->setPixmap(image.pixmap(side, side));
}

void QVAlertPopVC::setMsg(const QVariant& msg)
{
    if (m_messageLabel)
        m_messageLabel->setText(nonEmptyString(msg));
    else
        m_link->setMsg(msg);
}

void QVAlertPopVC::setInfoMsg(const QString& body)
{
    if (m_link)
        m_link->setInfoMsg(body);
}

// Only stores the phrase in the link content; the next setInfoMsg draws it.
void QVAlertPopVC::setLinkInfoMsg(const QString& phrase)
{
    if (m_link)
        m_link->setSubInfoMsg(phrase);
}

void QVAlertPopVC::setBtnArray(const QStringList& titles)
{
    // The image prompt has no buttons.
    if (m_link)
        m_link->setBtnArray(titles);
}

void QVAlertPopVC::resizeEvent(QResizeEvent*)
{
    if (m_link) {
        m_link->setGeometry(rect());
        return;
    }
    // The icon area ends at 230 and the message begins at 240, leaving 20 free at the bottom: 240
    // + (height - 260) = height - 20.
    m_imagePopView->setGeometry(rect());
    const int w = width();
    m_imageIcon->setGeometry(0, 20, w, 210);
    m_messageLabel->setGeometry(30, 240, std::max(0, w - 60), std::max(0, height() - 260));
}

// ---------------------------------------------------------------- the window

QVAlertPopWC* QVAlertPopWC::creatAlertPopWCWithType(qint64 showType, const QStringList& btnArray, QWidget* parent)
{
    return new QVAlertPopWC(showType, btnArray, parent);
}

QVAlertPopWC::QVAlertPopWC(qint64 showType, const QStringList& btnArray, QWidget* parent)
    : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint),
      m_showType(showType),
      m_btnArray(btnArray)
{
    setObjectName(QStringLiteral("alertPopWC"));
    // Closing hides the window without deleting it, so the caller can show the same one again with
    // its content and blocks intact.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QAbstractButton* close = nullptr;
    m_barView = qv::installAlertTitleBar(this, &close);
    m_closeButton = close;
    resize(360, 355);
}

// Builds the content on the first call and returns the same one afterwards. The stored values are
// replayed into it, so the window's setters may run before it exists.
QVAlertPopVC* QVAlertPopWC::alertPopVC()
{
    if (!m_vc) {
        m_vc = new QVAlertPopVC(m_showType, this);
        m_vc->setImage(m_image);
        m_vc->setMsg(m_messageText);
        m_vc->setLinkInfoMsg(m_linkInfoMsg);
        m_vc->setInfoMsg(m_informativeText);
        m_vc->setBtnArray(m_btnArray);
        // The blocks are looked up when they run: a later setter counts.
        QPointer<QVAlertPopWC> self(this);
        m_vc->linkBlock = [self] {
            if (self && self->m_linkBlock)
                self->m_linkBlock();
        };
        m_vc->sureBlock = [self] {
            if (self && self->m_sureBlock)
                self->m_sureBlock();
        };
        m_vc->cancelBlock = [self] {
            if (self && self->m_cancelBlock)
                self->m_cancelBlock();
        };
        // A child created after its parent was shown stays hidden until it is shown itself. The
        // explicit layout call gives it its place without waiting for the window to be resized.
        m_vc->show();
        resizeEvent(nullptr);
    }
    return m_vc;
}

// On the first call, building the content already hands over the text; the second hand-over
// matters once the content exists.
void QVAlertPopWC::setMessageText(const QVariant& text)
{
    m_messageText = nonEmptyString(text);
    alertPopVC()->setMsg(m_messageText);
}

// An image or phrase set after the content was built reaches it here, since those setters only
// store. When reusing the window, set them first and this text last.
void QVAlertPopWC::setInformativeText(const QString& text)
{
    m_informativeText = text;
    QVAlertPopVC* vc = alertPopVC();
    vc->setImage(m_image);
    vc->setBtnArray(m_btnArray);
    vc->setLinkInfoMsg(m_linkInfoMsg);
    vc->setInfoMsg(text);
}

void QVAlertPopWC::resizeEvent(QResizeEvent* event)
{
    // Null comes from alertPopVC() and asks for the layout alone, so the base class is not given
    // it.
    if (event)
        QVDragWindow::resizeEvent(event);
    qv::layoutAlertTitleBar(m_barView, width());
    if (m_vc)
        m_vc->setGeometry(0, QVAlertWindow::kTitleBarHeight, width(),
                          std::max(0, height() - QVAlertWindow::kTitleBarHeight));
}

// Escape closes the window without running the cancel block or any other.
void QVAlertPopWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QVDragWindow::keyPressEvent(event);
}

// Fills the whole window, because the content widgets paint no background of their own.
void QVAlertPopWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")).color());
}
