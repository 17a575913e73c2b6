#pragma once

#include "trade/accounts/QVUnifyPurPowerWC.h"
#include "trade/model/accounts/QVAccountInfoViewModel.h"
#include "ui/controls/QVPopWindow.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class DrawViewBgColor;
class QAbstractButton;
class QLabel;
class QMenu;
class QScrollArea;
class QVPopWindow;
class QVTipsButton;
class QVUnifyPurPowerWC;

// One figure of the account summary: the title (secondary colour) with an arrow button after it
// for net assets of a futures panel (the currency menu) and for "最大购买力" of the other panels
// (the unified buying power sign-up), and the value in the row's colour; in the fast layout a
// separator under it. Pointing at the title of "现金" (code 4) asks for the cash breakdown,
// clicking the "风险状态" value (code 12) for the risk-level page.
class QVAccountListCell : public QWidget {
    Q_OBJECT
public:
    explicit QVAccountListCell(QWidget* parent = nullptr);

    void setIsFastDeal(bool fast);
    bool isFastDeal() const { return m_isFastDeal; }
    void setTradeType(qint64 type) { m_tradeType = type; }
    void setFundInfoType(quint64 code);
    quint64 fundInfoType() const { return m_code; }
    void setTextColor(const QColor& color);
    void setFont(double size);
    void setInfoMsg(const QString& text);
    QString infoMsg() const { return m_infoMsg; }
    void setTitle(const QString& title);
    // An empty cell (past the end of the figures).
    void clear();

    QLabel* titleLabel() const { return m_title; }
    QLabel* infoLabel() const { return m_info; }
    QAbstractButton* powerBtn() const { return m_powerBtn; }
    bool powerBtnShown() const;
    // The width the title, the gap and the whole figure take in the account layout (in the
    // cell's current form, or in the one asked for).
    int neededWidth() const { return neededWidth(m_compact); }
    int neededWidth(bool compact) const;
    // The compact form of a strip short of room: narrower margins and gaps, and the figure in
    // the 12-point size of the large figures.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    std::function<void(quint64 code, QWidget* sender)> mouseClickActionBlock;
    std::function<void()> safeStatusBlock;
    std::function<void(QVAccountListCell* cell, bool entering)> enableBalanceBlock;

    // The pointer entered or left the title (tests and the event filter).
    void titleHover(bool entering);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts();
    // Between the title and the figure in the account layout.
    int titleGap(bool compact) const;
    // The cell's margins and the room kept after each text, in the account layout.
    static int margin(bool compact) { return compact ? 5 : 10; }
    static int textPad(bool compact) { return compact ? 2 : 5; }
    // The figure's size in the account layout.
    double valueSize(bool compact) const;
    // The value in the info label, fitted to width.
    void showInfoIn(int width);

    bool m_isFastDeal = false;
    qint64 m_tradeType = 0;
    quint64 m_code = 0;
    QColor m_textColor;
    double m_fontSize = 12;
    bool m_compact = false;
    QString m_infoMsg;
    bool m_empty = true;
    QLabel* m_title = nullptr;
    QLabel* m_info = nullptr;
    QAbstractButton* m_powerBtn = nullptr;
};

// The cash breakdown pop-up's content: one 20-point row per currency and kind, the amount grouped
// with two decimals.
class QVDetailsInfoVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    explicit QVDetailsInfoVC(QWidget* parent = nullptr);
    void setInfoArray(const QList<std::pair<QString, QString>>& rows);
    const QList<std::pair<QString, QString>>& infoArray() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<QString, QString>> m_rows;
};

// The account summary of one trade market (0 Hong Kong, 1 A-shares, 2 US, 3 futures) in one of two
// layouts: the account layout (a header strip with market tag, account number, funds menu and
// maintenance notice; net assets and today's P/L on the left; a grid of one to four columns of
// four figures in a horizontal scroller on the right) and the fast layout (one list of every
// figure, title left and value right). It draws only: the figures come from its
// QVAccountInfoViewModel. It opens the funds pages, the currency menu of the futures account
// (which switches every futures panel), the risk-level page and the cash breakdown. While the
// account is locked every amount reads "******". Main thread only.
class QVAccountInfoVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 220;
    static constexpr int kDocumentHeight = 116;
    static constexpr double kBalanceWidth = 158; // the net-assets figure's box
    static constexpr double kBalanceHeight = 24;
    static constexpr double kDayRoom = 172;      // today's P/L and its rate, left of the figures' grid
    static constexpr int kHeaderHeight = 40;
    static constexpr int kFastTitleWidth = 115;

    static QVAccountInfoVC* createAccountBalanceWith(qint64 marketType, bool isFastDeal, qint64 tradeType,
                                                     QWidget* parent = nullptr, bool showDelBtn = false,
                                                     bool needCopyMenu = false);
    ~QVAccountInfoVC() override;

    qint64 tradeType() const { return m_tradeType; }
    qint64 marketType() const { return m_marketType; }
    // The host's trade and market type (the fast trade window gives them on every security).
    void setTradeType(qint64 tradeType);
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    // How often the host asked for a refresh (refreshData).
    int refreshCalls() const { return m_refreshCalls; }
    bool isFastDeal() const { return m_isFastDeal; }
    QVAccountInfoViewModel& infoViewModel() const { return *m_viewModel; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QString identifier() const { return m_identifier; }

    // ---- Host calls ----
    void refreshData();
    void reqAccountInfoData();
    void manualRefreshData();
    void reloadData();
    void setCurrentCashTypeTitle();
    // Whether account data of a trade market may be shown (the rule book's test unless set).
    void setGate(std::function<bool(int tradeType)> gate);
    // Whether the user reads level-1 or level-2 Hong Kong quotes (the user's unless set).
    void setCanReadLv2(std::function<bool()> canRead) { m_canReadLv2 = std::move(canRead); }

    // ---- Parts ----
    int columnCount() const { return m_columns; }
    double subScrollWidth() const { return m_columns * double(kColumnWidth); }
    // The columns as laid out: kColumnWidth each (or what the widest figure needs) where the panel
    // holds them, else narrower, down to what the widest figure needs (the grid then scrolls
    // sideways under the figures).
    QList<int> columnWidths() const { return m_columnWidths; }
    // The panel's height with every figure and today's P/L in sight: one scroll bar more while
    // the grid scrolls sideways. neededHeightChanged tells the host when it changes.
    int neededHeight() const { return m_neededHeight; }
    QList<QVAccountListCell*> cells() const { return m_cells; }
    QLabel* balanceTit() const { return m_balanceTit; }
    QLabel* balanceTxt() const { return m_balanceTxt; }
    QLabel* dayProLossTxt() const { return m_dayTxt; }
    QLabel* dayProLossRateTxt() const { return m_dayRateTxt; }
    QLabel* accountTit() const { return m_accountTit; }
    QLabel* unconvertedNoteLabel() const { return m_note; }
    QLabel* tagTit() const { return m_tagTit; }
    QAbstractButton* cashTypeSwitchBtn() const { return m_cashSwitch; }
    QAbstractButton* delBtn() const { return m_delBtn; }
    QVTipsButton* dealConfigBtn() const { return m_configBtn; }
    DrawViewBgColor* topView() const { return m_top; }
    QVUnifyPurPowerWC* unifyPurPowerWC() const { return m_riskWC; }
    QVPopWindow* popWindow() const { return m_popWindow; }
    QVDetailsInfoVC* detailsInfoVC() const { return m_details; }

    // ---- Menus and windows ----
    QMenu* moreMenu();
    void moreMenuAction(int tag);
    QMenu* cashMenu();
    void clickCashTypeAction(int tag);
    void createAccountRiskLevelWC();
    QString riskLevelAddress() const;
    void cashInfoPopWindow(QVAccountListCell* cell, double row);
    // The copy menu's module description.
    QVariantMap panelCardData() const;

signals:
    void neededHeightChanged(int height);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVAccountInfoVC(qint64 marketType, bool isFastDeal, qint64 tradeType, bool showDelBtn, bool needCopyMenu,
                    QWidget* parent);
    void initUI();
    void buildCells();
    void fillCell(QVAccountListCell* cell, int index);
    void reloadBalance();
    // The colours of the parts that fill their background, from the current skin.
    void applySkin();
    void refreshMaintenance();
    // Shows the figures wholly in the strip's view and hides those its edges would cut (they show
    // once scrolled into view).
    void showFiguresInSight();
    void layoutParts();
    void popMenu(QMenu* menu, QWidget* sender, bool shift);
    bool allowed() const;

    qint64 m_marketType;
    int m_refreshCalls = 0;
    qint64 m_tradeType;
    bool m_isFastDeal;
    bool m_showDelBtn;
    bool m_needCopyMenu;
    QString m_identifier;
    int m_columns = 1;
    QList<int> m_columnWidths;
    int m_stripViewWidth = 0; // the strip's view beside its vertical bar, when it has one
    int m_neededHeight = kHeaderHeight + kDocumentHeight;
    std::unique_ptr<QVAccountInfoViewModel> m_viewModel;
    std::function<bool()> m_canReadLv2;
    std::function<bool(int)> m_gate;
    DrawViewBgColor* m_top = nullptr;
    QLabel* m_tagTit = nullptr;
    QLabel* m_accountTit = nullptr;
    QLabel* m_maintenance = nullptr;
    QVTipsButton* m_maintenanceTip = nullptr;
    QVTipsButton* m_configBtn = nullptr;
    QAbstractButton* m_delBtn = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_document = nullptr;
    QLabel* m_balanceTit = nullptr;
    QLabel* m_balanceTxt = nullptr;
    QAbstractButton* m_cashSwitch = nullptr;
    QLabel* m_dayTit = nullptr;
    QLabel* m_dayTxt = nullptr;
    QLabel* m_dayRateTxt = nullptr;
    QVTipsButton* m_dayHelp = nullptr;
    QWidget* m_grid = nullptr;
    int m_dayGap = 15; // between today's P/L and its rate
    QWidget* m_fastLine = nullptr;
    QLabel* m_note = nullptr; // futures positions left out of the totals (fast layout)
    QList<QVAccountListCell*> m_cells;
    QPointer<QMenu> m_moreMenu;
    QPointer<QMenu> m_cashMenu;
    QPointer<QVUnifyPurPowerWC> m_riskWC;
    QPointer<QVPopWindow> m_popWindow;
    QVDetailsInfoVC* m_details = nullptr;
};
