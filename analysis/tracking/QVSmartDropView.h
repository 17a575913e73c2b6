#pragma once

#include "data/security/QVMarketGlobalInfo.h"
#include "data/security/QVStockItem.h"
#include "market/home/QVShowView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <limits>
#include <optional>

class QAction;
class QMenu;
class QVButton;
class QVSmartDropView;

// What the all-market tab hears of one market's drop-down. Both optional.
class QVSmartDropViewDelegate {
public:
    virtual ~QVSmartDropViewDelegate() = default;
    // The title was clicked, or a board was picked (which clicks the title first).
    virtual void dropViewClickEventWithDropView(QVSmartDropView* view) { (void)view; }
    // A scope was chosen in the menu or restored; `stock` is none for the whole market.
    virtual void dropViewSelectStockWithDropView(QVSmartDropView* view, bool isSeleAll,
                                                 const std::optional<QVStockItem>& stock)
    {
        (void)view, (void)isSeleAll, (void)stock;
    }
};

// One market's name in the all-market tab's bar: a title button that makes the market the
// tracked one and a triangle that opens a two-level menu (the whole market, one index, one
// industry or one concept board, the boards as name grids). It keeps its own choice, reports
// every choice to its delegate and can restore a saved one. The menu and both grids are built
// once, on first use, and reused. `tag` holds the tab's market index. Main thread.
class QVSmartDropView : public QVBaseView, public QVShowViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static inline const QString kTitleKey = QStringLiteral("kTitleKey");
    static inline const QString kIdKey = QStringLiteral("kIdKey");
    static inline const QString kHasSubMenuKey = QStringLiteral("kHasSubMenuKey");
    static inline const QString kIdAll = QStringLiteral("kIdKey_All");
    static inline const QString kIdIndex = QStringLiteral("kIdKey_Index");
    static inline const QString kIdIndustry = QStringLiteral("kIdKey_Industry");
    static inline const QString kIdConcept = QStringLiteral("kIdKey_Concept");
    static constexpr int kMaxTitleWidth = 80;
    static constexpr int kInitialTitleWidth = 40;

    static QVSmartDropView* smartDropViewWithMarketType(qint64 marketType, const QString& defaultTitle = QString(),
                                                        QWidget* parent = nullptr);
    QVSmartDropView(qint64 marketType, const QString& defaultTitle, QWidget* parent = nullptr);
    ~QVSmartDropView() override;

    void setDelegate(QVSmartDropViewDelegate* delegate) { m_delegate = delegate; }
    QVSmartDropViewDelegate* delegate() const { return m_delegate.get(); }

    bool isSelect() const { return m_isSelect; }
    void setIsSelect(bool on);
    bool isSelectAll() const { return m_isSelectAll; }
    void setIsSelectAll(bool on) { m_isSelectAll = on; }
    const std::optional<QVStockItem>& selectItem() const { return m_selectItem; }
    qint64 marketType() const { return m_marketType; }
    const QString& defaultTitle() const { return m_defaultTitle; }
    QVButton* titleBtn() const { return m_titleBtn; }
    QVButton* triangleBtn() const { return m_triangleBtn; }
    int titleWidth() const { return m_titleWidth; }
    // The width the title and the triangle need.
    QSize sizeHint() const override;

    // Restores a saved choice (an index, industry or concept board); other securities change
    // only selectItem and report nothing.
    void updateSelectStockWithStock(const std::optional<QVStockItem>& stock);
    qint64 getFirstIndexWithMenuItemId(const QString& itemId);
    // Shows the whole market (title, "全部" marked, no chosen item) without reporting it.
    void showWholeMarket();

    // The first-level items: title, id and whether a submenu opens (none for other markets).
    const QVariantList& firstMenuInfoArray();
    QMenu* dropMenu();
    bool hasMenu() const { return m_dropMenu != nullptr; }
    QAction* currentSelectItem() const { return m_currentSelectItem; }
    qint64 currentSelectIndex() const { return m_currentSelectIndex; }
    // The first-level action at a position (after the menu is built).
    QAction* firstLevelItem(int position) const { return m_firstItems.value(position); }
    QMenu* indexMenu() const { return m_indexMenu; }
    const QList<QVStockItem>& indexItemArray() const { return m_indexItemArray; }
    QVShowView* industryShowView() const { return m_industryShowView; }
    QVShowView* conceptShowView() const { return m_conceptShowView; }
    const std::optional<QVStockItem>& indexStockItem() const { return m_indexStockItem; }

    // Actions (the buttons and the menu call them; tests too).
    void titleBtnClick();
    void triangleBtnClick();
    // Gives a board grid built empty the board list that has arrived since.
    void refillEmptyBoardGrids();
    void firstMenuItemClickEvent(QAction* item);
    void secondIndexItemClickEvent(QAction* item);
    void showViewDidSelectItem(QVShowView* view, const std::shared_ptr<QVStockModel>& item) override;

    // How the menu is shown (tests replace the pop-up).
    std::function<void(QMenu* menu, const QPoint& globalPos)> menuPopper;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void caculateWtitleWidth();
    void layoutButtons();
    void setTitle(const QString& title);
    void markCurrent(QAction* item);

    qv::ThemeColor m_textNormalColor, m_textSelectColor, m_bgColor;
    bool m_isSelect = false;
    bool m_isSelectAll = true;
    qint64 m_marketType = 0;
    std::optional<QVStockItem> m_selectItem;
    qv::WeakDelegate<QVSmartDropViewDelegate> m_delegate;
    QVMarketGlobalInfo m_globalInfo;
    QVButton* m_titleBtn = nullptr;
    QString m_defaultTitle;
    QVButton* m_triangleBtn = nullptr;
    QMenu* m_dropMenu = nullptr;
    std::optional<QVariantList> m_firstMenuInfoArray;
    QList<QVStockItem> m_indexItemArray;
    std::optional<QVStockItem> m_indexStockItem, m_industryStockItem, m_conceptStockItem;
    QVShowView* m_industryShowView = nullptr;
    QVShowView* m_conceptShowView = nullptr;
    QMenu* m_indexMenu = nullptr;
    QList<QAction*> m_firstItems;
    qint64 m_currentSelectIndex = 0;
    QPointer<QAction> m_currentSelectItem;
    int m_titleWidth = kInitialTitleWidth;
};
