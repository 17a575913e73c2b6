/*
 * Shows an update offer and carries out the user's choice. The caller sets the force flag and the
 * version, then calls refreshUpdateContent to fill the widgets from QVClientConfig, and then
 * showAbove. The buttons, the Escape key and the window's close button lead through goUpdate,
 * cancelAction or closeEvent; a forced offer ends in quit on these ways out, an optional one is
 * merely hidden. The silenced version lives in the user defaults, where the update checker's show
 * rule reads it.
 */
#include "ui/dialogs/QVUpdateWC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVShowUnfocused.h"

#include <QCheckBox>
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

namespace {

// Gives the theme colour as "#rrggbb" text for style sheets; an alpha part is dropped.
QString updateColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)).name();
}

} // namespace

// Returns a reference to one function shared by all update windows, so assigning to it replaces
// the way the application ends for each of them.
std::function<void()>& QVUpdateWC::quitApplication()
{
    static std::function<void()> quit = [] { QCoreApplication::quit(); };
    return quit;
}

QVUpdateWC::QVUpdateWC(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("QVUpdateWC"));
    setWindowTitle(QVLocalizedString("瑞曦汇，投资更从容"));
    setFixedSize(440, 320);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Theme colours are read once, in this constructor; a window that is reused keeps them.
    pal.setColor(QPalette::Window, QColor(updateColor("kTheme_pop_bg")));
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("headline"));
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("color:%1;font-size:15px;font-weight:bold;").arg(updateColor("kTheme_t_main")));
    m_content = new QTextBrowser(this);
    m_content->setObjectName(QStringLiteral("updateContent"));
    // A click on a link in the notes must not make the browser widget load another page in place
    // of them.
    m_content->setOpenLinks(false);
    m_content->setStyleSheet(QStringLiteral("QTextBrowser{background:%1;color:%2;border:none;padding:8px;}")
                                 .arg(updateColor("kTheme_kmain_bg"), updateColor("kTheme_t_main")));
    layout->addWidget(m_title);
    layout->addWidget(m_content, 1);
    m_notice = new QLabel(this);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("color:%1;").arg(updateColor("kTheme_Not_in_ccass_Red")));
    m_notice->hide();
    layout->addWidget(m_notice);

    auto* buttons = new QHBoxLayout;
    m_ignore = new QCheckBox(QVLocalizedString("不再提醒本次更新"), this);
    m_ignore->setStyleSheet(QStringLiteral("color:%1;").arg(updateColor("kTheme_t_main")));
    m_later = new QPushButton(QVLocalizedString("取消"), this);
    m_update = new QPushButton(QVLocalizedString("立即升级"), this);
    m_update->setDefault(true);
    m_later->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:4px;"
                                          "padding:5px 16px;}")
                               .arg(updateColor("kTheme_pop_bg"), updateColor("kTheme_t_main"),
                                    updateColor("kTheme_l_main")));
    m_update->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:#000000;border:none;border-radius:4px;"
                                           "padding:5px 16px;}QPushButton:disabled{color:%2;}")
                                .arg(updateColor("kTheme_Not_in_ccass_Yellow"), updateColor("kTheme_t_left")));
    buttons->addWidget(m_ignore);
    buttons->addStretch(1);
    buttons->addWidget(m_later);
    buttons->addWidget(m_update);
    layout->addLayout(buttons);

    connect(m_update, &QPushButton::clicked, this, &QVUpdateWC::goUpdate);
    connect(m_later, &QPushButton::clicked, this, &QVUpdateWC::cancelAction);
    connect(m_ignore, &QCheckBox::toggled, this, &QVUpdateWC::dontNotifyAction);
}

QVUpdateWC::~QVUpdateWC() = default;

QAbstractButton* QVUpdateWC::ignoreButton() const
{
    return m_ignore;
}

void QVUpdateWC::setForceUpdate(bool force)
{
    m_force = force;
}

void QVUpdateWC::setTargetVerson(const QString& version)
{
    m_version = version;
}

// Needs the force flag and the version set beforehand. It can be called again for a new offer,
// since each widget it touches gets a fresh value.
void QVUpdateWC::refreshUpdateContent()
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    const bool ignorable = !m_force && config.ignoreShowable();
    m_ignore->setVisible(ignorable);
    {
        // The box shows whether this version is silenced; filling it stores nothing.
        const QSignalBlocker quiet(m_ignore);
        // Without the blocker, clearing the box would run dontNotifyAction and remove the stored
        // version. With "2.1.0" stored, an offer of "2.1.0" shows the box ticked and one of
        // "2.2.0" shows it clear.
        m_ignore->setChecked(ignorable && !m_version.isEmpty()
                             && QVUserDefaults::standardUserDefaults().stringForKey(kUpdateNotifyKey) == m_version);
    }
    m_title->setText(m_force ? QVLocalizedString("检测到重大更新，请升级至最新版")
                             : QVLocalizedString("检测到新版本，是否马上更新？"));
    // The notes are shown as plain text: they come from the server.
    m_content->setPlainText(QStringLiteral("%1\n%2").arg(QVLocalizedString("更新内容："), config.updateContent()));
    // appId() supplies the download address; goUpdate reads the same field.
    const bool openable = isOpenableDownloadUrl(config.appId());
    m_update->setEnabled(openable);
    setNotice(openable ? QString() : unusableAddressNotice(config.appId()));
}

QString QVUpdateWC::unusableAddressNotice(const QString& url)
{
    // Strict parsing rejects a malformed address instead of repairing it. A well-formed http
    // address gets its own text; an empty, malformed or other address gets the general one.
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
    // isVisibleTo ignores whether the window itself is on screen, so the notice can be read before
    // showAbove; isVisible would be false until then.
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

QString QVUpdateWC::headlineText() const
{
    return m_title->text();
}

QString QVUpdateWC::contentText() const
{
    return m_content->toPlainText();
}

bool QVUpdateWC::isOpenableDownloadUrl(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && !u.host().isEmpty() && u.scheme() == u"https";
}

void QVUpdateWC::showAbove(QWidget* current, bool userStarted)
{
    if (current) {
        // winId creates the native window; before that windowHandle may be null and no transient
        // parent could be set.
        winId();
        current->winId();
        if (QWindow* mine = windowHandle())
            mine->setTransientParent(current->windowHandle());
        // Centres this window on the current one. For a window of 1000 by 800 at (100, 100), the
        // centre is (599, 499); less this window's own (219, 159), it moves to (380, 340).
        move(current->geometry().center() - rect().center());
    }
    // The window is reused, so a new showing must be able to quit again.
    m_quitting = false;
    // Set before the window is shown, because Qt applies a changed modality only at the next show.
    setWindowModality(m_force ? Qt::ApplicationModal : Qt::NonModal);
    if (!m_force && !userStarted) {
        qv::showUnfocused(this);
        return;
    }
    // Asked for (or forced), it is the window worked in, also after an offer that came by itself.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    show();
    raise();
    activateWindow();
}

void QVUpdateWC::quit()
{
    // Ending the application can close this window, and closeEvent calls quit again for a forced
    // offer. The flag lets the quit function run once per showing.
    if (m_quitting)
        return;
    m_quitting = true;
    if (const auto& q = quitApplication())
        q();
}

void QVUpdateWC::goUpdate()
{
    // Read again at the click, since the configuration may have changed after the window was
    // filled.
    const QString url = QVClientConfig::shareClientConfig().appId();
    if (!isOpenableDownloadUrl(url)) {
        qCWarning(lcUi) << "the update offer has no usable download address (https only)";
        m_update->setEnabled(false);
        setNotice(unusableAddressNotice(url));
        return;
    }
    // Without a browser to start (no desktop opener installed), the offer stays on screen.
    if (!CommonToolsUI::openSecureUrlOnSafari(url)) {
        qCWarning(lcUi) << "the download page could not be opened in the browser";
        return;
    }
    // Emitted before quit, so that directly connected slots run while the application is still up.
    emit downloadRequested(url);
    // The installer replaces this program: it ends, for an optional update too.
    quit();
}

void QVUpdateWC::cancelAction()
{
    // A forced offer quits directly; an optional one goes through closeEvent, which only hides the
    // window.
    if (m_force) {
        quit();
        return;
    }
    close();
}

void QVUpdateWC::dontNotifyAction(bool on)
{
    QVUserDefaults& d = QVUserDefaults::standardUserDefaults();
    // Ticking stores the offered version, which shouldShowUpdate compares on the next silent
    // check. Unticking removes the entry, and so does ticking while no version is known, as an
    // empty one could not be matched to an offer.
    if (on && !m_version.isEmpty())
        d.setObjectForKey(m_version, kUpdateNotifyKey);
    else
        d.removeObjectForKey(kUpdateNotifyKey);
    d.synchronize();
}

void QVUpdateWC::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Releases the link to the window it was shown above; showAbove sets it anew for the window
    // current at that time.
    if (QWindow* mine = windowHandle())
        mine->setTransientParent(nullptr);
    // A forced offer may not be dismissed with the application still running. During shutdown the
    // application is already ending and needs no second quit.
    if (m_force && !QCoreApplication::closingDown())
        quit();
}

void QVUpdateWC::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget does not react to Escape as QDialog does. Going through close keeps the rule
    // in closeEvent, so Escape on a forced offer ends the application too.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
