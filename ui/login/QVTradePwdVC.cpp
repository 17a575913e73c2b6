#include "ui/login/QVTradePwdVC.h"

#include "data/login/QVTradeUnlockRules.h"
#include "ui/login/QVLoginPalette.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/stock_order.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <algorithm>

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

using qv::TradeUnlockRules;

namespace {
constexpr int kCheckRequest = 101;

QString ptName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type);
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

QLabel* label(QWidget* parent, int pointSize)
{
    auto* l = new QLabel(parent);
    QFont f = l->font();
    qv::setFontPixels(f, pointSize);
    l->setFont(f);
    return l;
}

void setLabelColor(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
} // namespace

QVTradePwdHooks& QVTradePwdVC::hooks()
{
    static QVTradePwdHooks h;
    return h;
}

QVTradePwdVC* QVTradePwdVC::initWithDealPwdVCIsDefTheme(bool isDefTheme, bool isPwdCheck, QWidget* parent)
{
    return new QVTradePwdVC(isDefTheme, isPwdCheck, parent);
}

QVTradePwdVC::QVTradePwdVC(bool isDefTheme, bool isPwdCheck, QWidget* parent)
    : QWidget(parent), m_isDefTheme(isDefTheme), m_isPwdCheck(isPwdCheck),
      m_dataRequest(std::make_unique<QVTradeDataRequestBase>())
{
    m_dataRequest->setDealDataDelegate(this);
    m_topView = new QWidget(this);
    m_loginTitle = label(m_topView, 13);
    m_removeBtn = new QToolButton(m_topView);
    m_removeBtn->setAutoRaise(true);
    m_removeBtn->setText(QStringLiteral("\u00D7"));
    m_removeBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_removeBtn, &QToolButton::clicked, this, [this] { removePoairsFactor(); });

    m_userTitle = label(this, 13);
    m_userName = label(this, 13);
    m_tradePwdTitle = label(this, 13);
    m_tempTextFied = new QLineEdit(this);
    m_tempTextFied->setObjectName(QStringLiteral("tempTextFied"));
    // The entry takes the keys but shows nothing: the dots are painted by the panel.
    m_tempTextFied->setStyleSheet(QStringLiteral("background: transparent; border: none; color: transparent; "
                                                 "selection-background-color: transparent; selection-color: transparent;"));
    m_tempTextFied->setContextMenuPolicy(Qt::NoContextMenu);
    m_tempTextFied->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_tempTextFied->installEventFilter(this);
    connect(m_tempTextFied, &QLineEdit::textChanged, this, [this] { entryChanged(); });
    m_forgetPwdBtn = label(this, 12);
    m_forgetPwdBtn->setCursor(Qt::PointingHandCursor);
    m_forgetPwdBtn->installEventFilter(this);
    m_errorPrompt = label(this, 11);
    m_errorPrompt->setWordWrap(true);
    m_errorPrompt->hide();
    m_InitializeTxt = label(this, 13);
    m_InitializeTxt->setWordWrap(true);
    m_InitializeTxt->hide();
    m_InitializeBtn = label(this, 14);
    m_InitializeBtn->setAlignment(Qt::AlignCenter);
    m_InitializeBtn->setCursor(Qt::PointingHandCursor);
    m_InitializeBtn->installEventFilter(this);
    m_InitializeBtn->hide();

    const QString account = UserModel::currentUser().stockAccount();
    m_userName->setText(account.isEmpty() ? QStringLiteral("--") : account);
    applyLook();
    if (!m_isDefTheme)
        qv::followTheme(this, [this] { applyLook(); });
    resize(360, 222);
}

QVTradePwdVC::~QVTradePwdVC()
{
    ++m_attempt;
    forgetCipher();
    wipeDigits();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QColor QVTradePwdVC::color(const char* themeName, const QColor& fixed) const
{
    return m_isDefTheme ? fixed : qv::skinColor(QString::fromLatin1(themeName));
}

void QVTradePwdVC::applyLook()
{
    m_loginTitle->setText(m_isSpPwdReset ? QVLocalizedString("密码重置") : QVLocalizedString("交易密码验证"));
    m_userTitle->setText(m_isSpPwdReset ? QVLocalizedString("期货账户:") : QVLocalizedString("证券账户:"));
    m_tradePwdTitle->setText(QVLocalizedString("交易密码:"));
    m_forgetPwdBtn->setText(QVLocalizedString("忘记交易密码"));
    m_InitializeTxt->setText(QVLocalizedString("检测到您的交易密码还是初始化状态，为了您的账户安全，请先修改交易密码"));
    m_InitializeBtn->setText(QVLocalizedString("马上修改"));
    const QColor title = color("kTheme_t_kpop_title", qv::loginPalette::text());
    for (QLabel* l : {m_loginTitle, m_userTitle, m_userName, m_tradePwdTitle, m_InitializeTxt})
        setLabelColor(l, title);
    setLabelColor(m_forgetPwdBtn, color("kTheme_t_link", qv::loginPalette::link()));
    setLabelColor(m_InitializeBtn, color("kTheme_t_inverse", Qt::white));
    m_InitializeBtn->setAutoFillBackground(true);
    QPalette bp = m_InitializeBtn->palette();
    bp.setColor(QPalette::Window, color("kTheme_btnc_h", qv::loginPalette::accent()));
    m_InitializeBtn->setPalette(bp);
    layoutControls();
    update();
}

void QVTradePwdVC::setIsSpPwdReset(bool on)
{
    m_isSpPwdReset = on;
    applyLook();
}

void QVTradePwdVC::changePwdViewBgColor(const QColor& c)
{
    m_pwdBoxBg = c;
    update();
}

void QVTradePwdVC::setIsOverallUnlock(bool on)
{
    m_isOverallUnlock = on;
    layoutControls();
}

int QVTradePwdVC::titleColumnWidth() const
{
    // The titles' column is as wide as its longer title ("Securities account:" runs longer than
    // the Chinese titles' 80 px).
    int w = 80;
    for (const QLabel* l : {m_userTitle, m_tradePwdTitle})
        if (l)
            w = std::max(w, QFontMetrics(l->font()).horizontalAdvance(l->text()) + 8);
    return w;
}

int QVTradePwdVC::leadMargin() const
{
    const int preferred = QVClientConfig::shareClientConfig().localizedType() == 2 ? 32 : 61;
    // A wider title column takes its room from the left margin, down to 12 px, so that the box
    // keeps 16 px from the right edge.
    return std::clamp(width() - 16 - titleColumnWidth() - 6 * 32, 12, preferred);
}

QRect QVTradePwdVC::pwdBoxRect() const
{
    const int top = m_isOverallUnlock ? 0 : 30;
    return QRect(leadMargin() + titleColumnWidth(), top + 70, 6 * 32, 32);
}

void QVTradePwdVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void QVTradePwdVC::layoutControls()
{
    const int top = m_isOverallUnlock ? 0 : 30;
    const int lead = leadMargin();
    const int titles = titleColumnWidth();
    m_topView->setGeometry(0, 0, width(), top);
    m_topView->setVisible(top > 0);
    m_loginTitle->setGeometry(12, 0, width() - 60, 30);
    m_removeBtn->setGeometry(width() - 30, 3, 24, 24);
    m_userTitle->setGeometry(lead, top + 28, titles, 24);
    m_userName->setGeometry(lead + titles, top + 28, std::max(0, width() - lead - titles - 10), 24);
    m_tradePwdTitle->setGeometry(lead, top + 74, titles, 24);
    const QRect box = pwdBoxRect();
    // The initial-password view draws no box: the entry, which keeps the keyboard for Return,
    // takes no room there, or its text cursor would blink in the middle of the view's text.
    m_tempTextFied->setGeometry(m_initialView ? QRect(box.topLeft(), QSize(0, 0)) : box);
    // The link ends where it always did (10 px past the box) and is as wide as its words.
    const int link = std::max(100, QFontMetrics(m_forgetPwdBtn->font()).horizontalAdvance(m_forgetPwdBtn->text()) + 4);
    m_forgetPwdBtn->setGeometry(std::max(4, box.right() + 10 - link), box.bottom() + 10, link, 20);
    m_errorPrompt->setGeometry(20, box.bottom() + 36, width() - 40, 36);
    m_InitializeTxt->setGeometry(30, top + 30, width() - 60, 60);
    m_InitializeBtn->setGeometry((width() - 120) / 2, top + 110, 120, 32);
    if (m_pairsFactorVC)
        m_pairsFactorVC->setGeometry(0, top, width(), height() - top);
}

void QVTradePwdVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), color("kTheme_pop_bg", qv::loginPalette::cover()));
    if (!m_isOverallUnlock) {
        p.fillRect(QRect(0, 0, width(), 30), color("kTheme_pop_tit", QColor(0xF0, 0xF0, 0xF0)));
        p.fillRect(QRect(0, 29, width(), 1), color("kTheme_f_main", qv::loginPalette::border()));
    }
    if (m_initialView)
        return;
    const QRect box = pwdBoxRect();
    p.setPen(QPen(color("kTheme_f_main", qv::loginPalette::border()), 1));
    p.setBrush(m_pwdBoxBg.isValid() ? m_pwdBoxBg : color("kTheme_kmain_bg", Qt::white));
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), m_isPwdCheck ? 3 : 0, m_isPwdCheck ? 3 : 0);
    const QColor dot = color("kTheme_t_main", qv::loginPalette::text());
    for (int i = 0; i < 6; ++i) {
        const QPointF c(box.left() + 16 + 32 * i, box.center().y() + 0.5);
        if (i > 0)
            p.fillRect(QRectF(box.left() + 32 * i, box.top() + 1, 1, box.height() - 2), color("kTheme_f_main", qv::loginPalette::border()));
        if (i < m_filledDots) {
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            p.drawEllipse(c, 5, 5);
        }
    }
}

void QVTradePwdVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    mouseDownClick();
}

void QVTradePwdVC::mouseDownClick()
{
    m_tempTextFied->setFocus();
}

bool QVTradePwdVC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_forgetPwdBtn) {
            forgetPwdAction();
            return true;
        }
        if (watched == m_InitializeBtn) {
            InitializeAction();
            return true;
        }
    }
    if (watched == m_tempTextFied && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_initialView) {
            InitializeAction();
            return true;
        }
        // The entry is write-only: nothing leaves it.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QVTradePwdVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_errorPrompt->hide();
    const QVariant newDevice = QVPreferenceManager::getPreferenceValueByKey(kNewDevicesLoginKey);
    if ((!newDevice.isValid() || newDevice.toBool()) && !m_isPwdCheck && UserModel::currentUser().avoidSecretLogin())
        setErrorPromptTips(QVLocalizedString("由于您在新设备登录，需要输入交易密码以 进行设备校验"),
                           qv::skinColor(QStringLiteral("kTheme_t_focus")), false);
    resetEntry();
    m_tempTextFied->setFocus();
    QPointer<QVTradePwdVC> self(this);
    // The shell posts the platform's init on the default centre.
    QVNotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("KQVNotificationPtInitSuccess"));
    QVNotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("KQVNotificationPtInitSuccess"),
        [self](const QVNotification&) {
            if (!self || !QVSocketManager::shareSocketManager().ptInited())
                return;
            const UserModel& user = UserModel::currentUser();
            if ((user.hasLoginStockAccount() && user.hasLoginStockSpAccount()) || !self->window()->isVisible())
                return;
            // Digits sent on the ready connection are being checked: a second request would count
            // as another attempt (and be refused while the first is checked).
            if (!self->m_isLoginSucess && self->m_sentOnReadyConnection)
                return;
            self->loginAction();
        });
    m_dataRequest->reqGetPrefWithMemberType(3);
}

void QVTradePwdVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("KQVNotificationPtInitSuccess"));
}

void QVTradePwdVC::setErrorPromptTips(const QString& text, const QColor& c, bool needHidden)
{
    setLabelColor(m_errorPrompt, c);
    m_errorPrompt->setVisible(!needHidden);
    m_errorPrompt->setText(text);
}

QString QVTradePwdVC::errorPromptText() const
{
    return m_errorPrompt->text();
}

bool QVTradePwdVC::isErrorPromptShown() const
{
    return !m_errorPrompt->isHidden();
}

QColor QVTradePwdVC::errorPromptColor() const
{
    return m_errorPrompt->palette().color(QPalette::WindowText);
}

void QVTradePwdVC::showRed(const QString& textKey)
{
    setErrorPromptTips(QVLocalizedString(textKey), QColor(Qt::red), false);
}

void QVTradePwdVC::wipeDigits()
{
    m_passWord.fill('\0');
    m_passWord.clear();
    const QSignalBlocker block(m_tempTextFied);
    m_tempTextFied->clear();
}

void QVTradePwdVC::forgetCipher()
{
    m_cipher.fill(QLatin1Char('\0'));
    m_cipher.clear();
}

void QVTradePwdVC::encryptDigits()
{
    forgetCipher();
    m_cipher = CommonTools::rsaEncryptWithPubKey(QString::fromUtf8(m_passWord));
    m_passWord.fill('\0');
    m_passWord.clear();
}

void QVTradePwdVC::resetEntry()
{
    forgetCipher();
    wipeDigits();
    m_filledDots = 0;
    update();
}

void QVTradePwdVC::entryChanged()
{
    int typed = 0;
    const QString digits = TradeUnlockRules::digitsOf(m_tempTextFied->text(), &typed);
    if (digits != m_tempTextFied->text()) {
        const QSignalBlocker block(m_tempTextFied);
        m_tempTextFied->setText(digits);
    }
    m_filledDots = std::min(typed, 6);
    update();
    if (typed == 6)
        loginAction();
}

void QVTradePwdVC::loginAction()
{
    const QString digits = m_tempTextFied->text();
    if (digits.size() < 6)
        return;
    m_passWord = digits.left(6).toUtf8();
    encryptDigits();
    switch (TradeUnlockRules::sendFor(m_isPwdCheck, UserModel::currentUser().tradeVerifyType(), m_isSpPwdReset)) {
    case TradeUnlockRules::Send::SpPwdReset:
        spTradeLoginPassWordReset();
        break;
    case TradeUnlockRules::Send::Check:
        sendCheck();
        break;
    case TradeUnlockRules::Send::LoginWithDevice:
        tradeLoginAuthType(QStringLiteral("0"), CommonTools::imeiString());
        break;
    case TradeUnlockRules::Send::BadVerifyType:
    case TradeUnlockRules::Send::Nothing:
        resetEntry();
        showRed(TradeUnlockRules::kBadVerifyTypeText);
        break;
    }
}

void QVTradePwdVC::startAnswerTimer(quint64 attempt)
{
    QPointer<QVTradePwdVC> self(this);
    QTimer::singleShot(m_timeoutMs, this, [self, attempt] {
        if (!self || attempt != self->m_attempt || self->m_isLoginSucess)
            return;
        self->resetEntry();
        self->showRed(TradeUnlockRules::kTimeoutText);
    });
}

void QVTradePwdVC::sendCheck()
{
    const quint64 attempt = ++m_attempt;
    m_isLoginSucess = false;
    m_sentOnReadyConnection = QVSocketManager::shareSocketManager().ptInited();
    StockPwdCheckRequest request;
    request.set_account(UserModel::currentUser().stockAccount().toStdString());
    request.set_password(m_cipher.toStdString());
    request.set_exchangetype("K");
    QPointer<QVTradePwdVC> self(this);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, ptName(kCheckRequest));
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [self, attempt](const QVNotification& n) {
            const auto response = QVSocketNotifyCenter::responseOf(n);
            if (!self || !response || !CommonTools::judgeRequestIDHandleByObject(text(response->requestid()), self.data()))
                return;
            self->checkAnswered(*response, attempt);
        },
        ptName(kCheckRequest));
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.socket(), 1, 1, kCheckRequest, &request, CommonTools::generalRequestID(this));
    request.mutable_password()->assign(request.password().size(), '\0');
    // A lost answer must not leave the panel waiting for ever.
    startAnswerTimer(attempt);
}

void QVTradePwdVC::checkAnswered(const PBResponse& response, quint64 attempt)
{
    if (attempt == m_attempt)
        m_isLoginSucess = true;
    CommonBoolResponse payload;
    const bool success = response.payload().UnpackTo(&payload) && payload.success();
    const TradeUnlockRules::CheckOutcome o =
        TradeUnlockRules::checkAnswer(response.responsecode(), text(response.responsemsg()), success, m_isPwdCheck);
    if (o.resetAlert) {
        forgetCipher();
        wipeDigits();
        if (o.close)
            closeHostWindow();
        if (hooks().askResetPassword && hooks().askResetPassword(QVLocalizedString(o.redMessage)) && hooks().openWebTarget)
            hooks().openWebTarget(QStringLiteral("11003"));
        return;
    }
    if (o.reportToHost)
        if (loginTradeVCDelegate* d = m_pwdDelegate.get())
            d->passWordCheckResult(success);
    if (o.secondFactor) {
        createPairsFactorVC(QStringLiteral("1"));
        return;
    }
    forgetCipher();
    if (o.resetEntry) {
        resetEntry();
        showRed(o.redMessage);
    } else {
        wipeDigits();
    }
}

void QVTradePwdVC::spTradeLoginPassWordReset()
{
    const quint64 attempt = ++m_attempt;
    m_isLoginSucess = false;
    m_sentOnReadyConnection = QVSocketManager::shareSocketManager().ptInited();
    SpTradeResetPwdRequest request;
    request.set_newpwd(m_cipher.toStdString());
    QPointer<QVTradePwdVC> self(this);
    const QString name = ptName(TradeUnlockRules::kSpPwdResetRequest);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, name);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [self, attempt](const QVNotification& n) {
            const auto response = QVSocketNotifyCenter::responseOf(n);
            if (!self || !response || !CommonTools::judgeRequestIDHandleByObject(text(response->requestid()), self.data()))
                return;
            self->spResetAnswered(*response, attempt);
        },
        name);
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.socket(), 1, 1, TradeUnlockRules::kSpPwdResetRequest, &request,
                              CommonTools::generalRequestID(this));
    request.mutable_newpwd()->assign(request.newpwd().size(), '\0');
    forgetCipher();
    // As with the unlock, a lost answer must not leave the panel waiting for ever.
    startAnswerTimer(attempt);
}

void QVTradePwdVC::spResetAnswered(const PBResponse& response, quint64 attempt)
{
    if (attempt == m_attempt)
        m_isLoginSucess = true;
    const TradeUnlockRules::SpResetOutcome o = TradeUnlockRules::spResetAnswer(response.responsecode(),
                                                                              text(response.responsemsg()));
    if (o.resetEntry) {
        resetEntry();
        setErrorPromptTips(o.redMessage, QColor(Qt::red), false);
        return;
    }
    wipeDigits();
    if (loginTradeVCDelegate* d = m_pwdDelegate.get())
        d->spPwdResetCallBack(o.success);
}

QWidget* QVTradePwdVC::showChangePwdTipsWindow()
{
    if (m_changePwdTips) {
        m_changePwdTips->raise();
        return m_changePwdTips;
    }
    QWidget* host = window();
    auto* tips = new QDialog(host, Qt::Dialog);
    tips->setAttribute(Qt::WA_DeleteOnClose);
    tips->setWindowTitle(QVLocalizedString("密码风险提示"));
    tips->setFixedSize(400, 171);
    auto* background = new QVBaseView(tips);
    background->setGeometry(0, 0, 400, 171);
    auto* message = label(tips, 13);
    message->setWordWrap(true);
    message->setText(QVLocalizedString("当前交易密码使用已超过90天，为了提高密码安全性，建议您定期修改密码。"));
    message->setGeometry(30, 28, 340, 60);
    QPointer<QVTradePwdVC> look(this);
    auto applyTipsLook = [look, background, message] {
        if (!look)
            return;
        background->setBackgroundColor(look->color("kTheme_pop_bg", qv::loginPalette::cover()));
        setLabelColor(message, look->color("kTheme_t_main", qv::loginPalette::text()));
    };
    applyTipsLook();
    if (!m_isDefTheme)
        qv::followTheme(tips, applyTipsLook);
    auto* change = new QPushButton(QVLocalizedString("马上修改"), tips);
    auto* later = new QPushButton(QVLocalizedString("暂不修改"), tips);
    change->setGeometry(400 - 30 - 96, 171 - 30 - 30, 96, 30);
    later->setGeometry(400 - 30 - 96 - 12 - 96, 171 - 30 - 30, 96, 30);
    change->setDefault(true);
    QPointer<QVTradePwdVC> self(this);
    connect(change, &QPushButton::clicked, tips, [self, tips] {
        if (self)
            self->forgetPwdAction();
        tips->close();
    });
    connect(later, &QPushButton::clicked, tips, [self, tips] {
        if (self) {
            self->wipeDigits();
            self->m_errorPrompt->hide();
            QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(QVDealOrderBuySellNotification));
        }
        tips->close();
    });
    // Centred on the panel's window.
    const QRect frame = host ? host->frameGeometry() : QRect();
    if (frame.isValid())
        tips->move(frame.center() - QPoint(200, 85));
    m_changePwdTips = tips;
    tips->show();
    return tips;
}

void QVTradePwdVC::tradeLoginAuthType(const QString& authType, const QString& authParam)
{
    setErrorPromptTips(QVLocalizedString("正在登录..."), qv::skinColor(QStringLiteral("kTheme_t_main")), false);
    m_isLoginSucess = false;
    const quint64 attempt = ++m_attempt;
    m_sentOnReadyConnection = QVSocketManager::shareSocketManager().ptInited();
    m_dataRequest->loginTradePbRequest(UserModel::currentUser().stockAccount(), m_cipher, QStringLiteral("K"), authType,
                                       authParam);
    startAnswerTimer(attempt);
}

void QVTradePwdVC::loginIsNotSuccess(const PBResponse& response, const QString& callBackMsg)
{
    m_isLoginSucess = true;
    TradeUnlockRules::LoginFields fields;
    StockLoginResponse payload;
    if (response.responsecode() == 0 && response.payload().UnpackTo(&payload))
        fields = {text(payload.stocklogincode()), text(payload.stockloginmsg()), text(payload.futureslogincode()),
                  text(payload.futuresloginmsg())};
    const qv::TradeUnlockOutcome o = TradeUnlockRules::unlockAnswer(
        response.responsecode(), callBackMsg, fields, m_tradeType, m_pairsFactorVC != nullptr,
        QVClientConfig::shareClientConfig().hkCustomerServicePhone());
    UserModel& user = UserModel::currentUser();
    if (o.initialPassword) {
        forgetCipher();
        wipeDigits();
        if (m_pairsFactorVC)
            m_pairsFactorVC->hide();
        isHiddenTxtLabel(true);
        return;
    }
    if (o.askPermission)
        m_dataRequest->getTradePermission();
    if (o.clearTimeOut)
        user.setLoginDealTimeOut(false);
    if (o.setStock)
        user.setHasLoginStockAccount(true);
    if (o.setFutures)
        user.setHasLoginStockSpAccount(true);
    // The idle clock starts with the unlock itself: a warning shown below waits for the member,
    // and the lock's idle check must not find a side unlocked on a clock that never started.
    if (o.restartClock && hooks().restartIdleClock)
        hooks().restartIdleClock();
    if (o.hidePrompt)
        m_errorPrompt->hide();
    if (!o.secondFactor.isEmpty())
        createPairsFactorVC(o.secondFactor);
    if (!o.pairsMessage.isEmpty() && m_pairsFactorVC)
        m_pairsFactorVC->showError(o.pairsMessage);
    if (o.resetEntry)
        resetEntry();
    else if (o.clearDigits)
        wipeDigits();
    if (!o.redMessage.isEmpty())
        showRed(o.redMessage);
    bool close = o.close;
    if (o.closeUnlessNewDevice) {
        const QVariant newDevice = QVPreferenceManager::getPreferenceValueByKey(kNewDevicesLoginKey);
        const bool pending = !newDevice.isValid() || newDevice.toBool();
        close = !pending && (user.hasLoginStockAccount() || user.hasLoginStockSpAccount());
    }
    if (close)
        closeHostWindow();
    if (o.alert == qv::TradeUnlockOutcome::Alert::FuturesLocked && hooks().showWarning)
        hooks().showWarning(QVLocalizedString(TradeUnlockRules::kFuturesLockedText)
                                .replace(QStringLiteral("%@"), QVClientConfig::shareClientConfig().hkCustomerServicePhone()));
    if (o.alert == qv::TradeUnlockOutcome::Alert::ResetPassword && hooks().askResetPassword
        && hooks().askResetPassword(QVLocalizedString(o.alertText)) && hooks().openWebTarget)
        hooks().openWebTarget(QStringLiteral("11003"));
    if (o.callHost)
        if (loginTradeVCDelegate* d = m_pwdDelegate.get())
            d->loginPwdIsNotCorrect(response, callBackMsg);
    if (o.secondFactor.isEmpty() && o.pairsMessage.isEmpty())
        forgetCipher();
    if (o.postOrderBuySell)
        QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(QVDealOrderBuySellNotification));
}

void QVTradePwdVC::reqGetPrefWithMemberType(const QString& type, const QString& value)
{
    if (type == u"3")
        QVPreferenceManager::setPreferenceValue(value, QString::fromLatin1(QVPreferenceManager::kPerAutoLockTimeKey));
}

void QVTradePwdVC::createPairsFactorVC(const QString& verifyType)
{
    dropPairsFactor();
    m_pairsFactorVC = QVPairsFactorVC::pairsFactorInitWithTradeLogin(true, this);
    m_pairsFactorVC->setCountryCode(UserModel::currentUser().countryCode());
    m_pairsFactorVC->setVerifyType(verifyType);
    m_pairsFactorVC->setDelegate(this);
    layoutControls();
    m_pairsFactorVC->show();
    m_pairsFactorVC->raise();
    m_pairsFactorVC->gainAuthCode();
}

void QVTradePwdVC::dropPairsFactor()
{
    if (m_pairsFactorVC) {
        m_pairsFactorVC->hide();
        m_pairsFactorVC->deleteLater();
        m_pairsFactorVC = nullptr;
    }
}

void QVTradePwdVC::poairsFactorLoginSucess(const QString& token)
{
    const QString type = UserModel::currentUser().tradeVerifyType();
    if (type == u"0") {
        tradeLoginAuthType(QStringLiteral("0"), CommonTools::imeiString());
    } else if (type == u"1") {
        dropPairsFactor();
        tradeLoginAuthType(QStringLiteral("1"), token);
    }
}

void QVTradePwdVC::poairsFactorCancelLogin()
{
    forgetCipher();
    resetEntry();
    dropPairsFactor();
    // The member gave the unlock up: its window goes, as its close box would take it, rather
    // than wait with an empty entry for an unlock no longer asked for.
    closeHostWindow();
}

void QVTradePwdVC::closeHostWindow()
{
    if (QWidget* w = window(); w && w != this)
        w->close();
    else
        hide();
}

void QVTradePwdVC::isHiddenTxtLabel(bool hidden)
{
    m_initialView = hidden;
    m_tempTextFied->setReadOnly(hidden);
    layoutControls();
    for (QWidget* w : std::initializer_list<QWidget*>{m_userTitle, m_userName, m_tradePwdTitle, m_forgetPwdBtn})
        w->setVisible(!hidden);
    if (hidden) {
        m_filledDots = 0;
        m_errorPrompt->hide();
        m_errorPrompt->clear();
        m_tempTextFied->setFocus();
    }
    m_InitializeTxt->setVisible(hidden);
    m_InitializeBtn->setVisible(hidden);
    update();
}

void QVTradePwdVC::InitializeAction()
{
    spAccountPassWordInconformity(false);
    isHiddenTxtLabel(false);
    closeHostWindow();
}

void QVTradePwdVC::spAccountPassWordInconformity(bool unlockAgain)
{
    if (unlockAgain) {
        if (hooks().unlockAgain)
            hooks().unlockAgain(m_tradeType);
        return;
    }
    if (hooks().openWebTarget)
        hooks().openWebTarget(QStringLiteral("11002"));
}

void QVTradePwdVC::forgetPwdAction()
{
    if (hooks().openWebTarget)
        hooks().openWebTarget(QStringLiteral("11003"));
}

void QVTradePwdVC::removePoairsFactor()
{
    if (loginTradeVCDelegate* d = m_pwdDelegate.get())
        d->removeLoginBoxCallBack();
}
