#include "market/hot/QVHotMarketTabView.h"

#include "ui/common/NameFit.h"
#include "ui/grid/QVNumberFit.h"

#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
QVHotMarketTabView::Measure& measureHook()
{
    static QVHotMarketTabView::Measure hook;
    return hook;
}
} // namespace

void QVHotMarketTabView::setMeasureForTesting(Measure measure) { measureHook() = std::move(measure); }

double QVHotMarketTabView::measure(const QString& text, const QFont& font)
{
    if (measureHook())
        return measureHook()(text, font);
    const QRectF box(0, 0, kMaxTextWidth, 1e6);
    // A word longer than the box is broken inside the box as well.
    return std::min(kMaxTextWidth, QFontMetricsF(font).boundingRect(box, Qt::TextWordWrap, text).width());
}

QVHotMarketTabView::QVHotMarketTabView(const QStringList& titles, const QFont& font, const qv::ThemeColor& fontColor,
                                       const qv::ThemeColor& selectColor, const qv::ThemeColor& backgroundColor,
                                       const qv::ThemeColor& selectBgColor, QVHotMarketTabViewDelegate* delegate,
                                       double superViewHeight, double selfHeight, QWidget* parent)
    : QVBaseView(parent)
{
    m_delegate.set(delegate);
    m_font = font;
    if (qv::fontPixels(m_font) <= 0 && m_font.pixelSize() <= 0)
        qv::setFontPixels(m_font, 14);
    m_defaultColor = fontColor.isSet() ? fontColor : qv::ThemeColor(QColor(Qt::white));
    m_selectColor = selectColor.isSet() ? selectColor : qv::ThemeColor(QColor(Qt::yellow));
    m_bgColor = backgroundColor.isSet() ? backgroundColor : qv::ThemeColor(QColor(41, 41, 49));
    m_selectBgColor = selectBgColor.isSet() ? selectBgColor : m_bgColor;
    m_selfHeight = selfHeight;
    setBackgroundColor(m_bgColor);
    m_count = int(titles.size());

    // Halves away from zero, as std::round does.
    const int y = int(std::round((superViewHeight - selfHeight) / 2));
    double x = 4;
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new QVButton(titles[i], QPixmap(), false, this);
        button->addTarget(this, [this](QVButton* b) { buttonDidClick(b, true); });
        button->setFont(m_font);
        button->setDefaultBgColor(m_bgColor);
        button->setDelegate(this);
        button->setTag(kTagBase + i);
        button->setState(0);
        paintButton(button, i == 0);
        const double w = measure(titles[i], m_font);
        button->setGeometry(int(std::round(x)), y, int(std::round(w + 16)), int(selfHeight));
        x = button->x() + button->width() + 10;
        m_buttons.append(button);
        m_titles.append(titles[i]);
        m_natural.append(button->geometry());
    }
}

void QVHotMarketTabView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    fitButtons();
}

void QVHotMarketTabView::fitButtons()
{
    if (m_buttons.isEmpty())
        return;
    const int n = int(m_buttons.size());
    const int fixed = 4 + 10 * (n - 1); // the margin and the gaps
    const int need = contentWidth();
    const double scale = need > width() ? std::max(0.0, double(width() - fixed)) / std::max(1, need - fixed) : 1.0;
    // A strip narrower than its tabs: each tab keeps the room its title takes in the least step
    // (10 pixels) beside a narrower inset, and the shortfall comes off what the tabs hold above
    // that, in proportion, so that a short title is not cut while a longer one beside it stands
    // whole in a smaller step; the gaps close up to 4 points where that is what it takes. Where
    // even that is too wide, the tabs share the strip by those widths and cut their titles in the
    // least step.
    constexpr int kInset = 16, kTightInset = 8;
    QFont least = m_font;
    qv::setFontPixels(least, 10);
    QList<int> widths;
    int gap = 10;
    int inset = kInset;
    if (scale < 1.0) {
        // The least widths at an inset, and the room the strip leaves the tabs at a gap.
        const auto floorsAt = [&](int at) {
            QList<double> out;
            for (int i = 0; i < n; ++i)
                out << std::min(double(m_natural[i].width()), std::ceil(measure(m_titles[i], least)) + at + 1);
            return out;
        };
        const auto sum = [](const QList<double>& l) { return std::accumulate(l.cbegin(), l.cend(), 0.0); };
        const auto roomAt = [&](int g) { return double(width() - 4 - g * (n - 1)); };
        QList<double> floors = floorsAt(kInset);
        if (sum(floors) > roomAt(gap))
            gap = 4;
        if (sum(floors) > roomAt(gap)) {
            inset = kTightInset;
            floors = floorsAt(inset);
        }
        double natural = 0;
        for (int i = 0; i < n; ++i)
            natural += m_natural[i].width();
        const double room = roomAt(gap), floor = sum(floors);
        const double share = floor <= room ? std::min(1.0, (room - floor) / std::max(1.0, natural - floor)) : 0.0;
        const double squeeze = floor <= room ? 1.0 : std::max(0.0, room) / floor;
        for (int i = 0; i < n; ++i)
            widths << std::max(16, int(std::floor((floors[i] + (m_natural[i].width() - floors[i]) * share) * squeeze)));
    }
    int x = 4;
    for (int i = 0; i < n; ++i) {
        QRect r = m_natural[i];
        if (scale < 1.0) {
            r = QRect(x, r.y(), widths[i], r.height());
            x = r.right() + 1 + gap;
        }
        m_buttons[i]->setGeometry(r);
        // A narrowed tab's title steps down a pixel at a time to 10 pixels to stay whole, and
        // only then is cut, in that least step.
        QString shown = m_titles[i];
        QFont font = m_font;
        if (scale < 1.0) {
            const qv::NameFit fit = qv::fitName(m_titles[i], m_font, r.width() - inset, 10);
            if (fit.whole) {
                font = fit.font;
            } else {
                font = least;
                shown = qv::elideProse(least, m_titles[i], r.width() - inset);
            }
        }
        m_buttons[i]->setFont(font);
        m_buttons[i]->setTitle(shown);
        m_buttons[i]->setToolTip(shown == m_titles[i] ? QString() : m_titles[i]);
    }
}

QVHotMarketTabView::~QVHotMarketTabView() = default;

void QVHotMarketTabView::paintButton(QVButton* button, bool selected)
{
    button->setTitleColor(selected ? m_selectColor : m_defaultColor);
    button->setState(selected ? 1 : 0);
    if (selected) {
        // The selected tab's fill has corners of radius 2 over the strip's own colour.
        button->setDefaultBgColor(m_bgColor);
        button->setBackgroundColor(m_bgColor);
        button->setDrawBlock([button, fill = m_selectBgColor](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill.color());
            painter.drawRoundedRect(QRectF(button->rect()), kSelectedCornerRadius, kSelectedCornerRadius);
        });
    } else {
        button->setDefaultBgColor(m_bgColor);
        button->setBackgroundColor(m_bgColor);
        button->setDrawBlock({});
    }
    button->update();
}

QVButton* QVHotMarketTabView::buttonAt(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

int QVHotMarketTabView::contentWidth() const
{
    return m_natural.isEmpty() ? 0 : m_natural.last().right() + 1;
}

void QVHotMarketTabView::buttonDidClick(QVButton* button, bool trigger)
{
    if (!button)
        return;
    const int index = int(button->tag() - kTagBase);
    if (index == m_currentIndex)
        return;
    m_preIndex = m_currentIndex;
    m_currentIndex = index;
    if (trigger)
        if (QVHotMarketTabViewDelegate* d = m_delegate.get())
            d->widthSelfFitTabViewDidSelectIndex(this, index);
    paintButton(button, true);
    if (QVButton* previous = buttonAt(m_preIndex); previous && previous != button)
        paintButton(previous, false);
}

void QVHotMarketTabView::selectTab(int index, bool trigger)
{
    if (QVButton* b = buttonAt(index))
        buttonDidClick(b, trigger);
}

void QVHotMarketTabView::updateTitle(const QString& title, int index)
{
    if (QVButton* b = buttonAt(index)) {
        m_titles[index] = title;
        b->setTitle(title);
        if (isVisible())
            fitButtons();
    }
}

QVBaseView* QVHotMarketTabView::getLine()
{
    auto* line = new QVBaseView(this);
    line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    line->show();
    return line;
}

void QVHotMarketTabView::qvButtonMouseDown(QVButton* button, QMouseEvent* event)
{
    (void)button;
    if (event && event->type() == QEvent::MouseButtonDblClick)
        if (QVHotMarketTabViewDelegate* d = m_delegate.get())
            d->tableViewDoubleClickIndex(this, m_currentIndex);
}
