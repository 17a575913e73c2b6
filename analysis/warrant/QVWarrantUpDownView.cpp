/*
 * Draws a two-part ratio bar by sizing two coloured child views and laying a percentage label over
 * each half. setModel stores the model and writes the texts, then layoutSubUI turns the two values
 * into widths; a resize runs the same layout on the stored model. layoutSubUI has the last word on
 * the texts: without usable shares it overwrites both with "0%". Label colours are worked out
 * separately from the bars' backgrounds, once at construction and again through the theme handler.
 */
#include "analysis/warrant/QVWarrantUpDownView.h"

#include "analysis/warrant/market/QVStcokCountView.h"
#include "core/common/TextNumber.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>

QVWarrantUpDownView::QVWarrantUpDownView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVWarrantUpDownView"));
    m_upCountView = new QVStcokCountView(this);
    m_upCountView->setObjectName(QStringLiteral("upCountView"));
    m_upCountView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_buyBg")));
    m_downCountView = new QVStcokCountView(this);
    m_downCountView->setObjectName(QStringLiteral("downCountView"));
    m_downCountView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_sellBg")));
    m_upLabel = setupTextFieldWithStringName(QString(), QRect(), 12, Qt::AlignLeft);
    m_downLabel = setupTextFieldWithStringName(QString(), QRect(), 12, Qt::AlignRight);
    // Needs both bars and both labels to exist, as it reads the bars' backgrounds; it replaces the
    // white the labels were created with. A palette holds a plain colour, so the theme handler
    // works it out anew.
    applyLabelColours();
    qv::followTheme(this, [this] { applyLabelColours(); });
    layoutSubUI();
}

QColor QVWarrantUpDownView::labelColourOn(const QColor& bar)
{
    // White on the dark skin's deep bars; the skin's text colour on the light skin's pale ones,
    // where white would not read.
    if (!bar.isValid())
        return Qt::white;
    return qv::readableTextColor(bar, QColor(Qt::white), qv::skinColor(QStringLiteral("kTheme_t_main")));
}

void QVWarrantUpDownView::applyLabelColours()
{
    const auto paint = [](QLabel* label, const QColor& colour) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    };
    paint(m_upLabel, labelColourOn(m_upCountView->backgroundColor()));
    paint(m_downLabel, labelColourOn(m_downCountView->backgroundColor()));
}

QVWarrantUpDownView::~QVWarrantUpDownView() = default;

QLabel* QVWarrantUpDownView::setupTextFieldWithStringName(const QString& text, const QRect& frame, int fontSize,
                                                           Qt::Alignment alignment)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(frame);
    QFont f = label->font();
    qv::setFontPixels(f, fontSize);
    label->setFont(f);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->setAutoFillBackground(false);
    return label;
}

QString QVWarrantUpDownView::percentText(const QString& fraction)
{
    if (fraction.isEmpty())
        return QStringLiteral("0%");
    return QString::asprintf("%.0f%%", qv::textDoubleValue(fraction) * 100);
}

std::optional<std::pair<double, double>> QVWarrantUpDownView::sharesOf(const std::optional<QVStockModel>& model)
{
    if (!model || model->upCount().isEmpty() || model->downCount().isEmpty())
        return std::nullopt;
    const double up = qv::textDoubleValue(model->upCount());
    const double down = qv::textDoubleValue(model->downCount());
    // Two zeros would make the division below 0/0. The pair (0, 0) is a value, unlike nullopt, so
    // both bars shrink to no width and the layout leaves the texts alone.
    if (up + down == 0)
        return std::pair<double, double>(0, 0);
    return std::pair<double, double>(up / (up + down), down / (up + down));
}

void QVWarrantUpDownView::setModel(const std::optional<QVStockModel>& model)
{
    m_model = model;
    const QString up = model ? model->upCount() : QString();
    const QString down = model ? model->downCount() : QString();
    // A model with two zeros keeps its labels empty, while for missing values the layout at the
    // end writes "0%" over the cleared texts.
    if (qv::textDoubleValue(up) == 0 && qv::textDoubleValue(down) == 0) {
        m_upLabel->clear();
        m_downLabel->clear();
    } else {
        // The labels show the raw fractions, the bars their proportion: with 0.3 and 0.3 both
        // labels read "30%" while each bar takes half the width.
        m_upLabel->setText(percentText(up));
        m_downLabel->setText(percentText(down));
    }
    layoutSubUI();
}

void QVWarrantUpDownView::layoutSubUI()
{
    const int w = width(), h = height();
    const auto shares = sharesOf(m_model);
    if (shares) {
        // At a width of 200, values 0.6 and 0.2 give shares 0.75 and 0.25, hence bars of 150 and
        // 50.
        const double left = shares->first * w;
        const double right = shares->second * w;
        m_upCountView->setGeometry(QRectF(0, 0, left, h).toRect());
        m_downCountView->setGeometry(QRectF(left, 0, right, h).toRect());
    } else {
        m_upCountView->setGeometry(QRectF(0, 0, w / 2.0, h).toRect());
        m_downCountView->setGeometry(QRectF(w / 2.0, 0, w / 2.0, h).toRect());
    }
    // The labels follow the bar's size at every layout: a frame kept from an earlier size (the
    // 640 by 480 of a view not yet placed, or a narrower slot) would put the texts out of sight.
    // The right label ends 3 points inside the bar whatever the width, as the left one starts.
    m_upLabel->setGeometry(QRectF(3, 0, w / 2.0, h).toRect());
    // max keeps the label's width from going negative when the view is under 6 wide.
    m_downLabel->setGeometry(QRectF(w / 2.0, 0, std::max(0.0, w / 2.0 - 3), h).toRect());
    if (shares)
        return;
    m_upLabel->setText(QStringLiteral("0%"));
    m_downLabel->setText(QStringLiteral("0%"));
}

void QVWarrantUpDownView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // m_currentSize starts as an invalid QSize, so the first resize lays out; later events with an
    // unchanged size are skipped.
    if (size() != m_currentSize) {
        m_currentSize = size();
        layoutSubUI();
    }
}
