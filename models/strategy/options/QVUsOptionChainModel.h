// The data side of the US option chain view: the underlying, the conditions its host sets, the
// expiry list and each expiry's strikes, the contract legs shown and their quotes, and the
// requests that keep them current. The chain has no timer and no pushes of its own: the host
// sets the underlying and calls refreshAction on its periodic refresh; the view hands it the
// visible rows and is told when to reload through the View hooks. Main thread only.
#pragma once

#include "models/analysis/options/QVOptionChainModels.h"
#include "models/analysis/options/QVOptionChainRules.h"
#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/security/QVStockItem.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class QVStrategyReqHandler;
class QVUsOptionChainModel;

// What the chain tells its host; every operation optional.
class QVUsOptionChainVcDelegate {
public:
    virtual ~QVUsOptionChainVcDelegate() = default;
    // Total strike rows over all expiries, once, on the first refresh that finds all loaded.
    virtual void updateRequstDataCountLabelWithCount(qint64 /*count*/) {}
    virtual void optionTableVcSelectChangeWithOptionStock(const std::shared_ptr<QVOptionsModel>& /*leg*/) {}
    virtual void optionChainVcDidSelectExpireDate(QVUsOptionChainModel*, const QString& /*expireDate*/) {}
    virtual void optionChainVcDidSelectStrikeCount(QVUsOptionChainModel*, qint64 /*count*/) {}
    // The chain view's reports (the view is the sender).
    virtual void listVcDidClickRightItem(const QString& /*itemTitle*/) {}
    virtual void showOptionCaculatorWithOptionStock(const std::shared_ptr<QVStockModel>& /*contract*/) {}
    virtual void optionChainVcMoreBtnClick(QObject* /*chain*/) {}
    virtual void optionChainVcAnalyzeBtnClick(QObject* /*chain*/) {}
    // The picked legs in pick order, or none with the flag set when a fifth was refused.
    virtual void optionChainVcDidSelectOptionsToCaculate(QObject* /*chain*/,
                                                         const std::optional<QList<std::shared_ptr<QVOptionsModel>>>& /*legs*/,
                                                         bool /*isMoreThanMaxCount*/)
    {
    }
};

class QVUsOptionChainModel : public QObject,
                             public QVStrategyReqHandlerDelegate,
                             public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kUsOptionMarket = 2;
    static constexpr int kUsOptionStockType = 800;

    // A row the view shows: the section (the expiry's index in list mode, 0 in tag mode) and row.
    struct IndexPath {
        qint64 section = 0;
        qint64 row = 0;
    };
    // What the chain asks of its view (all optional).
    struct View {
        std::function<QList<IndexPath>()> visibleIndexPaths; // the strike table's visible rows, in order
        std::function<void()> reloadData;
        std::function<void(const QStringList& titles)> setTagTitles; // the expiry tag bar's items
        std::function<void(qint64 index)> selectTag;
        // The call table (the put table when puts only) marks a row of section 0 selected; scroll:
        // bring it to the middle (the at-the-money selection, not the default one).
        std::function<void(qint64 row, bool scroll)> selectRow;
        // The contract held across a rebuild, on its own side (put: the put table) at a row of a
        // section, brought to the middle.
        std::function<void(qint64 section, qint64 row, bool put)> selectContractRow;
        std::function<void(bool delayed)> showDelayStrip;
    };

    explicit QVUsOptionChainModel(quint64 source = 0, QObject* parent = nullptr);
    ~QVUsOptionChainModel() override;

    // ---- seams ----
    void setView(View view) { m_view = std::move(view); }
    // The request handlers (made on first use with this chain as delegate when not set).
    void setRequestHandle(QVStrategyReqHandler* handler);
    void setStockReqHandle(ChartVIewDataRequestHandel* handler);
    QVStrategyReqHandler* requestHandle();
    ChartVIewDataRequestHandel* stockReqHandle();
    // The current moment of the server clock (by default the terminal's server-synced clock); the
    // expiry test compares with its date in New York.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The market tests of CommonTools for market 2, type 800 (replaceable in tests).
    struct MarketTests {
        std::function<bool(int openType)> shouldReload;
        std::function<bool(qint64 mask)> shouldRefreshPermission;
        std::function<bool()> isDelay;
    };
    void setMarketTests(MarketTests tests) { m_tests = std::move(tests); }
    // Where the chain's requests go (by default the two handlers above); tests record them.
    struct Requests {
        std::function<void(const QVStockItem& underlying, const ExpireDateVO* expiry)> optionList;
        std::function<void(const QString& codes)> optionDetail;
        std::function<void(const QString& code, const QString& dataType)> baseStockInfo;
    };
    void setRequests(Requests requests) { m_requests = std::move(requests); }

    // ---- host operations ----
    quint64 source() const { return m_source; }
    void setSource(quint64 source) { m_source = source; }
    const std::optional<QVStockItem>& selectItem() const { return m_selectItem; }
    void setSelectItem(const QVStockItem& underlying);
    QString lastPrice() const { return m_lastPrice; }
    void setLastPrice(const QString& price) { m_lastPrice = price; }
    quint64 listType() const { return m_listType; }
    void setListType(quint64 type);
    quint64 callOrPutType() const { return m_callOrPutType; }
    void setCallOrPutType(quint64 type);
    quint64 priceType() const { return m_priceType; }
    void setPriceType(quint64 type);
    bool forbidRequest() const { return m_forbidRequest; }
    void setForbidRequest(bool forbid) { m_forbidRequest = forbid; }
    QVUsOptionChainVcDelegate* delegate() const { return m_delegate; }
    void setDelegate(QVUsOptionChainVcDelegate* delegate) { m_delegate = delegate; }

    void configSaveDataWithExpireDate(const QString& date, const QString& strikeCount);
    void selectDateWithDateStr(const QString& date);
    // Marks the first tag selected (without loading it) and picks the 4-strike choice.
    void resetConditions();
    void refreshAction();
    void cleanData();
    void reloadData();
    void optionStateChangedEvent();
    // The strike-count selector's report (the choice in force is ignored).
    void selectStrikeCount(const QVOptionsStrikeCountModel& choice);
    // The count in force before any choice: the selector's first one, taken silently (no filtering
    // yet, no report); a count already chosen or restored stays.
    void adoptInitialStrikeCount(const QVOptionsStrikeCountModel& shown)
    {
        if (!m_countModel)
            m_countModel = shown;
    }
    // The expiry tag bar's report.
    void selectExpireDateAtIndex(qint64 index);

    // Requests (also used by the view).
    void requestDueDate();
    void requestOptionDataWithDateModel(const std::shared_ptr<QVOptionDateModel>& date);
    void requestParentStockBaseInfoData();
    void refreshVisibleDetailData();

    // View lifecycle: observers of market opening and permission switches live in between.
    void viewWillAppear();
    void viewDidDisappear();
    void handleMarketOpenType(int openType);
    void handleHqPermissionSwitch(qint64 mask);

    // ---- state ----
    const QList<std::shared_ptr<QVOptionDateModel>>& expireDateArr() const { return m_expireDateArr; }
    const QHash<QString, std::shared_ptr<QVOptionDateModel>>& dateDictM() const { return m_dateDictM; }
    const QHash<QString, std::shared_ptr<QVOptionsModel>>& dataMap() const { return m_dataMap; }
    std::shared_ptr<QVOptionDateModel> selDateModel() const { return m_selDateModel; }
    const std::optional<QVOptionsStrikeCountModel>& countModel() const { return m_countModel; }
    std::shared_ptr<QVOptionsModel> selectOption() const { return m_selectOption; }
    // The contract selected in the view; another contract than the one held lets the hold go.
    void setSelectOption(std::shared_ptr<QVOptionsModel> leg);
    // A contract to come back to (the page was made anew): until another contract is selected,
    // the chain's own selections (the expiry it opens on, its row after the answers) choose it
    // wherever its side shows it, and its expiry before the saved one. Empty lets the hold go.
    void holdContract(const QString& code, const QString& expireDate);
    QString heldContract() const { return m_heldCode; }
    QString externalDateStr() const { return m_externalDateStr; }
    QString saveExpireDate() const { return m_saveExpireDate; }
    QString saveStrikeCount() const { return m_saveStrikeCount; }
    bool hadAllOptionsLoaded() const { return m_hadAllOptionsLoaded; }
    bool hadReqDetail() const { return m_hadReqDetail; }
    bool isScrolling() const { return m_isScrolling; }
    void setIsScrolling(bool scrolling) { m_isScrolling = scrolling; }
    QHash<QString, std::shared_ptr<QVOptionsModel>>& cacuDataMap() { return m_cacuDataMap; }
    QList<std::shared_ptr<QVOptionsModel>>& cacuDataMrr() { return m_cacuDataMrr; }
    bool delayStripShown() const { return m_delayShown; }

    QVOptionChainRules::Conditions conditions() const;

    // ---- rules shared with the view ----
    // "expireDate_expirationType_settlementDateType_optionCategory".
    static QString expiryKey(const ExpireDateVO& expiry);
    // The tag and section caption: the date in slashes, the series marker, the days left and the
    // settlement or special suffix.
    static QString expiryCaption(const ExpireDateVO& expiry, qint64 leftDays);
    // Whether an expiry date ("yyyy-MM-dd" or "yyyy/MM/dd") lies before the New York date of a
    // moment; an unreadable date counts as expired.
    static bool isExpired(const QString& expireDate, const QDateTime& now);
    bool firstExpiryExpired() const;
    // YES when a row of the expiry holds a picked leg.
    static bool sectionHasSelectedPrice(const QVOptionDateModel& date);
    // Applies the at-the-money selection to an expiry.
    void selectOptionWithDateModel(const std::shared_ptr<QVOptionDateModel>& date);

    // ---- answers ----
    void strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2& data,
                                      bool isReqExpire) override;
    void strategyReqDidRecvOptionDetail(QVStrategyReqHandler*, const QList<UsOptionVO>& list) override;
    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& quote) override;

private:
    void conditionsChange(bool refresh);
    void handleOptionsDataWithData(const UsOptionChainBaseFrameVOV2& data);
    void handleSaveExpireDate();
    void handleDefaultSelect();
    void selectLeg(const std::shared_ptr<QVOptionsModel>& leg);
    // Selects the held contract when the expiry (section `section` of the view) shows it.
    bool selectHeldIn(const std::shared_ptr<QVOptionDateModel>& date, qint64 section);
    void reloadView();
    void updateDelayStrip();
    QDateTime now() const;

    quint64 m_source = 0;
    std::optional<QVStockItem> m_selectItem;
    QString m_lastPrice;
    quint64 m_listType = 0;
    quint64 m_callOrPutType = 0;
    quint64 m_priceType = 0;
    bool m_forbidRequest = false;
    QVUsOptionChainVcDelegate* m_delegate = nullptr;
    QVStrategyReqHandler* m_requestHandle = nullptr;
    std::unique_ptr<QVStrategyReqHandler> m_ownRequestHandle;
    ChartVIewDataRequestHandel* m_stockReqHandle = nullptr;
    std::unique_ptr<ChartVIewDataRequestHandel> m_ownStockReqHandle;
    QList<std::shared_ptr<QVOptionDateModel>> m_expireDateArr;
    bool m_hasExpiryList = false;
    QHash<QString, std::shared_ptr<QVOptionDateModel>> m_dateDictM;
    QHash<QString, std::shared_ptr<QVOptionsModel>> m_dataMap;
    std::shared_ptr<QVOptionDateModel> m_selDateModel;
    std::optional<QVOptionsStrikeCountModel> m_countModel;
    std::shared_ptr<QVOptionsModel> m_selectOption;
    QString m_externalDateStr, m_saveExpireDate, m_saveStrikeCount;
    QString m_heldCode, m_heldExpiry;
    bool m_hadAllOptionsLoaded = false;
    bool m_hadReqDetail = false;
    bool m_isScrolling = false;
    QHash<QString, std::shared_ptr<QVOptionsModel>> m_cacuDataMap;
    QList<std::shared_ptr<QVOptionsModel>> m_cacuDataMrr;
    bool m_delayShown = false;
    bool m_observing = false;
    View m_view;
    MarketTests m_tests;
    Requests m_requests;
    std::function<QDateTime()> m_clock;
};
