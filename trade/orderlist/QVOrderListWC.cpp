/*
 * Shows the order panel of one trade market in a frameless window of fixed size, under a title bar
 * drawn here. The trade type is the shared state: it gives the title text and the market type, and
 * it is handed on to the embedded panel. Construction builds the title bar and then the panel, and
 * setting the trade type afterwards updates both and asks the panel to refresh. Stock filters and
 * refresh requests from outside go straight through to the panel. Closing only hides the window,
 * so the panel and its state live on for the next showing.
 */
#include "trade/orderlist/QVOrderListWC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QColor orderListWcColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The title bar: its background and a one-point line along its bottom edge.
class TitleBar : public QWidget {
public:
    TitleBar(QColor background, QWidget* parent) : QWidget(parent), m_background(background) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_background);
        // The line colour is looked up at every paint, while the background is the colour handed
        // in at construction.
        p.fillRect(QRect(0, height() - 1, width(), 1), orderListWcColor("kTheme_f_main"));
    }

private:
    QColor m_background;
};

} // namespace

qint64 QVOrderListWC::marketTypeForTradeType(qint64 tradeType)
{
    // Only 1 and 2 have a market type of their own. Trade type 3, for example, gives market type 0
    // just as trade type 0 does, yet its title differs.
    return tradeType == 1 || tradeType == 2 ? tradeType : 0;
}

const char* QVOrderListWC::titleKeyForTradeType(qint64 tradeType)
{
    // The returned texts are lookup keys for QVLocalizedString. Negative values would also reach
    // the default branch, so titleText() handles them first.
    switch (tradeType) {
    case 0:
        return "港股";
    case 1:
        return "沪深";
    case 2:
        return "美股";
    default:
        return "期货";
    }
}

QVOrderListWC* QVOrderListWC::createOrderListWCWithTradeType(qint64 tradeType, QWidget* parent)
{
    auto* window = new QVOrderListWC(parent);
    // The constructor has already created the panel, so this call retitles the window and switches
    // that existing panel.
    window->setTradeType(tradeType);
    return window;
}

QVOrderListWC::QVOrderListWC(QWidget* parent) : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QVOrderListWC"));
    m_bgColor = orderListWcColor("kTheme_kmain_bg");
    m_textColor = orderListWcColor("kTheme_t_main");
    // As the panel's bar: "kTheme_entrust_tit" is a title-text colour in the skins.
    m_titleBarBgColor = orderListWcColor("kTheme_kmain_bg2");
    setFixedSize(480, 300);
    setUpTitleBar();
    orderListVC();
}

void QVOrderListWC::setUpTitleBar()
{
    // The label is rebuilt on each call, while the bar and its button are made once and kept.
    delete m_titLabel;
    m_titLabel = nullptr;
    if (!m_titleBar) {
        m_titleBar = new TitleBar(m_titleBarBgColor, this);
        setTitleBarView(m_titleBar);
        m_closeButton = new QPushButton(m_titleBar);
        m_closeButton->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVPanel_closed")));
        m_closeButton->setFlat(true);
        m_closeButton->setFixedSize(18, 18);
        m_closeButton->setFocusPolicy(Qt::NoFocus);
        m_closeButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    }
    m_titLabel = new QLabel(m_titleBar);
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    m_titLabel->setFont(f);
    m_titLabel->setAlignment(Qt::AlignCenter);
    // The label covers the whole bar, so it must let mouse events through to the bar beneath.
    m_titLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titLabel->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(m_textColor.name()));
    m_titLabel->setText(titleText());
    m_titLabel->show();
    // The label is created after the button and would otherwise be stacked above it.
    m_closeButton->raise();
}

QString QVOrderListWC::titleText() const
{
    return m_tradeType < 0 ? QString() : QVLocalizedString(titleKeyForTradeType(m_tradeType));
}

QVOrderListVC* QVOrderListWC::orderListVC()
{
    if (!m_orderListVC) {
        // A negative trade type means an empty title here, but the panel is given 0 instead.
        m_orderListVC = QVOrderListVC::createOrderInfoVCWithMarketType(m_marketType, std::max<qint64>(m_tradeType, 0),
                                                                       false, {}, this);
        m_orderListVC->setShieldDataPopWc(true);
        m_orderListVC->viewDidLoad();
        // A null event means layout only: it places the new panel without a real resize.
        resizeEvent(nullptr);
    }
    return m_orderListVC;
}

void QVOrderListWC::setTradeType(qint64 tradeType)
{
    // Both fields are set before orderListVC() is called, because that call reads them if it has
    // to create the panel.
    m_tradeType = tradeType;
    m_marketType = marketTypeForTradeType(tradeType);
    orderListVC()->setTradeType(tradeType);
    if (m_titLabel)
        m_titLabel->setText(titleText());
    m_orderListVC->refreshOrderListVC();
}

void QVOrderListWC::fillScreenInfo(const QVariantMap& info, const std::optional<QVStockItem>& stock)
{
    orderListVC()->fillScreenInfo(info, stock);
}

void QVOrderListWC::refreshData()
{
    orderListVC()->refreshOrderListVC();
}

void QVOrderListWC::closeEvent(QCloseEvent* event)
{
    // Closed, not released: the router shows the same window next time.
    event->accept();
    hide();
}

void QVOrderListWC::resizeEvent(QResizeEvent* event)
{
    // The base class gets real events only, not the null one from orderListVC().
    if (event)
        QVDragWindow::resizeEvent(event);
    if (m_titleBar) {
        m_titleBar->setGeometry(0, 0, width(), kTitleBarHeight);
        m_titLabel->setGeometry(m_titleBar->rect());
        m_closeButton->move(6, (kTitleBarHeight - 18) / 2);
    }
    if (m_orderListVC)
        m_orderListVC->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
}

void QVOrderListWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background colour taken at construction is the fallback when the skin has no valid popup
    // colour.
    p.fillRect(rect(), orderListWcColor("kTheme_pop_bg").isValid() ? orderListWcColor("kTheme_pop_bg") : m_bgColor);
}
