#pragma once

#include "trade/ticket/TicketGlyphs.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

// Small pieces the futures ticket and the amendment form share: the bordered row frame, labels
// and image buttons coloured from the skin.
namespace qv::spkit {

inline void paintText(QWidget* w, const QString& themeName)
{
    QPalette p = w->palette();
    const QColor c = skinColor(themeName);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// The frame of an input row: "kTheme_trade_txt_bg" with a 1-point "kTheme_trade_borderColor"
// border and corner radius 2.
class RowFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(skinColor(QStringLiteral("kTheme_trade_borderColor")));
        p.setBrush(skinColor(QStringLiteral("kTheme_trade_txt_bg")));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
};

inline QLabel* label(const QString& text, QWidget* parent, const char* name, const QString& color)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    paintText(l, color);
    return l;
}

// A flat button with the theme's image, or the ticket's own drawing when the theme has none.
inline QToolButton* imageButton(const QString& image, TicketGlyph glyph, QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(ticketIcon(image, glyph, skinColor(QStringLiteral("kTheme_t_secondary"))));
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    return b;
}

inline QLineEdit* field(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFrame(false);
    e->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    paintText(e, QStringLiteral("kTheme_t_main"));
    return e;
}

// An order button: the side colour as its background, white text, corner radius 2.
inline void setDealBtnUI(QPushButton* b, const QString& bgTheme)
{
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:2px;}")
                         .arg(skinColor(bgTheme).name(), skinColor(QStringLiteral("kTheme_t_white")).name()));
}

} // namespace qv::spkit
