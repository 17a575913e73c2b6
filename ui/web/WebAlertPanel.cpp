/*
 * Lays out and paints a small notice: icon at the left, bold message and informative text beside
 * it, one button at the lower right. The setters only change the content of child widgets;
 * resizeEvent places those children by fixed pixel sums, and paintEvent fills the background with
 * the skin's colour. Clicks on the button or a link go to the handlers the owner has set, and do
 * nothing while none is set.
 */
#include "ui/web/WebAlertPanel.h"

#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/web/WebSkin.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace qv {

namespace {
constexpr int kMargin = 20;
constexpr int kIconSize = 36;
// 20 + 36 + 14 = 70: both texts start 14 pixels to the right of the icon.
constexpr int kTextLeft = kMargin + kIconSize + 14;
constexpr int kButtonHeight = 28;
// WebDialogRoutes::getHeightLineWithString wraps its text at this same width to size the reminder;
// change both together, or the text and its window no longer match.
constexpr int kInformativeWidth = 295;
} // namespace

WebAlertPanel::WebAlertPanel(QWidget* parent) : QVDragWindow(parent, Qt::Window)
{
    setMovableByWindowBackground(true);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("iconView"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messageText"));
    QFont bold = font();
    qv::setFontPixels(bold, 14);
    bold.setBold(true);
    m_message->setFont(bold);
    m_informative = new QLabel(this);
    m_informative->setObjectName(QStringLiteral("informativeText"));
    m_informative->setWordWrap(true);
    m_informative->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = font();
    qv::setFontPixels(small, 12);
    m_informative->setFont(small);
    m_informative->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(m_informative, &QLabel::linkActivated, this, [this](const QString& link) {
        if (linkHandler)
            linkHandler(link);
    });
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("confirmButton"));
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (buttonHandler) {
            // A copy runs, so a handler may replace or clear buttonHandler while it is being
            // executed.
            const auto handler = buttonHandler;
            handler();
        }
    });
    const auto applySkin = [this] {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, webSkinColor(QStringLiteral("kTheme_t_main"), QColor(0x22, 0x22, 0x22)));
        m_message->setPalette(pal);
        m_informative->setPalette(pal);
    };
    applySkin();
    followTheme(this, applySkin);
}

void WebAlertPanel::setIconName(const QString& imageName)
{
    m_icon->setPixmap(themeImage(imageName).pixmap(QSize(kIconSize, kIconSize)));
}

void WebAlertPanel::setMessageText(const QString& text)
{
    m_message->setText(text);
}

void WebAlertPanel::setInformativeText(const QString& text)
{
    // Set on every call because setInformativeHtml switches the same label to rich text; without
    // it, markup characters in plain text could be interpreted.
    m_informative->setTextFormat(Qt::PlainText);
    m_informative->setText(text);
}

void WebAlertPanel::setInformativeHtml(const QString& html)
{
    m_informative->setTextFormat(Qt::RichText);
    m_informative->setText(html);
}

void WebAlertPanel::setButtonTitle(const QString& title)
{
    m_button->setText(title);
}

void WebAlertPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), webSkinColor(QStringLiteral("kTheme_bgView"), QColor(0xFF, 0xFF, 0xFF)));
}

void WebAlertPanel::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    m_icon->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
    m_message->setGeometry(kTextLeft, kMargin, w - kTextLeft - kMargin, 22);
    // Height left for the text is h - 108: 50 above it, then 10 + 28 + 20 for the gap, the button
    // and the bottom margin. A lower window gives 0, not a negative height.
    m_informative->setGeometry(kTextLeft, kMargin + 30, std::min(kInformativeWidth, w - kTextLeft - kMargin),
                               std::max(0, h - (kMargin + 30) - kButtonHeight - kMargin - 10));
    m_button->setGeometry(w - kMargin - 96, h - kMargin - kButtonHeight, 96, kButtonHeight);
}

} // namespace qv
