/*
 * Paints a prompt for a missing trading account: a picture, a line of text and, where it applies,
 * a button to the opening page. The host passes the market to setTradeType, which reads the user's
 * account status for A-shares or US shares and sets text, picture name and button from it. The
 * button's click goes to clickActionJumpWeb, which turns the stored market into a page target and
 * hands it to the application through the shared hooks. iconRect places the picture for both
 * layoutParts and paintEvent, so the text and button stay below what is painted.
 */
#include "trade/workspace/QVOpenNewAccountVC.h"

#include "core/base/QVLocalized.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/ThemeLookup.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QColor promptColor(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

constexpr int kIconSide = 120;

} // namespace

// One static set serves all prompts, returned by reference so that the application can assign its
// functions into it. Until then both functions are empty.
QVOpenNewAccountVC::Hooks& QVOpenNewAccountVC::hooks()
{
    static Hooks h;
    return h;
}

QVOpenNewAccountVC* QVOpenNewAccountVC::createNewAccount(QWidget* parent)
{
    return new QVOpenNewAccountVC(parent);
}

QVOpenNewAccountVC::QVOpenNewAccountVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVOpenNewAccountVC"));
    m_iconName = QStringLiteral("QVCommon_openAandUS");
    m_txtInfo = new QLabel(this);
    m_txtInfo->setAlignment(Qt::AlignCenter);
    m_txtInfo->setWordWrap(true);
    m_jumpBtn = new QPushButton(this);
    m_jumpBtn->setObjectName(QStringLiteral("jumpBtn"));
    m_jumpBtn->setCursor(Qt::PointingHandCursor);
    connect(m_jumpBtn, &QPushButton::clicked, this, [this] { clickActionJumpWeb(); });
    layoutParts();
}

// Button, picture and font first go back to their defaults, because the market set before may have
// changed them: after futures (3), a switch to US (2) must bring back the hidden button and the
// 13-pixel font.
void QVOpenNewAccountVC::setTradeType(int tradeType)
{
    m_tradeType = tradeType;
    const UserModel& user = UserModel::currentUser();
    m_jumpBtn->setEnabled(true);
    m_jumpBtn->setText(QVLocalizedString("去开户"));
    m_jumpBtn->show();
    m_iconName = QStringLiteral("QVCommon_openAandUS");
    QFont f = QApplication::font();
    qv::setFontPixels(f, 13);
    if (tradeType == 1 || tradeType == 2) {
        const QString status = tradeType == 1 ? user.agtStockStatus() : user.usStockStatus();
        if (status == u"0") {
            m_txtInfo->setText(tradeType == 1 ? QVLocalizedString("您需要先开通A股通账户")
                                              : QVLocalizedString("您需要先开通美股账户"));
        } else if (status == u"1") {
            m_jumpBtn->hide();
            m_txtInfo->setText(tradeType == 1 ? QVLocalizedString("A股通开户审批中，需要1-2个工作日，请耐心等待。")
                                              : QVLocalizedString("美股开户审批中，需要1-2个工作日，请耐心等待。"));
        }
    } else if (tradeType == 3) {
        m_jumpBtn->hide();
        m_iconName = QStringLiteral("QVTrade_futures_code");
        qv::setFontPixels(f, 14);
        m_txtInfo->setText(QVLocalizedString("请扫码开通期货账户"));
    }
    m_txtInfo->setFont(f);
    m_txtInfo->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(promptColor("kTheme_t_main").name()));
    m_jumpBtn->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:4px;padding:0 18px;}")
                                 .arg(promptColor("kTheme_btnc_h").name(), promptColor("kTheme_t_inverse").name()));
    layoutParts();
    update();
}

void QVOpenNewAccountVC::clickActionJumpWeb()
{
    QString target;
    if (m_tradeType == 2)
        target = QStringLiteral("12012");
    else if (m_tradeType == 1)
        target = QStringLiteral("12013");
    else
        return;
    // Calling an empty std::function throws, so both hooks are tested: without an opener the click
    // does nothing, and without an address function the fallback is an empty string.
    const Hooks& h = hooks();
    if (h.openWebTarget)
        h.openWebTarget(target, h.accountOpeningUrl ? h.accountOpeningUrl() : QString());
}

QRect QVOpenNewAccountVC::iconRect() const
{
    // The picture sits above the middle but at least 10 from the top: a height of 400 gives 200 -
    // 120 - 10 = 70, while 200 would give -30 and so becomes 10.
    const int top = std::max(10, height() / 2 - kIconSide - 10);
    return QRect((width() - kIconSide) / 2, top, kIconSide, kIconSide);
}

void QVOpenNewAccountVC::layoutParts()
{
    const QRect icon = iconRect();
    // QRect::bottom() is top + height - 1: a picture at 70 ends at 189, so the text starts at 201
    // and the button at 250.
    m_txtInfo->setGeometry(20, icon.bottom() + 12, std::max(0, width() - 40), 40);
    m_jumpBtn->setGeometry((width() - 120) / 2, m_txtInfo->geometry().bottom() + 10, 120, 30);
}

void QVOpenNewAccountVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVOpenNewAccountVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), promptColor("kTheme_trade_bg"));
    const QRect r = iconRect();
    const QPixmap pixmap = QVSkinThemeManager::shareSkinManager().commonImageForName(m_iconName).pixmap(r.size());
    if (!pixmap.isNull()) {
        p.drawPixmap(r, pixmap);
        return;
    }
    // No picture in the skin: a framed square in its place.
    p.setPen(QPen(promptColor("kTheme_Notes_line"), 2));
    // The 2-wide pen straddles the rectangle's edge, so the rectangle is drawn inset to keep the
    // whole stroke inside r.
    p.drawRect(r.adjusted(1, 1, -2, -2));
}
