/*
 * Shows an offer with a title, a subtitle and one button, and carries out the step behind the
 * button. Texts and step are both derived from the user's state at the moment of the call, so
 * reloadTipsData has to run again after that state changes. Activation takes effect locally first:
 * the flag is set, the permission change is posted, and then the server is asked. A refusal or an
 * error leads to activationFailed, which clears the flag, posts again and tells the user. Windows
 * and alerts go through the replaceable hooks of QVDepthBookerServices.
 */
#include "quote/QVDepthBookerSwithVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "quote/model/USDepthBookData.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>

namespace {

qv::ThemeColor themed(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// Every depth book rebuilds its exchanges and asks again; the stock page switches between the
// banner and the book (the socket centre's observers hear the same notification).
void postPermissionChange()
{
    QVNotificationCenter::defaultCenter().postNotification(USDepthBookData::kPermissionChange);
}

} // namespace

QVDepthBookerServices& QVDepthBookerServices::current()
{
    static QVDepthBookerServices s;
    return s;
}

void QVDepthBookerServices::resetForTesting()
{
    // Assigns over the one shared object, so references obtained from current() stay valid but
    // find their hooks empty.
    current() = QVDepthBookerServices{};
}

QVDepthBookerSwithVC::QVDepthBookerSwithVC(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVDepthBookerSwithVC"));
    setBackgroundColor(themed("kTheme_kmain_bg2"));
    m_title = new QVLabel(this);
    QFont titleFont = QApplication::font();
    qv::setFontPixels(titleFont, 14);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setTextColor(themed("kTheme_t_main"));
    m_title->setAlignment(Qt::AlignCenter);
    m_subtitle = new QVLabel(this);
    QFont subFont = QApplication::font();
    qv::setFontPixels(subFont, 12);
    m_subtitle->setFont(subFont);
    m_subtitle->setTextColor(themed("kTheme_t_secondary"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("btnNext"));
    m_next->setCursor(Qt::PointingHandCursor);
    connect(m_next, &QPushButton::clicked, this, [this] { btnNextClick(); });
    // Needs the labels and the button, so it comes after they are created.
    reloadTipsData();
}

QVDepthBookerSwithVC::~QVDepthBookerSwithVC() = default;

bool QVDepthBookerSwithVC::shouldShowDepthBookSwitchView()
{
    return qv::shouldShowDepthBookSwitchView(qv::DepthBookerUser::current());
}

void QVDepthBookerSwithVC::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int W = width(), H = height();
    // The stacked layout needs 90 points: title 20, gap 8, subtitle 18, gap 16, button 28.
    // Anything lower gets the side-by-side layout.
    const int block = 20 + 8 + 18 + 16 + 28;
    if (H < block) {
        // The stock page's 73-point strip: the texts on the left, the button on the right.
        const int buttonW = 88, textW = std::max(0, W - buttonW - 12 - 24);
        // The two texts take about 42 points together. At a height of 73 the title starts at 15,
        // the subtitle at 37, and the 26-point button at 23.
        const int y = std::max(0, (H - 42) / 2);
        m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_subtitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_title->setGeometry(12, y, textW, 20);
        m_subtitle->setGeometry(12, y + 22, textW, 18);
        m_next->setGeometry(W - buttonW - 12, (H - 26) / 2, buttonW, 26);
        return;
    }
    // The alignment is set in both layouts because a resize can move the banner from one to the
    // other.
    m_title->setAlignment(Qt::AlignCenter);
    m_subtitle->setAlignment(Qt::AlignCenter);
    const int y = std::max(0, (H - block) / 2);
    m_title->setGeometry(10, y, std::max(0, W - 20), 20);
    // The offsets follow the sum above: 28 is title plus gap, 62 is 28 + 18 + 16.
    m_subtitle->setGeometry(10, y + 28, std::max(0, W - 20), 18);
    m_next->setGeometry((W - 100) / 2, y + 62, 100, 28);
}

void QVDepthBookerSwithVC::applyButtonColours()
{
    // The style sheet holds colours already resolved to fixed values, so it must be built again to
    // pick up other skin colours. reloadTipsData does that along with the texts.
    m_next->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:2px;}")
                              .arg(qv::skinColor(QStringLiteral("kTheme_btnc_h")).name(QColor::HexArgb),
                                   qv::skinColor(QStringLiteral("kTheme_t_inverse")).name(QColor::HexArgb)));
}

void QVDepthBookerSwithVC::reloadTipsData()
{
    const qv::DepthBookerTexts t = qv::depthBookerTexts(qv::DepthBookerUser::current());
    m_title->setText(QVLocalizedString(t.title));
    // The labels have a fixed width and can cut the title; the tooltip still gives it in full.
    m_title->setToolTip(QVLocalizedString(t.title));
    m_subtitle->setText(QVLocalizedString(t.subtitle));
    m_next->setText(QVLocalizedString(t.button));
    applyButtonColours();
}

void QVDepthBookerSwithVC::btnNextClick()
{
    if (nextBlock)
        nextBlock();
    QVDepthBookerServices& s = QVDepthBookerServices::current();
    // Read after nextBlock, so whatever that callback changes in the user's state already counts
    // for the step chosen below.
    const qv::DepthBookerUser user = qv::DepthBookerUser::current();
    switch (qv::depthBookerNextStep(user)) {
    case qv::DepthBookerStep::OpenAccount:
        if (s.showOpenAccountWindow)
            s.showOpenAccountWindow();
        return;
    case qv::DepthBookerStep::OpenDepthPage: {
        QVClientConfig& config = QVClientConfig::shareClientConfig();
        // The query is appended as it stands, so the configured address must not bring a "?" of
        // its own.
        const QString address = QStringLiteral("%1?_lang=%2").arg(config.urls().deepPendulum(), config.languageString());
        QWidget* w = s.showWebWinWithGoBack ? s.showWebWinWithGoBack(address, QSize(560, 650)) : nullptr;
        // Without the hook, or when it returns null, there is no window to name or size.
        if (w) {
            w->setWindowTitle(QVLocalizedString("深度摆盘"));
            w->resize(400, 700);
        }
        return;
    }
    case qv::DepthBookerStep::Nothing:
        return;
    case qv::DepthBookerStep::ShowDeclaration:
        if (s.showUSInfoDeclaration)
            s.showUSInfoDeclaration();
        return;
    case qv::DepthBookerStep::Activate:
        // Shown as taken at once; the server's answer may still take it back.
        UserModel::currentUser().marketPermission().depthOrderBookActivedState = true;
        // The flag must be set before this post, since the observers read it to choose between
        // banner and book.
        postPermissionChange();
        reqToActiveDepthBookState();
        return;
    }
}

void QVDepthBookerSwithVC::reqToActiveDepthBookState()
{
    // The outcome counts even when the banner is gone by then (the page showed the book).
    QPointer<QVDepthBookerSwithVC> self(this);
    // Both callbacks hold only a guarded pointer and call a static method, so they can run after
    // the banner has been deleted.
    QVNetworking::sharedRequest().getDataWithHost(
        qv::entitlementServices().smartTrackingHostUrl(), kActivatePath,
        qv::HttpParameters(QJsonObject{{QStringLiteral("type"), QStringLiteral("6")}}),
        [self](const QJsonValue& answer) {
            // An answer that arrives is not yet a success: only "0000" under ro.respCode is. A
            // missing or differently shaped object reads as an empty string here and ends in the
            // failure path.
            if (answer.toObject().value(u"ro").toObject().value(u"respCode").toString() == u"0000") {
                UserModel::currentUser().marketPermission().depthOrderBookActivedState = true;
                return;
            }
            activationFailed(self);
        },
        [self](const qv::HttpError&) { activationFailed(self); });
}

// The offer was shown as taken at once; the server did not record it, so the book goes away
// again and the user learns why instead of finding it gone at the next login.
void QVDepthBookerSwithVC::activationFailed(QPointer<QVDepthBookerSwithVC> banner)
{
    // Cleared before the post, so observers see the refused state and the page can return to the
    // banner.
    UserModel::currentUser().marketPermission().depthOrderBookActivedState = false;
    postPermissionChange();
    // The texts need a living banner; the alert below is shown with or without one.
    if (banner)
        banner->reloadTipsData();
    const QString title = QVLocalizedString("提示");
    const QString text = QVLocalizedString("深度摆盘启用失败，请稍后重试");
    if (QVDepthBookerServices::current().alert) {
        QVDepthBookerServices::current().alert(title, text);
        return;
    }
    auto alert = CommonToolsUI::alertWithMessage(title, text);
    alert->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
    // Blocks until the user closes it, which is why the flag, the notification and the texts are
    // dealt with before.
    alert->exec();
}
