#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QVOptionalGroupOperateModel;
class QVOptionalStocksManager;
class QVStockItem;

// The windows of the watchlist that the UI components open: the group pop-up, the rename window,
// the settings and invalid-stock windows and the two sort alerts. The watchlist's window layer
// supplies them (installWindowsFactory); without it every call does nothing, so the model runs
// headless.
class QVOptUIComponetsWindows {
public:
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    virtual ~QVOptUIComponetsWindows() = default;
    // Pop-up types: 0 add, 1 delete, 2 move, 3 copy.
    virtual void popOptionalGroupWindowWithStocks(const QList<QVStockItem>& stocks, int type, const GroupPtr& source)
    {
        (void)stocks, (void)type, (void)source;
    }
    // The same pop-up with a menu of the caller's own instead of the one built for the type.
    virtual void popOptionalGroupWindowWithMenu(const QList<QVStockItem>& stocks, int type, const QList<GroupPtr>& menu)
    {
        (void)stocks, (void)type, (void)menu;
    }
    virtual void showRenameGroupWindowWithGroup(const GroupPtr& group) { (void)group; }
    virtual void showDeleteInvalidWc() {}
    // Opens the settings window on a group, in the caller's five steps.
    virtual void showOptionalSettingWindow(const GroupPtr& group) { (void)group; }
    virtual void showCrossMarketAlert() {}
    // Types: 0 move to top, 1 move to bottom, 2 and 3 any custom reordering.
    virtual void showOptSortAlertWithType(int type, std::function<void()> callback) { (void)type, (void)callback; }
    // The settings window follows a smart-show change made elsewhere.
    virtual void smartshowStateChanged() {}
    // Logout or "close every auxiliary window": the pop-up window and the alert go.
    virtual void delllocWindows() {}
};

// The watchlist's display settings and the describer of its row menus, one per watchlist manager
// (one per login): smart display group, smart sort (market blocks by time of day), the compact
// watchlist's style, colour blocks, pre/post prices and the remark column, read once from the
// account's preferences; every writer stores its value in the same step. The windows it opens
// come from the window layer (QVOptUIComponetsWindows).
class QVOptUIComponets {
public:
    // Account preference keys.
    static inline const QString kSmartSortKey = QStringLiteral("kPreferSmartSortKey");
    static inline const QString kSmartShowGroupKey = QStringLiteral("kPreferSmartShowGroupKey");
    static inline const QString kHkShowGroupKey = QStringLiteral("kPreferSmartHKGroupKey");
    static inline const QString kUsShowGroupKey = QStringLiteral("kPreferSmartUSGroupKey");
    static inline const QString kFastSaveGroupKey = QStringLiteral("kFastOptionalSaveGroupId");
    static inline const QString kChartTypeKey = QStringLiteral("kFastOptionalChartType");
    static inline const QString kShowColorKey = QStringLiteral("kPreferFastOptionalShowColorKey");
    static inline const QString kShowPrePriceKey = QStringLiteral("kPreferFastOptionalShowPrePriceKey");
    static inline const QString kShowNoteColumnKey = QStringLiteral("kPreferShowNoteColumnKey");
    // Default-centre notifications (no object).
    static inline const QString kSmartSortChangedNotification = QStringLiteral("kQVOptionalSmartSortChangedNotification");
    static inline const QString kShowNoteChangedNotification = QStringLiteral("kQVOptShowNoteColumnStateChangedNotification");
    static inline const QString kStyleChangedNotification = QStringLiteral("kQVOptionalStyleChangedNotification");

    // Row-menu identifiers.
    static inline const QString kMenuItemAddID = QStringLiteral("kMenuItemAddID");
    static inline const QString kMenuItemDelID = QStringLiteral("kMenuItemDelID");
    static inline const QString kMenuItemDealID = QStringLiteral("kMenuItemDealID");
    static inline const QString kMenuItemMoveToFirstID = QStringLiteral("kMenuItemMoveToFirstID");
    static inline const QString kMenuItemMoveToLastID = QStringLiteral("kMenuItemMoveToLastID");
    static inline const QString kMenuItemWarmingID = QStringLiteral("kMenuItemWarmingID");
    static inline const QString kMenuItemCopyToOtherID = QStringLiteral("kMenuItemCopyToOtherID");
    static inline const QString kMenuItemMoveOutID = QStringLiteral("kMenuItemMoveOutID");
    static inline const QString kMenuItemMoveToOtherID = QStringLiteral("kMenuItemMoveToOtherID");
    static inline const QString kMenuItemViewOfferID = QStringLiteral("kMenuItemViewOfferID");
    static inline const QString kMenuItemIDMoveUp = QStringLiteral("kMenuItemIDMoveUp");
    static inline const QString kMenuItemIDMoveDown = QStringLiteral("kMenuItemIDMoveDown");
    static inline const QString kMenuItemIDSmartShow = QStringLiteral("kMenuItemIDSmartShow");
    static inline const QString kMenuItemIDSmartGroup = QStringLiteral("kMenuItemIDSmartGroup");
    static inline const QString kMenuItemIDSmartSort = QStringLiteral("kMenuItemIDSmartSort");
    static inline const QString kMenuItemIDEditorsNote = QStringLiteral("kMenuItemIDEditorsNote");
    static inline const QString kMenuSubItemIDEditorsNote = QStringLiteral("kMenuSubItemIDEditorsNote");
    static inline const QString kMenuSubItemIDShowNote = QStringLiteral("kMenuSubItemIDShowNote");
    static inline const QString kMenuItemIDLine = QStringLiteral("kMenuItemIDLine");
    // Keys of one menu entry.
    static inline const QString kIdentifierKey = QStringLiteral("identifier");
    static inline const QString kTitleKey = QStringLiteral("titleKey");
    static inline const QString kSubItemsKey = QStringLiteral("menuItemSubItems");

    // Pop-up types.
    enum PopType { kPopAdd = 0, kPopDelete = 1, kPopMove = 2, kPopCopy = 3 };

    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    using Groups = QList<GroupPtr>;

    // The manager supplies the system groups the Hong Kong and US ids fall back to.
    explicit QVOptUIComponets(QVOptionalStocksManager* manager = nullptr);
    ~QVOptUIComponets();

    // ---- Display preferences ----
    bool needSmartSort() const { return m_needSmartSort; }
    // Stores the switch, posts kSmartSortChangedNotification when it changed.
    void setNeedSmartSort(bool on);
    // Flips and stores; posts kSmartSortChangedNotification.
    void changeSmartSortState();
    // Whether a watchlist view opens on the group of the current period.
    bool needSmartShowGroup = true;
    // Flips and stores "kPreferSmartShowGroupKey"; posts nothing.
    void changeSmartGroupState();
    void setSmartShowGroup(bool on);
    bool showNoteColumn = false;
    // Flips and stores; posts kShowNoteChangedNotification.
    void changeShowNoteState();
    bool showBgColor = true;
    bool showPrePrice = true;
    // Compact watchlist style: 0 rows with the intraday chart, 1 plain list.
    uint currentStyle = 0;
    QString hkShowGroupId;
    QString usShowGroupId;
    QString fastOptSaveGroupId;
    // Store a field together with its preference (the settings window posts the notifications).
    void setHkShowGroupId(const QString& id);
    void setUsShowGroupId(const QString& id);
    void setCurrentStyle(uint style);
    void setShowBgColor(bool on);
    void setShowPrePrice(bool on);

    void readFastOptionalPreference();
    void saveFastOptionalPreference() const;

    // True while the server clock's hour and minute lie between 08:00 and 18:30, both included.
    static bool isHKMarketTradeTime();
    // Tests fix the time of day (minutes after midnight, UTC+8); empty: the server clock.
    static void setTimeOfDayForTesting(std::function<int()> minutes);

    // ---- Row menus ----
    // The 13 base entries by identifier: {"identifier", "titleKey"[, "menuItemSubItems"]}.
    static QVariantMap baseMenuInfo();
    // The base entries and the remark entry: source type 0 "编辑备注" alone, any other "备注"
    // with "编辑备注" and "列表显示备注".
    static QVariantMap getMenuInfoWithSourceType(uint sourceType);

    // ---- Group pop-up lists ----
    // The entries a pop-up of the type lists for the securities: add: a whole-watchlist entry
    // "添加自选" and the own groups lacking one of them; delete: "删除自选" and the own groups holding
    // one of them; move and copy: the own groups lacking one of them. Unknown types: nothing.
    Groups configGroupData(int type, const QList<QVStockItem>& stocks) const;
    // The groups, in order, that lack at least one of the securities.
    static Groups _getExistGroupsWithGroups(const Groups& groups, const QList<QVStockItem>& stocks);
    // An add pop-up that lists every own group: the whole-watchlist entry "添加自选", then the
    // groups in their order, a group just made (matched by name) put first.
    static Groups everyGroupAddMenu(const Groups& groups, const GroupPtr& newGroup);

    // ---- Windows ----
    QVOptUIComponetsWindows& windows();
    void popOptionalGroupWindowWithStocks(const QList<QVStockItem>& stocks, int type, const GroupPtr& source);
    void showRenameGroupWindowWithGroup(const GroupPtr& group);
    void showDeleteInvalidWc();
    void showCrossMarketAlert();
    void showOptSortAlertWithType(int type, std::function<void()> callback);
    void showOptionalSettingWindow(const GroupPtr& group);
    void smartshowStateChanged();
    void delllocWindows();
    // The window layer installs its maker once (the application shell); null restores the
    // headless stand-in. Components made later use it.
    using WindowsFactory = std::function<std::unique_ptr<QVOptUIComponetsWindows>(QVOptUIComponets&)>;
    static void installWindowsFactory(WindowsFactory factory);
    static bool windowsFactoryInstalled();

    QVOptionalStocksManager* manager() const { return m_manager; }

private:
    QVOptionalStocksManager* m_manager = nullptr;
    bool m_needSmartSort = true;
    std::unique_ptr<QVOptUIComponetsWindows> m_windows;
};
