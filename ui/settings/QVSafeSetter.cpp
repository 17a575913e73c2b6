#include "ui/settings/QVSafeSetter.h"


#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVStckInfoConfigWin.h"
#include "ui/settings/QVSettingsHooks.h"
#include "ui/settings/QVSettingsKit.h"
#include "ui/settings/QVSettingsRequests.h"
#include "ui/settings/QVSettingsResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace qv::settings;

namespace {
void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}
} // namespace

QVSafeSetter::QVSafeSetter(QWidget* parent) : QWidget(parent)
{
    m_client = new qv::SettingsSocketClient(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);
    m_segment = segmentBar(this, {QVLocalizedString("安全通知选项"), QVLocalizedString("修改密码"),
                                  QVLocalizedString("补充验证")},
                           360, this);
    outer->addWidget(m_segment, 0, Qt::AlignHCenter);
    auto* bgView = new Panel(this);
    outer->addWidget(bgView, 1);
    auto* stack = new QGridLayout(bgView);
    stack->setContentsMargins(0, 0, 0, 0);

    // Notification options.
    m_safeNotyView = new QWidget(bgView);
    auto* notify = new QVBoxLayout(m_safeNotyView);
    notify->setContentsMargins(20, 16, 20, 16);
    notify->setSpacing(12);
    m_notifyGroup = new QButtonGroup(this);
    const std::pair<int, const char*> options[] = {
        {3, QT_TRID_NOOP("登录+执行交易时通知")}, {1, QT_TRID_NOOP("仅登录交易时通知")}, {2, QT_TRID_NOOP("仅执行交易时通知")}};
    for (const auto& [option, title] : options) {
        QRadioButton* b = radio(m_safeNotyView, QVLocalizedString(title));
        m_notifyGroup->addButton(b, option);
        notify->addWidget(b);
    }
    notify->addStretch(1);
    connect(m_notifyGroup, &QButtonGroup::idClicked, this, &QVSafeSetter::safeWarnedAction);

    // Password pages.
    m_changePswBgView = new QWidget(bgView);
    auto* pwd = new QGridLayout(m_changePswBgView);
    const int lead = QVClientConfig::shareClientConfig().localizedType() == 2 ? 78 : 20;
    pwd->setContentsMargins(lead, 16, 20, 16);
    pwd->setVerticalSpacing(12);
    QLabel* tipTitle = label(m_changePswBgView, QVLocalizedString("为了确保您的账户安全，请点击链接进入瑞曦汇官网修改密码。"));
    tipTitle->setWordWrap(true);
    pwd->addWidget(tipTitle, 0, 0, 1, 3);
    pwd->addWidget(label(m_changePswBgView, QVLocalizedString("修改您的登录密码、交易密码，修改后将需要重新登录"), kNoteColor, 10), 1, 0, 1, 3);
    m_loginPswBtn = new QPushButton(QVLocalizedString("修改登录密码"), m_changePswBgView);
    m_tradePswBtn = new QPushButton(QVLocalizedString("修改交易密码"), m_changePswBgView);
    pwd->addWidget(m_loginPswBtn, 2, 0);
    pwd->addWidget(m_tradePswBtn, 2, 1);
    pwd->setColumnStretch(2, 1);
    pwd->setRowStretch(3, 1);
    connect(m_loginPswBtn, &QPushButton::clicked, this, &QVSafeSetter::modifyLoginPassword);
    connect(m_tradePswBtn, &QPushButton::clicked, this, &QVSafeSetter::modifyDealPassword);

    // Second factor.
    m_extraVerifyBgView = new QWidget(bgView);
    auto* extra = new QVBoxLayout(m_extraVerifyBgView);
    extra->setContentsMargins(20, 16, 20, 16);
    extra->setSpacing(12);
    m_extraGroup = new QButtonGroup(this);
    QRadioButton* device = radio(m_extraVerifyBgView, QVLocalizedString("绑定设备ID"));
    QRadioButton* phone = radio(m_extraVerifyBgView, QVLocalizedString("手机号验证"));
    m_extraGroup->addButton(device, 1);
    m_extraGroup->addButton(phone, 2);
    extra->addWidget(device);
    extra->addWidget(phone);
    extra->addStretch(1);
    connect(m_extraGroup, &QButtonGroup::idClicked, this, &QVSafeSetter::extraVerifyBtnClick);

    for (QWidget* panel : {m_safeNotyView, m_changePswBgView, m_extraVerifyBgView})
        stack->addWidget(panel, 0, 0);
    m_changePswBgView->hide();
    m_extraVerifyBgView->hide();

    m_error = new ErrorLine(this);
    outer->addWidget(m_error);

    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification&) { updateVerifyState(); },
                                                      kDoubleFactors);
    showNotifyOption(m_safeNotifyOption);
    updateVerifyState();
    applyPalette(this);
    qv::followTheme(this, [this] { applyPalette(this); });
}

QVSafeSetter::~QVSafeSetter()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    if (m_configWC)
        m_configWC->deleteLater();
    if (m_riskDisclosureWc)
        m_riskDisclosureWc->deleteLater();
}

QRadioButton* QVSafeSetter::notifyButton(int option) const
{
    return qobject_cast<QRadioButton*>(m_notifyGroup->button(option));
}

QRadioButton* QVSafeSetter::extraButton(int tag) const
{
    return qobject_cast<QRadioButton*>(m_extraGroup->button(tag));
}

QString QVSafeSetter::errorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void QVSafeSetter::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!UserModel::currentUser().hasLogin())
        return;
    requestNotifyOption();
    if (!m_queries)
        m_queries = new QVUserMemberQueries(UserModel::currentUser(), this);
    QPointer<QVSafeSetter> self(this);
    m_queries->requestQueryPreference([self] {
        if (self)
            self->updateVerifyState();
    });
}

// ---- Tabs ------------------------------------------------------------------------------------

void QVSafeSetter::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    segmentControlClickEvent(index);
}

void QVSafeSetter::selectSegWithIdx(int index)
{
    if (index < 0 || index >= m_segment->count())
        return;
    m_segment->selectSegment(index, false);
    segmentControlClickEvent(index);
}

void QVSafeSetter::segmentControlClickEvent(int index)
{
    if (index == m_selSegmentIdx || index < 0 || index > 2)
        return;
    m_selSegmentIdx = index;
    m_safeNotyView->setVisible(index == 0);
    m_changePswBgView->setVisible(index == 1);
    m_extraVerifyBgView->setVisible(index == 2);
}

// ---- Notification option ---------------------------------------------------------------------

void QVSafeSetter::showNotifyOption(int option)
{
    m_safeNotifyOption = option;
    selectInGroup(m_notifyGroup, (option == 1 || option == 2) ? option : 3);
}

void QVSafeSetter::requestNotifyOption()
{
    m_client->send(kNotifyGet, nullptr, QString::number(kNotifyGet), [this](const PBResponse* response) {
        if (!response || response->responsecode() != 0)
            return;
        MemberNotifyAgreementResponse answer;
        if (qv::QVAnyPacking::unpack(response->payload(), &answer))
            showNotifyOption(answer.notifyoption());
    });
}

void QVSafeSetter::safeWarnedAction(int option)
{
    m_preNotifyOption = m_safeNotifyOption;
    if (option == 1 || option == 2) {
        showNotifyOption(option);
        if (option != m_preNotifyOption)
            openRiskDisclosure(option);
        return;
    }
    sendNotifyOption(3, m_preNotifyOption);
    showNotifyOption(3);
}

void QVSafeSetter::sendNotifyOption(int option, int previous)
{
    m_error->clearError();
    MemberNotifyAgreementSetRequest request;
    request.set_notifyoption(option);
    request.set_ischinesesimplied(1);
    m_client->send(kNotifySet, &request, QString::number(kNotifySet), [this, option, previous](const PBResponse* response) {
        const qv::SettingsWriteResult result = qv::socketWriteResult(response);
        if (result.ok)
            return;
        // The server kept the old option: show it again, unless the member chose anew meanwhile.
        if (m_safeNotifyOption == option)
            showNotifyOption(previous);
        m_error->showError(result.message);
    });
}

QString QVSafeSetter::riskResourceName(int option, int localizedType)
{
    const bool login = option == 1;
    if (localizedType == 0)
        return login ? QStringLiteral("瑞曦资本证券有关不收取『登入系统』的实时通知的风险_jt")
                     : QStringLiteral("瑞曦资本证券有关不收取『执行交易』的实时通知的风险_jt");
    if (localizedType == 2)
        return login ? QStringLiteral("瑞曦资本证券有关不收取『登入系统』的实时通知的风险_en")
                     : QStringLiteral("瑞曦资本证券有关不收取『执行交易』的实时通知的风险_en");
    return login ? QStringLiteral("瑞曦資本證券有關不收取『登入系統』的即時通知的風險_ft")
                 : QStringLiteral("瑞曦資本證券有關不收取『執行交易』的即時通知的風險_ft");
}

QString QVSafeSetter::riskText(int option, int localizedType)
{
    qv::settings::initResources();
    QFile file(QStringLiteral(":/settings/risk/") + riskResourceName(option, localizedType) + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void QVSafeSetter::openRiskDisclosure(int option)
{
    const QString text = riskText(option, int(QVClientConfig::shareClientConfig().localizedType()));
    if (m_riskDisclosureWc && m_riskDisclosureWc->isVisible()) {
        m_riskDisclosureWc->updateTips(text);
        return;
    }
    if (!m_riskDisclosureWc) {
        m_riskDisclosureWc = new QVRiskDisclosureWC();
        m_riskDisclosureWc->setAttribute(Qt::WA_DeleteOnClose, false);
        m_riskDisclosureWc->setWindowModality(Qt::ApplicationModal);
        m_riskDisclosureWc->updateTips(QString());
    }
    // The blocks read the option chosen when the disclosure was confirmed or cancelled.
    m_riskDisclosureWc->setSuccessBlock([this] { sendNotifyOption(m_safeNotifyOption, m_preNotifyOption); });
    m_riskDisclosureWc->setCancelBlock([this] { showNotifyOption(m_preNotifyOption); });
    m_riskDisclosureWc->updateTips(text);
    m_riskDisclosureWc->show();
    centreOnScreen(m_riskDisclosureWc);
    m_riskDisclosureWc->raise();
    m_riskDisclosureWc->activateWindow();
}

// ---- Password pages --------------------------------------------------------------------------

QString QVSafeSetter::brokerSite() const
{
    if (const auto& site = QVSettingsHooks::current().brokerSiteUrl)
        return site();
    return QVClientConfig::shareClientConfig().urls().about();
}

void QVSafeSetter::openWebTarget(const QString& target)
{
    const QString fallback = brokerSite();
    if (const auto& open = QVSettingsHooks::current().openWebTarget) {
        open(target, fallback);
        return;
    }
    if (!fallback.isEmpty())
        CommonToolsUI::openUrlOnSafari(fallback);
}

void QVSafeSetter::modifyLoginPassword()
{
    if (UserModel::currentUser().hasLogin()) {
        openWebTarget(kLoginPasswordTarget);
        return;
    }
    const QString feedback = QVClientConfig::shareClientConfig().urls().feedback();
    const QString address = feedback.isEmpty() ? brokerSite() : feedback;
    if (!address.isEmpty())
        CommonToolsUI::openUrlOnSafari(address);
}

void QVSafeSetter::modifyDealPassword()
{
    openWebTarget(kTradePasswordTarget);
}

// ---- Second factor ---------------------------------------------------------------------------

void QVSafeSetter::updateVerifyState()
{
    const int tag = UserModel::currentUser().tradeVerifyType().toInt() + 1;
    m_selExtraBtnTag = tag;
    selectInGroup(m_extraGroup, tag);
}

void QVSafeSetter::extraVerifyBtnClick(int tag)
{
    if (tag == m_selExtraBtnTag)
        return;
    m_selExtraBtnTag = tag;
    const QString type = UserModel::currentUser().tradeVerifyType();
    if ((type == u"0" && tag != 1) || (type == u"1" && tag != 2)) {
        m_pendingFactorTag = tag;
        startVerification();
    }
}

void QVSafeSetter::startVerification()
{
    m_error->clearError();
    m_verificationSaved = false;
    if (!m_configWC) {
        m_configWC = new QVStckInfoConfigWin(QRect(0, 0, 200, 200), false);
        m_configWC->setWindowTitle(QVLocalizedString("动态验证码"));
        m_configWC->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        m_configWC->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        m_configWC->setWindowModality(Qt::ApplicationModal);
        m_configWC->installEventFilter(this);
    }
    if (!m_verifyDeviceView) {
        m_verifyDeviceView = QVPairsFactorVC::pairsFactorInitWithTradeLogin(true);
        m_verifyDeviceView->setDelegate(this);
    }
    m_verifyDeviceView->setCountryCode(UserModel::currentUser().countryCode());
    m_configWC->setContent(m_verifyDeviceView);
    m_verifyDeviceView->setIsSetPairs(true);
    // A count-down left from an earlier opening must not hold this opening's code back.
    m_verifyDeviceView->stopCountDown();
    m_verifyDeviceView->gainAuthCode();
    m_configWC->show();
    // Centred once shown (its first showing gives it its own frame at the origin).
    centreOnScreen(m_configWC);
    m_configWC->raise();
    m_configWC->activateWindow();
}

void QVSafeSetter::poairsFactorLoginSucess(const QString&)
{
    if (m_pendingFactorTag != 1 && m_pendingFactorTag != 2)
        return;
    const QString value = QString::number(m_pendingFactorTag - 1);
    qv::postMemberPreference(this, QStringLiteral("26"), value, [this, value](const qv::SettingsWriteResult& result) {
        if (result.ok) {
            UserModel::currentUser().setTradeVerifyType(value);
            m_verificationSaved = true;
            QVSocketNotifyCenter::defaultCenter().postNotificationName(kDoubleFactors);
        } else {
            // The server keeps the old factor, so the unlock must keep asking for it.
            m_error->showError(result.message);
        }
        closeVerification();
    });
}

void QVSafeSetter::poairsFactorCancelLogin()
{
    if (!m_configWC)
        return;
    updateVerifyState();
    closeVerification();
}

void QVSafeSetter::closeVerification()
{
    if (m_configWC && m_configWC->isVisible())
        m_configWC->close();
    else
        updateVerifyState();
}

bool QVSafeSetter::eventFilter(QObject* watched, QEvent* event)
{
    // However the code window closes, the buttons show the factor the member has.
    if (watched == m_configWC && event->type() == QEvent::Close)
        updateVerifyState();
    return QWidget::eventFilter(watched, event);
}
