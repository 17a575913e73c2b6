#include "ui/login/QVTradePwdWC.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

QVTradePwdWC::QVTradePwdWC(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowTitle(QVLocalizedString("交易密码验证"));
    m_barView = new QVBaseView(this);
    m_barView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FastBar_Bg")));
    m_titLabel = new QLabel(m_barView);
    QFont f = m_titLabel->font();
    qv::setFontPixels(f, 12);
    m_titLabel->setFont(f);
    m_titLabel->setAlignment(Qt::AlignCenter);
    m_titLabel->setText(QVLocalizedString("交易密码验证"));
    m_fengeView = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_l_main")), this);
    m_closeButton = new QToolButton(m_barView);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setText(QStringLiteral("\u00D7"));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
    // The title and the close mark in the skin's title colour (the style's button text is dark,
    // lost on the dark skin's bar).
    const auto paintTitle = [this] {
        const QColor title = qv::skinColor(QStringLiteral("kTheme_t_main"));
        QPalette p = m_titLabel->palette();
        p.setColor(QPalette::WindowText, title);
        m_titLabel->setPalette(p);
        // Flat in every style: only the mark is drawn on the bar.
        m_closeButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; font-size: 16px; }")
                                         .arg(title.name()));
        m_fengeView->setBgColor(qv::skinColor(QStringLiteral("kTheme_l_main")));
    };
    qv::followTheme(this, paintTitle);
    paintTitle();
    tradePwdVC();
    setFixedSize(kWidth, kHeight);
    // The window that asked for the password is the last other one that held the keyboard: on a
    // display whose window manager activates windows late, the one just raised (the fast trade
    // window) may not be the active one yet when this window is shown.
    const auto noteActive = [this](QWindow* focus) {
        if (!focus || focus == windowHandle())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->windowHandle() == focus && !(w->windowFlags() & Qt::Popup) && w->windowType() != Qt::ToolTip) {
                m_lastActive = w;
                if (!isVisible())
                    m_requester = w;
                return;
            }
    };
    connect(qApp, &QGuiApplication::focusWindowChanged, this, noteActive);
    noteActive(QGuiApplication::focusWindow());
}

QVTradePwdWC::~QVTradePwdWC() = default;

QVTradePwdVC* QVTradePwdWC::tradePwdVC()
{
    if (!m_tradePwdVC) {
        m_tradePwdVC = QVTradePwdVC::initWithDealPwdVCIsDefTheme(false, false, this);
        m_tradePwdVC->setIsOverallUnlock(true);
        m_tradePwdVC->setPwdDelegate(this);
        m_tradePwdVC->setTradeType(m_tradeType);
        m_tradePwdVC->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
    }
    return m_tradePwdVC;
}

void QVTradePwdWC::setTradeType(int type)
{
    m_tradeType = type;
    tradePwdVC()->setTradeType(type);
}

void QVTradePwdWC::setErrorPromptTips(const QString& text, const QColor& color, bool needHidden)
{
    tradePwdVC()->setErrorPromptTips(text, color, needHidden);
}

void QVTradePwdWC::loginPwdIsNotCorrect(const PBResponse& response, const QString& callBackMsg)
{
    if (QVLoginDealWCDelegate* d = m_pwdDelegate.get())
        d->loginPwdIsNotCorrect(response, callBackMsg);
}

void QVTradePwdWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_barView->setGeometry(0, 0, width(), kTitleBarHeight);
    m_titLabel->setGeometry(0, 0, width(), kTitleBarHeight);
    m_closeButton->setGeometry(4, 2, 20, 20);
    m_fengeView->setGeometry(0, kTitleBarHeight - 1, width(), 1);
    m_fengeView->raise();
    if (m_tradePwdVC)
        m_tradePwdVC->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
}

void QVTradePwdWC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
}

void QVTradePwdWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVTradePwdWC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWidget* active = QApplication::activeWindow(); active && active != this)
        m_requester = active;
    else if (!m_requester)
        m_requester = m_lastActive;
}

void QVTradePwdWC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Without this the keyboard goes nowhere once the window closes (a display without a window
    // manager hands it to no one), and the trader cannot go on typing into the ticket.
    if (QWidget* back = m_requester.data(); back && back->isVisible() && !back->isMinimized()) {
        back->raise();
        back->activateWindow();
    }
}

void QVTradePwdWC::mousePressEvent(QMouseEvent* event)
{
    if (event->position().y() < kTitleBarHeight)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void QVTradePwdWC::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && !m_dragFrom.isNull())
        move(event->globalPosition().toPoint() - m_dragFrom);
    QWidget::mouseMoveEvent(event);
}
