/*
 * Runs the broker monitor page and its fixed-size window. Typing in a watched field goes through
 * controlTextDidChange to m_search, whose results fill one shared pop-up list; a pick comes back
 * through selectedRowCell and setSeatData, which either fills the seat list or hands the text and
 * code to the style page. Choosing a seat sends request 10051, and its answer fills the bid and
 * offer lists and their counts. The dataArray and identifier of m_search tie a picked row to its
 * field, so they must be set before setSeatData runs. m_seatsArray and the rows of m_seatModel run
 * in parallel and are rebuilt together by reloadSeats.
 */
#include "quote/broker/QVBrokerMonitorVC.h"

#include "core/base/QVLocalized.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "quote/broker/QVBroMonitorCell.h"
#include "ui/controls/QVSkinImage.h"
#include "quote/broker/QVBrokerMonitorServices.h"
#include "quote/broker/QVBrokerMonitorStyleVC.h"
#include "quote/broker/QVMonitorCell.h"
#include "ui/table/QVAlertRowColorTbView.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace {

const QColor kMonitorPage(0xF5, 0xF5, 0xF5);
const QColor kMonitorContent(0xEC, 0xEC, 0xEC);
const QColor kMonitorTab(0xF9, 0xF9, 0xF9);
const QColor kMonitorLine(0xD8, 0xD8, 0xD8);
const QColor kMonitorChosen(0xE1, 0xEC, 0xF9);
const QColor kMonitorTabOn(0xD9, 0xE9, 0xFC);
const QColor kTabHoverLine(0x7D, 0xC4, 0xFF);
// The layout is built on this width: the one-point divider lies at x = 150 and the area to its
// right starts at 151.
constexpr int kSeatListWidth = 150;

// The chosen tab gets kMonitorTabOn as its background, the other stays transparent. The whole
// sheet is replaced on each call, so every property of the button has to be repeated here.
void styleTabButton(QPushButton* b, bool on)
{
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:#181818;font-size:13px;background:%1;}")
                         .arg(on ? kMonitorTabOn.name() : QStringLiteral("transparent")));
}

} // namespace

// The function-local static is made on first use and lives for the rest of the process, so every
// caller shares the same hooks.
QVBrokerMonitorServices& QVBrokerMonitorServices::current()
{
    static QVBrokerMonitorServices services;
    return services;
}

void QVBrokerMonitorServices::resetForTesting()
{
    // Assigns a fresh object into the shared instance, so references obtained earlier from
    // current() stay valid but see the default hooks.
    current() = QVBrokerMonitorServices{};
}

QVBrokerMonitorVC::QVBrokerMonitorVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVBrokerMonitorVC"));
    m_firBtn = new QPushButton(this);
    m_firBtn->setObjectName(QStringLiteral("firBtn"));
    m_secBtn = new QPushButton(this);
    m_secBtn->setObjectName(QStringLiteral("secBtn"));
    for (QPushButton* b : {m_firBtn, m_secBtn}) {
        b->setFocusPolicy(Qt::NoFocus);
        // Both tabs start as not chosen; selectTab(0) at the end of the constructor marks the
        // first one.
        styleTabButton(b, false);
        b->installEventFilter(this);
    }
    connect(m_firBtn, &QPushButton::clicked, this, [this] { selectTab(0); });
    connect(m_secBtn, &QPushButton::clicked, this, [this] { selectTab(1); });
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));

    // Supervision tab: search field, seat list, and the area of the seat's lists.
    m_firStyleView = new QWidget(m_bgView);
    m_firStyleView->setObjectName(QStringLiteral("firStyleView"));
    m_firStyleView->setAutoFillBackground(true);
    QPalette tab = m_firStyleView->palette();
    tab.setColor(QPalette::Window, kMonitorTab);
    m_firStyleView->setPalette(tab);
    m_firStyleTxt = new QLineEdit(m_firStyleView);
    m_firStyleTxt->setObjectName(QStringLiteral("firStyleTxt"));
    // controlTextDidChange reads this property to know which field was edited, and fieldOfTag maps
    // the number back to the field.
    m_firStyleTxt->setProperty("tag", kSearchTag);
    m_firStyleTxt->setStyleSheet(QStringLiteral("QLineEdit{background:#FFFFFF;border:1px solid #D8D8D8;color:#181818;font-size:12px;}"));
    m_seatnoTit = new QLabel(m_firStyleView);
    m_seatnoTit->setObjectName(QStringLiteral("seatnoTit"));
    m_firSeatsTab = new QVAlertRowColorTbView(m_firStyleView);
    m_firSeatsTab->setObjectName(QStringLiteral("firSeatsTab"));
    m_seatModel = new QStandardItemModel(0, 1, this);
    m_firSeatsTab->setModel(m_seatModel);
    m_firSeatsTab->horizontalHeader()->hide();
    m_firSeatsTab->verticalHeader()->hide();
    m_firSeatsTab->horizontalHeader()->setStretchLastSection(true);
    m_firSeatsTab->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_firSeatsTab->verticalHeader()->setDefaultSectionSize(QVMonitorPopVC::kRowHeight);
    m_firSeatsTab->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_firSeatsTab->setFrameShape(QFrame::NoFrame);
    m_firSeatsTab->setShowGrid(false);
    m_firSeatsTab->setFocusPolicy(Qt::NoFocus);
    m_firSeatsTab->setDisableGlobalSelectionEffect(true);
    m_firSeatsTab->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_firSeatsTab->setSelectionMode(QAbstractItemView::SingleSelection);
    m_firSeatsTab->setTableBackgroundColor(kMonitorTab);
    // A row view can be made after the choice was set, so its colours are taken from m_selectRow
    // here; paintSeatRow changes views when the choice moves. Both places must use the same
    // colours.
    m_firSeatsTab->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>();
        view->setHoverColor(kMonitorTab);
        view->setSelColor(kMonitorChosen);
        view->setDefBgColor(row == m_selectRow ? kMonitorChosen : kMonitorTab);
        view->setIsChoosed(row == m_selectRow);
        // The cell is looked up by row at the time of the event and not captured, because
        // reloadSeats replaces the cells and a kept pointer would dangle.
        view->setMouseInBlock([this, row](QEvent*, QVTableRowView*) {
            if (QVMonitorCell* cell = seatCellAt(row))
                cell->mouseEntered();
        });
        view->setMouseOutBlock([this, row](QEvent*, QVTableRowView*) {
            if (QVMonitorCell* cell = seatCellAt(row))
                cell->mouseExited();
        });
        return view;
    });
    // Mouse choices and setSelectSeatsRow both arrive here. An invalid current index becomes -1,
    // which selectSeat takes as no seat chosen.
    connect(m_firSeatsTab->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectSeat(current.isValid() ? current.row() : -1); });
    m_firBuyTab = new QVBroMonitorCell(true, m_firStyleView);
    m_sirSellTab = new QVBroMonitorCell(false, m_firStyleView);
    for (QVBroMonitorCell* list : {m_firBuyTab, m_sirSellTab})
        list->clickBroMonitorCellRow = [this](int row, bool isBuy) { clickBroMonitorCellRow(row, isBuy); };
    m_buyNumTxt = new QLabel(m_firStyleView);
    m_buyNumTxt->setObjectName(QStringLiteral("buyNumTxt"));
    m_sellNumTxt = new QLabel(m_firStyleView);
    m_sellNumTxt->setObjectName(QStringLiteral("sellNumTxt"));
    m_upDateTimeTit = new QLabel(m_firStyleView);
    m_upDateTimeTit->setObjectName(QStringLiteral("upDateTimeTit"));
    m_updateTimeLbl = new QLabel(m_firStyleView);
    m_updateTimeLbl->setObjectName(QStringLiteral("updateTimeLbl"));
    m_upDateBtn = new QPushButton(m_firStyleView);
    m_upDateBtn->setObjectName(QStringLiteral("upDateBtn"));
    m_upDateBtn->setFlat(true);
    m_upDateBtn->setFocusPolicy(Qt::NoFocus);
    m_upDateBtn->setCursor(Qt::PointingHandCursor);
    m_upDateBtn->setIcon(qv::commonImage(QStringLiteral("QVCommon_ref")));
    m_upDateBtn->setIconSize(QSize(14, 14));
    m_upDateBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_upDateBtn, &QPushButton::clicked, this, [this] { upDateFirStyleAction(); });
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kRefreshDelayMs);
    // The seat is read when the timer fires, not when the button was pressed, so a seat chosen
    // during the delay is the one asked for. Nothing is sent if the style tab is showing by then
    // or no seat is chosen.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_selectTab == 0 && m_selectRow >= 0 && m_selectRow < m_seatsArray.size() && m_seatsArray[m_selectRow])
            reqBrokerMonitorInfo(QString::fromStdString(m_seatsArray[m_selectRow]->code()));
    });
    for (QLabel* l : {m_seatnoTit, m_buyNumTxt, m_sellNumTxt, m_upDateTimeTit, m_updateTimeLbl}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0x18, 0x18, 0x18));
        l->setPalette(p);
        QFont f = l->font();
        qv::setFontPixels(f, 12);
        l->setFont(f);
    }

    // Has to exist before the calls below: watchField takes its fields, and selectTab shows or
    // hides it.
    m_styleVC = new QVBrokerMonitorStyleVC(m_bgView);
    watchField(m_firStyleTxt);
    watchField(m_styleVC->brokersTxt());
    watchField(m_styleVC->firSeatNoTxt());
    watchField(m_styleVC->secSeatNoTxt());

    // Set before loadBroderName, which copies it into m_search.
    m_localizedType = QVClientConfig::shareClientConfig().localizedType();
    retranslate();
    loadBroderName();
    selectTab(0);
    // Shows the time of QVTimestamper until the first accepted answer puts its own date here.
    m_updateTimeLbl->setText(
        KLineCommon::timestampSwitchTime(QVTimestamper::shareTimestamper().currentSysTimestamp()));
    resize(kWidth, kHeight);
}

// The pop-up goes first, since it holds the list. Both members are QPointer and turn null once
// their object is destroyed, so the list is deleted here only if it still exists and never got a
// parent.
QVBrokerMonitorVC::~QVBrokerMonitorVC()
{
    if (m_popWindow)
        m_popWindow->popDownWindow();
    delete m_popWindow; // with the list it holds
    if (m_monitorPopVC && !m_monitorPopVC->parent())
        delete m_monitorPopVC;
}

void QVBrokerMonitorVC::retranslate()
{
    m_firBtn->setText(QVLocalizedString("经纪监察"));
    m_secBtn->setText(QVLocalizedString("样式设置"));
    m_firStyleTxt->setPlaceholderText(
        QStringLiteral("%1/%2").arg(QVLocalizedString("席位号"), QVLocalizedString("券商简称")));
    m_seatnoTit->setText(QVLocalizedString("席位号"));
    m_upDateTimeTit->setText(QStringLiteral("%1:").arg(QVLocalizedString("更新时间")));
    // The two list titles combine a translated word with a row count, so they are rebuilt as a
    // whole.
    setListCounts();
    // While the constructor runs m_selectTab is still -1, so the title of a surrounding window is
    // left alone until a tab has been chosen.
    if (window() == this || (window() && m_selectTab >= 0))
        window()->setWindowTitle(m_selectTab == 1 ? m_secBtn->text() : m_firBtn->text());
}

void QVBrokerMonitorVC::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// The names are asked for again on each show, so a page built while the broker tables were still
// empty picks them up later.
void QVBrokerMonitorVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadBroderName();
    m_styleVC->loadBrokerNames();
}

// ---------------------------------------------------------------------------------------------
// Tabs

void QVBrokerMonitorVC::selectTab(int tab)
{
    // m_selectTab starts at -1, so the constructor's selectTab(0) gets past this test and does the
    // first setup. Values other than 0 and 1 are ignored.
    if (tab == m_selectTab || (tab != 0 && tab != 1))
        return;
    m_selectTab = tab;
    styleTabButton(m_firBtn, tab == 0);
    styleTabButton(m_secBtn, tab == 1);
    m_firStyleView->setVisible(tab == 0);
    m_styleVC->setVisible(tab == 1);
    if (QWidget* w = window(); w && w != this)
        w->setWindowTitle(tab == 0 ? m_firBtn->text() : m_secBtn->text());
    // The stored styles are read again each time the style tab is entered, so the list shows what
    // the preference store holds at that moment.
    if (tab == 1)
        m_styleVC->reloadStyleList();
    // An open suggestion list belongs to a field of the tab just hidden, so it is closed with it.
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

// ---------------------------------------------------------------------------------------------
// Broker names and the seat list

const QVTradeBrokers::Table& QVBrokerMonitorVC::table() const
{
    return m_isPreIpo ? m_blackDealNameDict : m_broderNameDict;
}

void QVBrokerMonitorVC::loadBroderName()
{
    // Returns early only when both tables have given records. If either is empty, both are taken
    // again, and m_search gets the record list that fits m_isPreIpo.
    if (!m_broderNameArray.isEmpty() && !m_blackDealNameArray.isEmpty())
        return;
    const QVTradeBrokers& brokers = QVClientConfig::shareClientConfig().tradeBrokers();
    m_broderNameDict = brokers.tradeBrokersVo();
    m_blackDealNameDict = brokers.preIpoTradeBrokersVo();
    m_broderNameArray = BrokerSearch::recordsOf(m_broderNameDict);
    m_blackDealNameArray = BrokerSearch::recordsOf(m_blackDealNameDict);
    m_search.records = m_isPreIpo ? m_blackDealNameArray : m_broderNameArray;
    m_search.localizedType = m_localizedType;
}

// Swaps the records that later searches use. The seats and suggestions already showing are kept
// until the next search.
void QVBrokerMonitorVC::setIsPreIpo(bool on)
{
    m_isPreIpo = on;
    m_styleVC->setIsPreIpo(on);
    m_search.records = m_isPreIpo ? m_blackDealNameArray : m_broderNameArray;
}

// Returns null for a row outside the list as well as for a row without a cell, so callers have to
// test the result.
QVMonitorCell* QVBrokerMonitorVC::seatCellAt(int row) const
{
    if (row < 0 || row >= m_seatModel->rowCount())
        return nullptr;
    return qobject_cast<QVMonitorCell*>(m_firSeatsTab->indexWidget(m_seatModel->index(row, 0)));
}

void QVBrokerMonitorVC::reloadSeats()
{
    // Removing rows moves the current index, which would call selectSeat and could send a request
    // for a seat in the middle of the rebuild.
    const QSignalBlocker block(m_firSeatsTab->selectionModel());
    // Without this reset, choosing row 0 of the new list after row 0 of the old one would look
    // like no change to selectSeat, and no request would go out.
    m_selectRow = -1;
    m_seatModel->removeRows(0, m_seatModel->rowCount());
    m_seatModel->setRowCount(int(m_seatsArray.size()));
    for (int r = 0; r < m_seatsArray.size(); ++r) {
        auto* cell = new QVMonitorCell;
        // A null record still gets a row, with empty text, so that row r of the table remains
        // entry r of m_seatsArray.
        cell->setTexts(m_seatsArray[r] ? QString::fromStdString(m_seatsArray[r]->code()) : QString(), QString());
        cell->setIsHover(true);
        m_firSeatsTab->setIndexWidget(m_seatModel->index(r, 0), cell);
    }
    m_firSeatsTab->viewport()->update();
}

// Accepts -1 and rows that no longer exist, so selectSeat can pass the old and new row without
// testing them.
void QVBrokerMonitorVC::paintSeatRow(int row, bool chosen)
{
    if (row < 0 || row >= m_seatModel->rowCount())
        return;
    if (QVTableRowView* view = m_firSeatsTab->rowViewAtRow(row, true)) {
        view->setDefBgColor(chosen ? kMonitorChosen : kMonitorTab);
        view->setIsChoosed(chosen);
    }
}

// Moves the highlight and asks where the new seat stands. The early return for an unchanged row
// keeps a second call for the same seat from sending a second request; -1 clears the highlight and
// sends nothing.
void QVBrokerMonitorVC::selectSeat(int row)
{
    if (row == m_selectRow)
        return;
    paintSeatRow(m_selectRow, false);
    paintSeatRow(row, true);
    m_selectRow = row;
    if (row >= 0 && row < m_seatModel->rowCount())
        m_firSeatsTab->scrollTo(m_seatModel->index(row, 0));
    m_firSeatsTab->viewport()->update();
    if (row >= 0 && row < m_seatsArray.size() && m_seatsArray[row])
        reqBrokerMonitorInfo(QString::fromStdString(m_seatsArray[row]->code()));
}

void QVBrokerMonitorVC::setSeaIdent(const QString& text)
{
    // Comes before the test for empty text, so an empty text still brings the supervision tab
    // forward.
    selectTab(0);
    if (text.isEmpty())
        return;
    loadBroderName();
    m_search.identifier = kSearchTag;
    // setText does not emit textEdited, so filling the field this way neither runs
    // controlTextDidChange nor opens the suggestion list.
    m_firStyleTxt->setText(text);
    const QList<BrokerSearch::Record> found = m_search.find(text, kMaxIdentResults);
    // With no match, the seats and both lists of the previous broker are emptied so they are not
    // shown beside the new search text. The counts are then set from the empty lists.
    if (found.isEmpty()) {
        m_seatsArray.clear();
        reloadSeats();
        m_firBuyTab->setRows({});
        m_sirSellTab->setRows({});
        setListCounts();
        return;
    }
    m_search.dataArray = found;
    m_search.identifier = kSearchTag;
    // Picks the first result by the same path as a click in the suggestion list, which also fills
    // the seat list and chooses a seat.
    setSeatData(0);
}

void QVBrokerMonitorVC::setSelectSeatsRow(const QString& seat)
{
    for (int r = 0; r < m_seatsArray.size(); ++r) {
        if (m_seatsArray[r] && QString::fromStdString(m_seatsArray[r]->code()) == seat) {
            // Changing the current index normally reaches selectSeat through currentRowChanged,
            // and the direct call below then returns at once. The direct call matters when the
            // index was already current and no signal is emitted. The first match ends the loop,
            // so a duplicate number further down is not reached.
            m_firSeatsTab->selectionModel()->setCurrentIndex(m_seatModel->index(r, 0),
                                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            selectSeat(r);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Where the seat stands

void QVBrokerMonitorVC::reqBrokerMonitorInfo(const QString& seat)
{
    HqPublicQueryBrokerRequest request;
    request.set_brokercode(seat.toStdString());
    request.set_level("30");
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // The observer is registered before the request is sent, so that the answer finds it in place.
    // The notification name is made from the prefix and the request number.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { tradingBrokerCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRequest));
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    ++m_requestsSent;
    // The request id is generated for this object; applyAnswer later checks the id of the answer
    // against the same object.
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kRequest, &request, CommonTools::generalRequestID(this));
}

// An answer that has a non-zero response code, or whose payload is not the expected message type,
// is dropped, and the lists keep their previous rows.
void QVBrokerMonitorVC::tradingBrokerCallback(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response || response->responsecode() != 0)
        return;
    HqPublicQueryBrokerResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    applyAnswer(QString::fromStdString(response->requestid()), answer);
}

void QVBrokerMonitorVC::applyAnswer(const QString& requestId, const HqPublicQueryBrokerResponse& answer)
{
    // The notification is named after the request type alone, so an answer to another object's
    // request of that type can arrive here too. The id check keeps it out of these lists.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    // One generic lambda converts both the bid and the offer list to PlaceRow entries, then passes
    // them through placeRows before display.
    const auto rowsOf = [](const auto& list) {
        QList<qv::BrokerPanel::PlaceRow> rows;
        for (const auto& vo : list)
            rows << qv::BrokerPanel::PlaceRow{QString::fromStdString(vo.level()), QString::fromStdString(vo.securitycode()),
                                              QString::fromStdString(vo.price()), QString::fromStdString(vo.name()),
                                              QString::fromStdString(vo.datatype())};
        return qv::BrokerPanel::placeRows(rows);
    };
    m_firBuyTab->setRows(rowsOf(answer.biddata()));
    m_sirSellTab->setRows(rowsOf(answer.offerdata()));
    m_updateTimeLbl->setText(qv::BrokerPanel::supervisionTime(QString::fromStdString(answer.date())));
    // Must follow both setRows calls, because the counts are read back from the lists.
    setListCounts();
}

// The counts are the rows the lists hold after placeRows: a bid list of 12 rows reads as its title
// followed by (12).
void QVBrokerMonitorVC::setListCounts()
{
    m_buyNumTxt->setText(QStringLiteral("%1(%2)").arg(QVLocalizedString("经纪买盘")).arg(m_firBuyTab->rows().size()));
    m_sellNumTxt->setText(QStringLiteral("%1(%2)").arg(QVLocalizedString("经纪卖盘")).arg(m_sirSellTab->rows().size()));
}

void QVBrokerMonitorVC::upDateFirStyleAction()
{
    // Presses within the delay move the request to 0.4 s after the last one.
    m_timer->start();
}

void QVBrokerMonitorVC::clickBroMonitorCellRow(int row, bool isBuy)
{
    const QList<qv::BrokerPanel::PlaceRow>& rows = (isBuy ? m_firBuyTab : m_sirSellTab)->rows();
    // Rows without a security code cannot be opened and ignore the click.
    if (row < 0 || row >= rows.size() || rows[row].securityCode.isEmpty())
        return;
    const QVStockItem stock = QVStockItem::itemWithCode(rows[row].securityCode, rows[row].name, rows[row].dataType);
    // The hook is optional; while none is installed a click has no effect.
    if (QVBrokerMonitorServices::current().openStockFromMonitor)
        QVBrokerMonitorServices::current().openStockFromMonitor(stock);
}

// ---------------------------------------------------------------------------------------------
// Suggestions

void QVBrokerMonitorVC::watchField(QLineEdit* field)
{
    field->installEventFilter(this);
    // textEdited is emitted for the user's edits only, not for setText. Writing a corrected or
    // picked text into a field therefore does not start another search.
    connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
}

// Gives null for an unknown tag; setSeatData then drops the pick.
QLineEdit* QVBrokerMonitorVC::fieldOfTag(int tag) const
{
    switch (tag) {
    case kSearchTag:
        return m_firStyleTxt;
    case QVBrokerMonitorStyleVC::kBrokerNameTag:
        return m_styleVC->brokersTxt();
    case QVBrokerMonitorStyleVC::kFirstSeatTag:
        return m_styleVC->firSeatNoTxt();
    case QVBrokerMonitorStyleVC::kSecondSeatTag:
        return m_styleVC->secSeatNoTxt();
    default:
        return nullptr;
    }
}

// Made on first use, and made again if the earlier list was destroyed, since the QPointer is null
// then.
QVMonitorPopVC* QVBrokerMonitorVC::monitorPopVC()
{
    if (!m_monitorPopVC) {
        m_monitorPopVC = new QVMonitorPopVC;
        m_monitorPopVC->setDelegate(this);
        m_monitorPopVC->setLocalizedType(QVClientConfig::shareClientConfig().localizedType());
    }
    return m_monitorPopVC;
}

// Built on demand and not in the constructor, so window() is the window the page sits in at the
// first use.
QVPopWindow* QVBrokerMonitorVC::popWindow()
{
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(0, 0, 200, 4 * 24), window());
        m_popWindow->setPopDelegate(this);
        m_popWindow->setContentView(monitorPopVC());
    }
    return m_popWindow;
}

bool QVBrokerMonitorVC::isPopUpShown() const
{
    return m_popWindow && m_popWindow->isOpen() && m_popWindow->isVisible();
}

void QVBrokerMonitorVC::controlTextDidChange(QLineEdit* field)
{
    // A field without the property would yield 0, the same as kSearchTag, and be treated as the
    // search field. Each watched field therefore needs its own tag.
    const int tag = field->property("tag").toInt();
    loadBroderName();
    m_search.localizedType = m_localizedType;
    // The search returns the text the field may keep, which can be shorter than what was typed. It
    // is written back only when it differs, as setText moves the cursor to the end.
    const QString text = m_search.textChanged(tag, field->text());
    if (text != field->text())
        field->setText(text); // the seat fields keep digits only, at most four
    QVMonitorPopVC* list = monitorPopVC();
    list->setIsNumStr(m_search.isNumStr);
    list->setIdentifier(QString::number(tag));
    list->setDataArray(m_search.dataArray);
    // The pop-up is sized and placed before it opens, so it does not appear first at the place of
    // the field used before.
    PopWindow(field, 4, BrokerSearch::widthFactor(tag));
    if (m_search.isOpen())
        popWindow()->popUpWindow();
    else
        popWindow()->popDownWindow();
}

void QVBrokerMonitorVC::PopWindow(QLineEdit* field, int heightFactor, double widthFactor)
{
    QVPopWindow* pop = popWindow();
    // With the search field 24 high, a factor of 4 gives a list 96 high. The width is the larger
    // of the scaled field width and what the list needs at that height.
    const int height = heightFactor * field->height();
    // A long broker name widens the pop-up rather than being cut.
    const QSize size(std::max(int(widthFactor * field->width()), monitorPopVC()->fittingWidth(height)), height);
    pop->resize(size);
    monitorPopVC()->resize(size);
    pop->setContentView(monitorPopVC());
    // The point is converted to global coordinates because the pop-up is a window of its own and
    // not laid out inside this page.
    pop->setFrameTopLeftPoint(field->mapToGlobal(QPoint(0, field->height())));
}

void QVBrokerMonitorVC::doCommand(QLineEdit* field, int key)
{
    Q_UNUSED(field);
    // With the list closed, these keys have only their usual effect in the field.
    if (!isPopUpShown())
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The list keeps its own chosen row, so it is copied into m_search before each key is
        // worked out, and the result of Up or Down is written back. Without the first copy a move
        // would start from an outdated row.
        m_search.selectRow = monitorPopVC()->selectRow();
        if (const std::optional<int> row = m_search.returnRow())
            selectedRowCell(*row);
        break;
    case Qt::Key_Up:
        m_search.selectRow = monitorPopVC()->selectRow();
        m_search.moveUp();
        monitorPopVC()->setSelectRow(m_search.selectRow);
        break;
    case Qt::Key_Down:
        m_search.selectRow = monitorPopVC()->selectRow();
        m_search.moveDown();
        monitorPopVC()->setSelectRow(m_search.selectRow);
        break;
    default:
        break;
    }
}

void QVBrokerMonitorVC::selectedRowCell(int row)
{
    // The pick is applied before the pop-up closes. The list calls this as its delegate, and
    // doCommand calls it for Return.
    setSeatData(row);
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

// Applies a row of m_search.dataArray to the field named by m_search.identifier. A row that gives
// no pick, or a tag without a field, changes nothing.
void QVBrokerMonitorVC::setSeatData(int row)
{
    const int tag = m_search.identifier;
    QLineEdit* field = fieldOfTag(tag);
    const std::optional<BrokerSearch::Pick> pick = m_search.pick(row, field ? field->text() : QString());
    if (!pick || !field)
        return;
    if (tag == kSearchTag) {
        field->setText(pick->fieldText);
        m_seatsArray = pick->seatList;
        // The table must be rebuilt from the new m_seatsArray before a seat is selected, because
        // the selection needs model indexes of the new rows. Selecting the seat is also what sends
        // the request.
        reloadSeats();
        setSelectSeatsRow(pick->selectedSeat);
    } else {
        m_styleVC->setFieldFromPick(tag, pick->fieldText, pick->brokerCode);
    }
}

void QVBrokerMonitorVC::showTabHoverLine(QPushButton* tab)
{
    if (!tab) {
        if (m_tabHoverLine)
            m_tabHoverLine->hide();
        return;
    }
    if (!m_tabHoverLine) {
        m_tabHoverLine = new QWidget(tab);
        m_tabHoverLine->setObjectName(QStringLiteral("tabHoverLine"));
        m_tabHoverLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The tab buttons are styled by sheets, which a child's palette would not outlast.
        m_tabHoverLine->setAttribute(Qt::WA_StyledBackground);
        m_tabHoverLine->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(kTabHoverLine.name()));
    }
    // One line widget serves both tabs and moves to the one under the pointer. setParent hides a
    // widget, so show() below is needed after each move.
    if (m_tabHoverLine->parentWidget() != tab)
        m_tabHoverLine->setParent(tab);
    // The buttons are 31 high, so the line is drawn at y = 30, directly above the page's own line
    // at y = 31.
    m_tabHoverLine->setGeometry(0, tab->height() - 1, tab->width(), 1);
    m_tabHoverLine->show();
    m_tabHoverLine->raise();
}

// The base class returns false, so watched events still reach their widget. For the four list keys
// this means the list acts first and the field afterwards.
bool QVBrokerMonitorVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_firBtn || watched == m_secBtn) {
        if (event->type() == QEvent::Enter)
            showTabHoverLine(static_cast<QPushButton*>(watched));
        else if (event->type() == QEvent::Leave)
            showTabHoverLine(nullptr);
        else if (event->type() == QEvent::Resize && m_tabHoverLine && m_tabHoverLine->parentWidget() == watched
                 && m_tabHoverLine->isVisible())
            showTabHoverLine(static_cast<QPushButton*>(watched));
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down)
                doCommand(field, key);
            // The field still performs the key its usual way.
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Look

void QVBrokerMonitorVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kMonitorPage);
    // At y = 31, the last row of the tab bar. The buttons are one point shorter than the bar and
    // leave it uncovered.
    p.fillRect(QRect(0, kTabBarHeight - 1, width(), 1), kMonitorLine);
    if (m_selectTab == 0 && m_firStyleView) {
        // The lines around the seat list.
        const QRect seats = m_firStyleView->geometry().translated(m_bgView->pos());
        p.fillRect(QRect(seats.left() + kSeatListWidth, seats.top(), 1, seats.height()), kMonitorLine);
        const int right = kSeatListWidth + 1, area = seats.width() - right;
        p.fillRect(QRect(seats.left() + right, seats.top() + 36, area, 1), kMonitorLine);
        p.fillRect(QRect(seats.left() + right + area / 2, seats.top() + 36, 1, seats.height() - 36), kMonitorLine);
    }
}

// Places everything by hand, from the top down. At 520 x 338 the content is 520 x 306, right is
// 151, area is 369 and half is 184.
void QVBrokerMonitorVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_firBtn->setGeometry(0, 0, 90, kTabBarHeight - 1);
    m_secBtn->setGeometry(90, 0, 90, kTabBarHeight - 1);
    m_bgView->setGeometry(0, kTabBarHeight, width(), height() - kTabBarHeight);
    const QRect content(QPoint(0, 0), m_bgView->size());
    m_firStyleView->setGeometry(content);
    m_styleVC->setGeometry(content);
    m_firStyleTxt->setGeometry(8, 8, kSeatListWidth - 16, 24);
    m_seatnoTit->setGeometry(8, 38, kSeatListWidth - 16, 20);
    m_firSeatsTab->setGeometry(0, 60, kSeatListWidth, std::max(0, content.height() - 60));
    const int right = kSeatListWidth + 1;
    const int area = content.width() - right;
    m_upDateTimeTit->setGeometry(right + 10, 8, 60, 24);
    m_updateTimeLbl->setGeometry(right + 70, 8, area - 110, 24);
    m_upDateBtn->setGeometry(content.width() - 30, 10, 20, 20);
    const int half = area / 2;
    m_buyNumTxt->setGeometry(right + 8, 38, half - 8, 20);
    m_sellNumTxt->setGeometry(right + half + 9, 38, half - 9, 20);
    // The height is held at 0 or more, so a very low window gives empty lists and not negative
    // sizes.
    const int listTop = 60, listHeight = std::max(0, content.height() - listTop);
    m_firBuyTab->setGeometry(right, listTop, half, listHeight);
    // Starts one point after the bid list to leave a gap for a divider: at full size the bid list
    // covers x = 151 to 334, and this one starts at 336 and is 184 wide.
    m_sirSellTab->setGeometry(right + half + 1, listTop, area - half - 1, listHeight);
}

// ---------------------------------------------------------------------------------------------

QVBrokerMonitorWC::QVBrokerMonitorWC(QWidget* parent) : QVDragWindow(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QVBrokerMonitorWC"));
    // Closing only hides the window, so the page keeps its search, its seats and the chosen tab
    // for the next time it is shown.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QVLocalizedString("经纪监察"));
    m_vc = new QVBrokerMonitorVC(this);
    // The size is fixed and equals that of the page, so the page is placed once here and needs no
    // layout.
    setFixedSize(QVBrokerMonitorVC::kWidth, QVBrokerMonitorVC::kHeight);
    m_vc->setGeometry(0, 0, QVBrokerMonitorVC::kWidth, QVBrokerMonitorVC::kHeight);
}
