/*
 * Builds a centred column of icon, explanatory text and purchase button under a thin top line, and
 * rearranges it by page type. setType is the centre: it stores the type, derives the line and icon
 * heights, fetches the text, restyles the button and lays out again. layoutContent reads those
 * stored heights, so they have to be set before it runs; a resize calls it on its own. Colours and
 * the icon are looked up again when the theme changes.
 */
#include "ui/controls/QVMaketEmptyVc.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/config/QVTipsConfiger.h"
#include "data/session/UserModel.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QPushButton>

QVMaketEmptyVc::Hooks& QVMaketEmptyVc::hooks()
{
    static Hooks h;
    return h;
}

QVMaketEmptyVc::QVMaketEmptyVc(QWidget* parent) : QWidget(parent)
{
    setupUI();
    // The callback uses m_iconView and m_buyBtn, so setupUI has to come first. The pixmap and the
    // style sheet hold resolved values and would keep the old theme's look without it.
    qv::followTheme(this, [this] {
        m_iconView->setImage(qv::skinImage(QStringLiteral("QVCommon_Market")));
        applyButtonLook();
    });
}

QString QVMaketEmptyVc::tipTextForType(uint type)
{
    // From 8 up there is no text, though setType still lays out the full form.
    if (type > 7)
        return QString();
    QVTipsConfiger& tips = QVClientConfig::shareClientConfig().tipsConfiger();
    QString text;
    switch (type) {
    case 0: case 5: text = tips.tipsSwitchHQFuturesHK(); break;
    case 1: text = tips.tipsSwitchHQFuturesUS(); break;
    case 2: case 7: text = tips.tipsSwitchHQFuturesSGP(); break;
    default: text = tips.tipsSwitchHQOptionUS(); break; // 3, 4, 6
    }
    return text.isEmpty() ? QString() : text;
}

void QVMaketEmptyVc::setupUI()
{
    m_containView = new QWidget(this);
    m_topLineView = new QVBaseView(this);
    m_topLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_iconView = new QVMobileImgView(m_containView);
    m_iconView->setImage(qv::skinImage(QStringLiteral("QVCommon_Market")));
    m_tipTextLabel = new QVLabel(m_containView);
    m_tipTextLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_tipTextLabel->setAlignment(Qt::AlignCenter);
    m_tipTextLabel->setWordWrap(true);
    m_buyBtn = new QPushButton(QVLocalizedString("去购买"), m_containView);
    m_buyBtn->setObjectName(QStringLiteral("buyBtn"));
    m_buyBtn->setFlat(true);
    m_buyBtn->setCursor(Qt::PointingHandCursor);
    connect(m_buyBtn, &QPushButton::clicked, this, &QVMaketEmptyVc::buyBtnClick);
    // Last, since setType touches the views created above.
    setType(m_type);
}

void QVMaketEmptyVc::applyButtonLook()
{
    const bool compact = isCompact(m_type);
    const QColor title = qv::skinColor(compact ? QStringLiteral("kTheme_t_focus") : QStringLiteral("kTheme_t_inverse"));
    const QColor fill = compact ? QColor(Qt::transparent) : qv::skinColor(QStringLiteral("kTheme_btnc_h"));
    const QColor border = qv::skinColor(QStringLiteral("kTheme_f_switchlv2"));
    // HexArgb keeps the alpha, so the transparent fill reaches the style sheet as #00000000 rather
    // than as opaque black.
    m_buyBtn->setStyleSheet(QStringLiteral("QPushButton { color: %1; background-color: %2; border: %3px solid %4;"
                                           " border-radius: 4px; padding: 4px 16px; }")
                                .arg(title.name(QColor::HexArgb), fill.name(QColor::HexArgb),
                                     QString::number(compact ? 1 : 0), border.name(QColor::HexArgb)));
}

void QVMaketEmptyVc::setType(uint type)
{
    m_type = type;
    const bool compact = isCompact(type);
    m_topLineHeight = compact ? 0 : 1;
    m_iconHeight = compact ? 0 : 150;
    m_topLineView->setVisible(!compact);
    m_iconView->setVisible(!compact);
    m_tipTextLabel->setText(tipTextForType(type));
    applyButtonLook();
    layoutContent();
}

void QVMaketEmptyVc::layoutContent()
{
    m_topLineView->setGeometry(0, 0, width(), m_topLineHeight);
    m_containView->setGeometry(0, m_topLineHeight, width(), height() - m_topLineHeight);
    const int w = m_containView->width();
    // Leaves 20 on either side up to a width of 420: a container 400 wide gives 360, one 600 wide
    // gives 420 with 90 on either side.
    const int textWidth = std::min(w - 40, 420);
    const int textHeight = m_tipTextLabel->heightForWidth(std::max(1, textWidth));
    const int buttonHeight = m_buyBtn->sizeHint().height();
    // With a text 40 high and a button 30 high, the full form needs 150 + 12 + 40 + 16 + 30 = 248,
    // so a container 600 high starts at y = 176; the compact form drops the icon and its gap and
    // needs 86.
    const int total = m_iconHeight + (m_iconHeight ? 12 : 0) + std::max(textHeight, 20) + 16 + buttonHeight;
    int y = std::max(0, (m_containView->height() - total) / 2);
    m_iconView->setGeometry((w - 150) / 2, y, 150, m_iconHeight);
    y += m_iconHeight + (m_iconHeight ? 12 : 0);
    m_tipTextLabel->setGeometry((w - textWidth) / 2, y, textWidth, std::max(textHeight, 20));
    y += std::max(textHeight, 20) + 16;
    const int buttonWidth = std::max(100, m_buyBtn->sizeHint().width());
    m_buyBtn->setGeometry((w - buttonWidth) / 2, y, buttonWidth, buttonHeight);
}

void QVMaketEmptyVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void QVMaketEmptyVc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVMaketEmptyVc::buyBtnClick()
{
    if (UserModel::currentUser().status() == u"6") {
        CommonToolsUI::showGoBuyHqPermissionWin();
        return;
    }
    // An unset std::function would throw when called, hence the test.
    if (hooks().showOpenAccountWindow)
        hooks().showOpenAccountWindow(QString());
}
