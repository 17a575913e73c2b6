/*
 * Builds the information strip of a stock page: a row of tabs above one content area. The tab list
 * is computed from the security, the user's rights and a server answer, and when one of these
 * changes the whole row is made again while m_selectedType carries the choice over. A selection
 * arrives in tabViewDidSelectIndex, which hides the old page, makes or shows the new one and loads
 * it. Pages are made on first use and then kept. While the strip is collapsed no tab is marked and
 * _refreshData loads nothing, so expanding it has to select and load again.
 */
#include "quote/news/QVStockFast.h"

#include "core/common/QVZTools.h"

#include "data/security/QVStockModel.h"
#include "market/futures/QVFuturesTableController.h"
#include "analysis/options/chain/QVFastUSOptionsVC.h"
#include "analysis/warrant/fast/QVFastWarrantVC.h"

#include "core/base/QVLocalized.h"
#include "quote/QuoteTabStyle.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "models/quote/StockDetailServices.h"
#include "quote/model/StockFastTabs.h"
#include "quote/news/StockNewsView.h"
#include "quote/related/QVAffiliatedETFVC.h"
#include "quote/related/QVRelatedETFCompositedVC.h"
#include "analysis/notes/QVInvestmentNotesVC.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVMaketEmptyVc.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

QColor fastSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// This number goes into the request and into the name of the notification that brings its answer,
// so both must use the same constant.
constexpr int kRelatedEtfCheck = 10153;
const QString kWhiteListInnerTestNotification = QStringLiteral("KQVWhiteListQueryInnerTestNotification");
const QString kHqInitSuccessNotification = QStringLiteral("KQVNotificationHqInitSuccess");

QSizeF tipSize(const QString& text, int boxHeight)
{
    QFont f;
    qv::setFontPixels(f, 12);
    return QSizeF(QFontMetrics(f).horizontalAdvance(text) + 5, boxHeight > 0 ? 18 : 18);
}

} // namespace

QVStockFast::QVStockFast(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockFast"));
    // The state saved by the last expansion or collapse, needed before setUpUI decides whether a
    // tab is marked.
    m_expended = QVPreferenceManager::getPreferenceValueByKey(kInfoBarStateKey).toBool();
    m_tabBg = new QWidget(this);
    m_tabBg->setObjectName(QStringLiteral("tabBgView"));
    m_contentBg = new QWidget(this);
    m_contentBg->setObjectName(QStringLiteral("contentBgView"));
    const QString shrinkTip = QVLocalizedString("收起资讯栏");
    m_expandButton = new QVTipsButton(QRect(6, 5, 20, 20), QStringLiteral("QVStock_bottomShrink"), shrinkTip,
                                      tipSize(shrinkTip, 20), m_tabBg);
    m_expandButton->setObjectName(QStringLiteral("expandButton"));
    m_expandButton->setNeedHover(true);
    m_expandButton->setClickBlock([this](QVTipsButton*) { btnExpandAction(); });
    m_f10Button = new HoverButton(m_tabBg);
    m_f10Button->setObjectName(QStringLiteral("f10Button"));
    m_f10Button->setText(QStringLiteral("F10"));
    QFont f = m_f10Button->font();
    qv::setFontPixels(f, 14);
    m_f10Button->setFont(f);
    m_f10Button->setFlat(true);
    // Hidden until refresh knows whether the security's type has F10 data.
    m_f10Button->hide();
    connect(m_f10Button, &QPushButton::clicked, this, &QVStockFast::F10Action);
    m_f10Line = new QWidget(m_tabBg);
    m_f10Line->setAutoFillBackground(true);
    m_f10Line->hide();
    // Needs the F10 button and its line, so it comes after both are made.
    applySkin();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        applySkin();
        setUpUI();
    });
    setUpUI();
    QVNotificationCenter::defaultCenter().addObserver(this, kHqInitSuccessNotification, [this](const QVNotification&) {
        // A check sent before the quote connection was ready went nowhere: ask again while the
        // security shown has no answer.
        if (m_hasStock && !m_etfMarketTypes && qv::stockfast::sendsRelatedEtfCheck(m_stockItem.marketType()))
            reqCheckRelatedETf();
    });
    QVNotificationCenter::defaultCenter().addObserver(this, kWhiteListInnerTestNotification, [this](const QVNotification&) {
        // A US security gains the option tab when the white list now allows it.
        if (m_stockItem.marketType() == 2 && UserModel::currentUser().whiteList().supportUSOption())
            setUpUI();
    });
}

QVStockFast::~QVStockFast()
{
    // The observer blocks hold this object's bare pointer, so they must be gone before it is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    // Smart pointers own these pages while the content area is their Qt parent. Detaching them
    // leaves a single owner, so Qt's deletion of children cannot reach them as well.
    for (auto& v : m_news)
        if (v)
            v->setParent(nullptr);
    if (m_relatedETFVc)
        m_relatedETFVc->setParent(nullptr);
    if (m_relatedNewETFVc)
        m_relatedNewETFVc->setParent(nullptr);
    if (m_relatedFuturesVc)
        m_relatedFuturesVc->setParent(nullptr);
    if (m_futuresEmptyVc)
        m_futuresEmptyVc->setParent(nullptr);
    if (m_usOptionsVc)
        m_usOptionsVc->setParent(nullptr);
    if (m_warrantVc)
        m_warrantVc->setParent(nullptr);
}

QList<qint64> QVStockFast::types() const
{
    qv::stockfast::TabInputs in;
    in.marketType = m_stockItem.marketType();
    in.stockType = m_stockItem.stockType();
    in.securityCode = m_stockItem.securityCode();
    in.usOptionsAllowed = UserModel::currentUser().whiteList().supportUSOption();
    // Kept as an optional: no value means the server has not answered yet, an empty list means it
    // answered with no markets.
    in.etfMarketTypes = m_etfMarketTypes;
    in.supportRelatedFuturesList = m_supportRelatedFuturesList;
    // Before the first security both types are set to 0, so the tab list does not depend on what
    // an empty item reports.
    if (!m_hasStock)
        in.marketType = in.stockType = 0;
    return qv::stockfast::tabTypes(in);
}

// One title per type, in the order of types(). The rest of the class relies on this when it uses a
// type's position in that list as its tab index.
QStringList QVStockFast::tabTitles() const
{
    QStringList titles;
    for (qint64 t : types())
        titles << QVLocalizedString(qv::stockfast::tabTitleKey(t, m_stockItem.stockType()));
    return titles;
}

int QVStockFast::tabMenuWidth() const
{
    // Leaves 32 pixels at the left for the expand button and 58 at the right for F10, also when
    // F10 is hidden: a strip 800 wide gives the tabs 710.
    return qMax(0, width() - 58 - 32);
}

// Finds the largest font that fits and, for it, the widest padding. The font counts first: size 12
// with padding 12 wins over size 11 with padding 30. Three titles of 50 pixels in a width of 200
// need 240 at padding 30, 204 at 18 and 198 at 16, so the result is {12, 16}.
QVStockFast::TabFit QVStockFast::fitTabs(const QStringList& titles, int width) const
{
    if (titles.isEmpty())
        return {};
    constexpr int kLeastPadding = 12;
    for (const double points : {12.0, 11.0, 10.0}) {
        QFont font = qv::quoteTabStyle(QFont()).font;
        qv::setFontPixels(font, points);
        // The tab row sizes each item to trunc(title + padding).
        const auto total = [&](int padding) {
            int sum = 0;
            // Each item is cut to a whole number before it is added, as the row itself does;
            // rounding only the sum could give a total that differs from the row's real width.
            for (const QString& t : titles)
                sum += int(std::trunc(QVZTools::stringSizeWithFont(t, &font).width() + padding));
            return sum;
        };
        for (int padding = 30; padding >= kLeastPadding; padding -= 2)
            if (total(padding) <= width)
                return {points, padding};
    }
    // Nothing fits, so the smallest font and padding are used and the row may be wider than its
    // space.
    return {10, kLeastPadding};
}

// Makes the tab row anew from the present inputs; a pointer to the former row is invalid
// afterwards. Content pages are left alone, and the last call below restores the selection or
// moves it to the first tab.
void QVStockFast::setUpUI()
{
    ++m_rebuilds;
    delete m_tabMenu;
    const QStringList titles = tabTitles();
    // Stored before _layoutUI runs. That method compares the fit for the same width with this one,
    // finds them equal and does not call back here.
    m_tabFit = fitTabs(titles, tabMenuWidth());
    QVTabView::Style style = qv::quoteTabStyle(QFont());
    qv::setFontPixels(style.font, m_tabFit.pointSize);
    style.isSelfFitStyle = true;
    style.selfFitPadding = m_tabFit.padding;
    m_tabMenu = new QVTabView(titles, style, this, m_tabBg);
    m_tabMenu->setObjectName(QStringLiteral("stockFastTabs"));
    m_tabMenu->show();
    // A new child is stacked above its older siblings, so the button is brought back over the row.
    m_f10Button->raise();
    // Forgets the size last laid out, which belonged to the old row.
    m_lastSize = QSize();
    _layoutUI();
    _updateMenuSelectedState();
}

void QVStockFast::resizeEvent(QResizeEvent*)
{
    // setUpUI lays out as well, so an event for a size already handled has nothing left to do.
    if (size() != m_lastSize)
        _layoutUI();
}

void QVStockFast::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fastSkin("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), kTabRowHeight), fastSkin("kTheme_kmain_bg2"));
}

void QVStockFast::applySkin()
{
    m_f10Button->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; background: %2; }")
                                   .arg(fastSkin("kTheme_t_kpop_title").name(), fastSkin("kTheme_kmain_bg2").name()));
    // The line has no style sheet: it fills itself from the palette's Window colour, as
    // autoFillBackground was set on it.
    QPalette lp = m_f10Line->palette();
    lp.setColor(QPalette::Window, fastSkin("kTheme_f_main"));
    m_f10Line->setPalette(lp);
}

void QVStockFast::_layoutUI()
{
    // Only a change in the fit costs a new row; a resize that keeps font and padding just moves
    // the widgets.
    if (m_tabMenu && fitTabs(tabTitles(), tabMenuWidth()) != m_tabFit) {
        // Another width needs other title sizes: the row is made again for it.
        setUpUI();
        // setUpUI has already run this layout for the new row.
        return;
    }
    m_lastSize = size();
    const int W = width(), H = height();
    // Top-left origin: the tab row is the strip's top 30 points.
    m_tabBg->setGeometry(0, 0, W, kTabRowHeight);
    m_contentBg->setGeometry(0, kTabRowHeight, W, qMax(0, H - kTabRowHeight));
    m_expandButton->setGeometry(6, 5, 20, 20);
    if (m_tabMenu)
        m_tabMenu->setGeometry(32, 1, tabMenuWidth(), 28);
    m_f10Button->setGeometry(W - 58, 1, 58, 28);
    m_f10Line->setGeometry(W - 59, 1, 1, 28);
    // Frames the page only if it exists. Laying out never makes one.
    if (QWidget* content = contentOf(m_selectedType))
        frameContent(content, m_selectedType);
}

// Lets some pages stand out below the content area, where the parent clips them. With an area 200
// high, type 3 gets 201, types 6 and 7 get 202 and the others 200.
void QVStockFast::frameContent(QWidget* view, qint64 type)
{
    const int extra = type == 3 ? 2 : (type == 6 || type == 7) ? 3 : 1;
    view->setGeometry(0, 0, m_contentBg->width(), m_contentBg->height() + extra - 1);
}

StockNewsView* QVStockFast::newsView(qint64 type) const
{
    return type >= 0 && type <= 2 ? m_news[type].get() : nullptr;
}

// Looks a page up without making it, so null means it has not been needed yet. For type 8 the
// answer depends on the present permission, and may turn to null or to a hidden page when that
// changes.
QWidget* QVStockFast::contentOf(qint64 type) const
{
    if (type >= 0 && type <= 2)
        return m_news[type].get();
    if (type == 6)
        return m_relatedETFVc.get();
    if (type == 7)
        return m_relatedNewETFVc.get();
    if (type == 8)
        return relatedFuturesPermitted() ? relatedFuturesVc() : m_futuresEmptyVc.get();
    if (type == 5)
        return m_usOptionsVc.get();
    if (type == 4)
        return m_notesVc.get();
    if (type == 3)
        return m_warrantVc.get();
    return nullptr;
}

// Makes the page of a type on first use, then puts it into the content area and shows it. It does
// not hide the page shown before, which is the caller's task, and loading is left to _refreshData.
// An unknown type gives null.
QWidget* QVStockFast::contentViewWithTapType(qint64 type)
{
    QWidget* view = nullptr;
    if (type >= 0 && type <= 2) {
        if (!m_news[type])
            m_news[type] = StockNewsView::newsViewWithStock(m_stockItem);
        view = m_news[type].get();
    } else if (type == 6) {
        if (!m_relatedETFVc)
            m_relatedETFVc = QVAffiliatedETFVC::relatedETFVc(m_stockItem);
        view = m_relatedETFVc.get();
    } else if (type == 7) {
        if (!m_relatedNewETFVc)
            m_relatedNewETFVc = QVRelatedETFCompositedVC::relatedETFCompositedVc(m_stockItem);
        view = m_relatedNewETFVc.get();
    } else if (type == 5) {
        // The page gets its security later: _refreshData sees that it has none and sets it.
        if (!m_usOptionsVc) {
            m_usOptionsVc = std::make_unique<QVFastUSOptionsVC>();
            const qv::StockDetailServices& services = qv::StockDetailServices::current();
            QVFastUSOptionsVC::Navigation nav;
            nav.openUsOptionChain = services.openUsOptionChain;
            nav.openOptionAnalysis = services.openOptionAnalysis;
            // A double-clicked contract shows on the hosting page, as a warrant does.
            nav.openStock = [this](const QVStockItem& contract) { openChosenSecurity(contract); };
            m_usOptionsVc->setNavigation(std::move(nav));
        }
        view = m_usOptionsVc.get();
    } else if (type == 8) {
        view = relatedFuturesContent();
    } else if (type == 4) {
        if (!m_notesVc) {
            m_notesVc = QVInvestmentNotesVC::initWithStockItem(m_stockItem);
            // A clicked stock tag shows that security on the hosting page.
            m_notesVc->clickNotesBlock = [this](const std::shared_ptr<QVStockModel>& stock) {
                if (stock)
                    openChosenSecurity(*stock);
            };
        }
        view = m_notesVc.get();
    } else if (type == 3) {
        // The related warrants and CBBCs: a double click shows the warrant on the stock page,
        // "更多筛选..." opens the strategy centre's warrant screener.
        if (!m_warrantVc) {
            m_warrantVc = std::make_unique<QVFastWarrantVC>();
            m_warrantVc->setDoubleClickWarrantBlock([this](const std::shared_ptr<QVStockModel>& warrant) {
                if (warrant)
                    openChosenSecurity(*warrant);
            });
            m_warrantVc->setMoreFiltersBlock([](const std::optional<QVStockItem>& underlying, const QStringList& types) {
                const qv::StockDetailServices& services = qv::StockDetailServices::current();
                if (services.openWarrantScreener)
                    services.openWarrantScreener(underlying.value_or(QVStockItem()), types);
            });
        }
        view = m_warrantVc.get();
    }
    if (!view)
        return nullptr;
    // setParent hides a widget, so show() has to follow it. Pages already in place skip the move.
    if (view->parentWidget() != m_contentBg)
        view->setParent(m_contentBg);
    frameContent(view, type);
    view->show();
    return view;
}

// Shared by the option, notes and warrant pages. The host's own block takes precedence, then the
// general service; with neither set, nothing happens.
void QVStockFast::openChosenSecurity(const QVStockItem& stock)
{
    if (warrantDoubleClickBlock) {
        warrantDoubleClickBlock(stock);
        return;
    }
    const qv::StockDetailServices& services = qv::StockDetailServices::current();
    if (services.openStockDetailPage)
        services.openStockDetailPage(stock);
}

void QVStockFast::tabViewDidSelectIndex(QVTabView*, int index)
{
    const qint64 type = qv::stockfast::fastTypeWithIndex(types(), index);
    // Clicking the tab already chosen reloads nothing, but it still opens a collapsed strip below.
    if (type != m_selectedType) {
        // Only direct children are hidden, so widgets inside a page keep their own shown or hidden
        // state.
        for (QWidget* child : m_contentBg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->hide();
        // Must be set before the next calls, because _refreshData and dataCollectAction act on the
        // selected type.
        m_selectedType = type;
        contentViewWithTapType(type);
        _refreshData(true);
        dataCollectAction();
        if (tabChangedBlock)
            tabChangedBlock();
    }
    // While collapsed, the refresh above only cleared the news pages; expanding now loads the new
    // tab.
    if (!m_expended)
        btnExpandAction();
}

void QVStockFast::createInvestNewNotes()
{
    // Needs a security whose tab list contains the notes, type 4; otherwise the request is
    // dropped.
    if (!m_hasStock || !types().contains(4))
        return;
    setSelectedType(4);
    // If the notes were already the selected type, the call above did nothing and the strip may
    // still be closed.
    if (!m_expended)
        btnExpandAction();
    if (!m_notesVc)
        contentViewWithTapType(4);
    if (m_notesVc)
        m_notesVc->creatNotesAction();
}

// Does not write m_selectedType itself. It selects the tab in the row, and tabViewDidSelectIndex
// makes the change with everything that goes with it. A type without a tab, or the present one, is
// ignored.
void QVStockFast::setSelectedType(qint64 type)
{
    const QList<qint64> list = types();
    if (type == m_selectedType || !list.contains(type) || !m_tabMenu)
        return;
    m_tabMenu->selectTab(int(list.indexOf(type)), true);
}

void QVStockFast::refresh(const QVStockItem* s, bool refreshWhenCodeChaged)
{
    // No security means the present one is to be loaded afresh.
    if (!s) {
        _refreshData(true);
        return;
    }
    const bool sameType = m_hasStock && s->dataType() == m_stockItem.dataType();
    const bool sameCode = m_hasStock && s->securityCode() == m_stockItem.securityCode();
    if (!(sameType && sameCode)) {
        m_stockItem = QVStockItem::itemWithCode(s->securityCode(), s->name(), s->dataType());
        m_hasStock = true;
        m_relatedStock = m_stockItem;
        // The page was made for an item of the old data type, so it is dropped and made again when
        // its tab is next shown.
        if (!sameType && m_relatedETFVc) {
            m_relatedETFVc->hide();
            m_relatedETFVc->setParent(nullptr);
            m_relatedETFVc.reset();
        }
    }
    if (!sameCode || m_shouldResetTab) {
        // The old answer was about another security. It is cleared before setUpUI, which reads it
        // through types().
        if (!sameCode)
            m_etfMarketTypes.reset();
        setUpUI();
        m_shouldResetTab = false;
        const bool f10 = CommonTools::isSupportF10StockType(int(m_stockItem.stockType()));
        m_f10Button->setVisible(f10);
        m_f10Line->setVisible(f10);
        if (qv::stockfast::sendsRelatedEtfCheck(m_stockItem.marketType()))
            reqCheckRelatedETf();
    }
    // A repeated call with the same code never clears the lists; it only refreshes what is shown.
    // Clearing needs both the caller's wish and a new code.
    _refreshData(refreshWhenCodeChaged && !sameCode);
}

void QVStockFast::_refreshData(bool clean)
{
    // Done even while collapsed, so the old security's news is not there when the strip opens.
    if (clean)
        for (auto& v : m_news)
            if (v)
                v->cleanDatas();
    if (!m_expended || !m_hasStock)
        return;
    // News follows the related security when it has a code, else the one shown.
    const QVStockItem& news = m_relatedStock.securityCode().isEmpty() ? m_stockItem : m_relatedStock;
    switch (m_selectedType) {
    case 0:
    case 1:
    case 2:
        // Pages not made yet are skipped here and in the cases below; making them belongs to
        // contentViewWithTapType, which therefore has to run first.
        if (m_news[m_selectedType])
            m_news[m_selectedType]->refreshWithStock(news, m_selectedType);
        break;
    case 6:
        if (m_relatedETFVc)
            m_relatedETFVc->refresDataWithStock(&m_stockItem);
        break;
    case 4:
        if (m_notesVc)
            m_notesVc->refreshData();
        break;
    case 7:
        if (m_relatedNewETFVc) {
            m_relatedNewETFVc->refresDataWithStock(&m_stockItem);
            // Before the server has answered, an empty list is passed.
            m_relatedNewETFVc->updatMarketTypes(m_etfMarketTypes.value_or(QStringList()));
        }
        break;
    case 5:
        // The security on first use or after a change, the chain's own refresh on the ticks.
        if (m_usOptionsVc) {
            if (!m_usOptionsVc->stockItem() || m_usOptionsVc->stockItem()->securityCode() != m_stockItem.securityCode())
                m_usOptionsVc->setStockItem(m_stockItem);
            else
                m_usOptionsVc->refreshAction();
        }
        break;
    case 8:
        refreshRelatedFutures(clean);
        break;
    case 3:
        // A new security lists its warrants; the same one refreshes the rows on screen.
        if (m_warrantVc)
            m_warrantVc->setStockItem(m_stockItem);
        break;
    default:
        break;
    }
}

QWidget* QVStockFast::relatedFuturesVc() const
{
    return m_relatedFuturesVc.get();
}

// Judges by the market of the related contract, not by that of the security shown. A market other
// than these three counts as not permitted, which leads to the purchase page.
bool QVStockFast::relatedFuturesPermitted() const
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    switch (int(m_relatedFuStock.marketType())) {
    case 0:
        return p.hkFuturesPermission;
    case 2:
        return p.globalFuturesPermission;
    case 3:
        return p.SGPFuturesPermission;
    default:
        return false;
    }
}

QWidget* QVStockFast::relatedFuturesContent()
{
    // The contracts of the related futures, without a title bar; without the quote permission of
    // their market, the purchase page in its compact form (Hong Kong 5, US 6, any other 7).
    QWidget* shown = nullptr;
    QWidget* other = nullptr;
    if (relatedFuturesPermitted()) {
        if (!m_relatedFuturesVc)
            m_relatedFuturesVc.reset(QVFuturesTableController::futuresTableVcWithFuturesType(3, 1));
        shown = m_relatedFuturesVc.get();
        other = m_futuresEmptyVc.get();
    } else {
        if (!m_futuresEmptyVc)
            m_futuresEmptyVc = std::make_unique<QVMaketEmptyVc>();
        const int market = int(m_relatedFuStock.marketType());
        m_futuresEmptyVc->setType(market == 0 ? 5 : market == 2 ? 6 : 7);
        shown = m_futuresEmptyVc.get();
        other = m_relatedFuturesVc.get();
    }
    // The page not in use is hidden but kept, so a permission that comes back finds its list
    // again.
    if (other)
        other->hide();
    return shown;
}

void QVStockFast::refreshRelatedFutures(bool clean)
{
    // A permission granted or lost since the tab was shown swaps its page.
    if (m_selectedType == 8) {
        QWidget* shown = contentOf(8);
        // isHidden tells whether the page itself was hidden. isVisible would also be false when
        // only a window above it is hidden, and would bring the page up needlessly.
        if (!shown || shown->isHidden())
            contentViewWithTapType(8);
    }
    // Without the contract list, the permission or a related contract there is nothing to load.
    if (!m_relatedFuturesVc || !relatedFuturesPermitted() || m_relatedFuStock.securityCode().isEmpty())
        return;
    const int market = int(m_relatedFuStock.marketType());
    // Each market has its own list: 0 gives 4000, 2 gives 4200 and any other, such as 3, gives
    // 4400.
    const qint64 listType = market == 0 ? 4000 : market == 2 ? 4200 : 4400;
    // A new related contract (or a fresh look at the tab) lists its months; the tick refreshes them.
    if (clean || listType != m_relatedFuturesVc->listType() || m_relatedFuturesCode != m_relatedFuStock.securityCode()) {
        // Remembered so that the next call with the same contract takes the lighter refresh below.
        m_relatedFuturesCode = m_relatedFuStock.securityCode();
        m_relatedFuturesVc->setListType(listType);
        m_relatedFuturesVc->setMainFuturesStock(
            std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(m_relatedFuStock)));
    } else {
        m_relatedFuturesVc->threeSecondRereshEvent();
    }
}

// Passes a refresh to the page of the selected tab if it has been made. It clears nothing, and the
// notes, type 4, take no part.
void QVStockFast::BMPRefresh()
{
    if (!m_hasStock)
        return;
    switch (m_selectedType) {
    case 5:
        if (m_usOptionsVc)
            m_usOptionsVc->refreshAction();
        break;
    case 0:
    case 1:
    case 2:
        if (m_news[m_selectedType])
            m_news[m_selectedType]->refreshWithStock(m_relatedStock, m_selectedType);
        break;
    case 6:
        if (m_relatedETFVc)
            m_relatedETFVc->refreshDetailData(true);
        break;
    case 7:
        if (m_relatedNewETFVc)
            m_relatedNewETFVc->refreshDetailData(true);
        break;
    case 3:
        if (m_warrantVc)
            m_warrantVc->refreshBMP();
        break;
    case 8: // the futures list, when the user may see it (the purchase page has nothing to refresh)
        if (m_relatedFuturesVc && !m_relatedFuturesVc->isHidden())
            m_relatedFuturesVc->bmpRefresh();
        break;
    default:
        break;
    }
}

void QVStockFast::_updateMenuSelectedState()
{
    if (!m_tabMenu)
        return;
    if (!m_expended) {
        // m_selectedType is kept, so expanding marks the same tab again.
        m_tabMenu->deselectAll();
        return;
    }
    const QList<qint64> list = types();
    if (list.isEmpty())
        return;
    if (list.contains(m_selectedType)) {
        m_tabMenu->selectTab(int(list.indexOf(m_selectedType)), false);
        // The content of a kept tab is made on the first expansion.
        if (!contentOf(m_selectedType) || !contentOf(m_selectedType)->isVisibleTo(m_contentBg))
            contentViewWithTapType(m_selectedType);
        return;
    }
    // The kept type has no tab for this security, so the first one takes over through the normal
    // selection, which also shows and loads its page.
    setSelectedType(list.first());
    // By now the type is already the selected one, so this marks the tab without loading it twice.
    m_tabMenu->selectTab(0, true);
}

void QVStockFast::btnExpandAction()
{
    _expandBottom(!m_expended, true);
}

// Applies the present state once more without toggling it, so that the host's block, the button
// and the content all agree with it.
void QVStockFast::updateInfoBarState()
{
    _expandBottom(m_expended, true);
}

void QVStockFast::_expandBottom(bool expanded, bool userAction)
{
    // Set first, because the selection and the refresh at the end both read it.
    m_expended = expanded;
    QVPreferenceManager::setPreferenceValue(expanded, kInfoBarStateKey);
    // The host hears of the new state before the tab's page is made and loaded.
    if (expandBlock)
        expandBlock(expanded, userAction);
    const QString tip = QVLocalizedString(expanded ? "收起资讯栏" : "展开资讯栏");
    // The icon and the tip name what the next click does, not the present state.
    m_expandButton->setImageName(expanded ? QStringLiteral("QVStock_bottomShrink") : QStringLiteral("QVStock_bottomExpand"));
    m_expandButton->setText(tip);
    m_expandButton->setTipViewSize(tipSize(tip, 18));
    // Has to come before the refresh: on a first expansion it makes the page, and _refreshData
    // passes over a page that does not exist.
    _updateMenuSelectedState();
    _refreshData(true);
}

void QVStockFast::setRelatedFutures(const QVStockItem& stock, bool support)
{
    // Stored even when the tab itself neither comes nor goes. The next refresh of the tab compares
    // the codes and lists the new contract.
    m_relatedFuStock = stock;
    if (support == m_supportRelatedFuturesList)
        return;
    m_supportRelatedFuturesList = support;
    // The related-futures tab comes or goes at once.
    if (m_hasStock)
        setUpUI();
}

void QVStockFast::F10Action()
{
    // If no opener is installed the click does nothing.
    if (const auto& show = qv::StockDetailServices::current().showNewF10Window)
        show(m_stockItem);
}

void QVStockFast::reqCheckRelatedETf()
{
    // Asked once per change of security (Hong Kong and US securities only).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { checkRelatedEtfCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRelatedEtfCheck));
    HqPublicCheckRelatedEtfRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    // Kept before sending, so that the callback can tell the answer to this request from one to an
    // earlier request.
    m_etfRequestId = CommonTools::generalRequestID(this);
    ++m_etfChecks;
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, kRelatedEtfCheck, &request, m_etfRequestId);
}

void QVStockFast::checkRelatedEtfCallback(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    // The notification reaches every observer of this command, so answers to other objects'
    // requests and those with a code other than 0 are dropped first.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this) ||
        QString::number(response->responsecode()) != u"0")
        return;
    // An answer for the security shown before is not this one's.
    if (QString::fromStdString(response->requestid()) != m_etfRequestId)
        return;
    HqPublicCheckRelatedEtfResponse answer;
    // A payload that cannot be read leaves the earlier answer, or the lack of one, unchanged.
    if (!qv::QVAnyPacking::unpack(response->payload(), &answer))
        return;
    QStringList markets;
    for (const std::string& m : answer.markettypes())
        markets << QString::fromStdString(m);
    // An equal answer spares rebuilding the row. A first answer with no markets still passes,
    // since no value differs from an empty list; storing it also ends the repeated asking when the
    // quote connection becomes ready.
    if (m_etfMarketTypes && *m_etfMarketTypes == markets)
        return;
    m_etfMarketTypes = markets;
    setUpUI();
    // The rebuilt row may have kept the same tab, whose page then needs the new markets.
    _refreshData(true);
}

// Records the use of the selected tab, called after m_selectedType has changed. The helper returns
// the key and sets whether the security is recorded with it; a type with an empty key is not
// recorded.
void QVStockFast::dataCollectAction()
{
    bool withSecurity = false;
    const QString key = qv::stockfast::usageEventKey(m_selectedType, &withSecurity);
    if (key.isEmpty())
        return;
    if (withSecurity)
        QVZHelper::defaultHelper().dataCollectForStockItemForKey(m_stockItem.securityCode(), m_stockItem.name(), key);
    else
        QVZHelper::defaultHelper().dataCollectForKey(key);
}
