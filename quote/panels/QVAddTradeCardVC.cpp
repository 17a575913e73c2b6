/*
 * Runs one card of the panel, which shows the template gallery, a single stock detail page or a
 * canvas of movable module frames. The stored layout document is the source: the card's tag picks
 * its entry, and the entry's module array is built in order into m_modules and m_frames. These
 * three sequences stay parallel, since a module's index is its key for storing, selecting and
 * removing. Module callbacks store changes through saveSubViewFrame, mark a frame through
 * selectDragView, or pass a chosen security to the other modules through refreshPublicTradeData.
 */
#include "quote/panels/QVAddTradeCardVC.h"

#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "market/correlation/QVRelevanceAnalyseVC.h"
#include "market/sectors/QVIndustryConceptPanelVc.h"
#include "net/panel/QVPanelRequestHandler.h"
#include "quote/QVStockDetailVC.h"
#include "quote/model/PanelLayoutDocument.h"
#include "quote/model/PanelModuleCatalogue.h"
#include "quote/model/QVPanelPreConverter.h"
#include "quote/modules/QVComplexPanelVC.h"
#include "quote/modules/QVLittleClockVC.h"
#include "quote/modules/QVQuoteVC.h"
#include "quote/panels/QVPanelModuleWC.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/futures/QVSpTradeVC.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "watchlist/QVFasterOptionalVC.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

using qv::PanelLayoutDocument;
using qv::PanelModuleCatalogue;

namespace {

// The title row is painted 2 less than this, so the body starts at 28.
constexpr int kShellTitleHeight = 30;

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
        m_close->setFocusPolicy(Qt::NoFocus);
        const QPixmap closed = qv::skinImage(QStringLiteral("QVPanel_closed"));
        if (!closed.isNull())
            m_close->setIcon(QIcon(closed));
        else
            m_close->setText(QStringLiteral("×"));
        connect(m_close, &QToolButton::clicked, this, [this] {
            // The shell does not remove itself. It posts itself as the sender, and the card that
            // owns the frame around it does the removal.
            QVNotificationCenter::defaultCenter().postNotification(QVAddTradeCardVC::kRemoveSubViewNotification, this);
        });
        qv::followTheme(this);
    }
    void setBody(QWidget* body)
    {
        // Setting a parent hides a widget, so the body has to be shown again; it is placed first
        // so that it appears at its final size.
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
        const QRect title(0, 0, width(), kShellTitleHeight - 2);
        p.fillRect(title, qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
        p.setPen(qv::skinColor(QStringLiteral("kTheme_entrust_tit")));
        p.drawText(title.adjusted(8, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        // The body is held by a guarded pointer, so this text also appears if the body is
        // destroyed while the shell lives on.
        if (!m_body) {
            p.setPen(qv::skinColor(QStringLiteral("kTheme_t_secondary")));
            p.drawText(rect().adjusted(0, kShellTitleHeight, 0, 0), Qt::AlignCenter, QVLocalizedString("暂无数据"));
        }
    }

private:
    void layoutBody()
    {
        m_close->setGeometry(width() - 26, 2, 24, kShellTitleHeight - 6);
        // In a shell 200 high the body gets 172 from y 28. A shell lower than its title row gives
        // the body height 0, not a negative one.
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
    // Used for shell titles only. Kinds that normally bring their own title bar are listed too,
    // because makeModuleContent falls back to a shell when the catalogue has no information for
    // them.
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
    // A copy of the user's rights at this moment, so one pass over the modules is judged by one
    // set of values.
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
    return id == 6 || id == 10 || id == 38 || id == 34;
}

bool isStockTicket(int id)
{
    // The futures ticket, 31, shares the caption of these ids but is left out: it is another class
    // and is built in its own branch.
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
    // PanelModuleShell has no Q_OBJECT, so qobject_cast cannot be used for it. An empty shell
    // gives null, which the callers' casts accept.
    if (auto* shell = dynamic_cast<PanelModuleShell*>(content))
        return shell->body();
    return content;
}

// The board card's calls to the canvas: its layout is stored with its module, a constituent
// opens its quote, a row chosen makes its frame the selected one.
class IndustryCardHost : public QObject, public QVIndustryConceptPanelVcDelegate {
public:
    // The board is passed as the parent, so this object is destroyed with the board whose calls it
    // takes. The three functions hold all it knows of the card.
    IndustryCardHost(QObject* parent, std::function<void(const QVariantMap&)> save,
                     std::function<void(const QVStockItem&)> jump, std::function<void()> select)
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
        if (stock)
            m_jump(QVStockItem::itemWithItem(*stock));
    }
    void industryConceptPanelListVcClickEvent(QVIndustryConceptPanelVc*, const std::shared_ptr<QVStockModel>&,
                                              bool) override
    {
        m_select();
    }

private:
    std::function<void(const QVariantMap&)> m_save;
    std::function<void(const QVStockItem&)> m_jump;
    std::function<void()> m_select;
};

} // namespace

QVAddTradeCardVC::QVAddTradeCardVC(int identifTag, QWidget* parent) : QWidget(parent), m_identifTag(identifTag)
{
    setObjectName(QStringLiteral("QVAddTradeCardVC"));
    // The security the card starts with, until another is chosen. A module added from the palette
    // gets its code, and moduleDescription uses it for a module that has none stored.
    m_stock = PanelLayoutDocument::moduleSecurity(QStringLiteral("00700.HK"));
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
    // A window that is already gone reads as null here, so it is not deleted twice.
    if (m_saveWindow)
        delete m_saveWindow.data();
}

void QVAddTradeCardVC::setIdentifTag(int tag)
{
    // The tag is the card's index in the document, and all reads and writes go by it. When the
    // cards change places it has to be set anew, or this card would work on another card's entry.
    m_identifTag = tag;
    for (const QPointer<QVDragView>& f : std::as_const(m_frames))
        if (f)
            f->setIdentifTag(tag);
}

void QVAddTradeCardVC::setIsHasAdsorb(bool on)
{
    // Frames made later take the value from m_isHasAdsorb in createModule.
    m_isHasAdsorb = on;
    for (const QPointer<QVDragView>& f : std::as_const(m_frames))
        if (f)
            f->setIsHasAdsorb(on);
}

std::optional<QJsonObject> QVAddTradeCardVC::cardEntry() const
{
    // Read from the document on each call and not kept, so a caller that has just changed the
    // layout gets the new entry. There is no entry when the document cannot be read or the tag is
    // out of range: tag 2 with two cards gives none.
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
}

void QVAddTradeCardVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before building, so a call that comes back in while the modules are made returns at
    // once. m_isShowAgentVC has to be set before this point, because it is looked at only here.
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
        m_agent->hide();
    }
    return m_agent;
}

bool QVAddTradeCardVC::galleryShown() const
{
    // isHidden rather than isVisible: a gallery that was shown still counts as shown while the
    // card itself is out of sight, for example on a tab in the background.
    return m_agent && !m_agent->isHidden();
}

void QVAddTradeCardVC::showGallery(bool on)
{
    if (on) {
        // The gallery covers the whole canvas and is raised above any frames already there.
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
    // The template goes into the document before buildFromEntry, which reads the modules from
    // there. The entry is read once more afterwards, so the tab's name and the card kind are those
    // stored; the template's own name serves only when there is no entry.
    PanelLayoutDocument::pickTemplate(m_identifTag, model);
    if (model.customPanelType() == PanelLayoutDocument::KindBlank && m_panelDelegate)
        m_panelDelegate->popToolWindow();
    buildFromEntry();
    if (m_panelDelegate) {
        const std::optional<QJsonObject> card = cardEntry();
        const QString name = card ? card->value(PanelLayoutDocument::kPannel).toString() : model.panelName();
        m_panelDelegate->addSubMoudelModifyTabName(m_identifTag, name);
        const int kind = cardKind();
        // The tool window is asked for on each kind of card but the stock detail page, which has
        // no modules to add.
        m_panelDelegate->popOrDownToolWindow(kind != PanelLayoutDocument::KindStockDetail);
    }
}

void QVAddTradeCardVC::clearModules()
{
    // Frames are deleted at once here, unlike in removeModuleAt. So this must not run from inside
    // a handler of one of these modules, which would return into a destroyed object.
    for (Module& m : m_modules)
        if (m.frame)
            delete m.frame.data();
    m_modules.clear();
    m_frames.clear();
    // The old index means nothing once the lists are empty.
    m_selected = -1;
    if (m_detailPage)
        delete m_detailPage.data();
}

void QVAddTradeCardVC::buildFromEntry()
{
    clearModules();
    // Trade modules the user has no right to are taken out of the document first. The entry must
    // be read after this step, or the indexes of the built modules would differ from the stored
    // ones.
    PanelLayoutDocument::dropModules(m_identifTag, [rights = currentRights()](int id) {
        return PanelModuleCatalogue::isTradeModuleUnavailable(id, rights);
    });
    const std::optional<QJsonObject> card = cardEntry();
    if (!card)
        return;
    const int kind = PanelLayoutDocument::cardKind(*card);
    // These kinds leave the canvas empty.
    if (kind == PanelLayoutDocument::KindMultiStock || kind == PanelLayoutDocument::KindNone)
        return;
    if (kind == PanelLayoutDocument::KindStockDetail) {
        // A detail card has one page and no module frames. Its security becomes the card's own,
        // and refreshPublicTradeData later passes changes straight to the page.
        const QVStockItem stock = PanelLayoutDocument::detailCardSecurity(
            card->value(PanelLayoutDocument::kStockCode).toString(), UserModel::currentUser().marketPermission().ASharePermission);
        m_stock = stock;
        auto* page = new QVStockDetailVC(stock, this);
        page->setGeometry(rect());
        page->show();
        m_detailPage = page;
        return;
    }
    for (const QJsonValue& v : card->value(PanelLayoutDocument::kModule).toArray())
        createModule(v.toObject());
    const int selected = PanelLayoutDocument::intValue(card->value(PanelLayoutDocument::kSelectIndex), -1);
    // The stored selection may be out of range or point at an entry that has no frame; then
    // nothing is selected.
    if (selected >= 0 && selected < m_modules.size() && m_modules.at(selected).frame)
        selectDragView(m_modules.at(selected).frame);
}

void QVAddTradeCardVC::createModule(const QJsonObject& entry)
{
    // Every entry holds a place in the module list, so indexes stay those of the document; an id
    // without class creates no frame.
    Module module;
    module.moduleId = PanelLayoutDocument::moduleId(entry);
    if (!PanelModuleCatalogue::isKnownId(module.moduleId)) {
        // Both lists get a place, even without a frame, so that they stay parallel. Loops over
        // them have to expect null frames.
        m_modules.append(module);
        m_frames.append(nullptr);
        return;
    }
    // Takes numbers as well as numbers stored as text; a missing key gives 0.
    auto num = [&](const char* key) { return entry.value(QLatin1String(key)).toVariant().toDouble(); };
    auto* frame = new QVDragView(QRectF(num("x"), num("y"), num("width"), num("height")), this);
    frame->setIsHasAdsorb(m_isHasAdsorb);
    frame->setIsCanDrag(true);
    frame->setIdentifTag(m_identifTag);
    // The identifier is the index the module is about to get: with two modules in the list, the
    // new one is "2".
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
    // The frame is not in m_modules yet while its content is built. indexOfFrame gives -1 for it,
    // so a save or select callback raised during loading changes nothing in the document.
    module.content = makeModuleContent(module.moduleId, entry, frame);
    frame->setContentView(module.content);
    // After the frame has its stored size, because the futures ticket takes its limits from it.
    applySizeLimits(frame, module.moduleId, entry);
    frame->show();
    m_modules.append(module);
    m_frames.append(frame);
}

QWidget* QVAddTradeCardVC::makeModuleContent(int id, const QJsonObject& entry, QVDragView* frame)
{
    const std::optional<qv::PanelModuleInfo> info = PanelModuleCatalogue::moduleInfo(id);
    const QVStockItem stock = PanelLayoutDocument::moduleSecurity(entry.value(PanelLayoutDocument::kCode).toString());
    // A negative stored style is taken as 0.
    const int style = std::max(0, PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle)));
    const QString index = QString::number(m_modules.size());
    // The callbacks below outlive this call, so they hold a guarded pointer and do nothing once
    // the card is gone. The frame is captured as a plain pointer; saveSubViewFrame and
    // selectDragView look it up in the list and ignore one that is not there.
    QPointer<QVAddTradeCardVC> self(this);
    if (id == 0) {
        auto* watchlist = QVFasterOptionalVC::fasterOptionalVcWithSource(
            2, entry.value(QStringLiteral("vGroupId")).toVariant().toString(), frame);
        watchlist->setIdentifier(index);
        // The watchlist's own state is stored in the module's entry together with the frame, and
        // its group id is read back from there above.
        watchlist->statesChangedCallback = [self, frame](QVFasterOptionalVC*, const QVariantMap& behaviour) {
            if (self)
                self->saveSubViewFrame(frame, QJsonObject::fromVariantMap(behaviour));
        };
        watchlist->fastHandleSelectRow = [self](QVFasterOptionalVC*, const QVStockItem& s) {
            if (self)
                self->refreshPublicTradeData(s);
        };
        // "Trade" on a row fills the card's tickets with the security.
        watchlist->fastOpDealHandle = [self](const QVStockItem& s) {
            if (self)
                self->refreshPublicTradeData(s);
        };
        watchlist->fastOpDetailsHandle = [self](const QVStockItem& s) {
            if (self && self->m_panelDelegate)
                self->m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(s);
        };
        return watchlist;
    }
    if (id == 2) {
        auto* quote = QVQuoteVC::initWithQuoteStockItem(stock, style, frame);
        quote->setIsShowDelBtn(true);
        quote->setIdentifier(index);
        // The stored state goes in before viewDidLoad, so the module loads with it.
        quote->viewModel()->setupQuoteUserBehavior(entry.toVariantMap());
        quote->quoteVCBlock = [self, frame](QVQuoteVC*) {
            if (self)
                self->selectDragView(frame);
        };
        quote->panelModuleChanged = [self, frame](QVQuoteVC* vc, const std::optional<QVStockItem>&, qint64 s,
                                                  const QSizeF& size) {
            // While the module is being built the stored frame stands (a height the user gave it
            // survives a restart); later style and depth changes size the frame.
            if (!self || !vc->isViewLoaded() || self->indexOfFrame(frame) < 0)
                return;
            // The frame takes the module's size for its style and is stored with the style.
            QJsonObject keys = vc->viewModel()->updateAndGetQuoteUserBehavior();
            keys.insert(PanelLayoutDocument::kSelectStyle, qint64(s));
            // Styles 0 and 1 are 540 wide, the others 360. applySizeLimits has the same rule for a
            // module built from the document, and the two must agree.
            const double w = s <= 1 ? 540 : 360;
            // The limits change before the frame, since the old ones pin the width to the former
            // style. On a canvas 700 high the module may grow to 690; on one of 300 the upper
            // limit stays at 348, so it never falls below the lower one.
            frame->setMinSize({w, 348});
            frame->setMaxSize({w, std::max(348.0, double(self->height() - 10))});
            frame->setFrameF(QRectF(frame->frameF().topLeft(), size));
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
        // A level click fills the card's tickets with the security.
        quote->fiveLevDidClickTradeInfo = [self](QVQuoteVC*, const qv::FiveLevFillData& fill) {
            if (!self)
                return;
            // Goes only to the stock tickets. The charts, the other quotes and the card's own
            // security stay as they are, unlike with refreshPublicTradeData.
            for (int i = 0; i < self->m_modules.size(); ++i)
                if (auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(self->moduleAt(i)))
                    ticket->requestStockPrice(fill.stockItem);
        };
        // Comes last, when the stored state and the callbacks are in place.
        quote->viewDidLoad();
        return quote;
    }
    // A negative type means the id is no ranking module, and the checks below go on.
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
    if (id == 102) {
        auto* clock = QVLittleClockVC::createLittleClockVC(0, frame);
        clock->setIdentifier(index);
        return clock;
    }
    if (isOrderList(id) && info) {
        // The entry is passed at creation and again as the behaviour record, both before
        // viewDidLoad.
        auto* list = QVOrderListVC::createOrderInfoVCWithMarketType(info->marketType, info->tradeType, false,
                                                                    entry.toVariantMap(), frame);
        list->setBehaviorDict(entry.toVariantMap());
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
        // Runs when the user changes the columns; the list's whole record is stored, not just the
        // one column given.
        list->columnsAdjusted = [self, frame, list](qint64) {
            if (self)
                self->saveSubViewFrame(frame, QJsonObject::fromVariantMap(list->getUserBehaviorInfo()));
        };
        list->jumpStockMarketInfo = [self](QVAccountsListView*, const QVStockItem& s) {
            if (self && self->m_panelDelegate)
                self->m_panelDelegate->doubleClickSelectStockItemCreateStockMarket(s);
        };
        // A row's fill goes to the card's tickets.
        connect(list, &QVAccountsListView::fillPlaceOrderRequested, this, [self](const QVariantMap& fill) {
            if (!self)
                return;
            const QVStockItem s = fill.value(QStringLiteral("kStockItemKey")).value<QVStockItem>();
            self->refreshPublicTradeData(s);
        });
        return list;
    }
    if (id == 31 && info) {
        // The futures ticket has its own top bar (style and delete buttons): no shell.
        auto* ticket = QVSpTradeVC::initWithMarketWithType(std::clamp(style, 0, 3), info->tradeType, false, frame);
        // The stored style is clamped to 0 to 3 above, so a style of 7 in the document opens
        // layout 3.
        ticket->setIsShowDelBtn(true);
        ticket->setIdentifier(index);
        ticket->onStockItem = [self](QVSpTradeVC*, const QVStockItem& s) {
            if (self)
                self->refreshPublicTradeData(s);
        };
        ticket->onDealPanelStyle = [self, frame](QVSpTradeVC* t, int layout) {
            if (!self || !frame)
                return;
            // Each layout has its own fixed size; the module keeps inside the card.
            const QSizeF size = QVSpTradeVC::moduleSize(layout);
            // The top left corner is kept as far as it fits: a layout 400 wide at x 800 on a card
            // of 1000 moves to 600. One wider than the card goes to 0.
            QRectF f(frame->frameF().topLeft(), size);
            f.moveLeft(std::clamp(f.left(), 0.0, std::max(0.0, self->width() - size.width())));
            f.moveTop(std::clamp(f.top(), 0.0, std::max(0.0, self->height() - size.height())));
            // Equal limits fix the size, and they are moved to the new layout before the frame is.
            frame->setMinSize(size);
            frame->setMaxSize(size);
            frame->setFrameF(f);
            self->saveSubViewFrame(frame, QJsonObject::fromVariantMap(t->getSpDealUserBehavior()));
        };
        // A module with no security stored stays blank until one is chosen.
        if (!stock.securityCode().isEmpty())
            ticket->refreshSpStockItem(stock);
        return ticket;
    }
    // Chosen by class name, not id; the flag in the call is true for the industry ids 52, 55 and
    // 58. moduleDescription repeats this id test, so a new industry id has to go into both.
    if (info && info->className == u"QVIndustryConceptPanelVc") {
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
            [self, frame] {
                if (self)
                    self->selectDragView(frame);
            }));
        board->viewDidLoad();
        return board;
    }
    // What is left gets a shell: the chart, the stock tickets and ids with no branch of their own.
    // One that gets no body shows the shell's text for no data.
    auto* shell = new PanelModuleShell(moduleCaption(id), frame);
    if (id == 1) {
        auto* chart = new KlineTimeChartSwitchView(stock, 0, true, true, 0, shell);
        shell->setBody(chart);
    } else if (isStockTicket(id) && info) {
        auto* ticket = QVBuyAndSellTradeVC::initWithPanelType(style, info->marketType, false, info->tradeType, shell);
        shell->setBody(ticket);
        ticket->requestStockPrice(stock);
    }
    return shell;
}

void QVAddTradeCardVC::applySizeLimits(QVDragView* frame, int id, const QJsonObject& entry)
{
    // Worked out when the module is made, from the canvas size at that moment: a canvas 1000 wide
    // gives 990. resizeEvent does not work them out again.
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
    // Lower and upper width are both the stored one, so only the height can be changed.
    case 0: limits({ownWidth, 128}, {ownWidth, H}, true); break;
    case 1: limits({276, 184}, {720, 550}, true); break;
    case 2: {
        const int style = std::max(0, PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle)));
        const double w = style <= 1 ? 540 : 360;
        limits({w, 348}, {w, H}, true);
        break;
    }
    // The height is fixed at 156; only the width can change.
    case 4: case 8: case 36: case 32: limits({480, 156}, {W, 156}, true); break;
    // On a canvas narrower than 490 the upper limit would fall below the lower one; the maximum
    // with 480 prevents that. The height is treated the same way with 300.
    case 5: case 9: case 37: case 33: limits({480, 300}, {std::max(480.0, W), std::max(300.0, H)}, true); break;
    case 6: case 10: case 38: case 34: limits({480, 300}, {inf, inf}, true); break;
    case 102: limits({180, 90}, {360, 180}, true); break;
    case 54: case 57: case 60: case 61: limits({590, 320}, {1200, 640}, true); break;
    case 103: limits({332, 127}, {inf, inf}, true); break;
    case 52: case 53: case 55: case 56: case 58: case 59: limits({590, 320}, {inf, inf}, true); break;
    case 104: limits({548, 480}, {inf, inf}, true); break;
    case 105: limits({475, 603}, {475, 603}, true); break;
    // Locked to the stored size. Only a change of layout, in onDealPanelStyle, gives it another.
    case 31: limits(frame->frameF().size(), frame->frameF().size(), false); break;
    default: frame->setAllowZoom(false); break; // the stock tickets keep their size
    }
}

void QVAddTradeCardVC::createDesignationModuleView(int paletteType)
{
    // The card may not have been shown yet. Loading first settles whether the gallery is up, and
    // it has to be closed before adding, because addSubVCFunctionInitialize refuses while it is
    // shown.
    loadViewIfNeeded();
    if (galleryShown()) {
        showGallery(false);
        m_isShowAgentVC = false;
    }
    const std::optional<QJsonObject> entry = PanelModuleCatalogue::newModuleEntry(paletteType, size(), m_stock.securityCode());
    if (entry)
        addSubVCFunctionInitialize(*entry);
}

bool QVAddTradeCardVC::addSubVCFunctionInitialize(const QJsonObject& keys)
{
    // Nothing is added while the gallery is shown or when the stored card kind takes no modules.
    // False tells the caller that neither document nor canvas was changed.
    if (galleryShown() || !PanelLayoutDocument::kindCreatesModules(cardKind()))
        return false;
    const int id = PanelLayoutDocument::moduleId(keys);
    if (!PanelModuleCatalogue::isKnownId(id))
        return false;
    QJsonObject entry = keys;
    // Modules of one kind added one after another step 20 points apart.
    m_repeat = id == m_lastAddedId ? m_repeat + 1 : 0;
    m_lastAddedId = id;
    // The first module of a kind stays where its entry puts it, the second moves by 20 in both
    // directions, the third by 40. Adding another kind starts again at 0, and so does dragging a
    // module of this kind.
    if (m_repeat > 0) {
        entry.insert(QStringLiteral("x"), entry.value(QStringLiteral("x")).toVariant().toDouble() + 20 * m_repeat);
        entry.insert(QStringLiteral("y"), entry.value(QStringLiteral("y")).toVariant().toDouble() + 20 * m_repeat);
    }
    // The document comes first, and the index it returns decides how the canvas follows: with
    // three modules here, 3 means just this one is new, while 4 means the canvas lacks one.
    const std::optional<int> index = PanelLayoutDocument::addModule(m_identifTag, entry, false);
    if (!index)
        return false;
    // The document may hold entries this canvas has not built yet (another writer): rebuild then.
    if (*index != m_modules.size()) {
        buildFromEntry();
    } else {
        createModule(entry);
    }
    // Checked again, as a rebuild may have changed the list.
    if (*index < m_modules.size() && m_modules.at(*index).frame)
        selectDragView(m_modules.at(*index).frame);
    return true;
}

int QVAddTradeCardVC::indexOfFrame(const QVDragView* frame) const
{
    for (int i = 0; i < m_modules.size(); ++i)
        if (m_modules.at(i).frame == frame)
            return i;
    return -1;
}

int QVAddTradeCardVC::indexOfSender(QObject* sender) const
{
    // The sender may be a shell or a module deep inside a frame, so the parents are climbed to the
    // nearest frame. A frame whose parent is another card gives -1, and that card handles the
    // notification itself.
    for (QObject* o = sender; o; o = o->parent())
        if (auto* frame = qobject_cast<QVDragView*>(o))
            return frame->parent() == this ? indexOfFrame(frame) : -1;
    return -1;
}

QWidget* QVAddTradeCardVC::moduleAt(int index) const
{
    // Takes -1 as well, so callers may pass m_selected with nothing selected and get null.
    if (index < 0 || index >= m_modules.size())
        return nullptr;
    return innerModule(m_modules.at(index).content);
}

void QVAddTradeCardVC::saveSubViewFrame(QVDragView* frame, const QJsonObject& extraKeys)
{
    update(); // the guide goes with the gesture
    // The index is looked up on each save, since removing an earlier module shifts the later ones.
    // A frame no longer in the list is not stored.
    const int index = indexOfFrame(frame);
    if (index < 0)
        return;
    PanelLayoutDocument::saveModuleFrame(m_identifTag, index, frame->frameF(), extraKeys);
}

void QVAddTradeCardVC::selectDragView(QVDragView* frame)
{
    const int index = indexOfFrame(frame);
    if (index < 0)
        return;
    m_selected = index;
    // All frames are recoloured, which clears the mark of the one selected before.
    for (const Module& m : std::as_const(m_modules))
        if (m.frame)
            m.frame->setBgColor(qv::ThemeColor::named(m.frame == frame ? QStringLiteral("kTheme_f_high")
                                                                       : QStringLiteral("kTheme_f_main")));
    // Changes only what lies on top; the order in m_modules stays that of the document.
    frame->raise();
}

void QVAddTradeCardVC::clickSelectDragView(QVDragView* view)
{
    selectDragView(view);
}

void QVAddTradeCardVC::clickSelectDragViewMouseDrag(QVDragView* view)
{
    update(); // the snapping guide
    // Once a module of the kind last added is moved, the next one of that kind need not be offset,
    // so the counting starts over.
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
    // Taken out of both lists at once, so that a late callback of this frame finds no index and
    // stores nothing.
    Module m = m_modules.takeAt(index);
    m_frames.removeAt(index);
    // Deleted later, because the request usually comes from a button inside this very frame, whose
    // click is still being handled.
    if (m.frame)
        m.frame->deleteLater();
    // The document drops the same index, which keeps both sides parallel: with modules 0 to 3,
    // removing 1 turns the former 2 into 1 here and there.
    PanelLayoutDocument::removeModule(m_identifTag, index);
    m_selected = -1;
    // Has to follow the removal, as the identifiers are the new indexes written as text.
    renumber();
}

void QVAddTradeCardVC::renumber()
{
    for (int i = 0; i < m_modules.size(); ++i) {
        if (!m_modules.at(i).frame)
            continue;
        m_modules.at(i).frame->setIdentifier(QString::number(i));
        // Tells the module its new index through its own setter. Storing does not depend on these
        // identifiers; it looks the frame up in the list.
        if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(moduleAt(i)))
            watchlist->setIdentifier(QString::number(i));
        else if (auto* quote = qobject_cast<QVQuoteVC*>(moduleAt(i)))
            quote->setIdentifier(QString::number(i));
        else if (auto* complex = qobject_cast<QVComplexPanelVC*>(moduleAt(i)))
            complex->setIdentifier(QString::number(i));
        else if (auto* clock = qobject_cast<QVLittleClockVC*>(moduleAt(i)))
            clock->setIdentifier(QString::number(i));
        else if (auto* board = qobject_cast<QVIndustryConceptPanelVc*>(moduleAt(i)))
            board->setIdentifier(QString::number(i));
        else if (auto* summary = qobject_cast<QVAccountInfoVC*>(moduleAt(i)))
            summary->setIdentifier(QString::number(i));
        else if (auto* positions = qobject_cast<QVAccountsListView*>(moduleAt(i)))
            positions->listModel().setIdentifier(QString::number(i));
    }
}

void QVAddTradeCardVC::refreshPublicTradeData(const std::optional<QVStockItem>& stock)
{
    // With a security this spreads a new choice; without one it is a plain refresh, and the card's
    // security stays.
    if (stock)
        m_stock = *stock;
    if (m_detailPage) {
        // The page takes a pointer, where null stands for a plain refresh. A detail card has no
        // modules, so it ends here.
        if (auto* page = qobject_cast<QVStockDetailVC*>(m_detailPage.data()))
            page->refreshDataWithStock(stock ? &*stock : nullptr);
        return;
    }
    for (int i = 0; i < m_modules.size(); ++i) {
        QWidget* w = moduleAt(i);
        if (!w)
            continue;
        // Each kind takes what concerns it. Charts, tickets and quotes follow a new security,
        // while lists, summaries, rankings and the watchlist react only to a plain refresh. So a
        // row chosen in the watchlist does not reload the watchlist itself. The chart does nothing
        // on a plain refresh.
        if (auto* chart = qobject_cast<KlineTimeChartSwitchView*>(w)) {
            if (stock) {
                chart->setStockItem(*stock);
                chart->reloadData();
            }
        } else if (auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(w)) {
            if (stock)
                ticket->requestStockPrice(*stock);
            else
                ticket->refreshData();
        } else if (auto* list = qobject_cast<QVOrderListVC*>(w)) {
            if (!stock)
                list->refreshOrderListVC();
        } else if (auto* summary = qobject_cast<QVAccountInfoVC*>(w)) {
            if (!stock)
                summary->refreshData();
        } else if (auto* positions = qobject_cast<QVAccountsListView*>(w)) {
            if (!stock)
                positions->refreshPositionsList();
        } else if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(w)) {
            if (!stock)
                watchlist->refreshAllStock();
        } else if (auto* complex = qobject_cast<QVComplexPanelVC*>(w)) {
            if (!stock)
                complex->refreshComplexPanelData();
        } else if (auto* board = qobject_cast<QVIndustryConceptPanelVc*>(w)) {
            if (!stock)
                board->refreshEvent();
        } else if (auto* relevance = qobject_cast<QVRelevanceAnalyseVC*>(w)) {
            if (!stock)
                relevance->autoRefresh(true);
        } else if (auto* quote = qobject_cast<QVQuoteVC*>(w)) {
            if (stock)
                quote->viewModel()->loadWithStock(*stock);
            else
                quote->viewModel()->refreshQuoteData();
        }
    }
}

void QVAddTradeCardVC::manualRefreshPanelData()
{
    for (int i = 0; i < m_modules.size(); ++i) {
        QWidget* w = moduleAt(i);
        // Kinds not named here are passed over. A place without a module gives null, which the
        // casts accept.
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
    }
}

QVariantList QVAddTradeCardVC::moduleDescription(int index) const
{
    if (index < 0 || index >= m_modules.size() || !m_modules.at(index).frame)
        return {};
    const Module& m = m_modules.at(index);
    const std::optional<qv::PanelModuleInfo> info = PanelModuleCatalogue::moduleInfo(m.moduleId);
    if (!info)
        return {};
    const QRectF f = m.frame->frameF();
    // The description centres the module instead of giving its present place: one of 400 by 300 on
    // a card of 1000 by 700 gets 300, 200, 400, 300.
    const QVariantList frame = {(width() - f.width()) / 2, (height() - f.height()) / 2, f.width(), f.height()};
    int style = 0;
    QString code;
    if (const std::optional<QJsonObject> card = cardEntry()) {
        // Style and security come from the stored entry, not from the live module; this relies on
        // the index being the same in both.
        const QJsonObject entry = card->value(PanelLayoutDocument::kModule).toArray().at(index).toObject();
        style = std::max(0, PanelLayoutDocument::intValue(entry.value(PanelLayoutDocument::kSelectStyle)));
        code = entry.value(PanelLayoutDocument::kCode).toString();
    }
    const QVStockItem stock = PanelLayoutDocument::moduleSecurity(code.isEmpty() ? m_stock.securityCode() : code);
    const QVariantMap security = {{QStringLiteral("code"), stock.securityCode()},
                                  {QStringLiteral("name"), stock.name()},
                                  {QStringLiteral("dataType"), stock.dataType()}};
    // Receivers read these values by position, and copySelectControl takes the security from place
    // 2, so the order has to stay. The board's flag is appended last and is absent for other
    // classes.
    QVariantList d = {info->className, QVariant(frame), security, info->marketType, style, info->tradeType};
    if (info->className == u"QVIndustryConceptPanelVc")
        d.append(QVariantMap{{QStringLiteral("isIndustry"), m.moduleId == 52 || m.moduleId == 55 || m.moduleId == 58}});
    return d;
}

void QVAddTradeCardVC::copySelectControl(int tag)
{
    if (m_selected < 0)
        return;
    const QVariantList d = moduleDescription(m_selected);
    if (d.isEmpty())
        return;
    // Posts a plain description, not the widget, so what was copied stays usable after the module
    // is removed.
    QVNotificationCenter::defaultCenter().postNotification(
        kDealClipboardName, nullptr,
        {{QStringLiteral("tag"), tag}, {QStringLiteral("control"), d}, {QStringLiteral("stockItem"), d.value(2)}});
}

void QVAddTradeCardVC::saveCurrentView(const QString& cardName)
{
    // A second call while the save window is open is ignored, so its picture and callback are not
    // replaced under the user.
    if (galleryShown() || (m_saveWindow && m_saveWindow->isVisible()))
        return;
    const QImage shot = grab().toImage();
    // At least 1 by 1, so a very small card still gives a picture.
    const QImage half = shot.scaled(std::max(1, width() / 2), std::max(1, height() / 2), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    QByteArray jpeg;
    {
        // The inner block closes the buffer before its bytes are used. The quality of 10 out of
        // 100 keeps the upload small.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        half.save(&buffer, "JPEG", 10);
    }
    if (!m_saveWindow)
        m_saveWindow = new QVPanelModuleWC(this);
    QPointer<QVAddTradeCardVC> self(this);
    // Runs after this function has returned, so it holds its own copy of the picture's bytes. Tag
    // 0 ends without storing or renaming.
    m_saveWindow->setBlock([self, jpeg](int tag, const QString& text) {
        if (!self || tag == 0)
            return;
        if (self->m_panelDelegate)
            self->m_panelDelegate->addSubMoudelModifyTabName(self->m_identifTag, text);
        // Read when the user confirms, not when the window opened: the layout sent is the current
        // one, while the picture shows the card as it was at opening.
        const std::optional<QJsonObject> card = self->cardEntry();
        if (!card)
            return;
        const QJsonObject upload = PanelLayoutDocument::templateUploadEntry(*card, text);
        // Base64 in lines of 64 characters.
        const QByteArray b64 = jpeg.toBase64();
        QByteArray lines;
        // 150 characters become lines of 64, 64 and 22. The break goes before each line but the
        // first, so the text does not end with one.
        for (qsizetype i = 0; i < b64.size(); i += 64) {
            if (i)
                lines.append("\r\n");
            lines.append(b64.mid(i, 64));
        }
        // Made at the first upload and reused for later ones.
        if (!self->m_saveHandler)
            self->m_saveHandler = new QVPanelRequestHandler(self);
        self->m_saveHandler->reqReqSaveCustomDataForPanel(
            text, QString::fromLatin1(lines), QString::fromUtf8(QJsonDocument(upload).toJson(QJsonDocument::Compact)));
    });
    m_saveWindow->showWithImage(half, cardName);
}

void QVAddTradeCardVC::keyboardEventsAction(int character)
{
    if (auto* chart = qobject_cast<KlineTimeChartSwitchView*>(moduleAt(m_selected))) {
        // 13 becomes Return, 0xF700 becomes Up and any other code becomes Down, so callers should
        // pass only the keys meant for the chart. Nothing is sent unless the selected module is a
        // chart.
        QKeyEvent press(QEvent::KeyPress, character == 13 ? Qt::Key_Return : (character == 0xF700 ? Qt::Key_Up : Qt::Key_Down),
                        Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &press);
    }
}

bool QVAddTradeCardVC::watchlistKeyAction(const QString& action)
{
    // False tells the caller that the key was not used, also when no module is selected.
    if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(moduleAt(m_selected)))
        return watchlist->keyAction(action);
    return false;
}

void QVAddTradeCardVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the gallery and the detail page fill the card. Module frames keep their stored place
    // and size.
    if (m_agent)
        m_agent->setGeometry(rect());
    if (m_detailPage)
        m_detailPage->setGeometry(rect());
}

void QVAddTradeCardVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A press that reaches the canvas itself ends the selection. The document is written only if
    // something was selected.
    if (m_selected >= 0) {
        m_selected = -1;
        for (const Module& m : std::as_const(m_modules))
            if (m.frame)
                m.frame->setBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
        PanelLayoutDocument::clearModuleSelection(m_identifTag);
    }
}

void QVAddTradeCardVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    // The edges a dragged module sits on.
    QPen guide(qv::skinColor(QStringLiteral("kTheme_t_focus")), 1, Qt::DashLine);
    p.setPen(guide);
    // The frames supply the guide positions, but the lines are drawn here across the whole card.
    // That is why the drag and save handlers call update(): without it a line would appear late or
    // stay after the gesture.
    for (const QPointer<QVDragView>& f : std::as_const(m_frames)) {
        if (!f)
            continue;
        if (const std::optional<double> x = f->snapGuideX())
            p.drawLine(QPointF(*x, 0), QPointF(*x, height()));
        if (const std::optional<double> y = f->snapGuideY())
            p.drawLine(QPointF(0, *y), QPointF(width(), *y));
    }
}
