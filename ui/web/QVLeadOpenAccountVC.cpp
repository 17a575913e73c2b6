#include "ui/web/QVLeadOpenAccountVC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

QVLeadOpenAccountVC::QVLeadOpenAccountVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVLeadOpenAccountVC"));
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QString text = skin.colorForName(QStringLiteral("kTheme_t_main")).name();
    m_topTips = new QLabel(QVLocalizedString("下载APP 体验极速开户"), this);
    m_bottomTips = new QLabel(QVLocalizedString("扫码下载"), this);
    for (QLabel* l : {m_topTips, m_bottomTips}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(text));
    }
    m_loadImageView = new QLabel(this);
    m_loadImageView->setObjectName(QStringLiteral("loadImageView"));
    m_loadImageView->setFixedSize(kCodeSide, kCodeSide);
    m_loadImageView->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(m_topTips);
    layout->addWidget(m_loadImageView, 0, Qt::AlignHCenter);
    layout->addWidget(m_bottomTips);
    showPlaceholder();
}

void QVLeadOpenAccountVC::showPlaceholder()
{
    m_downloaded = false;
    const QIcon placeholder = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_QrCode"));
    QPixmap pixmap = placeholder.pixmap(kCodeSide, kCodeSide);
    if (pixmap.isNull()) {
        // No picture in the skin: a framed square where the code will show.
        pixmap = QPixmap(kCodeSide, kCodeSide);
        pixmap.fill(Qt::white);
        QPainter p(&pixmap);
        p.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 2));
        p.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
    }
    m_loadImageView->setPixmap(pixmap);
}

void QVLeadOpenAccountVC::setImageUrlStr(const QString& address)
{
    m_imageUrlStr = address;
    if (address.isEmpty() || !m_download)
        return;
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid())
        return;
    const quint64 generation = ++m_generation;
    QPointer<QVLeadOpenAccountVC> self(this);
    m_download(url, [self, generation](const QImage& image) {
        // A later address wins; a failed download keeps what is shown.
        if (!self || generation != self->m_generation || image.isNull())
            return;
        self->m_loadImageView->setPixmap(QPixmap::fromImage(
            image.scaled(kCodeSide, kCodeSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        self->m_downloaded = true;
    });
}

void QVLeadOpenAccountVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_pop_bg")));
}
