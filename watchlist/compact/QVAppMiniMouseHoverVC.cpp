/*
 * Draws the quote card for one stock: title bar with chart tabs, chart below and, on variant 1,
 * the column of pairs. setItem() builds the title through titleFor() and fitTitle(), then hands
 * the stock to the chart; a tab choice comes back through segmentViewDidSelectIndex() and switches
 * the chart type. layoutParts() places the parts by hand and fits the title again after every
 * resize. Collapsing goes through _updateExpandState(), which derives the visible parts from
 * m_showContent and then tells the host. Pointer entry and exit go to the host through
 * hoverInOutBlock.
 */
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"

#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "core/theme/QVAppFont.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

const QString kHoverDashes = QStringLiteral("--");

QColor hoverSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Gives null when the user's cache is absent or of another type, so the caller has to check it.
QVStockRemarkCache* hoverRemarkCache()
{
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}

// The colour name is kept as a bare pointer for later theme changes, so it must be a string
// literal or something else that outlives the label.
QLabel* hoverLabel(QWidget* parent, const char* colour, int size)
{
    auto* l = new QLabel(parent);
    QFont f = l->font();
    qv::setFontPixels(f, size);
    l->setFont(f);
    // Drawn in WindowText whatever the background role it inherits (a scrolling area's Base
    // would make it draw in the unset Text colour).
    l->setForegroundRole(QPalette::WindowText);
    const auto dress = [l, colour] {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, hoverSkin(colour));
        l->setPalette(p);
    };
    dress();
    qv::followTheme(l, dress);
    return l;
}

} // namespace

// Just the flag changes here. The delegated constructor has already set up the parts as expanded
// and _updateExpandState() is not run again, so the chart stays visible.
QVAppMiniMouseHoverVC::QVAppMiniMouseHoverVC(QWidget* parent) : QVAppMiniMouseHoverVC(0, parent)
{
    // The plain card: neither shown nor collapsible by the flags (it never collapses).
    m_showContent = false;
}

// The order of creation matters: the chart must exist before a tab is selected, because a
// triggered selection can reach segmentViewDidSelectIndex(), which uses m_klineView. The expand
// button must exist before _updateExpandState() reads its checked state.
QVAppMiniMouseHoverVC::QVAppMiniMouseHoverVC(int hoverType, QWidget* parent)
    : QWidget(parent), m_hoverType(hoverType), m_showContent(true)
{
    setObjectName(QStringLiteral("QVAppMiniMouseHoverVC"));
    setMouseTracking(true);
    auto* top = new QVBaseView(this);
    top->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_subtitle_bg")));
    m_topView = top;
    m_nameLabel = hoverLabel(m_topView, "kTheme_t_main", 12);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    auto* line = new QVBaseView(this);
    line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_lineView = line;
    m_bottomView = new QWidget(this);
    auto* pairs = new QVBaseView(this);
    pairs->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_leftBtmView = pairs;
    auto* vline = new QVBaseView(this);
    vline->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_verticalLine = vline;
    for (size_t i = 0; i < 4; ++i) {
        m_tips[i] = hoverLabel(m_leftBtmView, "kTheme_t_explain", 10);
        m_values[i] = hoverLabel(m_leftBtmView, "kTheme_t_main", 12);
        m_tips[i]->setText(kHoverDashes);
        m_values[i]->setText(kHoverDashes);
    }
    // Only the card with pairs keeps its pair column.
    m_leftBtmView->setVisible(m_hoverType == 1);
    m_verticalLine->setVisible(m_hoverType == 1);
    // The compact market-card form of the chart module, time-sharing first, with volume.
    m_klineView = new KlineTimeChartSwitchView(QVStockItem(), 0, false, true, 1, m_bottomView);
    m_klineView->setAllowCrossCurveLine(true);

    // The chart tabs in the title bar.
    QVSegmentView::Style style;
    QFont tabFont;
    qv::setFontPixels(tabFont, 12);
    style.font = tabFont;
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"));
    style.backgroundColor = QColor(Qt::transparent);
    style.selectBackgroundColor = QColor(Qt::transparent);
    style.borderWidth = 1;
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_bg"));
    style.isAdaptiveSize = true;
    style.superViewSize = QSizeF(200, 20);
    style.marginWidth = 16;
    m_tabView = new QVSegmentView({QVLocalizedString("分时"), QVLocalizedString("日K")}, style, this, m_topView);
    m_tabView->setObjectName(QStringLiteral("hoverTabView"));
    selectTabMenuFor(0, true);

    // The expand button, shown only while the card may be collapsed.
    m_btnExpand = new QToolButton(m_topView);
    m_btnExpand->setObjectName(QStringLiteral("btnExpand"));
    m_btnExpand->setCheckable(true);
    m_btnExpand->setChecked(m_showContent);
    m_btnExpand->setAutoRaise(true);
    m_btnExpand->setFocusPolicy(Qt::NoFocus);
    m_btnExpand->setIconSize(QSize(12, 12));
    m_btnExpand->setToolTip(QVLocalizedString("展开/收起"));
    // Hidden explicitly, so that showing the card does not bring the button up with the other
    // children; setAllowFlex() reveals it.
    m_btnExpand->setVisible(false);
    connect(m_btnExpand, &QToolButton::clicked, this, [this] { btnExpandAction(); });
    // expandBlock is still empty at this point, so the initial state is applied without being
    // reported to a host.
    _updateExpandState();
    layoutParts();
}

QVAppMiniMouseHoverVC::~QVAppMiniMouseHoverVC() = default;

// Builds "name code", for example "ABC 00001". With localizedType 2 the name comes from the cached
// stock's English name when there is one. With remarks revealed it is instead the first non-empty
// of remark, the stock's own name and dashes.
QString QVAppMiniMouseHoverVC::titleFor(const QVStockItem& stock) const
{
    QString name = stock.name();
    if (QVClientConfig::shareClientConfig().localizedType() == 2) {
        if (const auto cached = QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode());
            cached && !cached->enName().isEmpty())
            name = cached->enName();
    }
    if (m_revealStockRemarkName) {
        QString remark;
        if (QVStockRemarkCache* cache = hoverRemarkCache())
            remark = cache->stockRemarkName(stock.securityCode());
        name = !remark.isEmpty() ? remark : !stock.name().isEmpty() ? stock.name() : kHoverDashes;
    }
    // US options show the name alone, which later leaves m_titleCode empty and lets the whole
    // title be shortened.
    if (CommonTools::isUSOptionTypeStockType(int(stock.marketType()), int(stock.stockType())))
        return name;
    return QStringLiteral("%1 %2").arg(name, stock.securityCode());
}

void QVAppMiniMouseHoverVC::setItem(const QVStockItem& stock)
{
    // An empty code, or the code already held, keeps the current item and title. The title is
    // therefore not rebuilt for the same stock, even if the remark setting has changed in between.
    if (!stock.securityCode().isEmpty() && stock.securityCode() != m_item.securityCode()) {
        m_item = QVStockItem::itemWithItem(stock);
        m_item.setMarketType(stock.marketType());
        m_item.setStockType(stock.stockType());
        if (m_hoverType != 2) {
            m_title = titleFor(stock);
            // The code is remembered only when the title really ends in it: "ABC 00001" gives
            // "00001", a title without the code gives an empty string.
            m_titleCode = m_title.endsWith(QLatin1Char(' ') + stock.securityCode()) ? stock.securityCode() : QString();
            m_nameLabel->setToolTip(m_title);
            fitTitle();
        }
    }
    // Outside the code check on purpose of refreshing: showing the same stock again still reloads
    // its chart.
    m_klineView->setStockItem(stock);
    m_klineView->reloadData();
    ++m_chartReloads;
}

// Works from m_title, not from the label's present text, so a shortened name comes back in full
// when the label grows. Before the first stock there is no title and nothing to do.
void QVAppMiniMouseHoverVC::fitTitle()
{
    if (m_title.isEmpty())
        return;
    const QFontMetrics fm = m_nameLabel->fontMetrics();
    const int room = m_nameLabel->width();
    if (fm.horizontalAdvance(m_title) <= room) {
        m_nameLabel->setText(m_title);
        return;
    }
    if (m_titleCode.isEmpty()) {
        m_nameLabel->setText(fm.elidedText(m_title, Qt::ElideRight, room));
        return;
    }
    const QString tail = QLatin1Char(' ') + m_titleCode;
    const QString name = m_title.chopped(tail.size());
    // With 100 points of room and a tail 40 wide, the name is shortened to 60 and the code follows
    // whole. If the tail alone is wider than the room, the name's share is held at 0 instead of
    // going negative.
    m_nameLabel->setText(fm.elidedText(name, Qt::ElideRight, qMax(0, room - fm.horizontalAdvance(tail))) + tail);
}

void QVAppMiniMouseHoverVC::selectTabMenuFor(qint64 chartType, bool trigger)
{
    m_tabView->selectSegment(menuIdxForChart(chartType), trigger);
}

// The type is compared first, so picking the tab of the chart already shown does not set it again.
void QVAppMiniMouseHoverVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    const qint64 type = chartTypeForMenuIdx(index);
    if (m_klineView->chartViewType() != type)
        m_klineView->setChartViewType(type);
}

// The trailing gap has to change before layoutParts(), which reads it to place the tabs and the
// title. Withdrawing the permission also expands the card, since a collapsed one would have no
// button left to open it.
void QVAppMiniMouseHoverVC::setAllowFlex(bool allow)
{
    if (allow == m_allowFlex)
        return;
    m_allowFlex = allow;
    m_btnExpand->setVisible(allow);
    m_tabTrailing = allow ? kTabTrailingFlex : kTabTrailing;
    layoutParts();
    if (!allow)
        setShowContent(true);
}

void QVAppMiniMouseHoverVC::setShowContent(bool show)
{
    if (show == m_showContent)
        return;
    m_showContent = show;
    // setChecked() does not emit clicked, so this keeps the button in step without running
    // btnExpandAction() as well.
    m_btnExpand->setChecked(show);
    _updateExpandState();
}

// A checkable button toggles before it emits clicked, so its checked state is already the one
// wanted.
void QVAppMiniMouseHoverVC::btnExpandAction()
{
    m_showContent = m_btnExpand->isChecked();
    _updateExpandState();
}

void QVAppMiniMouseHoverVC::_updateExpandState()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    m_btnExpand->setIcon(skin.commonImageForName(m_btnExpand->isChecked() ? QStringLiteral("QVPanel_arrow_up")
                                                                           : QStringLiteral("QVPanel_arrow_down")));
    // The pair column needs both variant 1 and an expanded card; otherwise expanding variant 0
    // would uncover an empty column.
    const bool collapsed = !m_showContent;
    m_bottomView->setVisible(!collapsed);
    m_leftBtmView->setVisible(m_hoverType == 1 && !collapsed);
    m_verticalLine->setVisible(m_hoverType == 1 && !collapsed);
    // Told last, when the parts already have their new visibility, so the host can resize the card
    // from here.
    if (expandBlock)
        expandBlock(m_showContent);
}

// Keeps 3 points spare: in a label 84 wide, text of 81 or more at size 12 gets 11, text of 80
// keeps 12. It steps down once at most, so very long text may still not fit.
int QVAppMiniMouseHoverVC::fittedFontSize(const QString& text, int labelWidth, int defaultSize)
{
    QFont f;
    qv::setFontPixels(f, defaultSize);
    return QFontMetrics(f).horizontalAdvance(text) >= labelWidth - 3 ? defaultSize - 1 : defaultSize;
}

void QVAppMiniMouseHoverVC::updateTips(const QString& tip1, const QString& value1, const QString& tip2,
                                       const QString& value2, const QString& tip3, const QString& value3,
                                       const QString& tip4, const QString& value4)
{
    // A null string counts as absent, while an empty one that is not null stays blank in the first
    // two pairs.
    const auto absent = [](const QString& t) { return t.isNull() ? kHoverDashes : t; };
    const auto empty = [](const QString& t) { return t.isEmpty() ? kHoverDashes : t; };
    const std::array<QString, 4> tips{absent(tip1), absent(tip2), empty(tip3), empty(tip4)};
    const std::array<QString, 4> values{absent(value1), absent(value2), empty(value3), empty(value4)};
    for (size_t i = 0; i < 4; ++i) {
        m_tips[i]->setText(tips[i]);
        m_values[i]->setText(values[i]);
        for (auto [label, size] : {std::pair{m_tips[i], 10}, std::pair{m_values[i], 12}}) {
            QFont f = label->font();
            // Sized from the default each time, so a label made smaller for a long value returns
            // to full size for a short one. The label width is fixed by the column at 96 - 12 =
            // 84, so resizing the card needs no new fit.
            qv::setFontPixels(f, fittedFontSize(label->text(), label->width(), size));
            label->setFont(f);
        }
    }
}

void QVAppMiniMouseHoverVC::pointerLeftAt(const QPoint& globalPos)
{
    // The point is in screen coordinates, so the card's rectangle is moved there before the test.
    const QRect screenRect(mapToGlobal(QPoint(0, 0)), size());
    if (screenRect.contains(globalPos))
        return;
    if (hoverInOutBlock)
        hoverInOutBlock(false);
}

void QVAppMiniMouseHoverVC::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (hoverInOutBlock)
        hoverInOutBlock(true);
}

void QVAppMiniMouseHoverVC::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A Leave event carries no position, so the cursor is asked for it.
    pointerLeftAt(QCursor::pos());
}

void QVAppMiniMouseHoverVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), hoverSkin("kTheme_kmain_bg"));
}

void QVAppMiniMouseHoverVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVAppMiniMouseHoverVC::layoutParts()
{
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTitleHeight);
    // The tabs: 90 x 20, their centre 2 points below the bar's centre, their trailing edge
    // 6 points (20 with the expand button) inside the bar's.
    // A longer wording than the Chinese one (English "Intraday") widens them leftwards.
    int tabWidth = kTabWidth;
    // right() is left + width - 1, hence the + 1: a last tab ending at right 103 makes the switch
    // 104 wide instead of 90.
    if (const QVButton* last = m_tabView ? m_tabView->buttonWithIndex(1) : nullptr)
        tabWidth = std::max(tabWidth, last->geometry().right() + 1);
    // In a card 300 wide with tabs of 90, this gives 300 - 6 - 90 = 204, or 190 with the expand
    // button, which then sits at 282 to 298.
    const int tabX = w - m_tabTrailing - tabWidth;
    const int tabY = kTitleHeight / 2 + 2 - kTabHeight / 2;
    if (m_tabView)
        m_tabView->setGeometry(tabX, tabY, tabWidth, kTabHeight);
    if (m_btnExpand)
        m_btnExpand->setGeometry(w - 18, (kTitleHeight - 16) / 2, 16, 16);
    // The title starts at 8 and ends 4 points before the tabs: with tabX 204 it is 192 wide. A
    // very narrow card gives it width 0.
    m_nameLabel->setGeometry(8, 0, qMax(0, tabX - 12), kTitleHeight);
    fitTitle();
    m_lineView->setGeometry(0, kTitleHeight, w, 1);
    const int left = m_hoverType == 1 ? kPairColumnWidth : 0;
    const int top = kTitleHeight + 1;
    m_leftBtmView->setGeometry(0, top, kPairColumnWidth, h - top);
    m_verticalLine->setGeometry(kPairColumnWidth, top, 1, h - top);
    // A quarter of the height below the title bar per pair, at least 1. In a card 177 high, 152
    // remain and each pair gets 38: caption in the upper half, value in the lower.
    const int pairHeight = qMax(1, (h - top) / 4);
    for (int i = 0; i < 4; ++i) {
        m_tips[size_t(i)]->setGeometry(6, i * pairHeight + 2, kPairColumnWidth - 12, pairHeight / 2);
        m_values[size_t(i)]->setGeometry(6, i * pairHeight + pairHeight / 2, kPairColumnWidth - 12, pairHeight / 2);
    }
    // With the pair column the chart starts at 97, past the column and its 1-point line; without
    // it, at 0 over the full width.
    m_bottomView->setGeometry(left + (left ? 1 : 0), top, w - left - (left ? 1 : 0), h - top);
    m_klineView->setGeometry(0, 0, m_bottomView->width(), m_bottomView->height());
}
