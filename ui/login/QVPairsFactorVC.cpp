/*
 * Verifies a member with a one-time code, in a login layout with digit boxes or a trade layout
 * with a plain field; the constructor fixes which. sendAuthCodeAction requests the code and starts
 * the count-down, loginAction checks it and keeps the returned token, and bindDevice ties that
 * token to this computer where the mode calls for it. The delegate then hears of success or
 * cancel. Country code, mailbox and uid are read when a form is built, so the owner has to set
 * them before the member acts.
 */
#include "ui/login/QVPairsFactorVC.h"

#include "data/login/QVLoginForm.h"

#include "data/login/QVLoginAnswer.h"
#include "data/login/QVPairsFactorRules.h"
#include "ui/login/QVLoginPalette.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/env/QVDeviceInfo.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVPassWordView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

using qv::PairsFactorRules;

namespace {
using Done = std::function<void(const QJsonObject& answer)>;
// The failure's error line (the network error, or the server's certificate not trusted).
using Failed = std::function<void(const QString& message)>;

// Posts one form to the member service; the blocks run only while the panel lives.
void post(QObject* owner, const QString& path, const QJsonObject& form, Done done, Failed failed)
{
    // The callers' blocks capture a bare this. Testing this pointer is what keeps a late answer
    // from running on a destroyed panel.
    QPointer<QObject> alive(owner);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), path, qv::HttpParameters(form),
        [alive, done](const QJsonValue& answer) {
            // An answer that is not a JSON object turns into an empty one, so it carries no
            // success code and lands in the callers' refusal branch.
            if (alive)
                done(answer.toObject());
        },
        [alive, failed](const qv::HttpError& error) {
            if (alive)
                failed(qv::LoginForm::transportErrorText(error));
        });
}

QString respCode(const QJsonObject& answer)
{
    return qv::loginJsonText(answer.value(u"ro").toObject().value(u"respCode"));
}

// Empty when the field is missing or is not a string; the callers then show a text of their own.
QString respMsg(const QJsonObject& answer)
{
    return answer.value(u"ro").toObject().value(u"respMsg").toString();
}

// Turns a null string into an empty one that is not null, and leaves other text alone, so the form
// fields hold a real string.
QString nonEmpty(const QString& s)
{
    return s.isEmpty() ? QStringLiteral("") : s;
}

// The size goes to setFontPixels, so it counts pixels whatever the parameter is called. Word wrap
// lets a long text grow in height, which layoutControls measures.
QLabel* makeLabel(QWidget* parent, int pointSize)
{
    auto* l = new QLabel(parent);
    QFont f = l->font();
    qv::setFontPixels(f, pointSize);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

// Hover and normal background start out equal, so pointing at the button changes nothing unless
// the caller sets another hover colour. With Tab focus only, a click does not take the keyboard
// away from the code entry.
QVButton* makeButton(QWidget* parent, const QString& key, const qv::ThemeColor& title, const qv::ThemeColor& bg)
{
    auto* b = new QVButton(parent);
    b->setTitle(QVLocalizedString(key));
    QFont f = b->font();
    qv::setFontPixels(f, 14);
    b->setFont(f);
    b->setTitleColor(title);
    b->setDefaultBgColor(bg);
    b->setBackgroundColor(bg);
    b->setHoverBgColor(bg);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void setLabelColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}
} // namespace

QVPairsFactorVC* QVPairsFactorVC::pairsFactorInitWithTradeLogin(bool isTradeLogin, QWidget* parent)
{
    return new QVPairsFactorVC(isTradeLogin, parent);
}

QVPairsFactorVC::QVPairsFactorVC(bool isTradeLogin, QWidget* parent) : QWidget(parent), m_isTradeLogin(isTradeLogin)
{
    m_countDown = new QTimer(this);
    m_countDown->setInterval(1000);
    connect(m_countDown, &QTimer::timeout, this, &QVPairsFactorVC::countDownTick);
    // Only the controls of the chosen mode are built, so shared methods have to test the mode or
    // the pointer first. The build must precede applyTexts, which writes into those controls.
    if (m_isTradeLogin)
        buildTradeMode();
    else
        buildLoginMode();
    applyTexts();
    qv::followTheme(this, [this] { applyTexts(); });
    resize(m_isTradeLogin ? QSize(360, 200) : QSize(360, 300));
}

QVPairsFactorVC::~QVPairsFactorVC()
{
    // Any answer still on its way belongs to nobody now.
    ++m_checkGeneration;
    // The typed code is cleared in the body, while the entry still exists; the base class deletes
    // the child widgets afterwards.
    if (m_loginAuthCode)
        m_loginAuthCode->clear();
    if (m_validateBox)
        m_validateBox->clear();
}

// Builds the first page, a prompt with a send button. The code entry and the resend button are
// created hidden, and the first send brings them out.
void QVPairsFactorVC::buildLoginMode()
{
    m_loginTit = makeLabel(this, 14);
    setLabelColor(m_loginTit, qv::loginPalette::text());
    m_loginTit->setAlignment(Qt::AlignCenter);
    m_tipsTit = makeLabel(this, 12);
    setLabelColor(m_tipsTit, qv::loginPalette::placeholder());
    m_lblServicePhone = makeLabel(this, 12);
    setLabelColor(m_lblServicePhone, qv::loginPalette::placeholder());
    m_loginErrTxt = makeLabel(this, 12);
    setLabelColor(m_loginErrTxt, qv::loginPalette::error());
    m_loginErrTxt->hide();

    // The entry takes the keys; the boxes show what it holds.
    m_loginAuthCode = new QLineEdit(this);
    m_loginAuthCode->setObjectName(QStringLiteral("loginAuthCode"));
    m_loginAuthCode->setFrame(false);
    // Allows seven digits, one more than the code has, so an extra digit reaches
    // controlTextDidChange and is cut there. Letters and longer input are refused by the field
    // itself.
    m_loginAuthCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), m_loginAuthCode));
    // The entry lies on top of the digit boxes, so its own text, background and selection must
    // stay invisible.
    m_loginAuthCode->setStyleSheet(QStringLiteral("background: transparent; color: transparent; selection-background-color: transparent;"));
    m_loginAuthCode->installEventFilter(this);
    // textChanged also fires for setText and clear, not just for typing; cutting and clearing the
    // code depend on that.
    connect(m_loginAuthCode, &QLineEdit::textChanged, this, [this] { controlTextDidChange(m_loginAuthCode); });
    m_loginAuthCode->hide();

    // Created without a title, because applyTexts picks one for mail or phone.
    m_gainAuthCodeBtn = makeButton(this, QString(), qv::loginPalette::white(), qv::loginPalette::accent());
    m_gainAuthCodeBtn->addTarget(this, [this](QVButton*) { sendAuthCodeAction(); });
    m_sendAuthCodeBtn = makeButton(this, QStringLiteral("重发"), qv::loginPalette::accent(), QColor(Qt::transparent));
    m_sendAuthCodeBtn->addTarget(this, [this](QVButton*) { sendAuthCodeAction(); });
    m_sendAuthCodeBtn->hide();
    m_qvBtn = makeButton(this, QStringLiteral("取消"), QColor(Qt::black), qv::loginPalette::white());
    m_qvBtn->setSupportHover(true);
    m_qvBtn->setHoverBgColor(qv::loginPalette::hover());
    m_qvBtn->addTarget(this, [this](QVButton*) { cancelActionBtn(); });
}

// Unlike the login entry, this field has no validator and no change handler: a check starts with
// Return or the confirm button.
void QVPairsFactorVC::buildTradeMode()
{
    m_tradeTit = makeLabel(this, 13);
    m_tradeCodeBgView = new DrawViewBgColor(this);
    m_validateBox = new QLineEdit(m_tradeCodeBgView);
    m_validateBox->setObjectName(QStringLiteral("validateBox"));
    m_validateBox->setFrame(false);
    m_validateBox->installEventFilter(this);
    m_tradeSendCodeBtn = makeButton(this, QStringLiteral("发送"), qv::ThemeColor::named(QStringLiteral("kTheme_t_main")),
                                    qv::ThemeColor::named(QStringLiteral("kTheme_btnc_R")));
    m_tradeSendCodeBtn->addTarget(this, [this](QVButton*) { sendAuthCodeAction(); });
    m_tradeFixBtn = makeButton(this, QStringLiteral("确定"), qv::ThemeColor::named(QStringLiteral("kTheme_t_inverse")),
                               qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h")));
    m_tradeFixBtn->addTarget(this, [this](QVButton*) { loginAction(); });
    m_tradeCancelBtn = makeButton(this, QStringLiteral("取消"), QColor(Qt::black),
                                  qv::ThemeColor::named(QStringLiteral("kTheme_btnc_l")));
    m_tradeCancelBtn->addTarget(this, [this](QVButton*) { loginCancelAction(); });
    m_errorTxt = makeLabel(this, 12);
    setLabelColor(m_errorTxt, qv::loginPalette::error());
    m_errorTxt->hide();
}

// Rewrites the texts for the current state: trade mode, code sent, or the first page by mail or by
// phone. The constructor, a theme change and the setters all use it, so it has to be repeatable at
// any moment. It ends with a layout because label heights follow their texts.
void QVPairsFactorVC::applyTexts()
{
    const QString masked = maskedDestination();
    if (m_isTradeLogin) {
        m_tradeTit->setText(QVLocalizedString("动态验证码已发送至号码为%@的手机").replace(QStringLiteral("%@"), masked));
        setLabelColor(m_tradeTit, qv::skinColor(QStringLiteral("kTheme_t_main")));
        m_validateBox->setPlaceholderText(QVLocalizedString("请输入手机验证码"));
        QPalette p = m_validateBox->palette();
        p.setColor(QPalette::Text, qv::skinColor(QStringLiteral("kTheme_t_main")));
        p.setColor(QPalette::PlaceholderText, qv::skinColor(QStringLiteral("kTheme_t_edit_def")));
        p.setColor(QPalette::Base, Qt::transparent);
        m_validateBox->setPalette(p);
        m_tradeCodeBgView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        // While the count-down runs the button shows the seconds, and a theme change must not
        // replace them.
        m_tradeSendCodeBtn->setTitle(m_isClick ? m_tradeSendCodeBtn->title() : QVLocalizedString("发送"));
        m_tradeFixBtn->setTitle(QVLocalizedString("确定"));
        m_tradeCancelBtn->setTitle(QVLocalizedString("取消"));
        layoutControls();
        update();
        return;
    }
    // After sending, the tip and the first button are hidden, so only the title needs a new text
    // here.
    if (m_codeSent) {
        m_loginTit->setText(QVLocalizedString("验证码已发送至：") + masked);
        m_loginTit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else if (m_isMailBoxVerif) {
        m_loginTit->setText(QVLocalizedString("首次登录此台设备,需要通过您的开户邮箱进行验证。\n\n%@").replace(QStringLiteral("%@"), masked));
        m_loginTit->setAlignment(Qt::AlignCenter);
        m_tipsTit->setText(QVLocalizedString("无法验证此邮箱，请拨打客服电话。"));
        m_gainAuthCodeBtn->setTitle(QVLocalizedString("发送验证邮件"));
    } else {
        m_loginTit->setText(
            QVLocalizedString("首次登录该台设备,需要通过手机号码%@的验证,是否发送验证码?").replace(QStringLiteral("%@"), masked));
        m_loginTit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_tipsTit->setText(QVLocalizedString("手机不在身边"));
        m_gainAuthCodeBtn->setTitle(QVLocalizedString("获取验证码"));
    }
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    QString service = QVLocalizedString("大陆客服 %@\n香港客服 %@");
    const qsizetype first = service.indexOf(QStringLiteral("%@"));
    if (first >= 0)
        service.replace(first, 2, config.customerServicePhone());
    // The second search starts behind the inserted number, so a "%@" inside that number could not
    // be taken for the second mark. With the text above, the first mark is at 5; a number of 10
    // characters moves the search to 15.
    const qsizetype second = service.indexOf(QStringLiteral("%@"), first < 0 ? 0 : first + config.customerServicePhone().size());
    if (second >= 0)
        service.replace(second, 2, PairsFactorRules::hkServicePhone(config.hkCustomerServicePhone()));
    m_lblServicePhone->setText(service);
    m_qvBtn->setTitle(QVLocalizedString("取消"));
    layoutControls();
    update();
}

// Reads the number afresh on each call, so prompts and requests follow UserModel even if it
// changed after the panel was built.
QString QVPairsFactorVC::destinationPhone()
{
    m_mobile = UserModel::currentUser().phoneNum();
    return m_mobile;
}

// The mailbox counts only in login mode; the trade layout shows the phone number even when mail
// verification is set.
QString QVPairsFactorVC::maskedDestination()
{
    const QString phone = destinationPhone();
    if (!m_isTradeLogin && m_isMailBoxVerif)
        return PairsFactorRules::maskedEmail(m_mailBox);
    return PairsFactorRules::maskedPhone(phone);
}

void QVPairsFactorVC::setIsMailBoxVerif(bool on)
{
    m_isMailBoxVerif = on;
    applyTexts();
}

void QVPairsFactorVC::setMailBox(const QString& mail)
{
    m_mailBox = mail;
    applyTexts();
}

void QVPairsFactorVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the panel again releases the guard, so a check left unanswered earlier does not
    // block a new one.
    m_beingValidated = false;
    layoutControls();
}

void QVPairsFactorVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// Places the controls by hand, since several heights depend on the current text. It therefore has
// to run after a text change as well as after a resize.
void QVPairsFactorVC::layoutControls()
{
    const int w = width();
    const int h = height();
    // A wrapped text gets the height its lines take at the width it is given (never less than
    // the layout's), so that a long phone number or mailbox never cuts the prompt's last line.
    const auto fitted = [](QLabel* label, int width, int least) {
        // Taking the larger value also covers a label that reports no height of its own, where
        // heightForWidth gives -1.
        return std::max(least, label->heightForWidth(width));
    };
    if (m_isTradeLogin) {
        const int titleH = fitted(m_tradeTit, w - 40, 36);
        m_tradeTit->setGeometry(20, 14, w - 40, titleH);
        // A title of 36 puts the code row at 14 + 36 + 10 = 60; a title of 52 moves it to 76, and
        // the error line moves with it.
        const int row = 14 + titleH + 10;
        m_tradeCodeBgView->setGeometry(20, row, w - 40 - 90, 30);
        m_validateBox->setGeometry(6, 1, m_tradeCodeBgView->width() - 12, 28);
        m_tradeSendCodeBtn->setGeometry(w - 20 - 80, row, 80, 30);
        m_errorTxt->setGeometry(20, row + 36, w - 40, fitted(m_errorTxt, w - 40, 20));
        m_tradeCancelBtn->setGeometry(w / 2 - 100, h - 46, 90, 30);
        m_tradeFixBtn->setGeometry(w / 2 + 10, h - 46, 90, 30);
        return;
    }
    // The title keeps its middle where it was when it needs more than its 70 points.
    const int titleH = fitted(m_loginTit, w - 68, 70);
    // At height 70 the title starts at 20, with its middle at 55. At 80 it starts at 15 and the
    // middle is still 55. At 100 it would start at 5, so the limit of 8 applies.
    const int titleTop = std::max(8, 20 - (titleH - 70) / 2);
    // A centred prompt takes the narrowest width that keeps its number of lines, so that its
    // lines are of like length and a sentence never leaves its last word alone on a line.
    int titleW = w - 68;
    if (m_loginTit->alignment() & Qt::AlignHCenter) {
        // Despite its name this is a height in pixels. In one font, the same height means the same
        // number of lines.
        const int lines = m_loginTit->heightForWidth(titleW);
        // The mailbox under the sentence is one word that does not wrap: never narrower than it.
        const QString last = m_loginTit->text().section(u'\n', -1);
        const int least = std::min(titleW, QFontMetrics(m_loginTit->font()).horizontalAdvance(last) + 2);
        // A binary search: hi is always a width at which the text still fits the height, and lo
        // moves past widths that fail. With titleW 292 and least 150, the first try is 221; if it
        // fits, the search goes on below it, else from 222. If no narrower width fits, titleW
        // stays 292.
        for (int lo = least, hi = titleW; lo < hi;) {
            const int mid = (lo + hi) / 2;
            if (m_loginTit->heightForWidth(mid) <= lines)
                hi = titleW = mid;
            else
                lo = mid + 1;
        }
    }
    // A narrowed title stays centred in the panel: at w 360 and titleW 200 it starts at 34 + (292
    // - 200) / 2 = 80.
    m_loginTit->setGeometry(34 + (w - 68 - titleW) / 2, titleTop, titleW, titleH);
    m_gainAuthCodeBtn->setGeometry(34, h - 110, w - 68, 36);
    m_sendAuthCodeBtn->setGeometry(w - 34 - 80, 96, 80, 24);
    m_loginErrTxt->setGeometry(34, h - 98, w - 68, fitted(m_loginErrTxt, w - 68, 22));
    // The boxes start 50 apart and are 40 wide, so the sixth runs from 284 to 324. That is where
    // the entry, 290 wide from 34, ends too; the two must be changed together.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setGeometry(34 + 50 * i, h - 70 - 60, 40, 40);
    m_loginAuthCode->setGeometry(34, h - 130, 290, 40);
    // The tip normally sits at 124 and gives way to a tall title: a title of 120 starts at 8 and
    // pushes it down to 8 + 120 + 6 = 134.
    m_tipsTit->setGeometry(34, std::max(124, titleTop + titleH + 6), w - 68, fitted(m_tipsTit, w - 68, 20));
    // The width leaves 100 for the cancel button on the right. The label starts 64 above the
    // bottom edge, so a height of at most 64 keeps it inside the panel.
    m_lblServicePhone->setGeometry(34, h - 64, w - 68 - 100, std::min(64, fitted(m_lblServicePhone, w - 68 - 100, 40)));
    m_qvBtn->setGeometry(w - 34 - 90, h - 56, 90, 30);
}

void QVPairsFactorVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_isTradeLogin) {
        p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
        if (m_tradeCodeBgView) {
            p.setPen(qv::skinColor(QStringLiteral("kTheme_f_edit")));
            // The frame is drawn by the panel, half a pixel outside the child, because the child
            // paints over whatever lies beneath it.
            p.drawRoundedRect(QRectF(m_tradeCodeBgView->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);
        }
        return;
    }
    p.fillRect(rect(), qv::loginPalette::white());
    // The list is empty until the first code is requested, so the first page gets no box frames.
    for (QVPassWordView* box : m_boxes) {
        p.setPen(qv::loginPalette::border());
        p.drawRect(QRectF(box->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    p.setPen(qv::loginPalette::border());
    p.drawRect(QRectF(m_qvBtn->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
}

// Runs on each send in login mode, hence the old boxes are deleted first. It also brings out the
// entry, which stays hidden until there is a code to type.
void QVPairsFactorVC::buildDigitBoxes()
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    QFont f = font();
    qv::setFontPixels(f, 16);
    for (int i = 0; i < PairsFactorRules::kCodeLength; ++i) {
        auto* box = new QVPassWordView(this);
        box->setTextFont(f);
        box->setTxtColor(qv::loginPalette::text());
        // Clicks pass through the boxes, and the entry is raised above them, so clicking a digit
        // lands in the entry.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->show();
        m_boxes << box;
    }
    m_loginAuthCode->show();
    m_loginAuthCode->raise();
    layoutControls();
    fillDigitBoxes();
}

// Box i shows character i: with "123" the first three are filled and the others are blanked, which
// also wipes digits from earlier input.
void QVPairsFactorVC::fillDigitBoxes()
{
    const QString code = m_loginAuthCode ? m_loginAuthCode->text() : QString();
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setStringValue(i < code.size() ? code.mid(i, 1) : QString());
}

void QVPairsFactorVC::controlTextDidChange(QLineEdit* field)
{
    if (field != m_loginAuthCode || !m_loginAuthCode)
        return;
    const QString text = m_loginAuthCode->text();
    if (text.size() > PairsFactorRules::kCodeLength) {
        // Cutting re-enters this handler with the six digits, which starts the check.
        m_loginAuthCode->setText(PairsFactorRules::clampCode(text));
        return;
    }
    fillDigitBoxes();
    // A full code is sent without a button. If a seventh digit is typed while a check is running,
    // the cut brings the handler here again, and loginAction returns because of its guard.
    if (text.size() == PairsFactorRules::kCodeLength)
        loginAction();
}

// Sees the keys of the two code fields before the fields do. Return in the trade field and Escape
// in either are consumed; Backspace is passed on so that the field still deletes.
bool QVPairsFactorVC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_validateBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            loginAction();
            return true;
        }
        if (watched == m_loginAuthCode && key->key() == Qt::Key_Backspace) {
            // Backspace clears the guard so that a retyped sixth digit checks again.
            m_beingValidated = false;
            // The field has not yet handled the key at this point. The zero delay refills the
            // boxes after the digit is gone.
            QTimer::singleShot(0, this, [this] { fillDigitBoxes(); });
        }
        if (key->key() == Qt::Key_Escape) {
            m_isTradeLogin ? loginCancelAction() : cancelActionBtn();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Covers Escape when the panel itself has the focus, as it does right after the login window shows
// it; the event filter handles only the code fields.
void QVPairsFactorVC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_isTradeLogin ? loginCancelAction() : cancelActionBtn();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVPairsFactorVC::showError(const QString& textKey)
{
    QLabel* l = errorLabel();
    l->setText(QVLocalizedString(textKey));
    // The label's height depends on its lines, so the layout runs after the text is set and before
    // the label appears.
    layoutControls();
    l->show();
}

void QVPairsFactorVC::hideError()
{
    QLabel* l = errorLabel();
    l->hide();
    l->setText(QString());
}

QString QVPairsFactorVC::errorText() const
{
    return errorLabel()->text();
}

bool QVPairsFactorVC::isErrorShown() const
{
    // Asks for the label's own hidden state. isVisible would also be false while the panel or a
    // parent is hidden.
    return !errorLabel()->isHidden();
}

QVButton* QVPairsFactorVC::countDownButton() const
{
    return m_isTradeLogin ? m_tradeSendCodeBtn : m_sendAuthCodeBtn;
}

void QVPairsFactorVC::setCountDownTitle(const QString& title, bool counting)
{
    QVButton* b = countDownButton();
    b->setTitle(title);
    if (m_isTradeLogin)
        b->setTitleColor(qv::ThemeColor::named(counting ? QStringLiteral("kTheme_btnc_countDown") : QStringLiteral("kTheme_t_main")));
    else
        b->setTitleColor(counting ? qv::loginPalette::counting() : qv::loginPalette::accent());
    b->setState(0);
}

// The first tick is made by hand, so the title shows the start value at once instead of after one
// interval.
void QVPairsFactorVC::startCountDown()
{
    m_counter = PairsFactorRules::kCountDownStart;
    countDownTick();
    m_countDown->start();
}

// Shows the count, then lowers it. From 3 the calls show 3, 2 and 1, and the fourth stops the
// timer and offers a resend. m_isClick is true all that time and makes sendAuthCodeAction refuse
// another send.
void QVPairsFactorVC::countDownTick()
{
    if (m_counter <= 0) {
        m_countDown->stop();
        setCountDownTitle(QVLocalizedString("重发"), false);
        m_isClick = false;
        return;
    }
    setCountDownTitle(PairsFactorRules::countDownTitle(m_counter), true);
    m_isClick = true;
    --m_counter;
}

void QVPairsFactorVC::setCountDownInterval(int ms)
{
    m_countDown->setInterval(ms);
}

bool QVPairsFactorVC::isCountingDown() const
{
    return m_countDown->isActive();
}

// Also releases m_isClick, so the next click can send. The title is left as it is; a caller that
// wants the resend text sets it afterwards.
void QVPairsFactorVC::stopCountDown()
{
    m_countDown->stop();
    m_isClick = false;
}

void QVPairsFactorVC::gainAuthCode()
{
    sendAuthCodeAction();
}

// Serves the first send and the resends of both modes. A click during the count-down only moves
// the focus back to the code field.
void QVPairsFactorVC::sendAuthCodeAction()
{
    if (m_loginAuthCode && m_loginAuthCode->isVisible())
        m_loginAuthCode->setFocus();
    else if (m_validateBox)
        m_validateBox->setFocus();
    if (m_isClick)
        return;
    if (!m_isTradeLogin && !m_isSetPairs) {
        // Set before applyTexts, which reads it to switch the title to the line naming the
        // destination.
        m_codeSent = true;
        applyTexts();
        m_sendAuthCodeBtn->show();
        m_gainAuthCodeBtn->hide();
        m_tipsTit->hide();
        buildDigitBoxes();
        m_loginAuthCode->setFocus();
    }
    // Started before the answer is known, so a second click cannot send again while the request is
    // under way. Both failure paths below undo it.
    startCountDown();
    const QString type = PairsFactorRules::requestType(m_isSetPairs, m_isTradeLogin, UserModel::currentUser().tradeVerifyType());
    const QJsonObject form{{QStringLiteral("type"), type},
                           {QStringLiteral("countryCode"), nonEmpty(m_countryCode)},
                           {QStringLiteral("mobile"), nonEmpty(destinationPhone())},
                           {QStringLiteral("email"), nonEmpty(m_mailBox)},
                           {QStringLiteral("authWay"), m_isMailBoxVerif ? QStringLiteral("1") : QStringLiteral("0")}};
    post(this, PairsFactorRules::kSendPath, form,
         [this](const QJsonObject& answer) {
             // "0000" is the code for success; any other code, or none at all, is handled as a
             // refusal.
             if (respCode(answer) == u"0000") {
                 hideError();
                 if (m_isTradeLogin)
                     m_tradeTit->show();
                 return;
             }
             // Nothing was sent: no count-down, and no "sent to" line beside the refusal.
             stopCountDown();
             setCountDownTitle(QVLocalizedString("重发"), false);
             if (m_isTradeLogin)
                 m_tradeTit->hide();
             showError(respMsg(answer).isEmpty() ? QStringLiteral("发送失败") : respMsg(answer));
         },
         [this](const QString& message) {
             stopCountDown();
             setCountDownTitle(QVLocalizedString("重发"), false);
             showError(message);
         });
}

// Sends the typed code for checking. m_beingValidated allows one check at a time, and the
// generation marks which check an answer belongs to. Backspace may release the guard while a
// request is still out, so the number is needed as well.
void QVPairsFactorVC::loginAction()
{
    if (m_beingValidated)
        return;
    // An empty code field checks nothing: a Return typed just after the trade password (which
    // sends itself at its sixth digit) lands here before the member has the code.
    if (m_isTradeLogin && m_validateBox && m_validateBox->text().trimmed().isEmpty()) {
        m_validateBox->setFocus();
        return;
    }
    m_beingValidated = true;
    const quint64 generation = ++m_checkGeneration;
    const QString type = PairsFactorRules::requestType(m_isSetPairs, m_isTradeLogin, UserModel::currentUser().tradeVerifyType());
    const QString code = m_isTradeLogin ? m_validateBox->text() : m_loginAuthCode->text();
    // The fields are present in every mode, empty where they do not apply. The uid is filled only
    // for request type "16", and authWay is "1" for mail and "0" for phone.
    const QJsonObject form{{QStringLiteral("type"), type},
                           {QStringLiteral("countryCode"), nonEmpty(m_countryCode)},
                           {QStringLiteral("mobile"), nonEmpty(destinationPhone())},
                           {QStringLiteral("code"), nonEmpty(code)},
                           {QStringLiteral("email"), nonEmpty(m_mailBox)},
                           {QStringLiteral("uid"), type == u"16" ? nonEmpty(m_uid) : QStringLiteral("")},
                           {QStringLiteral("authWay"), m_isMailBoxVerif ? QStringLiteral("1") : QStringLiteral("0")}};
    post(this, PairsFactorRules::kUsePath, form,
         [this, generation](const QJsonObject& answer) {
             // Tested before the guard is released, because the guard now belongs to the newer
             // check.
             if (generation != m_checkGeneration)
                 return;
             m_beingValidated = false;
             if (respCode(answer) == u"0000") {
                 // Stored before the next step, since both bindDevice and the delegate call use
                 // it.
                 m_token = qv::loginJsonText(answer.value(u"token"));
                 hideError();
                 stopCountDown();
                 if (m_isTradeLogin) {
                     m_validateBox->clear();
                     // In trade mode only verify type "0" binds the device first. Other types hand
                     // the token straight to the delegate.
                     if (m_verifyType == u"0")
                         bindDevice();
                     else if (QVPairsFactorDelegate* d = m_delegate.get())
                         d->poairsFactorLoginSucess(m_token);
                 } else {
                     {
                         // Without the blocker, clearing would run controlTextDidChange and blank
                         // the boxes. This way the digits stay in view while the binding request
                         // is out.
                         const QSignalBlocker block(m_loginAuthCode);
                         m_loginAuthCode->clear();
                     }
                     bindDevice();
                 }
                 return;
             }
             // A refused login code is cleared so that six new digits start another check. In
             // trade mode there is no such entry, and the typed text stays.
             if (m_loginAuthCode) {
                 m_loginAuthCode->clear();
                 fillDigitBoxes();
             }
             showError(respMsg(answer).isEmpty() ? QStringLiteral("验证失败") : respMsg(answer));
         },
         [this, generation](const QString& message) {
             if (generation != m_checkGeneration)
                 return;
             // After a transport failure the code is kept, because it was not refused. Releasing
             // the guard lets the member try it again.
             m_beingValidated = false;
             showError(message);
         });
}

// The last request of the chain, sent with the token from the check just passed. The delegate
// hears of success only when the binding is accepted. The mailbox goes along in mail verification
// during login, and is empty otherwise.
void QVPairsFactorVC::bindDevice()
{
    const bool emailMode = !m_isTradeLogin && m_isMailBoxVerif;
    const QJsonObject form{{QStringLiteral("token"), nonEmpty(m_token)},
                           {QStringLiteral("countryCode"), nonEmpty(m_countryCode)},
                           {QStringLiteral("mobile"), nonEmpty(destinationPhone())},
                           {QStringLiteral("deviceNo"), nonEmpty(CommonTools::imeiString())},
                           {QStringLiteral("deviceType"), nonEmpty(QVDeviceInfo::macOSSystemVersion())},
                           {QStringLiteral("deviceName"), nonEmpty(QVDeviceInfo::macOSSystemName())},
                           {QStringLiteral("email"), emailMode ? nonEmpty(m_mailBox) : QStringLiteral("")}};
    post(this, PairsFactorRules::kBindPath, form,
         [this](const QJsonObject& answer) {
             stopCountDown();
             if (respCode(answer) == u"0000") {
                 // Kept as the last step, because the owner may hide the panel and schedule its
                 // deletion in this call.
                 if (QVPairsFactorDelegate* d = m_delegate.get())
                     d->poairsFactorLoginSucess(m_token);
                 return;
             }
             // A refused binding says why, and the member may try again.
             showError(respMsg(answer).isEmpty() ? QStringLiteral("绑定失败") : respMsg(answer));
             if (m_loginAuthCode) {
                 // The entry was already emptied after the check, so this clear may emit no change
                 // signal. The explicit refill is what removes the digits still shown in the
                 // boxes.
                 m_loginAuthCode->clear();
                 fillDigitBoxes();
             }
         },
         [this](const QString& message) {
             stopCountDown();
             showError(message);
         });
}

// Without a delegate nothing happens, not even the clearing. Otherwise the typed code is cleared
// before the owner hears of the cancel.
void QVPairsFactorVC::loginCancelAction()
{
    QVPairsFactorDelegate* d = m_delegate.get();
    if (!d)
        return;
    if (m_validateBox)
        m_validateBox->clear();
    if (m_loginAuthCode)
        m_loginAuthCode->clear();
    d->poairsFactorCancelLogin();
}

// The login layout's cancel. It leaves the entry alone; the destructor clears it when the owner
// drops the panel.
void QVPairsFactorVC::cancelActionBtn()
{
    if (QVPairsFactorDelegate* d = m_delegate.get())
        d->poairsFactorCancelLogin();
}
