/*
 * Builds a frameless window around one embedded calculator and keeps the two in step.
 * Configuration passes straight through to the calculator, which calls back as its delegate when
 * its contract list opens or closes. That call only changes the window's width; the resize event
 * it causes runs layoutParts, which places the title bar, its buttons and the calculator again.
 * Skin colours and the icon are set by one lambda that runs at construction and again when the
 * theme changes.
 */
#include "analysis/options/calculator/QVUSOptionCaculatorWc.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// A round title-bar button of the window's own drawing.
QVButton* titleButton(QWidget* parent, const char* objectName, const QColor& fill)
{
    // The block outlives this call, so it captures the button pointer and the fill by value. The
    // grey of a disabled button is looked up at each paint and so follows the skin, while the
    // enabled fill is fixed. The half-point inset keeps the smoothed edge inside the widget: a
    // 12-point button gets a circle 11 points across.
    auto* b = new QVButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setDrawBlock([b, fill](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(b->enable() ? fill : qv::skinColor(QStringLiteral("kTheme_btnc_g")));
        p.drawEllipse(QRectF(b->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
    return b;
}

// The skins define "kTheme_entrust_tit" as a title's text colour (near black in the white skin,
// near white in the dark one), so the bar takes the pop-up title bar's fill, as the trade windows
// do, and its title the main text colour.
const char* const kTitleBarFill = "kTheme_pop_tit";

QColor titleColor()
{
    return qv::skinColor(QStringLiteral("kTheme_t_main"));
}

} // namespace

// The colour goes into the label's palette as a plain value, so a caller passing a skin colour has
// to set it again after a theme change, as the constructor's lambda does for the title.
QLabel* QVUSOptionCaculatorWc::setupTextFieldWithStringName(const QString& text, const QRect& frame, double fontSize,
                                                            const QColor& textColor, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setGeometry(frame);
    label->setText(text.isEmpty() ? QString(QLatin1String("")) : text);
    QFont f = label->font();
    qv::setFontPixels(f, fontSize);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, textColor);
    label->setPalette(p);
    label->setAutoFillBackground(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QVUSOptionCaculatorWc::QVUSOptionCaculatorWc(QWidget* parent)
    : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("optionCaculatorWc"));
    setWindowTitle(QVLocalizedString("期权计算器"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    // Safe to run again at any time: it replaces the palette colours and the pixmap and adds
    // nothing. A skin without the icon gives a null pixmap, and the icon label is then hidden.
    auto applyBackground = [this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        setPalette(p);
        if (m_titleLabel) {
            QPalette lp = m_titleLabel->palette();
            lp.setColor(QPalette::WindowText, titleColor());
            m_titleLabel->setPalette(lp);
        }
        if (m_iconView) {
            const QPixmap icon = qv::skinImage(QStringLiteral("QVPanel_Calculator"));
            m_iconView->setPixmap(icon);
            m_iconView->setHidden(icon.isNull());
        }
    };
    // The window is still hidden, so Qt holds the resize event back until it is shown. That
    // matters because layoutParts uses the child pointers without null checks and they do not
    // exist yet; its first run is the call at the end of this constructor.
    resize(kWidth, kHeight);

    m_barView = new QVBaseView(this);
    m_barView->setObjectName(QStringLiteral("OptionCaculatorTitleBar"));
    m_barView->setBackgroundColor(qv::ThemeColor::named(QString::fromLatin1(kTitleBarFill)));
    // The title bar moves the window.
    setTitleBarView(m_barView);
    setMovableByWindowBackground(true);
    m_titleLabel = setupTextFieldWithStringName(QVLocalizedString("期权计算器"), QRect(), 12, titleColor(), m_barView);
    m_titleLabel->adjustSize();
    m_iconView = new QLabel(m_barView);
    m_iconView->setObjectName(QStringLiteral("OptionCaculatorTitleIcon"));
    m_barLine = new QVBaseView(m_barView);
    m_barLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    // Titled and closable: the minimise and zoom buttons are there but disabled.
    m_closeBtn = titleButton(m_barView, "OptionCaculatorClose", QColor(0xFF, 0x5F, 0x57));
    m_closeBtn->addTarget(this, [this](QVButton*) { close(); });
    m_miniBtn = titleButton(m_barView, "OptionCaculatorMinimise", QColor(0xFE, 0xBC, 0x2E));
    m_miniBtn->setEnable(false);
    m_zoomBtn = titleButton(m_barView, "OptionCaculatorZoom", QColor(0x28, 0xC8, 0x40));
    m_zoomBtn->setEnable(false);

    m_caculatorVc = new QVUSOptionCaculatorVc(this);
    m_caculatorVc->setDelegate(this);
    qv::followTheme(this, applyBackground);
    // Has to come before layoutParts, which takes the icon's size from the pixmap set here.
    applyBackground();
    layoutParts();
}

QVUSOptionCaculatorWc::~QVUSOptionCaculatorWc() = default;

void QVUSOptionCaculatorWc::configOptionCaculatorWithStock(const QVStockItem& stock,
                                                           const std::optional<QVStockItem>& optionStock,
                                                           const QDateTime& startDate)
{
    m_caculatorVc->configOptionCaculatorWithStock(stock, optionStock, startDate);
}

void QVUSOptionCaculatorWc::optionCacalatorOptionBtnClick(bool expand)
{
    // The width is set outright, not added to, so a repeated call with the same value changes
    // nothing, and a width set in another way is replaced. The left edge and the height stay: the
    // window grows to the right from 470 to 710.
    const QRect g = geometry();
    setGeometry(g.x(), g.y(), expand ? kExpandedWidth : kWidth, g.height());
    update();
}

void QVUSOptionCaculatorWc::resizeEvent(QResizeEvent* event)
{
    QVDragWindow::resizeEvent(event);
    layoutParts();
}

void QVUSOptionCaculatorWc::layoutParts()
{
    m_barView->setGeometry(0, 0, width(), kTitleBarHeight);
    // The bar's children are placed from the title outwards. With a title 60 by 16 in a 470 wide
    // window, the title lands at x 205, y 7, and a 16-point icon at x 185, 4 points to its left.
    m_titleLabel->adjustSize();
    const QSize t = m_titleLabel->size();
    m_titleLabel->move((width() - t.width()) / 2, (kTitleBarHeight - t.height()) / 2);
    const QPixmap icon = m_iconView->pixmap();
    // Sizes are in points, not pixels: a 32-pixel pixmap with a device pixel ratio of 2 counts as
    // 16.
    const QSize is = icon.isNull() ? QSize(16, 16) : icon.deviceIndependentSize().toSize();
    m_iconView->setGeometry(m_titleLabel->x() - 4 - is.width(), (kTitleBarHeight - is.height()) / 2, is.width(),
                            is.height());
    m_barLine->setGeometry(0, kTitleBarHeight - 1, width(), 1);
    // The buttons sit at x 8, 28 and 48, y 9, with 8 points between them. Raising them keeps them
    // above the title and icon if the window gets too narrow.
    int x = 8;
    for (QVButton* b : {m_closeBtn, m_miniBtn, m_zoomBtn}) {
        b->setGeometry(x, (kTitleBarHeight - 12) / 2, 12, 12);
        b->raise();
        x += 20;
    }
    m_caculatorVc->setGeometry(0, kTitleBarHeight, m_barView->width(), height() - kTitleBarHeight);
}
