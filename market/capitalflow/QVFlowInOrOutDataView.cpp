/*
 * Lays out a header row, one block per group and a bottom separator, and passes new records on to
 * the blocks. The constructor creates the blocks from the initial list, and reloadWithData() later
 * refills that same list and hands each entry to the block at its index. The number and order of
 * groups are therefore fixed at construction.
 */
#include "market/capitalflow/QVFlowInOrOutDataView.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "market/capitalflow/QVFlowInOrOutDataItemView.h"
#include "market/model/CapitalFlowRules.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

QVFlowInOrOutDataView::QVFlowInOrOutDataView(const QList<QVFlowInOrOutTypeModel>& dataArray, QWidget* parent)
    : QWidget(parent), m_dataArray(dataArray)
{
    setObjectName(QStringLiteral("QVFlowInOrOutDataView"));
    for (int i = 0; i < m_dataArray.size(); ++i)
        m_dataMap.insert(m_dataArray[i].localKey, i);
    auto* separator = new DrawViewBgColor(this);
    separator->setObjectName(QStringLiteral("flowTableSeparator"));
    m_separator = separator;
    m_headers << labelWithString(QVLocalizedString("流入")) << labelWithString(QVLocalizedString("流出"))
              << labelWithString(QVLocalizedString("净流入"));
    m_headers[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const QVFlowInOrOutTypeModel& m : m_dataArray) {
        auto* item = new QVFlowInOrOutDataItemView(m, this);
        m_itemViews << item;
    }
    resize(360, 166);
    place();
    auto line = [separator] { separator->setBgColor(qv::skinColor(QStringLiteral("kTheme_FundFlow_Line"))); };
    line();
    qv::followTheme(this, line);
}

QVLabel* QVFlowInOrOutDataView::labelWithString(const QString& text)
{
    auto* l = new QVLabel(text.isEmpty() ? QStringLiteral("--") : text, this);
    QFont f;
    qv::setFontPixels(f, 12);
    l->setFont(f);
    l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    l->adjustSize();
    return l;
}

void QVFlowInOrOutDataView::place()
{
    const int w = width(), h = height();
    // The lower bound keeps the width from going negative in a view narrower than 20.
    m_separator->setGeometry(10, h - 1, std::max(0, w - 20), 1);
    const int gap = QVClientConfig::shareClientConfig().localizedType() == 2 ? 30 : 45;
    int x = 120;
    for (QVLabel* l : m_headers) {
        l->move(x, 10);
        // Each header starts a fixed gap after the measured end of the one before, so a longer
        // translation pushes the later ones right.
        x = l->geometry().right() + 1 + gap;
    }
    // Blocks start at 25, 85 and so on, below the headers at y 10.
    for (int i = 0; i < m_itemViews.size(); ++i)
        m_itemViews[i]->setGeometry(0, 25 + 60 * i, w, 60);
}

void QVFlowInOrOutDataView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void QVFlowInOrOutDataView::reloadWithData(const HqFundDistributionDataVO* data)
{
    qv::CapitalFlowRules::fillFlowTable(m_dataArray, data);
    // The entries were updated in place, so index i still means the same group in both lists.
    for (int i = 0; i < m_itemViews.size() && i < m_dataArray.size(); ++i)
        m_itemViews[i]->reloadViewWithModel(m_dataArray[i]);
}

void QVFlowInOrOutDataView::paintEvent(QPaintEvent*)
{
    // Fills only the background; the child widgets paint themselves on top of it.
    QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_FundFlow_Bg")));
}
