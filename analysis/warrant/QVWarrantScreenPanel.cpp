/*
 * Screens the warrants of one underlying from a column of conditions, five kind toggles and a
 * result table, and saves or loads such a screen as a plan. Toggles, menu changes and resets end
 * in requestResults(), which gathers the menu's conditions and the checked kinds and gives them to
 * the table with m_stock. The plan state decides whether the name field shows and how tall the
 * action bar is, so showPlanState() follows changes to it and lays the panel out again. Code that
 * sets the toggles or the name field blocks their signals, so that only user input starts the
 * handlers.
 */
#include "analysis/warrant/QVWarrantScreenPanel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "ui/controls/QVThemeColor.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

// The order fixes the kind codes: the constructor numbers these titles from 1, so the third gets
// code 3. Moving an entry changes what selectedTypes() reports and what a saved plan means.
const char* const kTypeTitles[] = {QT_TRID_NOOP("认购"), QT_TRID_NOOP("认沽"), QT_TRID_NOOP("牛证"), QT_TRID_NOOP("熊证"),
                                   QT_TRID_NOOP("界内证")};
constexpr int kHeaderHeight = 36;

QColor themed(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name)).color();
}

// A null background leaves the widget's fill as it was and sets the text roles only, which is how
// the labels stay see-through over the panel.
void paint(QWidget* w, const char* background, const char* text)
{
    QPalette pal = w->palette();
    if (background) {
        pal.setColor(QPalette::Window, themed(background));
        pal.setColor(QPalette::Base, themed(background));
        pal.setColor(QPalette::Button, themed(background));
        w->setAutoFillBackground(true);
    }
    pal.setColor(QPalette::WindowText, themed(text));
    pal.setColor(QPalette::Text, themed(text));
    pal.setColor(QPalette::ButtonText, themed(text));
    w->setPalette(pal);
}

} // namespace

QVWarrantScreenPanel::QVWarrantScreenPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QVLocalizedString("窝轮筛选"));
    paint(this, "kTheme_kmain_bg", "kTheme_t_main");
    m_titleLabel = new QLabel(this);
    m_countLabel = new QLabel(this);
    paint(m_titleLabel, nullptr, "kTheme_t_main");
    paint(m_countLabel, nullptr, "kTheme_t_secondary");
    int code = 1;
    for (const char* title : kTypeTitles) {
        auto* b = new QPushButton(QVLocalizedString(title), this);
        b->setCheckable(true);
        // Only the button with code 1 starts checked. This runs before the connect below, so it
        // starts no screening while the menu and table do not exist yet.
        b->setChecked(code == 1);
        b->setProperty("typeCode", code++);
        paint(b, "kTheme_kmain_bg", "kTheme_t_main");
        connect(b, &QPushButton::toggled, this, [this] { typeToggled(); });
        m_typeButtons << b;
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paint(m_scroll, "kTheme_kmain_bg", "kTheme_t_main");
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_menu = new QVWarrantStrategyMenuView;
    m_menu->setDelegate(this);
    // The scroll area does not resize its widget, so the size is fixed here: 282 - 12 = 270 wide,
    // as tall as the menu's content.
    m_menu->setFixedSize(kMenuWidth - 12, m_menu->contentHeight());
    m_scroll->setWidget(m_menu);
    m_bar = new QWidget(this);
    paint(m_bar, "kTheme_kmain_bg", "kTheme_t_main");
    m_nameField = new QLineEdit(m_bar);
    m_nameField->setPlaceholderText(QVLocalizedString("请输入自定义名称"));
    paint(m_nameField, "kTheme_trade_txt_bg", "kTheme_t_main");
    connect(m_nameField, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_plan.nameChanged(t);
        showPlanState();
    });
    connect(m_nameField, &QLineEdit::returnPressed, this, [this] { saveClicked(); });
    m_saveBtn = new QPushButton(QVLocalizedString("保存"), m_bar);
    m_resetBtn = new QPushButton(QVLocalizedString("重置"), m_bar);
    paint(m_saveBtn, "kTheme_f_focus", "kTheme_t_inverse");
    paint(m_resetBtn, "kTheme_btnc_g", "kTheme_t_main");
    connect(m_saveBtn, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_resetBtn, &QPushButton::clicked, this, [this] { resetClicked(); });
    m_table = new QVWarrantStrategyTableVC(true, this);
    m_table->setRequestDataBlock([this] { requestResults(); });
    // A row without a security code is not passed on, and neither is any row while no
    // selectStockBlock is set.
    m_table->setTableGridSelectBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock && !stock->securityCode().isEmpty() && selectStockBlock)
            selectStockBlock(QVStockItem::itemWithItem<QVStockItem>(*stock));
    });
    m_table->setScreenResultBlock([this](qint64 n) {
        m_countLabel->setText(QVLocalizedString("共%1只").arg(n));
    });
    m_countLabel->setText(QVLocalizedString("共%1只").arg(0));
    // The starting underlying is built from its code alone and replaced by the data centre's entry
    // when there is one. Until then setUnderlying() shows the code, as the name is empty.
    QVStockItem stock = QVStockItem::itemWithCode<QVStockItem>(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode()))
        stock = QVStockItem::itemWithItem<QVStockItem>(*known);
    setUnderlying(stock);
    // Paints the buttons, sets up the menu rows and sends the first screening, so the underlying
    // and the table's callbacks have to be in place before it.
    typeToggled();
    showPlanState();
    layoutPanel();
}

// The menu is a child widget and is destroyed only in the QWidget destructor, after this class's
// members are gone, so its delegate pointer is cleared here. The observer goes too, because its
// callback captures this.
QVWarrantScreenPanel::~QVWarrantScreenPanel()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    m_menu->setDelegate(nullptr);
}

// Codes count from 1 and the list from 0: code 5 is entry 4, while 0 and 6 give null.
QPushButton* QVWarrantScreenPanel::typeButton(int code) const
{
    return code >= 1 && code <= m_typeButtons.size() ? m_typeButtons.at(code - 1) : nullptr;
}

QStringList QVWarrantScreenPanel::selectedTypes() const
{
    QStringList codes;
    for (QPushButton* b : m_typeButtons)
        if (b->isChecked())
            codes << QString::number(b->property("typeCode").toInt());
    return codes;
}

// Sets the toggles without screening; a caller that wants new results calls requestResults()
// afterwards. Codes that match no button are ignored.
void QVWarrantScreenPanel::setTypes(const QStringList& codes)
{
    for (QPushButton* b : std::as_const(m_typeButtons)) {
        // Without the blocker each setChecked() that changes a button would emit toggled, and
        // typeToggled() would come back here and screen with a half-set selection.
        const QSignalBlocker quiet(b);
        b->setChecked(codes.contains(QString::number(b->property("typeCode").toInt())));
    }
    for (QPushButton* b : std::as_const(m_typeButtons))
        paint(b, b->isChecked() ? "kTheme_f_focus" : "kTheme_kmain_bg", b->isChecked() ? "kTheme_t_inverse" : "kTheme_t_main");
    const QStringList on = selectedTypes();
    // Read back from the buttons, the codes fall into three groups: 1 or 2, 3 or 4, and 5. With 1
    // and 4 on, the flags are true, true, false.
    m_menu->configMenuViewWithHasBS(on.contains(u"1") || on.contains(u"2"), on.contains(u"3") || on.contains(u"4"),
                                    on.contains(u"5"));
}

void QVWarrantScreenPanel::typeToggled()
{
    // Passing the current selection back changes no button; it renews their colours and the menu
    // rows before the conditions are collected.
    setTypes(selectedTypes());
    requestResults();
}

// Changes the stock and the title only. The table keeps its rows until requestResults() runs.
void QVWarrantScreenPanel::setUnderlying(const QVStockItem& stock)
{
    m_stock = stock;
    const QString name = stock.name().isEmpty() ? stock.securityCode() : stock.name();
    m_titleLabel->setText(QStringLiteral("%1 %2").arg(QVLocalizedString("窝轮筛选"), name));
}

// The kinds travel as one more condition after the menu's own: with codes 1 and 5 on,
// warrantTypeList carries the values "1" and "5". With no button on it is still added, with no
// values.
void QVWarrantScreenPanel::requestResults()
{
    QList<HqPickerConditionVo> conditions = m_menu->getWarrantConditions();
    HqPickerConditionVo kinds;
    kinds.set_key("warrantTypeList");
    kinds.set_pickfieldtype("2");
    for (const QString& code : selectedTypes())
        kinds.add_value(code.toStdString());
    conditions << kinds;
    m_table->filtrateWithConditons(conditions, m_stock);
}

void QVWarrantScreenPanel::threeSecondRefresh()
{
    m_table->refreshWarrantStrategyTableData();
}

void QVWarrantScreenPanel::showPlanState()
{
    m_nameField->setVisible(m_plan.isNaming());
    m_resetBtn->setText(QVLocalizedString(m_plan.resetTitleKey().toUtf8().constData()));
    m_saveBtn->setEnabled(m_plan.saveEnabled());
    if (m_plan.saveEnabled())
        paint(m_saveBtn, "kTheme_f_focus", "kTheme_t_inverse");
    else
        paint(m_saveBtn, "kTheme_btnc_g", "kTheme_t_gray");
    // The height of the action area depends on whether a name is being entered, so the bar, its
    // buttons and the scroll area are placed again.
    layoutPanel();
}

void QVWarrantScreenPanel::saveClicked()
{
    // No value means that there is nothing to send yet: the field is shown as the plan state asks
    // and takes the focus. Return in that field comes through here as well.
    const std::optional<QString> name = m_plan.saveClicked(true);
    if (!name) {
        showPlanState();
        m_nameField->setFocus();
        return;
    }
    const QJsonObject record = m_menu->packageCloudSynParamWithStock(m_stock, selectedTypes());
    const MemberStockPickPlanSetRequest req = m_plan.saveRequest(*name, record);
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString answerName = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kSaveRequest);
    // Dropping the earlier registration keeps one observer however often a plan is saved, so an
    // answer is handled once. It is added again before the request goes out, so that the answer
    // finds it.
    centre.removeObserver(this, answerName);
    centre.addObserver(this, [this](const QVNotification& n) { saveAnswered(n); }, answerName);
    m_saveRequestId = CommonTools::generalRequestID(this);
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.socket(), 1, 1, kSaveRequest, &req, m_saveRequestId);
}

void QVWarrantScreenPanel::saveAnswered(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // The notification is named by request type, not by sender, so answers to other requests of
    // this type arrive here too and are told apart by their request ID.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    const std::optional<bool> edited = m_plan.saveAnswered(r->responsecode());
    if (!edited)
        return;
    {
        // Clearing with signals on would run the textChanged handler and report an empty name to
        // the plan state.
        const QSignalBlocker quiet(m_nameField);
        m_nameField->clear();
    }
    showPlanState();
    if (jumpMyStrategyPlanBlock)
        jumpMyStrategyPlanBlock(*edited);
}

// The button has two jobs. While a name is being entered it only leaves naming and keeps the
// conditions; otherwise it resets the menu and screens again, with the kinds and the underlying
// unchanged.
void QVWarrantScreenPanel::resetClicked()
{
    if (m_plan.isNaming()) {
        m_plan.cancel();
        const QSignalBlocker quiet(m_nameField);
        m_nameField->clear();
        showPlanState();
        return;
    }
    m_plan.resetClicked();
    m_menu->resetMenuView();
    requestResults();
}

void QVWarrantScreenPanel::setupWarrantStrategyPlanWithModel(const QVStrataryMyPlanModel& plan, bool needRequest)
{
    const QJsonObject record = plan.conditionDict().value_or(QJsonObject());
    const QString code = record.value(u"ZG").toString();
    const auto known = code.isEmpty() ? nullptr : QVDataCenter::shareInstance().getStockWithStockCode(code);
    m_plan.loadPlan(plan, needRequest);
    if (!known)
        return;
    setUnderlying(QVStockItem::itemWithItem<QVStockItem>(*known));
    QStringList types;
    for (const QJsonValue& v : record.value(u"WT").toArray())
        types << v.toString();
    // The kinds come first because they choose which menu rows apply; the record's values are then
    // filled into those rows.
    setTypes(types);
    m_menu->configMenuViewWithCloudDict(record);
    {
        const QSignalBlocker quiet(m_nameField);
        m_nameField->setText(plan.name());
        m_nameField->selectAll();
    }
    showPlanState();
    if (needRequest)
        requestResults();
}

// Leaving the panel ends naming: the editor closes, the typed name is dropped without a signal,
// and the bar goes back to its plain layout.
void QVWarrantScreenPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_table->viewDidDisappear();
    m_plan.closeEditor();
    const QSignalBlocker quiet(m_nameField);
    m_nameField->clear();
    showPlanState();
}

void QVWarrantScreenPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_table->viewDidAppear();
}

void QVWarrantScreenPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void QVWarrantScreenPanel::layoutPanel()
{
    const int w = width(), h = height();
    m_titleLabel->setGeometry(12, 0, kMenuWidth - 12, kHeaderHeight);
    // The toggles start at 282 + 10 = 292 and step by 70, so five of them end the loop with x at
    // 642 and the count begins at 652.
    int x = kMenuWidth + 10;
    for (QPushButton* b : std::as_const(m_typeButtons)) {
        b->setGeometry(x, 7, 64, 22);
        x += 70;
    }
    m_countLabel->setGeometry(x + 10, 0, std::max(60, w - x - 20), kHeaderHeight);
    const int barHeight = m_plan.actionAreaHeight();
    m_scroll->setGeometry(0, kHeaderHeight, kMenuWidth, std::max(0, h - kHeaderHeight - barHeight));
    m_bar->setGeometry(0, h - barHeight, kMenuWidth, barHeight);
    if (m_plan.isNaming()) {
        m_nameField->setGeometry(13, 10, kMenuWidth - 26, 22);
        // Each button is (282 - 36) / 2 = 123 wide: reset covers 13 to 136 and save 146 to 269,
        // which leaves a gap of 10 and a margin of 13 on both sides. While naming they move down
        // to make room for the field.
        m_resetBtn->setGeometry(13, 44, (kMenuWidth - 36) / 2, 24);
        m_saveBtn->setGeometry(23 + (kMenuWidth - 36) / 2, 44, (kMenuWidth - 36) / 2, 24);
    } else {
        m_resetBtn->setGeometry(13, 14, (kMenuWidth - 36) / 2, 24);
        m_saveBtn->setGeometry(23 + (kMenuWidth - 36) / 2, 14, (kMenuWidth - 36) / 2, 24);
    }
    m_table->setGeometry(kMenuWidth, kHeaderHeight, std::max(0, w - kMenuWidth), std::max(0, h - kHeaderHeight));
}
