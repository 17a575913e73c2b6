/*
 * Runs the update check and turns its outcome into a window, an alert or nothing.
 * handleCheckUpdate and autoCheckUpdate share one request, and m_isHandle records which of them
 * started it. The answer comes back through a delayed call into answered or failed; answered first
 * stores the patch in the shared QVClientConfig, and the show rule then reads it from there. Both
 * end in resetCheckingState, which allows the next check. The alerts and the update window are
 * created on first need and reused afterwards.
 */
#include "ui/dialogs/QVUpdateChecker.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/http/QVNetworking.h"
#include "ui/dialogs/QVUpdateWC.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

QVUpdateChecker::QVUpdateChecker(QObject* parent) : QObject(parent) {}

QVUpdateChecker::~QVUpdateChecker()
{
    // The alerts are created without a parent, so no other object deletes them. The QPointers read
    // null if an alert was never made, and deleting null does nothing. The progress bar is a child
    // of the checking alert and goes with it.
    delete m_alertChecking.data();
    delete m_alertCheckFinished.data();
}

QMessageBox* QVUpdateChecker::checkingAlert() const
{
    return m_alertChecking.data();
}

QMessageBox* QVUpdateChecker::resultAlert() const
{
    return m_alertCheckFinished.data();
}

bool QVUpdateChecker::isMacStore() const
{
    // An unset hook counts as a build outside the store, so updates are offered.
    return m_hooks.isMacStore && m_hooks.isMacStore();
}

QWidget* QVUpdateChecker::currentWindow() const
{
    return m_hooks.currentWindow ? m_hooks.currentWindow() : nullptr;
}

bool QVUpdateChecker::shouldShowUpdate(bool userStarted, bool isMacStore)
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    // A silenced version holds back silent checks only. With "2.1.0" stored and "2.1.0" offered, a
    // silent check returns false here, while an offer of "2.2.0" passes on to the tests below. A
    // user's check skips this block altogether.
    if (!userStarted && config.ignoreShowable()) {
        const QVariant ignored = QVUserDefaults::standardUserDefaults().objectForKey(QVUpdateWC::kUpdateNotifyKey);
        if (ignored.isValid() && !config.needUpdateVersion().isNull() && ignored.toString() == config.needUpdateVersion())
            return false;
    }
    if (isMacStore)
        return false;
    return config.shouldUpdate();
}

bool QVUpdateChecker::showUpdateTipsWin(QVUpdateWC& window, bool userStarted, bool isMacStore, QWidget* current)
{
    if (!shouldShowUpdate(userStarted, isMacStore))
        return false;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The order matters: refreshUpdateContent derives the check box and the headline from the
    // force flag and the version, and showAbove derives the modality from the force flag. Setting
    // either later would show the previous offer's state.
    window.setForceUpdate(config.shouldForceToUpdate());
    window.setTargetVerson(config.needUpdateVersion());
    window.refreshUpdateContent();
    window.showAbove(current, userStarted);
    return true;
}

void QVUpdateChecker::handleCheckUpdate()
{
    if (m_isChecking)
        return;
    // Set before the request starts, since answered and failed read it to decide whether to speak
    // to the user. The alert may open after the request because the outcome is delayed by
    // kOutcomeDelayMs: even a hook that answers at once finds the alert already open to close.
    m_isHandle = true;
    reqCheckUpdate();
    openCheckingAlert();
}

void QVUpdateChecker::autoCheckUpdate()
{
    if (m_isChecking)
        return;
    reqCheckUpdate();
}

void QVUpdateChecker::reqCheckUpdate()
{
    m_isChecking = true;
    QPointer<QVUpdateChecker> self(this);
    // The outcome is taken up 0.4 s after the answer, on the main thread.
    auto onAnswer = [self](const QJsonValue& answer) {
        // The checker is the timer's context object, so destroying it during the wait cancels the
        // call.
        QTimer::singleShot(kOutcomeDelayMs, self.data(), [self, answer] {
            if (self)
                self->answered(answer);
        });
    };
    auto onFailure = [self] {
        QTimer::singleShot(kOutcomeDelayMs, self.data(), [self] {
            if (self)
                self->failed();
        });
    };
    // A request hook replaces the HTTP call completely and must call one of its two callbacks;
    // otherwise m_isChecking stays true and later checks are ignored.
    if (m_hooks.request) {
        m_hooks.request(onAnswer, onFailure);
        return;
    }
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), kPath, qv::HttpParameters(QJsonObject{}), onAnswer,
        [onFailure](const qv::HttpError& error) {
            qCInfo(lcUi) << "update check failed:" << error.description();
            onFailure();
        });
}

void QVUpdateChecker::answered(const QJsonValue& answer)
{
    const QJsonObject o = answer.toObject();
    // An answer that is no object, or lacks "ro" or "respCode", yields an empty string here and is
    // handled as refused.
    const bool ok = o.value(u"ro").toObject().value(u"respCode").toString() == u"0000";
    if (ok) {
        QVClientConfig& config = QVClientConfig::shareClientConfig();
        // Must come before shouldUpdate and showUpdateTipsWin, which decide from the configuration
        // and not from the answer.
        config.applyCheckedPatch(o.value(u"patch"));
        if (m_isHandle) {
            closeCheckingAlert();
            if (config.shouldUpdate()) {
                if (!m_updateWc)
                    m_updateWc = std::make_unique<QVUpdateWC>();
                showUpdateTipsWin(*m_updateWc, true, isMacStore(), currentWindow());
            } else {
                const QString version = m_hooks.version ? m_hooks.version() : QCoreApplication::applicationVersion();
                showResultAlert(QVLocalizedString("您的软件是最新版本！"),
                                QVLocalizedString("瑞曦汇%1是当前最新版本。").arg(version));
            }
        } else {
            // The window is created before the show rule is asked, so it can exist without having
            // been shown.
            if (!m_updateWc)
                m_updateWc = std::make_unique<QVUpdateWC>();
            showUpdateTipsWin(*m_updateWc, false, isMacStore(), currentWindow());
        }
    } else {
        qCInfo(lcUi) << "update check refused:" << o.value(u"ro").toObject().value(u"respCode").toString();
        // A silent check that is refused leaves only the log line.
        if (m_isHandle) {
            closeCheckingAlert();
            showResultAlert(QVLocalizedString("更新错误！"), QVLocalizedString("获取升级信息时出现错误，请稍后再试。"));
        }
    }
    resetCheckingState();
}

void QVUpdateChecker::failed()
{
    if (m_isHandle) {
        closeCheckingAlert();
        showResultAlert(QVLocalizedString("更新错误！"), QVLocalizedString("获取升级信息时出现错误，请稍后再试。"));
    }
    resetCheckingState();
}

void QVUpdateChecker::resetCheckingState()
{
    // Both flags fall together. A leftover m_isHandle would make the next silent check raise
    // alerts as if the user had asked.
    m_isHandle = false;
    m_isChecking = false;
}

QMessageBox* QVUpdateChecker::alertWithMsg(const QString& message, const QString& information)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), message);
    box->setInformativeText(information);
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_aboutUsIcon"));
    // When the theme has no such image, the box keeps its standard warning icon.
    if (!icon.isNull())
        box->setIconPixmap(icon.pixmap(64, 64));
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void QVUpdateChecker::openCheckingAlert()
{
    if (!m_alertChecking) {
        m_alertChecking = alertWithMsg(QVLocalizedString("正在检测更新..."), QString());
        m_alertChecking->setWindowTitle(QVLocalizedString("正在更新 瑞曦汇"));
        // The cancel button is added by hand to carry the localized text. QMessageBox supplies an
        // OK button of its own when it is shown with none.
        m_alertChecking->setStandardButtons(QMessageBox::NoButton);
        m_alertChecking->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
        auto* bar = new QProgressBar(m_alertChecking);
        bar->setFixedSize(290, 20);
        bar->setRange(0, 100);
        // The bar stands full at 100 of 100 and does not move, as the request reports no progress.
        bar->setValue(100);
        bar->setTextVisible(false);
        m_progressChecking = bar;
        if (auto* grid = m_alertChecking->findChild<QLayout*>())
            grid->addWidget(bar);
    }
    // Shown modally for the application; "取消" only ends the alert, the check goes on.
    m_alertChecking->open();
}

void QVUpdateChecker::closeCheckingAlert()
{
    // The user may have dismissed the alert already, in which case there is nothing to end. done
    // hides the box without deleting it, so the next check can reopen it.
    if (m_alertChecking && m_alertChecking->isVisible())
        m_alertChecking->done(QMessageBox::Cancel);
}

void QVUpdateChecker::showResultAlert(const QString& message, const QString& information)
{
    if (!m_alertCheckFinished) {
        m_alertCheckFinished = alertWithMsg(QVLocalizedString("您的软件是最新版本！"), QString());
        m_alertCheckFinished->setWindowTitle(QVLocalizedString("检查更新"));
    }
    // Set on each call because the box is reused; the text given at creation never reaches the
    // screen.
    m_alertCheckFinished->setText(message);
    m_alertCheckFinished->setInformativeText(information);
    m_alertCheckFinished->open();
}
