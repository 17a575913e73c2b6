#pragma once

#include "data/security/QVStockItem.h"
#include "ui/controls/QVTabView.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HoverButton;
class QVAffiliatedETFVC;
class QVInvestmentNotesVC;
class QVMaketEmptyVc;
class QVRelatedETFCompositedVC;
class QVTipsButton;
class StockNewsView;
class QVFuturesTableController;
class QVFastUSOptionsVC;
class QVFastWarrantVC;
struct QVNotification;

// The information strip at the bottom of the stock page: a 30-point row of tabs chosen by the
// security's market and type (news, announcements, research, ETF lists, and the tabs of other
// screens), a fold button at its left and an "F10" button at its right, and the selected tab's
// content below, made on first use and kept. The page drives it with refresh() on every change of
// security and on its 3-second tick; it asks the quote server whether related funds exist
// (10153) when the security changes, for Hong Kong and US securities.
class QVStockFast : public QWidget, public QVTabViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTabRowHeight = 30;
    static inline const QString kInfoBarStateKey = QStringLiteral("QVStockInfoBarState");

    explicit QVStockFast(QWidget* parent = nullptr);
    ~QVStockFast() override;

    void refresh(const QVStockItem* stock, bool refreshWhenCodeChaged);
    void BMPRefresh();
    void updateInfoBarState();
    void setSelectedType(qint64 type);
    // The chart menu's "新建笔记": the notes tab is shown (the strip unfolds) with a new note.
    // Nothing for a security whose strip has no notes tab.
    void createInvestNewNotes();
    qint64 selectedType() const { return m_selectedType; }
    bool isExpanded() const { return m_expended; }
    const QVStockItem& stockItem() const { return m_stockItem; }
    const QVStockItem& relatedStock() const { return m_relatedStock; }
    void setRelatedStock(const QVStockItem& stock) { m_relatedStock = stock; }
    void setShouldResetTab(bool on) { m_shouldResetTab = on; }
    void setRelatedFutures(const QVStockItem& stock, bool support);
    const std::optional<QStringList>& etfMarketTypes() const { return m_etfMarketTypes; }
    QList<qint64> types() const;

    // Host callbacks: (expanded, user-initiated); a tab changed; a security chosen in the strip (a
    // double-clicked warrant or option row, a clicked stock tag of a note; unset: it opens on the
    // stock page through the shell).
    std::function<void(bool, bool)> expandBlock;
    std::function<void()> tabChangedBlock;
    std::function<void(const QVStockItem&)> warrantDoubleClickBlock;

    // The fold button's action, the F10 button's action.
    void btnExpandAction();
    void F10Action();

    void tabViewDidSelectIndex(QVTabView* view, int index) override;

    QVTabView* tabMenu() const { return m_tabMenu; }
    QWidget* tabBgView() const { return m_tabBg; }
    QWidget* contentBgView() const { return m_contentBg; }
    HoverButton* f10Button() const { return m_f10Button; }
    QVTipsButton* expandButton() const { return m_expandButton; }
    StockNewsView* newsView(qint64 type) const;
    QVAffiliatedETFVC* relatedETFVc() const { return m_relatedETFVc.get(); }
    QVRelatedETFCompositedVC* relatedNewETFVc() const { return m_relatedNewETFVc.get(); }
    QVInvestmentNotesVC* notesVc() const { return m_notesVc.get(); }
    QVFastWarrantVC* warrantVc() const { return m_warrantVc.get(); }
    QVFastUSOptionsVC* usOptionsVc() const { return m_usOptionsVc.get(); }
    // The related-futures tab's page while the user lacks the quote permission of the futures'
    // market (made on first need).
    QVMaketEmptyVc* futuresEmptyVc() const { return m_futuresEmptyVc.get(); }
    QWidget* relatedFuturesVc() const;
    QWidget* contentOf(qint64 type) const;
    int etfChecks() const { return m_etfChecks; }
    int rebuilds() const { return m_rebuilds; }
    // The tab titles' size and the room around each: 12 points and 30 where the row holds them,
    // else less room, then smaller steps, so every title stays whole left of the F10 button.
    struct TabFit {
        double pointSize = 12;
        int padding = 30;
        bool operator==(const TabFit&) const = default;
    };
    TabFit tabFit() const { return m_tabFit; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpUI();
    void applySkin();
    void _layoutUI();
    QStringList tabTitles() const;
    TabFit fitTabs(const QStringList& titles, int width) const;
    int tabMenuWidth() const;
    void _updateMenuSelectedState();
    void _refreshData(bool clean);
    void refreshRelatedFutures(bool clean);
    // The futures quote permission of the related futures' market (Hong Kong, US, Singapore).
    bool relatedFuturesPermitted() const;
    QWidget* relatedFuturesContent();
    void _expandBottom(bool expanded, bool userAction);
    QWidget* contentViewWithTapType(qint64 type);
    void frameContent(QWidget* view, qint64 type);
    void reqCheckRelatedETf();
    void checkRelatedEtfCallback(const QVNotification& n);
    void dataCollectAction();
    void openChosenSecurity(const QVStockItem& stock);

    QVStockItem m_stockItem;
    bool m_hasStock = false;
    QVStockItem m_relatedStock;
    QVStockItem m_relatedFuStock;
    QString m_relatedFuturesCode;
    std::unique_ptr<QVFuturesTableController> m_relatedFuturesVc;
    std::unique_ptr<QVMaketEmptyVc> m_futuresEmptyVc;
    std::unique_ptr<QVFastUSOptionsVC> m_usOptionsVc;
    std::unique_ptr<QVFastWarrantVC> m_warrantVc; // the related warrants tab (3), made on first use
    bool m_supportRelatedFuturesList = false;
    bool m_shouldResetTab = false;
    bool m_expended = false;
    qint64 m_selectedType = 0;
    std::optional<QStringList> m_etfMarketTypes;
    QString m_etfRequestId;

    QWidget* m_tabBg = nullptr;
    QWidget* m_contentBg = nullptr;
    QVTipsButton* m_expandButton = nullptr;
    QVTabView* m_tabMenu = nullptr;
    HoverButton* m_f10Button = nullptr;
    QWidget* m_f10Line = nullptr;
    QSize m_lastSize;
    std::unique_ptr<StockNewsView> m_news[3];
    std::unique_ptr<QVAffiliatedETFVC> m_relatedETFVc;
    std::unique_ptr<QVRelatedETFCompositedVC> m_relatedNewETFVc;
    std::unique_ptr<QVInvestmentNotesVC> m_notesVc; // the notes tab (4), made on first use
    int m_etfChecks = 0;
    int m_rebuilds = 0;
    TabFit m_tabFit;
};
