#include "ui/trade/QVTradeDireTabView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"

#include <QPushButton>

QVTradeDireTabView::QVTradeDireTabView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeDireTabView"));
    m_buyBtn = new QPushButton(QVLocalizedString("买入"), this);
    m_sellBtn = new QPushButton(QVLocalizedString("卖出"), this);
    for (QPushButton* b : {m_buyBtn, m_sellBtn}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, b] { buySellDireChange(b); });
    }
    setMinimumHeight(22);
    setUpUI(true);
    qv::followTheme(this, [this] { setUpUI(m_isBuy); });
}

void QVTradeDireTabView::buySellDireChange(QPushButton* sender)
{
    const bool isBuy = sender == m_buyBtn;
    setUpUI(isBuy);
    if (m_block)
        m_block(isBuy);
}

void QVTradeDireTabView::selectTabWithType(bool isBuy)
{
    setUpUI(isBuy);
}

void QVTradeDireTabView::setUpUI(bool isBuy)
{
    m_isBuy = isBuy;
    const QColor buy = qv::themeColor(QStringLiteral("kTheme_Deal_buyBg"));
    const QColor sell = qv::themeColor(QStringLiteral("kTheme_Deal_sellBg"));
    const QColor text = qv::themeColor(QStringLiteral("kTheme_t_main"));
    const QColor bg = qv::themeColor(QStringLiteral("kTheme_kmain_bg"));
    // White on a dark side colour, the strong side colour on a light one.
    const QColor white = (isBuy ? buy : sell).lightnessF() > 0.6
                             ? qv::themeColor(isBuy ? QStringLiteral("kTheme_Bid_Chart") : QStringLiteral("kTheme_Ask_Chart"))
                             : qv::themeColor(QStringLiteral("kTheme_t_white"));
    const QColor border = isBuy ? buy : sell;
    if (isBuy) {
        setBtnUIWithBtn(m_buyBtn, buy, border, white);
        setBtnUIWithBtn(m_sellBtn, bg, border, text);
        m_buyBtn->raise();
    } else {
        setBtnUIWithBtn(m_buyBtn, bg, border, text);
        setBtnUIWithBtn(m_sellBtn, sell, border, white);
        m_sellBtn->raise();
    }
}

void QVTradeDireTabView::setBtnUIWithBtn(QPushButton* button, const QColor& bgColor, const QColor& borderColor,
                                         const QColor& textColor)
{
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:3px;color:%3;}")
                              .arg(bgColor.name(QColor::HexArgb), borderColor.name(QColor::HexArgb),
                                   textColor.name(QColor::HexArgb)));
}

void QVTradeDireTabView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    // The tabs overlap by one point so that the chosen tab's border covers the seam.
    m_buyBtn->setGeometry(0, 0, half + 1, height());
    m_sellBtn->setGeometry(half, 0, width() - half, height());
}
