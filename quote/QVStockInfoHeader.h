#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "net/http/WebJumpTools.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class HoverButton;
class QMenu;
class QPushButton;
class QVBaseView;
class QVButton;
class QVLabel;
class QVStockItem;
class QVStockModel;
class QVTipsButton;
class StockRemindSign;
struct QVNotification;

// The strip at the top of the single-stock page's information column: code and name (or the
// user's remark name) with the tag row, last price with its arrow, change and change percent,
// trading status and quote time with its zone, and on the right the watchlist, alert, remark,
// fast buy / sell and configuration buttons. The page owns it and feeds it every snapshot of the
// base-quote table; the header asks on its own whether the user has an alert on the security
// (request 107) and the basic quote that feeds the tags (request 31). Main thread only.
class QVStockInfoHeader : public QWidget, public ChartViewDataRequestHandelDelegate, public WebJumpVCDelegate {
    Q_OBJECT
public:
    // The tags, in row order.
    enum Tag { FinanceTag = 0, ShortSellTag, UsOverNightTag, TongTag, JingTag, PtpTag, DelayTag, TagCount };
    static constexpr int kHeight = 85;
    static constexpr int kAlertSignRequest = 107;
    static inline const QString KStockRemarkChangedNotification = QStringLiteral("KStockRemarkChangedNotification");
    static inline const QString KStockWarningPushNotification = QStringLiteral("KStockWarningPushNotification");
    static inline const QString KQVNotificationQueryOptionalGroupSuccess =
        QStringLiteral("KQVNotificationQueryOptionalGroupSuccess");
    static inline const QString KQVNotificationHqPermissionSwitch = QStringLiteral("KQVNotificationHqPermissionSwitch");
    static inline const QString KQVWhiteListQueryInnerTestNotification =
        QStringLiteral("KQVWhiteListQueryInnerTestNotification");
    // The path of the partner broker's margin page on its public site.
    static inline const QString kMarginPagePath = QStringLiteral("/margin-financing");

    // A header set up for use; reveal: the user's remark name replaces the security's name.
    static std::unique_ptr<QVStockInfoHeader> stockInfoHeaderView(bool reveal, QWidget* parent = nullptr);
    explicit QVStockInfoHeader(QWidget* parent = nullptr);
    ~QVStockInfoHeader() override;

    // Shows a snapshot. The page calls it with (true, false) when it first shows a security and
    // then with the flags of every base-quote refresh; the same object may come again updated.
    void refreshData(const std::shared_ptr<QVStockModel>& model, bool isPush, bool isAutoRefresh);
    void setRevealStockRemarkName(bool reveal);
    bool revealStockRemarkName() const { return m_revealStockRemarkName; }

    void setClickPriceBlock(std::function<void()> block) { m_clickPriceBlock = std::move(block); }
    void setClickBuySellBlock(std::function<void(const QVStockItem&, bool isBuy)> block)
    {
        m_clickBuySellBlock = std::move(block);
    }
    void setConfigBlock(std::function<void()> block) { m_configBlock = std::move(block); }

    // ---- State for the page and tests ----
    const std::shared_ptr<QVStockModel>& stockEntity() const { return m_stockEntity; }
    const QVStockItem* stockItem() const { return m_stockItem.get(); }
    bool isAlreadyQuery() const { return m_isAlreadyQuery; }
    bool isAlreadyQueryWarngingSign() const { return m_isAlreadyQueryWarngingSign; }
    QVLabel* lblCodeName() const { return m_lblCodeName; }
    QVLabel* lblPrice() const { return m_lblPrice; }
    QVLabel* lblZd() const { return m_lblZd; }
    QVLabel* lblStatus() const { return m_lblStatus; }
    QVLabel* lblTime() const { return m_lblTime; }
    HoverButton* btnZx() const { return m_btnZx; }
    QVTipsButton* stockWarningBtn() const { return m_stockWarningBtn; }
    QVTipsButton* stockRemarkBtn() const { return m_stockRemarkBtn; }
    QPushButton* fastBuyBtn() const { return m_fastBuyBtn; }
    QPushButton* fastSellBtn() const { return m_fastSellBtn; }
    QVButton* configBtn() const { return m_configBtn; }
    QVTipsButton* tagButton(Tag tag) const { return m_tags[size_t(tag)]; }
    // The visible tags, in row order.
    QList<Tag> visibleTags() const;
    int btnZxRightMargin() const { return m_btnZxRightMargin; }
    int stockWarningRightMargin() const { return m_stockWarningRightMargin; }
    int stockRemarkRightMargin() const { return m_stockRemarkRightMargin; }
    ChartVIewDataRequestHandel* reqHandle() const { return m_reqHandle.get(); }
    // The name of the alert button's image and whether the watchlist button shows "in watchlist".
    QString stockWarningImageName() const;
    bool zxShowsExisting() const { return m_zxExisting; }
    // How many basic quotes and alert signs were asked (tests).
    int tagQueryCount() const { return m_tagQueryCount; }
    int warningQueryCount() const { return m_warningQueryCount; }
    // How many times the code and name were fitted into their row, and the controls placed
    // (tests): a refresh that changes neither the name, the row nor a width does neither.
    int codeNameFitCount() const { return m_codeNameFitCount; }
    int buttonLayoutCount() const { return m_buttonLayoutCount; }

    // ---- Rules, as class operations ----
    // Price, change and change-percent texts of a snapshot.
    struct PriceTexts {
        QString price, change, percent;
        int sign = 0; // of the change: 1, -1 or 0
    };
    static PriceTexts priceTexts(const QVStockModel& model, qint64 marketType, qint64 stockType);
    static QString timeZoneWord(qint64 marketType, qint64 stockType);
    static QString codeNameText(const QVStockModel& model, bool revealRemark, qint64 marketType, qint64 stockType);
    // The watchlist pop-up's entries for a code: "删除自选" alone, or "添加自选" and the custom
    // groups that do not hold the code (names given in the manager's order with their holding).
    struct GroupEntry {
        QString name;
        bool holdsCode = false;
    };
    static QStringList optionalMenu(bool isOptional, const QList<GroupEntry>& customGroups);
    // The tag row: label width and the tags' frames for a header width.
    struct RowLayout {
        QRect label;
        std::array<QRect, TagCount> tags{};
    };
    static RowLayout layoutRow(int headerWidth, const QRect& labelFrame, double textWidth,
                               const std::array<bool, TagCount>& visible);
    // The tips and visibility of the five quote-fed tags from a basic-quote answer; false when
    // the answer changes nothing (a Hong Kong or A-share answer without flags).
    struct TagConfig {
        std::array<bool, TagCount> visible{};
        std::array<QString, TagCount> tips;
        std::array<QSizeF, TagCount> tipSizes{};
        std::array<bool, TagCount> tipSet{};
    };
    static bool configTips(const QVStockModel& snapshot, const HqBasicDataVo& answer, qint64 marketType,
                           TagConfig* out);

    // ---- Actions (controls, notifications, answers) ----
    void addStockAction();
    void fastDealAction(bool isBuy);
    void stockWarningBtnClick();
    void configAction();
    void checkOutFinancingState();
    void hiddenAllTipsBtn();
    void queryStockWarningState();
    void shortSellBtnClickEvent(QVTipsButton* sender);
    void clickPTPAction();
    void clickUSOverNightFlagAction();
    void clickDelayAction();
    void pbSignGetCallback(const QVNotification& notification);
    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& data) override;
    void webJumpSucess(const QJsonObject& reply) override;
    void webJumpFailureURL(const QString& url) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();
    void setupAllAllTipsBtn();
    void observe();
    void layoutButtons();
    static int fastButtonWidth(const QPushButton* button);
    int fastButtonsWidth() const;
    void updateHeaderInfoWith(const QVStockModel& model, bool codeChanged, bool isAutoRefresh);
    void judgePriceLabelAndZdLabelColor(const QVStockModel& model, int sign);
    void _updateTradeStatus();
    void _updateStockCodeName();
    void _layoutCodeNameLabel();
    void _queryStockRemarkName();
    void _updateStockWarningBtnState();
    void _updateFastTradeBtnState();
    void updateZXBtnState();
    void _updateLocalStateIcon();
    void configTipsBtnWithVo(const HqBasicDataVo& answer);
    void applyWarningSign();
    void openPage(const QString& address) const;
    QVStockItem snapshotIdentity() const;

    std::shared_ptr<QVStockModel> m_stockEntity;
    std::unique_ptr<QVStockItem> m_stockItem;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_revealStockRemarkName = false;
    bool m_remarkObserved = false;
    bool m_isAlreadyQuery = false;
    bool m_isAlreadyQueryWarngingSign = false;
    QList<std::pair<QString, QString>> m_warningSigns; // code, sign
    QSize m_currentSize;
    bool m_zxExisting = false;
    bool m_warnSet = false;
    int m_tagQueryCount = 0;
    int m_warningQueryCount = 0;
    int m_codeNameFitCount = 0;
    int m_buttonLayoutCount = 0;

    // What the code and name row and the controls were last laid out for.
    struct CodeNameFitKey {
        QString full, shown;
        QFont font;
        int rowWidth = 0;
        QRect frame;
        std::array<bool, TagCount> visible{};
        bool operator==(const CodeNameFitKey&) const = default;
    };
    std::optional<CodeNameFitKey> m_codeNameFit;
    struct ButtonLayoutKey {
        QSize size;
        int zxMargin = 0, warningMargin = 0, remarkMargin = 0;
        int priceWidth = 0, statusWidth = 0;
        bool operator==(const ButtonLayoutKey&) const = default;
    };
    std::optional<ButtonLayoutKey> m_buttonLayout;

    QVLabel* m_lblCodeName = nullptr;
    QString m_codeName; // the code and name as a whole, before any cut
    QVLabel* m_lblPrice = nullptr;
    QVLabel* m_lblZd = nullptr;
    QVLabel* m_lblStatus = nullptr;
    QVLabel* m_lblTime = nullptr;
    HoverButton* m_btnZx = nullptr;
    QVTipsButton* m_stockWarningBtn = nullptr;
    QVTipsButton* m_stockRemarkBtn = nullptr;
    QPushButton* m_fastBuyBtn = nullptr;
    QPushButton* m_fastSellBtn = nullptr;
    QVButton* m_configBtn = nullptr;
    QVBaseView* m_line = nullptr;
    std::array<QVTipsButton*, TagCount> m_tags{};
    int m_btnZxRightMargin = 8;
    int m_stockWarningRightMargin = 4;
    int m_stockRemarkRightMargin = 52;

    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    std::unique_ptr<WebJumpTools> m_webJump;
    QPointer<QMenu> m_groupMenu;

    std::function<void()> m_clickPriceBlock;
    std::function<void(const QVStockItem&, bool)> m_clickBuySellBlock;
    std::function<void()> m_configBlock;
};
