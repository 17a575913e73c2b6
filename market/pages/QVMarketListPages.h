#pragma once

#include "ui/marketlist/QVBaseMarketListVC.h"

#include <QPointer>

class QVMarketListPage;

// The market page that handles double clicks on a sector list (all three sector lists call it).
class QVMarketSectionEventDelegate {
public:
    virtual ~QVMarketSectionEventDelegate() = default;
    virtual void tableViewDoubleClickEventWithVc(QVMarketListPage* list, const QVBaseMarketListModel::Row& row,
                                                 bool isSecond) = 0;
};

// What the ten list pages of the market home pages share: rows cannot be dragged, moved or
// resized columns are saved at once, the appearance skeleton (right-hand panel on, Hong Kong
// banner rule on the Hong Kong pages, the selection republished, the grid focused, a page tail),
// and the reaction to a change of the quote permissions of the page's market.
class QVMarketListPage : public QVBaseMarketListVC {
    Q_OBJECT
public:
    enum class Market { HK, US, HS };
    // Permission bits a page reacts to (0: the base list's own reaction).
    static constexpr int kHkLevelBit = 1;
    static constexpr int kUsShownBit = 2;
    static constexpr int kUsLevelBit = 4;
    static constexpr int kUsOvernightBit = 256;

    QVMarketListPage(Market market, QWidget* parent = nullptr, std::unique_ptr<QVBaseMarketListModel> model = nullptr);

    Market market() const { return m_market; }
    // Called once by the market page right after creation (list type, first state, banners).
    virtual void viewDidLoad();
    void viewDidAppear() override;
    void hqPermissionSwitch(int mask) override;

    // Sorting from outside: "ASC" for direction -1, "DESC" for any other value.
    virtual void reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType);
    static QString sortOrderForDirection(int direction);

    bool tableGridCanMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex) override;

    void setEventDelegate(QVMarketSectionEventDelegate* delegate) { m_eventDelegate = delegate; }
    QVMarketSectionEventDelegate* eventDelegate() const { return m_eventDelegate; }
    int appearances() const { return m_appearances; }

protected:
    // Bits of the notification's mask this page reacts to; 0 keeps the base behaviour.
    virtual int permissionBits() const { return 0; }
    // The page's own steps at the end of its appearance.
    virtual void appearTail() {}
    // The not-permitted half of the US banner rule, run once when a US page loads.
    void showUsBannerIfNotPermitted();

private:
    Market m_market;
    QVMarketSectionEventDelegate* m_eventDelegate = nullptr;
    int m_appearances = 0;
};

// ---- The three stock list pages

class QVSubHKStockVC : public QVMarketListPage {
    Q_OBJECT
public:
    explicit QVSubHKStockVC(QWidget* parent = nullptr) : QVMarketListPage(Market::HK, parent) {}
    void reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType) override;

protected:
    int permissionBits() const override { return kHkLevelBit; }
};

class QVSubUSStockVC : public QVMarketListPage {
    Q_OBJECT
public:
    explicit QVSubUSStockVC(QWidget* parent = nullptr) : QVMarketListPage(Market::US, parent) {}
    void viewDidLoad() override;
    void reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType) override;
    void reloadTableListBySorted();
    // The ETF category last chosen in the ETF menu (nothing: all ETFs).
    Row etfItem() const { return m_etfItem; }
    void setEtfItem(const Row& item) { m_etfItem = item; }
    // The ETF menu's entry: tag 0 is all ETFs ("ETF", data type "0"); any other tag is a category
    // whose code is the tag in decimal, data type "1" for a multiple of 100 and "2" otherwise.
    static Row etfItemForTag(qint64 tag, const QString& title);

protected:
    int permissionBits() const override { return kUsShownBit; }
    void appearTail() override;

private:
    Row m_etfItem;
};

class QVSubHSStockVC : public QVMarketListPage {
    Q_OBJECT
public:
    explicit QVSubHSStockVC(QWidget* parent = nullptr) : QVMarketListPage(Market::HS, parent) {}
    void reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType) override;
    void reloadTableListBySorted();

protected:
    void appearTail() override;
};

// ---- Sector lists: the first level lists a market's indexes or boards, the second the
// constituents of one; one instance serves all sector tabs of its market page.

class QVSectionListPage : public QVMarketListPage {
    Q_OBJECT
public:
    using QVMarketListPage::QVMarketListPage;
    void viewDidLoad() override;

    Row indexItem() const { return m_indexItem; }
    Row industryItem() const { return m_industryItem; }
    Row conceptItem() const { return m_conceptItem; }
    // Chooses an index, industry or concept (what each market page does is in its class).
    virtual void setIndexItem(const Row& item);
    virtual void setIndustryItem(const Row& item);
    virtual void setConceptItem(const Row& item);
    // The item of the kind the list type names (index, industry, concept); null for other types.
    Row itemOfListType(qint64 listType) const;
    // Leaves the kind's board: its item keeps its name and data type but loses its code (the
    // first level of that kind); the new item, or null when the kind has none.
    Row clearItemCodeOfListType(qint64 listType);
    // The category's reset name: "行业" for industries, "概念" for concepts.
    static QString kindLabel(qint64 listType);

    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType) override;
    // The double-click steps on a row index (tests call it without a mouse).
    void doubleClickRow(qint64 row);

protected:
    enum class Step { Full, MarkOnly, NoRequest };
    void chooseItem(Row& slot, const Row& item, Step step);
    static bool sameCode(const Row& current, const Row& item);
    static bool isIndustryType(qint64 listType);
    static bool isConceptType(qint64 listType);

    Row m_indexItem;
    Row m_industryItem;
    Row m_conceptItem;
};

class QVHKSectionList : public QVSectionListPage {
    Q_OBJECT
public:
    explicit QVHKSectionList(QWidget* parent = nullptr) : QVSectionListPage(Market::HK, parent) {}
    void viewDidLoad() override;

protected:
    int permissionBits() const override { return kHkLevelBit; }
};

class QVUSSectionList : public QVSectionListPage {
    Q_OBJECT
public:
    explicit QVUSSectionList(QWidget* parent = nullptr) : QVSectionListPage(Market::US, parent) {}
    void viewDidLoad() override;
    // Marking only: the US page empties the rows and asks for the list itself.
    void setIndexItem(const Row& item) override;
    // Keeps a kind's item without touching the list (the US page shows it when the kind's tab is
    // selected; the list may be showing another kind meanwhile).
    void storeItemOfListType(qint64 listType, const Row& item)
    {
        if (listType == 2011)
            m_indexItem = item;
        else if (isIndustryType(listType))
            m_industryItem = item;
        else if (isConceptType(listType))
            m_conceptItem = item;
    }

protected:
    int permissionBits() const override { return kUsShownBit; }
    void appearTail() override;
};

class QVHSSectionList : public QVSectionListPage {
    Q_OBJECT
public:
    explicit QVHSSectionList(QWidget* parent = nullptr) : QVSectionListPage(Market::HS, parent) {}
    void setIndexItem(const Row&) override {}
    // Without a request: the A-share page sets the second item and asks for the list.
    void setIndustryItem(const Row& item) override;
    void setConceptItem(const Row& item) override;
    // Keeps only the list type, and only 3008 or 3009.
    void reloadDataSortedBy(const QString& sortKey, int direction, qint64 listType) override;
    // The A-share page's way back drops the kind's item.
    void clearItemOfListType(qint64 listType);

protected:
    void appearTail() override;
};

// ---- Margin-financing and overnight lists

// The Hong Kong and US margin lists, filtered by a margin category: "0" financed and lendable,
// "1" financed only, "2" lendable only.
class QVMarginListPage : public QVMarketListPage {
    Q_OBJECT
public:
    using QVMarketListPage::QVMarketListPage;
    Row selectItem() const { return m_selectItem; }
    void setSelectItem(const Row& item);
    // The drop-down's entries: code and label key.
    struct Category {
        const char* code;
        const char* label;
    };
    static QList<Category> categories();

protected:
    Row m_selectItem;
};

class QVFinancingStocksVc : public QVMarginListPage {
    Q_OBJECT
public:
    explicit QVFinancingStocksVc(QWidget* parent = nullptr) : QVMarginListPage(Market::HK, parent) {}
    void viewDidLoad() override;

protected:
    int permissionBits() const override { return kHkLevelBit; }
};

class QVUSFinancingStocksVc : public QVMarginListPage {
    Q_OBJECT
public:
    explicit QVUSFinancingStocksVc(QWidget* parent = nullptr) : QVMarginListPage(Market::US, parent) {}
    void viewDidLoad() override;

protected:
    int permissionBits() const override { return kUsShownBit; }
    void appearTail() override;
};

class QVHSFinancingStocksVc : public QVMarketListPage {
    Q_OBJECT
public:
    explicit QVHSFinancingStocksVc(QWidget* parent = nullptr) : QVMarketListPage(Market::HS, parent) {}
    void viewDidLoad() override;
};

class QVUSOverNightTradeVC : public QVMarketListPage {
    Q_OBJECT
public:
    explicit QVUSOverNightTradeVC(QWidget* parent = nullptr) : QVMarketListPage(Market::US, parent) {}
    void viewDidLoad() override;

protected:
    // The shared permission-change test for US stocks: shown, level and overnight.
    int permissionBits() const override { return kUsShownBit | kUsLevelBit | kUsOvernightBit; }
    void appearTail() override;
};
