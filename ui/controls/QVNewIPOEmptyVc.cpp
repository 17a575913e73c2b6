#include "ui/controls/QVNewIPOEmptyVc.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

namespace {
constexpr int kImageSide = 120;
constexpr int kTitleGap = 10;
} // namespace

QVNewIPOEmptyVc::QVNewIPOEmptyVc(QWidget* parent) : QWidget(parent)
{
    m_imageView = new QVMobileImgView(this);
    m_imageView->setImage(qv::skinImage(QStringLiteral("QVStock_noLatestNews")));
    m_titleLabel = new QVLabel(QVLocalizedString("暂无新股"), this);
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    qv::followTheme(this, [this] { m_imageView->setImage(qv::skinImage(QStringLiteral("QVStock_noLatestNews"))); });
}

void QVNewIPOEmptyVc::setTitleString(const QString& text)
{
    m_titleString = text;
    if (!text.isEmpty())
        m_titleLabel->setText(text);
}

void QVNewIPOEmptyVc::setIsTitleCenter(bool on)
{
    m_isTitleCenter = on;
    if (on) {
        m_labelTop = -40;
        resizeEvent(nullptr);
    }
}

void QVNewIPOEmptyVc::resizeEvent(QResizeEvent*)
{
    const int imageTop = (height() - kImageSide - kTitleGap - 20) / 2;
    m_imageView->setGeometry((width() - kImageSide) / 2, imageTop, kImageSide, kImageSide);
    m_titleLabel->setGeometry(0, imageTop + kImageSide + kTitleGap + m_labelTop, width(), 20);
}

void QVNewIPOEmptyVc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
