#include "panels/QVPanelVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "ui/controls/QVApplicationWindow.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "models/panels/PanelLayoutDocument.h"
#include "models/panels/QVPanelPreConverter.h"
#include "ui/panels/PanelServices.h"
#include "ui/controls/DealClipboard.h"
#include "ui/controls/QVThemeColor.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using qv::PanelLayoutDocument;

namespace {

// A widget that takes typed text: plain letters belong to it, not to the copy and paste keys.
bool takesText(QWidget* w)
{
    if (!w)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable();
    if (qobject_cast<QAbstractSpinBox*>(w))
        return true;
    // A list or table takes letters only to jump to a row: the copy and paste keys stay ours.
    if (qobject_cast<QAbstractItemView*>(w))
        return false;
    return w->testAttribute(Qt::WA_InputMethodEnabled);
}

class BannerArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    }
};

} // namespace

QVPanelVC::QVPanelVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVPanelVC"));
    qv::followTheme(this, [this] {
        if (m_loaded)
            applyBackground();
    });
}

void QVPanelVC::applyBackground()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    setPalette(pal);
}

QVPanelVC::~QVPanelVC()
{
    if (m_keyMonitor)
        qApp->removeEventFilter(this);
}

void QVPanelVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    setAutoFillBackground(true);
    applyBackground();

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("contentBgView"));
    m_bannerArea = new BannerArea(this);
    m_bannerArea->setObjectName(QStringLiteral("BMPBgView"));
    m_banner = new QVBMPSwithVC(m_bannerArea);
    m_banner->setSwitchType(1);
    m_banner->setModuleType(4);
    QPointer<QVPanelVC> self(this);
    m_banner->setBmpBlock([self](QVBMPSwithVC*) {
        if (self && self->selectedCard())
            self->selectedCard()->manualRefreshPanelData();
    });

    // The trade verification type changed on another terminal (platform push 13).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [](const QVNotification& n) {
            TradeLoginAuthTypeChangedNotify push;
            if (const QVPBAnyPtr payload = QVSocketNotifyCenter::payloadOf(n); payload && qv::QVAnyPacking::unpack(*payload, &push)) {
                UserModel::currentUser().setTradeVerifyType(QString::fromStdString(push.authtype()));
                QVSocketNotifyCenter::defaultCenter().postNotificationName(QStringLiteral("DoubleFactors"));
            }
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, TradeLoginAuthTypeChangedMsgType));

    m_hasAdsorb = true;
    qv::DealClipboard::clear();
    QVNotificationCenter::defaultCenter().addObserver(this, kDealClipboardName,
                                                      [this](const QVNotification& n) { pasteBoardAction(n.userInfo); });

    m_content->show();
    m_bannerArea->show();
    if (UserModel::currentUser().status() == u"6") {
        updateUI();
    } else {
        QWidget* page = nullptr;
        if (qv::PanelServices::current().makeAccountOpeningPage)
            page = qv::PanelServices::current().makeAccountOpeningPage(this);
        if (!page) {
            auto* label = new QLabel(QVLocalizedString("开通证券账户后即可使用面板"), this);
            label->setAlignment(Qt::AlignCenter);
            page = label;
        }
        m_openStatus = page;
        page->show();
        m_content->hide();
        m_bannerArea->hide();
    }
    // The selected card asked for its data as it was built.
    changeBMPViewBottomConstant(false);
    layoutContent();
}

void QVPanelVC::updateUI()
{
    const std::optional<QJsonObject> root = QVPanelPreConverter::converterOldPreDataToNewData();
    QList<bool> transfer;
    if (root && !root->isEmpty()) {
        m_curentIndex = PanelLayoutDocument::intValue(root->value(PanelLayoutDocument::kSelectIndex), -1);
        for (const QJsonValue& c : PanelLayoutDocument::cards(*root)) {
            const QJsonObject card = c.toObject();
            m_names.append(PanelLayoutDocument::shownCardName(card));
            transfer.append(PanelLayoutDocument::truthValue(card.value(PanelLayoutDocument::kTransferShow)));
        }
    } else {
        m_curentIndex = -1;
    }
    const QVTradeTabView::Colors colors = QVTradeTabView::standardColors();
    const QFont font = QVTradeTabView::standardFont();
    m_tabView = new QVTradeTabView(m_names, true, colors, font, 0, true, true, this, this);
    m_tabView->show();
    for (int i = 0; i < m_names.size(); ++i)
        m_cards.append(makeCard(i, transfer.value(i)));
    int index = m_curentIndex;
    if (index >= m_names.size())
        index = int(m_names.size()) - 1;
    if (index < -1)
        index = -1;
    m_tabView->selectTabCard(index);
}

QVAddTradeCardVC* QVPanelVC::makeCard(int index, bool showsGallery)
{
    auto* card = new QVAddTradeCardVC(index, m_content);
    card->setPanelDelegate(this);
    card->setIsShowAgentVC(showsGallery);
    card->setIsHasAdsorb(m_hasAdsorb);
    card->hide();
    return card;
}

void QVPanelVC::renumberCards()
{
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards.at(i)->setIdentifTag(i);
}

QVPanelAgentVC* QVPanelVC::agentVC()
{
    if (!m_agent) {
        m_agent = new QVPanelAgentVC(m_content);
        m_agent->setDelegate(this);
        m_agent->hide();
    }
    return m_agent;
}

QVAddTradeCardVC* QVPanelVC::selectedCard() const
{
    return m_curentIndex >= 0 && m_curentIndex < m_cards.size() ? m_cards.at(m_curentIndex) : nullptr;
}

void QVPanelVC::storeNamesAndSelection()
{
    PanelLayoutDocument::storeNamesAndSelection(m_curentIndex, m_names);
}

void QVPanelVC::tradeTabViewDidSelectIndex(QVTradeTabView*, int index)
{
    if (index >= m_cards.size())
        index = int(m_cards.size()) - 1;
    if (m_currentView)
        m_currentView->hide();
    m_curentIndex = index;
    if (index < 0) {
        m_currentView = agentVC();
        popOrDownToolWindow(false);
    } else {
        QVAddTradeCardVC* card = m_cards.at(index);
        m_currentView = card;
        card->setGeometry(m_content->rect());
        // A card built now asks for its data as it builds; an older one refreshes.
        if (card->isViewLoaded())
            card->refreshPublicTradeData(std::nullopt);
        else
            card->loadViewIfNeeded();
        const std::optional<QJsonObject> root = PanelLayoutDocument::readRoot();
        const QJsonArray cards = root ? PanelLayoutDocument::cards(*root) : QJsonArray();
        if (index < cards.size()) {
            const QJsonObject entry = cards.at(index).toObject();
            popOrDownToolWindow(!PanelLayoutDocument::truthValue(entry.value(PanelLayoutDocument::kTransferShow))
                                && PanelLayoutDocument::cardKind(entry) != PanelLayoutDocument::KindStockDetail);
        }
    }
    m_currentView->setGeometry(m_content->rect());
    m_currentView->show();
    m_currentView->raise();
    storeNamesAndSelection();
    changeBMPViewBottomConstant(false);
}

void QVPanelVC::addCardTabView(QVTradeTabView*, const QStringList& names, int index, bool autoAdd)
{
    m_curentIndex = index;
    m_names = names;
    m_cards.append(makeCard(index, !autoAdd));
    renumberCards();
    // A trade template's modules fill the content area the card is shown in.
    PanelLayoutDocument::addCard(names, index, autoAdd ? &m_panelModel : nullptr, m_content ? QSizeF(m_content->size()) : QSizeF());
}

bool QVPanelVC::removeTabView(QVTradeTabView*, const QStringList&, int selected, int removed)
{
    QPointer<QVPanelVC> self(this);
    const bool ok = PanelLayoutDocument::removeCard(selected, removed, [self] {
        return qv::PanelServices::askUser(self, QString(), QVLocalizedString("关闭提示"),
                                          QVLocalizedString("删除面板会丢失该面板的所有数据，确定需要删除该面板吗？"),
                                          {QVLocalizedString("取消"), QVLocalizedString("确认")})
               == 1;
    });
    if (!ok || removed < 0 || removed >= m_cards.size())
        return false;
    m_curentIndex = selected == int(m_cards.size()) - 1 ? selected - 1 : selected;
    m_names.removeAt(removed);
    QVAddTradeCardVC* card = m_cards.takeAt(removed);
    if (m_currentView == card)
        m_currentView = nullptr;
    card->hide();
    card->deleteLater();
    renumberCards();
    if (const auto& clear = qv::PanelServices::current().clearCurrentStockInfo)
        clear();
    return true;
}

void QVPanelVC::changeCardTabView(QVTradeTabView*, const QStringList& names, int)
{
    m_names = names;
    storeNamesAndSelection();
}

void QVPanelVC::createDesignationModuleView(int moduleType, int selectedCard)
{
    const bool added = selectedCard < 0;
    if (added) {
        m_panelModel = QVPanelModel();
        m_panelModel.setCustomPanelType(PanelLayoutDocument::KindBlank);
        m_tabView->addTabCardAction(true);
    }
    QPointer<QVPanelVC> self(this);
    auto place = [self, moduleType] {
        if (self && self->selectedCard())
            self->selectedCard()->createDesignationModuleView(moduleType);
    };
    if (added)
        QTimer::singleShot(200, this, place);
    else
        place();
}

void QVPanelVC::setHasAdsorb()
{
    m_hasAdsorb = !m_hasAdsorb;
    for (QVAddTradeCardVC* c : std::as_const(m_cards))
        c->setIsHasAdsorb(m_hasAdsorb);
}

void QVPanelVC::moduleClickAction()
{
    if (QVAddTradeCardVC* card = selectedCard())
        card->saveCurrentView(m_names.value(m_curentIndex));
}

void QVPanelVC::panelAgentDoubleClick(QVPanelAgentVC*, const QVPanelModel& model)
{
    if (m_curentIndex != -1)
        return;
    QVPanelModel picked = model;
    const QJsonObject stored = QJsonDocument::fromJson(model.moduleOriginJsonData().toUtf8()).object();
    if (!stored.isEmpty())
        picked.setCustomPanelType(PanelLayoutDocument::cardKind(stored));
    if (picked.customPanelType() == PanelLayoutDocument::KindNone)
        return;
    m_panelModel = picked;
    m_tabView->addTabCardAction(true);
    if (picked.customPanelType() != PanelLayoutDocument::KindBlank)
        m_tabView->modifyAppointTabText(m_curentIndex, picked.panelName());
    else
        popToolWindow();
}

void QVPanelVC::addSubMoudelModifyTabName(int cardIndex, const QString& name)
{
    if (m_tabView)
        m_tabView->modifyAppointTabText(cardIndex, name);
    changeBMPViewBottomConstant();
}

void QVPanelVC::popOrDownToolWindow(bool on)
{
    if (!m_tabView)
        return;
    m_tabView->toolBarBtn()->setEnabled(on);
    m_tabView->savePageBtn()->setEnabled(on);
    if (!on)
        m_tabView->closeToolWindow();
}

void QVPanelVC::popToolWindow()
{
    if (m_tabView)
        m_tabView->toolBarClickAction();
}

void QVPanelVC::doubleClickSelectStockItemCreateStockMarket(const QVStockItem& stock)
{
    createOrRefreshStockMarketWithStockItem(stock);
}

void QVPanelVC::marketStockItemChangeBlock(const QVStockItem& stock, bool refresh)
{
    if (panelStockItemChangeBlock)
        panelStockItemChangeBlock(stock, refresh);
}

bool QVPanelVC::judgeCurrentTabIsStockDetailVC() const
{
    const std::optional<QJsonObject> root = PanelLayoutDocument::readRoot();
    if (!root || m_curentIndex < 0)
        return false;
    const QJsonArray cards = PanelLayoutDocument::cards(*root);
    return m_curentIndex < cards.size()
           && PanelLayoutDocument::cardKind(cards.at(m_curentIndex).toObject()) == PanelLayoutDocument::KindStockDetail;
}

void QVPanelVC::createOrRefreshStockMarketWithStockItem(const QVStockItem& stock)
{
    loadViewIfNeeded();
    if (!m_tabView)
        return;
    if (!judgeCurrentTabIsStockDetailVC()) {
        m_panelModel = QVPanelModel();
        m_panelModel.setPanelName(QVLocalizedString("个股详情"));
        m_panelModel.setCustomPanelType(PanelLayoutDocument::KindStockDetail);
        m_tabView->addTabCardAction(true);
        m_tabView->modifyAppointTabText(m_curentIndex, QVLocalizedString("个股详情"));
    }
    refreshJumpPanelModuleData(stock);
}

void QVPanelVC::refreshJumpPanelModuleData(const std::optional<QVStockItem>& stock)
{
    if (UserModel::currentUser().status() != u"6")
        return;
    if (QVAddTradeCardVC* card = selectedCard())
        card->refreshPublicTradeData(stock);
}

bool QVPanelVC::keyAction(const QString& action)
{
    if (action == u"hotKeysForCtrlR") {
        hotKeysForCtrlR();
        return true;
    }
    if (action == u"hotKeyEventForMoveupOptional" || action == u"hotKeyEventForMoveDownOptional") {
        if (QVAddTradeCardVC* card = selectedCard())
            return card->watchlistKeyAction(action);
    }
    return false;
}

void QVPanelVC::hotKeysForCtrlR()
{
    if (!judgeCurrentTabIsStockDetailVC())
        return;
    const std::optional<QJsonObject> root = PanelLayoutDocument::readRoot();
    const QString code =
        PanelLayoutDocument::cards(*root).at(m_curentIndex).toObject().value(PanelLayoutDocument::kStockCode).toString();
    // Only a security the data centre knows.
    const QVDataCenter::StockPtr model = code.isEmpty() ? nullptr : QVDataCenter::shareInstance().getStockWithStockCode(code);
    if (!model)
        return;
    if (qv::PanelServices::current().showSpecifiedSectionWin)
        qv::PanelServices::current().showSpecifiedSectionWin(QVStockItem::itemWithItem(*model));
}

void QVPanelVC::changeBMPViewBottomConstant(bool refreshCard)
{
    const bool realTime = UserModel::currentUser().canReadLv2();
    if (realTime || judgeCurrentTabIsStockDetailVC()) {
        // Real-time quotes (just granted, say): the selected card's modules ask again.
        if (QVAddTradeCardVC* card = selectedCard(); card && refreshCard && card->isViewLoaded())
            card->refreshPublicTradeData(std::nullopt);
        m_bottom = 0;
    } else {
        m_bottom = kBannerHeight;
    }
    layoutContent();
}

void QVPanelVC::layoutContent()
{
    if (!m_content)
        return;
    if (m_openStatus) {
        m_openStatus->setGeometry(rect());
        return;
    }
    const int top = m_tabView ? QVTradeTabView::kHeight : 0;
    if (m_tabView)
        m_tabView->setGeometry(0, 0, width(), QVTradeTabView::kHeight);
    m_content->setGeometry(0, top, width(), std::max(0, height() - top - m_bottom));
    m_bannerArea->setGeometry(0, height() - m_bottom, width(), m_bottom);
    m_bannerArea->setVisible(m_bottom > 0);
    m_banner->setGeometry(m_bannerArea->rect());
    if (m_currentView)
        m_currentView->setGeometry(m_content->rect());
}

void QVPanelVC::pasteBoardAction(const QVariantMap& info)
{
    if (info.isEmpty())
        return;
    const int tag = info.value(QStringLiteral("tag")).toInt();
    const QVariantList control = info.value(QStringLiteral("control")).toList();
    if (tag == 0 && !control.isEmpty()) {
        qv::DealClipboard::clear();
        qv::DealClipboard::setString(control.value(0).toString());
        m_pasteBoardArr = control;
    } else if (tag == 1 && !m_pasteBoardArr.isEmpty()) {
        createPasteContent(control.isEmpty() ? m_pasteBoardArr : control);
    }
}

void QVPanelVC::createPasteContent(const QVariantList& d)
{
    QVAddTradeCardVC* card = selectedCard();
    if (d.size() < 6 || !card)
        return;
    const QVariantList frame = d.value(1).toList();
    QJsonObject keys{{QStringLiteral("x"), frame.value(0).toDouble()},
                     {QStringLiteral("y"), frame.value(1).toDouble()},
                     {QStringLiteral("width"), frame.value(2).toDouble()},
                     {QStringLiteral("height"), frame.value(3).toDouble()},
                     {PanelLayoutDocument::kSelectStyle, d.value(4).toInt()},
                     {PanelLayoutDocument::kCode, d.value(2).toMap().value(QStringLiteral("code")).toString()}};
    const QString className = d.value(0).toString();
    int id = QVPanelPreConverter::judgeCurrentModuleId(className, d.value(5).toLongLong());
    if (d.size() > 6) {
        const QVariantMap extra = d.value(6).toMap();
        for (auto it = extra.begin(); it != extra.end(); ++it)
            keys.insert(it.key(), QJsonValue::fromVariant(it.value()));
        if (className == u"QVIndustryConceptPanelVc") {
            const int market = d.value(3).toInt();
            const bool industry = extra.value(QStringLiteral("isIndustry")).toBool();
            if (market == 0)
                id = industry ? 52 : 53;
            else if (market == 1)
                id = industry ? 58 : 59;
            else if (market == 2)
                id = industry ? 55 : 56;
        }
    }
    keys.insert(PanelLayoutDocument::kModuleId, id);
    // Adding reloads the card's modules.
    card->addSubVCFunctionInitialize(keys);
}

bool QVPanelVC::handleKey(int character, QWidget* focus)
{
    QVAddTradeCardVC* card = selectedCard();
    if (character == 13 || character == 0xF700 || character == 0xF701) {
        if (card)
            card->keyboardEventsAction(character);
        return card != nullptr;
    }
    // Plain "c" and "v" belong to a text field that has the focus.
    if ((character == 'c' || character == 'v') && takesText(focus))
        return false;
    if (character == 'c') {
        // Only a highlighted module is copied.
        if (!card || card->selectedModule() < 0 || card->selectedModule() >= card->frames().size())
            return false;
        card->copySelectControl(0);
        return true;
    }
    if (character == 'v') {
        if (m_pasteBoardArr.isEmpty() || !card)
            return false;
        createPasteContent(m_pasteBoardArr);
        return true;
    }
    return false;
}

bool QVPanelVC::eventFilter(QObject* watched, QEvent* event)
{
    // A key press travels up the parent chain and passes this filter once per widget: it is read
    // once. The next press may come at the same address, so the mark goes at each release.
    if (event->type() == QEvent::KeyRelease)
        m_lastKeyPress = nullptr;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (event == m_lastKeyPress && key->timestamp() == m_lastKeyPressTime)
            return false;
        m_lastKeyPress = event;
        m_lastKeyPressTime = key->timestamp();
        if (QApplication::activeWindow() && QApplication::activeWindow() != window())
            return false;
        int character = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            character = 13;
        else if (key->key() == Qt::Key_Up)
            character = 0xF700;
        else if (key->key() == Qt::Key_Down)
            character = 0xF701;
        else if (!key->text().isEmpty() && (key->modifiers() & ~Qt::ShiftModifier) == 0)
            character = key->text().at(0).unicode();
        // A "c" that copied a module or a "v" that pasted one goes no further (the main window
        // would start a stock search with it); every other key is passed on.
        if (character && handleKey(character, QApplication::focusWidget()) && (character == 'c' || character == 'v'))
            return true;
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A press inside a module selects its frame, also where the module takes the press. The
        // press may go to an object of another library: a widget is found by address, without
        // asking the object.
        QWidget* pressed = qvApplicationWidgetOf(watched);
        for (QWidget* w = pressed; w; w = w->parentWidget()) {
            auto* frame = qobject_cast<QVDragView*>(w);
            if (!frame)
                continue;
            if (frame != pressed)
                if (auto* card = QVAddTradeCardVC::canvasOfFrame(frame); card && m_cards.contains(card))
                    card->selectDragView(frame);
            break;
        }
    }
    return false;
}

void QVPanelVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const bool firstShow = !m_loaded;
    loadViewIfNeeded();
    changeBMPViewBottomConstant(!firstShow);
    if (!m_keyMonitor) {
        m_keyMonitor = true;
        qApp->installEventFilter(this);
    }
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            if (n.userInfo.value(QStringLiteral("object")).toLongLong() & 1)
                changeBMPViewBottomConstant();
        });
    if (const auto& clear = qv::PanelServices::current().clearCurrentStockInfo)
        clear();
}

void QVPanelVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    if (m_keyMonitor) {
        m_keyMonitor = false;
        qApp->removeEventFilter(this);
    }
}

void QVPanelVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}
