/*
 * Builds ready-made labels and buttons for chart panels and paints the frame behind a tips box.
 * The functions are independent and keep no state: each factory sets up a widget and returns it,
 * and the caller then places it. Colours come from the arguments, the client configuration or the
 * current skin, and font sizes go through one pixel-based helper call, qv::setFontPixels.
 */
#include "ui/chart/KLineCommonViews.h"

#include "core/config/QVClientConfig.h"
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"
#include "ui/common/WidgetTools.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

namespace {
QFont applicationFontOfSize(double size)
{
    // Works on a copy of the application font, so family and weight carry over. A size of zero or
    // less keeps the font's own size.
    QFont font = QApplication::font();
    if (size > 0)
        qv::setFontPixels(font, size);
    return font;
}
} // namespace

QVLabel* KLineCommonViews::addLabelWithTitle(const QString& title, QWidget* toView, const std::optional<QColor>& color,
                                             double fontSize, Qt::Alignment alignment)
{
    auto* label = new QVLabel(title, toView);
    label->setTextColor(qv::ThemeColor(color.value_or(QColor(Qt::white))));
    label->setLineBreakMode(Qt::ElideRight);
    label->setAlignment(alignment);
    label->setFont(applicationFontOfSize(fontSize));
    // Qt leaves a child hidden when it is added to a parent already on screen, hence the explicit
    // show. Without a parent the label would open as a window of its own, so it stays hidden.
    if (toView)
        label->show();
    return label;
}

QPushButton* KLineCommonViews::buttonWithFrame(const QRect& frame, const QString& title, double fontSize,
                                               const std::optional<QColor>& color, const std::optional<QColor>& bgColor,
                                               QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setGeometry(frame);
    button->setFont(applicationFontOfSize(fontSize));
    // The fallback is worked out even when a colour is passed, because value_or evaluates its
    // argument first.
    const QColor titleColor =
        color.value_or(qv::colorWithHexString(QVClientConfig::shareClientConfig().colorConfiger().txtMainColor()));
    qv::WidgetTools::setButton(button, titleColor);
    qv::WidgetTools::setButtonBackgroundColor(button, bgColor.value_or(QColor(Qt::transparent)));
    return button;
}

void KLineCommonViews::fitTipsRow(QVLabel* label, double size)
{
    QFont f = label->font();
    // The fraction is cut, not rounded: 11.6 gives 11 pixels.
    qv::setFontPixels(f, int(size));
    label->setFont(f);
}

void KLineCommonViews::paintTipsBox(QPainter& painter, const QRect& rect)
{
    QColor bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    bg.setAlphaF(0.8f);
    painter.fillRect(rect, bg);
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
    // Without this the painter's current brush would fill the rectangle and cover the translucent
    // background.
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path, so the path moves in by half a unit. For a box 100 wide
    // it runs from 0.5 to 99.5 and the border stays inside the rectangle.
    painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

QVLabel* KLineCommonViews::crossValueLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* l = new QVLabel(parent);
    l->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
    // The skin's date grey where it reads on the tag (the dark skin), else white (the white skin's
    // grey on its slate tag reads 1.2:1); worked out again at a skin switch.
    const auto readable = [] {
        // Captures no colours: both are looked up at each call, which is what lets the same lambda
        // serve the first setting and the later skin switches.
        return qv::ThemeColor(qv::readableTextColor(qv::skinColor(QStringLiteral("kTheme_kline_cross_bg")),
                                                    qv::skinColor(QStringLiteral("kTheme_t_kline_date")),
                                                    QColor(Qt::white)));
    };
    l->setTextColor(readable());
    qv::followTheme(l, [l, readable] { l->setTextColor(readable()); });
    QFont f = l->font();
    qv::setFontPixels(f, 10);
    l->setFont(f);
    // Callers pass the horizontal part only; the vertical centring is added here.
    l->setAlignment(alignment | Qt::AlignVCenter);
    // Mouse moves over the tag reach the widget beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}
