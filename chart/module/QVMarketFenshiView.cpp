/*
 * Builds a card around one embedded chart and keeps its title band in step with the shown
 * security. setItem stores the item and renames the card when the code changes, then passes the
 * security on to the chart and reloads it. Remark notifications reach the same renaming step,
 * which reads the name afresh from the data centre. The time-sharing card at the end only picks
 * the chart type, the title and no forced type.
 */
#include "chart/module/QVMarketFenshiView.h"

#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QPointer>
#include <QTimer>

QVMarketChartCard::QVMarketChartCard(qint64 chartType, const char* titleKey, bool forceTypeOnItem, QWidget* parent)
    : QVBaseView(parent), m_chartType(chartType), m_forceTypeOnItem(forceTypeOnItem)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_titleView = new QVBaseView(this);
    m_titleView->setObjectName(QStringLiteral("cardTitleView"));
    m_titleView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_subtitle_bg")));
    m_lineView = new QVBaseView(this);
    m_lineView->setObjectName(QStringLiteral("cardLineView"));
    m_lineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    QFont f;
    qv::setFontPixels(f, 12);
    m_chartTitle = new QVLabel(QVLocalizedString(titleKey), m_titleView);
    m_chartTitle->setObjectName(QStringLiteral("cardChartTitle"));
    m_chartTitle->setFont(f);
    m_chartTitle->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_chartTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleTF = new QVLabel(QString(), m_titleView);
    m_titleTF->setObjectName(QStringLiteral("cardStockName"));
    m_titleTF->setFont(f);
    m_titleTF->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleTF->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_chartContainer = new QWidget(this);
    m_chartContainer->setObjectName(QStringLiteral("cardChartContainer"));

    // The compact chart module: no tab strip, with volume, page type 1, trade tags on.
    m_klineView = new KlineTimeChartSwitchView(QVStockItem(), chartType, false, true, 1, m_chartContainer);
    m_klineView->setSupportTradeTag(true);

    // The callback holds a bare this, so the destructor has to unregister it. A notification
    // without an "object" entry hands on an invalid variant, which the handler treats as having no
    // code.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVStockRemarkCache::KStockRemarkChangedNotification,
        [this](const QVNotification& n) { _stockRemarkNameNotify(n.userInfo.value(QStringLiteral("object"))); });
    resize(320, 240);
    // A hidden widget gets its resize event only when it is shown, so the first layout is made
    // here, once all the children it places exist.
    _layoutFrame();
}

QVMarketChartCard::~QVMarketChartCard()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void QVMarketChartCard::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    if (size() == m_recordedSize)
        return;
    _layoutFrame();
}

// At 320 by 240 the band takes y 0 to 19, the divider y 20, and the chart starts at y 21 with a
// height of 219. With a title text 40 wide, the title field is 48 wide and the name starts at x 62
// with a width of 250, which leaves 8 at the right edge.
void QVMarketChartCard::_layoutFrame()
{
    m_recordedSize = size();
    const int w = width();
    m_titleView->setGeometry(0, 0, w, kTitleHeight - 1);
    m_lineView->setGeometry(0, kTitleHeight - 1, w, 1);
    const int titleWidth = m_chartTitle->fontMetrics().horizontalAdvance(m_chartTitle->text()) + 8;
    m_chartTitle->setGeometry(8, 0, titleWidth, kTitleHeight - 1);
    m_titleTF->setGeometry(8 + titleWidth + 6, 0, std::max(0, w - titleWidth - 22), kTitleHeight - 1);
    m_chartContainer->setGeometry(0, kTitleHeight, w, std::max(0, height() - kTitleHeight));
    m_klineView->setGeometry(0, 0, w, std::max(0, height() - kTitleHeight));
}

void QVMarketChartCard::setItem(const QVStockItem* item)
{
    // Only the code decides whether the item is new: the same code with other fields leaves the
    // stored item as it was, though the chart still receives the item passed in.
    if (item && (!m_item || item->securityCode() != m_item->securityCode())) {
        m_item = QVStockItem::itemWithItem(*item);
        _updateStockNameShow();
    }
    if (m_forceTypeOnItem) {
        // After the reload below: the chart comes back to its card's type.
        QPointer<QVMarketChartCard> self(this);
        // A zero timer fires only after control is back in the event loop, hence after the
        // setStockItem and reloadData calls below.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->m_klineView->setChartViewType(self->m_chartType);
        });
    }
    m_klineView->setStockItem(item ? *item : QVStockItem());
    m_klineView->reloadData();
}

void QVMarketChartCard::_updateStockNameShow()
{
    QString name;
    // Without an item, or when the data centre has no model for its code, the name field is
    // emptied.
    if (m_item)
        if (const auto model = QVDataCenter::shareInstance().getStockWithStockCode(m_item->securityCode()))
            name = model->name();
    m_titleTF->setText(name);
}

void QVMarketChartCard::_stockRemarkNameNotify(const QVariant& object)
{
    const QString code = object.typeId() == QMetaType::QString ? object.toString() : QString();
    // A card showing one code ignores a remark for another; an empty code passes this test and
    // refreshes the name whatever is shown.
    if (!code.isEmpty() && (!m_item || code != m_item->securityCode()))
        return;
    _updateStockNameShow();
}

// ---------------------------------------------------------------- the time-sharing card

QVMarketFenshiView* QVMarketFenshiView::marketFenshiView(QWidget* parent)
{
    return new QVMarketFenshiView(parent);
}

QVMarketFenshiView::QVMarketFenshiView(QWidget* parent) : QVMarketChartCard(0, "分时图", false, parent)
{
    setObjectName(QStringLiteral("marketFenshiView"));
}
