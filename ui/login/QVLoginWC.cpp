/*
 * Builds and drives the login window: it lays out the controls, switches between phone and account
 * mode, handles the dialling-code choice and reports problems in a tip line. buildWindow creates
 * the controls, restores the stored choices and may schedule an automatic login. After that,
 * asyncUpdateAccountUI brings placeholder, input filter and layout into line with
 * m_loginAccountType and m_currentRegion, so code that changes either of them must call it. The
 * dialling code flows from the menu through popMenuDidClickItem into m_telRegionCode, from which
 * _updateCountryCode finds the region. m_enabled is the gate that keeps Return and focus changes
 * from acting while a login is running.
 */
#include "ui/login/QVLoginWC.h"

#include "data/login/QVLoginForm.h"
#include "ui/login/QVLoginPalette.h"
#include "ui/login/QVLoginRegionMenu.h"
#include "ui/windows/QMSimpleHeaderView.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/env/SecretStore.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/http/QVNetworking.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVButton.h"
#include "core/theme/QVAppFont.h"

#include <QRegularExpressionValidator>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QValidator>

#include <functional>

namespace {
constexpr int kWindowWidth = 380;

// The phone mode's account field: digits only (blanks between them allowed), at most as many as a
// mobile number of the chosen region has.
class LoginMobileValidator : public QValidator {
public:
    // The dialling code comes as a function, not a value, so that each check uses the region
    // chosen at that moment and one validator serves every region.
    LoginMobileValidator(std::function<QString()> telCode, QObject* parent)
        : QValidator(parent), m_telCode(std::move(telCode))
    {
    }
    // The answer is never Intermediate. Invalid makes the field refuse the edit, so
    // acceptsMobileEntry has to pass half-typed numbers too; and as QLineEdit emits returnPressed
    // only for acceptable input, Return also works on a number that is still short.
    State validate(QString& input, int&) const override
    {
        return qv::LoginForm::acceptsMobileEntry(input, m_telCode()) ? Acceptable : Invalid;
    }

private:
    std::function<QString()> m_telCode;
};

constexpr int kWindowHeight = 520;

// A button that looks like a text link. pointSize goes to setFontPixels, so it counts pixels in
// spite of its name. NoFocus leaves the keyboard in the entry field when the link is clicked and
// keeps the link out of the Tab chain.
QVButton* linkButton(QWidget* parent, const QColor& color, int pointSize)
{
    auto* b = new QVButton(parent);
    QFont f = b->font();
    qv::setFontPixels(f, pointSize);
    b->setFont(f);
    b->setTitleColor(color);
    b->setSupportHover(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void styleField(QLineEdit* field)
{
    // The field has no frame of its own because paintEvent draws a rounded one around it, with
    // room for the neighbouring buttons.
    field->setFrame(false);
    QPalette p = field->palette();
    p.setColor(QPalette::Text, qv::loginPalette::text());
    p.setColor(QPalette::Base, qv::loginPalette::white());
    p.setColor(QPalette::Highlight, qv::loginPalette::selection());
    p.setColor(QPalette::HighlightedText, qv::loginPalette::text());
    p.setColor(QPalette::PlaceholderText, qv::loginPalette::placeholder());
    field->setPalette(p);
    QFont f = field->font();
    qv::setFontPixels(f, 14);
    field->setFont(f);
    // The fields follow the skin unless told otherwise; this window stays light in every skin.
    field->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; color: #181818; "
                                        "selection-background-color: #B4D8FD; selection-color: #181818; }"));
}
} // namespace

QVLoginWC::QVLoginWC(QWidget* parent)
    : QMSimpleWindow(parent),
      m_store(QVUserDefaults::standardUserDefaults(), qv::SecretStore::shared())
{
    buildWindow();
}

// The order matters here: the fields are cut loose first, so that clearing the password at the end
// can no longer call back into a half-destroyed window.
QVLoginWC::~QVLoginWC()
{
    // The fields go with the window's base, after this body: the focus they give up then reaches
    // neither their validator (which asks this window for the region) nor this window.
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_txtAccount), static_cast<QLineEdit*>(m_txtPwd)})
        if (field) {
            field->setValidator(nullptr);
            field->disconnect(this);
        }
    // The fields outlive this body, and their delegate is a plain pointer to this window, so it
    // has to be reset before they go.
    if (m_txtAccount)
        m_txtAccount->setResponDelegate(nullptr);
    if (m_txtPwd)
        m_txtPwd->setResponDelegate(nullptr);
    stopTimer();
    // A new generation number makes an answer to a login still under way count as outdated.
    ++m_loginGeneration;
    m_sendingSecret.wipe();
    if (m_txtPwd)
        m_txtPwd->clear();
}

// Runs once, from the constructor. The controls must exist before the stored settings are applied,
// because the calls at the end write into them and lay them out.
void QVLoginWC::buildWindow()
{
    setBackgroundColor(qv::loginPalette::white());
    setTitleColor(qv::loginPalette::text());
    // The window has its own name; its drawn strip stays blank as designed.
    setWindowTitle(QVLocalizedString("登录"));
    headerView()->setDrawTitle(false);
    resize(kWindowWidth, kWindowHeight + 22);
    QWidget* content = contentArea();

    m_appLogoImgView = new QLabel(content);
    m_appLogoImgView->setAlignment(Qt::AlignCenter);
    m_appLogoImgView->setPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVLogin_logo")).pixmap(100, 100));

    // These two widgets show nothing themselves. Only their geometry is used: layoutControls sets
    // it and paintEvent draws the field frames from it.
    m_accountCircle = new QWidget(content);
    m_pwdCircle = new QWidget(content);

    m_hkAreaBtn = new QVButton(content);
    m_hkAreaBtn->setDefaultBgColor(qv::loginPalette::regionButton());
    m_hkAreaBtn->setBackgroundColor(qv::loginPalette::regionButton());
    m_hkAreaBtn->setHoverBgColor(qv::loginPalette::regionButton());
    m_hkAreaBtn->setTitleColor(qv::loginPalette::text());
    m_hkAreaBtn->setFocusPolicy(Qt::NoFocus);
    m_hkAreaBtn->addTarget(this, [this](QVButton*) { hkAreaBtnClick(); });
    m_areaCodeTextField = new QLabel(m_hkAreaBtn);
    // The label covers the whole region button, so it has to let the mouse through; otherwise
    // clicks on the code would not reach the button.
    m_areaCodeTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_areaCodeTextField->setAlignment(Qt::AlignCenter);
    QPalette ap = m_areaCodeTextField->palette();
    ap.setColor(QPalette::WindowText, qv::loginPalette::text());
    m_areaCodeTextField->setPalette(ap);

    m_txtAccount = new TextFiledCursorSet(content);
    m_txtAccount->setObjectName(QStringLiteral("txtAccount"));
    styleField(m_txtAccount);
    m_txtAccount->setTextColor(qv::loginPalette::text());
    m_txtAccount->setCursorColor(Qt::black);
    m_txtAccount->setSelTxtColor(qv::loginPalette::text());
    m_txtAccount->setSelBgColor(qv::loginPalette::selection());
    m_txtAccount->setResponDelegate(this);
    // Any change of the text arrives here, including setText from code. Where that is not wanted,
    // the caller blocks the field's signals, as otherWayLoginBtnClick does.
    connect(m_txtAccount, &QLineEdit::textChanged, this, [this] { accountTextDidChange(); });
    connect(m_txtAccount, &QLineEdit::returnPressed, this, [this] {
        if (m_enabled)
            loginAction();
    });

    m_btnMoreAccount = new QToolButton(content);
    m_btnMoreAccount->setAutoRaise(true);
    m_btnMoreAccount->setArrowType(Qt::DownArrow);
    m_btnMoreAccount->setFocusPolicy(Qt::NoFocus);
    connect(m_btnMoreAccount, &QToolButton::clicked, this, [this] { moreAccount(); });

    m_txtPwd = new CursorSecureTxtField(content);
    m_txtPwd->setObjectName(QStringLiteral("txtPwd"));
    styleField(m_txtPwd);
    m_txtPwd->setCursorColor(Qt::black);
    m_txtPwd->setSelTxtColor(qv::loginPalette::text());
    m_txtPwd->setSelBgColor(qv::loginPalette::selection());
    m_txtPwd->setResponDelegate(this);
    connect(m_txtPwd, &QLineEdit::returnPressed, this, [this] {
        if (m_enabled)
            loginAction();
    });

    m_btnCleanPwd = new QToolButton(content);
    m_btnCleanPwd->setAutoRaise(true);
    m_btnCleanPwd->setText(QStringLiteral("\u00D7"));
    m_btnCleanPwd->setFocusPolicy(Qt::NoFocus);
    // Hidden until the password field gets the keyboard; the two DidBecomeFirstResponder methods
    // show and hide it.
    m_btnCleanPwd->hide();
    connect(m_btnCleanPwd, &QToolButton::clicked, this, [this] { cleanPwd(); });

    m_btnRememberPwd = new QCheckBox(content);
    m_btnAutoLogin = new QCheckBox(content);
    for (QCheckBox* box : {m_btnRememberPwd, m_btnAutoLogin}) {
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, qv::loginPalette::text());
        p.setColor(QPalette::Base, qv::loginPalette::white());
        box->setPalette(p);
    }
    connect(m_btnRememberPwd, &QCheckBox::clicked, this, [this] { rememberPwdAction(); });
    connect(m_btnAutoLogin, &QCheckBox::clicked, this, [this] { autoLoginAction(); });

    m_btnLogin = new QVButton(content);
    QFont lf = m_btnLogin->font();
    qv::setFontPixels(lf, 14);
    m_btnLogin->setFont(lf);
    m_btnLogin->setTitleColor(qv::loginPalette::white());
    m_btnLogin->setDefaultBgColor(qv::loginPalette::accent());
    m_btnLogin->setBackgroundColor(qv::loginPalette::accent());
    m_btnLogin->setHoverBgColor(qv::loginPalette::accent().darker(108));
    m_btnLogin->setSupportHover(true);
    // The button can be reached with Tab, but a click on it does not take the keyboard from the
    // field. setEnable relies on the field's focus to know whether to give it back.
    m_btnLogin->setFocusPolicy(Qt::TabFocus);
    m_btnLogin->addTarget(this, [this](QVButton*) { loginAction(); });

    m_btnRegister = linkButton(content, qv::loginPalette::text(), 12);
    m_btnRegister->addTarget(this, [this](QVButton*) { registerAction(); });
    m_btnFogetPwd = linkButton(content, qv::loginPalette::text(), 12);
    m_btnFogetPwd->addTarget(this, [this](QVButton*) { forgetPwdAction(); });
    m_anotherWayLogin = linkButton(content, qv::loginPalette::link(), 12);
    m_anotherWayLogin->addTarget(this, [this](QVButton*) { otherWayLoginBtnClick(); });

    m_txtErrorTips = new QLabel(content);
    QPalette ep = m_txtErrorTips->palette();
    ep.setColor(QPalette::WindowText, qv::loginPalette::error());
    m_txtErrorTips->setPalette(ep);
    m_txtErrorTips->setAlignment(Qt::AlignCenter);
    m_txtErrorTips->setWordWrap(true);
    m_txtErrorTips->hide();

    // Created after the other content controls, so it stacks above them and covers them when
    // shown. The verification panel is sized to fill it.
    m_deviceBgView = new DrawViewBgColor(qv::loginPalette::cover(), content);
    m_deviceBgView->hide();

    setTabOrder(m_txtAccount, m_txtPwd);
    setTabOrder(m_txtPwd, m_btnRememberPwd);
    setTabOrder(m_btnRememberPwd, m_btnAutoLogin);
    setTabOrder(m_btnAutoLogin, m_btnLogin);

    m_hkAreaCodeMenu = QVLoginRegionMenu::create(this);

    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    // Only the exact account-mode value selects account mode. A missing key or any other number
    // falls back to phone mode.
    m_loginAccountType = defaults.integerForKey(kAccountTypeKey) == qv::kLoginAccountMode ? qv::kLoginAccountMode
                                                                                          : qv::kLoginPhoneMode;
    // m_telRegionCode is still empty at this point, so this call only stores the list; the current
    // region is set by a later _updateCountryCode.
    if (m_regionesList.isEmpty())
        setRegionesList(QVRegionObj::defaultRegionObjes());
    _getAccountList();
    _fillDefaultTxtAccount();
    m_btnAutoLogin->setChecked(defaults.boolForKey(kIsAutoLoginKey));
    m_btnRememberPwd->setChecked(defaults.boolForKey(kIsRememberPwdKey));
    // The texts must be set before asyncUpdateAccountUI, since its layout step measures the check
    // boxes and links by their texts.
    applyTexts();
    asyncUpdateAccountUI();
    setEnable(true);

    // The automatic login is skipped when the configuration asks for an update. It starts 200 ms
    // later, from the event loop, and is dropped if the window is destroyed before then.
    if (defaults.boolForKey(kIsAutoLoginKey) && !QVClientConfig::shareClientConfig().shouldUpdate())
        QTimer::singleShot(kAutoLoginDelayMs, this, [this] { reqForAutoLogin(); });
}

void QVLoginWC::applyTexts()
{
    m_btnRememberPwd->setText(QVLocalizedString("记住密码"));
    m_btnAutoLogin->setText(QVLocalizedString("自动登录"));
    m_btnRegister->setTitle(QVLocalizedString("注册账号"));
    m_btnFogetPwd->setTitle(QVLocalizedString("忘记密码"));
    m_txtPwd->setPlaceholderText(QVLocalizedString("登录密码"));
    // The title follows m_enabled, so applying the texts during a login keeps the "logging in"
    // wording.
    m_btnLogin->setTitle(QVLocalizedString(m_enabled ? "登录" : "正在登录..."));
}

// Works at once, within the call, in spite of its name. Call it after the mode or the region has
// changed: the placeholder names the region, and the layout depends on the left margin set here.
void QVLoginWC::asyncUpdateAccountUI()
{
    const bool phone = m_loginAccountType == qv::kLoginPhoneMode;
    if (phone && m_currentRegion)
        // The region and the word as the language joins them ("China mobile number", "中国手机号").
        m_txtAccount->setPlaceholderText(QVLocalizedString("%@手机号").replace(
            QStringLiteral("%@"), m_currentRegion->subtitle(int(QVClientConfig::shareClientConfig().localizedType()))));
    else
        m_txtAccount->setPlaceholderText(QVLocalizedString(phone ? "手机号" : "瑞曦号或邮箱号"));
    m_anotherWayLogin->setTitle(QVLocalizedString(phone ? "使用其他方式登录" : "使用手机号登录"));
    // In phone mode the field starts at 105, beside the region button. In account mode the margin
    // is the frame's left edge, 40, and layoutControls adds 8 so that the text clears the border.
    m_txtAccountLeftMargin = phone ? 105 : 40;
    m_hkAreaBtn->setVisible(phone);
    applyAccountFilter();
    layoutControls();
}

void QVLoginWC::applyAccountFilter()
{
    // A mobile number takes the digits of the current region's numbers; a member number or an
    // e-mail address anything.
    if (m_loginAccountType != qv::kLoginPhoneMode) {
        // The field does not own its validator, so this only detaches it; the object stays a child
        // of the window and is used again on the way back to phone mode.
        m_txtAccount->setValidator(nullptr);
        return;
    }
    if (!m_mobileValidator) {
        QPointer<QVLoginWC> self(this);
        // Made once and kept. It looks up the region on each check, so a new region needs no new
        // validator; without a region it passes an empty code.
        m_mobileValidator = new LoginMobileValidator(
            [self] { return self && self->m_currentRegion ? self->m_currentRegion->telCode() : QString(); }, this);
    }
    m_txtAccount->setValidator(m_mobileValidator);
}

void QVLoginWC::resizeEvent(QResizeEvent* event)
{
    QMSimpleWindow::resizeEvent(event);
    layoutControls();
}

// Places the controls by fixed offsets from the content area's width. With a content width of 380,
// fieldW is 300 and the frames run from x 40 to 340.
void QVLoginWC::layoutControls()
{
    QWidget* content = contentArea();
    // buildWindow resizes the window before it creates the controls, so a layout request without
    // an account field is ignored.
    if (!content || !m_txtAccount)
        return;
    const int w = content->width();
    const int left = 40;
    const int fieldW = w - 2 * left;
    m_appLogoImgView->setGeometry((w - 100) / 2, 24, 100, 100);
    placeErrorTips();
    m_accountCircle->setGeometry(left, 160, fieldW, 44);
    m_pwdCircle->setGeometry(left, 216, fieldW, 44);
    m_hkAreaBtn->setGeometry(left + 6, 168, 60, 28);
    m_areaCodeTextField->setGeometry(m_hkAreaBtn->rect());
    const int accountX = m_txtAccountLeftMargin;
    // At a content width of 380 the phone field starts at 105 and is 193 wide, ending at 298; the
    // account field starts at 48 and is 258 wide, ending at 306. Both stop short of the arrow
    // button at 310.
    m_txtAccount->setGeometry(accountX + (m_loginAccountType == qv::kLoginPhoneMode ? 0 : 8), 168,
                              left + fieldW - 34 - accountX - 8, 28);
    m_btnMoreAccount->setGeometry(left + fieldW - 30, 170, 24, 24);
    m_txtPwd->setGeometry(left + 12, 224, fieldW - 48, 28);
    m_btnCleanPwd->setGeometry(left + fieldW - 30, 226, 24, 24);
    // The check boxes and links are as wide as their texts in the interface language (English
    // runs longer than Chinese): each pair shares the field's width.
    const auto fit = [&](QWidget* w, int least) { return std::clamp(w->sizeHint().width(), least, fieldW / 2); };
    const int autoLogin = fit(m_btnAutoLogin, 100);
    // The first box takes what the second leaves, less a gap of 8. With fieldW 300 and the second
    // box at its limit of 150, it may be 142 wide: it ends at 182 and the other starts at 190. The
    // inner max keeps the upper bound from falling below 120, as std::clamp requires.
    const int remember = std::clamp(m_btnRememberPwd->sizeHint().width(), 120, std::max(120, fieldW - autoLogin - 8));
    m_btnRememberPwd->setGeometry(left, 272, remember, 22);
    m_btnAutoLogin->setGeometry(left + fieldW - autoLogin, 272, autoLogin, 22);
    m_btnLogin->setGeometry(left, 310, fieldW, 44);
    const auto fitLink = [&](QVButton* b, int least) {
        return std::clamp(QFontMetrics(b->font()).horizontalAdvance(b->title()) + 8, least, fieldW / 2);
    };
    // A link is as wide as its title plus 8, within limits: with fieldW 300, a title of 120 gives
    // 128, a title of 60 gives the minimum of 90, and nothing exceeds 150.
    const int signUp = fitLink(m_btnRegister, 90), forgot = fitLink(m_btnFogetPwd, 90);
    m_btnRegister->setGeometry(left, 366, signUp, 22);
    m_btnFogetPwd->setGeometry(left + fieldW - forgot, 366, forgot, 22);
    m_anotherWayLogin->setGeometry(left, content->height() - 50, fieldW, 22);
    m_deviceBgView->setGeometry(content->rect());
    // The panel is a child of the cover, so it takes the cover's rect in the cover's own
    // coordinates. The pointer is null while no verification is under way.
    if (m_verifyDeviceView)
        m_verifyDeviceView->setGeometry(m_deviceBgView->rect());
}

void QVLoginWC::paintEvent(QPaintEvent* event)
{
    QMSimpleWindow::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame widgets hold content coordinates while the painter works in window coordinates, so
    // the content area's origin is added.
    const QPoint offset = contentArea()->mapTo(this, QPoint(0, 0));
    p.setPen(QPen(qv::loginPalette::border(), 1));
    p.setBrush(qv::loginPalette::white());
    for (QWidget* frame : {m_accountCircle, m_pwdCircle})
        p.drawRoundedRect(QRectF(frame->geometry().translated(offset)).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

void QVLoginWC::keyPressEvent(QKeyEvent* event)
{
    // Takes a Return that reaches the window itself, for example from a check box. While a login
    // runs or the verification panel exists, the key goes to the base class instead of starting
    // another login.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_enabled && !m_verifyDeviceView) {
        loginAction();
        return;
    }
    QMSimpleWindow::keyPressEvent(event);
}

void QVLoginWC::showEvent(QShowEvent* event)
{
    QMSimpleWindow::showEvent(event);
    focusEntryField();
}

void QVLoginWC::focusEntryField()
{
    // The keyboard rests in the field the user types next: the password once the account is
    // filled (a logout finds both kept), else the account.
    if (m_verifyDeviceView || !m_enabled)
        return;
    // An account of nothing but blanks counts as empty, so the keyboard then goes to the account
    // field.
    QLineEdit* field = m_txtAccount->text().trimmed().isEmpty() ? static_cast<QLineEdit*>(m_txtAccount)
                                                                 : static_cast<QLineEdit*>(m_txtPwd);
    field->setFocus(Qt::OtherFocusReason);
}

// Switches the entry controls for the length of a login. The focus must be noted before the fields
// are disabled, because Qt moves it away as they are.
void QVLoginWC::setEnable(bool enable)
{
    // Disabling the fields moves the keyboard on to the check boxes; it comes back when they are
    // enabled again.
    const bool hadField = !enable && m_enabled
                          && (m_txtAccount->hasFocus() || m_txtPwd->hasFocus() || !focusWidget());
    // Only the change from enabled to disabled records the focus. A second disabling in a row
    // would find the fields without it and erase what the first one noted.
    if (!enable && m_enabled)
        m_refocusField = hadField;
    m_enabled = enable;
    m_btnLogin->setTitle(QVLocalizedString(enable ? "登录" : "正在登录..."));
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtAccount, m_txtPwd, m_anotherWayLogin, m_btnCleanPwd,
                                                      m_btnMoreAccount})
        w->setEnabled(enable);
    m_btnLogin->setEnable(enable);
    m_anotherWayLogin->setEnable(enable);
    // m_enabled is already true here, which focusEntryField needs; it returns without effect while
    // the window is disabled. Clearing the flag makes the focus come back once per login.
    if (enable && m_refocusField) {
        m_refocusField = false;
        focusEntryField();
    }
}

// Takes a text key, which is translated here. The text must be set before placeErrorTips, which
// measures what the label holds.
void QVLoginWC::showErrorTips(const QString& textKey)
{
    m_txtErrorTips->setText(QVLocalizedString(textKey));
    placeErrorTips();
    m_txtErrorTips->show();
}

// The tip stands between the logo (to y 124) and the account field (from y 160): one line in the
// window's type, two lines where it runs longer, smaller type where even two do not hold it (a
// service number after a long English sentence).
void QVLoginWC::placeErrorTips()
{
    QWidget* content = contentArea();
    if (!content || !m_txtErrorTips)
        return;
    const int left = 40;
    const int fieldW = content->width() - 2 * left;
    const int top = 126, bottom = 158;
    const QString text = m_txtErrorTips->text();
    // Each run starts from the content's font, not the label's, so a short message returns to full
    // size after a long one has shrunk the type.
    QFont font = content->font();
    const auto needed = [&](const QFont& f) {
        return QFontMetrics(f).boundingRect(QRect(0, 0, fieldW, 10000), Qt::TextWordWrap | Qt::AlignHCenter, text);
    };
    // A font set in pixels reports a point size of -1, so there are two loops. One goes down by
    // half a point to about 7 points, the other by one pixel to 9, and both stop as soon as the
    // text fits the 32 pixels from 126 to 158.
    if (font.pointSizeF() > 0) {
        while (needed(font).height() > bottom - top && font.pointSizeF() > 7)
            font.setPointSizeF(font.pointSizeF() - 0.5);
    } else {
        while (needed(font).height() > bottom - top && font.pixelSize() > 9)
            font.setPixelSize(font.pixelSize() - 1);
    }
    m_txtErrorTips->setFont(font);
    // Up to 20 high, the tip gets the fixed one-line place at y 136. A taller one is centred in
    // the band: a height of 30 starts at 127. Text still too tall at the smallest type is cut to
    // the band's 32.
    const int h = needed(font).height();
    if (h <= 20)
        m_txtErrorTips->setGeometry(left, 136, fieldW, 20);
    else
        m_txtErrorTips->setGeometry(left, top + std::max(0, (bottom - top - h) / 2), fieldW, std::min(h, bottom - top));
}

QString QVLoginWC::errorTips() const
{
    // Gives the last text even when the tip is hidden; isErrorTipsShown tells whether it is on
    // show.
    return m_txtErrorTips->text();
}

bool QVLoginWC::isErrorTipsShown() const
{
    // isHidden looks at the label's own state, so the result is true for a shown tip even while
    // the window itself is not visible.
    return !m_txtErrorTips->isHidden();
}

void QVLoginWC::cleanPwd()
{
    m_txtPwd->clear();
}

void QVLoginWC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    m_btnCleanPwd->hide();
}

void QVLoginWC::securityTxtFieldDidBecomeFirstResponder(CursorSecureTxtField*)
{
    m_btnCleanPwd->show();
}

// ---- Regions ----

void QVLoginWC::reqForRegiones()
{
    // The answer may arrive after the window has gone, so the callback holds a guarded pointer and
    // checks it first.
    QPointer<QVLoginWC> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), kRegionListPath, {},
        [self](const QJsonValue& answer) {
            if (!self)
                return;
            // An answer that is not a JSON object becomes an empty one and fails the code check.
            // Then, as with an empty region list, the regions already in use stay.
            const QJsonObject o = answer.toObject();
            if (qv::loginJsonText(o.value(u"ro").toObject().value(u"respCode")) != u"0000")
                return;
            const QList<QVRegionObj> regions = QVRegionObj::regionsFromAnswer(o);
            if (!regions.isEmpty())
                self->setRegionesList(regions);
        },
        nullptr);
}

// Replaces the list and looks the chosen code up again, so that the current region comes from the
// new entries.
void QVLoginWC::setRegionesList(const QList<QVRegionObj>& regions)
{
    m_regionesList = regions;
    if (!m_telRegionCode.isEmpty())
        _updateCountryCode(m_telRegionCode);
}

void QVLoginWC::_updateCountryCode(const QString& code)
{
    // A code that is not in the list leaves the previous region in place. m_currentRegion is a
    // copy, so it stays valid when the list is replaced.
    const int at = qv::LoginForm::regionIndexForCode(m_regionesList, code);
    if (at >= 0)
        m_currentRegion = m_regionesList.at(at);
}

// Builds the rows in the order of m_regionesList, because the menu reports its choice as a row
// index that popMenuDidClickItem uses on that list. The row whose title equals m_telRegionCode is
// ticked.
void QVLoginWC::hkAreaBtnClick()
{
    const int language = int(QVClientConfig::shareClientConfig().localizedType());
    QList<QVLoginRegionItem> items;
    for (const QVRegionObj& r : m_regionesList)
        items << QVLoginRegionItem{r.menuTitle(), r.subtitle(language), r.menuTitle() == m_telRegionCode};
    // The menu hangs from the account field but is moved left under the region button: with the
    // field at x 105, the offset of -69 puts it at 36, just left of the frame's edge at 40.
    const QPoint fieldBottomLeft = m_txtAccount->mapToGlobal(QPoint(0, m_txtAccount->height()));
    QPointer<QVLoginWC> self(this);
    m_hkAreaCodeMenu->popUp(items, fieldBottomLeft + QPoint(-69, 2), [self](int index) {
        if (self)
            self->popMenuDidClickItem(index);
    });
}

void QVLoginWC::popMenuDidClickItem(int index)
{
    // The index is checked against the list as it is now, which a region answer may have replaced
    // while the menu was open.
    if (index < 0 || index >= m_regionesList.size())
        return;
    const QVRegionObj& region = m_regionesList.at(index);
    // The code is kept in the form of the menu title, not of telCode(). The tick in the menu and
    // the lookup in _updateCountryCode both work with this form.
    m_telRegionCode = region.menuTitle();
    _updateCountryCode(m_telRegionCode);
    _getAccountList();
    _fillDefaultTxtAccount();
    m_areaCodeTextField->setText(m_telRegionCode);
    asyncUpdateAccountUI();
}

void QVLoginWC::setRegionMenu(std::unique_ptr<QVLoginRegionMenu> menu)
{
    // A null menu is ignored, since hkAreaBtnClick uses the menu without checking it.
    if (menu)
        m_hkAreaCodeMenu = std::move(menu);
}

// Switches the mode and swaps the fields with the pair kept from the other mode. On the first
// switch there is no pair, so both fields become empty; switching back brings the first entries
// back, the account without its blanks ("138 001" returns as "138001").
void QVLoginWC::otherWayLoginBtnClick()
{
    m_loginAccountType = m_loginAccountType == qv::kLoginPhoneMode ? qv::kLoginAccountMode : qv::kLoginPhoneMode;
    asyncUpdateAccountUI();
    _getAccountList();
    // Both texts are read before the fields are overwritten, as they become the kept pair
    // afterwards.
    const QString keptAccount = qv::LoginForm::stripBlanks(m_txtAccount->text());
    const QString keptPwd = m_txtPwd->text();
    {
        // Without the block, filling in the kept account would run accountTextDidChange as if the
        // user had typed it.
        const QSignalBlocker block(m_txtAccount);
        m_txtAccount->setText(m_dicLastAccountPwd ? m_dicLastAccountPwd->first : QString());
    }
    m_txtPwd->setText(m_dicLastAccountPwd ? m_dicLastAccountPwd->second : QString());
    m_dicLastAccountPwd = std::make_pair(keptAccount, keptPwd);
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    // Stored at once, so the next start opens in the mode last used.
    defaults.setInteger(int(m_loginAccountType), kAccountTypeKey);
    defaults.synchronize();
}

// ---- Check boxes and web pages ----

void QVLoginWC::rememberPwdAction()
{
    // The box's own state is the state; its look follows it.
}

void QVLoginWC::autoLoginAction()
{
    // Ticking automatic login also ticks the password box; unticking it leaves that box alone.
    // setChecked does not emit clicked, so rememberPwdAction is not run by this.
    if (m_btnAutoLogin->isChecked())
        m_btnRememberPwd->setChecked(true);
}

void QVLoginWC::registerAction()
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QString url = config.urls().registerAccount();
    // The ID is added as the first query parameter, so the configured address must not carry a
    // query of its own. The broker's site, used when no address is configured, is opened without
    // it.
    if (!url.isEmpty())
        url += QStringLiteral("?_scnl=") + config.debuger().qvAgentEncodedID();
    else
        url = m_brokerWebSite;
    // A page opens only with both an address and a hook to show it; if either is missing, the tip
    // line answers instead.
    if (!url.isEmpty() && m_hooks.showCommonWebWin)
        m_hooks.showCommonWebWin(url, QStringLiteral("注册账号"), 900, 950);
    else
        showNoPageTips(QT_TRID_NOOP("暂不支持在线注册，请联系客服开户"));
}

// Follows the same path as registerAction, with the configured address used as it is.
void QVLoginWC::forgetPwdAction()
{
    QString url = QVClientConfig::shareClientConfig().urls().findLoginPwd();
    if (url.isEmpty())
        url = m_brokerWebSite;
    if (!url.isEmpty() && m_hooks.showCommonWebWin)
        m_hooks.showCommonWebWin(url, QStringLiteral("忘记密码"), 900, 950);
    else
        showNoPageTips(QT_TRID_NOOP("暂不支持在线找回密码，请联系客服重置"));
}

// With no page to open the link says where to turn instead: the broker's service line when the
// configuration gives one.
void QVLoginWC::showNoPageTips(const char* textKey)
{
    const QString phone = QVClientConfig::shareClientConfig().customerServicePhone();
    const QString text = QVLocalizedString(textKey);
    // The label is set directly because the joined text is already translated and is no longer a
    // key that showErrorTips could look up. Without a service number the sentence stands alone,
    // with no trailing blank.
    m_txtErrorTips->setText(phone.isEmpty() ? text : text + QStringLiteral(" ") + phone);
    placeErrorTips();
    m_txtErrorTips->show();
}
