#include "ui/login/QVRiskDisclosureWC.h"

#include "ui/login/QVLoginPalette.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/login/QVLoginAnswer.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QLoggingCategory>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

Q_LOGGING_CATEGORY(lcRiskDisclosure, "qv.login.disclosure")

namespace {
// The platform's link blue.
const QColor kLinkBlue(0, 122, 255);
} // namespace

QVRiskDisclosureHooks& QVRiskDisclosureWC::hooks()
{
    static QVRiskDisclosureHooks h;
    return h;
}

QVRiskDisclosureWC::QVRiskDisclosureWC(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QVLocalizedString("风险提示"));
    m_txtTips = new QTextBrowser(this);
    m_txtTips->setOpenExternalLinks(true);
    m_txtTips->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_btnHasReaded = new QCheckBox(QVLocalizedString("已阅读且完全理解揭示内容"), this);
    m_btnSure = new QPushButton(QVLocalizedString("继续"), this);
    m_btnCancel = new QPushButton(QVLocalizedString("取消"), this);
    m_btnSure->setEnabled(false);
    m_btnSure->setDefault(true);
    m_errorLabel = new QLabel(this);
    QPalette ep = m_errorLabel->palette();
    ep.setColor(QPalette::WindowText, qv::loginPalette::error());
    m_errorLabel->setPalette(ep);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    connect(m_btnHasReaded, &QCheckBox::toggled, this, [this] { hasReadedAction(); });
    connect(m_btnSure, &QPushButton::clicked, this, [this] { sureAction(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { cancelAction(); });
    m_pwdMaskView = new QVBaseView(this);
    m_pwdMaskView->setBackgroundColor(QColor(0, 0, 0, 102));
    m_pwdMaskView->hide();
    applyLook();
    qv::followTheme(this, [this] { applyLook(); });
    resize(520, 460);
}

void QVRiskDisclosureWC::applyLook()
{
    // The skin's pop-up body, its text colour for the box's label and a plain-text disclosure,
    // and the skin's buttons and box (the style's own are light in the dark skin).
    QPalette cp = m_btnHasReaded->palette();
    cp.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    m_btnHasReaded->setPalette(cp);
    m_btnHasReaded->setStyleSheet(CommonToolsUI::skinCheckBoxStyleSheet());
    for (QPushButton* b : {m_btnSure, m_btnCancel})
        b->setStyleSheet(CommonToolsUI::skinButtonStyleSheet());
    QPalette tp = m_txtTips->palette();
    tp.setColor(QPalette::Base, qv::skinColor(QStringLiteral("kTheme_pop_bg")));
    tp.setColor(QPalette::Text, qv::skinColor(QStringLiteral("kTheme_t_main")));
    m_txtTips->setPalette(tp);
    update();
}

QVRiskDisclosureWC::~QVRiskDisclosureWC() = default;

void QVRiskDisclosureWC::updateTips(const QString& content)
{
    if (m_loadH5Page) {
        if (content.trimmed().isEmpty()) {
            setContentReady(false);
            return;
        }
        if (m_webView && m_pageUrl != content) { // another page: a view of its own
            m_webView->hide();
            m_webView->deleteLater();
            m_webView = nullptr;
        }
        if (!m_webView && hooks().makeWebView) {
            m_webView = hooks().makeWebView(this, content);
            m_pageUrl = content;
            if (m_webView && hooks().watchWebLoad) {
                setContentReady(false);
                m_errorLabel->hide();
                const int load = ++m_pageLoad;
                QPointer<QVRiskDisclosureWC> self(this);
                hooks().watchWebLoad(m_webView, [self, load](bool ok) {
                    if (self && load == self->m_pageLoad)
                        self->setContentReady(ok);
                });
            } else {
                setContentReady(m_webView != nullptr);
            }
        }
        if (m_webView) {
            m_webView->setGeometry(m_txtTips->geometry());
            m_webView->show();
            m_txtTips->hide();
            return;
        }
        // No web stack: the page is offered as a link to open in the browser.
        const QString safe = content.toHtmlEscaped();
        m_txtTips->show();
        m_txtTips->setHtml(QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(safe, safe));
        setContentReady(true);
        return;
    }
    if (m_webView)
        m_webView->hide();
    m_txtTips->show();
    m_txtTips->setPlainText(content);
    if (m_needLink)
        markLinks();
    m_txtTips->setTextInteractionFlags(m_needLink ? Qt::TextBrowserInteraction : Qt::NoTextInteraction);
    setContentReady(!content.trimmed().isEmpty());
}

void QVRiskDisclosureWC::setContentReady(bool ready)
{
    m_contentReady = ready;
    if (ready) {
        if (m_errorLabel->text() == QVLocalizedString(kContentFailedText))
            m_errorLabel->hide();
    } else {
        m_errorLabel->setText(QVLocalizedString(kContentFailedText));
        m_errorLabel->show();
    }
    refreshButtons();
}

void QVRiskDisclosureWC::refreshButtons()
{
    m_btnHasReaded->setEnabled(m_contentReady);
    m_btnSure->setEnabled(m_contentReady && (m_notNeedPwdVerify || m_btnHasReaded->isChecked()));
}

QString QVRiskDisclosureWC::clientAgreementUrl()
{
    QString host = hooks().staticWebHost ? hooks().staticWebHost() : QString();
    if (host.isEmpty())
        return {};
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QString::fromLatin1(QUrl::toPercentEncoding(kClientAgreementPath, "/!$&'()*+,;=:@?-._~"));
}

void QVRiskDisclosureWC::markLinks()
{
    QTextDocument* doc = m_txtTips->document();
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    QTextCharFormat size;
    size.setFontPointSize(12);
    all.mergeCharFormat(size);
    const QString url = clientAgreementUrl();
    if (url.isEmpty()) {
        qCWarning(lcRiskDisclosure) << "no static web host: the agreement is not linked";
        return;
    }
    for (const QString& word : {QStringLiteral("客户协议书"), QStringLiteral("「场外交易」")}) {
        QTextCursor found = doc->find(word);
        if (found.isNull())
            continue;
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(url);
        link.setForeground(kLinkBlue);
        link.setFontUnderline(false);
        found.mergeCharFormat(link);
    }
}

void QVRiskDisclosureWC::setNotNeedPwdVerify(bool on)
{
    m_notNeedPwdVerify = on;
    m_btnHasReaded->setVisible(!on);
    refreshButtons();
}

QString QVRiskDisclosureWC::errorText() const
{
    return m_errorLabel->isHidden() ? QString() : m_errorLabel->text();
}

void QVRiskDisclosureWC::hasReadedAction()
{
    if (!m_btnHasReaded->isChecked())
        closePwdAction();
    refreshButtons();
}

void QVRiskDisclosureWC::sureAction()
{
    if (!m_contentReady)
        return; // nothing was shown to be read
    m_errorLabel->hide();
    if (m_notNeedPwdVerify) {
        m_confirmed = true;
        if (m_successBlock)
            m_successBlock();
        closePwdAction();
        close();
        return;
    }
    if (UserModel::currentUser().hasSetDealPwd()) {
        showPasswordPanel();
        return;
    }
    queryTradePwdSet();
}

void QVRiskDisclosureWC::queryTradePwdSet()
{
    if (!m_query) {
        m_query = std::make_unique<QVNetworking>();
        m_query->setTimeoutInterval(kTradePwdSetTimeout);
    }
    QPointer<QVRiskDisclosureWC> self(this);
    m_query->getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().tradeHostUrl(), kCustomerInfoPath,
        qv::HttpParameters(QJsonObject{{QStringLiteral("customerInfo"), QStringLiteral("tradePwdSet")}}),
        [self](const QJsonValue& answer) {
            if (!self)
                return;
            const QJsonObject o = answer.toObject();
            const QJsonObject ro = o.value(u"ro").toObject();
            if (qv::loginJsonText(ro.value(u"respCode")) != u"0000") {
                // A refused query says so instead of leaving the member waiting.
                const QString msg = ro.value(u"respMsg").toString();
                self->m_errorLabel->setText(QVLocalizedString(msg.isEmpty() ? QStringLiteral("查询失败，请稍后重试") : msg));
                self->m_errorLabel->show();
                return;
            }
            const QJsonObject data = o.value(u"data").toObject();
            if (data.isEmpty()) {
                self->showPasswordPanel();
                return;
            }
            if (!data.contains(u"tradePwdSet"))
                return;
            const QString set = qv::jsonScalarText(data.value(u"tradePwdSet"));
            if (set == u"0") {
                if (hooks().askSetUpTradePassword
                    && hooks().askSetUpTradePassword(QVLocalizedString("您的证券账户已开通，请先设置交易密码"))
                    && hooks().openWebTarget)
                    hooks().openWebTarget(QStringLiteral("11004"));
                return;
            }
            if (set == u"1")
                QVPreferenceManager::setPreferenceValue(true, QVTradePwdVC::kReSetDealPwdKey);
            self->showPasswordPanel();
        },
        [self](const qv::HttpError&) {
            if (self)
                self->showPasswordPanel();
        });
}

void QVRiskDisclosureWC::showPasswordPanel()
{
    if (!m_tradePwdVc) {
        // In the skin's colours, following a change of skin while it is shown.
        m_tradePwdVc = QVTradePwdVC::initWithDealPwdVCIsDefTheme(false, true, this);
        m_tradePwdVc->setPwdDelegate(this);
    }
    m_pwdShown = true;
    m_pwdMaskView->setGeometry(rect());
    m_pwdMaskView->show();
    m_pwdMaskView->raise();
    layoutControls();
    m_tradePwdVc->show();
    m_tradePwdVc->raise();
    m_tradePwdVc->entryField()->setFocus();
}

void QVRiskDisclosureWC::closePwdAction()
{
    m_pwdShown = false;
    m_pwdMaskView->hide();
    if (m_tradePwdVc) {
        m_tradePwdVc->hide();
        m_tradePwdVc->deleteLater();
        m_tradePwdVc = nullptr;
    }
}

void QVRiskDisclosureWC::passWordCheckResult(bool success)
{
    if (!success)
        return;
    m_confirmed = true;
    if (m_successBlock)
        m_successBlock();
    closePwdAction();
    close();
}

void QVRiskDisclosureWC::removeLoginBoxCallBack()
{
    closePwdAction();
}

void QVRiskDisclosureWC::cancelAction()
{
    close();
}

void QVRiskDisclosureWC::closeEvent(QCloseEvent* event)
{
    closePwdAction();
    {
        const QSignalBlocker block(m_btnHasReaded);
        m_btnHasReaded->setChecked(false);
    }
    refreshButtons();
    if (m_contentReady)
        m_errorLabel->hide();
    const bool confirmed = m_confirmed;
    m_confirmed = false;
    QWidget::closeEvent(event);
    // Any way out but a confirmation is a cancel: the caller restores what it showed before.
    if (!confirmed && m_cancelBlock)
        m_cancelBlock();
}

void QVRiskDisclosureWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void QVRiskDisclosureWC::layoutControls()
{
    const int w = width(), h = height();
    m_txtTips->setGeometry(20, 20, w - 40, h - 130);
    if (m_webView)
        m_webView->setGeometry(m_txtTips->geometry());
    m_errorLabel->setGeometry(20, h - 106, w - 40, 20);
    m_btnHasReaded->setGeometry(20, h - 84, w - 40, 24);
    m_btnCancel->setGeometry(w / 2 - 110, h - 50, 100, 32);
    m_btnSure->setGeometry(w / 2 + 10, h - 50, 100, 32);
    m_pwdMaskView->setGeometry(rect());
    if (m_tradePwdVc)
        m_tradePwdVc->setGeometry((w - 360) / 2, (h - 222) / 2, 360, 222);
}

void QVRiskDisclosureWC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
}
