#include "ui/web/QVNewsWebWindowCtr.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/web/WebSkin.h"
#include "ui/web/WebTitleStrip.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWebEngineView>

namespace {

constexpr int kMoreButtonSize = 16;
constexpr int kMoreButtonTrailing = 8;

// Three dots in the skin's main text colour.
QPixmap moreImage()
{
    return qv::drawnWebImage(kMoreButtonSize, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(qv::webSkinColor(QStringLiteral("kTheme_t_main"), QColor(0x33, 0x33, 0x33)));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(3.0 + i * 5.0, kMoreButtonSize / 2.0), 1.6, 1.6);
    });
}

} // namespace

std::unique_ptr<QVNewsWebWindowCtr> QVNewsWebWindowCtr::newsWebWinCtrWithNib()
{
    return std::make_unique<QVNewsWebWindowCtr>();
}

QVNewsWebWindowCtr::QVNewsWebWindowCtr(QWidget* parent)
    : QVWebWindowCtr(QStringLiteral("QVWebWindowCtr"), WKWebView, 0, parent)
{
    m_moreButton = new QVButton(QString(), moreImage(), false, titleBarView());
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setFixedSize(kMoreButtonSize, kMoreButtonSize);
    connect(m_moreButton, &QVButton::clicked, this, [this] { moreInteractAction(m_moreButton); });
    qv::followTheme(m_moreButton, [this] { m_moreButton->setImage(moreImage()); });
    showTitleBar();
}

QVNewsWebWindowCtr::~QVNewsWebWindowCtr() = default;

void QVNewsWebWindowCtr::layoutTitleBar()
{
    QVWebWindowCtr::layoutTitleBar();
    if (m_moreButton) {
        const QWidget* bar = titleBarView();
        m_moreButton->move(bar->width() - kMoreButtonTrailing - kMoreButtonSize, (bar->height() - kMoreButtonSize) / 2);
    }
}

QMenu* QVNewsWebWindowCtr::ensureMenu()
{
    if (!m_moreMenu) {
        m_moreMenu = new QMenu(this);
        m_moreMenu->setObjectName(QStringLiteral("moreMenu"));
        m_moreMenu->addAction(QVLocalizedString("刷新"), this, [this] { refreshWebPage(); });
        m_moreMenu->addAction(QVLocalizedString("复制链接"), this, [this] { copyLinkToPasteboard(); });
        m_moreMenu->addAction(QVLocalizedString("在浏览器中打开"), this, [this] { openInBrowser(); });
    }
    return m_moreMenu;
}

void QVNewsWebWindowCtr::moreInteractAction(QWidget* sender)
{
    QMenu* menu = ensureMenu();
    raise();
    activateWindow();
    if (!sender)
        return;
    // 12 points left of the button and 13 points below it.
    const QPoint at = sender->mapToGlobal(QPoint(-12, sender->height() + 13));
    QTimer::singleShot(50, menu, [menu, at] { menu->popup(at); });
}

bool QVNewsWebWindowCtr::isPDFURLString(const QString& address)
{
    if (address.isEmpty())
        return false;
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() && QFileInfo(url.path()).suffix().toLower() == u"pdf";
}

QString QVNewsWebWindowCtr::currentWebUrl()
{
    QString address;
    if (QWebEngineView* view = currentWebView(); view && !view->url().isEmpty() && view->url().scheme() != u"about")
        address = view->url().toString(QUrl::FullyEncoded);
    if (address.isEmpty())
        address = url();
    if (address.isEmpty() || isPDFURLString(address) || address.contains(QStringLiteral("&lang=")))
        return address;
    return address + QStringLiteral("&lang=%1").arg(QVClientConfig::shareClientConfig().languageString());
}

void QVNewsWebWindowCtr::refreshWebPage()
{
    // The stored address is already encoded; the encoding keeps its escapes, so this reloads it.
    if (!url().isEmpty())
        setConnectUrl(url());
}

void QVNewsWebWindowCtr::copyLinkToPasteboard()
{
    const QString address = currentWebUrl();
    if (address.isEmpty())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(address);
}

void QVNewsWebWindowCtr::openInBrowser()
{
    const QString address = currentWebUrl();
    if (!address.isEmpty())
        CommonToolsUI::openUrlOnSafari(address);
}
