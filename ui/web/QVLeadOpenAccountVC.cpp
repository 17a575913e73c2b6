#include "ui/web/QVLeadOpenAccountVC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

QVLeadOpenAccountVC::QVLeadOpenAccountVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVLeadOpenAccountVC"));
    // The router keeps the guide across skin switches: the texts take the skin's colour when
    // painted, so they read on the background of the skin in force.
    auto* topTips = new QVLabel(QVLocalizedString("下载APP 体验极速开户"), this);
    auto* bottomTips = new QVLabel(QVLocalizedString("扫码下载"), this);
    for (QVLabel* l : {topTips, bottomTips}) {
        l->setAlignment(Qt::AlignCenter);
        l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        QFont f = l->font();
        qv::setFontPixels(f, 14);
        l->setFont(f);
        qv::followTheme(l);
    }
    m_topTips = topTips;
    m_bottomTips = bottomTips;
    qv::followTheme(this);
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
