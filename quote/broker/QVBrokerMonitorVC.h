#pragma once

#include "quote/broker/QVMonitorPopVC.h"
#include "quote/model/BrokerSearch.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/windows/QVDragWindow.h"

#include <QPointer>
#include <QWidget>

class HqPublicQueryBrokerResponse;
class QLabel;
class QTimer;
class QVBroMonitorCell;
struct QVNotification;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QVAlertRowColorTbView;
class QVBrokerMonitorStyleVC;
class QVMonitorCell;

// The broker monitor (the content of the "经纪监察" window): two tabs chosen by the buttons at its
// top. The supervision tab holds the broker search field and the seat list of the chosen broker;
// choosing a seat asks where it stands now in the broker queues (request 10051: the bid and the
// offer list, a row click opens the security on the stock tab). The style tab is the
// monitor-style page. While the user types in a broker field (the search field, the
// style form's broker name and seat fields) a suggestion list drops down under it; Up and Down
// move in it, Return or a click picks.
class QVBrokerMonitorVC : public QWidget, public MonitorDelegate, public QVPopWindowDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 338;
    static constexpr int kTabBarHeight = 32;
    static constexpr int kSearchTag = 0;
    static constexpr int kMaxIdentResults = 10;

    explicit QVBrokerMonitorVC(QWidget* parent = nullptr);
    ~QVBrokerMonitorVC() override;

    // ---- Entry points of the dialog router ----
    void setIsPreIpo(bool on);
    bool isPreIpo() const { return m_isPreIpo; }
    // Shows the supervision tab and, for a non-empty text, finds the broker (at most 10
    // results) and picks the first as from the search field.
    void setSeaIdent(const QString& text);
    // Selects the first seat of the seat list with that number.
    void setSelectSeatsRow(const QString& seat);

    // ---- Tabs ----
    // 0 supervision, 1 style settings; choosing the tab shown changes nothing.
    void selectTab(int tab);
    int selectedTab() const { return m_selectTab; }
    QPushButton* firBtn() const { return m_firBtn; }
    QPushButton* secBtn() const { return m_secBtn; }
    // The 1-point line under the tab button the pointer is over; null until first hovered.
    QWidget* tabHoverLine() const { return m_tabHoverLine; }
    QVBrokerMonitorStyleVC* styleVC() const { return m_styleVC; }
    QWidget* firStyleView() const { return m_firStyleView; }

    // ---- Supervision tab ----
    QLineEdit* firStyleTxt() const { return m_firStyleTxt; }
    QVAlertRowColorTbView* firSeatsTab() const { return m_firSeatsTab; }
    const QList<BrokerSearch::Record>& seatsArray() const { return m_seatsArray; }
    int selectRow() const { return m_selectRow; }
    QVMonitorCell* seatCellAt(int row) const;

    // ---- Where the chosen seat stands (request 10051) ----
    static constexpr int kRequest = 10051;
    static constexpr int kRefreshDelayMs = 400;
    QVBroMonitorCell* firBuyTab() const { return m_firBuyTab; }
    QVBroMonitorCell* sirSellTab() const { return m_sirSellTab; }
    QLabel* buyNumTxt() const { return m_buyNumTxt; }
    QLabel* sellNumTxt() const { return m_sellNumTxt; }
    QLabel* updateTimeLbl() const { return m_updateTimeLbl; }
    QPushButton* upDateBtn() const { return m_upDateBtn; }
    void reqBrokerMonitorInfo(const QString& seat);
    void applyAnswer(const QString& requestId, const HqPublicQueryBrokerResponse& answer);
    // The refresh button: one request for the chosen seat 0.4 s after the last press.
    void upDateFirStyleAction();
    // A row of the bid (true) or offer list opens its security on the stock tab.
    void clickBroMonitorCellRow(int row, bool isBuy);
    int requestsSent() const { return m_requestsSent; }

    // ---- Suggestions ----
    BrokerSearch& search() { return m_search; }
    QVMonitorPopVC* monitorPopVC();
    QVPopWindow* popWindow();
    bool isPopUpShown() const;
    // Takes the broker-name tables of the client configuration again (when empty).
    void loadBroderName();
    // A text change in a field (its tag: 0 search, 1 broker name, 2 and 3 seat fields).
    void controlTextDidChange(QLineEdit* field);
    // Return / Up / Down in a field; the field goes on to handle the key its usual way.
    void doCommand(QLineEdit* field, int key);
    // Sizes the pop-up (heightFactor field heights, widthFactor field widths) and puts its
    // top-left corner at the field's bottom-left corner.
    void PopWindow(QLineEdit* field, int heightFactor, double widthFactor);
    void setSeatData(int row);
    void selectedRowCell(int row) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void showTabHoverLine(QPushButton* tab);
    void watchField(QLineEdit* field);
    QLineEdit* fieldOfTag(int tag) const;
    void reloadSeats();
    void selectSeat(int row);
    void paintSeatRow(int row, bool chosen);
    const QVTradeBrokers::Table& table() const;

    bool m_isPreIpo = false;
    int m_selectTab = -1;
    int m_selectRow = -1;
    qint64 m_localizedType = 0;
    QVTradeBrokers::Table m_broderNameDict, m_blackDealNameDict;
    QList<BrokerSearch::Record> m_broderNameArray, m_blackDealNameArray;
    QList<BrokerSearch::Record> m_seatsArray;
    BrokerSearch m_search;

    QPushButton* m_firBtn = nullptr;
    QPushButton* m_secBtn = nullptr;
    QWidget* m_tabHoverLine = nullptr;
    QWidget* m_bgView = nullptr;
    QWidget* m_firStyleView = nullptr;
    QLineEdit* m_firStyleTxt = nullptr;
    QLabel* m_seatnoTit = nullptr;
    QVAlertRowColorTbView* m_firSeatsTab = nullptr;
    QStandardItemModel* m_seatModel = nullptr;
    QVBroMonitorCell* m_firBuyTab = nullptr;
    QVBroMonitorCell* m_sirSellTab = nullptr;
    QLabel* m_buyNumTxt = nullptr;
    QLabel* m_sellNumTxt = nullptr;
    QLabel* m_upDateTimeTit = nullptr;
    QLabel* m_updateTimeLbl = nullptr;
    QPushButton* m_upDateBtn = nullptr;
    QTimer* m_timer = nullptr;
    int m_requestsSent = 0;
    void tradingBrokerCallback(const QVNotification& n);
    void setListCounts();
    QVBrokerMonitorStyleVC* m_styleVC = nullptr;
    QPointer<QVMonitorPopVC> m_monitorPopVC;
    QPointer<QVPopWindow> m_popWindow;
};

// The "经纪监察" window: a draggable tool window of 520 x 338 holding the monitor, closable, kept
// when closed (the dialog router makes it once per login).
class QVBrokerMonitorWC : public QVDragWindow {
    Q_OBJECT
public:
    explicit QVBrokerMonitorWC(QWidget* parent = nullptr);
    QVBrokerMonitorVC* broMonitorVC() const { return m_vc; }

private:
    QVBrokerMonitorVC* m_vc = nullptr;
};
