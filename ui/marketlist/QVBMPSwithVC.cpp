/*
 * Draws a market-data notice band: a tips text, a switch button and, for some switch types, a
 * refresh button. The switch type picks the texts and buttons, while the module type picks between
 * a one-row and a stacked layout. Colour, text and permission changes funnel through
 * refreshUITips, which sets the texts first and then lays out, because the geometry is measured
 * from them. Clicks go out to the host's callbacks behind two time locks; without a switch
 * callback, a lazily made handle does the switching.
 */
#include "ui/marketlist/QVBMPSwithVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CountString.h"
#include "core/config/QVClientConfig.h"
#include "core/config/QVTipsConfiger.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// Dynamic property holding a button's frame colour. The draw block reads it at paint time, so the
// press, release and show handlers recolour the frame without installing a new block.
constexpr char kBorderProperty[] = "qvBorderColor";

QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QString configuredOr(const QString& configured, const char* fallback)
{
    return configured.isEmpty() ? QVLocalizedString(fallback) : configured;
}

} // namespace

// The returned pointer owns the banner even when a parent is given, so the banner has to be
// destroyed or released before that parent goes. The module is set first, so the layout made by
// setSwitchType already uses the right arrangement.
std::unique_ptr<QVBMPSwithVC> QVBMPSwithVC::BMPSwitchViewWithType(qint64 type, qint64 module, QWidget* parent)
{
    auto banner = std::make_unique<QVBMPSwithVC>(parent);
    banner->setModuleType(module);
    banner->setSwitchType(type);
    return banner;
}

QVBMPSwithVC::QVBMPSwithVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVBMPSwithVC"));
    m_lblTips = new QLabel(this);
    m_lblTips->setObjectName(QStringLiteral("lblTips"));
    m_lblTips->setWordWrap(true);
    m_lblTips->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont tipsFont = m_lblTips->font();
    qv::setFontPixels(tipsFont, 12);
    m_lblTips->setFont(tipsFont);
    m_btnRefresh = new QVButton(this);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_btnSwitch = new QVButton(this);
    m_btnSwitch->setObjectName(QStringLiteral("btnSwitch"));
    m_fengeView = new QWidget(this);
    m_fengeView->setObjectName(QStringLiteral("fengeView"));
    m_btnRefresh->addTarget(this, [this](QVButton*) { refreshAction(); });
    m_btnSwitch->addTarget(this, [this](QVButton*) { switchBMPAction(); });
    // Has to follow the creation of the label, both buttons and the rule, since it styles and lays
    // out all of them.
    setupColor();
    // The levels the user holds were read again: the button titles follow.
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqRealPermissionSwitchNotification,
                                                      [this](const QVNotification&) { refreshUITips(); });
}

QVBMPSwithVC::~QVBMPSwithVC() = default;

// Both click locks take their time from here, so an installed m_clock controls them; otherwise it
// is the current UTC time.
QDateTime QVBMPSwithVC::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

bool QVBMPSwithVC::allowClick() const
{
    // An invalid time means that no click has started the lock yet. The lock ends exactly at its
    // stored time, because equality already allows the click.
    return !m_clickLockedUntil.isValid() || now() >= m_clickLockedUntil;
}

bool QVBMPSwithVC::allowRefresh() const
{
    return !m_refreshLockedUntil.isValid() || now() >= m_refreshLockedUntil;
}

// Made on first use and seeded with the current type; later type changes reach it through
// setSwitchType. The empty success block means the banner itself does nothing when a switch
// succeeds.
QVBMPSwitchHandle& QVBMPSwithVC::bmpSwitchHandle()
{
    if (!m_bmpSwitchHandle) {
        m_bmpSwitchHandle = std::make_unique<QVBMPSwitchHandle>();
        m_bmpSwitchHandle->setSwitchSuccessBlock([] {});
        m_bmpSwitchHandle->setSwitchType(m_switchType);
    }
    return *m_bmpSwitchHandle;
}

void QVBMPSwithVC::setSwitchType(qint64 type)
{
    m_switchType = type;
    if (m_bmpSwitchHandle)
        m_bmpSwitchHandle->setSwitchType(type);
    setupColor();
    bmpLayoutFrame();
}

void QVBMPSwithVC::setModuleType(qint64 module)
{
    m_moduleType = module;
    bmpLayoutFrame();
}

// The type is compared as a whole value and not as a set of bits: 3 would match neither 1 nor 2
// and give an empty text. Types 8, 16, 32 and 64 prefer the configured text and fall back to the
// built-in one when it is empty.
QString QVBMPSwithVC::mainTips() const
{
    QVTipsConfiger& tips = QVClientConfig::shareClientConfig().tipsConfiger();
    switch (m_switchType) {
    case 1:
        return QVLocalizedString("应港交所要求，港股基本报价服务（BMP）对应列表最多只能展示20只证券为实时行情，超出部分为15分钟延时行情。基本报价服务只提供基本市场资讯作参考用途。同时，请手动刷新查看BMP实时行情。");
    case 2:
        return QVLocalizedString("当前行情为美股延时行情，延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。");
    case 4:
        return QVLocalizedString("当前没有行情权限，无法查看OTC股票行情信息。");
    case 8:
        return configuredOr(tips.tipsSwitchHQFuturesHK(), "无有效的港期行情权限，如需查看行情，请前往行情商城购买。");
    case 16:
        return configuredOr(tips.tipsSwitchHQFuturesUS(), "无有效美期行情权限，如需查看行情，请前往行情商城购买。");
    case 32:
        return configuredOr(tips.tipsSwitchHQFuturesSGP(), "无有效新加坡期货行情权限，如需查看行情，请前往行情商城购买。");
    case 64:
        return configuredOr(tips.tipsSwitchHQOptionUS(), "当前期权行情为延时行情，延时15分钟，可前往切换期权实时行情。");
    case 128:
        return QVLocalizedString("当前行情为Cboe全球指数延时行情权限，行情延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。");
    default:
        return QString();
    }
}

// Types 1 and 4 depend on the user's current permission, which is why the permission notification
// runs refreshUITips again. Types without a case of their own, 8 and 128 among them, get the
// purchase title.
QString QVBMPSwithVC::switchBtnTips() const
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    switch (m_switchType) {
    case 1:
        return p.hkHavePermission == QLatin1String("BMP") ? QVLocalizedString("获取港股实时行情")
                                                          : QVLocalizedString("切换实时行情");
    case 4:
        return p.usRealHqPermission != 101 ? QVLocalizedString("获取全美行情") : QVLocalizedString("切换实时行情");
    case 2:
    case 64:
        return QVLocalizedString("切换实时行情");
    default:
        return QVLocalizedString("去购买");
    }
}

void QVBMPSwithVC::refreshUITips()
{
    m_lblTips->setText(mainTips());
    m_btnRefresh->setVisible(isHKLv2SwitchType());
    m_btnSwitch->setTitle(switchBtnTips());
    // Comes last because both the text height and the button widths are measured from what was
    // just set.
    bmpLayoutFrame();
}

void QVBMPSwithVC::setupButton(QVButton* button, const QString& title, const QColor& colour)
{
    button->setAlignMent(Qt::AlignLeft | Qt::AlignVCenter);
    button->setDelegate(this);
    button->setTitle(title);
    button->setTitleColor(colour);
    button->setBackgroundColor(QColor(Qt::transparent));
    QFont font = button->font();
    qv::setFontPixels(font, 14);
    button->setFont(font);
    button->setProperty(kBorderProperty, colour);
    // The block is stored in the button it paints, so it holds a weak pointer and draws nothing
    // once the button is gone.
    QPointer<QVButton> weak(button);
    button->setDrawBlock([weak](QPainter& painter) {
        if (!weak)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(weak->property(kBorderProperty).value<QColor>(), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a point of inset keeps the 1-point stroke inside the widget: a 150 x 24 button gets
        // a 149 x 23 path whose outer edge meets the button's bounds.
        painter.drawRoundedRect(QRectF(weak->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    });
}

void QVBMPSwithVC::setupColor()
{
    // The buttons' titles and frames in the link colour: the skins' refresh and switch frame
    // colours are their backgrounds' greys, too faint to read on the band.
    m_refreshColor = skinColor("kTheme_t_link");
    m_switchColor = skinColor("kTheme_t_link");
    m_txtColor = skinColor("kTheme_t_main");
    m_bgColor = skinColor("kTheme_kmain_bg");
    m_lineColor = skinColor("kTheme_f_main");
    QPalette palette = m_lblTips->palette();
    palette.setColor(QPalette::WindowText, m_txtColor);
    m_lblTips->setPalette(palette);
    m_fengeView->setStyleSheet(QStringLiteral("background: %1;").arg(m_lineColor.name()));
    if (isHKLv2SwitchType()) {
        setupButton(m_btnRefresh, QVLocalizedString("刷新行情"), m_refreshColor);
        const QPixmap image = QVSkinThemeManager::shareSkinManager()
                                  .commonImageForName(QStringLiteral("QVBmp_refresh"))
                                  .pixmap(QSize(14, 14));
        // The icon is set before refreshUITips runs below, as refreshButtonWidth adds 14 points
        // once the button has an image view. A null image leaves the button with its title alone.
        if (!image.isNull())
            m_btnRefresh->setImage(image);
    }
    setupButton(m_btnSwitch, switchBtnTips(), m_switchColor);
    refreshUITips();
}

// Mirrors the one-row arithmetic of bmpLayoutFrame, so margins and gaps must change in both. At
// width 800 with a 150-point switch button and no refresh button, the text gets 800 - 10 - 150 -
// 28 = 612 points. A measured height of 45.2 gives 46 + 14 = 60, while 30 gives 44 and is lifted
// to 50. Stacked banners and widths of zero or less return the present height.
int QVBMPSwithVC::neededHeight(int width) const
{
    // The one-row band: its text whole beside the buttons, 7 points above and below.
    if (m_moduleType == 1 || width <= 0)
        return height();
    double leftmost = width - 10 - switchButtonWidth();
    if (isHKLv2SwitchType())
        leftmost -= 8 + refreshButtonWidth();
    const double measured =
        qv::CountString::heightWithTextFontSizeMaxWidth(m_lblTips->text(), 12, std::max(1.0, leftmost - 28));
    return std::max(50, int(std::ceil(measured)) + 14);
}

double QVBMPSwithVC::refreshButtonWidth() const
{
    // The button lays out its icon, one point, then its title with 10 points of room
    // (QVButtonLayout); 4 more points on each side keep both off the frame.
    const QFontMetricsF metrics(m_btnRefresh->lblTitle()->font());
    const double icon = m_btnRefresh->imgView() ? 14 : 0;
    // A 56-point title with the icon needs 56 + 10 + 14 + 1 + 8 = 89 points; kRefreshWidth still
    // applies when it is larger.
    return std::max(kRefreshWidth, std::ceil(metrics.horizontalAdvance(m_btnRefresh->title()) + 10 + icon + 1 + 8));
}

double QVBMPSwithVC::switchButtonWidth() const
{
    // 150 points (230 in English), or wider when the title needs it: the title with 10 points of
    // room (QVButtonLayout) and 4 more on each side, so that it is never cut.
    const double base = QVClientConfig::shareClientConfig().localizedType() == 2 ? kSwitchWidthEnglish : kSwitchWidth;
    const QFontMetricsF metrics(m_btnSwitch->lblTitle()->font());
    // A 160-point title needs 178 points, which widens the 150-point button but leaves the
    // 230-point English one as it is.
    return std::max(base, std::ceil(metrics.horizontalAdvance(m_btnSwitch->title()) + 10 + 8));
}

void QVBMPSwithVC::bmpLayoutFrame()
{
    const double W = width();
    const double H = height();
    // Without a size there is nothing to place; resizeEvent lays out again when the size changes.
    if (W <= 0 || H <= 0)
        return;
    const QString text = m_lblTips->text();
    if (m_moduleType != 1) {
        // One row, everything centred on the middle line.
        const double switchWidth = switchButtonWidth();
        const double switchX = W - 10 - switchWidth;
        m_btnSwitch->setGeometry(QRectF(switchX, H / 2 - 12, switchWidth, 24).toRect());
        double leftmost = switchX;
        if (isHKLv2SwitchType()) {
            const double refreshWidth = refreshButtonWidth();
            const double refreshX = switchX - 8 - refreshWidth;
            m_btnRefresh->setGeometry(QRectF(refreshX, H / 2 - 12, refreshWidth, 24).toRect());
            leftmost = refreshX;
        }
        // The 28 points are the 8-point left margin plus a 20-point gap before the leftmost
        // button.
        const double tipsWidth = leftmost - 28;
        const double measured = qv::CountString::heightWithTextFontSizeMaxWidth(text, 12, std::max(1.0, tipsWidth));
        // Every line the band's height holds (a host that asks neededHeight holds them all).
        const double tipsHeight = std::min(measured, std::max(kMaxOneRowTipsHeight, H - 4));
        m_lblTips->setGeometry(QRectF(8, H / 2 - tipsHeight / 2, tipsWidth, tipsHeight).toRect());
        // The rule between the page above and the band.
        m_fengeView->setGeometry(0, 0, int(W), 1);
        return;
    }
    m_fengeView->setGeometry(0, 0, int(W), 1);
    // Stacked: the text, then the buttons across the width below it.
    const double tipsWidth = W - 56;
    const double tipsHeight = qv::CountString::heightWithTextFontSizeMaxWidth(text, 12, std::max(1.0, tipsWidth));
    // The text ends on its line (124 or 68 points down) when it fits above it; a longer text
    // starts under the band's top and pushes the buttons down instead of running out at the top.
    const double tipsTop = std::max(8.0, (isHKLv2SwitchType() ? 124 : 68) - tipsHeight);
    const double tipsBottom = tipsTop + tipsHeight;
    m_lblTips->setGeometry(QRectF(28, tipsTop, tipsWidth, tipsHeight).toRect());
    if (isHKLv2SwitchType()) {
        m_btnRefresh->setGeometry(QRectF(50, tipsBottom + 20, W - 100, 36).toRect());
        m_btnSwitch->setGeometry(QRectF(50, tipsBottom + 70, W - 100, 36).toRect());
    } else {
        m_btnSwitch->setGeometry(QRectF(50, tipsBottom + 20, W - 100, 36).toRect());
    }
}

void QVBMPSwithVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize event that repeats the last handled size neither lays out nor starts another timer.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    bmpLayoutFrame();
    // Once more after the host's own layout has settled.
    QPointer<QVBMPSwithVC> self(this);
    QTimer::singleShot(400, this, [self] {
        if (self)
            self->bmpLayoutFrame();
    });
}

void QVBMPSwithVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Returns the switch button to its resting colours, so a pressed look left from before the
    // banner was hidden does not reappear.
    m_btnSwitch->setTitleColor(m_switchColor);
    m_btnSwitch->setProperty(kBorderProperty, m_switchColor);
    m_btnSwitch->setBackgroundColor(QColor(Qt::transparent));
    QPointer<QVBMPSwithVC> self(this);
    QTimer::singleShot(500, this, [self] {
        if (self)
            self->bmpLayoutFrame();
    });
}

void QVBMPSwithVC::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Uses the colour cached by setupColor, so a different skin colour shows only after setupColor
    // has run again.
    painter.fillRect(rect(), m_bgColor);
}

void QVBMPSwithVC::refreshAction()
{
    if (!allowRefresh())
        return;
    // The lock starts before the callback, so a click arriving while the callback runs is refused.
    // It also starts when no callback is installed, and it leaves the switch button's own lock
    // alone.
    m_refreshLockedUntil = now().addMSecs(kRefreshGuardMs);
    if (m_bmpBlock)
        m_bmpBlock(this);
}

void QVBMPSwithVC::switchBMPAction()
{
    if (!allowClick())
        return;
    m_clickLockedUntil = now().addMSecs(kSwitchGuardMs);
    // An installed action replaces the built-in switching entirely; the handle is then not created
    // by this click.
    if (m_switchAction)
        m_switchAction(m_switchType);
    else
        bmpSwitchHandle().switchDelayMarketWithType(m_switchType);
}

// Reached through the delegate set in setupButton. It changes only the look and ignores the click
// locks, so a press gives feedback even while its action is refused.
void QVBMPSwithVC::qvButtonMouseDown(QVButton* button, QMouseEvent*)
{
    if (button == m_btnRefresh) {
        button->setBackgroundColor(skinColor("kTheme_btnc_refresh_over"));
        button->setProperty(kBorderProperty, m_refreshColor);
    } else if (button == m_btnSwitch) {
        button->setBackgroundColor(skinColor("kTheme_btnc_switchlv2_over"));
        button->setProperty(kBorderProperty, m_switchColor);
    }
    button->update();
}

void QVBMPSwithVC::qvButtonMouseUp(QVButton* button, QMouseEvent*)
{
    button->setProperty(kBorderProperty, button == m_btnRefresh ? m_refreshColor : m_switchColor);
    button->setBackgroundColor(QColor(Qt::transparent));
    // Changing the dynamic property does not repaint by itself, so the frame needs this update to
    // show its new colour.
    button->update();
}
