/*
 * Shows an alert that measures its own texts, sizes itself to them and reports one answer through
 * a callback. The static makers fill the fields, let applySkin() write the texts, let
 * adjustLayout() measure them and then show the window; resizeEvent() places the children from the
 * heights stored by that measuring. The buttons, Escape and the window's own close all end in
 * closeEvent(), and finish() sees to it that the first answer is the one delivered. Links from
 * both text areas go through clickedOnLink(), whose outward calls can be replaced by hooks shared
 * by all alerts.
 */
#include "ui/dialogs/QVCustomAlertWC.h"
#include "ui/controls/QVShowUnfocused.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/web/WebJumpOpener.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>

#include <cmath>
#include <utility>

namespace {

constexpr int kAlertWidth = 340;
constexpr int kTextWidth = 300;

QString customTextColor()
{
    return qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color().name();
}

QString wrapRich(const QString& html)
{
    // An empty text stays empty rather than becoming an empty div, so that laidOutHeight() can
    // give it height 0.
    if (html.isEmpty())
        return QString();
    // Both values go into one arg() call, which replaces in a single pass: a "%1" inside the
    // caller's HTML is left as it is.
    return QStringLiteral("<div style=\"color: %1; font-size: 13px;\">%2</div>").arg(customTextColor(), html);
}

void setUpTextView(QTextBrowser* view)
{
    view->setReadOnly(true);
    // The browser must not follow links itself, as that would replace the alert's text;
    // anchorClicked is still emitted and leads to clickedOnLink().
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->viewport()->setAutoFillBackground(false);
    view->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    view->document()->setDocumentMargin(0);
    view->setUndoRedoEnabled(false);
}

} // namespace

QVCustomAlertHooks& QVCustomAlertWC::hooks()
{
    // One set for the whole program. A member left empty makes clickedOnLink() use its default.
    static QVCustomAlertHooks h;
    return h;
}

QVCustomAlertWC::QVCustomAlertWC(QWidget* parent) : QWidget(parent, Qt::Window | Qt::Dialog)
{
    setObjectName(QStringLiteral("customAlertWC"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("customAlertTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message = new QTextBrowser(this);
    m_message->setObjectName(QStringLiteral("customAlertMessage"));
    m_bottom = new QTextBrowser(this);
    m_bottom->setObjectName(QStringLiteral("customAlertNote"));
    for (QTextBrowser* v : {m_message, m_bottom}) {
        setUpTextView(v);
        connect(v, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { clickedOnLink(url); });
    }
    m_ok = new QPushButton(QVLocalizedString("确认"), this);
    m_cancel = new QPushButton(QVLocalizedString("取消"), this);
    connect(m_ok, &QPushButton::clicked, this, [this] { buttonClicked(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { buttonClicked(false); });
    resize(kAlertWidth, 200);
    // The HTML members are still empty at this point; alertWithTitle() calls this again once they
    // are filled.
    applySkin();
    // A reminder may stay open over a skin switch.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        applySkin();
        update();
    });
}

void QVCustomAlertWC::applySkin()
{
    m_title->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: bold;").arg(customTextColor()));
    // The skin's buttons on the skin's body (the style's own are light in the dark skin).
    for (QPushButton* b : {m_ok, m_cancel})
        b->setStyleSheet(CommonToolsUI::skinButtonStyleSheet());
    // Setting the same text again keeps the laid-out heights; the scroll position is kept too.
    for (auto [view, html] : {std::pair{m_message, &m_messageHtml}, std::pair{m_bottom, &m_bottomHtml}}) {
        const int scrolled = view->verticalScrollBar()->value();
        // The text colour is written into the HTML, so a new skin needs the HTML set anew. That
        // resets the scroll bar, hence the value saved before and restored after.
        view->setHtml(wrapRich(*html));
        view->verticalScrollBar()->setValue(scrolled);
    }
}

QVCustomAlertWC::~QVCustomAlertWC() = default;

QVCustomAlertWC* QVCustomAlertWC::alertWithTitle(const QString& title, const QString& messageHtml,
                                                 const QString& bottomHtml, bool supportCancel, double maxMessageHeight,
                                                 Completion completion, QWidget* parent, bool takeKeyboard)
{
    auto* w = new QVCustomAlertWC(parent);
    w->m_completion = std::move(completion);
    w->m_maxMessageHeight = maxMessageHeight;
    w->m_supportCancel = supportCancel;
    w->m_cancel->setVisible(supportCancel);
    w->m_title->setText(title);
    w->m_title->setVisible(!title.isEmpty());
    w->m_messageHtml = messageHtml;
    w->m_bottomHtml = bottomHtml;
    // The order matters from here: the texts must be in the views and the note's visibility
    // decided before adjustLayout() measures them, and the size must be known before the window is
    // shown and centred.
    w->applySkin();
    w->m_bottom->setVisible(!bottomHtml.isEmpty());
    w->adjustLayout();
    if (takeKeyboard) {
        w->show();
        w->raise();
        w->activateWindow();
    } else {
        qv::showUnfocused(w);
    }
    // Centred on the parent's top-level window, frame included. Without a parent the position is
    // left to the window system.
    if (QWidget* ref = parent ? parent->window() : nullptr)
        w->move(ref->frameGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
    return w;
}

QVCustomAlertWC* QVCustomAlertWC::alertWithTitlePlainMessage(const QString& title, const QString& message,
                                                             const QString& bottom, bool supportCancel,
                                                             double maxMessageHeight, Completion completion,
                                                             QWidget* parent)
{
    // Escaping comes first, or the inserted line breaks would be escaped as well: "a<b", a newline
    // and "c" become "a&lt;b<br>c".
    const auto plain = [](const QString& s) { return s.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")); };
    return alertWithTitle(title, plain(message), plain(bottom), supportCancel, maxMessageHeight, std::move(completion),
                          parent);
}

double QVCustomAlertWC::cappedMessageHeight(double laidOut, double cap)
{
    // A laid-out height of 250 with cap 120 gives 120, with cap 0 it gives 100; a height of 60
    // stays 60 in both cases.
    return std::min(laidOut, cap > 0 ? cap : kDefaultMessageCap);
}

bool QVCustomAlertWC::isBrowsableLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString QVCustomAlertWC::customerServiceUrl()
{
    const QString configured = QVClientConfig::shareClientConfig().urls().onlineCustomerService();
    if (!configured.isEmpty())
        return configured;
    // This may be empty too, so callers test the result before comparing with it.
    return QVUserDefaults::standardUserDefaults().objectForKey(kDefaultServiceUrlKey).toString();
}

double QVCustomAlertWC::laidOutHeight(const QTextBrowser* view) const
{
    if (view->document()->isEmpty())
        return 0;
    double width = view->viewport()->width();
    if (width <= 0)
        width = kTextWidth;
    // Measuring on a clone keeps the text width set here away from the document on screen. The
    // height is rounded up so that the last line is not cut.
    std::unique_ptr<QTextDocument> doc(view->document()->clone());
    doc->setDocumentMargin(0);
    doc->setTextWidth(width);
    return std::ceil(doc->size().height());
}

void QVCustomAlertWC::adjustLayout()
{
    if (!m_title->text().isEmpty())
        m_titleHeight = std::ceil(CommonTools::getSizeWithStringSizeFontLineSpacing(
                                      m_title->text(), QSizeF(kTitleWrapWidth, 1e9), 13, 10)
                                      .height());
    else
        m_titleHeight = 0;
    // isHidden() tells whether the note itself was hidden; isVisible() would be false for each
    // child until the window is shown.
    m_noteHeight = m_bottom->isHidden() ? 0 : laidOutHeight(m_bottom);
    m_messageHeight = cappedMessageHeight(laidOutHeight(m_message), m_maxMessageHeight);
    // The fixed 110 covers the 24 above the title, two gaps of 8, the 44 from the buttons' top to
    // the lower edge and 26 between note and buttons. A title of 20, a message of 60 and no note
    // give 190.
    resize(kAlertWidth, int(m_noteHeight + m_messageHeight + kFixedHeight + m_titleHeight));
}

void QVCustomAlertWC::resizeEvent(QResizeEvent*)
{
    const int w = width();
    int y = 24;
    m_title->setGeometry(20, y, w - 40, int(m_titleHeight));
    // Without a title its gap goes too, and the message starts at 24.
    y += int(m_titleHeight) + (m_titleHeight > 0 ? 8 : 0);
    m_message->setGeometry(20, y, kTextWidth, int(m_messageHeight));
    y += int(m_messageHeight) + 8;
    m_bottom->setGeometry(20, y, kTextWidth, int(m_noteHeight));
    const int by = height() - 44;
    if (m_supportCancel) {
        // At width 340 the buttons span 82 to 162 and 178 to 258, 16 apart around the middle.
        m_cancel->setGeometry(w / 2 - 8 - 80, by, 80, 28);
        m_ok->setGeometry(w / 2 + 8, by, 80, 28);
    } else {
        m_ok->setGeometry((w - 70) / 2, by, 70, 28);
    }
}

// The order of the tests decides who gets a link: string links are consumed before the handler
// hears of them, and a handler, once set, takes every other address, whatever its scheme. Each
// path returns true, an ignored link included.
bool QVCustomAlertWC::clickedOnLink(const QUrl& url)
{
    if (url.scheme().isEmpty() && !url.toString().contains(u':')) {
        // String links ("link_1", "link_2" and any other) are consumed here.
        return true;
    }
    const QString address = url.toString(QUrl::FullyEncoded);
    if (m_linkHandler) {
        m_linkHandler(address);
        return true;
    }
    if (!isBrowsableLink(url)) {
        qCWarning(lcUi).noquote() << "alert link ignored: not an http or https address; scheme:" << url.scheme();
        return true;
    }
    QVCustomAlertHooks& h = hooks();
    const QString service = customerServiceUrl();
    const auto openInBrowser = [&h](const QString& a) {
        if (h.openInBrowser)
            h.openInBrowser(a);
        else
            CommonToolsUI::openUrlOnSafari(a);
    };
    // Both sides are written by QUrl in fully encoded form, so a difference in percent-encoding
    // alone does not hide a match.
    if (!service.isEmpty() && address == QUrl(service).toString(QUrl::FullyEncoded)) {
        const bool loggedIn = h.hasLogin ? h.hasLogin() : UserModel::currentUser().hasLogin();
        if (loggedIn) {
            if (h.openLoggedInPage)
                h.openLoggedInPage(kCustomerServiceTarget, service);
            else
                qv::openLoggedInPage(kCustomerServiceTarget, service);
        } else {
            openInBrowser(service);
        }
        return true;
    }
    openInBrowser(address);
    return true;
}

void QVCustomAlertWC::finish(bool confirmed)
{
    // The callback is taken out and the member emptied before the call, so a close or second
    // answer made from inside the callback finds nothing to run. The explicit null is needed
    // because a moved-from std::function has no specified content.
    Completion done = std::move(m_completion);
    m_completion = nullptr;
    if (done)
        done(confirmed);
}

void QVCustomAlertWC::buttonClicked(bool confirm)
{
    // The answer must come before close(), whose closeEvent() would otherwise report false for a
    // confirm. The callback must leave this window alive, since close() still runs on it.
    finish(confirm);
    close();
}

void QVCustomAlertWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // closeEvent() delivers the false answer, so none is given here.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVCustomAlertWC::closeEvent(QCloseEvent* event)
{
    // Closed another way than by a button: answered as not confirmed, once.
    finish(false);
    QWidget::closeEvent(event);
}

void QVCustomAlertWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")).color());
}
