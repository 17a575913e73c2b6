/*
 * Paints a fixed invitation to open an account: a QR code with its caption on the left, a
 * separator, then two rows of icon, title and explanation. There are no child widgets; paintEvent
 * draws everything from codeRect, texts and the m_fast flag, which picks between two sets of
 * sizes. The separator and both rows are measured from codeRect, so moving the code moves the
 * whole block.
 */
#include "trade/workspace/QVTradeAccountStatus.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/ThemeLookup.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>

namespace {

QColor placeholderColor(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

// A skin picture, or a framed square where the skin has none.
void drawPicture(QPainter& p, const QString& name, const QRect& r)
{
    const QPixmap pixmap = QVSkinThemeManager::shareSkinManager().commonImageForName(name).pixmap(r.size());
    if (!pixmap.isNull()) {
        p.drawPixmap(r, pixmap);
        return;
    }
    p.fillRect(r, Qt::white);
    p.setPen(QPen(placeholderColor("kTheme_Notes_line"), 2));
    p.drawRect(r.adjusted(1, 1, -2, -2));
}

} // namespace

QVTradeAccountStatus* QVTradeAccountStatus::createVCWithFastTrade(bool fast, QWidget* parent)
{
    return new QVTradeAccountStatus(fast, parent);
}

QVTradeAccountStatus::QVTradeAccountStatus(bool fast, QWidget* parent) : QWidget(parent), m_fast(fast)
{
    setObjectName(QStringLiteral("QVTradeAccountStatus"));
}

// paintEvent picks these by index, so a change of order or number must be made there too.
QStringList QVTradeAccountStatus::texts()
{
    return {QVLocalizedString("下载APP体验极速开户"), QVLocalizedString("足不出户"),
            QVLocalizedString("线上极速开通港美股账户"), QVLocalizedString("实时行情"),
            QVLocalizedString("免费赠送港股美股实时行情")};
}

QRect QVTradeAccountStatus::codeRect() const
{
    const int side = m_fast ? kFastCodeSide : 150;
    // The 60 is the gap of 30 on either side of the separator, the 280 the room for icons and
    // texts. At a width of 800 the normal block is 150 + 60 + 280 = 490 wide and starts at 155; a
    // narrow widget starts it at 10.
    const int blockWidth = side + 60 + 280;
    const int left = std::max(10, (width() - blockWidth) / 2);
    return QRect(left, std::max(10, (height() - side - 30) / 2), side, side);
}

void QVTradeAccountStatus::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), placeholderColor("kTheme_kmain_bg"));
    const QStringList t = texts();
    QFont f = QApplication::font();
    qv::setFontPixels(f, m_fast ? 14 : 13);
    p.setFont(f);
    p.setPen(placeholderColor("kTheme_t_main"));

    const QRect code = codeRect();
    drawPicture(p, QStringLiteral("QVTrade_QrCode"), code);
    p.drawText(QRect(code.left() - 40, code.bottom() + 6, code.width() + 80, 24), Qt::AlignCenter, t.at(0));

    // The separator between the code and the two selling points.
    const int lineX = code.right() + 30;
    p.fillRect(QRect(lineX, code.top(), 1, m_fast ? kFastCodeSide : 150), placeholderColor("kTheme_Notes_line"));

    const QSize icon = m_fast ? kFastIconSize : QSize(48, 54);
    const char* const images[] = {"QVTrade_flash", "QVTrade_speed"};
    for (int i = 0; i < 2; ++i) {
        // Rows follow each other at the icon's height plus 8: 62 apart normally, 72 in the fast
        // variant.
        const QRect iconRect(lineX + 30, code.top() + i * (icon.height() + 8), icon.width(), icon.height());
        drawPicture(p, QString::fromLatin1(images[i]), iconRect);
        const int textLeft = iconRect.right() + 14;
        // Set again for each row, since drawPicture leaves the frame's pen on the painter when the
        // skin lacks the icon.
        p.setPen(placeholderColor("kTheme_t_main"));
        // Row 0 takes texts 1 and 2, row 1 takes 3 and 4; the title rests on the icon's middle and
        // the explanation hangs below it.
        p.drawText(QRect(textLeft, iconRect.top(), width() - textLeft - 10, icon.height() / 2),
                   Qt::AlignLeft | Qt::AlignBottom, t.at(1 + i * 2));
        p.drawText(QRect(textLeft, iconRect.top() + icon.height() / 2 + 2, width() - textLeft - 10, icon.height() / 2),
                   Qt::AlignLeft | Qt::AlignTop, t.at(2 + i * 2));
    }
}
