/*
 * Runs the warrant screener page: a folding column with the underlying, kinds and conditions on
 * the left, and a result table or bubble chart on the right. A change of input ends in
 * requestWarrantData(), which collects the conditions and gives them to whichever result view is
 * active. The feed holds the underlying and reports its quote, header and ratio answers through
 * blocks set in the constructor. Building and loading are separate: the entry operations call
 * loadViewIfNeeded() first, so that the default screen is requested before theirs and not after.
 * The plan state drives the naming editor, and showPlanState() brings the buttons and layout in
 * line with it.
 */
#include "analysis/warrant/QVWarrantStrategy.h"

#include "analysis/common/QVLeftPaneFold.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "analysis/warrant/QVWarrantUpDownView.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/common/CommonToolsUI.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWarrantStrategy, "qv.analysis.warrant.screener")

namespace {

// Used both to send the save and to build the name of the notification that answers it, so the two
// have to stay the same number.
constexpr int kPlanSaveRequest = 145;

QColor pageThemed(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// With a null background only the text roles change and the widget keeps its present fill, as the
// tool strip's buttons need.
void pagePaint(QWidget* w, const char* background, const char* text)
{
    QPalette pal = w->palette();
    if (background) {
        pal.setColor(QPalette::Window, pageThemed(background));
        pal.setColor(QPalette::Base, pageThemed(background));
        pal.setColor(QPalette::Button, pageThemed(background));
        w->setAutoFillBackground(true);
    }
    pal.setColor(QPalette::WindowText, pageThemed(text));
    pal.setColor(QPalette::Text, pageThemed(text));
    pal.setColor(QPalette::ButtonText, pageThemed(text));
    w->setPalette(pal);
}

// Puts a child into a host with no margins, making the host's layout on first use and reusing it
// later. The show() is needed because setParent() hides a widget.
void pageFill(QWidget* host, QWidget* child)
{
    auto* layout = qobject_cast<QVBoxLayout*>(host->layout());
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    child->setParent(host);
    layout->addWidget(child);
    child->show();
}

// Takes a view out of its host's layout and hides it but leaves its parent alone, so it is still
// owned and pageFill() can bring it back. Null is accepted because the bubble chart may not have
// been made yet.
void pageUnfill(QWidget* child)
{
    if (!child)
        return;
    if (QWidget* host = child->parentWidget(); host && host->layout())
        host->layout()->removeWidget(child);
    child->hide();
}

} // namespace

QVWarrantStrategy::QVWarrantStrategy(QWidget* parent) : QWidget(parent), m_feed(std::make_unique<QVWarrantStrategyFeed>())
{
    setObjectName(QStringLiteral("QVWarrantStrategy"));
    // The blocks are set before setupUI() so that the feed can report as soon as anything asks it
    // for data.
    m_feed->headerBlock = [this](const QVWarrantStrategyFeed::Header& h) { showHeader(h); };
    m_feed->queriedBlock = [this](const QVStockModel& stock) {
        // The search box is built later, in setupUI(), hence the test; the delegate hears of the
        // stock either way.
        if (m_stockSearchVc)
            m_stockSearchVc->setCurrentItem(std::make_shared<QVStockModel>(stock));
        tellSelected(stock);
    };
    m_feed->ratioBlock = [this](const HqWarrantTypeRatioResponse& r) { updateDownViewWithModel(r); };
    // A stand-by entry with the code and data type only; loadViewIfNeeded() replaces it with the
    // data centre's entry when that is known.
    m_defaultStock = QVStockItem::itemWithCode<QVStockModel>(kDefaultCode, QString(), kDefaultDataType);
    setupUI();
}

// Child widgets are destroyed after this body, in the QWidget destructor, so their delegate
// pointers to the page are cleared while it is still whole. The chart is tested through its
// member, since bubbleChartVc() would create one.
QVWarrantStrategy::~QVWarrantStrategy()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    if (m_stockSearchVc)
        m_stockSearchVc->setDelegate(nullptr);
    m_menuView->setDelegate(nullptr);
    m_menuTopView->setDelegate(nullptr);
    if (m_bubbleChartVc)
        m_bubbleChartVc->setDelegate(nullptr);
}

// ---------------------------------------------------------------- building

void QVWarrantStrategy::setupUI()
{
    // Builds the widgets and connects them; the first requests are left to loadViewIfNeeded().
    pagePaint(this, "kTheme_kmain_bg", "kTheme_t_main");
    m_leftView = new QWidget(this);
    m_leftView->setObjectName(QStringLiteral("leftView"));
    pagePaint(m_leftView, "kTheme_kmain_bg", "kTheme_t_main");
    m_scroll = new QScrollArea(m_leftView);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pagePaint(m_scroll, "kTheme_kmain_bg", "kTheme_t_main");
    m_scrollContent = new QWidget;
    pagePaint(m_scrollContent, "kTheme_kmain_bg", "kTheme_t_main");
    m_menuTopView = QVWarrantStrategyMenuTopView::menuTopView(m_scrollContent);
    m_menuTopView->setDelegate(this);
    m_menuView = new QVWarrantStrategyMenuView(m_scrollContent);
    m_menuView->setDelegate(this);
    m_scroll->setWidget(m_scrollContent);
    // layoutUI() works out the content's size from the number of menu rows, so the scroll area
    // must not stretch it to its own.
    m_scroll->setWidgetResizable(false);

    // The underlying's search box: Hong Kong stocks and exchange indices.
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_menuTopView->searchViewBgView());
    m_stockSearchVc->setMarketType(0);
    m_stockSearchVc->setStockTypes({0, 1});
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setSupportSectionStocks(false);
    m_stockSearchVc->setResultViewOffset(QRectF(0, 0, 190, 0));
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票"));
    m_stockSearchVc->setDelegate(this);
    pageFill(m_menuTopView->searchViewBgView(), m_stockSearchVc.get());

    m_gouguView = new QVWarrantUpDownView;
    m_bullBearView = new QVWarrantUpDownView;
    pageFill(m_menuTopView->buyRateBgView(), m_gouguView);
    pageFill(m_menuTopView->cowRateBgView(), m_bullBearView);

    // The action area under the column.
    m_resetBgView = new QVBaseView(m_leftView);
    m_resetBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_resetLineView = new QVBaseView(m_resetBgView);
    m_resetLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FundFlow_Line")));
    QFont f12 = font();
    qv::setFontPixels(f12, 12);
    m_resetBtn = new QPushButton(QVLocalizedString("重置"), m_resetBgView);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_resetBtn->setFont(f12);
    pagePaint(m_resetBtn, "kTheme_btnc_R", "kTheme_t_main");
    m_saveBtn = new QPushButton(QVLocalizedString("保存"), m_resetBgView);
    m_saveBtn->setObjectName(QStringLiteral("saveBtn"));
    m_saveBtn->setFont(f12);
    connect(m_resetBtn, &QPushButton::clicked, this, [this] { resetBtnClick(); });
    connect(m_saveBtn, &QPushButton::clicked, this, [this] { saveBtnClick(); });
    m_nominateBgView = new QVBaseView(m_resetBgView);
    m_nominateBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    m_nameField = new QLineEdit(m_nominateBgView);
    m_nameField->setObjectName(QStringLiteral("nominateTextField"));
    m_nameField->setFrame(false);
    m_nameField->setFont(f12);
    m_nameField->setPlaceholderText(QVLocalizedString("请输入自定义名称"));
    pagePaint(m_nameField, "kTheme_trade_txt_bg", "kTheme_t_main");
    {
        // pagePaint() does not touch the placeholder role, so its colour is set apart and after
        // it.
        QPalette pal = m_nameField->palette();
        pal.setColor(QPalette::PlaceholderText, pageThemed("kTheme_t_edit_def"));
        m_nameField->setPalette(pal);
    }
    // Typing updates the plan state first and the buttons after it, as showPlanState() reads
    // whether saving is allowed. Code that sets the text itself blocks this signal and calls
    // nameChanged() by hand where the plan has to know.
    connect(m_nameField, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_plan.nameChanged(t);
        showPlanState();
    });
    connect(m_nameField, &QLineEdit::returnPressed, this, [this] { saveBtnClick(); });
    // The border belongs to the view around the field, which gets no focus events of its own; the
    // filter tells it when to repaint.
    m_nameField->installEventFilter(this);
    m_nominateBgView->setDrawBlock([this](QPainter& painter) {
        painter.setPen(QPen(nameEditorBorderColor(), 1));
        // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle,
        // so it is shrunk by one to keep them in view.
        painter.drawRect(m_nominateBgView->rect().adjusted(0, 0, -1, -1));
    });

    m_vLineView = new QVBaseView(this);
    m_vLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));

    // The right-hand tool strip.
    m_rightTopView = new QVBaseView(this);
    m_refreshBgHorLine = new QVBaseView(this);
    m_refreshBgHorLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_foldBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_leftShrink"), QVLocalizedString("收起左侧"),
                                 QSizeF(52, 18), m_rightTopView);
    m_foldBtn->setState(1);
    m_foldBtn->setNeedHover(true);
    m_foldBtn->setClickBlock([this](QVTipsButton*) { foldBtnClick(); });
    m_countLabel = new QLabel(m_rightTopView);
    m_countLabel->setObjectName(QStringLiteral("warrantCountLabel"));
    m_countLabel->setFont(f12);
    m_countLabel->setTextFormat(Qt::RichText);
    const auto switchButton = [&](const char* title, int tag, const char* name) {
        auto* b = new QToolButton(m_rightTopView);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QVLocalizedString(title));
        b->setFont(f12);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setProperty("tag", tag);
        // The tag is captured by value because the click comes long after setupUI() has returned.
        connect(b, &QToolButton::clicked, this, [this, tag] { switchViewAction(tag); });
        return b;
    };
    m_btnTableList = switchButton(QT_TRID_NOOP("列表"), 0, "btnTableList");
    m_btnBubble = switchButton(QT_TRID_NOOP("气泡图"), 1, "btnBubble");
    m_refreshBtn = new QToolButton(m_rightTopView);
    m_refreshBtn->setObjectName(QStringLiteral("refreshBtn"));
    m_refreshBtn->setText(QVLocalizedString("刷新"));
    m_refreshBtn->setFont(f12);
    m_refreshBtn->setAutoRaise(true);
    pagePaint(m_refreshBtn, nullptr, "kTheme_t_main");
    connect(m_refreshBtn, &QToolButton::clicked, this, [this] { refreshBtnClick(); });
    m_rightBottomView = new QWidget(this);
    m_rightBottomView->setObjectName(QStringLiteral("rightBottomView"));

    // The result table.
    m_table = new QVWarrantStrategyTableVC(true);
    m_table->setRequestDataBlock([this] { requestWarrantData(); });
    // When the table asks for this refresh, the ratios and the underlying's quote are requested
    // again along with it.
    m_table->setRefreshBmpBlock([this] {
        requestWarrantTypeRate();
        m_feed->queryCurrentStockData(stockModel(), true);
    });
    m_table->setScreenResultBlock([this](qint64 n) { updateWarrantCountLabel(n); });
    m_table->setTableGridSelectBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock)
            tellSelected(*stock);
    });
    // The row menu's trade item: the centre hears of it first, then the fast trade window opens.
    m_table->setTradeStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (!stock)
            return;
        const QVStockItem item = QVStockItem::itemWithItem<QVStockItem>(*stock);
        listVcDidClickRightItem(item);
        CommonToolsUI::swithToModule(kFastTradeModule, QVariant::fromValue(item));
    });
    pageFill(m_rightBottomView, m_table);
    styleSwitchButtons();
    updateWarrantCountLabel(0);
    configMenuView();
    setTypeButtons(true, true, true, true, false);
    configMenuView();
    showPlanState();
    // The count's colours are written into its markup and do not follow the skin by themselves.
    // The number is read back from the label's property and the markup built again.
    qv::followTheme(this, [this] {
        styleSwitchButtons();
        updateWarrantCountLabel(m_countLabel->property("count").toLongLong());
    });
    layoutPage();
}

// The chart is made on first use, so this never returns null. Code that only wants to know whether
// there is one tests m_bubbleChartVc instead.
QVBubbleChartVC* QVWarrantStrategy::bubbleChartVc()
{
    if (!m_bubbleChartVc) {
        m_bubbleChartVc = new QVBubbleChartVC(1);
        // Parented and hidden straight away: the page owns it from here, and it stays out of sight
        // until showResultView() places it.
        m_bubbleChartVc->setParent(m_rightBottomView);
        m_bubbleChartVc->hide();
        m_bubbleChartVc->setDelegate(this);
        m_bubbleChartVc->setFilterCountBlock([this](qint64 n) { updateWarrantCountLabel(n); });
        QPointer<QVWarrantStrategy> self(this);
        // The chart keeps this block, so it holds a guarded pointer and does nothing once the page
        // is gone. The plan is loaded with needRequest false, so loading it sends no screening of
        // its own.
        m_bubbleChartVc->setSelStergyMixBlock([self](const QVStrataryMyPlanModel& plan) {
            if (self)
                self->setupWarrantStrategyPlanWithModel(plan, false);
        });
    }
    return m_bubbleChartVc;
}

// Does the first load once, from the first show or from an entry operation, whichever comes
// earlier.
void QVWarrantStrategy::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before the work, so that a call made from within it returns at once.
    m_loaded = true;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    // With the issuer list still empty, the menu is told to read it again when it arrives. The
    // callback lives in the shared configuration and can outlast the page, hence the guarded
    // pointer.
    if (config.warrantPublisherArr().isEmpty()) {
        QPointer<QVWarrantStrategy> self(this);
        QVClientConfig::shareClientConfig().setWarrantPublisherCallback([self](const auto&) {
            if (self)
                self->m_menuView->reloadIssuerData();
        });
    }
    if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(kDefaultCode))
        m_defaultStock = QVStockItem::itemWithItem<QVStockModel>(*known);
    m_menuTopView->stockNameLabel()->setText(m_defaultStock.name());
    m_feed->queryCurrentStockData(m_defaultStock, false);
    requestWarrantData();
    requestWarrantTypeRate();
}

// Sets the text colour and icon of both buttons from m_rightChartType, where 0 is the list. It has
// to run after that value changes and after a change of skin.
void QVWarrantStrategy::styleSwitchButtons()
{
    const bool list = m_rightChartType == 0;
    const auto style = [](QToolButton* b, bool active, const char* on, const char* off) {
        pagePaint(b, nullptr, active ? "kTheme_t_left_focus" : "kTheme_t_main");
        b->setIcon(QIcon(QVTipsButton::imgForName(QString::fromLatin1(active ? on : off))));
        b->setChecked(active);
    };
    style(m_btnTableList, list, "QVStrategy_list_sel", "QVStrategy_list");
    style(m_btnBubble, !list, "QVStrategy_bubble_sel", "QVStrategy_bubble");
}

// Lays out only when the size differs from the last one handled. A changed fold or plan state
// calls layoutPage() itself, as the size stays the same then.
void QVWarrantStrategy::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_lastSize) {
        m_lastSize = size();
        layoutPage();
    }
}

// Places the whole page from its size, the fold width and the plan state. The controls in the
// column are placed by kLeftWidth even when it is folded, so folding hides their container and
// leaves them as they were.
void QVWarrantStrategy::layoutPage()
{
    const int w = width(), h = height();
    m_leftView->setGeometry(0, 0, m_leftWidth, h);
    m_leftView->setVisible(m_leftWidth > 0);
    const int bottom = m_plan.actionAreaHeight();
    m_resetBgView->setGeometry(0, h - bottom, m_leftWidth, bottom);
    m_resetLineView->setGeometry(0, 0, m_leftWidth, 1);
    const int half = (kLeftWidth - 36) / 2;
    // While naming, the field covers 10 to 32 from the top of the area, so the buttons move from
    // 14 down to 44.
    const int btnY = m_plan.isNaming() ? 44 : 14;
    m_nominateBgView->setGeometry(13, 10, kLeftWidth - 26, 22);
    m_nameField->setGeometry(2, 1, kLeftWidth - 30, 20);
    m_resetBtn->setGeometry(13, btnY, half, 24);
    m_saveBtn->setGeometry(23 + half, btnY, half, 24);
    m_vLineView->setGeometry(m_leftWidth, 0, 1, h);
    const int rx = m_leftWidth + 1;
    const int rw = std::max(0, w - rx);
    m_rightTopView->setGeometry(rx, 0, rw, kRightTopHeight);
    m_refreshBgHorLine->setGeometry(rx, kRightTopHeight, rw, 1);
    m_foldBtn->setGeometry(8, 8, 20, 20);
    // The three buttons from the right edge, 10 apart, each at least as wide as its words with
    // its icon (English "Bubble chart" needs more than the Chinese width); the count takes the rest.
    int right = rw - 10;
    // Going from right to left, each button takes its width from what is left plus a gap of 10.
    // With a strip 800 wide and the least widths, the chart button starts at 700, the list button
    // at 610 and refresh at 550.
    for (const auto& [button, least] : {std::pair<QToolButton*, int>{m_btnBubble, 90}, {m_btnTableList, 80}, {m_refreshBtn, 50}}) {
        const int bw = std::max(least, button->sizeHint().width());
        button->setGeometry(std::max(0, right - bw), 6, bw, 24);
        right -= bw + 10;
    }
    // The count begins at 36, after the fold button, and ends 10 before refresh: with refresh at
    // 550 it is 504 wide and stops at 540. It comes after the loop because it needs that button's
    // final position.
    m_countLabel->setGeometry(36, 0, std::max(0, m_refreshBtn->x() - 46), kRightTopHeight);
    m_rightBottomView->setGeometry(rx, kRightTopHeight + 1, rw, std::max(0, h - kRightTopHeight - 1));
    layoutUI();
}

// Sizes the scrolling content for the rows the menu holds now, so it has to run whenever the kinds
// change which rows apply. It also moves the column back to the top.
void QVWarrantStrategy::layoutUI()
{
    const int bottom = m_plan.actionAreaHeight();
    const int scrollH = std::max(0, height() - bottom);
    m_scroll->setGeometry(0, 0, kLeftWidth, scrollH);
    const int topH = QVWarrantStrategyMenuTopView::preferredHeight();
    const int rows = int(m_menuView->baseDropViews().size() + m_menuView->conditionTfViews().size());
    const int menuH = rows * kMenuRowHeight;
    // A visible scroll bar takes its width from the content, which keeps the right ends of the
    // rows from lying under it.
    const int docW = kLeftWidth - (m_scroll->verticalScrollBar()->isVisible() ? m_scroll->verticalScrollBar()->width() : 0);
    // The content is at least as tall as the view: a top part of 200 and rows of 250 in a view of
    // 500 give 500, not 450, so the background reaches the bottom.
    m_scrollContent->resize(docW, std::max(topH + menuH, scrollH));
    m_menuTopView->setGeometry(0, 0, docW, topH);
    m_menuView->setGeometry(0, topH, docW, menuH);
    m_scroll->verticalScrollBar()->setValue(0);
}

// Gives 1 while the column is unfolded and 0 when it is folded. isVisibleTo() asks about the
// column relative to the page, so the answer holds even while the page itself is not shown.
int QVWarrantStrategy::leftColumnCount() const
{
    int n = 0;
    for (QObject* c : children())
        n += c == m_leftView && m_leftView->isVisibleTo(this);
    return n;
}

// ---------------------------------------------------------------- showing and hiding

void QVWarrantStrategy::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The start-up asks for the underlying's quote with re-subscription itself.
    const bool starting = !m_loaded;
    // Sets m_loaded, so the flag above must be read before this call; afterwards a first show
    // could not be told from a later one.
    loadViewIfNeeded();
    // hideEvent() measures the length of the visit from this moment.
    m_userEnterDate = QDateTime::currentDateTimeUtc();
    // Registered at each show and removed at each hide, so a hidden page does not follow the
    // market's opening state.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { m_feed->marketOpenTypeChanged(QVSocketNotifyCenter::objectOf(n).toInt()); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    // Observed from the first show until the page goes; a later show keeps that one registration
    // (the centre would deliver a second one too, and each permission change would ask again).
    if (!m_permissionObserved) {
        m_permissionObserved = true;
        QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                                          [this](const QVNotification& n) {
                                                              hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
                                                          });
    }
    // On a later show the quote subscription was possibly given up by hideEvent(), so it is asked
    // for again, but only where the stock supports pushed quotes.
    if (!starting && KLineCommon::supportHQPush(stockModel()))
        m_feed->reqStockInfoDataNeedReOrder(true);
}

void QVWarrantStrategy::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The visit is reported in seconds with its fraction, so 4500 ms becomes 4.5. A hide without
    // an earlier show has no valid start and reports nothing.
    if (m_userEnterDate.isValid())
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(
            double(m_userEnterDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0, QStringLiteral("analyse_warrantTP"));
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    // For market type 0 the subscription is dropped only when the user can read level 2; for other
    // market types it is dropped in any case.
    if (UserModel::currentUser().canReadLv2() || m_feed->marketType() != 0)
        m_feed->unSubscribeStockInfo();
    // A name that was being typed does not survive leaving the page.
    cancelSaveAction();
}

// Only asks for a repaint when the name field gains or loses the focus. The event goes on to the
// base class, so the field still handles it.
bool QVWarrantStrategy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nameField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_nominateBgView->update();
    return QWidget::eventFilter(watched, event);
}

// Read while painting, so the border follows both the focus and the current skin without being
// stored.
QColor QVWarrantStrategy::nameEditorBorderColor() const
{
    return pageThemed(m_nameField->hasFocus() ? "kTheme_f_high" : "kTheme_trade_borderColor");
}

void QVWarrantStrategy::mousePressEvent(QMouseEvent* event)
{
    // A click on the bare page takes the focus out of the search box, which would otherwise keep
    // it.
    QWidget::mousePressEvent(event);
    if (m_stockSearchVc)
        m_stockSearchVc->resignFirstResponder();
}

// ---------------------------------------------------------------- screening

QList<HqPickerConditionVo> QVWarrantStrategy::getWarrantConditions() const
{
    // The menu's conditions come first and the chosen kinds follow as one more: with codes 1 and 3
    // on, warrantTypeList carries "1" and "3". With none on it is still added, with no values.
    QList<HqPickerConditionVo> conditions = m_menuView->getWarrantConditions();
    HqPickerConditionVo kinds;
    kinds.set_key("warrantTypeList");
    kinds.set_pickfieldtype("2");
    for (const QString& code : m_menuTopView->selectedTypes())
        kinds.add_value(code.toStdString());
    conditions << kinds;
    return conditions;
}

void QVWarrantStrategy::requestWarrantData()
{
    // The one road of every screen: start-up, a type or condition changed, a reset, a new
    // underlying, a switch of the result view, a plan loaded, an entry operation and the table's
    // own request block. The tick refreshes the table's rows instead (its own throttle).
    const QList<HqPickerConditionVo> conditions = getWarrantConditions();
    const QVStockItem item = QVStockItem::itemWithItem<QVStockItem>(stockModel());
    // Only the view on screen is asked. The other one gets the current conditions when
    // switchViewAction() brings it back.
    if (isTableListState()) {
        m_table->filtrateWithConditons(conditions, item);
        return;
    }
    // The chart's mix state is cleared for an ordinary screen but kept while the plan state holds
    // a plan being edited.
    if (!m_plan.editPlan())
        bubbleChartVc()->cleanCommixState();
    // The chart gets a pointer to a local item, which is valid only until this function returns.
    bubbleChartVc()->requestWarrantDataWithStrategy(conditions, &item);
}

// Shows the number in the accent colour inside a translated sentence. The bare count and the text
// without markup are kept as properties, the first of them for the rebuild after a change of skin.
void QVWarrantStrategy::updateWarrantCountLabel(qint64 count)
{
    m_countLabel->setProperty("count", count);
    const QString digits = QString::number(count);
    const QString text = QVLocalizedString("共有%ld只衍生品满足筛选条件").replace(QStringLiteral("%ld"), digits);
    // The sentence is cut around the digits: for 12 they stand at position 2 in the Chinese text,
    // so the two characters before and the words after get the main colour.
    const qsizetype at = text.indexOf(digits);
    const auto span = [](const QString& t, const char* colour) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(pageThemed(colour).name(), t.toHtmlEscaped());
    };
    QString html = span(text.left(at), "kTheme_t_main") + span(digits, "kTheme_t_focus")
        + span(text.mid(at + digits.size()), "kTheme_t_main");
    // A translation without the placeholder contains no digits to find, so the whole sentence is
    // shown in one colour.
    if (at < 0)
        html = span(text, "kTheme_t_main");
    m_countLabel->setText(html);
    m_countLabel->setProperty("plainText", text);
}

// Turns the chosen codes into the menu's three groups, 1 or 2, 3 or 4, and 5, and lays the column
// out again because the number of rows may have changed.
void QVWarrantStrategy::configMenuView()
{
    const QStringList on = m_menuTopView->selectedTypes();
    m_menuView->configMenuViewWithHasBS(on.contains(u"1") || on.contains(u"2"), on.contains(u"3") || on.contains(u"4"),
                                        on.contains(u"5"));
    layoutUI();
}

// The position of a flag gives its code: call and bear alone become "1" and "4". Kinds whose flag
// is false are switched off, not left as they were.
void QVWarrantStrategy::setTypeButtons(bool call, bool put, bool bull, bool bear, bool inside)
{
    QStringList codes;
    const bool flags[] = {call, put, bull, bear, inside};
    for (int i = 0; i < 5; ++i)
        if (flags[i])
            codes << QString::number(i + 1);
    m_menuTopView->setTypes(codes);
}

void QVWarrantStrategy::warrantStrategyMenuTopViewTypeBtnClick(QVWarrantStrategyMenuTopView*, QAbstractButton*)
{
    requestWarrantData();
    configMenuView();
}

void QVWarrantStrategy::switchViewAction(int tag)
{
    // A click on the active button does nothing, so it neither screens again nor counts as a use
    // of the chart.
    if (tag == m_rightChartType || (tag != 0 && tag != 1))
        return;
    m_rightChartType = tag;
    styleSwitchButtons();
    if (tag == 0) {
        // The table screens again when it comes back on screen, with the conditions it holds:
        // hand it the current ones first so that both screens agree.
        requestWarrantData();
        showResultView();
        return;
    }
    // The chart is put in place before it is asked to screen; on the first switch this call is
    // also what creates it.
    showResultView();
    QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Strategy_Warrantscreener_bubble"));
    requestWarrantData();
}

// Takes the inactive view out before placing the active one, as both share one host layout and
// would otherwise stand one above the other.
void QVWarrantStrategy::showResultView()
{
    if (m_rightChartType == 0) {
        // The member is passed rather than bubbleChartVc(), so that showing the list does not
        // create a chart just to hide it.
        pageUnfill(m_bubbleChartVc);
        pageFill(m_rightBottomView, m_table);
        m_rightTopView->setBackgroundColor(qv::ThemeColor());
    } else {
        pageUnfill(m_table);
        pageFill(m_rightBottomView, bubbleChartVc());
        m_rightTopView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    }
}

// The list is screened again with the conditions as they stand now, while the chart has its own
// refresh.
void QVWarrantStrategy::refreshBtnClick()
{
    if (isTableListState())
        m_table->filtrateWithConditons(getWarrantConditions(), QVStockItem::itemWithItem<QVStockItem>(stockModel()));
    else
        bubbleChartVc()->refreshAction();
}

// The button holds the fold state and returns the new one: true gives the full width and false
// gives 0, at which layoutPage() hides the column and the right side takes the space.
void QVWarrantStrategy::foldBtnClick()
{
    m_leftWidth = qv::leftpane::toggleFoldButton(*m_foldBtn) ? kLeftWidth : 0;
    layoutPage();
}

// ---------------------------------------------------------------- the 3-second tick

void QVWarrantStrategy::refreshWarrantStrategy()
{
    // The tick serves the list only; while the chart is shown nothing is refreshed from here, the
    // quote and ratios included.
    if (!isTableListState())
        return;
    loadViewIfNeeded();
    m_feed->reqStockInfoDataNeedReOrder(true);
    requestWarrantTypeRate();
    m_table->refreshWarrantStrategyTableData();
}

void QVWarrantStrategy::hqPermissionSwitch(int mask)
{
    // The mask names what changed, so a switch that does not concern the market and type of the
    // shown stock asks for nothing.
    if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(stockModel().marketType()),
                                                               int(stockModel().stockType())))
        return;
    m_table->refreshBMP();
    requestWarrantTypeRate();
    m_feed->queryCurrentStockData(stockModel(), true);
}

// ---------------------------------------------------------------- header and ratios

void QVWarrantStrategy::showHeader(const QVWarrantStrategyFeed::Header& h)
{
    // The price is always replaced, but without a wave text the range already on screen stays.
    m_menuTopView->setLastPriceText(h.priceText, h.priceColorName);
    if (h.waveText)
        m_menuTopView->setWaveText(*h.waveText, h.lowLength, h.lowColorName, h.highColorName);
}

// Fills both ratio bars from one answer: calls against puts, and bulls against bears.
void QVWarrantStrategy::updateDownViewWithModel(const HqWarrantTypeRatioResponse& r)
{
    const auto fraction = [](const std::string& percent) {
        // The answer holds percentages and the bars take fractions as text: "35.2" becomes 0.352
        // and is written as "0.352000".
        return QString::asprintf("%lf", qv::textDoubleValue(QString::fromStdString(percent)) / 100);
    };
    m_gouguModel.setUpCount(fraction(r.dcratio()));
    m_gouguModel.setDownCount(fraction(r.dpratio()));
    m_bullBearModel.setUpCount(fraction(r.bullratio()));
    m_bullBearModel.setDownCount(fraction(r.bearratio()));
    m_gouguView->setModel(m_gouguModel);
    m_bullBearView->setModel(m_bullBearModel);
}

// The one way a selection reaches the delegate, whether from a table row, the chart or an answered
// quote query. The strategy type goes with it, and without a delegate nothing happens.
void QVWarrantStrategy::tellSelected(const QVStockItem& stock)
{
    if (m_delegate)
        m_delegate->tableViewSelectStockWithStock(QVStockItem::itemWithItem<QVStockItem>(stock), kStrategyType);
}

void QVWarrantStrategy::listVcDidClickRightItem(const QVStockItem& item)
{
    if (m_delegate)
        m_delegate->listVcDidClickRightItem(item, kStrategyType);
}

void QVWarrantStrategy::bubbleChartVcSelectStockItem(const QVStockItem& stock)
{
    tellSelected(stock);
}

// A pick in the search box takes the same path as a stock handed in from outside, so the header,
// screen and ratios change together.
void QVWarrantStrategy::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (entry)
        searchViewSelectItem(*entry);
}

bool QVWarrantStrategy::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    if (m_stockSearchVc)
        m_stockSearchVc->selectCurrentText();
    return true; // the text is kept selected rather than cleared for a new search
}

// ---------------------------------------------------------------- entry operations

void QVWarrantStrategy::saveDataForCentre(const QVStockItem& item)
{
    if (!m_delegate)
        return;
    // Each empty field is filled from the default underlying on its own, so the delegate does not
    // get an empty value where the default has one.
    const auto pick = [](const QString& v, const QString& fallback) { return v.isEmpty() ? fallback : v; };
    m_delegate->saveDataWithStrategyType(
        kStrategyType, {{QStringLiteral("securityCode"), pick(item.securityCode(), m_defaultStock.securityCode())},
            {QStringLiteral("name"), pick(item.name(), m_defaultStock.name())},
            {QStringLiteral("dataType"), pick(item.dataType(), m_defaultStock.dataType())}});
}

// Loads first, because the first load queries the default underlying and would otherwise do so
// after the caller's stock had been set. It only hands the stock over; the header text and the
// screen are left as they are.
void QVWarrantStrategy::setStockModel(const QVStockItem& stock)
{
    loadViewIfNeeded();
    m_feed->setStockModel(stock);
}

// Moves the whole page to another underlying. An item without a code is ignored, so the present
// one stays.
void QVWarrantStrategy::searchViewSelectItem(const QVStockItem& item)
{
    if (item.securityCode().isEmpty())
        return;
    loadViewIfNeeded();
    m_stockSearchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item)));
    m_menuTopView->stockNameLabel()->setText(item.name());
    m_feed->dropRateResp();
    // The feed gets the new stock before the two requests below, as the screen is built from the
    // page's current stock.
    m_feed->queryCurrentStockData(item, false);
    requestWarrantData();
    requestWarrantTypeRate();
    saveDataForCentre(item);
}

// Takes exactly five flags, in the order call, put, bull, bear, inline; a list of another length
// changes nothing and does not even load the page.
void QVWarrantStrategy::configWithTypesArr(const QVariantList& types)
{
    if (types.size() != 5)
        return;
    loadViewIfNeeded();
    // Entries may be numbers as text or booleans. "1" passes the first test and "0" fails both,
    // while a boolean true, whose text is "true", is caught by toBool().
    const auto on = [&](int i) { return qv::textLongLongValue(types.at(i).toString()) != 0 || types.at(i).toBool(); };
    setTypeButtons(on(0), on(1), on(2), on(3), on(4));
    configMenuView();
    requestWarrantData();
}

void QVWarrantStrategy::reloadDataSortedBy(const QString& sortKey, const QString& dc, const QString& dp,
                                           const QString& bu, const QString& be, int orderDirection)
{
    loadViewIfNeeded();
    m_stockSearchVc->setSearchTfString(QString());
    m_table->model().setSortKey(sortKey);
    // Only -1 sorts upwards; 0, 1 and other values sort downwards. Key and direction are set
    // before the request at the end, so that they are in the model when the table screens.
    m_table->model().setSortAsc(orderDirection == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    // The caller gives four kinds only, so the inline button passes its own state back in and
    // stays as the user left it.
    setTypeButtons(dc == u"1", dp == u"1", bu == u"1", be == u"1", m_menuTopView->insideBtn()->isChecked());
    configMenuView();
    requestWarrantData();
}

// Opens the page on a bull or bear zone of an underlying: isBear leaves code 4 as the only kind,
// otherwise code 3 is.
void QVWarrantStrategy::reloadDate(const QVStockItem& item, const QVariantList& sectionArray, bool isBear)
{
    loadViewIfNeeded();
    m_menuTopView->stockNameLabel()->setText(item.name());
    m_stockSearchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item)));
    // The shown ratios belong to the previous underlying, so the bars are emptied until
    // updateDownViewWithModel() gets a new answer.
    m_gouguView->setModel(std::nullopt);
    m_bullBearView->setModel(std::nullopt);
    // The zone's underlying becomes the page's as its host would set it, without a query of its
    // own: the re-subscribing request and the reset ask for its quote.
    m_feed->setStockModel(item);
    m_feed->reqStockInfoDataNeedReOrder(true);
    // Goes before the kinds are set, because resetUI() switches the first four on and would undo
    // the choice of bull or bear.
    resetUI();
    setTypeButtons(false, false, !isBear, isBear, false);
    m_menuView->configMenuViewWithHasBS(false, true, false);
    layoutUI();
    QList<HqPickerConditionVo> conditions;
    // Only the first element of the array is read; it holds a list of serialized conditions. One
    // that does not parse is logged and left out, and the others still count.
    if (!sectionArray.isEmpty())
        for (const QVariant& v : sectionArray.first().toList()) {
            HqPickerConditionVo c;
            if (c.ParseFromString(v.toByteArray().toStdString()))
                conditions << c;
            else
                qCWarning(lcWarrantStrategy) << "a CBBC zone condition that does not read was left out";
        }
    if (!conditions.isEmpty()) {
        if (isTableListState())
            m_table->filtrateWithConditons(conditions, item);
        else
            bubbleChartVc()->requestWarrantDataWithStrategy(conditions, &item);
        const HqPickerConditionVo& last = conditions.last();
        const QString minV = QString::fromStdString(last.minval());
        const QString maxV = QString::fromStdString(last.maxval());
        // The range shown is that of the last condition, and only when it has both ends: 20000 and
        // 20500 are shown as "20000~20500" and put into the menu row with the same key.
        if (!minV.isEmpty() && !maxV.isEmpty()) {
            m_menuTopView->setPlainWaveText(QStringLiteral("%1~%2").arg(minV, maxV));
            m_menuView->setConditionTfViewWithKey(QString::fromStdString(last.key()), minV, maxV);
        }
    }
    m_menuView->configStatusDropViewWithKey(QStringLiteral("securityStatus"), QStringLiteral("0"));
    requestWarrantData();
}

// Puts the column back to its starting choices and asks for the quote and ratios, but does not
// screen; the caller does that when it is ready.
void QVWarrantStrategy::resetUI()
{
    // Until the page's stock has a name, the default underlying stands in for it, both in the
    // label and in the query.
    const QVStockModel& shown = stockModel().name().isEmpty() ? m_defaultStock : stockModel();
    m_menuTopView->stockNameLabel()->setText(shown.name());
    m_feed->queryCurrentStockData(shown, false);
    // The flags match the kinds chosen below: calls and puts, bulls and bears, but no inline
    // warrants. The rows are chosen before resetMenuView() clears their values.
    m_menuView->configMenuViewWithHasBS(true, true, false);
    m_menuView->resetMenuView();
    requestWarrantTypeRate();
    setTypeButtons(true, true, true, true, false);
    layoutUI();
}

// While a name is being entered the button only leaves naming, and the conditions stay. Otherwise
// it resets the plan state and the column and then screens again.
void QVWarrantStrategy::resetBtnClick()
{
    if (m_plan.isNaming()) {
        cancelSaveAction();
        m_plan.cancel();
        showPlanState();
        return;
    }
    m_plan.resetClicked();
    resetUI();
    requestWarrantData();
}

// ---------------------------------------------------------------- plans

void QVWarrantStrategy::showPlanState()
{
    // Brings the editor, both buttons and the layout in line with the plan state, and is called
    // after the changes to it that affect them.
    m_nominateBgView->setVisible(m_plan.isNaming());
    m_resetBtn->setText(QVLocalizedString(m_plan.resetTitleKey().toUtf8().constData()));
    m_saveBtn->setEnabled(m_plan.saveEnabled());
    if (m_plan.saveEnabled()) {
        pagePaint(m_saveBtn, "kTheme_f_focus", "kTheme_t_inverse");
        // The accent is pale in the dark skin, and the button draws it lighter still in the
        // white one: its 12-point title keeps the inverse text only where that reads as body
        // text (4.5:1), else a dark one.
        const QColor accent = pageThemed("kTheme_f_focus");
        const QColor inverse = pageThemed("kTheme_t_inverse");
        const QColor title = qv::contrastRatio(inverse, accent) >= 4.5 ? inverse : QColor(QStringLiteral("#1A1A1A"));
        // pagePaint() has just given all three text roles the inverse colour, so the chosen title
        // colour has to be written over each of them afterwards.
        QPalette pal = m_saveBtn->palette();
        pal.setColor(QPalette::ButtonText, title);
        pal.setColor(QPalette::WindowText, title);
        pal.setColor(QPalette::Text, title);
        m_saveBtn->setPalette(pal);
    } else
        pagePaint(m_saveBtn, "kTheme_btnc_g", "kTheme_t_gray");
    // The height of the action area depends on naming, so the page is laid out again. This passes
    // through layoutUI(), so the column also returns to its top.
    layoutPage();
}

// Closes the editor and drops the typed name; used on hiding the page and on leaving naming by the
// reset button.
void QVWarrantStrategy::cancelSaveAction()
{
    m_plan.closeEditor();
    const QSignalBlocker quiet(m_nameField);
    m_nameField->clear();
    // The blocked signal would have told the plan state about the empty name, so it is told here,
    // before the buttons are updated from it.
    m_plan.nameChanged(QString());
    showPlanState();
}

// Serves the save button and Return in the name field. A click that gives no name sends nothing
// and leads the user to the field; one that gives a name packs the screen and sends it.
void QVWarrantStrategy::saveBtnClick()
{
    const std::optional<QString> name = m_plan.saveClicked(true);
    if (!name) {
        showPlanState();
        m_nameField->setFocus();
        return;
    }
    // The record is taken at this moment from the menu, the kinds and the current stock, so later
    // changes on the page do not alter what is being saved.
    const QJsonObject record = m_menuView->packageCloudSynParamWithStock(QVStockItem::itemWithItem<QVStockItem>(stockModel()),
                                                                        m_menuTopView->selectedTypes());
    const MemberStockPickPlanSetRequest req = m_plan.saveRequest(*name, record);
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString answerName = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kPlanSaveRequest);
    // Registered before the request is sent, so that the answer finds its observer.
    centre.addObserver(this, [this](const QVNotification& n) { saveAnswered(n); }, answerName);
    m_saveRequestId = CommonTools::generalRequestID(this);
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.socket(), 1, 1, kPlanSaveRequest, &req, m_saveRequestId);
}

void QVWarrantStrategy::saveAnswered(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // The notification carries answers to any request of this type, so one with another request ID
    // is left alone, as is one without a response.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    const std::optional<bool> edited = m_plan.saveAnswered(r->responsecode());
    // No value from the plan state means that there is nothing to finish: the typed name stays and
    // the jump is not made.
    if (!edited)
        return;
    {
        // Cleared without a signal, since the textChanged handler would report an empty name to
        // the plan state that has just taken the answer.
        const QSignalBlocker quiet(m_nameField);
        m_nameField->clear();
    }
    showPlanState();
    // The flag says whether an existing plan was edited, and is passed on for the receiver to tell
    // that from a new one.
    if (m_jumpMyStrategyPlanBlock)
        m_jumpMyStrategyPlanBlock(*edited);
}

void QVWarrantStrategy::setupWarrantStrategyPlanWithModel(const QVStrataryMyPlanModel& plan, bool needRequest)
{
    loadViewIfNeeded();
    // A plan without a record gives an empty object and so an empty code, which ends in the early
    // return below like an unknown stock.
    const QJsonObject record = plan.conditionDict().value_or(QJsonObject());
    const QString code = record.value(u"ZG").toString();
    const auto known = code.isEmpty() ? nullptr : QVDataCenter::shareInstance().getStockWithStockCode(code);
    if (!known) {
        // The page keeps the screen it shows, and that screen is not the plan's: a save from it is
        // a new plan, never an overwrite of the one that did not load.
        qCWarning(lcWarrantStrategy) << "a plan whose underlying is unknown was not loaded:" << code;
        return;
    }
    m_plan.loadPlan(plan, needRequest);
    m_menuTopView->stockNameLabel()->setText(known->name());
    // The underlying changes before the kinds and conditions, so a screening requested at the end
    // uses the plan's stock.
    m_feed->queryCurrentStockData(*known, false);
    QStringList types;
    for (const QJsonValue& v : record.value(u"WT").toArray())
        types << v.toString();
    m_menuTopView->setTypes(types);
    // The plan's types decide which rows apply before its values fill them.
    configMenuView();
    m_menuView->configMenuViewWithCloudDict(record);
    {
        const QSignalBlocker quiet(m_nameField);
        m_nameField->setText(plan.name());
    }
    // The signal was blocked while the name was filled in, so the plan state hears of it here;
    // showPlanState() then runs once with both in step.
    m_plan.nameChanged(plan.name());
    showPlanState();
    layoutUI();
    QPointer<QLineEdit> field(m_nameField);
    // The focus is set half a second later. The timer is tied to the page and the field is held by
    // a guarded pointer, so neither is used after it is gone, and a field hidden in the meantime
    // is left alone.
    QTimer::singleShot(500, this, [field] {
        if (field && field->isVisible()) {
            field->setFocus();
            field->selectAll();
        }
    });
    // requestWarrantData() keeps the chart's mix state while a plan is being edited, so a load
    // that screens clears it here; without needRequest both are left to the caller.
    if (needRequest) {
        requestWarrantData();
        if (!isTableListState())
            bubbleChartVc()->cleanCommixState();
    }
}
