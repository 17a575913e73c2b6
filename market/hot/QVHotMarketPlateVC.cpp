/*
 * Puts a tab strip over a grid of board tiles and ties both to one request object. A tab click is
 * passed to that object, and its boardsChanged callback brings the lists back to the tiles when
 * their kind fits the tab on screen. Tile clicks and the more button leave through the optional
 * callbacks of HotMarketServices. The child widgets exist only after viewDidLoad(), run by the
 * first show or earlier by a caller, so layout waits for m_loaded. Panels of market type 0 also
 * watch for permission changes while shown.
 */
#include "market/hot/QVHotMarketPlateVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockItem.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/model/QVHotMarketServices.h"
#include "proto/envelope.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <cmath>

namespace {
qv::ThemeColor plateNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }
} // namespace

QVHotMarketPlateVC::QVHotMarketPlateVC(qint64 marketType, QWidget* parent)
    : QWidget(parent), m_requests(std::make_unique<QVHotBoardRequests>(marketType))
{
    m_requests->boardsChanged = [this](int requestType, const QVHotBoardRequests::Boards& boards) {
        // Tiles show the kind of the tab on screen: a late answer of the other kind only keeps
        // its list.
        const int kindOfTab = curentIndex() == 0 ? HqPublicQueryBlockIndustryRequestMsgType
                                                 : HqPublicQueryBlockConceptRequestMsgType;
        if (requestType == kindOfTab)
            configTiles(boards);
    };
}

QVHotMarketPlateVC::~QVHotMarketPlateVC()
{
    // The permission observer captures this, so none may outlive the panel, even when it goes
    // without a hide event.
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void QVHotMarketPlateVC::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_topView = new QVBaseView(this);
    m_topView->setBackgroundColor(plateNamed("kTheme_kmain_bg2"));
    m_marginLineView = new QVBaseView(this);
    m_marginLineView->setBackgroundColor(plateNamed("kTheme_f_main"));
    QFont font = this->font();
    qv::setFontPixels(font, 12);
    m_tabView = new QVHotMarketTabView({QVLocalizedString("行业"), QVLocalizedString("概念")}, font,
                                       plateNamed("kTheme_t_main"), plateNamed("kTheme_t_focus2"),
                                       plateNamed("kTheme_kmain_bg2"), plateNamed("kTheme_btnc_tabSelBg"), this,
                                       kTitleHeight, 16, m_topView);
    m_moreBtn = new QVButton(QString(), qv::commonImage(QStringLiteral("QVMarket_arrow")), false, m_topView);
    m_moreBtn->setHoverImage(qv::commonImage(QStringLiteral("QVMarket_arrow")));
    m_moreBtn->addTarget(this, [this](QVButton*) { moreBtnClick(); });
    auto* bottom = new QVBaseView(this);
    bottom->setBackgroundColor(plateNamed("kTheme_kmain_bg"));
    m_bottomView = bottom;
    m_halfHorizontalLine = new QVBaseView(m_bottomView);
    m_halfHorizontalLine->setBackgroundColor(plateNamed("kTheme_l_grid"));
    // The index ties things together: tile i shows boards[i] and stands in column i % 3, row i /
    // 3.
    for (int i = 0; i < QVHotBoardRequests::kTileCount; ++i) {
        QVHotMarketPlateSubView* tile = QVHotMarketPlateSubView::plateSubView(marketType(), m_bottomView);
        tile->setDelegate(this);
        tile->setIdentifierTag(i);
        m_tiles.append(tile);
    }
    // The tiles were created after the line and so lie above it; without the raise they would
    // cover it.
    m_halfHorizontalLine->raise();
    // Made while the panel may be coming on screen: shown explicitly.
    for (QWidget* w : {static_cast<QWidget*>(m_topView), static_cast<QWidget*>(m_marginLineView),
                       static_cast<QWidget*>(m_tabView), static_cast<QWidget*>(m_moreBtn), m_bottomView,
                       static_cast<QWidget*>(m_halfHorizontalLine)})
        w->show();
    for (QVHotMarketPlateSubView* tile : m_tiles)
        tile->show();
    m_requests->requestBlockData();
    // A default QSize is -1 by -1, which no widget has, so updateUI() gets past its size check and
    // places the new tiles.
    m_currentSize = QSize();
    updateUI();
}

void QVHotMarketPlateVC::configTiles(const QVHotBoardRequests::Boards& boards)
{
    // Six tiles take the first six boards; a reply with fewer leaves them as they are.
    if (boards.size() < m_tiles.size())
        return;
    // Boards beyond the last tile are ignored. Before viewDidLoad() there are no tiles and an
    // answer changes nothing here.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setModel(boards[i]);
}

void QVHotMarketPlateVC::widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView*, int index)
{
    m_requests->selectTab(index);
}

void QVHotMarketPlateVC::hotMarketPlateSubVcDidSelectedItem(QVHotMarketPlateSubView*, const QVStockItem& item)
{
    // With no callback set the click does nothing. The list type follows the tab on show and
    // travels as a decimal string.
    if (const auto& select = qv::HotMarketServices::current().selectViewWithMarketType)
        select(m_requests->marketTab(), QString::number(m_requests->boardListType(curentIndex())),
               QVariant::fromValue(item));
}

void QVHotMarketPlateVC::moreBtnClick()
{
    const qint64 listType = m_requests->boardListType(curentIndex());
    const auto& services = qv::HotMarketServices::current();
    // The reload with its sort key goes out before the page is selected. The two callbacks are
    // tested separately, so either may be missing.
    if (services.reloadTableData)
        services.reloadTableData(listType, QStringLiteral("highAndLowLimited"), 1);
    // An item with empty fields is sent, since the button stands for the list and not for one
    // board.
    if (services.selectViewWithMarketType)
        services.selectViewWithMarketType(m_requests->marketTab(), QString::number(listType),
                                          QVariant::fromValue(QVStockItem::itemWithCode(QString(), QString(), QString())));
}

void QVHotMarketPlateVC::updateMoreButton()
{
    // Other market types leave the button as built. It is null until the panel is loaded.
    if (m_moreBtn && marketType() == 0)
        m_moreBtn->setVisible(UserModel::currentUser().canReadLv2());
}

void QVHotMarketPlateVC::updateUI()
{
    // A resize can come before the first show, when the child pointers are still null.
    if (!m_loaded)
        return;
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTitleHeight);
    m_tabView->setGeometry(0, 0, std::max(0, w - 20), kTitleHeight);
    m_moreBtn->setGeometry(w - 20, 4, 16, 16);
    m_marginLineView->setGeometry(0, kTitleHeight - 1, w, 1);
    m_bottomView->setGeometry(0, kTitleHeight, w, std::max(0, h - kTitleHeight));
    // The strip and containers are placed on every call, the tiles only when the size has changed.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    const double tileW = w / 3.0;
    const double tileH = (h - kTitleHeight) * 0.5;
    for (int i = 0; i < m_tiles.size(); ++i) {
        // Row 0 above row 1 (the rows count downwards here).
        const int x = int(std::round((i % 3) * tileW));
        const int y = int(std::round((i / 3) * tileH));
        // The width is the difference of two rounded edges, so neighbours meet without gaps: a
        // panel 100 wide has edges 0, 33, 67 and 100 and tiles 33, 34 and 33 wide.
        m_tiles[i]->setGeometry(x, y, int(std::round((i % 3 + 1) * tileW)) - x, int(std::round(tileH)));
        m_tiles[i]->setDrawRightLine(true);
    }
    // Rounded like the y of the second row, so the line runs along the top edge of those tiles.
    m_halfHorizontalLine->setGeometry(0, int(std::round(tileH)), w, 1);
}

void QVHotMarketPlateVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateUI();
}

void QVHotMarketPlateVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded)
        viewDidLoad();
    if (marketType() != 0)
        return;
    updateMoreButton();
    auto& centre = QVNotificationCenter::defaultCenter();
    // Removing first keeps a single registration if show events come without a hide between them.
    centre.removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
        // Only the lowest bit counts: 1 and 3 update the button, 2 does not.
        if (n.userInfo.value(QVMarketPermission::kObjectKey).toInt() & 1)
            updateMoreButton();
    });
}

void QVHotMarketPlateVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Changes made while hidden are not followed; the next showEvent() reads the right afresh.
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
}
