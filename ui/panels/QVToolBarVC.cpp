/*
 * Builds the palette from which panel modules are created: a category strip, a column of markets
 * for two of the categories, and a grid of tiles. Choosing a category refills m_leftDataArray and
 * then both lists; choosing a market changes m_selectRow and refills the lists from the same
 * names. Each reloadData works out the tiles from m_currentIndex, m_selectRow, m_leftDataArray and
 * the user's current permissions, so the first three must agree before it runs. A tile click
 * records a usage event and hands the module type to the delegate.
 */
#include "ui/panels/QVToolBarVC.h"

#include <QEnterEvent>

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/session/UserModel.h"
#include "ui/panels/PanelServices.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace {

// The name is a key that is translated when the tile is built, and it is not unique: types 52, 55
// and 58 share one. Look tiles up by type.
struct PaletteTile {
    int type;
    const char* name;
    const char* image;
    const char* event; // null: no usage event
};

// The order here does not affect the grid, which follows currentSources. A type returned there
// needs a row here, or its tile shows the "sys name" caption.
const QList<PaletteTile>& paletteTiles()
{
    static const QList<PaletteTile> tiles = {
        {2, "报价", "QVPanel_module2", "Panel_Quotation_Quotation"},
        {1, "走势图", "QVPanel_module1", "Panel_Quotation_Chart"},
        {0, "自选", "QVPanel_module0", "Panel_Selected"},
        {52, "行业", "QVPanel_module9", "Panel_HK_Industry"},
        {53, "概念", "QVPanel_module10", "Panel_HK_Concept"},
        {54, "综合榜", "QVPanel_module11", "Panel_HK_ComprehensiveList"},
        {55, "行业", "QVPanel_module9", "Panel_US_Industry"},
        {56, "概念", "QVPanel_module10", "Panel_US_Concept"},
        {57, "综合榜", "QVPanel_module11", "Panel_US_ComprehensiveList"},
        {58, "行业", "QVPanel_module9", "Panel_A_Industry"},
        {59, "概念", "QVPanel_module10", "Panel_A_Concept"},
        {60, "综合榜", "QVPanel_module11", "Panel_A_ComprehensiveList"},
        {61, "综合榜", "QVPanel_module11", "Panel_Warrant_ComprehensiveList"},
        {3, "交易", "QVPanel_module3", "Panel_HK_trade"},
        {4, "账户", "QVPanel_module4", "Panel_HK_account"},
        {5, "持仓", "QVPanel_module5", "Panel_HK_position"},
        {6, "订单", "QVPanel_module6", "Panel_HK_orders"},
        {7, "交易", "QVPanel_module3", "Panel_US_trade"},
        {8, "账户", "QVPanel_module4", "Panel_US_account"},
        {9, "持仓", "QVPanel_module5", "Panel_US_position"},
        {10, "订单", "QVPanel_module6", "Panel_US_orders"},
        {35, "交易", "QVPanel_module3", "Panel_A_trade"},
        {36, "账户", "QVPanel_module4", "Panel_A_account"},
        {37, "持仓", "QVPanel_module5", "Panel_A_position"},
        {38, "订单", "QVPanel_module6", "Panel_A_orders"},
        {31, "交易", "QVPanel_module3", nullptr},
        {39, "高级交易", "QVPanel_module14", "Panel_Future_AdvTrade"},
        {32, "账户", "QVPanel_module4", nullptr},
        {33, "持仓", "QVPanel_module5", nullptr},
        {34, "订单", "QVPanel_module6", nullptr},
        {102, "小时钟", "QVPanel_module7", "Panel_Tool_Clock"},
        {103, "智能盯盘", "QVPanel_module8", "Panel_Tool_Supervisor"},
        {104, "相关性分析", "QVPanel_module12", "Panel_Tool_Correlation"},
        {105, "期权计算器", "QVPanel_module13", "Panel_Tool_Calculator"},
    };
    return tiles;
}

// The pointer refers into a constant static list and stays valid. An unlisted type gives null,
// which callers have to handle.
const PaletteTile* tileOf(int type)
{
    for (const PaletteTile& t : paletteTiles())
        if (t.type == type)
            return &t;
    return nullptr;
}

bool usOpen()
{
    return UserModel::currentUser().usStockStatus() == u"2";
}

// Permission and account status must both hold: an opened account without the market permission
// counts as not open.
bool aShareOpen()
{
    UserModel& u = UserModel::currentUser();
    return u.marketPermission().ASharePermission && u.agtStockStatus() == u"2";
}

// Decides both whether the futures row is listed and whether it may be chosen, so the two stay in
// step when the account changes in between.
bool futuresOpen()
{
    UserModel& u = UserModel::currentUser();
    return u.whiteList().supportSpTrade && u.hkFuturesStockStatus() == u"2";
}

// While this is false the trading category lists no markets, and currentSources falls back to the
// tiles 3 to 6.
bool securitiesOpen()
{
    return UserModel::currentUser().status() == u"6";
}

// A tile picture: the skin's, else the generic one, else a drawn square with the caption's first
// character.
QPixmap tilePicture(const QString& name, const QString& caption)
{
    QPixmap p = qv::commonImage(name);
    if (p.isNull())
        p = qv::skinImage(name);
    if (p.isNull())
        p = qv::skinImage(QStringLiteral("QVStock_config"));
    if (!p.isNull())
        return p;
    // Drawn at the grid's 40 by 40 icon size; the square is inset by 1 so that its outline is not
    // cut off. The caption "sys name" would show as "s".
    QPixmap drawn(40, 40);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setPen(qv::skinColor(QStringLiteral("kTheme_t_main")));
    painter.drawRect(QRectF(1, 1, 38, 38));
    painter.drawText(drawn.rect(), Qt::AlignCenter, caption.left(1));
    return drawn;
}

// A source row: the list's grid colour, the page background while chosen or under the pointer;
// the chosen row's name and its marker bar at the left edge in the highlight colour. Colours are
// read at every paint, so a skin switch repaints the rows in the new skin.
class SourceRowDelegate : public QStyledItemDelegate {
public:
    // The chosen row is asked for through a function at each paint, so the delegate follows
    // m_selectRow and not the list's own current row, which a press moves even when the choice is
    // then refused.
    SourceRowDelegate(std::function<int()> chosenRow, QObject* parent)
        : QStyledItemDelegate(parent), m_chosenRow(std::move(chosenRow))
    {
    }
    static constexpr int kMarkerWidth = 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool chosen = index.row() == m_chosenRow();
        const bool hovered = option.state & QStyle::State_MouseOver;
        painter->save();
        painter->fillRect(option.rect, qv::skinColor(chosen || hovered ? QStringLiteral("kTheme_kmain_bg")
                                                                       : QStringLiteral("kTheme_l_grid")));
        const QColor ink = qv::skinColor(chosen ? QStringLiteral("kTheme_btnc_h") : QStringLiteral("kTheme_t_main"));
        // A hovered row shares the chosen row's background, so only the ink and this bar tell them
        // apart. The bar covers the first 2 pixels, and the text area below starts after them.
        if (chosen)
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), kMarkerWidth, option.rect.height()), ink);
        painter->setPen(ink);
        painter->setFont(option.font);
        // A name wider than the narrow list ("A-share market") takes a second line.
        painter->drawText(option.rect.adjusted(kMarkerWidth, 0, 0, 0), Qt::AlignCenter | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    std::function<int()> m_chosenRow;
};

} // namespace

// Passes the strip's selection on to the palette. It holds a plain pointer to its owner, so it
// must not be called once the owner is being destroyed; the destructor sees to that.
class QVToolBarVC::CategoryDelegate : public QVSegmentViewDelegate {
public:
    explicit CategoryDelegate(QVToolBarVC* owner) : m_owner(owner) {}
    void segmentViewDidSelectIndex(QVSegmentView*, int index) override { m_owner->tabViewDidSelectIndex(index); }

private:
    QVToolBarVC* m_owner;
};

QVToolBarVC::QVToolBarVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVToolBarVC"));
    setUpUI();
}

QVToolBarVC::~QVToolBarVC()
{
    // The strip is a child widget and is destroyed only later, in QWidget's destructor. It is
    // detached first so that it does not keep a pointer to the deleted delegate.
    if (m_categories)
        m_categories->setDelegate(nullptr);
    delete m_categoryDelegate;
}

void QVToolBarVC::setUpUI()
{
    m_categoryDelegate = new CategoryDelegate(this);
    QVSegmentView::Style style;
    style.font = QFont(font().family());
    qv::setFontPixels(style.font, 12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_f_main"));
    m_categories = new QVSegmentView({QVLocalizedString("报价"), QVLocalizedString("列表"), QVLocalizedString("交易"),
                                      QVLocalizedString("工具")},
                                     style, m_categoryDelegate, this);

    m_sourceList = new QListWidget(this);
    m_sourceList->setObjectName(QStringLiteral("QVToolBarSources"));
    m_sourceList->setFrameShape(QFrame::NoFrame);
    m_sourceList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sourceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Together with WA_Hover this makes the viewport follow the pointer with no button held, which
    // the delegate's State_MouseOver background depends on.
    m_sourceList->setMouseTracking(true);
    m_sourceList->viewport()->setAttribute(Qt::WA_Hover);
    m_sourceList->setItemDelegate(new SourceRowDelegate([this] { return m_selectRow; }, m_sourceList));
    connect(m_sourceList, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        // The row is read before either call, because selectSourceRow can rebuild the list and
        // delete the item. The account question comes first; whether the row is accepted is
        // decided after it is answered.
        const int row = m_sourceList->row(item);
        sourceRowClicked(row);
        selectSourceRow(row);
    });

    m_tileGrid = new QListWidget(this);
    m_tileGrid->setObjectName(QStringLiteral("QVToolBarTiles"));
    m_tileGrid->setFrameShape(QFrame::NoFrame);
    m_tileGrid->setViewMode(QListView::IconMode);
    m_tileGrid->setMovement(QListView::Static);
    m_tileGrid->setResizeMode(QListView::Adjust);
    m_tileGrid->setGridSize(QSize(kTileSize, kTileSize));
    m_tileGrid->setIconSize(QSize(40, 40));
    m_tileGrid->setSpacing(0);
    // A caption too long for one line under the picture ("Correlation analysis") takes a second.
    m_tileGrid->setWordWrap(true);
    m_tileGrid->setSelectionMode(QAbstractItemView::NoSelection);
    // A clicked tile keeps no focus frame around its caption.
    m_tileGrid->setFocusPolicy(Qt::NoFocus);
    connect(m_tileGrid, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { tileClicked(item->data(Qt::UserRole).toInt(), 1); });

    applyColours();
    // A skin switch: the lists' backgrounds, then the rows and tiles with the new skin's
    // captions and pictures.
    qv::followTheme(this, [this] {
        applyColours();
        reloadData();
    });
    // leftDataArrayAdd leaves m_selectRow at -1 for this category and lays the lists out by
    // m_currentIndex, so the index is set before it and the row after it.
    m_currentIndex = 0;
    leftDataArrayAdd(0);
    m_selectRow = 0;
    m_categories->selectSegment(0, false);
    reloadData();
}

void QVToolBarVC::applyColours()
{
    // Palettes keep copies of the colours, so this runs again on each skin switch. The source rows
    // fill themselves in their delegate; the base colour shows in the space they leave free.
    for (QListWidget* list : {m_sourceList, m_tileGrid}) {
        QPalette lp = list->palette();
        const QColor base = qv::skinColor(list == m_sourceList ? QStringLiteral("kTheme_l_grid")
                                                                : QStringLiteral("kTheme_kmain_bg"));
        lp.setColor(QPalette::Base, base);
        lp.setColor(QPalette::Window, base);
        lp.setColor(QPalette::Text, qv::skinColor(QStringLiteral("kTheme_t_main")));
        lp.setColor(QPalette::Highlight, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        lp.setColor(QPalette::HighlightedText, qv::skinColor(QStringLiteral("kTheme_btnc_h")));
        list->setPalette(lp);
        list->viewport()->update();
    }
}

void QVToolBarVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    // The line under the category strip.
    p.fillRect(QRect(0, kStripHeight, width(), 1), qv::skinColor(QStringLiteral("kTheme_f_main")));
}

// Rebuilds the market names for a category and chooses the first row, or -1 when the category has
// no markets. m_currentIndex must already hold the new category, since layoutLists reads it to
// show or hide the source list.
void QVToolBarVC::leftDataArrayAdd(int category)
{
    m_leftDataArray.clear();
    m_selectRow = -1;
    UserModel& u = UserModel::currentUser();
    const bool aPermission = u.marketPermission().ASharePermission;
    if (category == 1) {
        m_selectRow = 0;
        m_leftDataArray << QVLocalizedString("通用") << QVLocalizedString("港股市场") << QVLocalizedString("美股市场");
        // An optional row shifts those after it: "窝轮" is row 4 with the A-share permission and row
        // 3 without. That is why currentSources identifies the later rows by name.
        if (aPermission)
            m_leftDataArray << QVLocalizedString("A股市场");
        m_leftDataArray << QVLocalizedString("窝轮");
    } else if (category == 2) {
        m_selectRow = 0;
        // Without an open securities account the list stays empty although m_selectRow is 0, so
        // users of m_selectRow check it against the list's size.
        if (securitiesOpen()) {
            m_leftDataArray << QVLocalizedString("港股市场") << QVLocalizedString("美股市场");
            if (aPermission)
                m_leftDataArray << QVLocalizedString("A股市场");
            if (futuresOpen())
                m_leftDataArray << QVLocalizedString("期货");
        }
    }
    layoutLists();
}

void QVToolBarVC::layoutLists()
{
    const bool hasSources = m_currentIndex == 1 || m_currentIndex == 2;
    // One pixel is left free for the line that paintEvent draws under the strip.
    const int top = kStripHeight + 1;
    const int sourceWidth = hasSources ? kSourceWidth : 0;
    const int gridLeft = hasSources ? 61 : 8;
    // One pixel wider than the palette on each side, so the strip's outer left and right edges are
    // clipped away.
    m_categories->setGeometry(-1, 0, width() + 2, kStripHeight);
    m_sourceList->setGeometry(0, top, sourceWidth, std::max(0, height() - top));
    m_sourceList->setVisible(hasSources);
    // The clamps keep sizes from going negative: at width 50 with sources shown, 50 - 61 would be
    // -11, and the grid gets width 0 instead.
    m_tileGrid->setGeometry(gridLeft, top, std::max(0, width() - gridLeft), std::max(0, height() - top));
}

void QVToolBarVC::tabViewDidSelectIndex(int index)
{
    // Set first, because both calls below read it.
    m_currentIndex = index;
    leftDataArrayAdd(index);
    reloadData();
}

// Gives the module types for the grid, in display order. Permissions are read anew at each call,
// so a refill alone picks up a change in them.
QList<int> QVToolBarVC::currentSources() const
{
    // A row outside the list yields an empty name, which matches none of the market names compared
    // below.
    const QString row = m_selectRow >= 0 && m_selectRow < m_leftDataArray.size() ? m_leftDataArray.at(m_selectRow)
                                                                                : QString();
    switch (m_currentIndex) {
    case 0:
        return {2, 1};
    case 1:
        if (m_selectRow == 0)
            return {0};
        // Rows 0 and 1 can be tested by position because leftDataArrayAdd puts them first
        // unconditionally. Without canReadLv2() only type 54 is offered here.
        if (m_selectRow == 1)
            return UserModel::currentUser().canReadLv2() ? QList<int>{52, 53, 54} : QList<int>{54};
        if (row == QVLocalizedString("美股市场"))
            return {55, 56, 57};
        if (row == QVLocalizedString("A股市场"))
            return {58, 59, 60};
        if (row == QVLocalizedString("窝轮"))
            return {61};
        return {};
    case 2:
        // Covers the first market and also the empty list of a user without an open securities
        // account, who still gets these four tiles.
        if (m_selectRow == 0 || m_leftDataArray.isEmpty())
            return {3, 4, 5, 6};
        if (row == QVLocalizedString("美股市场"))
            return {7, 8, 9, 10};
        // With the A-share permission this is row 2; without it, row 2 is the futures row if that
        // is listed, so the position alone would not do.
        if (row == QVLocalizedString("A股市场"))
            return {35, 36, 37, 38};
        if (row == QVLocalizedString("期货"))
            return {31, 39, 32, 33, 34};
        return {};
    case 3:
        if (UserModel::currentUser().whiteList().supportUSOption())
            return {102, 103, 104, 105};
        return {102, 103, 104};
    default:
        return {};
    }
}

// Builds what one tile shows. An unknown type still gets a caption and a picture, so the grid does
// not lose a tile over a gap in the table.
QVToolBarModel QVToolBarVC::currentSelectTabModel(int moduleType)
{
    QVToolBarModel m;
    m.cureatModuleType = moduleType;
    const PaletteTile* t = tileOf(moduleType);
    m.name = t ? QVLocalizedString(t->name) : QStringLiteral("sys name");
    m.img = tilePicture(t ? QString::fromLatin1(t->image) : QStringLiteral("QVStock_config"), m.name);
    return m;
}

// Empty both for an unknown type and for a tile without an event: 39 gives
// "Panel_Future_AdvTrade", 31 gives an empty key, and dataCollectWithKey then records nothing.
QString QVToolBarVC::usageEventKey(int moduleType)
{
    const PaletteTile* t = tileOf(moduleType);
    return t && t->event ? QString::fromLatin1(t->event) : QString();
}

void QVToolBarVC::dataCollectWithKey(int moduleType)
{
    const QString key = usageEventKey(moduleType);
    if (key.isEmpty())
        return;
    m_recorded.append(key);
    QVZHelper::defaultHelper().sa_trackWithActionName(key);
}

void QVToolBarVC::tileClicked(int moduleType, int clickCount)
{
    if (clickCount != 1)
        return;
    // The event is recorded whether or not a delegate is set, and before the module is created.
    dataCollectWithKey(moduleType);
    if (m_delegate)
        m_delegate->createDesignationVC(moduleType);
}

// Makes a market the chosen one and refills both lists. In the trading category a market whose
// account is not open is refused, and m_selectRow and the tiles stay as they were.
void QVToolBarVC::selectSourceRow(int row)
{
    if (row < 0 || row >= m_leftDataArray.size())
        return;
    if (m_currentIndex == 2 && securitiesOpen()) {
        const QString text = m_leftDataArray.at(row);
        // The states are read again here, since they may have changed after the list was built or
        // while the modal question was open. The first market is not tested, as securitiesOpen()
        // already covers it.
        if ((text == QVLocalizedString("美股市场") && !usOpen()) || (text == QVLocalizedString("A股市场") && !aShareOpen())
            || (text == QVLocalizedString("期货") && !futuresOpen())) {
            // Refused: the previous row stays chosen.
            if (m_selectRow >= 0 && m_selectRow < m_sourceList->count())
                m_sourceList->setCurrentRow(m_selectRow);
            return;
        }
    }
    m_selectRow = row;
    reloadData();
}

// Offers to open the account behind a trading market and leaves the choice of the row to
// selectSourceRow. The futures row has no such question; if it is no longer open, selectSourceRow
// simply refuses it.
void QVToolBarVC::sourceRowClicked(int row)
{
    if (m_currentIndex != 2 || !securitiesOpen() || row < 0 || row >= m_leftDataArray.size())
        return;
    const QString text = m_leftDataArray.at(row);
    UserModel& u = UserModel::currentUser();
    if (text == QVLocalizedString("美股市场") && u.usStockStatus() != u"2")
        qv::PanelServices::guideToOpenAccountTradeType(this, 2);
    else if (text == QVLocalizedString("A股市场") && u.agtStockStatus() != u"2")
        qv::PanelServices::guideToOpenAccountTradeType(this, 1);
}

// Refills both lists from the current state without rebuilding m_leftDataArray, so a change in
// which markets exist shows only after leftDataArrayAdd has run again. Existing items are deleted;
// keep no item pointer across this call.
void QVToolBarVC::reloadData()
{
    m_filling = true;
    m_sourceList->clear();
    for (int i = 0; i < m_leftDataArray.size(); ++i) {
        auto* item = new QListWidgetItem(m_leftDataArray.at(i), m_sourceList);
        item->setSizeHint(QSize(kSourceWidth, kRowHeight));
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(qv::skinColor(i == m_selectRow ? QStringLiteral("kTheme_btnc_h") : QStringLiteral("kTheme_t_main")));
    }
    // Clearing the list lost its current row. Setting it does not emit itemPressed, so the refill
    // does not lead back into selectSourceRow.
    if (m_selectRow >= 0 && m_selectRow < m_sourceList->count())
        m_sourceList->setCurrentRow(m_selectRow);
    m_tileGrid->clear();
    for (int type : currentSources()) {
        const QVToolBarModel m = currentSelectTabModel(type);
        auto* item = new QListWidgetItem(QIcon(m.img), m.name, m_tileGrid);
        // The click handler reads the module type back from this role; the caption could not
        // identify it, as several types share one.
        item->setData(Qt::UserRole, type);
        item->setForeground(qv::skinColor(QStringLiteral("kTheme_t_main")));
        item->setSizeHint(QSize(kTileSize, kTileSize));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    m_filling = false;
}

void QVToolBarVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Guards against registering twice if a show event arrives without a hide event in between.
    if (!m_observing) {
        m_observing = true;
        QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                const QVariant v = n.userInfo.value(QStringLiteral("object"));
                // Only a value with its lowest bit set refills the lists: 3 does, 2 does not, and
                // a missing value converts to 0 and is ignored.
                if (v.toLongLong() & 1)
                    reloadData();
            });
    }
    // Permission changes are not heard while hidden, so the lists are refilled on each show.
    reloadData();
}

void QVToolBarVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Registration lasts only while the palette is shown, and the flag lets the next show register
    // again.
    if (m_observing) {
        QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
        m_observing = false;
    }
}

void QVToolBarVC::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // window() returns this widget itself when the palette is top level; that case is left alone
    // here and in leaveEvent.
    QWidget* own = window();
    // Only a palette in a window of its own: inside another window it has nothing to take.
    if (own != this && own->parentWidget() && !own->isActiveWindow())
        own->activateWindow();
}

void QVToolBarVC::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    QWidget* own = window();
    // Undoes enterEvent by giving activation back to the window that owns the palette's window.
    // The parent may be a widget deep inside that window, hence parent->window(). Nothing happens
    // if another window has become active meanwhile or the parent is hidden.
    if (own != this && own->isActiveWindow())
        if (QWidget* parent = own->parentWidget(); parent && parent->isVisible())
            parent->window()->activateWindow();
}

void QVToolBarVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLists();
    // Remembered before the block runs, so a block that causes another resize event with the same
    // size does not call itself again.
    if (event->size() != m_currentSize) {
        m_currentSize = event->size();
        if (m_reSetSizeBlock)
            m_reSetSizeBlock();
    }
}
