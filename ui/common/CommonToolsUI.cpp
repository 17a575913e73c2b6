/*
 * Gathers the application's shared dialogs, skin style sheets and small image helpers with its
 * ways out to the desktop: opening pages in the browser, starting a program, changing the
 * application icon. One shared set of hooks lets the application or a test replace some of these
 * actions, and the functions look at it at each call. Browser addresses, including links clicked
 * in an alert, all pass through one check before anything is opened. The alert with a link is
 * built from the text view and check box made by two other functions here. Most failures are
 * logged and reported by the return value, and some also show a notice.
 */
#include "ui/common/CommonToolsUI.h"
#include "core/common/CommonTools.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVSignalRelay.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVChannelSettings.h"
#include "core/env/AnswerSizeCap.h"
#include "core/env/SecureTransport.h"
#include "net/http/HttpError.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/web/WebUrlEncoding.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkReply>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace qv {

QString percentEncodeUrlQueryAllowed(const QString& text)
{
    return webQueryEncode(text);
}

} // namespace qv

namespace {

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// The browser could not be reached: what to do instead, with the service line when the
// configuration gives one.
void tellNoBrowser()
{
    const QString phone = QVClientConfig::shareClientConfig().customerServicePhone();
    QString text = QVLocalizedString("暂时无法打开该页面（没有可打开的地址，或本机没有可用的浏览器），请稍后重试或联系客服办理。");
    if (!phone.isEmpty())
        text += u'\n' + QVLocalizedString("客服电话：%1").arg(phone);
    CommonToolsUI::showNotice(QVLocalizedString("无法打开页面"), text);
}

bool openWebUrl(const QUrl& url)
{
    // The check comes before the hook, so a replacement opener also sees web addresses only. The
    // log gets the scheme alone, which keeps the rest of the address out of it.
    if (!isWebUrl(url)) {
        qCWarning(lcUi) << "not opening a non-web address in the browser:" << url.scheme();
        return false;
    }
    if (CommonToolsUI::hooks().openExternalUrl)
        return CommonToolsUI::hooks().openExternalUrl(url);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop services report success once the opener has started, also where it then finds
    // no browser: the opener runs here and its "no method available" (exit code 3) or a failed
    // start tells the user that nothing opened.
    QString opener = CommonToolsUI::hooks().browserOpener;
    // An opener set in the hooks wins over the one on the search path. With neither, control falls
    // through to the desktop services at the end.
    if (opener.isEmpty())
        opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // Owned by the application object because it must outlive this call; the handlers below
        // delete it once it is done.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setObjectName(QStringLiteral("qvBrowserOpener"));
        process->setProgram(opener);
        // The address is one argument in a list, so no shell ever interprets it.
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(process, &QProcess::finished, process, [process](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 3)
                tellNoBrowser();
            process->deleteLater();
        });
        // A process that failed to start never emits finished, so this handler has to clean up
        // itself. Other errors, such as a crash, are followed by finished, which does the
        // deleting.
        QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            tellNoBrowser();
            process->deleteLater();
        });
        // Started after both handlers are connected, so an early failure is not missed. The true
        // returned next means only that a start was attempted; a later failure reaches the user
        // through the notice, not the caller.
        process->start();
        return true;
    }
#endif
    return QDesktopServices::openUrl(url);
}

int currentSystemMajorVersion()
{
    // A positive number in the hooks overrides the real system, so either layout can be chosen on
    // any machine.
    const int configured = CommonToolsUI::hooks().systemMajorVersion;
    if (configured > 0)
        return configured;
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    // Other systems get the layout of the current desktop generation.
    if (os.type() != QOperatingSystemVersion::MacOS)
        return 11;
    return os.majorVersion();
}

} // namespace

CommonToolsUI::Hooks& CommonToolsUI::hooks()
{
    // Created at first use and shared by the whole process. Callers get a reference and can change
    // single hooks in place.
    static Hooks h;
    return h;
}

void CommonToolsUI::resetForTesting()
{
    // Replaces the whole set at once, so no hook set earlier survives.
    hooks() = Hooks{};
}

CommonToolsUI::InfoTextLayout CommonToolsUI::infoTextLayout(int systemMajorVersion)
{
    // Version 10 gets text 300 wide in 13-pixel type; 11 and later get 260 and 12.
    if (systemMajorVersion < 11)
        return {300, 13};
    return {260, 12};
}

QString CommonToolsUI::skinButtonStyleSheet()
{
    // The colours are read now and written into the text as fixed values, so a style sheet already
    // applied does not follow a later skin switch. name() gives red, green and blue only and drops
    // any alpha.
    const QString ink = qv::themeColor(QStringLiteral("kTheme_t_main")).name();
    const QString button = qv::themeColor(QStringLiteral("kTheme_btnc_R")).name();
    const QString border = qv::themeColor(QStringLiteral("kTheme_trade_borderColor")).name();
    const QString grey = qv::themeColor(QStringLiteral("kTheme_t_gray")).name();
    return QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;border-radius:2px;padding:3px 14px;}"
                          "QPushButton:default,QPushButton:focus{border:1px solid %1;}"
                          "QPushButton:disabled{color:%4;border:1px solid %3;}")
        .arg(ink, button, border, grey);
}

QString CommonToolsUI::skinCheckBoxStyleSheet()
{
    const QString bg = qv::themeColor(QStringLiteral("kTheme_pop_bg")).name();
    const QString ink = qv::themeColor(QStringLiteral("kTheme_t_main")).name();
    const QString grey = qv::themeColor(QStringLiteral("kTheme_t_gray")).name();
    // A box styled for its text loses the style's own square: the square is drawn here, in the
    // text colour (the border colour is as pale as the body in the white skin).
    return QStringLiteral("QCheckBox{color:%2;background:transparent;}QCheckBox:disabled{color:%3;}"
                          "QCheckBox::indicator{width:12px;height:12px;border:1px solid %2;border-radius:2px;background:%1;}"
                          "QCheckBox::indicator:disabled{border:1px solid %3;}"
                          "QCheckBox::indicator:checked{background:%2;}")
        .arg(bg, ink, grey);
}

QString CommonToolsUI::skinAlertStyleSheet()
{
    const QString bg = qv::themeColor(QStringLiteral("kTheme_pop_bg")).name();
    const QString ink = qv::themeColor(QStringLiteral("kTheme_t_main")).name();
    // Only the first piece has its colours filled in here. The two appended style sheets arrive
    // complete, so they are joined after arg() has run.
    return QStringLiteral("QMessageBox{background:%1;}QLabel,QTextBrowser{color:%2;background:transparent;}").arg(bg, ink)
           + skinCheckBoxStyleSheet() + skinButtonStyleSheet();
}

std::unique_ptr<QMessageBox> CommonToolsUI::alertWithMessage(const QString& message, const QString& informText)
{
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Information);
    const QIcon appIcon = QApplication::windowIcon();
    // The pixmap replaces the information icon set above, which remains when the application has
    // no icon.
    if (!appIcon.isNull())
        alert->setIconPixmap(appIcon.pixmap(64, 64));
    if (!message.isNull())
        alert->setText(message);
    if (!informText.isNull())
        alert->setInformativeText(informText);
    // Set before the box is shown, because changing window flags hides a window that is already
    // visible. The box has no parent, and the caller owns it through the returned pointer.
    alert->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return alert;
}

std::unique_ptr<QWidget> CommonToolsUI::createCustomInfoTextView(const QString& informativeText, const QString& linkStr,
                                                                 const QString& linkTit, bool showsSuppressionButton)
{
    // Widths and font sizes are both logical pixels, so the text wraps as it was laid out.
    const InfoTextLayout layout = infoTextLayout(currentSystemMajorVersion());
    QFont font = QApplication::font();
    qv::setFontPixels(font, layout.fontSize);

    auto container = std::make_unique<QWidget>();
    container->setObjectName(QStringLiteral("infoContainer"));

    auto* textView = new QTextBrowser(container.get());
    textView->setObjectName(QStringLiteral("infoTextView"));
    textView->setFont(font);
    textView->setReadOnly(true);
    textView->setFrameShape(QFrame::NoFrame);
    // No scroll bars are needed, as the view is made exactly as tall as its text further down.
    textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the text browser from loading the link into itself; the click still arrives as
    // anchorClicked.
    textView->setOpenLinks(false);
    textView->setTextInteractionFlags(Qt::TextBrowserInteraction);
    textView->viewport()->setAutoFillBackground(false);
    textView->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    // Words stay whole (a line breaks between them); a run without spaces, as Chinese is
    // written, breaks where the line is full.
    textView->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // With the default margin the text would wrap narrower than the layout width.
    textView->document()->setDocumentMargin(0);
    textView->document()->setDefaultFont(font);
    // Plain text, so any markup in the message is shown literally. It must be set before the link
    // is formatted, since the search below gives positions in this text.
    textView->setPlainText(informativeText);
    if (!linkTit.isEmpty()) {
        // Only the first occurrence is marked; if the title does not occur, the text stays plain.
        // In "see help" the title "help" is found at 4, and the cursor selects 4 to 8.
        const int at = informativeText.indexOf(linkTit);
        if (at >= 0) {
            QTextCursor cursor(textView->document());
            cursor.setPosition(at);
            cursor.setPosition(at + int(linkTit.size()), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            // The link's blue or the skin's accent orange, in the shade that reads as body text
            // on the alert's background.
            const QColor background = qv::themeColor(QStringLiteral("kTheme_pop_bg"));
            // With an address the words become a clickable underlined link; without one they are
            // only picked out in the accent colour.
            if (!linkStr.isEmpty()) {
                format.setAnchor(true);
                format.setAnchorHref(linkStr);
                format.setForeground(qv::readableShade(QColor(Qt::blue), background, 4.5));
                format.setFontUnderline(true);
            } else {
                const QColor accent = qv::themeColor(QStringLiteral("kTheme_t_sysMaintain"));
                format.setForeground(qv::readableShade(accent.isValid() ? accent : QColor(0xCC, 0x66, 0x00), background, 4.5));
            }
            // Merging changes just the properties set above, so the words keep the font of the
            // text around them.
            cursor.mergeCharFormat(format);
        }
    }
    // Links open in the browser, through the same checks as every other external address.
    QObject::connect(textView, &QTextBrowser::anchorClicked, textView,
                     [](const QUrl& url) { openWebUrl(url); });

    // The text is as tall as its own layout at the width it is shown in, so every line shows.
    textView->document()->setTextWidth(layout.width);
    // Measured only after text, font and width are set, as each of them changes the wrapping.
    // Rounding up keeps the last line whole: 47.2 becomes 48.
    const int textHeight = int(std::ceil(textView->document()->size().height()));
    // The extra 40 holds the check box: a text 48 high gives a container of 88, and a box 20 high
    // then sits from 68 to 88, leaving 20 between them.
    container->setFixedSize(layout.width, showsSuppressionButton ? textHeight + 40 : textHeight);
    // The text sits at the top; the check box, when shown, below it.
    textView->setGeometry(0, 0, layout.width, textHeight);
    return container;
}

QCheckBox* CommonToolsUI::createSuppressionButtonWithSupView(QWidget* supView, const QSize& size)
{
    if (!supView)
        return nullptr;
    // The parent view owns the box, so the caller must not delete it.
    auto* box = new QCheckBox(supView);
    box->setObjectName(QStringLiteral("suppressionButton"));
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    // The font and the text are both set before the size hint is read, so the hint measures the
    // title as it will be drawn.
    box->setFont(font);
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    box->setPalette(pal);
    box->setText(QVLocalizedString("以后不再提醒") + QVLocalizedString("(关闭后可在交易设置开启)"));
    // At the origin of the container, whose y axis points up: its bottom-left corner. The
    // container widens when the title needs more room than it has.
    const int needed = box->sizeHint().width();
    // Example: a title needing 320 with a requested width of 300 makes the box 320 wide, and a
    // container 260 wide is fixed at 320 too.
    const int width = std::max(size.width(), needed);
    if (needed > supView->width())
        supView->setFixedWidth(needed);
    // Qt's y axis points down, so the bottom edge is reached by subtracting the box's height from
    // the container's.
    box->setGeometry(0, supView->height() - size.height(), width, size.height());
    return box;
}

void CommonToolsUI::waringHyperLinksPopWcWithLink(const QString& link, const QString& informativeText,
                                                  const QString& msgTxt, const QIcon& iconImg,
                                                  const QStringList& btnArr, const QString& hyperLinkStr,
                                                  bool showsSuppressionButton, const AlertCallback& callBackInfo)
{
    // Lives on the stack, so it and everything placed in it are gone when this function returns.
    QMessageBox alert(QApplication::activeWindow());
    alert.setObjectName(QStringLiteral("hyperLinkAlert"));
    // In the skin's colours, as the windows behind it are.
    alert.setStyleSheet(skinAlertStyleSheet());
    const QIcon icon = iconImg.isNull() ? qv::themeImage(QStringLiteral("QVTrade_alarm2")) : iconImg;
    alert.setIcon(QMessageBox::Information);
    if (!icon.isNull())
        alert.setIconPixmap(icon.pixmap(48, 48));
    alert.setText(msgTxt);

    // Keeps the buttons in the order of the titles, because the position in this list becomes the
    // response.
    QList<QAbstractButton*> buttons;
    for (const QString& title : btnArr)
        buttons << alert.addButton(title, QMessageBox::ActionRole);
    if (!buttons.isEmpty())
        alert.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));

    // Held by the smart pointer until it is put into the alert's layout. If the alert has no grid
    // layout, the view is not shown and is freed on return.
    std::unique_ptr<QWidget> accessory =
        createCustomInfoTextView(informativeText, link, hyperLinkStr, showsSuppressionButton);
    QCheckBox* check = nullptr;
    if (showsSuppressionButton)
        check = createSuppressionButtonWithSupView(accessory.get(), QSize(300, 20));

    // The accessory view goes under the message, above the buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(alert.layout())) {
        // The lookup relies on the inner structure of Qt's message box: the object name of its
        // message label and its grid. If the label is not found, column 2 is used.
        auto* label = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* buttonBox = alert.findChild<QDialogButtonBox*>();
        int textColumn = 2;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        if (label && grid->indexOf(label) >= 0) {
            grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
            textColumn = column;
        }
        if (buttonBox && grid->indexOf(buttonBox) >= 0) {
            grid->getItemPosition(grid->indexOf(buttonBox), &row, &column, &rowSpan, &columnSpan);
            // Makes room by moving the button row down: with the buttons in row 3, the view takes
            // row 3 and the buttons go to row 4 across all columns. Adding the view to the grid
            // makes the alert its owner, which is why the smart pointer lets go of it.
            grid->removeWidget(buttonBox);
            grid->addWidget(accessory.release(), row, textColumn, 1, 1);
            grid->addWidget(buttonBox, row + 1, 0, 1, grid->columnCount());
        } else {
            grid->addWidget(accessory.release(), grid->rowCount(), textColumn, 1, 1);
        }
    }

    // Blocks until the user has answered; the clicked button is known only afterwards.
    alert.exec();
    // The first button reports 1000 and the second 1001. When the clicked button is not in the
    // list, the index is -1 and the value stays 1000.
    int response = 1000;
    const int index = int(buttons.indexOf(alert.clickedButton()));
    if (index >= 0)
        response = 1000 + index;
    if (callBackInfo)
        callBackInfo(response, check);
}

void CommonToolsUI::setPlacHolderColor(QLineEdit* field, const QString& tips, const QColor& color)
{
    if (!field)
        return;
    QPalette pal = field->palette();
    // Only the placeholder role changes; text typed into the field keeps its colour.
    pal.setColor(QPalette::PlaceholderText, color);
    field->setPalette(pal);
    field->setPlaceholderText(tips);
}

QColor CommonToolsUI::unableColor(const QColor& color)
{
    if (!color.isValid())
        return QColor(Qt::transparent);
    QColor c = color.toRgb();
    // The alpha is replaced, not multiplied: a colour that was half transparent also ends at 30 %.
    c.setAlphaF(0.3f);
    return c;
}

QImage CommonToolsUI::generalOvalImage(const QImage& image, const QSize& size)
{
    if (image.isNull() || size.isEmpty() || image.size().isEmpty())
        return {};
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the corners outside the oval must be cleared first.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath oval;
    oval.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
    // The clip has to be set before the image is drawn. The image is stretched to the target
    // without keeping its proportions: 100 by 50 drawn into 40 by 40 is squeezed sideways.
    p.setClipPath(oval);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image);
    // Painting must end before the image is handed out, since an active painter still refers to
    // it.
    p.end();
    return out;
}

bool CommonToolsUI::openUrlOnSafari(const QString& address)
{
    // Strict parsing rejects a malformed address instead of repairing it; the invalid result is
    // then refused by openWebUrl() with a log line and no notice.
    return openWebUrl(QUrl(qv::percentEncodeUrlQueryAllowed(address), QUrl::StrictMode));
}

bool CommonToolsUI::openSecureUrlOnSafari(const QString& address)
{
    const QUrl url(qv::percentEncodeUrlQueryAllowed(address), QUrl::StrictMode);
    // Stricter than openUrlOnSafari(): plain http is refused too, and the user is told why. An
    // accepted address still takes the common path, with its hook and opener.
    if (url.isValid() && url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 && !url.host().isEmpty())
        return openWebUrl(url);
    qCWarning(lcUi).noquote() << "not opening a page that is not an https address; scheme:" << url.scheme();
    showNotice(QVLocalizedString("无法打开页面"),
               QVLocalizedString("该页面的地址不是安全的 https 地址，为保护您的账户已停止打开。请稍后重试或联系客服。"));
    return false;
}

void CommonToolsUI::showNotice(const QString& message, const QString& informText)
{
    // A hook takes over completely, and no box is built.
    if (hooks().showNotice) {
        hooks().showNotice(message, informText);
        return;
    }
    // Widgets need a QApplication; in a process without one the notice is dropped silently.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // open() returns at once, so the box cannot stay with a local smart pointer. It is released
    // here and deletes itself when closed.
    QMessageBox* alert = alertWithMessage(message, informText).release();
    // In the skin's colours, as the windows behind it are.
    alert->setStyleSheet(skinAlertStyleSheet());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
}

QWidget* CommonToolsUI::showGoBuyHqPermissionWin()
{
    const Hooks& h = hooks();
    if (!h.showWebWinWithGoBack)
        return nullptr;
    // Without a hook for page addresses an empty address is passed on, and the window is still
    // requested.
    const QString address = h.webPageAddress ? h.webPageAddress(QStringLiteral("VIP_QUOTES_MALL")) : QString();
    QWidget* window = h.showWebWinWithGoBack(address, QSize(560, 650));
    if (!window)
        return nullptr;
    window->setWindowTitle(QVLocalizedString("行情商城"));
    // New size, same origin: the window's bottom-left corner stays where it is.
    const QRect g = window->geometry();
    // Example: a window at y 100 and 650 high has its bottom at 750. The new y is 100 + 650 - 700
    // = 50, and 50 + 700 is 750 again.
    window->setGeometry(g.x(), g.y() + g.height() - 700, 400, 700);
    return window;
}

void CommonToolsUI::swithToModule(int module, const QVariant& stock)
{
    if (hooks().switchToModule)
        hooks().switchToModule(module, stock);
}

QString CommonToolsUI::userNotifycationSoundName(int index)
{
    // Index 0 means no sound. Any number without a case of its own, such as 1, gets the default
    // name.
    switch (index) {
    case 0:
        return {};
    case 2:
        return QStringLiteral("Ding.aiff");
    case 3:
        return QStringLiteral("DingDong.aiff");
    case 4:
        return QStringLiteral("Gold.aiff");
    default:
        return kDefaultSoundName;
    }
}

bool CommonToolsUI::playUserNotificationSound(int index)
{
    const QString name = userNotifycationSoundName(index);
    // The name only decides between silence and a beep, so every index other than 0 sounds the
    // same here.
    if (name.isEmpty())
        return false;
    // No sound files are shipped: every sound is the system's alert sound.
    QApplication::beep();
    return true;
}

QString CommonToolsUI::screenSystemPositions(double quantity, int selectRow, qint64 tempStep)
{
    return CommonTools::screenSystemPositions(quantity, selectRow, tempStep);
}

void CommonToolsUI::switchAppIcon(const QIcon& image)
{
    QApplication::setWindowIcon(image);
}

void CommonToolsUI::switchWebAppIcon(const QString& address)
{
    const QUrl url(address);
    QString refusal;
    QNetworkReply* reply = qv::SecureTransport::instance().get(QNetworkRequest(url), &refusal);
    // No reply means the request was refused before it was sent. The reason is logged and the
    // current icon stays, as it does after each failure below.
    if (!reply) {
        qCWarning(lcUi).noquote() << "application icon not downloaded:" << refusal;
        return;
    }
    // Attached right after the request, before control returns to the event loop, so the size is
    // watched from the first data on.
    qv::AnswerSizeCap::watch(reply, qv::AnswerSizeCap::Image);
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, reply, [reply] {
        // Done first so that each early return below also frees the reply. The deletion is
        // deferred because the reply is still emitting its signal.
        reply->deleteLater();
        // Asked before the general error, so the log names the size limit as the cause.
        if (qv::AnswerSizeCap::exceeded(reply)) {
            qCWarning(lcUi).noquote() << "application icon download failed:" << qv::AnswerSizeCap::exceededText(reply);
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            qCWarning(lcUi).noquote() << "application icon download failed:"
                                       << qv::HttpError(reply->error(), reply->errorString()).description();
            return;
        }
        QImage image;
        // The image format is recognised from the data, not from the address.
        if (!image.loadFromData(reply->readAll())) {
            qCWarning(lcUi) << "application icon download is not an image";
            return;
        }
        switchAppIcon(QIcon(QPixmap::fromImage(image)));
    });
}

bool CommonToolsUI::launchSoftWithBundleID(const QString& path)
{
    const QFileInfo info(path);
    // isFile() follows links, so a link to an executable file passes, while a folder or a missing
    // path does not.
    if (path.isEmpty() || !info.isFile() || !info.isExecutable()) {
        qCWarning(lcUi) << "cannot start" << path << ": not an executable file";
        return false;
    }
    // Only a program the configuration names, compared as the file it finally is.
    const QString program = info.canonicalFilePath();
    const QStringList allowed = QVChannelSettings::current().launchablePrograms;
    const bool named = std::any_of(allowed.cbegin(), allowed.cend(), [&program](const QString& entry) {
        const QFileInfo e(entry);
        // Relative entries never match, as their meaning would depend on the working directory. An
        // entry whose file does not exist has an empty canonical path and so cannot equal the
        // program's. A link and its target compare as equal, whichever of them the configuration
        // names.
        return e.isAbsolute() && e.canonicalFilePath() == program;
    });
    if (!named) {
        qCWarning(lcUi) << "cannot start" << path << ": not a program the configuration names";
        return false;
    }
    // Starts the resolved path that was just compared, not the one passed in, and without
    // arguments. The program runs on after this application ends, and the result says only whether
    // it started.
    return QProcess::startDetached(program, {});
}
