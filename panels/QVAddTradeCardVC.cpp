/*
 * Runs one card page: a scrollable canvas whose draggable frames each hold a trading or market
 * module. The card's stored entry is read on first load, a frame is built per known module, and
 * moves, sizes and settings are written back to the same entry. A position in m_modules, in
 * m_frames and in the stored module array means the same module, so the three must change
 * together. A security chosen in one module fills a ticket first and then spreads to the other
 * modules; m_fillSource, m_tempVC and m_filledTicket remember who started it.
 */
#include "panels/QVAddTradeCardVC.h"

#include "analysis/tracking/QVSmarMaketTrackingVc.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "market/correlation/QVRelevanceAnalyseVC.h"
#include "analysis/options/calculator/QVUSOptionCaculatorPanelVc.h"
#include "market/sectors/QVIndustryConceptPanelVc.h"
#include "net/panel/QVPanelRequestHandler.h"
#include "quote/QVStockDetailVC.h"
#include "models/panels/PanelLayoutDocument.h"
#include "models/panels/PanelModuleCatalogue.h"
#include "models/panels/QVPanelPreConverter.h"
#include "quote/modules/QVComplexPanelVC.h"
#include "quote/modules/QVLittleClockVC.h"
#include "quote/modules/QVQuoteVC.h"
#include "panels/QVPanelModuleWC.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/futures/QVSpTradeVC.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "models/trade/workspace/QVTradeWorkspaceRules.h"
#include "models/trade/workspace/TradePageRecord.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/workspace/QVTradeChartsVC.h"
#include "ui/controls/DealClipboard.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "watchlist/QVFasterOptionalVC.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QBuffer>
#include <QHash>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using qv::PanelLayoutDocument;
using qv::PanelModuleCatalogue;
using qv::TradePageRecord;

namespace {

// The canvas's document: the surface the module frames lie on, painted and clicked through the
// canvas.
class PanelCanvasDocument : public QWidget {
public:
    explicit PanelCanvasDocument(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("QVAddTradeCardDocument"));
    }
    // The card supplies these two hooks after construction, so the surface itself knows nothing of
    // modules. An empty hook is skipped, which leaves a plain widget.
    std::function<void(QPainter&)> paint;
    std::function<void(QMouseEvent*)> press;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (paint)
            paint(p);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QWidget::mousePressEvent(event);
        if (press)
            press(event);
    }
};

// The security of a stored code, when the security master knows it (as stored or with ".HK").
std::optional<QVStockItem> resolvedCardSecurity(const QString& code)
{
    // An empty code would otherwise be looked up as ".HK" on the second try.
    if (code.isEmpty())
        return std::nullopt;
    QVDataCenter& centre = QVDataCenter::shareInstance();
    // The code as stored goes first, so "00700.HK" is found directly and "00700" is found on the
    // second try as "00700.HK". A hit whose own code is empty does not count. The result is a copy
    // made from the master's item; nullopt tells the ticket to stay empty.
    for (const QString& candidate : {code, code + QStringLiteral(".HK")})
        if (const QVDataCenter::StockPtr stock = centre.getStockWithStockCode(candidate))
            if (!stock->securityCode().isEmpty())
                return QVStockItem::itemWithItem(*stock);
    return std::nullopt;
}

// The trade type a fill takes for a security: 1 and 2 by market, 3 for a futures-tradable type,
// else 0.
int cardFillTradeType(const QVStockItem& stock)
{
    return qv::tradews::tradeTypeOfSecurity(stock.marketType(), stock.stockType());
}

// A ticket that changes its size keeps its right edge where it was; when that would put its
// left edge at or beyond the canvas's left side it starts 5 points from it.
QRectF rightAnchoredFrame(const QRectF& frame, const QSizeF& size)
{
    // For a frame at x 600 and 430 wide the right edge is 1030, so a width of 180 gives x 850. A
    // frame at x 100 and 180 wide that grows to 430 would start at -150 and is put at 5 instead;
    // there the right edge does move. QRectF::right() is x plus width, without the one-pixel
    // difference QRect has.
    double x = frame.right() - size.width();
    if (x <= 0)
        x = 5;
    return QRectF(x, frame.y(), size.width(), size.height());
}

constexpr int kShellTitleHeight = 30;
// Shared by the size limits and by both handlers that resize a stock ticket. entryRect uses the
// same 310 when it looks for a free place, so the two values have to change together or a new
// ticket may overlap its neighbour.
constexpr double kStockTicketHeight = 310;

// The title row and body of a module that has no title row of its own: its name, the remove
// button, and the module (or nothing, for a kind this build does not offer yet) under it.
class PanelModuleShell : public QWidget {
public:
    PanelModuleShell(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
    {
        setObjectName(QStringLiteral("PanelModuleShell"));
        m_close = new QToolButton(this);
        m_close->setObjectName(QStringLiteral("PanelModuleClose"));
        m_close->setAutoRaise(true);
        // Keeps the keyboard focus where it is when the button is pressed, so closing a module
        // does not pull focus out of a field.
        m_close->setFocusPolicy(Qt::NoFocus);
        const QPixmap closed = qv::skinImage(QStringLiteral("QVPanel_closed"));
        if (!closed.isNull())
            m_close->setIcon(QIcon(closed));
        else
            m_close->setText(QStringLiteral("×"));
        // The shell does not delete itself. It posts the notification with itself as sender, and
        // the card that owns the frame around it finds the module from that sender and removes it
        // from the lists and the stored record.
        connect(m_close, &QToolButton::clicked, this, [this] {
            QVNotificationCenter::defaultCenter().postNotification(QVAddTradeCardVC::kRemoveSubViewNotification, this);
        });
        qv::followTheme(this);
    }
    void setBody(QWidget* body)
    {
        // setParent() hides a widget, so the body has to be shown again, and it is laid out first
        // so that it does not appear at its old size. m_body is a guarded pointer: a body
        // destroyed elsewhere makes the shell paint its placeholder again.
        m_body = body;
        body->setParent(this);
        layoutBody();
        body->show();
    }
    QWidget* body() const { return m_body; }

protected:
    void resizeEvent(QResizeEvent*) override { layoutBody(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        // The title band is 28 points high, two less than kShellTitleHeight, and the body starts
        // right under it. The caption stops 30 points before the right edge to leave room for the
        // remove button.
        const QRect title(0, 0, width(), kShellTitleHeight - 2);
        p.fillRect(title, qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
        p.setPen(qv::skinColor(QStringLiteral("kTheme_entrust_tit")));
        p.drawText(title.adjusted(8, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        if (!m_body) {
            p.setPen(qv::skinColor(QStringLiteral("kTheme_t_secondary")));
            p.drawText(rect().adjusted(0, kShellTitleHeight, 0, 0), Qt::AlignCenter, QVLocalizedString("暂无数据"));
        }
    }

private:
    void layoutBody()
    {
        m_close->setGeometry(width() - 26, 2, 24, kShellTitleHeight - 6);
        // For a shell 200 high the body starts at 28 and gets 200 - 30 + 2 = 172, which reaches
        // the bottom edge. max() keeps the height from going negative while the shell is smaller
        // than its title.
        if (m_body)
            m_body->setGeometry(0, kShellTitleHeight - 2, width(), std::max(0, height() - kShellTitleHeight + 2));
    }
    QString m_title;
    QToolButton* m_close = nullptr;
    QPointer<QWidget> m_body;
};

// Caption of a module kind (the palette's).
QString moduleCaption(int id)
{
    // An id outside the list gives an empty caption, so a shell made for it has a blank title row.
    switch (id) {
    case 0: return QVLocalizedString("自选");
    case 1: return QVLocalizedString("走势图");
    case 2: return QVLocalizedString("报价");
    case 3: case 7: case 35: case 31: return QVLocalizedString("交易");
    case 4: case 8: case 36: case 32: return QVLocalizedString("账户");
    case 5: case 9: case 37: case 33: return QVLocalizedString("持仓");
    case 6: case 10: case 38: case 34: return QVLocalizedString("订单");
    case 52: case 55: case 58: return QVLocalizedString("行业");
    case 53: case 56: case 59: return QVLocalizedString("概念");
    case 54: case 57: case 60: case 61: return QVLocalizedString("综合榜");
    case 102: return QVLocalizedString("小时钟");
    case 103: return QVLocalizedString("智能盯盘");
    case 104: return QVLocalizedString("相关性分析");
    case 105: return QVLocalizedString("期权计算器");
    default: return QString();
    }
}

qv::TradeModuleRights currentRights()
{
    // Takes a snapshot of the member's rights at the moment of the call. Building a page and
    // bringing modules back both use it, so the two decisions rest on the same fields; it has to
    // be read again after a rights notification.
    UserModel& u = UserModel::currentUser();
    qv::TradeModuleRights r;
    r.aShareQuotes = u.marketPermission().ASharePermission;
    r.aShareAccountStatus = u.agtStockStatus();
    r.usAccountStatus = u.usStockStatus();
    r.futuresTradeAllowed = u.whiteList().supportSpTrade;
    r.hkFuturesAccountStatus = u.hkFuturesStockStatus();
    return r;
}

bool isOrderList(int id)
{
    // The ids of a kind are also listed in moduleCaption and applySizeLimits, and partly in
    // resizeEvent. An id added here but not there would get a blank caption or no size limits.
    return id == 6 || id == 10 || id == 38 || id == 34;
}

bool isStockTicket(int id)
{
    // The futures ticket, id 31, is left out on purpose: it is another widget class with its own
    // branch, its own sizes and no stored-code lookup through resolvedCardSecurity.
    return id == 3 || id == 7 || id == 35;
}

bool isAccountSummary(int id)
{
    return id == 4 || id == 8 || id == 36 || id == 32;
}

bool isPositionsList(int id)
{
    return id == 5 || id == 9 || id == 37 || id == 33;
}

// The widget a module entry's own module is, when the frame's content is a shell.
QWidget* innerModule(QWidget* content)
{
    // dynamic_cast is needed because PanelModuleShell has no Q_OBJECT, so qobject_cast cannot be
    // used with it. A shell without a body gives null, and so does null content; callers test the
    // result.
    if (auto* shell = dynamic_cast<PanelModuleShell*>(content))
        return shell->body();
    return content;
}

// The board card's calls to the canvas: its layout is stored with its module, a constituent
// opens its quote, a row chosen makes its frame the selected one.
class IndustryCardHost : public QObject, public QVIndustryConceptPanelVcDelegate {
public:
    // Being a QObject with a parent is what manages its lifetime: the board card is passed as
    // parent, so the host goes when the board goes and nothing else has to delete it.
    IndustryCardHost(QObject* parent, std::function<void(const QVariantMap&)> save,
                     std::function<void(const QVStockItem&)> jump,
                     std::function<void(const std::optional<QVStockItem>&)> select)
        : QObject(parent), m_save(std::move(save)), m_jump(std::move(jump)), m_select(std::move(select))
    {
    }
    void industryConceptPanelVcSavePreferenceWithVc(QVIndustryConceptPanelVc*, const QVariantMap& info) override
    {
        m_save(info);
    }
    void industryConceptPanelVcJumpToStockWithVc(QVIndustryConceptPanelVc*,
                                                 const std::shared_ptr<QVStockModel>& stock) override
    {
        // A missing security opens nothing. In the click handler below it becomes nullopt and is
        // still passed on, since the click has to select the frame even without a security.
        if (stock)
            m_jump(QVStockItem::itemWithItem(*stock));
    }
    void industryConceptPanelListVcClickEvent(QVIndustryConceptPanelVc*, const std::shared_ptr<QVStockModel>& stock,
                                              bool) override
    {
        m_select(stock ? std::optional<QVStockItem>(QVStockItem::itemWithItem(*stock)) : std::nullopt);
    }

private:
    std::function<void(const QVariantMap&)> m_save;
    std::function<void(const QVStockItem&)> m_jump;
    std::function<void(const std::optional<QVStockItem>&)> m_select;
};

// What the ticket modules of each card held when the card went in a rebuild of the main window
// (a skin switch), per member and card index, for the card built in its place. In memory only.
QHash<QString, QHash<int, QVAddTradeCardVC::HeldTicket>>& heldCardTickets()
{
    // The store is static because it has to outlive the cards: the old ones write to it in their
    // destructors and the new ones read it in their constructors. Access goes through this
    // function, so the hash is created at its first use.
    static QHash<QString, QHash<int, QVAddTradeCardVC::HeldTicket>> held;
    return held;
}

bool& keepingCardTickets()
{
    static bool keeping = false;
    return keeping;
}

QString heldCardTicketsKey(int cardIndex)
{
    // The member's number is part of the key, so tickets held under one member are not handed to
    // another member's card with the same index.
    return UserModel::currentUser().qvNo() + u'|' + QString::number(cardIndex);
}

} // namespace

void QVAddTradeCardVC::keepTicketsAcrossRebuild(bool keep)
{
    // Call with true before the old cards are destroyed and with false afterwards. Clearing on
    // true drops what an earlier rebuild left unclaimed; switching off does not clear, because the
    // new cards may still have to collect their tickets.
    if (keep)
        heldCardTickets().clear();
    keepingCardTickets() = keep;
}

QVAddTradeCardVC::QVAddTradeCardVC(int identifTag, QWidget* parent) : QWidget(parent), m_identifTag(identifTag)
{
    // take() removes the entry as it reads it, so what was held goes to one card only. It waits in
    // m_heldTickets until the first build with modules uses it.
    m_heldTickets = heldCardTickets().take(heldCardTicketsKey(identifTag));
    setObjectName(QStringLiteral("QVAddTradeCardVC"));
    // The card's security until the user picks one. An added module whose entry brings no code of
    // its own opens on it.
    m_stock = PanelLayoutDocument::moduleSecurity(QStringLiteral("00700.HK"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("QVAddTradeCardScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The document is sized by reSetViewFrame to cover the frames. With a resizable widget the
    // scroll area would control that size itself and override it.
    m_scroll->setWidgetResizable(false);
    auto* doc = new PanelCanvasDocument;
    // The hooks hold a guarded pointer because the document belongs to the scroll area and not to
    // these closures: a paint or press that comes after the card has gone then does nothing.
    QPointer<QVAddTradeCardVC> canvas(this);
    doc->paint = [canvas](QPainter& p) {
        if (canvas)
            canvas->paintDocument(p);
    };
    doc->press = [canvas](QMouseEvent* e) {
        if (canvas)
            canvas->documentPressed(e);
    };
    m_doc = doc;
    m_scroll->setWidget(doc);
    m_scroll->setGeometry(rect());
    QVNotificationCenter::defaultCenter().addObserver(this, QVWhiteList::kInnerTestNotification,
                                                      [this](const QVNotification&) { supportSpTradeNotification(); });
    QVNotificationCenter::defaultCenter().addObserver(this, kRemoveSubViewNotification, [this](const QVNotification& n) {
        // Only a module of this card removes itself here: every card hears the notification.
        const int index = indexOfSender(n.object());
        if (index >= 0)
            removeModuleAt(index);
    });
    qv::followTheme(this);
}

QVAddTradeCardVC::~QVAddTradeCardVC()
{
    // Has to run in the destructor body, while the ticket widgets still exist; the child widgets
    // are deleted later, by the QWidget base.
    if (keepingCardTickets())
        keepHeldTickets();
    if (m_saveWindow)
        delete m_saveWindow.data();
}

void QVAddTradeCardVC::setIdentifTag(int tag)
{
    // The tag is the card's index in the layout document, and each read or save goes by it. When
    // cards change places their tags must be updated before the next save, or a card would write
    // into another card's entry.
    m_identifTag = tag;
    for (const QPointer<QVDragView>& f : std::as_const(m_frames))
        if (f)
            f->setIdentifTag(tag);
}

void QVAddTradeCardVC::keepHeldTickets()
{
    // A card never built still holds what it was given.
    QHash<int, HeldTicket> held = m_loaded ? QHash<int, HeldTicket>() : m_heldTickets;
    // A loaded card asks its live widgets, keyed by module index; the module id goes along so the
    // new card can check the match. A futures ticket adds only its contract, so isBuy stays true
    // and entrustType stays -1 and both go unused on return. Tickets without a security are left
    // out.
    for (int i = 0; m_loaded && i < m_modules.size(); ++i) {
        QWidget* w = m_modules.at(i).content;
        std::optional<QVStockItem> stock;
        bool isBuy = true;
        int entrustType = -1;
        if (auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(w)) {
            stock = ticket->stockItem();
            isBuy = ticket->isBuy();
            entrustType = ticket->entrustType();
        } else if (auto* sp = qobject_cast<QVSpTradeVC*>(w)) {
            stock = sp->requests().contract();
        }
        if (stock && !stock->securityCode().isEmpty())
            held.insert(i, HeldTicket{m_modules.at(i).moduleId, *stock, isBuy, entrustType});
    }
    if (!held.isEmpty())
        heldCardTickets().insert(heldCardTicketsKey(m_identifTag), held);
}

std::optional<QVAddTradeCardVC::HeldTicket> QVAddTradeCardVC::takeHeldTicket(int index, int moduleId)
{
    const auto it = m_heldTickets.constFind(index);
    // Both the place and the kind must match: if the page changed in between, the ticket that now
    // stands at the index must not receive another kind's security. A mismatch leaves the entry in
    // place.
    if (it == m_heldTickets.constEnd() || it->moduleId != moduleId)
        return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    const HeldTicket held = *it;
    m_heldTickets.erase(it);
    return held;
}

void QVAddTradeCardVC::setIsHasAdsorb(bool on)
{
    m_isHasAdsorb = on;
    for (const QPointer<QVDragView>& f : std::as_const(m_frames))
        if (f)
            f->setIsHasAdsorb(on);
}

QVAddTradeCardVC* QVAddTradeCardVC::canvasOfFrame(const QVDragView* frame)
{
    // The first card found above the frame decides. It is accepted only if its document is the
    // frame's direct parent, so a drag view nested deeper inside a module is not mistaken for one
    // of the card's frames.
    QWidget* doc = frame ? frame->parentWidget() : nullptr;
    for (QObject* o = doc; o; o = o->parent())
        if (auto* canvas = qobject_cast<QVAddTradeCardVC*>(o))
            return canvas->m_doc == doc ? canvas : nullptr;
    return nullptr;
}

std::optional<QJsonObject> QVAddTradeCardVC::cardEntry() const
{
    // Reads the layout document again on each call instead of caching it, so a change made through
    // TradePageRecord is seen at once. nullopt means there is no document or the tag is outside
    // its cards; callers then leave the page as it is.
    const std::optional<QJsonObject> root = PanelLayoutDocument::readRoot();
    if (!root)
        return std::nullopt;
    const QJsonArray cards = PanelLayoutDocument::cards(*root);
    if (m_identifTag < 0 || m_identifTag >= cards.size())
        return std::nullopt;
    return cards.at(m_identifTag).toObject();
}

int QVAddTradeCardVC::cardKind() const
{
    const std::optional<QJsonObject> card = cardEntry();
    return card ? PanelLayoutDocument::cardKind(*card) : int(PanelLayoutDocument::KindNone);
}

void QVAddTradeCardVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadViewIfNeeded();
    // While shown: a change of the US market display reloads the modules.
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [this](const QVNotification& n) { lev2SwitchAction(n.userInfo); });
    // Called with an empty map, which scrolls the page to its top but reloads nothing, because a
    // missing key reads as 0 in the bit test.
    lev2SwitchAction({});
}

void QVAddTradeCardVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
}

void QVAddTradeCardVC::lev2SwitchAction(const QVariantMap& info)
{
    // The page shows from its top.
    QPointer<QVAddTradeCardVC> self(this);
    // The delay lets the current event finish, so the scroll bar is set after the work the show
    // event has started. The guarded pointer covers a card deleted within the 20 ms.
    QTimer::singleShot(20, this, [self] {
        if (self && self->m_scroll)
            self->m_scroll->verticalScrollBar()->setValue(0);
    });
    // Tests one bit and not the whole number: 2, 3 and 6 reload the modules, 1 and 4 do not.
    if (info.value(QVMarketPermission::kObjectKey).toLongLong() & 2)
        refreshPublicTradeData(std::nullopt);
}

void QVAddTradeCardVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before the build starts, so a call that comes back here during the build returns at once
    // instead of building a second set of frames.
    m_loaded = true;
    if (m_isShowAgentVC)
        showGallery(true);
    else
        buildFromEntry();
}

QVPanelAgentVC* QVAddTradeCardVC::agentVC()
{
    if (!m_agent) {
        m_agent = new QVPanelAgentVC(this);
        m_agent->setDelegate(this);
        // Hidden at creation because galleryShown tests for explicit hiding: a gallery that was
        // merely created would otherwise count as shown and block adding modules.
        m_agent->hide();
    }
    return m_agent;
}

bool QVAddTradeCardVC::galleryShown() const
{
    // isHidden() and not isVisible(): a gallery that is switched on still counts as shown while
    // the whole page is out of sight.
    return m_agent && !m_agent->isHidden();
}

void QVAddTradeCardVC::showGallery(bool on)
{
    if (on) {
        agentVC()->setGeometry(rect());
        m_agent->show();
        m_agent->raise();
    } else if (m_agent) {
        m_agent->hide();
    }
}

void QVAddTradeCardVC::panelAgentDoubleClick(QVPanelAgentVC*, const QVPanelModel& model)
{
    if (model.customPanelType() == PanelLayoutDocument::KindNone)
        return;
    showGallery(false);
    m_isShowAgentVC = false;
    // Writes the picked template into the layout document, which buildFromEntry then reads. The
    // gallery is closed before that, because a page with its gallery shown refuses new modules.
    PanelLayoutDocument::pickTemplate(m_identifTag, model, m_scroll ? QSizeF(m_scroll->viewport()->size()) : QSizeF(size()));
    if (model.customPanelType() == PanelLayoutDocument::KindBlank && m_panelDelegate)
        m_panelDelegate->popToolWindow();
    buildFromEntry();
    if (m_panelDelegate) {
        // Read again after the pick, so the tab gets the name that was stored; the template's own
        // name serves when there is no entry. The tool window call passes false for a stock detail
        // card and true for the other kinds.
        const std::optional<QJsonObject> card = cardEntry();
        const QString name = card ? card->value(PanelLayoutDocument::kPannel).toString() : model.panelName();
        m_panelDelegate->addSubMoudelModifyTabName(m_identifTag, name);
        const int kind = cardKind();
        m_panelDelegate->popOrDownToolWindow(kind != PanelLayoutDocument::KindStockDetail);
    }
}

void QVAddTradeCardVC::clearModules()
{
    for (Module& m : m_modules)
        if (m.frame)
            delete m.frame.data();
    m_modules.clear();
    m_frames.clear();
    m_selected = -1;
    if (m_detailPage)
        delete m_detailPage.data();
}

void QVAddTradeCardVC::buildFromEntry()
{
    clearModules();
    // Trade modules the member may not trade leave the page; they come back with the rights.
    const QJsonArray aside = TradePageRecord::takeUnavailableTradeModules(m_identifTag, currentRights());
    // The unavailable modules are removed from the stored entry before that entry is read, so the
    // indexes used below match what remains. Their records wait in m_notSupportShowData until
    // supportSpTradeNotification brings them back.
    for (const QJsonValue& v : aside)
        m_notSupportShowData.append(v);
    const std::optional<QJsonObject> card = cardEntry();
    if (!card)
        return;
    const int kind = PanelLayoutDocument::cardKind(*card);
    if (kind == PanelLayoutDocument::KindMultiStock || kind == PanelLayoutDocument::KindNone)
        return;
    if (kind == PanelLayoutDocument::KindStockDetail) {
        const QVStockItem stock = PanelLayoutDocument::detailCardSecurity(
            card->value(PanelLayoutDocument::kStockCode).toString(), UserModel::currentUser().marketPermission().ASharePermission);
        // A detail card has one page over the whole card and no module frames. m_modules stays
        // empty, and refreshes and resizes look at m_detailPage first.
        m_stock = stock;
        auto* page = new QVStockDetailVC(stock, this);
        page->setGeometry(rect());
        page->raise();
        page->show();
        m_detailPage = page;
        return;
    }
    m_repeat = 0;
    for (const QJsonValue& v : card->value(PanelLayoutDocument::kModule).toArray())
        createModule(v.toObject(), true);
    // What the tickets held before a rebuild is taken by this first build only.
    m_heldTickets.clear();
    const int selected = PanelLayoutDocument::intValue(card->value(PanelLayoutDocument::kSelectIndex), -1);
    // A missing selection reads as -1. The index may also lie beyond the list or belong to an
    // entry that made no frame; in those cases nothing is highlighted.
    if (selected >= 0 && selected < m_modules.size() && m_modules.at(selected).frame) {
        m_selected = selected;
        highlightOnly(m_modules.at(selected).frame);
    }
    reSetViewFrame();
}

void QVAddTradeCardVC::createModule(const QJsonObject& entry, bool initializing)
{
    // Every entry holds a place in the module list, so indexes stay those of the document; an id
    // without class creates no frame.
    Module module;
    module.moduleId = PanelLayoutDocument::moduleId(entry);
    // Dropping the entry instead would shift each later module by one, and the next save would
    // write its frame into its neighbour's record.
    if (!PanelModuleCatalogue::isKnownId(module.moduleId)) {
        m_modules.append(module);
        m_frames.append(nullptr);
        return;
    }
    // Goes through QVariant so that a number stored as text is read as well: both 120 and "120"
    // give 120. A missing key gives 0.
    auto num = [&](const char* key) { return entry.value(QLatin1String(key)).toVariant().toDouble(); };
    // Repeated additions of one kind cascade 20 points a step, five steps, then start again.
    if (initializing || m_isPushAdd) {
        m_repeat = 0;
    } else {
        // A first addition gives step 1, so the frame already stands 20 points off its entry. The
        // same kind again gives 40, 60, 80 and 100, then 5 fails the test and the next is back at
        // 20. Another kind starts at 20 as well.
        m_repeat = m_repeat <= 4 && module.moduleId == m_lastAddedId ? m_repeat + 1 : 1;
        m_lastAddedId = module.moduleId;
    }
    const QRectF given(std::trunc(num("x") + 20 * m_repeat), std::trunc(num("y") + 20 * m_repeat),
                       std::trunc(num("width")), std::trunc(num("height")));
    auto* frame = new QVDragView(given, m_doc);
    frame->setIsHasAdsorb(m_isHasAdsorb);
    frame->setIsCanDrag(true);
    frame->setIdentifTag(m_identifTag);
    // The identifier is the index the module is about to get, since it is appended only at the
    // end. makeModuleContent counts the same way, so nothing may be appended in between.
    frame->setIdentifier(QString::number(m_modules.size()));
    frame->setDelegate(this);
    frame->setBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    QPointer<QVAddTradeCardVC> self(this);
    // The end of a gesture stores the frame. (The modules are not reloaded on every click: their
    // own timers and the 3-second refresh keep them current.)
    frame->mouseUpBlock = [self](QVDragView* f) {
        if (self)
            self->saveSubViewFrame(f);
    };

    module.frame = frame;
    // Content is built while the frame is not yet in m_modules. A callback fired during
    // construction therefore finds index -1 in saveSubViewFrame and cannot overwrite the stored
    // record with half-built values.
    module.content = makeModuleContent(module.moduleId, entry, frame, initializing);
    frame->setContentView(module.content);
    // The limits come after the content, so they have the last word over sizes a module set on its
    // frame while it was being built.
    applySizeLimits(frame, module.moduleId, entry);
    frame->show();
    m_modules.append(module);
    m_frames.append(frame);
}

QWidget* QVAddTradeCardVC::makeModuleContent(int id, const QJsonObject& entry, QVDragView* frame, bool initializing)
{
    // Picks the widget by module id; each branch creates it with the frame as parent, connects its
    // callbacks and then lets it load. The callbacks catch the card in a guarded pointer and look
    // up the module's index when they run, because removing a module shifts the later indexes. An
    // id that no branch takes ends in a shell with a placeholder.
    const std::optional<qv::PanelModuleInfo> info = PanelModuleCatalogue::moduleInfo(id);
    const QVStockItem stock = PanelLayoutDocument::moduleSecurity(entry.value(PanelLayoutDocument::kCode).toString());
    const int style = std::max(0, PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle)));
    const QString index = QString::number(m_modules.size());
    QPointer<QVAddTradeCardVC> self(this);
    if (id == 0) {
        auto* watchlist = QVFasterOptionalVC::fasterOptionalVcWithSource(
            2, entry.value(QStringLiteral("vGroupId")).toVariant().toString(), frame);
        watchlist->setIdentifier(index);
        // A change of the compact list's style sets the module's width: 314 with the rows' charts,
        // 260 for the plain list.
        watchlist->statesChangedCallback = [self, frame](QVFasterOptionalVC*, const QVariantMap& behaviour) {
            if (!self || !frame)
                return;
            if (QVOptionalStocksManager* groups = QVOptionalStocksManager::current()) {
                const double w = groups->uiComponets().currentStyle != 0 ? 260 : 314;
                // Equal minimum and maximum widths fix the width and leave the height free between
                // 128 and the card's height less 10. The limits are set before the frame, so the
                // new width is not held back by the old ones.
                frame->setMinSize({w, 128});
                frame->setMaxSize({w, std::max(128.0, double(self->height() - 10))});
                frame->setFrameF(QRectF(frame->frameF().topLeft(), QSizeF(w, frame->frameF().height())));
            }
            self->saveSubViewFrame(frame, QJsonObject::fromVariantMap(behaviour));
        };
        // A row chosen: the card's security, and an order fill of the row's market.
        watchlist->fastHandleSelectRow = [self](QVFasterOptionalVC* module, const QVStockItem& s) {
            if (!self)
                return;
            self->m_stock = s;
            // m_tempVC tells linkedChange that a watchlist started the change, which is the one
            // case where tickets follow. m_fillSource is needed only during the call, so that a
            // newly placed ticket keeps this card in view. The card is tested again afterwards,
            // since the fill runs code that could close it.
            self->m_tempVC = module;
            self->m_fillSource = module;
            self->mouseRightFillPlaceOrderInfo({{QStringLiteral("kStockItemKey"), QVariant::fromValue(s)},
                                                {QStringLiteral("kStockDireKey"), 1},
                                                {QStringLiteral("kStockDealAllKey"), false},
                                                {QStringLiteral("kStockTradeTypeKey"), cardFillTradeType(s)}});
            if (self)
                self->m_fillSource = nullptr;
        };
        // "Trade" on a row: the same fill.
        watchlist->fastOpDealHandle = [self, watchlist](const QVStockItem& s) {
            if (!self)
                return;
            // Works like a chosen row but leaves m_stock alone, so modules added later still open
            // on the security chosen before.
            self->m_tempVC = watchlist;
            self->m_fillSource = watchlist;
            self->mouseRightFillPlaceOrderInfo({{QStringLiteral("kStockItemKey"), QVariant::fromValue(s)},
                                                {QStringLiteral("kStockDireKey"), 1},
                                                {QStringLiteral("kStockDealAllKey"), false},
                                                {QStringLiteral("kStockTradeTypeKey"), cardFillTradeType(s)}});
            if (self)
                self->m_fillSource = nullptr;
        };
        watchlist->fastHandleBlock = [self, frame](const QString&) {
            if (self)
                self->selectDragView(frame);
        };
        // Details of a row open its stock page, except for market type 4 and an unknown type.
        watchlist->fastOpDetailsHandle = [self](const QVStockItem& s) {
            if (self && self->m_panelDelegate && s.marketType() != 4 && s.stockType() != -1)
                self->m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(s);
        };
        return watchlist;
    }
    if (id == 2) {
        auto* quote = QVQuoteVC::initWithQuoteStockItem(stock, style, frame);
        quote->setIsShowDelBtn(true);
        quote->setIdentifier(index);
        // The stored settings and the callbacks are in place before viewDidLoad runs, so the first
        // load already uses them.
        quote->viewModel()->setupQuoteUserBehavior(entry.toVariantMap());
        quote->quoteVCBlock = [self, frame](QVQuoteVC* vc) {
            if (!self)
                return;
            self->m_tempVC = vc;
            self->selectDragView(frame);
        };
        quote->panelModuleChanged = [self, frame](QVQuoteVC* vc, const std::optional<QVStockItem>&, qint64 s,
                                                  const QSizeF& size) {
            // While the module is being built the stored frame stands (a height the user gave it
            // survives a restart); later style and depth changes size the frame.
            if (!self || !vc->isViewLoaded() || self->indexOfFrame(frame) < 0)
                return;
            // The frame takes the module's size for its style, keeping its right edge, and is
            // stored with the style. Styles 2 and 3 (fixed layouts) are not resizable.
            QJsonObject keys = vc->viewModel()->updateAndGetQuoteUserBehavior();
            keys.insert(PanelLayoutDocument::kSelectStyle, qint64(s));
            const QRectF f = frame->frameF();
            // Keeps the right edge: a frame at x 100 and 540 wide that changes to 360 gets x 280.
            // Except for style 2, a result at or left of the border moves to 5, and styles 0 and 4
            // then keep their old height as well.
            QRectF target(f.right() - size.width(), f.y(), size.width(), size.height());
            if (s != 2 && target.x() <= 0) {
                target.moveLeft(5);
                if (s == 0 || s == 4)
                    target.setHeight(f.height());
            }
            frame->setMinSize({target.width(), 348});
            // The max() guards a low card: at a height of 300 the limit would be 290, below the
            // minimum of 348.
            frame->setMaxSize({target.width(), std::max(348.0, double(self->height() - 10))});
            frame->setAllowZoom(s != 2 && s != 3);
            frame->setFrameF(target);
            self->saveSubViewFrame(frame, keys);
        };
        quote->savedUserBehaviorPreference = [self, frame](QVQuoteVC*, const QJsonObject& record) {
            if (self)
                self->saveSubViewFrame(frame, record);
        };
        quote->didSearchStock = [self, frame](QVQuoteVC* vc, qint64, const QVStockItem&) {
            if (self)
                self->saveSubViewFrame(frame, vc->viewModel()->updateAndGetQuoteUserBehavior());
        };
        // A level click fills a ticket of the security's market in the order-book mode.
        quote->fiveLevDidClickTradeInfo = [self](QVQuoteVC* vc, const qv::FiveLevFillData& fill) {
            // A security without a data type is not filled into a ticket.
            if (!self || fill.stockItem.dataType().isEmpty())
                return;
            // A level fill uses other keys than a row fill. createDealModuleWithStockItem reads
            // these when its last argument is true.
            QVariantMap info = {{QStringLiteral("stockItem"), QVariant::fromValue(fill.stockItem)},
                                {QStringLiteral("price"), fill.price},
                                {QStringLiteral("number"), fill.number},
                                {QStringLiteral("isBuyLev"), fill.isBuyLev}};
            self->m_fillSource = vc;
            // Called directly and not through mouseRightFillPlaceOrderInfo, so a level click fills
            // the ticket without spreading the security to the other charts and quotes.
            self->createDealModuleWithStockItem(fill.stockItem, cardFillTradeType(fill.stockItem), info, true);
            if (self)
                self->m_fillSource = nullptr;
        };
        quote->viewDidLoad();
        return quote;
    }
    // A negative answer means the id is not one of the ranking panels, and the search goes on with
    // the branches below.
    if (const qint64 ranking = QVComplexPanelVC::panelTypeForModuleId(id); ranking >= 0) {
        auto* complex = QVComplexPanelVC::createComplexPanelWithType(ranking, frame);
        complex->setBehaviorDict(entry.toVariantMap());
        complex->setIdentifier(index);
        complex->selectCurrentModule = [self, frame](QVComplexPanelVC*) {
            if (self)
                self->selectDragView(frame);
        };
        complex->doubleClickSelectRow = [self](const QVStockItem& s) {
            if (self && self->m_panelDelegate)
                self->m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(s);
        };
        complex->getComplexPannelListUserBehaviorCallBack = [self, frame](QVComplexPanelVC*, const QJsonObject& record) {
            if (self)
                self->saveSubViewFrame(frame, record);
        };
        complex->viewDidLoad();
        return complex;
    }
    if (id == 104) {
        // The correlation card has its own title bar; its securities and selected pair live in
        // its module entry.
        auto* relevance = new QVRelevanceAnalyseVC(entry.toVariantMap(), frame);
        relevance->setIdentifier(index);
        relevance->setRelevanceGridEditBlock([self, frame](QVRelevanceAnalyseVC* card) {
            if (self)
                self->saveSubViewFrame(frame, card->layoutKeys());
        });
        relevance->viewDidLoad();
        return relevance;
    }
    if (id == 105) {
        // The option calculator card has its own title bar; it widens while its contract list is open.
        auto* card = new QVUSOptionCaculatorPanelVc(frame);
        card->setIdentifier(index);
        card->setDelegate(new qv::OptionCaculatorCardHost(card, [self, frame](QVUSOptionCaculatorPanelVc*, bool expand) {
            if (!self || !frame)
                return;
            const QSizeF size(expand ? QVUSOptionCaculatorPanelVc::kExpandedWidth : QVUSOptionCaculatorPanelVc::kWidth,
                              QVUSOptionCaculatorPanelVc::kHeight);
            // Minimum and maximum are both set to the new size, so the user cannot drag the card
            // to another one. The widening is not saved here.
            frame->setMinSize(size);
            frame->setMaxSize(size);
            frame->setFrameF(QRectF(frame->frameF().topLeft(), size));
        }));
        card->viewDidLoad();
        return card;
    }
    if (id == 102) {
        auto* clock = QVLittleClockVC::createLittleClockVC(0, frame);
        clock->setIdentifier(index);
        return clock;
    }
    // The market and trade type come from the catalogue entry, so without one the id falls through
    // to the shell at the end.
    if (isOrderList(id) && info) {
        auto* list = QVOrderListVC::createOrderInfoVCWithMarketType(info->marketType, info->tradeType, false,
                                                                    entry.toVariantMap(), frame);
        list->setBehaviorDict(entry.toVariantMap());
        list->setDelegate(this);
        list->setOrderVCBlock([self, frame](QVOrderListVC*) {
            if (self)
                self->selectDragView(frame);
        });
        list->viewDidLoad();
        return list;
    }
    if (isAccountSummary(id) && info) {
        // The account summary: its own header (market, account, funds menu, close button).
        auto* summary = QVAccountInfoVC::createAccountBalanceWith(info->marketType, false, info->tradeType, frame, true,
                                                                  true);
        summary->setIdentifier(index);
        return summary;
    }
    if (isPositionsList(id) && info) {
        // The positions list: its own top bar; its column layout is kept with the module.
        auto* list = new QVAccountsListView(info->marketType, info->tradeType, false, entry.toVariantMap(), frame, true,
                                            true);
        list->listModel().setIdentifier(index);
        list->accountBlock = [self, frame](QVAccountsListView*) {
            if (self)
                self->selectDragView(frame);
        };
        // Positions keep their columns through the column routine (their frame saves no settings).
        list->columnsAdjusted = [self, frame, list](qint64) {
            // The index is looked up at the time of the call. One caught when the list was built
            // would point at the wrong record after an earlier module is removed.
            if (self)
                TradePageRecord::panelScreenListWidthAndLocationToSave(
                    self->m_identifTag, self->indexOfFrame(frame), QJsonObject::fromVariantMap(list->getUserBehaviorInfo()));
        };
        list->jumpStockMarketInfo = [self](QVAccountsListView*, const QVStockItem& s) {
            if (self && self->m_panelDelegate)
                self->m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(s);
        };
        // A row's fill goes to a ticket of its market.
        connect(list, &QVAccountsListView::fillPlaceOrderRequested, this, [self, list](const QVariantMap& fill) {
            if (!self)
                return;
            self->m_fillSource = list;
            self->mouseRightFillPlaceOrderInfo(fill);
            if (self)
                self->m_fillSource = nullptr;
        });
        return list;
    }
    if (id == 31 && info) {
        // The futures ticket has its own top bar (style and delete buttons): no shell.
        auto* ticket = QVSpTradeVC::initWithMarketWithType(std::clamp(style, 0, 3), info->tradeType, false, frame);
        ticket->setIsShowDelBtn(true);
        ticket->setIdentifier(index);
        ticket->onStockItem = [self](QVSpTradeVC* t, const QVStockItem& s) {
            if (!self)
                return;
            // Marks the ticket as the origin before the security is spread. As it is no watchlist,
            // charts and quotes follow but the other tickets keep their own securities.
            self->m_tempVC = t;
            self->refreshPublicTradeData(s);
        };
        ticket->ordersSucessCallBack = [self] {
            if (self)
                self->refreshPublicTradeData(std::nullopt);
        };
        ticket->onDealPanelStyle = [self, frame](QVSpTradeVC* t, int layout) {
            if (!self || !frame)
                return;
            // Each layout has its own fixed size; the frame keeps its right edge.
            const QSizeF size = QVSpTradeVC::moduleSize(layout);
            const QRectF target = rightAnchoredFrame(frame->frameF(), size);
            // Each layout is fixed in size, so both limits move with it. They are changed before
            // the frame, or the old limits could hold the new size back.
            frame->setMinSize(size);
            frame->setMaxSize(size);
            frame->setFrameF(target);
            self->saveSubViewFrame(frame, QJsonObject::fromVariantMap(t->getSpDealUserBehavior()));
        };
        // A security held across a rebuild goes before the stored one. The lookup is made only
        // while a page is built from its record, so a ticket the user adds cannot take an entry
        // meant for another.
        if (const std::optional<HeldTicket> held = initializing ? takeHeldTicket(int(m_modules.size()), id) : std::nullopt)
            ticket->refreshSpStockItem(held->stock);
        else if (!stock.securityCode().isEmpty())
            ticket->refreshSpStockItem(stock);
        return ticket;
    }
    if (info && info->className == u"QVIndustryConceptPanelVc") {
        // Ids 52, 55 and 58 pass true and show the industry board; 53, 56 and 59 share the class
        // and pass false for the concept board. moduleDescription repeats the same three ids for
        // the clipboard.
        auto* board = QVIndustryConceptPanelVc::industryConceptPanelVcWithMarketType(
            info->marketType, id == 52 || id == 55 || id == 58, entry.toVariantMap(), frame);
        board->setIdentifier(index);
        board->setDelegate(new IndustryCardHost(
            board,
            [self, frame](const QVariantMap& info) {
                if (self)
                    self->saveSubViewFrame(frame, QJsonObject::fromVariantMap(info));
            },
            [self](const QVStockItem& s) {
                if (self && self->m_panelDelegate)
                    self->m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(s);
            },
            // A row chosen makes the frame the selected one and hands the security to the
            // workspace (the main window's current security), without a detail refresh.
            [self, frame](const std::optional<QVStockItem>& s) {
                if (!self)
                    return;
                self->selectDragView(frame);
                if (s && self->m_panelDelegate)
                    self->m_panelDelegate->marketStockItemChangeBlock(*s, false);
            }));
        board->viewDidLoad();
        return board;
    }
    if (id == 1) {
        // The chart card: header off, its stored record, its own delete and style buttons.
        auto* chart = QVTradeChartsVC::initWithTradeChartsStockItem(stock, style, false, frame);
        chart->setBehaviorDict(entry.toVariantMap());
        chart->setIsShowDelBtn(true);
        chart->setIdentifier(index);
        chart->setDelegate(this);
        chart->setPanelCommonDelegate(this);
        chart->viewDidLoad();
        // Applies the stored style after loading, and only when the page is built from its record.
        // A freshly added chart keeps the state it loaded with.
        if (initializing)
            chart->initializeStyleTypeKline(style);
        return chart;
    }
    if (isStockTicket(id) && info) {
        // The ticket has its own top bar (style and delete buttons). A stored security the
        // security master does not know leaves the ticket empty: no other security is put in.
        auto* ticket = QVBuyAndSellTradeVC::initWithPanelType(style, info->marketType, false, info->tradeType, frame);
        ticket->setIsShowDelBtn(true);
        ticket->setIdentifier(index);
        ticket->setQvBuyAndSellTradeDelegate(this);
        ticket->setPanelCommonDelegate(this);
        // Rebuilt after a skin switch: the security, side and order type the ticket held before.
        const std::optional<HeldTicket> held = initializing ? takeHeldTicket(int(m_modules.size()), id) : std::nullopt;
        // The held state is used only if its market is the ticket's own, because a ticket serves a
        // single market. Otherwise the stored code is tried, and if that is unknown too the ticket
        // stays empty.
        if (held && ticket->markType() == int(held->stock.marketType())) {
            ticket->takeOverHeld(held->stock, held->isBuy, held->entrustType);
        } else if (const std::optional<QVStockItem> own =
                       resolvedCardSecurity(entry.value(PanelLayoutDocument::kCode).toString())) {
            ticket->requestStockPrice(*own);
        }
        return ticket;
    }
    if (id == 103) {
        // The smart tracking card: its saved keys live in its module entry; its own top bar.
        auto* tracking = QVSmarMaketTrackingVc::smartMarketTrackingVcWithDict(entry.toVariantMap(), frame);
        tracking->setIdentifier(index);
        // The delegate object has the tracking card as parent and is installed before viewDidLoad,
        // so settings or clicks reported during loading already reach the canvas.
        auto* host = new QVSmarMaketTrackingBlockDelegate(tracking);
        host->save = [self, frame](const QVariantMap& info) {
            if (self)
                self->saveSubViewFrame(frame, QJsonObject::fromVariantMap(info));
        };
        host->click = [self, frame] {
            if (self)
                self->selectDragView(frame);
        };
        host->doubleClick = [self](const QVStockItem& s) {
            if (self && self->m_panelDelegate)
                self->m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(s);
        };
        tracking->setDelegate(host);
        tracking->viewDidLoad();
        return tracking;
    }
    // Reached by known ids without a branch above, or whose catalogue entry is missing. The shell
    // gets no body, so it shows the placeholder text but can still be moved and removed.
    return new PanelModuleShell(moduleCaption(id), frame);
}

void QVAddTradeCardVC::applySizeLimits(QVDragView* frame, int id, const QJsonObject& entry)
{
    // A card built before it has a size gives 0 here or too small a limit. resizeEvent therefore
    // calls this again for the kinds whose limits use W or H.
    const double W = std::max(0, width() - 10);
    const double H = std::max(0, height() - 10);
    const double inf = QVDragView::kUnbounded;
    auto limits = [&](QSizeF lo, QSizeF hi, bool zoom) {
        frame->setMinSize(lo);
        frame->setMaxSize(hi);
        frame->setAllowZoom(zoom);
    };
    const double ownWidth = entry.value(QStringLiteral("width")).toVariant().toDouble();
    switch (id) {
    case 0: limits({ownWidth, 128}, {ownWidth, H}, true); break;
    case 1: {
        // The full chart module needs 340 x 267.
        const int style = PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle));
        limits(style == 2 ? QSizeF(340, 267) : QSizeF(276, 184), {720, 550}, true);
        break;
    }
    case 2: {
        const int style = std::max(0, PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle)));
        // Styles 0 and 1 are 540 wide and the others 360. The same width at both ends leaves only
        // the height to be dragged.
        const double w = style <= 1 ? 540 : 360;
        limits({w, 348}, {w, H}, true);
        break;
    }
    // The height is fixed at 156, so an account summary can only be made wider.
    case 4: case 8: case 36: case 32: limits({480, 156}, {W, 156}, true); break;
    // The upper limits are held at or above the lower ones, since W and H may be 0 while the card
    // is being built.
    case 5: case 9: case 37: case 33: limits({480, 300}, {std::max(480.0, W), std::max(300.0, H)}, true); break;
    case 6: case 10: case 38: case 34: limits({480, 300}, {inf, inf}, true); break;
    case 102: limits({180, 90}, {360, 180}, true); break;
    case 54: case 57: case 60: case 61: limits({590, 320}, {1200, 640}, true); break;
    case 103: limits({332, 127}, {inf, inf}, true); break;
    case 52: case 53: case 55: case 56: case 58: case 59: limits({590, 320}, {inf, inf}, true); break;
    case 104: limits({548, 480}, {inf, inf}, true); break;
    case 105: limits({475, 603}, {475, 603}, true); break;
    // Pins the futures ticket to the size its frame has now. A change of layout moves the limits
    // in onDealPanelStyle.
    case 31: limits(frame->frameF().size(), frame->frameF().size(), false); break;
    case 3: case 7: case 35: {
        // The stock tickets keep the size of their style: 430 wide with the order book, else 180;
        // 310 high, so that a trade page's ticket ends where the quote card under it begins (the
        // ticket closes the gaps between its rows to keep its condition-order entry inside).
        const int style = std::max(0, PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle)));
        frame->setFrameF(QRectF(frame->frameF().topLeft(), QSizeF(style == 1 ? 430 : 180, kStockTicketHeight)));
        frame->setAllowZoom(false);
        break;
    }
    default: frame->setAllowZoom(false); break;
    }
}

void QVAddTradeCardVC::createDesignationModuleView(int paletteType)
{
    // The stored modules have to be on the canvas before the check for a free place, or the new
    // one could land on a module not yet built. Both ways below end in addSubVCFunctionInitialize;
    // only the direct one lets createModule add its cascade step.
    loadViewIfNeeded();
    if (galleryShown()) {
        showGallery(false);
        m_isShowAgentVC = false;
    }
    // No code here: the record takes the page's security beneath the entry's own keys, so a module
    // whose entry brings its own empty "code" (smart tracking, boards) opens without a security.
    const std::optional<QJsonObject> entry = PanelModuleCatalogue::newModuleEntry(paletteType, size());
    if (!entry)
        return;
    // The card's centre when no module is there; else a place where the new module covers none
    // of the others (a kind added again goes beside the first rather than cascading over it).
    if (!coversAFrame(entryRect(*entry, false)))
        addSubVCFunctionInitialize(*entry);
    else
        addClearOfOthers(*entry, false, std::nullopt);
}

QRectF QVAddTradeCardVC::entryRect(const QJsonObject& entry, bool ticket)
{
    // A ticket's frame is 310 points high, whatever its entry says.
    const double h = entry.value(u"height").toDouble();
    return QRectF(entry.value(u"x").toDouble(), entry.value(u"y").toDouble(), entry.value(u"width").toDouble(),
                  ticket ? std::max(310.0, h) : h);
}

bool QVAddTradeCardVC::coversAFrame(const QRectF& r) const
{
    // Frames that merely share an edge do not count as covering: QRectF::intersects needs a real
    // overlap. Entries without a frame take no room.
    for (const Module& m : std::as_const(m_modules))
        if (m.frame && r.intersects(m.frame->frameF()))
            return true;
    return false;
}

QRectF QVAddTradeCardVC::visibleCanvasRect() const
{
    if (!m_scroll)
        return QRectF(QPointF(0, 0), QSizeF(size()));
    // In document coordinates, because the frames are stored in them. Scrolled down by 200 in an
    // 800 by 600 viewport, the result is (0, 200, 800, 600).
    return QRectF(QPointF(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value()),
                  QSizeF(m_scroll->viewport()->size()));
}

bool QVAddTradeCardVC::addClearOfOthers(QJsonObject entry, bool ticket, const std::optional<QRectF>& keep)
{
    // The entry is taken by value because its x and y are replaced with the place found, while its
    // other keys go on unchanged. keep, when given, is the frame that has to stay in view as the
    // page scrolls.
    QList<QRectF> taken;
    for (const Module& m : std::as_const(m_modules))
        if (m.frame)
            taken.append(m.frame->frameF());
    const QRectF wanted = entryRect(entry, ticket);
    const PanelModuleCatalogue::Placement placed =
        PanelModuleCatalogue::clearPlacement(wanted, taken, visibleCanvasRect(), keep);
    entry.insert(QStringLiteral("x"), std::trunc(placed.at.x()));
    entry.insert(QStringLiteral("y"), std::trunc(placed.at.y()));
    // The frame stands exactly there (no cascade step), as its record says.
    m_isPushAdd = true;
    const bool added = addSubVCFunctionInitialize(entry);
    // Cleared again at once: left on, it would stop the cascade for later additions from the
    // palette.
    m_isPushAdd = false;
    if (!added || !m_scroll)
        return added;
    // Placed beyond the visible area (no room in it): the page grows and scrolls as far towards
    // it as the card the user works in stays in view.
    reSetViewFrame();
    // reSetViewFrame has enlarged the document just before, because a scroll bar cuts a value off
    // at its range and the range follows the document's size.
    m_scroll->horizontalScrollBar()->setValue(int(std::lround(placed.scroll.x())));
    m_scroll->verticalScrollBar()->setValue(int(std::lround(placed.scroll.y())));
    return true;
}

void QVAddTradeCardVC::placeTicketClearOfOthers(int moduleId)
{
    loadViewIfNeeded();
    if (galleryShown()) {
        showGallery(false);
        m_isShowAgentVC = false;
    }
    const std::optional<QJsonObject> entry = PanelModuleCatalogue::newModuleEntry(moduleId, size());
    if (!entry)
        return;
    // The palette's place is the card's centre; a ticket a fill brings must not cover the page's
    // other modules (the order list of a trade page lies there), and the card the fill came from
    // stays where the user sees it.
    std::optional<QRectF> keep;
    // The source may be the module itself or something inside it; indexOfSender climbs to its
    // frame. Without a source nothing has to be kept in view.
    const int source = m_fillSource ? indexOfSender(m_fillSource) : -1;
    if (source >= 0 && m_modules.at(source).frame)
        keep = m_modules.at(source).frame->frameF();
    addClearOfOthers(*entry, true, keep);
}

bool QVAddTradeCardVC::addSubVCFunctionInitialize(const QJsonObject& keys)
{
    // Refuses while the gallery covers the page and for card kinds that hold no modules. Callers
    // see false and must not expect a new frame.
    if (galleryShown() || !PanelLayoutDocument::kindCreatesModules(cardKind()))
        return false;
    const int id = PanelLayoutDocument::moduleId(keys);
    const std::optional<qv::PanelModuleInfo> info = PanelModuleCatalogue::moduleInfo(id);
    if (!info)
        return false;
    // The record keeps the position given; the frame's own (with the cascade step) reaches it at
    // the frame's next mouse-up.
    QJsonObject record{{PanelLayoutDocument::kCode, m_stock.securityCode()},
                       {PanelLayoutDocument::kSelectStyle,
                        std::max(0, PanelLayoutDocument::intValue(keys.value(PanelLayoutDocument::kSelectStyle)))},
                       {PanelLayoutDocument::kModuleId, id}};
    // The entry's own keys replace the defaults above, so a record that brings a code keeps it and
    // one without opens on m_stock. createDealModuleWithStockItem relies on that when it changes
    // m_stock for the length of one call.
    for (auto it = keys.begin(); it != keys.end(); ++it)
        record.insert(it.key(), it.value());
    const std::optional<int> index =
        TradePageRecord::saveAddSubViewAction(m_identifTag, info->className, info->tradeType, record, m_isShowAgentVC);
    if (!index)
        return false;
    // The document may hold entries this canvas has not built yet (another writer): rebuild then.
    if (*index != m_modules.size()) {
        buildFromEntry();
    } else {
        // Reads the record back instead of using the one passed in, so the frame is built from
        // what was actually stored.
        const QJsonArray stored = TradePageRecord::modules(m_identifTag);
        createModule(stored.at(*index).toObject(), false);
    }
    if (*index < m_modules.size() && m_modules.at(*index).frame) {
        m_selected = *index;
        highlightOnly(m_modules.at(*index).frame);
    }
    reSetViewFrame();
    // The new module loads; the others keep their data (reloading every module on each addition
    // asked the same answers again).
    if (m_detailPage)
        refreshPublicTradeData(std::nullopt);
    else if (QWidget* added = moduleAt(*index))
        reloadModule(added);
    return true;
}

int QVAddTradeCardVC::indexOfFrame(const QVDragView* frame) const
{
    // Returns -1 for a frame not yet in the list, which is how saves during construction are held
    // back. Pass a live frame: entries without one hold a null pointer and would equal a null
    // argument.
    for (int i = 0; i < m_modules.size(); ++i)
        if (m_modules.at(i).frame == frame)
            return i;
    return -1;
}

int QVAddTradeCardVC::indexOfModule(const QWidget* module) const
{
    // Compares with the inner module, not with a shell around it, so a module can pass itself. A
    // null module is never found, although entries without a widget exist.
    for (int i = 0; i < m_modules.size(); ++i)
        if (module && moduleAt(i) == module)
            return i;
    return -1;
}

int QVAddTradeCardVC::indexOfSender(QObject* sender) const
{
    // Climbs from the sender to the nearest drag view, so a close button, a shell or a module all
    // lead to the same frame. A frame on another card's document gives -1, which keeps that card's
    // modules safe from this one's removal handler.
    for (QObject* o = sender; o; o = o->parent())
        if (auto* frame = qobject_cast<QVDragView*>(o))
            return frame->parent() == m_doc ? indexOfFrame(frame) : -1;
    return -1;
}

QWidget* QVAddTradeCardVC::moduleAt(int index) const
{
    // Accepts any index, including the -1 of an empty selection, so callers need not check first.
    // The result is null as well for an entry without a frame and for a shell without a body.
    if (index < 0 || index >= m_modules.size())
        return nullptr;
    return innerModule(m_modules.at(index).content);
}

void QVAddTradeCardVC::saveSubViewFrame(QVDragView* frame, const QJsonObject& extraKeys)
{
    m_doc->update(); // the guide goes with the gesture
    const int index = indexOfFrame(frame);
    if (index < 0)
        return;
    // Saving a frame also makes it the selected module, since a gesture or a settings change is
    // the user's latest action there. The highlight is not changed here; selectDragView does that.
    m_selected = index;
    TradePageRecord::saveSubViewFrame(m_identifTag, index, frame->frameF(), extraKeys);
    reSetViewFrame();
}

void QVAddTradeCardVC::highlightOnly(QVDragView* frame)
{
    // Null is allowed: all frames then take the plain colour and none is raised, which is how a
    // click on the empty canvas clears the selection.
    for (const Module& m : std::as_const(m_modules))
        if (m.frame)
            m.frame->setBgColor(qv::ThemeColor::named(m.frame == frame ? QStringLiteral("kTheme_f_high")
                                                                       : QStringLiteral("kTheme_f_main")));
    if (frame)
        frame->raise();
}

void QVAddTradeCardVC::selectDragView(QVDragView* frame)
{
    const int index = indexOfFrame(frame);
    if (index < 0)
        return;
    // Only the selection in memory changes; nothing is written to the record here. A frame still
    // under construction has no index and is ignored.
    m_selected = index;
    highlightOnly(frame);
    // The chart cards show their own security's name again.
    for (int i = 0; i < m_modules.size(); ++i)
        if (auto* chart = qobject_cast<QVTradeChartsVC*>(moduleAt(i)); chart && chart->stockItem())
            chart->searchResultReload(*chart->stockItem());
}

void QVAddTradeCardVC::clickSelectDragView(QVDragView* view)
{
    selectDragView(view);
}

void QVAddTradeCardVC::clickSelectDragViewMouseDrag(QVDragView* view)
{
    m_doc->update(); // the snapping guide
    // Once the user has moved a module of the kind added last, the place under the cascade may be
    // free, so the next addition starts again at the first step.
    if (indexOfFrame(view) >= 0 && m_modules.at(indexOfFrame(view)).moduleId == m_lastAddedId)
        m_repeat = 0, m_lastAddedId = -1;
}

void QVAddTradeCardVC::clickDragViewChangeSize(QVDragView* view)
{
    clickSelectDragViewMouseDrag(view);
}

void QVAddTradeCardVC::removeModuleAt(int index)
{
    if (index < 0 || index >= m_modules.size())
        return;
    // The two lists and the stored record lose the same index, and the later modules move up: with
    // 1 of 0 to 3 removed, 2 becomes 1 and 3 becomes 2. renumber then passes the new numbers on.
    Module m = m_modules.takeAt(index);
    m_frames.removeAt(index);
    if (m.moduleId == m_lastAddedId)
        m_repeat = 0;
    if (m.frame) {
        m.frame->hide();
        // Not deleted at once, because the call usually comes from the close button inside this
        // very frame, whose click is still being handled. hide() takes the frame off the page
        // until the event loop deletes it.
        m.frame->deleteLater();
    }
    TradePageRecord::removeSubViewPerAction(m_identifTag, index);
    renumber();
    // The last module left becomes the selected one.
    m_selected = -1;
    for (int i = int(m_modules.size()) - 1; i >= 0; --i)
        if (m_modules.at(i).frame) {
            m_selected = i;
            highlightOnly(m_modules.at(i).frame);
            break;
        }
    reSetViewFrame();
}

void QVAddTradeCardVC::renumber()
{
    for (int i = 0; i < m_modules.size(); ++i) {
        if (!m_modules.at(i).frame)
            continue;
        // The identifier has to equal the index again after a removal:
        // orderListDidAdjustColumnWidthAndLocation uses the number a list reports directly as an
        // index, and a stale one would save columns to another module.
        const QString id = QString::number(i);
        m_modules.at(i).frame->setIdentifier(id);
        QWidget* w = moduleAt(i);
        if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(w))
            watchlist->setIdentifier(id);
        else if (auto* chart = qobject_cast<QVTradeChartsVC*>(w))
            chart->setIdentifier(id);
        else if (auto* quote = qobject_cast<QVQuoteVC*>(w))
            quote->setIdentifier(id);
        else if (auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(w))
            ticket->setIdentifier(id);
        else if (auto* sp = qobject_cast<QVSpTradeVC*>(w))
            sp->setIdentifier(id);
        else if (auto* list = qobject_cast<QVOrderListVC*>(w))
            list->setIdentifier(id);
        else if (auto* complex = qobject_cast<QVComplexPanelVC*>(w))
            complex->setIdentifier(id);
        else if (auto* clock = qobject_cast<QVLittleClockVC*>(w))
            clock->setIdentifier(id);
        else if (auto* board = qobject_cast<QVIndustryConceptPanelVc*>(w))
            board->setIdentifier(id);
        else if (auto* summary = qobject_cast<QVAccountInfoVC*>(w))
            summary->setIdentifier(id);
        else if (auto* positions = qobject_cast<QVAccountsListView*>(w))
            positions->listModel().setIdentifier(id);
        else if (auto* tracking = qobject_cast<QVSmarMaketTrackingVc*>(w))
            tracking->setIdentifier(id);
        else if (auto* relevance = qobject_cast<QVRelevanceAnalyseVC*>(w))
            relevance->autoRefresh(true);
    }
}

void QVAddTradeCardVC::refreshPublicTradeData(const std::optional<QVStockItem>& stock)
{
    // Has three outcomes: a detail page takes over the whole refresh, a given security goes to the
    // modules that follow it, and no security reloads each module on its own data. The pointer
    // passed to the page is valid only during that call.
    if (m_detailPage) {
        if (auto* page = qobject_cast<QVStockDetailVC*>(m_detailPage.data()))
            page->refreshDataWithStock(stock ? &*stock : nullptr);
        return;
    }
    if (stock) {
        linkedChange(*stock);
        return;
    }
    for (int i = 0; i < m_modules.size(); ++i)
        if (QWidget* w = moduleAt(i))
            reloadModule(w);
}

void QVAddTradeCardVC::linkedChange(const QVStockItem& stock)
{
    // One chart and one quote follow (the topmost and the one that started the change); the
    // tickets follow only a watchlist, the topmost of the security's market.
    bool firstCharts = true, firstQuote = true, firstTrade = true, firstSpTrade = true;
    // Read before the loop because m_tempVC is cleared at the end. A null origin counts as no
    // watchlist, so the tickets then stay as they are.
    const bool fromWatchlist = qobject_cast<QVFasterOptionalVC*>(m_tempVC.data()) != nullptr;
    // Runs from the end, so the module added last comes first. With charts at 1 and 4 and the
    // change started by chart 1, chart 4 follows as the first one met and chart 1 follows as the
    // origin; a third chart at 0 would keep its security.
    for (int i = int(m_modules.size()) - 1; i >= 0; --i) {
        QWidget* w = moduleAt(i);
        if (!w)
            continue;
        if (auto* chart = qobject_cast<QVTradeChartsVC*>(w)) {
            if (firstCharts || w == m_tempVC) {
                firstCharts = false;
                chart->setStockItem(stock);
            }
        } else if (auto* quote = qobject_cast<QVQuoteVC*>(w)) {
            if (firstQuote || w == m_tempVC) {
                firstQuote = false;
                quote->viewModel()->loadWithStock(stock);
            }
        } else if (auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(w)) {
            if (firstTrade && fromWatchlist && ticket->markType() == stock.marketType()) {
                // The turn is used up before the check for a filled ticket. Otherwise the loop
                // would go on to the next ticket of the same market and fill that one too.
                firstTrade = false;
                // The fill that led here has already filled this ticket: it is not asked again.
                if (ticket == m_filledTicket)
                    continue;
                const int market = int(stock.marketType());
                // Markets 1 and 2 are their own trade types. Another market gives 3 for a futures
                // type and 0 for the rest.
                const int tradeType = market == 1 || market == 2 ? market
                                      : CommonTools::isFuturesSupportedTrade(int(stock.stockType())) ? 3
                                                                                                 : 0;
                ticket->fillDealScreenData({tradeType, QStringLiteral("1"), false, stock});
                ticket->requestStockPrice(stock);
            }
        } else if (auto* sp = qobject_cast<QVSpTradeVC*>(w)) {
            if (firstSpTrade && fromWatchlist) {
                // The topmost futures ticket takes the turn whether or not it accepts the
                // security: a locked one, or a type that does not trade as futures, does not pass
                // the change on to a ticket further down.
                firstSpTrade = false;
                if (sp == m_filledTicket)
                    continue;
                if (CommonTools::isFuturesSupportedTrade(int(stock.stockType())) && !sp->lockCode())
                    sp->refreshSpStockItem(stock);
            }
        }
    }
    // Both marks hold for one pass only. Left set, they would make an unrelated later change look
    // as if it came from this module.
    m_tempVC = nullptr;
    m_filledTicket = nullptr;
}

void QVAddTradeCardVC::reloadModule(QWidget* w)
{
    // Reloads a module on the security it already has. The clock, the option calculator and the
    // futures ticket have no branch and are left alone, as is null.
    if (auto* chart = qobject_cast<QVTradeChartsVC*>(w))
        chart->refreshChartsData(true);
    else if (auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(w))
        ticket->refreshData();
    else if (auto* list = qobject_cast<QVOrderListVC*>(w))
        list->refreshOrderListVC();
    else if (auto* summary = qobject_cast<QVAccountInfoVC*>(w))
        summary->refreshData();
    else if (auto* positions = qobject_cast<QVAccountsListView*>(w))
        positions->refreshPositionsList();
    else if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(w))
        watchlist->refreshAllStock();
    else if (auto* complex = qobject_cast<QVComplexPanelVC*>(w))
        complex->refreshComplexPanelData();
    else if (auto* board = qobject_cast<QVIndustryConceptPanelVc*>(w))
        board->refreshEvent();
    else if (auto* relevance = qobject_cast<QVRelevanceAnalyseVC*>(w))
        relevance->autoRefresh(true);
    else if (auto* quote = qobject_cast<QVQuoteVC*>(w))
        quote->viewModel()->refreshQuoteData();
    else if (auto* tracking = qobject_cast<QVSmarMaketTrackingVc*>(w))
        tracking->refreshData();
}

void QVAddTradeCardVC::manualRefreshPanelData()
{
    // The user's own refresh calls other methods than reloadModule on lists, summaries,
    // watchlists, quotes and rankings, and passes false to charts. Tickets and boards take no
    // part.
    for (int i = 0; i < m_modules.size(); ++i) {
        QWidget* w = moduleAt(i);
        if (auto* list = qobject_cast<QVOrderListVC*>(w))
            list->manualRefreshData();
        else if (auto* summary = qobject_cast<QVAccountInfoVC*>(w))
            summary->manualRefreshData();
        else if (auto* positions = qobject_cast<QVAccountsListView*>(w))
            positions->manualRefreshData();
        else if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(w))
            watchlist->BMPManualRefreshData();
        else if (auto* quote = qobject_cast<QVQuoteVC*>(w))
            quote->viewModel()->BMPManualRefreshData();
        else if (auto* complex = qobject_cast<QVComplexPanelVC*>(w))
            complex->manualRefreshPanelData();
        else if (auto* chart = qobject_cast<QVTradeChartsVC*>(w))
            chart->refreshChartsData(false);
    }
}

bool QVAddTradeCardVC::hasTradingPower(int tradeType)
{
    UserModel& u = UserModel::currentUser();
    // Comes before the market checks, so a member in another state gets no new ticket for any
    // trade type, not even those that fall to the default below. Type 1, for instance, needs this
    // state, the A-share permission and account status "2" together.
    if (u.status() != u"6")
        return false;
    switch (tradeType) {
    case 1: return u.marketPermission().ASharePermission && u.agtStockStatus() == u"2";
    case 2: return u.usStockStatus() == u"2";
    case 3: return u.whiteList().supportSpTrade && u.hkFuturesStockStatus() == u"2";
    default: return true;
    }
}

void QVAddTradeCardVC::mouseRightFillPlaceOrderInfo(const QVariantMap& info)
{
    const QVStockItem stock = info.value(QStringLiteral("kStockItemKey")).value<QVStockItem>();
    if (stock.dataType().isEmpty())
        return;
    // The fill comes first because it records the ticket in m_filledTicket. The refresh after it
    // then skips that ticket instead of filling it a second time.
    createDealModuleWithStockItem(stock, info.value(QStringLiteral("kStockTradeTypeKey")).toInt(), info, false);
    refreshPublicTradeData(stock);
}

void QVAddTradeCardVC::createDealModuleWithStockItem(const QVStockItem& stock, int tradeType, const QVariantMap& info,
                                                     bool isFiveLev)
{
    const bool futuresType = CommonTools::isFuturesSupportedTrade(int(stock.stockType()));
    auto firstSp = [&]() -> QVSpTradeVC* {
        // Only a security that trades as futures may use a futures ticket, and a ticket locked to
        // its code is passed over. Null therefore also means that none is free.
        if (!futuresType)
            return nullptr;
        for (int i = 0; i < m_modules.size(); ++i)
            if (auto* sp = qobject_cast<QVSpTradeVC*>(moduleAt(i)); sp && sp->tradeType() == 3 && !sp->lockCode())
                return sp;
        return nullptr;
    };
    auto firstTicket = [&](auto matches) -> QVBuyAndSellTradeVC* {
        for (int i = 0; i < m_modules.size(); ++i)
            if (auto* t = qobject_cast<QVBuyAndSellTradeVC*>(moduleAt(i)); t && matches(t))
                return t;
        return nullptr;
    };
    // Whether a ticket must be created is decided by trade type, while the ticket filled further
    // down is chosen by market.
    const bool exists = tradeType == 3 ? firstSp() != nullptr
                                       : firstTicket([&](QVBuyAndSellTradeVC* t) { return t->tradeType() == tradeType; }) != nullptr;
    if (!exists && hasTradingPower(tradeType)) {
        const int market = int(stock.marketType());
        const QVStockItem before = m_stock;
        // The new module takes its code from m_stock, so that is changed for the one call and put
        // back afterwards. The card's own security is not altered by a fill.
        m_stock = stock; // the new ticket opens on the security
        // A futures type gets ticket 31; otherwise market 2 gets 7, market 1 gets 35 and the
        // remaining markets get 3.
        placeTicketClearOfOthers(futuresType ? 31 : market == 2 ? 7 : market == 1 ? 35 : 3);
        m_stock = before;
    }
    if (tradeType == 3) {
        // Looked up again and not kept from the check above, because a ticket may just have been
        // added or the whole page rebuilt. When none exists the fill ends without effect.
        if (QVSpTradeVC* sp = firstSp()) {
            if (isFiveLev)
                sp->fillSpDealLevelInfo(info);
            else
                sp->fillDealScreenData(info, stock);
            m_filledTicket = sp;
        }
        return;
    }
    QVBuyAndSellTradeVC* ticket =
        firstTicket([&](QVBuyAndSellTradeVC* t) { return t->markType() == stock.marketType(); });
    if (!ticket)
        return;
    if (isFiveLev) {
        ticket->fillDealLevelInfo({stock, info.value(QStringLiteral("price")).toString(),
                                   info.value(QStringLiteral("number")).toString(),
                                   info.value(QStringLiteral("isBuyLev")).toBool()});
    } else {
        // A row fill carries direction and quantity mode but no price, so the ticket is asked for
        // the price afterwards. A level fill brings its own price and needs no request.
        ticket->fillDealScreenData({tradeType, info.value(QStringLiteral("kStockDireKey")).toString(),
                                    info.value(QStringLiteral("kStockDealAllKey")).toBool(), stock});
        ticket->requestStockPrice(stock);
    }
    m_filledTicket = ticket;
    storeTicketSecurity(ticket);
}

void QVAddTradeCardVC::storeTicketSecurity(QVBuyAndSellTradeVC* ticket)
{
    // The ticket comes back on the security it holds after a restart: its record follows each
    // fill and each code typed in it, with the frame as it stands.
    const int index = indexOfModule(ticket);
    if (index < 0 || !m_modules.at(index).frame)
        return;
    // Goes straight to the record and not through this class's saveSubViewFrame, so a fill does
    // not change the selected module.
    TradePageRecord::saveSubViewFrame(m_identifTag, index, m_modules.at(index).frame->frameF(),
                                      QJsonObject::fromVariantMap(ticket->getDealUserBehavior()));
}

void QVAddTradeCardVC::supportSpTradeNotification()
{
    // An unloaded card needs nothing here: its first build checks the rights itself.
    if (m_notSupportShowData.isEmpty() || !m_loaded)
        return;
    UserModel& u = UserModel::currentUser();
    if (!u.whiteList().supportSpTrade && !u.marketPermission().ASharePermission)
        return;
    // Only the modules the member may now trade come back, at the end of the page; the others
    // stay aside.
    const qv::TradeModuleRights rights = currentRights();
    QJsonArray still;
    QList<QJsonObject> back;
    for (const QJsonValue& v : std::as_const(m_notSupportShowData)) {
        if (PanelModuleCatalogue::isTradeModuleUnavailable(PanelLayoutDocument::moduleId(v.toObject()), rights))
            still.append(v);
        else
            back.append(v.toObject());
    }
    // Replaced before the modules are added back, because an addition can rebuild the page, and
    // the rebuild appends records it takes aside to this same list.
    m_notSupportShowData = still;
    // The records bring their stored positions, so the cascade step is switched off while they are
    // added.
    m_isPushAdd = true;
    for (const QJsonObject& record : std::as_const(back))
        addSubVCFunctionInitialize(record);
    m_isPushAdd = false;
}

void QVAddTradeCardVC::panelModuleVC(QWidget* module, const std::optional<QVStockItem>&, qint64 selectType,
                                     const QSizeF& moduleSize)
{
    const int index = indexOfModule(module);
    if (index < 0 || !m_modules.at(index).frame)
        return;
    QVDragView* frame = m_modules.at(index).frame;
    if (qobject_cast<QVBuyAndSellTradeVC*>(module)) {
        // A ticket asks for its width (with or without the attached form); its rows keep the
        // card's ticket height.
        if (moduleSize.width() <= 0)
            return;
        const QRectF f = frame->frameF();
        m_tempVC = module;
        // A ticket that reports the width it already has causes no save. For a change from 180 to
        // 430 at x 600 the right edge is 780, so the frame moves to x 350.
        if (f.width() != moduleSize.width()) {
            frame->setFrameF(rightAnchoredFrame(f, QSizeF(moduleSize.width(), kStockTicketHeight)));
            QJsonObject keys = QJsonObject::fromVariantMap(static_cast<QVBuyAndSellTradeVC*>(module)->getDealUserBehavior());
            // Inserted after the ticket's own settings, so the style that was asked for replaces
            // the one they may carry.
            keys.insert(PanelLayoutDocument::kSelectStyle, int(selectType));
            saveSubViewFrame(frame, keys);
        }
        return;
    }
    if (auto* chart = qobject_cast<QVTradeChartsVC*>(module)) {
        // The full chart module needs 340 x 267.
        if (selectType == 2) {
            frame->setMinSize({340, 267});
            const QRectF f = frame->frameF();
            // If either side is too small the frame takes exactly 340 x 267: one of 300 x 400
            // becomes wider and lower. A frame large enough in both keeps its size.
            if (f.width() < 340 || f.height() < 267)
                frame->setFrameF(QRectF(f.right() - 340, f.y(), 340, 267));
        } else {
            frame->setMinSize({276, 184});
        }
        saveSubViewFrame(frame, QJsonObject::fromVariantMap(chart->getQuoteUserBehavior()));
    }
}

void QVAddTradeCardVC::tradeChartsView(QVTradeChartsVC* module, const QVariantMap& userBehavior)
{
    const int index = indexOfModule(module);
    if (index >= 0 && m_modules.at(index).frame)
        saveSubViewFrame(m_modules.at(index).frame, QJsonObject::fromVariantMap(userBehavior));
}

void QVAddTradeCardVC::comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock)
{
    if (indexOfModule(ticket) < 0)
        return;
    // The ticket is the origin and not a watchlist, so a code typed here moves the topmost chart
    // and quote but no other ticket.
    m_tempVC = ticket;
    storeTicketSecurity(ticket);
    refreshPublicTradeData(stock);
}

void QVAddTradeCardVC::ticketDidChooseStyle(QVBuyAndSellTradeVC* ticket, int style)
{
    // The frame takes the style's size (430 wide with the order book, else 180) and the record
    // keeps the style for the next start.
    const int index = indexOfModule(ticket);
    if (index < 0 || !m_modules.at(index).frame)
        return;
    QVDragView* frame = m_modules.at(index).frame;
    m_tempVC = ticket;
    const QSizeF size(style == 1 ? 430 : 180, kStockTicketHeight);
    // Only a different size moves the frame, but the record is saved in either case, because the
    // style can change what has to be stored.
    if (frame->frameF().size() != size)
        frame->setFrameF(rightAnchoredFrame(frame->frameF(), size));
    // The ticket's own settings (its security, style and kind) go with the frame.
    QJsonObject keys = QJsonObject::fromVariantMap(ticket->getDealUserBehavior());
    keys.insert(PanelLayoutDocument::kSelectStyle, style);
    saveSubViewFrame(frame, keys);
}

void QVAddTradeCardVC::clickFiveLevSelectPlaceOrderDealVC(QVBuyAndSellTradeVC* ticket)
{
    const int index = indexOfModule(ticket);
    if (index < 0)
        return;
    m_tempVC = ticket;
    selectDragView(m_modules.at(index).frame);
}

void QVAddTradeCardVC::orderListDidAdjustColumnWidthAndLocation(qint64 identifier)
{
    // The identifier is used as an index, and the cast drops a number that now belongs to another
    // kind of module.
    if (auto* list = qobject_cast<QVOrderListVC*>(moduleAt(int(identifier))))
        TradePageRecord::panelScreenListWidthAndLocationToSave(
            m_identifTag, int(identifier), QJsonObject::fromVariantMap(list->getOrderListUserBehavior()));
}

bool QVAddTradeCardVC::orderListJumpStockMarketInfo(QVOrderListVC*, const QVStockItem& stock)
{
    // False tells the list that nobody took the jump; true means the request went to the delegate.
    if (!m_panelDelegate)
        return false;
    m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(stock);
    return true;
}

void QVAddTradeCardVC::getOrderListUserBehaviorCallBack(QVOrderListVC* panel, const QVariantMap& record)
{
    const int index = indexOfModule(panel);
    if (index >= 0 && m_modules.at(index).frame)
        saveSubViewFrame(m_modules.at(index).frame, QJsonObject::fromVariantMap(record));
}

QVariantList QVAddTradeCardVC::moduleDescription(int index) const
{
    if (index < 0 || index >= m_modules.size() || !m_modules.at(index).frame)
        return {};
    // Describes a module as seven values in fixed order: class name, frame, security, market,
    // style, trade type and settings. copySelectControl takes the security from position 2, so the
    // order must not change. An entry without a frame or catalogue data gives an empty list.
    const Module& m = m_modules.at(index);
    const std::optional<qv::PanelModuleInfo> info = PanelModuleCatalogue::moduleInfo(m.moduleId);
    if (!info)
        return {};
    // Centred in the visible area, in whole points.
    const QRectF f = m.frame->frameF();
    const int w = int(f.width());
    const int h = int(f.height());
    const QSize visible = m_scroll->viewport()->size();
    // In a visible area of 1000 x 700 a frame of 430 x 310 gets x 500 - 215 = 285 and y 350 - 155
    // = 195. A frame larger than the area gets a negative start.
    const QVariantList frame = {int(visible.width() / 2.0 - std::floor(w / 2.0)),
                                int(visible.height() / 2.0 - std::floor(h / 2.0)), w, h};
    int style = 0;
    QString code;
    QJsonObject entry;
    // The stored record and the catalogue give the first values, and the live widget replaces
    // those it knows better. A module class that no branch names is thus still described from its
    // record.
    if (const std::optional<QJsonObject> card = cardEntry()) {
        entry = card->value(PanelLayoutDocument::kModule).toArray().at(index).toObject();
        style = std::max(0, PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle)));
        code = entry.value(PanelLayoutDocument::kCode).toString();
    }
    int market = info->marketType;
    int tradeType = info->tradeType;
    QVariantMap behaviour;
    std::optional<QVStockItem> own;
    QWidget* w0 = moduleAt(index);
    if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(w0)) {
        behaviour = watchlist->getFasterOptionalVCUserBehavior();
        style = market = tradeType = 0;
    } else if (auto* chart = qobject_cast<QVTradeChartsVC*>(w0)) {
        style = int(chart->selectIndex());
        own = chart->stockItem();
        behaviour = chart->getQuoteUserBehavior();
    } else if (auto* positions = qobject_cast<QVAccountsListView*>(w0)) {
        market = positions->markType();
        tradeType = positions->tradeType();
        behaviour = positions->getUserBehaviorInfo();
    } else if (auto* list = qobject_cast<QVOrderListVC*>(w0)) {
        market = int(list->markType());
        tradeType = int(list->tradeType());
        behaviour = list->getOrderListUserBehavior();
    } else if (auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(w0)) {
        market = ticket->markType();
        style = ticket->showType();
        tradeType = ticket->tradeType();
        own = ticket->stockItem();
    } else if (auto* sp = qobject_cast<QVSpTradeVC*>(w0)) {
        style = int(sp->orderStyleType());
        tradeType = 3;
        market = 0;
    } else if (auto* quote = qobject_cast<QVQuoteVC*>(w0)) {
        style = int(quote->viewModel()->panelType());
        own = quote->viewModel()->stockItem();
        behaviour = quote->viewModel()->updateAndGetQuoteUserBehavior().toVariantMap();
    } else if (qobject_cast<QVLittleClockVC*>(w0)) {
        style = market = tradeType = 0;
    } else if (auto* board = qobject_cast<QVIndustryConceptPanelVc*>(w0)) {
        // The module's own settings only: the stored record's frame keys would place the pasted
        // copy over the original.
        tradeType = market == 1 || market == 2 ? market : 0;
        behaviour = board->getSaveColumnsInfo();
        behaviour.insert(QStringLiteral("isIndustry"), m.moduleId == 52 || m.moduleId == 55 || m.moduleId == 58);
    } else if (auto* relevance = qobject_cast<QVRelevanceAnalyseVC*>(w0)) {
        behaviour = relevance->layoutKeys().toVariantMap();
    } else if (auto* complex = qobject_cast<QVComplexPanelVC*>(w0)) {
        tradeType = int(complex->panelType());
        behaviour = complex->getComplexPannelListUserBehavior().toVariantMap();
    } else if (auto* tracking = qobject_cast<QVSmarMaketTrackingVc*>(w0)) {
        behaviour = tracking->getSaveInfo();
    }
    // The widget's own security goes first, if it has a code, then the stored code, and last the
    // card's current security.
    const QVStockItem stock = own && !own->securityCode().isEmpty()
                                  ? *own
                                  : PanelLayoutDocument::moduleSecurity(code.isEmpty() ? m_stock.securityCode() : code);
    const QVariantMap security = {{QStringLiteral("code"), stock.securityCode()},
                                  {QStringLiteral("name"), stock.name()},
                                  {QStringLiteral("dataType"), stock.dataType()}};
    return {info->className, QVariant(frame), security, market, style, tradeType, behaviour};
}

void QVAddTradeCardVC::copySelectControl(int tag)
{
    // Does nothing without a selection. The indexes of m_frames and m_modules agree, so the
    // selected frame's number also names the module to describe.
    if (m_selected < 0 || m_selected >= m_frames.size())
        return;
    const QVariantList d = moduleDescription(m_selected);
    if (d.isEmpty())
        return;
    QVNotificationCenter::defaultCenter().postNotification(
        kDealClipboardName, nullptr,
        {{QStringLiteral("tag"), tag}, {QStringLiteral("control"), d}, {QStringLiteral("stockItem"), d.value(2)}});
}

void QVAddTradeCardVC::saveCurrentView(const QString& cardName)
{
    if (galleryShown() || (m_saveWindow && m_saveWindow->isVisible()))
        return;
    const QImage shot = grab().toImage();
    // Half the card's size, with at least one point a side so that a tiny card still gives a valid
    // image. A card of 1200 x 800 gives 600 x 400.
    const QImage half = shot.scaled(std::max(1, width() / 2), std::max(1, height() / 2), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    QByteArray jpeg;
    {
        // The inner block destroys the buffer before the bytes are used; it writes into jpeg
        // directly and must not outlive it.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        half.save(&buffer, "JPEG", 10);
    }
    if (!m_saveWindow)
        m_saveWindow = new QVPanelModuleWC(this);
    QPointer<QVAddTradeCardVC> self(this);
    // The picture is copied into the closure and so shows the page as it was when the window
    // opened. The card entry is read when the user confirms. Tag 0 ends without renaming or
    // saving.
    m_saveWindow->setBlock([self, jpeg](int tag, const QString& text) {
        if (!self || tag == 0)
            return;
        if (self->m_panelDelegate)
            self->m_panelDelegate->addSubMoudelModifyTabName(self->m_identifTag, text);
        const std::optional<QJsonObject> card = self->cardEntry();
        if (!card)
            return;
        const QJsonObject upload = PanelLayoutDocument::templateUploadEntry(*card, text);
        // Base64 in lines of 64 characters.
        const QByteArray b64 = jpeg.toBase64();
        QByteArray lines;
        // 150 characters become lines of 64, 64 and 22. The break is written before each line but
        // the first, so the text does not end with one.
        for (qsizetype i = 0; i < b64.size(); i += 64) {
            if (i)
                lines.append("\r\n");
            lines.append(b64.mid(i, 64));
        }
        if (!self->m_saveHandler)
            self->m_saveHandler = new QVPanelRequestHandler(self);
        self->m_saveHandler->reqReqSaveCustomDataForPanel(
            text, QString::fromLatin1(lines), QString::fromUtf8(QJsonDocument(upload).toJson(QJsonDocument::Compact)));
    });
    m_saveWindow->showWithImage(half, cardName);
}


void QVAddTradeCardVC::keyboardEventsAction(int character)
{
    // Reaches only a chart that is the selected module. Without a selection moduleAt gives null
    // and the key is dropped; the mask keeps the lower 16 bits of the character.
    if (auto* chart = qobject_cast<QVTradeChartsVC*>(moduleAt(m_selected)))
        chart->addKeyboardRemoveEvents(quint16(character & 0xFFFF));
}

bool QVAddTradeCardVC::watchlistKeyAction(const QString& action)
{
    if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(moduleAt(m_selected)))
        return watchlist->keyAction(action);
    // False lets the caller use the key for something else, since the selected module is no
    // watchlist.
    return false;
}

QMenu* QVAddTradeCardVC::backgroundMenu()
{
    if (!m_backgroundMenu) {
        m_backgroundMenu = new QMenu(this);
        m_backgroundMenu->setObjectName(QStringLiteral("QVAddTradeCardMenu"));
    }
    // Filled again at each opening, so the paste entry follows the clipboard of that moment.
    // clear() deletes the actions the menu owns, which also ends their connections, so a paste is
    // not run several times.
    m_backgroundMenu->clear();
    QAction* copy = m_backgroundMenu->addAction(QVLocalizedString("复制"));
    copy->setEnabled(false);
    QAction* paste = m_backgroundMenu->addAction(QVLocalizedString("粘贴"));
    paste->setEnabled(!qv::DealClipboard::string().isEmpty());
    connect(paste, &QAction::triggered, this, [this] { backgroundMenuAction(1); });
    return m_backgroundMenu;
}

void QVAddTradeCardVC::backgroundMenuAction(int tag)
{
    QVNotificationCenter::defaultCenter().postNotification(
        kDealClipboardName, nullptr, {{QStringLiteral("tag"), tag}, {QStringLiteral("control"), QVariantList()}});
}

void QVAddTradeCardVC::documentPressed(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const int kind = cardKind();
        if (kind == PanelLayoutDocument::KindMultiStock || kind == PanelLayoutDocument::KindStockDetail
            || kind == PanelLayoutDocument::KindNone || galleryShown())
            return;
        // Card kinds without free modules have already returned. The canvas takes the focus before
        // the menu opens, so input no longer goes to the module used before.
        m_doc->setFocus();
        backgroundMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_selected = -1;
    highlightOnly(nullptr);
    // Saving without an index records that no module is selected, so a rebuild does not highlight
    // the old one.
    TradePageRecord::saveSubViewFrame(m_identifTag, std::nullopt, {});
    for (int i = 0; i < m_modules.size(); ++i)
        if (auto* chart = qobject_cast<QVTradeChartsVC*>(moduleAt(i)); chart && chart->stockItem())
            chart->searchResultReload(*chart->stockItem());
}

void QVAddTradeCardVC::reSetViewFrame()
{
    if (!m_doc)
        return;
    double right = 0, bottom = 0;
    for (const QPointer<QVDragView>& f : std::as_const(m_frames))
        if (f) {
            right = std::max(right, f->frameF().right());
            bottom = std::max(bottom, f->frameF().bottom());
        }
    // The visible area, grown to the frames' far edges plus 10 points.
    const QSize visible = size();
    // With a far edge at 1200 on a card 1000 wide the document becomes 1210 wide. At 995 it stays
    // at 1000, since the 10 points are added only when a frame reaches past the card.
    const int w = visible.width() < right ? int(right + 10) : visible.width();
    const int h = visible.height() < bottom ? int(bottom + 10) : visible.height();
    if (m_doc->size() != QSize(w, h))
        m_doc->resize(w, h);
}

void QVAddTradeCardVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // The limits that follow the card's size: a card is built before it has its size.
    if (const std::optional<QJsonObject> card = cardEntry()) {
        const QJsonArray stored = card->value(PanelLayoutDocument::kModule).toArray();
        // Stops at the shorter list, because the stored array may hold entries not yet built here.
        for (int i = 0; i < m_modules.size() && i < stored.size(); ++i) {
            const Module& m = m_modules.at(i);
            // The kinds whose limits in applySizeLimits use the card's width or height. A kind
            // that starts to use them has to be added here, or it keeps the limits from before the
            // resize.
            static const QList<int> cardBound = {0, 2, 4, 8, 36, 32, 5, 9, 37, 33};
            if (m.frame && cardBound.contains(m.moduleId))
                applySizeLimits(m.frame, m.moduleId, stored.at(i).toObject());
        }
    }
    reSetViewFrame();
    if (m_agent)
        m_agent->setGeometry(rect());
    if (m_detailPage)
        m_detailPage->setGeometry(rect());
}

void QVAddTradeCardVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVAddTradeCardVC::paintDocument(QPainter& p)
{
    p.fillRect(m_doc->rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    // The edges a dragged module sits on.
    QPen guide(qv::skinColor(QStringLiteral("kTheme_t_focus")), 1, Qt::DashLine);
    p.setPen(guide);
    for (const QPointer<QVDragView>& f : std::as_const(m_frames)) {
        if (!f)
            continue;
        // The guide runs over the whole document, not just the visible part. It is painted on the
        // canvas, so the frames, being its children, lie over it; without a snapped edge there is
        // no value and no line.
        if (const std::optional<double> x = f->snapGuideX())
            p.drawLine(QPointF(*x, 0), QPointF(*x, m_doc->height()));
        if (const std::optional<double> y = f->snapGuideY())
            p.drawLine(QPointF(0, *y), QPointF(m_doc->width(), *y));
    }
}
