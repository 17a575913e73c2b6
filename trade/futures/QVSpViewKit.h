#pragma once

#include "core/config/QVClientConfig.h"
#include "trade/ticket/QVTicketServices.h"
#include "trade/ticket/TicketGlyphs.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

#include "ui/grid/QVNumberFit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

// Small pieces the futures ticket and the amendment form share: the bordered row frame, labels
// and image buttons coloured from the skin, labels that fit their texts.
namespace qv::spkit {

// The validity help button: the futures-trading help page, in the browser.
inline QVTipsButton* futuresHelpButton(const QRect& frame, QWidget* parent)
{
    auto* button = new QVTipsButton(frame, QStringLiteral("QVStock_help"), QString(), QSizeF(0, 0), parent);
    button->setObjectName(QStringLiteral("ageTipsBtn"));
    button->setClickBlock([](QVTipsButton*) {
        const QString address = QVClientConfig::shareClientConfig().urls().futuresTrading();
        const auto& open = QVTicketServices::current().openUrl;
        if (!address.isEmpty() && open)
            open(address);
    });
    return button;
}

// A text wider than its label (a main contract's name with its month, "国企指数期货主连(2612)",
// under the code field; a margin of millions beside its title) takes a smaller font step until it
// is whole; one wider than the smallest step ends in an ellipsis and carries the whole text in its
// tip. The label keeps the whole text for the next layout.
inline void fitWholeText(QLabel* label, const QString& text)
{
    if (!label->property("qvBaseFont").isValid())
        label->setProperty("qvBaseFont", label->font());
    const QFont base = label->property("qvBaseFont").value<QFont>();
    const int width = label->width();
    QFont font = base;
    bool fits = width <= 0 || QFontMetricsF(font).horizontalAdvance(text) <= width;
    if (!fits)
        for (const QFont& step : qv::smallerFontSteps(base)) {
            font = step;
            if ((fits = QFontMetricsF(step).horizontalAdvance(text) <= width))
                break;
        }
    if (label->font() != font)
        label->setFont(font);
    label->setText(fits ? text : QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
    label->setToolTip(fits ? QString() : text);
    label->setProperty("qvWholeText", text);
}

inline QString wholeTextOf(const QLabel* label)
{
    const QVariant whole = label->property("qvWholeText");
    return whole.isValid() ? whole.toString() : label->text();
}

// The width the widest of these labels' texts needs whole.
inline int wordsWidth(std::initializer_list<const QLabel*> labels)
{
    double widest = 0;
    for (const QLabel* l : labels)
        widest = std::max(widest, QFontMetricsF(l->font()).horizontalAdvance(l->text()));
    return int(std::ceil(widest)) + 1;
}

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

// The strong colour of a side ("kTheme_Bid_Chart" buy, "kTheme_Ask_Chart" sell) for text and
// borders on a light side background (the white skin's).
inline QColor strongSideColor(const QString& bgTheme)
{
    return skinColor(bgTheme == QStringLiteral("kTheme_Deal_sellBg") ? QStringLiteral("kTheme_Ask_Chart")
                                                                     : QStringLiteral("kTheme_Bid_Chart"));
}

// Text in a side's colour that stays readable: the side colour itself when it is of middle
// lightness; the side's strong colour when it is a pale fill (the white skin's) or a deep one
// (the dark skin's), which would vanish into the page as text.
inline QColor sideTextColor(const QString& bgTheme)
{
    const QColor bg = skinColor(bgTheme);
    const double lightness = bg.lightnessF();
    return lightness > 0.6 || lightness < 0.3 ? strongSideColor(bgTheme) : bg;
}

// An order button: the side colour as its background, corner radius 2; white text on a dark
// background, the side's strong colour (and border) on a light one.
inline void setDealBtnUI(QPushButton* b, const QString& bgTheme)
{
    const QColor bg = skinColor(bgTheme);
    const bool light = bg.lightnessF() > 0.6;
    const QColor strong = light ? strongSideColor(bgTheme) : bg;
    const QColor text = light ? strong : skinColor(QStringLiteral("kTheme_t_white"));
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:2px;}")
                         .arg(bg.name(), text.name(), strong.name()));
}

} // namespace qv::spkit
