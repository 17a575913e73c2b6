/*
 * Shows one web page in a white window under a title strip and tells its owner when the window
 * closes. The constructor builds the strip, the background and two hidden terms controls. The page
 * view comes later, with the first setUrlString, and is kept for later addresses. Making and
 * loading that view goes through one set of hooks shared by all windows. Resizing lays out the
 * strip and, once an address is set, the background and the page in it.
 */
#include "trade/accounts/QVUnifyPurPowerWC.h"

#include "core/base/QVLocalized.h"
#include "ui/web/QVWebView.h"

#include <QCheckBox>
#include "ui/web/WebTitleStrip.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

QVUnifyPurPowerWC::Hooks pageDefaults()
{
    QVUnifyPurPowerWC::Hooks h;
    h.makePage = [](QWidget* parent) -> QWidget* {
        auto* web = new QVWebView(parent);
        web->setShouldUseWebView(false);
        return web;
    };
    h.loadPage = [](QWidget* page, const QString& address) {
        // A page made by a replaced makePage need not be a QVWebView; the cast then gives null and
        // nothing is loaded.
        if (auto* web = qobject_cast<QVWebView*>(page))
            web->setURLString(address);
    };
    return h;
}

} // namespace

QVUnifyPurPowerWC::Hooks& QVUnifyPurPowerWC::hooks()
{
    // One static set serves all windows, so a replaced hook also applies to windows that already
    // exist.
    static Hooks h = pageDefaults();
    return h;
}

void QVUnifyPurPowerWC::resetHooksForTesting()
{
    hooks() = pageDefaults();
}

// With a null parent the caller owns the window; otherwise Qt deletes it with the parent.
QVUnifyPurPowerWC* QVUnifyPurPowerWC::createSignedType(qint64 type, QWidget* parent)
{
    return new QVUnifyPurPowerWC(type, parent);
}

QVUnifyPurPowerWC::QVUnifyPurPowerWC(qint64 type, QWidget* parent) : QWidget(parent, Qt::Window), m_signedType(type)
{
    setObjectName(QStringLiteral("QVUnifyPurPowerWC"));
    // The children do not exist yet. Qt holds back the resize event of a hidden widget until it is
    // shown, so resizeEvent does not meet null pointers here.
    setGeometry(0, 0, kWidth, kHeight);
    m_titleStrip = new QVWebTitleStrip(this);
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("unifyPurPowerBg"));
    m_bgView->setAutoFillBackground(true);
    QPalette pal = m_bgView->palette();
    pal.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    m_bgView->setPalette(pal);
    layoutStripAndPage();
    // The terms controls stay out of sight: the page carries its own.
    m_agreeBtn = new QCheckBox(this);
    m_agreeBtn->hide();
    m_confirmBtn = new QPushButton(QVLocalizedString("继续"), this);
    m_confirmBtn->hide();
    connect(m_agreeBtn, &QCheckBox::toggled, this, [this] { agreeTermsAction(); });
}

QVUnifyPurPowerWC::~QVUnifyPurPowerWC() = default;

void QVUnifyPurPowerWC::setUrlString(const QString& address)
{
    // Stored before anything else, because reSetWindowSize takes an empty address to mean that
    // there is no page to lay out.
    m_urlString = address;
    if (!m_webView) {
        m_webView = hooks().makePage(m_bgView);
        m_webView->setObjectName(QStringLiteral("unifyPurPowerWeb"));
    }
    m_webView->setGeometry(0, 0, m_bgView->width(), m_bgView->height());
    m_webView->show();
    if (hooks().loadPage)
        hooks().loadPage(m_webView, address);
}

void QVUnifyPurPowerWC::reSetWindowSize()
{
    if (m_urlString.isEmpty())
        return;
    layoutStripAndPage();
    if (m_webView)
        m_webView->setGeometry(0, 0, m_bgView->width(), m_bgView->height());
}

void QVUnifyPurPowerWC::layoutStripAndPage()
{
    // The title strip with the close control across the top, the page below it.
    const int top = QVWebTitleStrip::kHeight;
    m_titleStrip->setGeometry(0, 0, width(), top);
    // A window lower than the strip gives the background height 0 instead of a negative one.
    m_bgView->setGeometry(0, top, width(), qMax(0, height() - top));
}

void QVUnifyPurPowerWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The strip is placed here as well, since reSetWindowSize returns early while no address is
    // set.
    m_titleStrip->setGeometry(0, 0, width(), QVWebTitleStrip::kHeight);
    reSetWindowSize();
}

void QVUnifyPurPowerWC::agreeTermsAction()
{
    const bool select = m_agreeBtn->isChecked() && m_confirmBtn->text() == QVLocalizedString("继续");
    m_confirmColor = select ? kSelectColor : kNotSelColor;
    QPalette pal = m_confirmBtn->palette();
    pal.setColor(QPalette::ButtonText, m_confirmColor);
    m_confirmBtn->setPalette(pal);
}

void QVUnifyPurPowerWC::closeEvent(QCloseEvent* event)
{
    // The block runs on each close event and before the base handler, which still uses this
    // object, so the block must not delete the window directly.
    if (m_winClosedBlock)
        m_winClosedBlock();
    QWidget::closeEvent(event);
}
