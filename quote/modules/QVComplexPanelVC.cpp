/*
 * Shows three ranking lists side by side for one panel type, with a tab strip that picks the board
 * or product group being ranked. The panel type and tab give three consecutive list types and a
 * market number, kept in m_types, and each refresh hands one type to each column. The lists are
 * built on the first show, so code that runs earlier has to cope with null columns. Refreshes come
 * from a tab choice, the host's periodic call, or socket notifications observed while the panel is
 * shown.
 */
#include "quote/modules/QVComplexPanelVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/modules/QVCompreListVC.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

// Maps a panel type and tab t to the list types of the three columns. The columns take consecutive
// numbers, so a tab needs just its first one: panel type 1 with tab 2 gives 9 + 3 * 2 = 15, hence
// 15, 16 and 17. A tab out of range still gets its market but keeps the default list types.
QVComplexPanelVC::ListTypes QVComplexPanelVC::listTypesFor(qint64 panelType, qint64 t)
{
    ListTypes r;
    auto set = [&](qint64 first) {
        r.today = first;
        r.fiveMinutes = first + 1;
        r.amplitude = first + 2;
    };
    switch (panelType) {
    case 0:
        r.marketType = 0;
        if (t >= 0 && t < 3)
            set(3 * t);
        break;
    case 1:
        r.marketType = 2;
        if (t >= 0 && t < 5)
            set(9 + 3 * t);
        break;
    case 2: {
        r.marketType = 1;
        // Looked up rather than computed because the steps are uneven: the last tab starts at 36,
        // not 33.
        static const qint64 firsts[4] = {24, 27, 30, 36};
        if (t >= 0 && t < 4)
            set(firsts[t]);
        break;
    }
    case 3:
        // Warrants and bull/bear contracts share market 0 with the Hong Kong stocks of panel type
        // 0, so both follow the same trading hours and opening notices.
        r.marketType = 0;
        if (t >= 0 && t < 5)
            set(39 + 3 * t);
        break;
    default:
        break;
    }
    return r;
}

// The position of a title is the tab number given to listTypesFor, so the order and count here
// must match its ranges. An unknown panel type gives an empty list, and then no tab strip is
// built.
QStringList QVComplexPanelVC::tabTitles(qint64 panelType)
{
    QList<const char*> keys;
    switch (panelType) {
    case 0: keys = {"全部港股", "主板", "创业板"}; break;
    case 1: keys = {"全部美股", "纽交所", "美交所", "中概股", "纳斯达克"}; break;
    case 2: keys = {"全部A股", "沪市主板", "深市主板", "创业板"}; break;
    case 3: keys = {"全部", "牛证", "熊证", "认购证", "认沽证"}; break;
    default: break;
    }
    QStringList out;
    for (const char* k : keys)
        out << QVLocalizedString(k);
    return out;
}

QString QVComplexPanelVC::title(qint64 panelType)
{
    switch (panelType) {
    case 0: return QVLocalizedString("港股综合排名");
    case 1: return QVLocalizedString("美股综合排名");
    case 2: return QVLocalizedString("沪深A股综合排名");
    case 3: return QVLocalizedString("窝轮牛熊综合排名");
    default: return QString();
    }
}

int QVComplexPanelVC::moduleIdFor(qint64 panelType)
{
    static const int ids[4] = {54, 57, 60, 61};
    return panelType >= 0 && panelType < 4 ? ids[panelType] : -1;
}

// Searches moduleIdFor instead of keeping a second table, so the two directions cannot disagree.
// An id that belongs to no panel type gives -1.
qint64 QVComplexPanelVC::panelTypeForModuleId(int moduleId)
{
    for (qint64 t = 0; t < 4; ++t)
        if (moduleIdFor(t) == moduleId)
            return t;
    return -1;
}

QVComplexPanelVC* QVComplexPanelVC::createComplexPanelWithType(qint64 panelType, QWidget* parent)
{
    return new QVComplexPanelVC(panelType, parent);
}

QVComplexPanelVC::QVComplexPanelVC(qint64 panelType, QWidget* parent) : QWidget(parent), m_panelType(panelType)
{
    setObjectName(QStringLiteral("QVComplexPanelVC"));
    // The default trading-hours check is held as a replaceable function, which
    // refreshComplexPanelData asks before each periodic refresh.
    isTradingTime = [](qint64 market) { return KLineCommon::isTradingTimeWithMarketType(market, 0); };
    m_titView = new DrawViewBgColor(this);
    m_titName = new QLabel(m_titView);
    m_removeBtn = new QPushButton(m_titView);
    m_removeBtn->setFlat(true);
    m_removeBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_removeBtn, &QPushButton::clicked, this, [this] { removeAction(); });
    m_tabBgView = new DrawViewBgColor(this);
}

QVComplexPanelVC::~QVComplexPanelVC()
{
    // The observers capture this as a raw pointer. Removal cannot be left to hideEvent, because
    // the override is no longer reached once the base class destructor runs.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Null for a column outside 0 to 2, and also before the first show has built the lists.
QVCompreListVC* QVComplexPanelVC::list(int column) const
{
    return column >= 0 && column < 3 ? m_lists[column] : nullptr;
}

QWidget* QVComplexPanelVC::divider(int index) const
{
    return index >= 0 && index < 2 ? m_lines[index] : nullptr;
}

QVCompreListVC* QVComplexPanelVC::makeList(int column)
{
    if (m_lists[column])
        return m_lists[column];
    // A list starts with the types of tab 0 even if another tab was saved; a later refresh gives
    // it the types of the current tab.
    const ListTypes first = listTypesFor(m_panelType, 0);
    const qint64 type = m_panelType >= 0 && m_panelType < 4
                            ? (column == 0 ? first.today : column == 1 ? first.fiveMinutes : first.amplitude)
                            : 0;
    auto* l = QVCompreListVC::createCompreListWithShowType(1, type, this);
    l->setPanelType(m_panelType);
    QPointer<QVComplexPanelVC> self(this);
    // A selection in one column clears the other two, so the three lists act as one. The guarded
    // pointer covers a block that outlives the panel.
    l->setListBlock([self, column] {
        if (!self)
            return;
        for (int i = 0; i < 3; ++i)
            if (i != column && self->m_lists[i])
                self->m_lists[i]->cancelSelected();
        if (self->selectCurrentModule)
            self->selectCurrentModule(self);
    });
    l->setDoubleClickBlock([self](const QVStockItem& stock) {
        if (self && self->doubleClickSelectRow)
            self->doubleClickSelectRow(stock);
    });
    m_lists[column] = l;
    return l;
}

void QVComplexPanelVC::updateListTypes()
{
    m_types = listTypesFor(m_panelType, m_currentTab);
}

void QVComplexPanelVC::viewDidLoad()
{
    // showEvent calls this on every show; the flag keeps the lists, theme hook and restored tab to
    // the first one.
    if (m_loaded)
        return;
    m_loaded = true;
    m_currentTab = 0;
    updateListTypes();
    // The saved tab is taken just from a non-empty QVariantMap that has the key; otherwise tab 0
    // stays.
    if (m_behaviorDict.typeId() == QMetaType::QVariantMap) {
        const QVariantMap record = m_behaviorDict.toMap();
        if (!record.isEmpty() && record.contains(kTabIndexKey))
            m_currentTab = record.value(kTabIndexKey).toInt();
    }
    m_titName->setText(title(m_panelType));
    const QStringList tabs = tabTitles(m_panelType);
    if (!tabs.isEmpty()) {
        QVSegmentView::Style style;
        QFont f;
        qv::setFontPixels(f, 12);
        style.font = f;
        style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
        style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus"));
        style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
        style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
        style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
        style.borderWidth = 1;
        style.isAdaptiveSize = true;
        style.superViewSize = QSizeF(360, 20);
        style.marginWidth = 16;
        m_tabMenu = new QVSegmentView(tabs, style, this, m_tabBgView);
    }
    for (int c = 0; c < 3; ++c)
        makeList(c);
    // Runs after the lists exist, since segmentViewDidSelectIndex refreshes them. A saved index
    // beyond the tab count is not selected.
    if (m_currentTab != 0 && m_tabMenu && m_currentTab >= 0 && m_currentTab < m_tabMenu->count())
        m_tabMenu->selectSegment(m_currentTab, true);
    m_titView->setNeedRightMouseMenu(true);
    QPointer<QVComplexPanelVC> self(this);
    // The descriptor is built when asked for, so it carries the tab that is current at that
    // moment.
    m_titView->setPanelCreateNeedDataBlock([self] { return self ? self->copyDescriptor() : QVariantMap(); });
    // Loading runs inside showEvent, and Qt does not show children added to an already visible
    // parent, so the lists and dividers are shown explicitly.
    for (int c = 0; c < 3; ++c)
        m_lists[c]->show();
    for (auto& line : m_lines) {
        if (!line)
            line = new DrawViewBgColor(this);
        line->show();
    }
    // Comes after the dividers are created, because applyTheme colours just those that exist.
    applyTheme();
    qv::followTheme(this, [this] { applyTheme(); });
    layoutLists();
}

void QVComplexPanelVC::applyTheme()
{
    m_titView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    m_tabBgView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    m_titName->setStyleSheet(QStringLiteral("color:%1;font-size:12px;background:transparent;")
                                 .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
    for (DrawViewBgColor* line : m_lines)
        if (line)
            line->setBgColor(qv::skinColor(QStringLiteral("kTheme_f_main")));
    const QPixmap closed = qv::skinImage(QStringLiteral("QVPanel_closed"));
    if (!closed.isNull())
        m_removeBtn->setIcon(QIcon(closed));
    else
        m_removeBtn->setText(QStringLiteral("×"));
    update();
}

void QVComplexPanelVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLists();
}

void QVComplexPanelVC::layoutLists()
{
    const int W = width();
    m_titView->setGeometry(0, 0, W, kTitleHeight);
    m_titName->setGeometry(8, 5, std::max(0, W - 60), 20);
    m_removeBtn->setGeometry(W - 26, 3, 24, 24);
    m_tabBgView->setGeometry(0, kTitleHeight, W, kTabHeight);
    if (m_tabMenu)
        m_tabMenu->setGeometry(6, (kTabHeight - 24) / 2, 360, 24);
    // In bottom-up terms: H is the tab strip's lower edge, the lists fill from the bottom to it.
    const int top = kTitleHeight + kTabHeight;
    // Stays at 0 when the panel is lower than its title and tab strip together.
    const int H = std::max(0, height() - top);
    const int c = W / 3;
    // With W = 1000, c is 333 and x3 is 666 + 1 = 667: the third list ends at 1000 and leaves
    // column 666 free for the second divider.
    const int x3 = int(2 * (double(W) / 3)) + 1;
    // A resize can come before the first show. The three lists are made together, so testing the
    // first is enough.
    if (m_lists[0]) {
        m_lists[0]->setGeometry(0, top, c, H);
        m_lists[1]->setGeometry(c, top, c, H);
        m_lists[2]->setGeometry(x3, top, c, H);
    }
    if (m_lines[0]) {
        m_lines[0]->setGeometry(c, top, 1, H);
        m_lines[1]->setGeometry(2 * c, top, 1, H);
        // The first divider lies on the second list's leftmost pixels and would be hidden if it
        // were not raised.
        m_lines[0]->raise();
        m_lines[1]->raise();
    }
}

void QVComplexPanelVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVComplexPanelVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    // Set before the refresh, which derives the list types from it. The callback then hands the
    // host the same record that viewDidLoad reads back.
    m_currentTab = index;
    manualRefreshPanelData();
    if (getComplexPannelListUserBehaviorCallBack)
        getComplexPannelListUserBehaviorCallBack(this, QJsonObject{{kTabIndexKey, index}});
}

void QVComplexPanelVC::manualRefreshPanelData()
{
    updateListTypes();
    if (m_lists[0]) {
        m_lists[0]->refreshCompreListDataWithType(m_types.today);
        m_lists[1]->refreshCompreListDataWithType(m_types.fiveMinutes);
        m_lists[2]->refreshCompreListDataWithType(m_types.amplitude);
    }
}

// The periodic refresh does nothing outside the trading hours of the panel's market, or when no
// check is set; manualRefreshPanelData has no such condition.
void QVComplexPanelVC::refreshComplexPanelData()
{
    if (isTradingTime && isTradingTime(m_types.marketType))
        manualRefreshPanelData();
}

QJsonObject QVComplexPanelVC::getComplexPannelListUserBehavior() const
{
    return {{kTabIndexKey, m_currentTab}};
}

// Describes a copy of this panel: class name, a fixed stock entry, panel type and current tab. The
// record is turned into a QVariantMap, the one form viewDidLoad accepts.
QVariantMap QVComplexPanelVC::copyDescriptor() const
{
    const QVariantMap stock = {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                               {QStringLiteral("name"), QVLocalizedString("腾讯控股")},
                               {QStringLiteral("dataType"), QStringLiteral("10000")}};
    return {{QStringLiteral("control"),
             QVariantList{QStringLiteral("QVComplexPanelVC"), stock, 0, 0, m_panelType,
                          getComplexPannelListUserBehavior().toVariantMap()}}};
}

// Does not close the panel itself; it posts the identifier and leaves the removal to whoever
// observes the notification.
void QVComplexPanelVC::removeAction()
{
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("identifier"), m_identifier}});
}

void QVComplexPanelVC::marketOpenType(const QVNotification& notification)
{
    const int open = QVSocketNotifyCenter::objectOf(notification).toInt();
    // Translates the notice's numbering to that of listTypesFor: 3 becomes 1 (mainland A shares),
    // 2 stays 2 (US), and any other value counts as 0 (Hong Kong).
    const qint64 market = open == 3 ? 1 : open == 2 ? 2 : 0;
    if (market == m_types.marketType)
        manualRefreshPanelData();
}

void QVComplexPanelVC::showEvent(QShowEvent* event)
{
    // Loads first, so the lists exist before a notification can ask for a refresh.
    viewDidLoad();
    QWidget::showEvent(event);
    auto& center = QVSocketNotifyCenter::defaultCenter();
    center.addObserver(this, [this](const QVNotification& n) { marketOpenType(n); },
                       QString::fromLatin1(KSMarketOpenTypeNotification));
    // Refreshes whatever the market or hour, unlike the market notice above.
    center.addObserver(this, [this](const QVNotification&) { manualRefreshPanelData(); }, kHqPushInitSuccess);
}

void QVComplexPanelVC::hideEvent(QHideEvent* event)
{
    // A hidden panel stops reacting to notifications until showEvent registers it again.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QWidget::hideEvent(event);
}
