/*
 * Shows an update offer taken from the shared client configuration and sends the user to the
 * download page in the browser. The force flag decides which buttons appear, whether the window is
 * modal and whether it may be closed, so it has to be set before showAbove. The version comes from
 * the caller, while notes and address are read from the configuration by refreshUpdateContent. The
 * address is checked there to switch the button, and once more when it is clicked.
 */
#include "app/QVUpdateWC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "ui/common/CommonToolsUI.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

QVUpdateWC::QVUpdateWC(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(QVLocalizedString("版本更新"));
    setFixedSize(420, 320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    m_title = new QLabel(this);
    QFont titleFont = m_title->font();
    titleFont.setPointSize(15);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_versionLabel = new QLabel(this);
    m_content = new QTextBrowser(this);
    // A click on a link must not make the text view navigate away from the notes.
    m_content->setOpenLinks(false);
    layout->addWidget(m_title);
    layout->addWidget(m_versionLabel);
    layout->addWidget(m_content, 1);
    m_notice = new QLabel(this);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("color: #d0021b;"));
    m_notice->hide();
    layout->addWidget(m_notice);

    auto* buttons = new QHBoxLayout;
    m_ignore = new QPushButton(QVLocalizedString("不再提醒"), this);
    m_later = new QPushButton(QVLocalizedString("稍后提醒"), this);
    m_update = new QPushButton(QVLocalizedString("立即更新"), this);
    m_update->setDefault(true);
    buttons->addWidget(m_ignore);
    buttons->addStretch(1);
    buttons->addWidget(m_later);
    buttons->addWidget(m_update);
    layout->addLayout(buttons);

    connect(m_update, &QPushButton::clicked, this, &QVUpdateWC::goUpdate);
    // Goes through closeEvent like the title bar's close button, so a forced offer would refuse it
    // too.
    connect(m_later, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ignore, &QPushButton::clicked, this, [this] {
        // What is stored is the version text, not a flag. With no version set nothing is recorded
        // and the window just closes.
        if (!m_version.isEmpty()) {
            QVUserDefaults& d = QVUserDefaults::standardUserDefaults();
            d.setObjectForKey(m_version, kUpdateNotifyKey);
            d.synchronize();
        }
        close();
    });
}

QVUpdateWC::~QVUpdateWC() = default;

void QVUpdateWC::setForceUpdate(bool force)
{
    m_force = force;
    m_later->setVisible(!force);
    m_ignore->setVisible(!force);
}

// "2.1.0" is shown as "V2.1.0"; an empty version clears the label.
void QVUpdateWC::setTargetVerson(const QString& version)
{
    m_version = version;
    m_versionLabel->setText(version.isEmpty() ? QString() : QStringLiteral("V%1").arg(version));
}

void QVUpdateWC::refreshUpdateContent()
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    m_title->setText(QVLocalizedString("发现新版本"));
    // The notes are shown as plain text: they come from the server.
    m_content->setPlainText(config.updateContent());
    const bool openable = isOpenableDownloadUrl(config.appId());
    m_update->setEnabled(openable);
    setNotice(openable ? QString() : unusableAddressNotice(config.appId()));
}

// Expects an address that isOpenableDownloadUrl has refused: a valid http one gets its own text,
// everything else, an empty one included, the general text.
QString QVUpdateWC::unusableAddressNotice(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (u.isValid() && u.scheme() == u"http")
        return QVLocalizedString("下载地址不是安全的 https 地址，未打开。请到官方网站下载新版本。");
    return QVLocalizedString("没有可用的下载地址。请到官方网站下载新版本。");
}

void QVUpdateWC::setNotice(const QString& text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

QString QVUpdateWC::noticeText() const
{
    // isVisibleTo also answers before the window itself is shown, when isVisible would still be
    // false.
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

QString QVUpdateWC::contentText() const
{
    return m_content->toPlainText();
}

bool QVUpdateWC::isOpenableDownloadUrl(const QString& url)
{
    // Strict parsing refuses malformed addresses instead of repairing them. QUrl lowercases the
    // scheme, so "HTTPS" passes too.
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && !u.host().isEmpty() && u.scheme() == u"https";
}

void QVUpdateWC::showAbove(QWidget* current)
{
    if (current) {
        // winId() forces the native windows into existence; before that windowHandle() may be null
        // and no transient parent could be set.
        winId();
        current->winId();
        if (QWindow* mine = windowHandle())
            mine->setTransientParent(current->windowHandle());
        // For a 1000 x 800 window at (100, 100) the centres are (599, 499) and (209, 159), so this
        // one moves to (390, 340).
        move(current->geometry().center() - rect().center());
    }
    // Has to precede show(): a change of modality does not take effect on a window already
    // visible.
    setWindowModality(m_force ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void QVUpdateWC::goUpdate()
{
    // Read anew, since the configuration may have changed after the button was enabled. The button
    // switched off below stays off until refreshUpdateContent finds a usable address.
    const QString url = QVClientConfig::shareClientConfig().appId();
    if (!isOpenableDownloadUrl(url)) {
        qCWarning(lcApp) << "the update offer has no usable download address (https only)";
        m_update->setEnabled(false);
        setNotice(unusableAddressNotice(url));
        return;
    }
    // Without a browser to start (no desktop opener installed), the offer stays on screen.
    if (!CommonToolsUI::openSecureUrlOnSafari(url)) {
        qCWarning(lcApp) << "the download page could not be opened in the browser";
        return;
    }
    emit downloadRequested(url);
    // A forced offer stays open after the browser has started, so the button can be used again.
    if (!m_force)
        close();
}

void QVUpdateWC::closeEvent(QCloseEvent* event)
{
    // A forced update stays until the user goes to the download.
    if (m_force && isVisible() && !QCoreApplication::closingDown()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void QVUpdateWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_force) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
