/*
 * Runs the stock picker screen: conditions edited on the left are gathered per market and screened
 * into either the result grid or the bubble chart on the right. The condition list of the market
 * in force is reached through m_currentCondMrr, and m_conditionMap indexes the same models by id
 * so that getSectionModel can find them when the rows are rebuilt. An edit passes through
 * handleChangeIdEvent, which rebuilds the map and the column ids, and then requestStockPicker,
 * which picks the grid or the chart. A market has to be chosen before the section list is built,
 * because building dereferences m_currentCondMrr. Saved plans refill these lists, and the name
 * field below the conditions saves them again.
 */
#include "strategy/picker/QVStockPickerVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/strategy/QVStrategySaveView.h"
#include "models/strategy/QVStrategyShareInfo.h"
#include "strategy/picker/QVStockPickerListVC.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/common/CommonToolsUI.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kLeftTopHeight = 40;
constexpr int kRightTopHeight = 36;

QFont pickerFont12()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}

// The key joins the cycle held in tempStr with the condition's id, so one indicator can be in use
// in several cycles at once: "A_x" and "B_x" are two entries. getSectionModel builds the same key
// from the catalogue, so both places must keep the same form.
QString keyOfTechnique(const QVStrategyConditionModelPtr& m)
{
    return m->tempStr() + QLatin1Char('_') + m->conditionId();
}

// The item ids matter beyond the menu: handleSwitchBtnClickHandleWithItem turns them into
// m_pickType, and they are what the preference stores. "0" is the result set, "1" the full list
// and "2" the bubble chart.
QList<QVDropDownMenuItem> displayTypeItems()
{
    return {QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("结果集"), QStringLiteral("0"),
                                                      QStringLiteral("QVStrategy_result"), QStringLiteral("QVStrategy_result_sel")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("全列表"), QStringLiteral("1"),
                                                      QStringLiteral("QVStrategy_list"), QStringLiteral("QVStrategy_list_sel")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("气泡图"), QStringLiteral("2"),
                                                      QStringLiteral("QVStrategy_bubble"), QStringLiteral("QVStrategy_bubble_sel"))};
}

} // namespace

QVStockPickerVC::QVStockPickerVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockPickerVC"));
    setupObserver();
    // An index of -1 equals no button's tag, so the first marketTypeBtnClick(0) gets past its
    // same-market test. That call already comes from within setupUI, through
    // updatePickBtnConstraint; the one below then finds market 0 in force and returns.
    m_currentIndex = -1;
    setupUI();
    marketTypeBtnClick(0);
}

// The observers' blocks hold a bare pointer to this screen, so they have to be removed before it
// goes. The request handler is cut off as well, so that it no longer points at a half-destroyed
// delegate.
QVStockPickerVC::~QVStockPickerVC()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    if (m_reqHandler)
        m_reqHandler->setDelegate(nullptr);
}

// Maps the market to the plan type: market 0 gives 2, market 1 gives 6 and market 2 gives 3.
// configStockPickerViewWithPlanModel reads the same three numbers backwards, so a change here must
// be made there too.
int QVStockPickerVC::strategyPlanType() const
{
    return m_marketType == 0 ? 2 : m_marketType == 1 ? 6 : 3;
}

// Button order and market numbers differ: the buttons run Hong Kong, US, Shanghai and Shenzhen,
// while the markets are 0, 2 and 1. Button 1 is therefore market 2, and button 2 is market 1.
int QVStockPickerVC::marketTypeWithIndex(int index)
{
    return index == 0 ? 0 : index == 1 ? 2 : 1;
}

// Returns a reference to a member list, which is why m_currentCondMrr may keep its address across
// market changes and resets. A value other than 0 or 2 falls to the Shanghai and Shenzhen list.
QVStrategyConditionModels& QVStockPickerVC::listOfMarket(int marketType)
{
    return marketType == 0 ? m_hkConditionMrr : marketType == 2 ? m_usConditionMrr : m_hsConditionMrr;
}

const QVStrategyConditionModels& QVStockPickerVC::conditionsOfMarket(int marketType) const
{
    return marketType == 0 ? m_hkConditionMrr : marketType == 2 ? m_usConditionMrr : m_hsConditionMrr;
}

// Created on the first save, with this screen as its delegate, so the answer comes back to
// strategyReqStockPlanDidSaveSuccess.
QVStrategyReqHandler* QVStockPickerVC::reqHandler()
{
    if (!m_reqHandler) {
        m_reqHandler = std::make_unique<QVStrategyReqHandler>();
        m_reqHandler->setDelegate(this);
    }
    return m_reqHandler.get();
}

void QVStockPickerVC::setupObserver()
{
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    centre.addObserver(this, QVMarketPermission::kAStockPermissionNotification,
                       [this](const QVNotification&) { updatePickBtnConstraint(); });
    centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                       [this](const QVNotification& n) { hqPermissionSwitch(n); });
}

// The user info carries a bit mask, and the buttons are laid out again when the bit of value 2 is
// set: a mask of 2 or 3 counts, a mask of 1 or 4 does not. A missing key reads as 0 and is
// ignored.
void QVStockPickerVC::hqPermissionSwitch(const QVNotification& note)
{
    const int mask = note.userInfo.value(QVMarketPermission::kObjectKey).toInt();
    if (mask & 2)
        updatePickBtnConstraint();
}

// ---------------------------------------------------------------- building

void QVStockPickerVC::setupUI()
{
    const qv::ThemeColor tableBg = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    m_leftView = new QVBaseView(this);
    static_cast<QVBaseView*>(m_leftView)->setBackgroundColor(tableBg);
    m_leftTopView = new QVBaseView(m_leftView);
    m_leftContentView = new QVBaseView(m_leftView);
    m_resetBgView = new QVBaseView(m_leftView);
    m_resetBgView->setBackgroundColor(tableBg);
    m_resetLineView = new QVBaseView(m_resetBgView);
    m_resetLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FundFlow_Line")));
    m_vLineView = new QVBaseView(this);
    m_vLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_rightTopView = new QVBaseView(this);
    m_rightBgView = new QWidget(this);
    // This layout manages the result grid alone. The bubble page is a plain child of the same view
    // and gets its geometry by hand in layoutViews and when it is switched in.
    auto* rightLayout = new QVBoxLayout(m_rightBgView);
    rightLayout->setContentsMargins(0, 0, 0, 0);

    static const char* const kTitles[] = {QT_TRID_NOOP("港股市场"), QT_TRID_NOOP("美股市场"), QT_TRID_NOOP("沪深市场")};
    for (int tag = 0; tag < 3; ++tag) {
        auto* b = new QRadioButton(QVLocalizedString(kTitles[tag]), m_leftTopView);
        // With auto exclusion Qt would refuse to uncheck the button that is checked. Here the code
        // sets the three states itself, from m_currentIndex.
        b->setAutoExclusive(false);
        b->setFont(pickerFont12());
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color());
        pal.setColor(QPalette::ButtonText, qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color());
        b->setPalette(pal);
        b->setProperty("tag", tag);
        connect(b, &QRadioButton::clicked, this, [this, tag] {
            // The button shows the market in force; a click only asks for it.
            m_marketBtns[size_t(tag)]->setChecked(tag == m_currentIndex);
            marketTypeBtnClick(tag);
        });
        m_marketBtns[size_t(tag)] = b;
    }
    // This also chooses the first market, through marketTypeBtnClick(0). It must come after the
    // buttons and m_rightBgView exist, since the result grid is created inside that view, and
    // before setupSectionListView, which needs m_currentCondMrr to be set.
    updatePickBtnConstraint();

    m_countLabel = new QVLabel(m_rightTopView);
    m_countLabel->setObjectName(QStringLiteral("pickerCountLabel"));
    m_countLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_countLabel->setTextFormat(Qt::RichText);
    m_countLabel->setFont(pickerFont12());

    m_resetBtn = new QVButton(QVLocalizedString("重置"), QPixmap(), true, m_resetBgView);
    m_resetBtn->setFont(pickerFont12());
    m_resetBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_resetBtn->setDefaultBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_R")));
    m_resetBtn->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_R")));
    m_resetBtn->addTarget(this, [this](QVButton*) { resetBtnClick(); });
    m_saveBtn = new QVButton(QVLocalizedString("保存"), QPixmap(), true, m_resetBgView);
    m_saveBtn->setObjectName(QStringLiteral("pickerSaveBtn"));
    m_saveBtn->setFont(pickerFont12());
    m_saveBtn->addTarget(this, [this](QVButton*) { saveBtnClick(); });
    // Save starts enabled although there is no name yet, because the name field is still closed at
    // this point. Once the field is open, the enabled state follows its text through the
    // textChanged connection below.
    updateSaveBtnUI(true);
    updateWarrantCountLabel(0);

    m_nominateBgView = new QVBaseView(m_resetBgView);
    m_nominateTextField = new TextFiledCursorSet(m_nominateBgView);
    m_nominateTextField->setObjectName(QStringLiteral("pickerNameField"));
    m_nominateTextField->setFrame(false);
    m_nominateTextField->setFont(pickerFont12());
    m_nominateTextField->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color());
    m_nominateTextField->setPlaceholderText(QVLocalizedString("请输入自定义名称"));
    QPalette pal = m_nominateTextField->palette();
    pal.setColor(QPalette::PlaceholderText, qv::ThemeColor::named(QStringLiteral("kTheme_t_edit_def")).color());
    pal.setColor(QPalette::Base, qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")).color());
    m_nominateTextField->setPalette(pal);
    m_nominateTextField->setResponDelegate(this);
    // The filter lets eventFilter take the Return key and notice focus changes, neither of which
    // reaches this screen from a child field by itself.
    m_nominateTextField->installEventFilter(this);
    connect(m_nominateTextField, &QLineEdit::textChanged, this,
            [this] { updateSaveBtnUI(!m_nominateTextField->text().isEmpty()); });
    // The frame's colour depends on the field's focus, but the frame belongs to the surrounding
    // view, which does not repaint when its child gains or loses focus. The focus handlers
    // therefore call update() on it.
    m_nominateBgView->setDrawBlock([this](QPainter& painter) {
        const bool focused = m_nominateTextField->hasFocus();
        painter.setPen(qv::ThemeColor::named(focused ? QStringLiteral("kTheme_f_high") : QStringLiteral("kTheme_trade_borderColor")).color());
        painter.drawRect(m_nominateBgView->rect().adjusted(0, 0, -1, -1));
    });
    m_nominateBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    m_nominateBgView->hide();

    m_foldBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_leftShrink"), QVLocalizedString("收起左侧"),
                                 QSizeF(52, 18), m_rightTopView);
    m_foldBtn->setState(1);
    m_foldBtn->setNeedHover(true);
    m_foldBtn->setClickBlock([this](QVTipsButton*) { foldBtnClick(); });

    m_refreshBtn = new QVButton(QVLocalizedString("刷新"), QPixmap(), true, m_rightTopView);
    m_refreshBtn->setFont(pickerFont12());
    m_refreshBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_refreshBtn->addTarget(this, [this](QVButton*) { refreshBtnClick(); });

    const auto items = displayTypeItems();
    m_typeMenuView = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(3, items.first(), QString(), QString(), m_rightTopView);
    m_typeMenuView->setObjectName(QStringLiteral("pickerTypeMenu"));
    m_typeMenuView->setMenuItems(items);
    m_typeMenuView->setBgColor(QColor(Qt::transparent));
    m_typeMenuView->setBorderColor(QColor(Qt::transparent));
    m_typeMenuView->setNeedHighLight(false);
    m_typeMenuView->setDelegate(this);

    // From here on layoutViews does its work; before this, a resize would have reached views that
    // did not exist yet.
    m_built = true;
    // The stored display type.
    const QString stored = QVPreferenceManager::getPreferenceValueByKey(kPickerTypeKey).toString();
    // With nothing stored, the menu keeps the first item it was created with. A stored id that
    // matches no item clears the menu's choice and leaves m_pickType as it was.
    if (!stored.isEmpty()) {
        qint64 found = QVStrategyDropDrowMenuView::kNotFound;
        for (qint64 i = 0; i < items.size(); ++i)
            if (items[i].itemID() == stored)
                found = i;
        if (found != QVStrategyDropDrowMenuView::kNotFound) {
            m_typeMenuView->updateSelectItem(items[found]);
            handleSwitchBtnClickHandleWithItem(items[found]);
        } else {
            m_typeMenuView->setCurrentselectIndex(QVStrategyDropDrowMenuView::kNotFound);
        }
    }
    setupSectionListView();
    layoutViews();
}

// Rebuilds the rows for the market in force while keeping the list view itself. The models are
// refreshed before the reload, because the reload asks the data source methods below for counts,
// heights and cells.
void QVStockPickerVC::setupSectionListView()
{
    if (!m_sectionList) {
        m_sectionList = new QVSetionListView(m_leftContentView);
        m_sectionList->setDatasource(this);
        m_sectionList->setDelegate(this);
        m_sectionList->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    }
    getSectionModel();
    // Range cells add themselves to this array as they are created, so it is emptied before a
    // reload; otherwise the focus chain would still run through the former cells.
    m_intervalCellMrr.clear();
    m_sectionList->reloadListView();
}

// Shows the markets the user's permissions allow and spaces out their buttons. It also runs on
// permission notifications, and its last step returns the screen to Hong Kong if another market
// was in force, which drops the name entry and the plan being edited.
void QVStockPickerVC::updatePickBtnConstraint()
{
    QVMarketPermission& perm = UserModel::currentUser().marketPermission();
    QRadioButton* hk = m_marketBtns[0];
    QRadioButton* us = m_marketBtns[1];
    QRadioButton* hs = m_marketBtns[2];
    us->setVisible(perm.displayUSMarket);
    hs->setVisible(perm.ASharePermission);
    for (QRadioButton* b : m_marketBtns)
        b->adjustSize();
    // 40 between the buttons, less when the three would not fit the column.
    int widths = hk->width();
    int shown = 1;
    // isVisibleTo asks whether the button would show once its parent does, so the sum is right
    // even while the screen itself is still hidden, when isVisible would be false for all of them.
    for (QRadioButton* b : {us, hs})
        if (b->isVisibleTo(m_leftTopView))
            widths += b->width(), ++shown;
    const int room = kLeftWidth - 22 - 8 - widths;
    // The free room is shared among the gaps and held between 8 and 40. With three buttons there
    // are two gaps: a room of 60 gives 30, a room of 100 gives 50 and is cut to 40, and a room of
    // 10 gives 5 and is raised to 8.
    const int gap = shown > 1 ? qBound(8, room / (shown - 1), 40) : 40;
    hk->move(22, 9);
    us->move(hk->x() + hk->width() + gap, 9);
    // When the US button is hidden, the third button moves up to stand right after the Hong Kong
    // one.
    hs->move((us->isVisibleTo(m_leftTopView) ? us->x() + us->width() : hk->x() + hk->width()) + gap, 9);
    marketTypeBtnClick(0);
}

void QVStockPickerVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

// Places the children by hand from three values: the widget's size, m_leftWidth, which is 0 when
// the left side is folded, and m_bottomHeight, which grows while a name is entered. Code that
// changes one of the last two must call this afterwards.
void QVStockPickerVC::layoutViews()
{
    if (!m_built)
        return;
    const int h = height();
    m_leftView->setGeometry(0, 0, m_leftWidth, h);
    m_leftView->setVisible(m_leftWidth > 0);
    m_leftTopView->setGeometry(0, 0, m_leftWidth, kLeftTopHeight);
    m_resetBgView->setGeometry(0, h - m_bottomHeight, m_leftWidth, m_bottomHeight);
    m_leftContentView->setGeometry(0, kLeftTopHeight, m_leftWidth, qMax(0, h - kLeftTopHeight - m_bottomHeight));
    if (m_sectionList)
        m_sectionList->setGeometry(m_leftContentView->rect());
    m_resetLineView->setGeometry(0, 0, m_leftWidth, 1);
    // Both buttons are 22 high and end 14 above the bottom edge, so opening the name field adds
    // room above them and leaves them in place.
    const int btnY = m_bottomHeight - 14 - 22;
    m_resetBtn->setGeometry(m_leftWidth / 2 - 8 - 80, btnY, 80, 22);
    m_saveBtn->setGeometry(m_leftWidth / 2 + 8, btnY, 80, 22);
    m_nominateBgView->setGeometry(13, 10, qMax(0, m_leftWidth - 26), 22);
    m_nominateTextField->setGeometry(2, 1, qMax(0, m_nominateBgView->width() - 4), 20);
    m_vLineView->setGeometry(m_leftWidth, 0, m_leftWidth > 0 ? 1 : 0, h);
    // The dividing line takes one pixel while the left side is open. When it is folded, both the
    // width and the line are 0 and the right side starts at x 0.
    const int rx = m_leftWidth + (m_leftWidth > 0 ? 1 : 0);
    const int rw = qMax(0, width() - rx);
    m_rightTopView->setGeometry(rx, 0, rw, kRightTopHeight);
    m_foldBtn->setGeometry(8, 8, 20, 20);
    // The label stops 180 short of the right edge, and the refresh button begins at 160 and the
    // menu at 100, so a long count is clipped before it can run under them.
    m_countLabel->setGeometry(36, 0, qMax(0, rw - 36 - 180), kRightTopHeight);
    m_typeMenuView->setGeometry(rw - 100, (kRightTopHeight - 20) / 2, 100, 20);
    m_refreshBtn->setGeometry(rw - 100 - 60, (kRightTopHeight - 20) / 2, 50, 20);
    m_rightBgView->setGeometry(rx, kRightTopHeight, rw, qMax(0, h - kRightTopHeight));
    if (m_pickType == 2 && m_bubblePage)
        m_bubblePage->setGeometry(QRect(QPoint(0, 0), m_rightBgView->size()));
}

// ---------------------------------------------------------------- markets

void QVStockPickerVC::marketTypeBtnClick(int tag)
{
    if (tag == m_currentIndex)
        return;
    respondsMarketTypeBtnClickAction(tag);
    cancelSaveAction();
    // Dropped before the request, since requestStockPicker clears the chart's plan choice only
    // when no plan is being edited. It also makes the next save create a new plan instead of
    // overwriting the loaded one.
    m_editPlanModel.reset();
    requestStockPicker();
    if (m_pickerListVc) {
        // The grid still holds the former market's rows at this point, so they are cleared rather
        // than left standing under the new market's button.
        m_pickerListVc->model().setHadRefreshed(false);
        m_pickerListVc->clearDataSource();
    }
    // The chart decides on its banner again when it is the page on show and the user has no Level
    // 2 quotes; in the grid modes this step is skipped.
    if (!UserModel::currentUser().canReadLv2() && m_pickType == 2)
        feedBubbleChart({.detectDelayNotice = true});
}

// Creates the grid on first use and does nothing afterwards. It reads m_pickType to decide whether
// the grid joins the layout, so a caller that changes the display type has to set that first.
void QVStockPickerVC::ensurePickerListVc()
{
    if (m_pickerListVc)
        return;
    m_pickerListVc = new QVStockPickerListVC(true, m_rightBgView);
    m_pickerListVc->setDelegate(this);
    // The blocks are kept by the grid, so they hold a guarded pointer and test it before use
    // instead of relying on this screen still being there.
    QPointer<QVStockPickerVC> self(this);
    m_pickerListVc->setFilteredFinishedBlock([self](quint64 n) {
        if (self)
            self->updateWarrantCountLabel(qint64(n));
    });
    // The row menu's trade item: the centre hears of it first, then the fast trade window opens.
    m_pickerListVc->setTradeStockBlock([self](const std::shared_ptr<QVStockModel>& stock) {
        if (!stock)
            return;
        const QVStockItem item = QVStockItem::itemWithItem<QVStockItem>(*stock);
        if (self)
            self->listVcDidClickRightItem(item);
        CommonToolsUI::swithToModule(kFastTradeModule, QVariant::fromValue(item));
    });
    if (m_pickType != 2)
        m_rightBgView->layout()->addWidget(m_pickerListVc);
    else
        m_pickerListVc->hide();
    // In bubble mode the hidden grid is prepared as a result set, type 0, because the bubble type
    // is not one of its views.
    m_pickerListVc->pickTypeHadChangedWithType(m_pickType == 2 ? 0 : m_pickType, m_changedViewIds);
}

// Carries out a market change without testing whether the market is already in force, so
// ready-made conditions and loaded plans can use it to rebuild the rows. It starts no screening;
// the caller does that once its conditions are complete.
void QVStockPickerVC::respondsMarketTypeBtnClickAction(int tag)
{
    m_currentIndex = tag;
    m_marketType = marketTypeWithIndex(tag);
    // Comes after m_marketType is set and before the first use of the grid. feedBubbleChart
    // likewise creates its page on first use, with a plan type worked out from m_marketType.
    ensurePickerListVc();
    m_pickerListVc->setMarketType(m_marketType);
    feedBubbleChart({.marketType = m_marketType});
    for (int i = 0; i < 3; ++i)
        m_marketBtns[size_t(i)]->setChecked(i == tag);
    // Must precede setupSectionListView, which reads the list through this pointer and may append
    // carried-over conditions to it.
    m_currentCondMrr = &listOfMarket(m_marketType);
    // During the first build there is no section list yet, and setupUI sets it up itself at its
    // end.
    if (m_built && m_sectionList)
        setupSectionListView();
    feedBubbleChart({.strategyType = strategyPlanType()});
    if (QVStrategyDelegate* d = m_delegate.get())
        d->saveDataWithStrategyType(1, {});
}

// Builds the rows of the three sections for the market in force, reusing the models already in use
// so that entered values survive. m_conditionMap still holds the former market's conditions after
// a change of market, and that is how technical and common conditions carry over; other conditions
// are looked up in the new market's own list.
void QVStockPickerVC::getSectionModel()
{
    static const char* const kSectionTitles[] = {QT_TRID_NOOP("基本面"), QT_TRID_NOOP("行情面"), QT_TRID_NOOP("技术面")};
    // The section models are created once and kept, so a section the user has folded stays folded
    // when the rows are rebuilt.
    for (int s = 0; s < 3; ++s)
        if (!m_sections[size_t(s)])
            m_sections[size_t(s)] = std::make_shared<QVPickerSectionModel>(QVLocalizedString(kSectionTitles[s]), true);

    QVStrategyConditionModels& current = *m_currentCondMrr;
    // Technical: one tab per cycle.
    QList<QVStockPickerTechniqueTabModelPtr> tabs;
    const QVStrategyCatalogue techniques = QVStrategyShareInfo::getSotckPickerTechniqueConditons();
    for (const QVStrategyCatalogueEntry& cycle : QVStrategyShareInfo::getTechniqueInfoArr()) {
        auto tab = QVStockPickerTechniqueTabModel::tabModelWithTitle(cycle.name, cycle.conditionId);
        QVStrategyConditionModels menu;
        // A cycle without entries of its own offers the general technical catalogue.
        const QVStrategyCatalogue& entries = cycle.subEntries.isEmpty() ? techniques : cycle.subEntries;
        for (const QVStrategyCatalogueEntry& e : entries) {
            const QString key = cycle.conditionId + QLatin1Char('_') + e.conditionId;
            QVStrategyConditionModelPtr model = m_conditionMap.value(key);
            // A model found in the map is in use, so it counts as changed in its tab and joins the
            // current list, with a test against adding it twice. One not found is created fresh
            // and stays out of the list until it is edited.
            if (model) {
                tab->changedModels().append(model);
                if (!current.contains(model))
                    current.append(model);
            } else {
                model = QVStrategyConditionModel::modelWithID(e.conditionId, e.conditionType, e.name, e.tipText, e.items);
            }
            menu.append(model);
        }
        tab->setMenuModels(menu);
        tabs.append(tab);
    }
    m_techniqueCellModel = std::make_shared<QVStockPickerTechniqueCellModel>();
    m_techniqueCellModel->setTabModels(tabs);
    m_techniqueCellModel->setCellHeight(230);
    m_sectionRows[2] = {};

    const auto build = [&](const QVStrategyCatalogue& catalogue, bool marketSection) {
        QVStrategyConditionModels rows;
        for (const QVStrategyCatalogueEntry& e : catalogue) {
            QVStrategyConditionModelPtr model;
            if (QVStrategyShareInfo::isCommonCondition(e.conditionId)) {
                model = m_conditionMap.value(e.conditionId);
                if (model && !current.contains(model))
                    current.append(model);
                // A price condition taken from the map may have been made for another market, so
                // its number of decimals is set again from this market's catalogue entry.
                if (model && marketSection && e.conditionId == u"lastPrice")
                    model->setDecimalDigits(e.decimalDigits.toLongLong());
            } else {
                // A condition that is not common to the markets is searched for in this market's
                // list alone, so a value entered for one market does not turn up in another.
                for (const auto& m : current)
                    if (m->conditionId() == e.conditionId) {
                        model = m;
                        break;
                    }
            }
            if (!model)
                model = e.makeModel();
            model->setUnitString(e.unit);
            // A height the model already has is kept; 30 is given to a model that has none, and it
            // equals the row height reported below.
            if (model->cellHeight() <= 0)
                model->setCellHeight(30);
            rows.append(model);
        }
        return rows;
    };
    m_sectionRows[0] = build(QVStrategyShareInfo::getSotckPickerBaseConditonsWithMarketType(uint(m_marketType)), false);
    m_sectionRows[1] = build(QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(uint(m_marketType)), true);
}

// ---------------------------------------------------------------- section list

std::optional<int> QVStockPickerVC::numberOfRowInSetionListView(QVSetionListView*)
{
    return 3;
}

// The technical section is a single tall cell holding all its tabs, so it has one row, or none
// before getSectionModel has run. An index outside the three sections gives 0.
int QVStockPickerVC::setionListViewNumberOfRowInSection(QVSetionListView*, int section)
{
    if (section == 2)
        return m_techniqueCellModel ? 1 : 0;
    return section >= 0 && section < 2 ? int(m_sectionRows[size_t(section)].size()) : 0;
}

// Hands out a new cell for the row. The path must lie within the counts given above, since both
// the section array and the row list are indexed without a further test.
QVSetionListCell* QVStockPickerVC::setionListViewCellForRowAtIndexPath(QVSetionListView*, const QVSectionIndexPath& path)
{
    if (path.section == 2) {
        auto* cell = QVStockPickerTechniqueSectionCell::stockPickerTechniqueCellWithModel(m_techniqueCellModel);
        cell->setDelegate(this);
        m_techniqueCell = cell;
        return cell;
    }
    const QVStrategyConditionModelPtr& model = m_sectionRows[size_t(path.section)].at(path.row);
    auto* cell = QVStockPickerSetionListCell::cellWithType(model->conditionType());
    cell->setObjectName(QStringLiteral("pickerCondition_") + model->conditionId());
    cell->setDelegate(this);
    cell->setModel(model);
    // Collects the range cells in the order they are created, which becomes the order in which the
    // focus moves from one to the next.
    if (model->conditionType() == QVStrategyConditionModel::NumberRange)
        m_intervalCellMrr.append(cell);
    return cell;
}

std::optional<double> QVStockPickerVC::setionListViewHeightForRowAtIndexPath(QVSetionListView*, const QVSectionIndexPath& path)
{
    const auto& section = m_sections[size_t(path.section)];
    // Folding works through the height: the rows still exist but take up 0, so the cells of a
    // folded section can still be reached by the focus chain.
    if (section && !section->expand())
        return 0.0;
    return path.section == 2 ? 230.0 : 30.0;
}

std::optional<double> QVStockPickerVC::setionListViewHeightForHeaderInSection(QVSetionListView*, int)
{
    return 36.0;
}

QWidget* QVStockPickerVC::setionListViewViewForHeaderInSection(QVSetionListView*, int section)
{
    auto* header = new QVSectionListSectionView;
    header->setSection(section);
    header->setDelegate(this);
    header->setSectionModel(m_sections[size_t(section)]);
    return header;
}

void QVStockPickerVC::sectionHeaderViewDidClickExpandEvent(QVSectionListSectionView*, bool)
{
    // The list's offset runs from its top, so the rows above an opened or closed section keep
    // their place as it is: only what lies below the section moves.
    m_sectionList->reloadListViewHeight();
}

// Counts the changed conditions per section and passes the result on to the headers. The technical
// number is a sum over the tabs, so one indicator used in two cycles counts as 2.
void QVStockPickerVC::updateSecionHeaderChangeCount()
{
    for (int s = 0; s < 2; ++s) {
        qint64 n = 0;
        for (const auto& m : m_sectionRows[size_t(s)])
            n += m->hasChanged() ? 1 : 0;
        m_sections[size_t(s)]->setChangeCount(n);
    }
    qint64 tech = 0;
    if (m_techniqueCellModel)
        for (const auto& tab : m_techniqueCellModel->tabModels())
            tech += tab->changedModels().size();
    m_sections[2]->setChangeCount(tech);
    if (!m_sectionList)
        return;
    for (int s = 0; s < 3; ++s)
        if (auto* header = qobject_cast<QVSectionListSectionView*>(m_sectionList->sectionViewWithSection(s)))
            header->setSectionModel(m_sections[size_t(s)]);
}

// Both the grid and the bubble chart report here, so the label shows the count that arrived last.
// A count of 12 is put into the translated sentence, found again there and wrapped in the
// highlight colour.
void QVStockPickerVC::updateWarrantCountLabel(qint64 count)
{
    QString text = QVLocalizedString("共有%ld只股票满足筛选条件");
    const QString number = QString::number(count);
    text.replace(QStringLiteral("%ld"), number);
    // Escaping has to come before the spans are added, or their own tags would be shown as text.
    // Digits are not changed by it, so the number can still be found afterwards.
    text = text.toHtmlEscaped();
    const qsizetype at = text.indexOf(number);
    if (at >= 0)
        text.replace(at, number.size(), QStringLiteral("<span style=\"color:%1\">%2</span>")
                                            .arg(qv::ThemeColor::named(QStringLiteral("kTheme_t_focus")).color().name(), number));
    text = QStringLiteral("<span style=\"color:%1\">%2</span>")
               .arg(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color().name(), text);
    m_countLabel->setText(text);
}

// State 1 means the left side is open, so a click in that state folds it. The image and tip
// describe what the next click will do, and the tip's size is measured again because the two texts
// may differ in width.
void QVStockPickerVC::foldBtnClick()
{
    if (m_foldBtn->state() != 1) {
        m_foldBtn->setState(1);
        m_foldBtn->setImageName(QStringLiteral("QVStock_leftShrink"));
        m_foldBtn->setText(QVLocalizedString("收起左侧"));
        m_leftWidth = kLeftWidth;
    } else {
        m_foldBtn->setState(0);
        m_foldBtn->setImageName(QStringLiteral("QVStock_rightShrink"));
        m_foldBtn->setText(QVLocalizedString("展开左侧"));
        m_leftWidth = 0;
    }
    const QFontMetrics fm(pickerFont12());
    m_foldBtn->setTipViewSize(QSizeF(fm.horizontalAdvance(m_foldBtn->text()) + 5, 20));
    layoutViews();
}

// ---------------------------------------------------------------- ready-made conditions

void QVStockPickerVC::selectTypeWithMarketType(qint64 marketType, const QVariantMap& info)
{
    if (marketType < 0 || marketType > 2) {
        requestStockPicker();
        return;
    }
    // The reverse of marketTypeWithIndex: market 2 belongs to button 1 and market 1 to button 2.
    const int tag = marketType == 0 ? 0 : marketType == 2 ? 1 : 2;
    if (!m_marketBtns[size_t(tag)]->isVisibleTo(m_leftTopView)) {
        requestStockPicker();
        return;
    }
    // Rebuilds the rows first, so that the loops below change the models of the requested market
    // and not those of the former one.
    respondsMarketTypeBtnClickAction(tag);
    cancelSaveAction();
    m_editPlanModel.reset();
    const QVariantList range = info.value(QStringLiteral("highAndLowLimited")).toList();
    const QString indexCode = info.value(QStringLiteral("indexCode")).toString();
    for (const auto& m : m_sectionRows[0]) {
        if (m->conditionId() != u"indexCode")
            continue;
        if (!indexCode.isEmpty()) {
            for (const auto& item : m->conditionItems())
                if (item.itemID() == indexCode) {
                    m->setSelectArr({item});
                    m->setHasChanged(true);
                }
            if (!m_currentCondMrr->contains(m))
                m_currentCondMrr->append(m);
        } else {
            // No index asked for: the condition is back on "全部", as if the user had chosen it,
            // so it is no longer in use and no longer counted in its section's header.
            m->setSelectArr({});
            m->setSelectSecondArr({});
            m->setHasChanged(false);
            m_currentCondMrr->removeAll(m);
        }
        break;
    }
    if (!range.isEmpty()) {
        QVStrategyConditionModelPtr model = m_conditionMap.value(QStringLiteral("highAndLowLimited"));
        if (!model)
            for (const auto& m : m_sectionRows[1])
                if (m->conditionId() == u"highAndLowLimited")
                    model = m;
        if (model) {
            // The first element is the lower bound and the last the upper one: [5, 10] gives "5"
            // and "10", and a list of one value gives the same text for both.
            model->setMaxStr(range.last().toString());
            model->setMinStr(range.first().toString());
            model->setHasChanged(true);
            m_conditionMap.insert(model->conditionId(), model);
            if (!m_currentCondMrr->contains(model))
                m_currentCondMrr->append(model);
        }
    }
    // The models were changed directly, not through their cells, so the list is reloaded to show
    // the new values. The map and the column ids are brought up to date before the screening
    // starts.
    m_intervalCellMrr.clear();
    m_sectionList->reloadListView();
    handleChangeIdEvent();
    updateSecionHeaderChangeCount();
    requestStockPicker();
}

// ---------------------------------------------------------------- condition edits

void QVStockPickerVC::cellViewConditionChanged(QVStockPickerSetionListCell* cell, const QVStrategyConditionModelPtr&)
{
    handleSectionCellConditionChanged(cell);
}

void QVStockPickerVC::cellViewConditionTextViewValueDidChanged(QVStockPickerSetionListCell* cell)
{
    handleSectionCellConditionChanged(cell);
}

// Keeps the current list in step with one edited cell. Conditions are matched by id: one that is
// no longer changed is removed, a newly changed one is appended, and one that is in the list and
// still changed keeps its place.
void QVStockPickerVC::handleSectionCellConditionChanged(QVStockPickerSetionListCell* cell)
{
    if (!cell || !cell->model())
        return;
    const QString id = cell->model()->conditionId();
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_currentCondMrr->size(); ++i)
        if (m_currentCondMrr->at(i)->conditionId() == id) {
            found = i;
            break;
        }
    if (found >= 0) {
        if (!cell->conditionChanged())
            m_currentCondMrr->removeAt(found);
    } else if (cell->conditionChanged()) {
        m_currentCondMrr->append(cell->model());
    }
    // Comes before the request, so that the result view already has the columns of the new
    // conditions when the screening is asked for.
    handleChangeIdEvent();
    requestStockPicker();
    updateSecionHeaderChangeCount();
}

void QVStockPickerVC::pickerTechniqueCellConditionChanged(QVStockPickerTechniqueSectionCell*,
                                                          const QVStrategyConditionModels& conditions)
{
    // The cell hands over its whole set of technical conditions, not a difference. The former set,
    // remembered in m_techniqueArr, is therefore taken out of the list before the new one goes in;
    // otherwise conditions switched off would go on being screened.
    for (const auto& m : m_techniqueArr)
        m_currentCondMrr->removeAll(m);
    m_techniqueArr = conditions;
    for (const auto& m : conditions)
        m_currentCondMrr->append(m);
    handleChangeIdEvent();
    requestStockPicker();
    updateSecionHeaderChangeCount();
}

// Rebuilds the map and the column ids from the current list, so it has to follow any change to
// that list. Technical conditions are entered under their cycle key and give no column id.
void QVStockPickerVC::handleChangeIdEvent()
{
    m_conditionMap.clear();
    QStringList ids;
    for (const auto& m : *m_currentCondMrr) {
        if (QVStrategyShareInfo::isTechniqueCondition(m->conditionId())) {
            m_conditionMap.insert(keyOfTechnique(m), m);
        } else {
            m_conditionMap.insert(m->conditionId(), m);
            ids << m->conditionId();
        }
    }
    m_changedViewIds = ids;
    // The columns follow the conditions in the result set only. For the other display types the
    // ids are kept in m_changedViewIds and handed over when the type is switched.
    if (m_pickType == 0 && m_pickerListVc)
        m_pickerListVc->pickTypeHadChangedWithType(0, m_changedViewIds);
}

void QVStockPickerVC::requestStockPicker()
{
    if (isTableListState()) {
        if (m_pickerListVc)
            m_pickerListVc->requestStockPickerWithConditionArr(*m_currentCondMrr);
        return;
    }
    // Conditions edited by hand no longer match a plan chosen in the chart, so that choice is
    // cleared. While a plan is loaded for editing it is left alone.
    if (!m_editPlanModel)
        feedBubbleChart({.cleanPlanChoice = true});
    feedBubbleChart({.marketType = m_marketType, .conditions = *m_currentCondMrr});
}

// ---------------------------------------------------------------- refresh and display type

void QVStockPickerVC::refreshStockPicker()
{
    bool trading = KLineCommon::isTradingTimeWithMarketType(m_marketType, 0, 301, false);
    if (!trading)
        trading = KLineCommon::isTradingTimeWithMarketType(m_marketType, 0, 301, true);
    if (!isTableListState()) {
        if (trading)
            feedBubbleChart({.refresh = true});
        return;
    }
    if (!m_pickerListVc)
        return;
    const auto& rows = m_pickerListVc->model().dataArrM();
    // The first row stands for the whole grid: no rows, no stock in it or an empty last price
    // means quotes have yet to arrive, and then the grid asks for them even when the market is
    // closed.
    const bool noPrice = rows.isEmpty() || !rows.first() || !rows.first()->stockModel()
                         || rows.first()->stockModel()->lastPrice().isEmpty();
    if (trading || noPrice)
        m_pickerListVc->threeSecondEvent();
}

void QVStockPickerVC::refreshBtnClick()
{
    if (isTableListState())
        requestStockPicker();
    else
        feedBubbleChart({.refresh = true});
}

void QVStockPickerVC::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*, const QVDropDownMenuItem& item)
{
    handleSwitchBtnClickHandleWithItem(item);
    QVPreferenceManager::setPreferenceValue(QString::number(item.itemID().toLongLong()), kPickerTypeKey);
}

// Exchanges the grid and the chart on the right. Nothing happens when the type is already in
// force, so restoring a stored type equal to the present one starts no second screening.
void QVStockPickerVC::handleSwitchBtnClickHandleWithItem(const QVDropDownMenuItem& item)
{
    const quint64 type = item.itemID().toULongLong();
    if (type == m_pickType)
        return;
    m_pickType = type;
    ensurePickerListVc();
    if (type == 0 || type == 1) {
        if (m_bubblePage) {
            m_rightBgView->layout()->removeWidget(m_bubblePage);
            m_bubblePage->hide();
        }
        // Between types 0 and 1 the grid is already in the layout; Qt takes a widget out of its
        // layout before adding it again, so it does not end up there twice.
        m_rightBgView->layout()->addWidget(m_pickerListVc);
        m_pickerListVc->show();
        m_rightTopView->setBackgroundColor(QColor(Qt::transparent));
        m_pickerListVc->pickTypeHadChangedWithType(type, m_changedViewIds);
    } else {
        m_rightBgView->layout()->removeWidget(m_pickerListVc);
        m_pickerListVc->hide();
        feedBubbleChart({.pickType = std::make_pair(type, m_changedViewIds)});
        if (m_bubblePage) {
            // While the chart was hidden layoutViews left its size alone, so it is fitted to the
            // area before it is shown.
            m_bubblePage->setGeometry(QRect(QPoint(0, 0), m_rightBgView->size()));
            m_bubblePage->show();
        }
        m_rightTopView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Strategy_Stockscreener_bubble"));
    }
    m_pickerListVc->model().setHadRefreshed(false);
    requestStockPicker();
}

// The one place that creates and feeds the bubble chart: created on first use with the plan
// type of the market, its count, selection and saved-plan answers coming back to this screen.
void QVStockPickerVC::feedBubbleChart(const BubbleFeed& feed)
{
    if (!m_bubblePage) {
        m_bubblePage = new QVBubbleChartVC(strategyPlanType(), m_rightBgView);
        m_bubblePage->setDelegate(this);
        QPointer<QVStockPickerVC> self(this);
        m_bubblePage->setFilterCountBlock([self](qint64 n) {
            if (self)
                self->updateWarrantCountLabel(n);
        });
        // The chart already shows the plan chosen in it, so loading that plan into the conditions
        // asks for no further request.
        m_bubblePage->setSelStergyMixBlock([self](const QVStrataryMyPlanModel& plan) {
            if (self)
                self->configStockPickerViewWithPlanModel(plan, false);
        });
        // A change of market feeds the chart in grid mode too, so the page can be created while
        // the grid is on show and must start hidden.
        m_bubblePage->hide();
    }
    m_bubbleFeeds.append(feed);
    // The set fields are applied in this fixed order, whatever the caller meant to stress: one
    // feed with a market and conditions sets the market first, so the request runs for the right
    // one.
    if (feed.marketType)
        m_bubblePage->setMarketType(*feed.marketType);
    if (feed.strategyType)
        m_bubblePage->setStrategyType(*feed.strategyType);
    if (feed.pickType)
        m_bubblePage->pickTypeHadChangedWithType(feed.pickType->first, feed.pickType->second);
    if (feed.cleanPlanChoice)
        m_bubblePage->cleanCommixState();
    if (feed.conditions)
        m_bubblePage->requestBubbleWithConditionArr(*feed.conditions);
    if (feed.refresh)
        m_bubblePage->refreshAction();
    if (feed.detectDelayNotice)
        m_bubblePage->decideBanner();
}

// ---------------------------------------------------------------- focus chain

void QVStockPickerVC::cellViewShouldLetNextViewBecomeFirstResponderWithModel(QVStockPickerSetionListCell* cell,
                                                                            const QVStrategyConditionModelPtr&)
{
    if (m_intervalCellMrr.isEmpty())
        return;
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_intervalCellMrr.size(); ++i)
        if (m_intervalCellMrr[i] == cell)
            at = i;
    const qsizetype next = at < 0 || at == m_intervalCellMrr.size() - 1 ? 0 : at + 1;
    QVStockPickerSetionListCell* target = m_intervalCellMrr[next];
    if (!target)
        return;
    if (QVStrategyConditionTextFieldView* field = target->textFieldView())
        field->startValueTF()->setFocus(Qt::TabFocusReason);
    const QVStrategyConditionModelPtr& model = target->model();
    // The next field may be in a folded section, where its row has no height, so that section is
    // opened through its header.
    for (int s = 0; s < 2; ++s)
        if (m_sectionRows[size_t(s)].contains(model) && !m_sections[size_t(s)]->expand())
            if (auto* header = qobject_cast<QVSectionListSectionView*>(m_sectionList->sectionViewWithSection(s)))
                header->expandSectionView();
}

// ---------------------------------------------------------------- reset, name entry, saving

void QVStockPickerVC::resetConditionData()
{
    m_hkConditionMrr.clear();
    m_usConditionMrr.clear();
    m_hsConditionMrr.clear();
    m_conditionMap.clear();
    m_techniqueArr.clear();
}

void QVStockPickerVC::resetBtnClick()
{
    // The button has two roles, and its title is the state that tells them apart:
    // handleSaveBtnAction sets the cancel title and cancelSaveAction sets the reset title back.
    // Both texts must come from the same translation keys as there.
    const QString title = m_resetBtn->title();
    if (title == QVLocalizedString("重置")) {
        resetConditionData();
        setupSectionListView();
        updateSecionHeaderChangeCount();
        m_changedViewIds.clear();
        if (m_pickType == 0 && m_pickerListVc)
            m_pickerListVc->pickTypeHadChangedWithType(0, {});
        requestStockPicker();
    } else if (title == QVLocalizedString("取消")) {
        cancelSaveAction();
    }
    m_editPlanModel.reset();
}

void QVStockPickerVC::updateSaveBtnUI(bool enabled)
{
    QVStrategySaveView::styleSaveButton(m_saveBtn, enabled);
}

// Closes the name entry and gives the two buttons their normal roles again. It is also called when
// no name is being entered, on market changes and when the screen is hidden.
void QVStockPickerVC::cancelSaveAction()
{
    if (!m_nominateTextField)
        return; // still building
    m_bottomHeight = kBottomClosed;
    m_nominateBgView->hide();
    {
        // Clearing the field would otherwise send textChanged and disable Save, which has to be
        // enabled while the field is closed.
        const QSignalBlocker quiet(m_nominateTextField);
        m_nominateTextField->clear();
    }
    m_resetBtn->setTitle(QVLocalizedString("重置"));
    updateSaveBtnUI(true);
    layoutViews();
}

// Saves at once when asked to and a name is there; in the other cases it opens the name field.
// Passing false opens the field even when it already holds a name, as loading a plan needs.
void QVStockPickerVC::handleSaveBtnAction(bool saveAtOnce)
{
    if (saveAtOnce && !m_nominateTextField->text().isEmpty()) {
        requestSaveStrategyPlan(m_nominateTextField->text());
        return;
    }
    m_bottomHeight = kBottomNaming;
    m_nominateBgView->show();
    layoutViews();
    m_nominateTextField->setFocus(Qt::OtherFocusReason);
    m_resetBtn->setTitle(QVLocalizedString("取消"));
    updateSaveBtnUI(false);
}

// Reports the key as handled even when the name is empty, so Return then does nothing and is not
// passed on to the field or its parents.
bool QVStockPickerVC::nameFieldReturnPressed()
{
    if (!m_nominateTextField->text().isEmpty())
        requestSaveStrategyPlan(m_nominateTextField->text());
    return true;
}

void QVStockPickerVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    m_nominateBgView->update();
}

bool QVStockPickerVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nominateTextField) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return nameFieldReturnPressed();
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            m_nominateBgView->update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The technical tabs are taken from the cell in section 2, row 0, and the list stays empty if
// there is no such cell. An empty plan id goes with a new plan, the loaded plan's id with a change
// to it.
void QVStockPickerVC::requestSaveStrategyPlan(const QString& name)
{
    QList<QVStockPickerTechniqueTabModelPtr> tabs;
    if (m_sectionList)
        if (auto* cell = qobject_cast<QVStockPickerTechniqueSectionCell*>(m_sectionList->cellWithIndexPath({2, 0})))
            tabs = cell->model()->tabModels();
    const QJsonObject dict = QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(m_marketType, *m_currentCondMrr, tabs);
    reqHandler()->requestSaveStockPickerPlan(m_marketType, name, dict, m_editPlanModel ? m_editPlanModel->planID() : QString());
}

void QVStockPickerVC::strategyReqStockPlanDidSaveSuccess(QVStrategyReqHandler*, const QString& planId, bool isEdit, bool ok)
{
    // The id read by the terminal's one text-to-number rule, as the handler judged the answer.
    if (!ok || qv::textLongLongValue(planId) < 1)
        return;
    cancelSaveAction();
    if (m_jumpMyStrategyPlanBlock)
        m_jumpMyStrategyPlanBlock(isEdit);
    m_editPlanModel.reset();
}

// ---------------------------------------------------------------- loading a plan

void QVStockPickerVC::configStockPickerViewWithPlanModel(const QVStrataryMyPlanModel& plan, bool needRequest)
{
    m_editPlanModel = plan;
    resetConditionData();
    const qint64 kind = plan.pickType();
    int tag = -1;
    if (kind == 2)
        tag = 0;
    else if (kind == 3)
        tag = 1;
    else if (kind == 6)
        tag = 2;
    if (tag >= 0) {
        QVStrategyConditionModels& list = listOfMarket(marketTypeWithIndex(tag));
        for (const auto& m : QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(plan)) {
            // A technical condition goes into the map alone, and getSectionModel then appends it
            // to the list as it builds the tabs. The others go into both, since those not common
            // to the markets are looked up in the list.
            if (QVStrategyShareInfo::isTechniqueCondition(m->conditionId())) {
                m_conditionMap.insert(keyOfTechnique(m), m);
            } else {
                m_conditionMap.insert(m->conditionId(), m);
                list.append(m);
            }
        }
    }
    // Comes after the map and the list are filled, because it rebuilds the rows out of them.
    respondsMarketTypeBtnClickAction(tag >= 0 ? tag : 0);
    // Collected again from the finished list, so that the next edit in the technical cell removes
    // the plan's conditions before adding its own set.
    m_techniqueArr.clear();
    for (const auto& m : *m_currentCondMrr)
        if (QVStrategyShareInfo::isTechniqueCondition(m->conditionId()))
            m_techniqueArr.append(m);
    handleChangeIdEvent();
    updateSecionHeaderChangeCount();
    if (needRequest) {
        if (isTableListState()) {
            requestStockPicker();
        } else {
            // requestStockPicker would keep the chart's plan choice here, since m_editPlanModel is
            // set, so the choice is cleared explicitly before the request.
            feedBubbleChart({.cleanPlanChoice = true});
            feedBubbleChart({.marketType = m_marketType, .conditions = *m_currentCondMrr});
        }
    }
    handleSaveBtnAction(false);
    {
        const QSignalBlocker quiet(m_nominateTextField);
        m_nominateTextField->setText(plan.name());
    }
    // Opening the field disabled Save, and setting the name with signals blocked did not enable it
    // again, so this is done here.
    updateSaveBtnUI(true);
    QPointer<QVStockPickerVC> self(this);
    // The focus is set again half a second later and the name selected, so typing replaces it. The
    // guarded pointer covers the screen being closed in the meantime.
    QTimer::singleShot(500, this, [self] {
        if (!self)
            return;
        self->m_nominateTextField->setFocus(Qt::OtherFocusReason);
        self->m_nominateTextField->selectAll();
    });
}

// ---------------------------------------------------------------- selection and life cycle

void QVStockPickerVC::reportSelectedStock(const QVStockItem& stock)
{
    auto model = QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode(), stock.dataType());
    if (QVStrategyDelegate* d = m_delegate.get())
        d->tableViewSelectStockWithStock(model ? QVStockItem::itemWithItem(*model) : stock, 1);
}

void QVStockPickerVC::selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock)
{
    if (stock)
        reportSelectedStock(QVStockItem::itemWithItem(*stock));
}

void QVStockPickerVC::listVcDidClickRightItem(const QVStockItem& item)
{
    if (QVStrategyDelegate* d = m_delegate.get())
        d->listVcDidClickRightItem(item, 1);
}

// Reports the first selected row again, so the host shows the picker's stock after the user
// returns from another page. With no selection nothing is reported.
void QVStockPickerVC::viewWillAppear()
{
    m_userEnterDate = QDateTime::currentDateTime();
    if (m_pickerListVc) {
        const auto& selected = m_pickerListVc->model().selectStocksM();
        if (!selected.isEmpty() && selected.first() && selected.first()->stockModel())
            selectChangedWithVc(&m_pickerListVc->model(), selected.first()->stockModel());
    }
}

// Records how many seconds the screen was on show and closes an unfinished name entry, so the
// typed name is gone when the screen is shown again.
void QVStockPickerVC::viewWillDisappear()
{
    if (m_userEnterDate.isValid())
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(m_userEnterDate.secsTo(QDateTime::currentDateTime()),
                                                               QStringLiteral("Strategy_StockscreenerTP"));
    cancelSaveAction();
}

void QVStockPickerVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    viewWillAppear();
}

void QVStockPickerVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    viewWillDisappear();
}
