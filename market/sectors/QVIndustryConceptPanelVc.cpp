/*
 * Runs a card with two levels, a list of boards and the constituents of the board opened from it,
 * under a bar with a title and two buttons. The first show builds the view through viewDidLoad and
 * setupUI, and a saved layout may reopen the second level right there. m_level, m_secondItem and
 * the list's own second item and flag must agree; changeListTypeWithNeedSavePreference switches
 * them together, then rereads the columns and requests data. The columns of both levels are kept
 * here and go to the delegate as one map. While the card is blocked, an empty view takes the
 * list's place until hqPermissionSwitch exchanges them.
 */
#include "market/sectors/QVIndustryConceptPanelVc.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace ic = qv::industryconcept;

namespace {

// Gives a null icon when the skin has no such image; applyTheme then puts a text sign on the
// button instead.
QIcon industryCardIcon(const char* name)
{
    const QPixmap p = qv::skinImage(QString::fromLatin1(name));
    return p.isNull() ? QIcon() : QIcon(p);
}

} // namespace

QVIndustryConceptPanelVc* QVIndustryConceptPanelVc::industryConceptPanelVcWithMarketType(qint64 marketType,
                                                                                         bool isIndustry,
                                                                                         const QVariantMap& extraInfo,
                                                                                         QWidget* parent)
{
    return new QVIndustryConceptPanelVc(marketType, isIndustry, extraInfo, parent);
}

// Builds the bar only. The list, the empty view and the permission observer wait for the first
// show, so until then m_listVc, m_currentView and m_permissionObserver are unset and the methods
// that may run earlier check them.
QVIndustryConceptPanelVc::QVIndustryConceptPanelVc(qint64 marketType, bool isIndustry, const QVariantMap& extraInfo,
                                                   QWidget* parent)
    : QWidget(parent), m_marketType(marketType), m_isIndustry(isIndustry), m_extraInfo(extraInfo)
{
    setObjectName(QStringLiteral("QVIndustryConceptPanelVc"));
    m_topView = new DrawViewBgColor(this);
    m_titleLabel = new QLabel(m_topView);
    m_closeBtn = new QToolButton(m_topView);
    m_closeBtn->setObjectName(QStringLiteral("QVIndustryConceptClose"));
    m_closeBtn->setAutoRaise(true);
    // Without focus, a click on the button does not take the keyboard away from the list.
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_closeBtn, &QToolButton::clicked, this, [this] { removeSelfAction(); });
    m_backBtn = new QToolButton(m_topView);
    m_backBtn->setObjectName(QStringLiteral("QVIndustryConceptBack"));
    m_backBtn->setAutoRaise(true);
    m_backBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_backBtn, &QToolButton::clicked, this, [this] { backBtnClick(); });
}

QVIndustryConceptPanelVc::~QVIndustryConceptPanelVc()
{
    // A card that was never shown has no observer. The observer's block captures this, so it has
    // to go before the card does.
    if (m_permissionObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
}

bool QVIndustryConceptPanelVc::isBlocked() const
{
    // Only market type 0 depends on the quote level; other types are never blocked. The user is
    // asked on each call, so a changed level counts at once.
    return m_marketType == 0 && !UserModel::currentUser().canReadLv2();
}

QVIndustryConceptPanelListVc* QVIndustryConceptPanelVc::listVc()
{
    // Made on first use and left hidden; the caller places and shows it. A card that starts
    // blocked has no list yet, which is why requestData and refreshEvent check m_listVc.
    if (!m_listVc) {
        m_listVc = new QVIndustryConceptPanelListVc(m_extraInfo, this);
        m_listVc->setPanelDelegate(this);
        m_listVc->hide();
    }
    return m_listVc;
}

QVNewIPOEmptyVc* QVIndustryConceptPanelVc::emptyVc()
{
    if (!m_emptyVc) {
        m_emptyVc = new QVNewIPOEmptyVc(this);
        m_emptyVc->setIsTitleCenter(true);
        m_emptyVc->setTitleString(QVLocalizedString("该功能需要切换至实时行情下使用"));
        m_emptyVc->hide();
    }
    return m_emptyVc;
}

void QVIndustryConceptPanelVc::showEvent(QShowEvent* event)
{
    // Runs on every show, but does its work on the first one only.
    viewDidLoad();
    QWidget::showEvent(event);
}

void QVIndustryConceptPanelVc::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the work begins, so a show event raised on the way does not build the card twice.
    m_loaded = true;
    // The Hong Kong quote level arrives on the default centre with its mask.
    m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
        });
    // A restore that opens the saved board has asked for it already: one request, not two.
    m_restoreRequested = false;
    // With a board saved as open, this runs through setupTableView and
    // changeListTypeWithNeedSavePreference into requestData, which sets m_restoreRequested; the
    // call below is then skipped.
    setupUI();
    if (!m_restoreRequested)
        requestData();
}

// Besides a change of skin, a change of level needs this too, because the arrow's direction
// depends on m_level. Set m_level first.
void QVIndustryConceptPanelVc::applyTheme()
{
    m_topView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    m_titleLabel->setStyleSheet(QStringLiteral("color:%1;font-size:12px;background:transparent;")
                                    .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
    const QIcon closed = industryCardIcon("QVPanel_closed");
    if (closed.isNull())
        m_closeBtn->setText(QStringLiteral("×"));
    else
        m_closeBtn->setIcon(closed);
    // Borderless buttons: no raised panel under the pointer (it is a white box in the dark skin).
    for (QToolButton* b : {m_closeBtn, m_backBtn})
        b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:0;}"));
    const QIcon arrow = industryCardIcon(m_level == 1 ? "QVPanel_ahead" : "QVPanel_goback");
    if (arrow.isNull())
        m_backBtn->setText(m_level == 1 ? QStringLiteral(">") : QStringLiteral("<"));
    else
        m_backBtn->setIcon(arrow);
    update();
}

void QVIndustryConceptPanelVc::setupUI()
{
    m_topView->setNeedRightMouseMenu(true);
    // The block belongs to the bar, not to this object; the QPointer turns a late call into an
    // empty map instead of a call on a deleted card.
    QPointer<QVIndustryConceptPanelVc> self(this);
    m_topView->setPanelCreateNeedDataBlock([self] { return self ? self->copyData() : QVariantMap(); });
    m_level = 1;
    m_backBtn->setVisible(!isBlocked());
    applyTheme();
    qv::followTheme(this, [this] { applyTheme(); });
    // The list does not exist yet on this first call, so only the title is set; setupTableView
    // calls it again for the list type.
    setupTitleLabel();
    // Only the view that is needed gets made. The casts give both branches the common type the
    // conditional needs.
    m_currentView = isBlocked() ? static_cast<QWidget*>(emptyVc()) : static_cast<QWidget*>(listVc());
    placeCurrentView();
    m_currentView->show();
    if (!isBlocked())
        setupTableView();
}

void QVIndustryConceptPanelVc::placeCurrentView()
{
    const int W = width();
    m_topView->setGeometry(0, 0, W, kTopHeight);
    m_closeBtn->setGeometry(W - 28, (kTopHeight - kBackButtonSize) / 2, kBackButtonSize, kBackButtonSize);
    m_backBtn->setGeometry(m_closeBtn->x() - kBackButtonSize, (kTopHeight - kBackButtonSize) / 2, kBackButtonSize,
                           kBackButtonSize);
    // The title ends 4 points before the back button: with the button at x = 250 the width is 238,
    // and 8 + 238 = 246. A very narrow card gives 0 rather than a negative width.
    m_titleLabel->setGeometry(8, 0, std::max(0, m_backBtn->x() - 12), kTopHeight);
    // The view under the bar overlaps it by one point.
    if (m_currentView)
        m_currentView->setGeometry(0, kTopHeight - 1, W, std::max(0, height() - kTopHeight + 1));
}

void QVIndustryConceptPanelVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCurrentView();
}

void QVIndustryConceptPanelVc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVIndustryConceptPanelVc::setupTitleLabel()
{
    // Also gives the list its type, and only when it differs. A market without an entry leaves the
    // type as it is.
    if (const std::optional<ic::MarketEntry> entry = ic::marketEntry(m_marketType, m_isIndustry); entry && m_listVc)
        if (m_listVc->stockListType() != entry->listType)
            m_listVc->setStockListType(entry->listType);
    const std::shared_ptr<QVStockModel> board = m_secondItem ? m_secondItem->stockModel() : nullptr;
    m_titleLabel->setText(ic::cardTitle(m_marketType, m_isIndustry, board ? board->name() : QString()));
}

// Puts the list on the board level, then applies the saved layout if there is one. The list type
// set in setupTitleLabel has to be in place before tableViewTypeChanged, and the columns are read
// only after that call.
void QVIndustryConceptPanelVc::setupTableView()
{
    QVIndustryConceptPanelListVc* list = listVc();
    list->setSecondItem(nullptr);
    list->setIsSecondList(false);
    setupTitleLabel();
    list->tableViewTypeChanged();
    if (!ic::hasSavedLayout(m_extraInfo)) {
        m_firstListColumns = list->getCurrentColumns();
        return;
    }
    QVTableViewColumnsManager& manager = list->listModel().columnsManager();
    // The board level.
    const ic::SavedLevel first = ic::savedLevel(m_extraInfo, false);
    const QList<QVariantMap> boardSet = manager.getColumnsWithColumnsType(ic::kBoardColumnsType);
    // The saved level is checked against the size of the column set; if it does not pass, the
    // columns the grid shows now are taken.
    if (ic::levelUsable(first, boardSet.size())) {
        m_firstListColumns = ic::convertDataToColumns(first.identifiers, first.widths);
        manager.saveTableColumnsPreferenceWithColumns(ic::convertDataToJson(first.identifiers, first.widths),
                                                      ic::kBoardColumnsType);
        // The grid was built before the saved columns were stored, so it is built once more to
        // take them up.
        list->tableViewTypeChanged();
    } else {
        m_firstListColumns = list->getCurrentColumns();
    }
    // The constituent level and the board left open.
    const ic::SavedLevel second = ic::savedLevel(m_extraInfo, true);
    const QString code = m_extraInfo.value(ic::kCode).toString();
    const QList<QVariantMap> memberSet = manager.getColumnsWithColumnsType(ic::kMemberColumnsType);
    // Set whether or not the saved columns are usable, since getSaveColumnsInfo takes the board's
    // code from here.
    m_lastSecondItem = QVMarketListBlinkModel::modelWithStockModel(QVDataCenter::shareInstance().getStockWithStockCode(code));
    if (ic::levelUsable(second, memberSet.size(), code)) {
        m_secondListColumns = ic::convertDataToColumns(second.identifiers, second.widths);
        manager.saveTableColumnsPreferenceWithColumns(ic::convertDataToJson(second.identifiers, second.widths),
                                                      ic::kMemberColumnsType);
    } else {
        // Replaced by the columns read in changeListTypeWithNeedSavePreference when a board is
        // opened.
        m_secondListColumns = list->getCurrentColumns();
    }
    if (ic::savedBoardOpen(m_extraInfo)) {
        // The switch opens m_selectItem and goes from level 1 to 2, so both are set first. Nothing
        // is saved, as the layout has just been read.
        m_selectItem = m_lastSecondItem;
        m_level = 1;
        changeListTypeWithNeedSavePreference(false);
    } else {
        list->tableViewTypeChanged();
    }
}

void QVIndustryConceptPanelVc::changeListTypeWithNeedSavePreference(bool save)
{
    QVIndustryConceptPanelListVc* list = listVc();
    // Keeps the level being left, because m_level is overwritten before the columns are stored
    // below.
    const int t = m_level;
    if (t == 1) {
        m_level = 2;
        m_secondItem = m_selectItem;
        list->setSecondItem(m_secondItem);
        list->setIsSecondList(true);
    } else {
        m_secondItem = nullptr;
        m_level = 1;
        list->setSecondItem(nullptr);
        list->setIsSecondList(false);
    }
    applyTheme();
    setupTitleLabel();
    list->tableViewTypeChanged();
    // The grid already shows the new level here: coming from level 1, the columns read are those
    // of the constituents and go to the second set.
    if (t == 1) {
        m_secondListColumns = list->getCurrentColumns();
        m_lastSecondItem = m_secondItem;
    } else {
        m_firstListColumns = list->getCurrentColumns();
    }
    if (save)
        saveColumnsInfo();
    requestData();
}

void QVIndustryConceptPanelVc::backBtnClick()
{
    // The button works both ways, forward from level 1 and back from level 2. The selection is
    // needed because on level 1 m_selectItem becomes the opened board.
    if (!m_listVc || m_listVc->listModel().dataArrM().isEmpty() || !m_selectItem)
        return;
    changeListTypeWithNeedSavePreference(true);
}

void QVIndustryConceptPanelVc::requestData()
{
    if (isBlocked() || !m_listVc)
        return;
    // Set only past the check above, so a blocked card does not count as having asked.
    m_restoreRequested = true;
    QVBaseMarketListModel& model = m_listVc->listModel();
    // The rows are removed before the request, so those of the level just left do not stay under
    // the new title.
    if (!model.dataArrM().isEmpty()) {
        model.dataArrM().clear();
        m_listVc->reloadData();
    }
    m_listVc->requestStockFundationInfoList();
}

void QVIndustryConceptPanelVc::refreshEvent()
{
    if (isBlocked() || !m_listVc)
        return;
    // Rows that are there are updated in place; an empty list gets a full request, so each refresh
    // tries again until rows arrive.
    if (!m_listVc->listModel().dataArrM().isEmpty()) {
        m_listVc->threeSecondEvent();
        m_listVc->listModel().refreshStockWarningSign();
    } else {
        requestData();
    }
}

QVariantMap QVIndustryConceptPanelVc::getSaveColumnsInfo() const
{
    const std::shared_ptr<QVStockModel> last = m_lastSecondItem ? m_lastSecondItem->stockModel() : nullptr;
    // The open flag comes from m_secondItem, the code from m_lastSecondItem, so the last board is
    // still stored after going back to the board level.
    return ic::storedForm(m_secondItem != nullptr, m_firstListColumns, m_secondListColumns,
                          last ? last->securityCode() : QString());
}

void QVIndustryConceptPanelVc::saveColumnsInfo()
{
    if (m_delegate)
        m_delegate->industryConceptPanelVcSavePreferenceWithVc(this, getSaveColumnsInfo());
}

void QVIndustryConceptPanelVc::removeSelfAction()
{
    // The workspace finds the module by the sender; the identifier goes along.
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("identifier"), m_identifier}});
}

void QVIndustryConceptPanelVc::hqPermissionSwitch(int mask)
{
    // Only bit 2 of the mask matters: 3 & 2 gives 2 and goes on, 1 & 2 gives 0 and returns.
    if (!(mask & 2) || m_marketType != 0)
        return;
    const bool real = UserModel::currentUser().canReadLv2();
    m_backBtn->setVisible(real);
    if (m_currentView)
        m_currentView->hide();
    // For a card that started blocked, the list is made here for the first time.
    m_currentView = real ? static_cast<QWidget*>(listVc()) : static_cast<QWidget*>(emptyVc());
    placeCurrentView();
    m_currentView->show();
    if (real) {
        // Back to the board level before the list is set up; setupTableView may still reopen the
        // board saved in m_extraInfo.
        m_level = 1;
        m_secondItem = nullptr;
        applyTheme();
        setupTableView();
    }
}

QVariantMap QVIndustryConceptPanelVc::copyData() const
{
    const QString code = QStringLiteral("00700.HK");
    QVariantMap stock;
    if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(code))
        stock = {{QStringLiteral("code"), known->securityCode()},
                 {QStringLiteral("name"), known->name()},
                 {QStringLiteral("dataType"), known->dataType()}};
    else
        stock = {{QStringLiteral("code"), code}, {QStringLiteral("name"), QString()},
                 {QStringLiteral("dataType"), QStringLiteral("10000")}};
    QVariantMap stored = getSaveColumnsInfo();
    // Added here because getSaveColumnsInfo does not pass on which of the two kinds the card
    // shows.
    stored.insert(ic::kIsIndustry, m_isIndustry);
    return {{QStringLiteral("control"),
             QVariantList{QStringLiteral("QVIndustryConceptPanelVc"), stock, m_marketType, 0,
                          ic::tradeMarketOf(m_marketType), stored}}};
}

// ---------------------------------------------------------------- from the list

void QVIndustryConceptPanelVc::industryConceptPanelListVcClickEventWithItem(const Row& item, bool isFirstSelect)
{
    // Kept even without a delegate, because the back button opens this row.
    m_selectItem = item;
    if (m_delegate)
        m_delegate->industryConceptPanelListVcClickEvent(this, item ? item->stockModel() : nullptr, isFirstSelect);
}

void QVIndustryConceptPanelVc::industryConceptPanelListVcDoubleClickEventWithItem(const Row& item, bool isSecondList)
{
    // True also comes from the quote action on a board row: the row is passed on as a stock, and
    // selection and level stay as they are.
    if (isSecondList) {
        if (m_delegate)
            m_delegate->industryConceptPanelVcJumpToStockWithVc(this, item ? item->stockModel() : nullptr);
        return;
    }
    m_selectItem = item;
    // False can also arrive on level 2, when the opened board has no code; the check keeps that
    // double click from switching back to the boards.
    if (m_level == 1)
        changeListTypeWithNeedSavePreference(true);
}

void QVIndustryConceptPanelVc::industryConceptPanelListVcSaveInfo(QVIndustryConceptPanelListVc* list)
{
    // The columns go to the level on show; on level 2 the board is noted with them, so the stored
    // code and columns belong together.
    if (m_level == 2) {
        m_secondListColumns = list->getCurrentColumns();
        m_lastSecondItem = m_secondItem;
    } else {
        m_firstListColumns = list->getCurrentColumns();
    }
    saveColumnsInfo();
}
