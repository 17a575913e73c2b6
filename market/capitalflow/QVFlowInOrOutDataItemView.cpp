/*
 * Shows one group's amounts in labels and paints a bracket and two ratio bars beside them. The
 * constructor puts the model's strings into the labels as they are; reloadViewWithModel() later
 * parses, formats and colours them and stores the model. The bars are not stored: paintEvent()
 * asks ratioBar() for them, which combines the stored ratios with the label geometry set by
 * place(). So place() must have run before a bar is measured.
 */
#include "market/capitalflow/QVFlowInOrOutDataItemView.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "market/model/CapitalFlowRules.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

#include <cmath>

namespace {

// The table's place() stacks the blocks in steps of the same 60, so the two values must change
// together.
constexpr int kItemHeight = 60;
const QString kFlowInColor = QStringLiteral("kTheme_FivBarChart_ZBg");
const QString kFlowOutColor = QStringLiteral("kTheme_FivBarChart_DBg");
const QString kNeutralColor = QStringLiteral("kTheme_t_secondary");

} // namespace

QVFlowInOrOutDataItemView::QVFlowInOrOutDataItemView(const QVFlowInOrOutTypeModel& typeModel, QWidget* parent)
    : QWidget(parent), m_typeModel(typeModel)
{
    setObjectName(QStringLiteral("QVFlowInOrOutDataItemView"));
    m_titleLabel = labelWithString(QVLocalizedString(typeModel.title));
    m_orderLabel1 = labelWithString(QVLocalizedString(typeModel.order1.title));
    m_orderLabel2 = labelWithString(QVLocalizedString(typeModel.order2.title));
    m_flowInLabel1 = labelWithString(typeModel.order1.flowIn);
    m_flowInLabel2 = labelWithString(typeModel.order2.flowIn);
    m_flowOutLabel1 = labelWithString(typeModel.order1.flowOut);
    m_flowOutLabel2 = labelWithString(typeModel.order2.flowOut);
    m_netInLabel1 = labelWithString(typeModel.order1.netInflow);
    m_netInLabel2 = labelWithString(typeModel.order2.netInflow);
    for (QVLabel* l : {m_netInLabel1, m_netInLabel2})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(360, kItemHeight);
    // The resize event of a hidden widget is deferred, so the labels are placed here to give
    // ratioBar() valid geometry from the start.
    place();
    qv::followTheme(this);
}

QVLabel* QVFlowInOrOutDataItemView::labelWithString(const QString& text)
{
    // An empty string becomes "--", so a cell without data still shows something.
    auto* l = new QVLabel(text.isEmpty() ? QStringLiteral("--") : text, this);
    QFont f;
    qv::setFontPixels(f, 12);
    l->setFont(f);
    l->setLineBreakMode(Qt::ElideRight);
    l->setTextColor(qv::ThemeColor::named(kNeutralColor));
    return l;
}

QString QVFlowInOrOutDataItemView::changeValuePattern(double value)
{
    return KLineCommon::fourSignificantFigures(value);
}

void QVFlowInOrOutDataItemView::place()
{
    // Frames measured from the top of the 60-point block (the lines' rows at 6 and 38).
    const int w = width();
    // At height 60 top is 22, which centres the 16-high title; the two lines sit 16 above and
    // below it.
    const int top = height() / 2 - 8;
    m_titleLabel->setGeometry(3, top, 40, 16);
    m_orderLabel1->setGeometry(48, top - 16, 65, 16);
    m_orderLabel2->setGeometry(48, top + 16, 65, 16);
    m_flowInLabel1->setGeometry(113, top - 16, 70, 16);
    m_flowInLabel2->setGeometry(113, top + 16, 70, 16);
    m_flowOutLabel1->setGeometry(187, top - 16, 70, 16);
    m_flowOutLabel2->setGeometry(187, top + 16, 70, 16);
    // The right-aligned net inflow ends at w - 84, which leaves 2 pixels before the ratio bar
    // starting at w - 82.
    m_netInLabel1->setGeometry(w - 84 - 70, top - 16, 70, 16);
    m_netInLabel2->setGeometry(w - 84 - 70, top + 16, 70, 16);
}

void QVFlowInOrOutDataItemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void QVFlowInOrOutDataItemView::reloadViewWithModel(const QVFlowInOrOutTypeModel& typeModel)
{
    using qv::CapitalFlowRules::flowValue;
    m_typeModel = typeModel;
    // Outflow amounts are positive numbers, so the flag swaps the colours: an outflow of 500 and a
    // net inflow of -500 both get kFlowOutColor. Zero stays neutral in either case.
    auto show = [](QVLabel* label, const QString& amount, bool outflow) {
        const float v = flowValue(amount);
        const QString& positive = outflow ? kFlowOutColor : kFlowInColor;
        const QString& negative = outflow ? kFlowInColor : kFlowOutColor;
        label->setTextColor(qv::ThemeColor::named(v > 0 ? positive : v < 0 ? negative : kNeutralColor));
        label->setText(changeValuePattern(v));
    };
    show(m_flowInLabel1, typeModel.order1.flowIn, false);
    show(m_flowInLabel2, typeModel.order2.flowIn, false);
    show(m_flowOutLabel1, typeModel.order1.flowOut, true);
    show(m_flowOutLabel2, typeModel.order2.flowOut, true);
    show(m_netInLabel1, typeModel.order1.netInflow, false);
    show(m_netInLabel2, typeModel.order2.netInflow, false);
    update();
    // The labels refresh themselves, but the ratio bars are painted by this widget and need a
    // repaint to follow the new model.
    repaint();
}

QRectF QVFlowInOrOutDataItemView::ratioBar(int line) const
{
    const float r = qv::CapitalFlowRules::flowValue(line == 0 ? m_typeModel.order1.ratio : m_typeModel.order2.ratio);
    // The upper label spans y 6 to 22, so bottom() is 21 and the bar runs from 10 to 22. A ratio
    // of -0.5 gives a width of 36: the size drops the sign, and ratioBarIsOutflow() carries it as
    // the colour. A ratio of 1 ends 10 short of the right edge.
    const QVLabel* net = netInLabel(line);
    // The bar's bottom edge on the net inflow's bottom edge, 12 high.
    return QRectF(width() - 82, net->geometry().bottom() + 1 - 12, std::abs(double(r)) * 72, 12);
}

bool QVFlowInOrOutDataItemView::ratioBarIsOutflow(int line) const
{
    return qv::CapitalFlowRules::flowValue(line == 0 ? m_typeModel.order1.ratio : m_typeModel.order2.ratio) < 0;
}

void QVFlowInOrOutDataItemView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The bracket from the group's name to its two lines.
    const double x0 = m_titleLabel->geometry().right() + 1;
    // With the upper label ending at 22 and the lower at 54, the ticks lie at y 17 and 49. They
    // run from x 43 to 48, where the order labels begin.
    const double y1 = m_orderLabel1->geometry().bottom() + 1 - 5;
    const double y2 = m_orderLabel2->geometry().bottom() + 1 - 5;
    p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_FundFlow_Line")), 1));
    p.drawLine(QPointF(x0, y2), QPointF(x0, y1));
    p.drawLine(QPointF(x0, y1), QPointF(x0 + 5, y1));
    p.drawLine(QPointF(x0, y2), QPointF(x0 + 5, y2));
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int line = 0; line < 2; ++line) {
        const QRectF bar = ratioBar(line);
        // A ratio of zero leaves no bar at all.
        if (bar.width() > 0)
            p.fillRect(bar, qv::skinColor(ratioBarIsOutflow(line) ? kFlowOutColor : kFlowInColor));
    }
}
