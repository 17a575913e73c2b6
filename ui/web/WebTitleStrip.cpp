#include "ui/web/WebTitleStrip.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/web/WebSkin.h"

#include <QPainter>
#include <QToolButton>

namespace {

// A cross in the skin's main text colour, drawn (no font needed for it).
QIcon closeImage()
{
    constexpr int size = QVWebTitleStrip::kCloseSize;
    return QIcon(qv::drawnWebImage(size, [](QPainter& p) {
        p.setPen(QPen(qv::webSkinColor(QStringLiteral("kTheme_t_main"), QColor(0x33, 0x33, 0x33)), 1.4, Qt::SolidLine, Qt::RoundCap));
        const qreal a = size * 0.28, b = size - a;
        p.drawLine(QPointF(a, a), QPointF(b, b));
        p.drawLine(QPointF(a, b), QPointF(b, a));
    }));
}

} // namespace

QToolButton* qv::webWindowCloseButton(QWidget* parent)
{
    constexpr int size = QVWebTitleStrip::kCloseSize;
    auto* close = new QToolButton(parent);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setToolTip(QVLocalizedString("关闭"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(size, size);
    close->setIconSize(QSize(size, size));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    close->setIcon(closeImage());
    QObject::connect(close, &QToolButton::clicked, close, [close] { close->window()->close(); });
    qv::followTheme(close, [close] { close->setIcon(closeImage()); });
    return close;
}

QVWebTitleStrip::QVWebTitleStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("titleBarView"));
    setFixedHeight(kHeight);
    m_close = qv::webWindowCloseButton(this);
    qv::followTheme(this);
}

void QVWebTitleStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::webSkinColor(QStringLiteral("kTheme_bgView"), QColor(0xF5, 0xF6, 0xF8)));
    p.setPen(qv::webSkinColor(QStringLiteral("kTheme_grid_bottomline"), QColor(0xE3, 0xE6, 0xEB)));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

void QVWebTitleStrip::resizeEvent(QResizeEvent*)
{
    m_close->move(kCloseLeading, (height() - kCloseSize) / 2);
    if (onLayout)
        onLayout();
}
