#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "market/model/QVRelevanceMatrixModel.h"
#include "ui/search/QVStockSearchVc.h"

#include <QColor>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class ChartVIewDataRequestHandel;
class QMimeData;
class QScrollArea;
class QVRelevanceTableCell;

// The correlation matrix of the correlation card: up to ten securities as rows and columns, the
// coefficient of every pair over the card's period, coloured by strength, with an add row and an
// add column while there is room. It asks for each security's daily K-lines itself (request
// 10120, through its own chart request handler): when the card sets the period (all securities)
// and on the card's periodic refresh (only those still without data), never on its own answers.
// Clicking a coefficient selects the pair and hands it to the owner. The user edits the list in
// place: the search box over the add row or column appends, over a header replaces; a delete
// button shows over a hovered header; headers and rows are dragged to reorder. Every edit and
// selection change goes through the edit callback. The card owns the matrix.
class QVRelevanceGridVC : public QWidget,
                          public ChartViewDataRequestHandelDelegate,
                          public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    using EntityList = QVRelevanceMatrixModel::EntityList;
    using EntityPtr = QVRelevanceMatrixModel::EntityPtr;
    static inline const QString kDragType = QStringLiteral("QVRelevanceDragType");
    static constexpr int kColumnWidth = 100;
    static constexpr int kRowHeight = 28;
    static constexpr int kHeaderHeight = 28;

    explicit QVRelevanceGridVC(QWidget* parent = nullptr);
    ~QVRelevanceGridVC() override;

    void viewDidLoad();
    bool isViewLoaded() const { return m_loaded; }

    // ---- What the card uses ----
    const EntityList& stockArr() const { return m_model.stockArr(); }
    void setStockArr(const EntityList& stocks);
    std::optional<QString> selRowStockCode() const { return m_model.selRowStockCode(); }
    std::optional<QString> selColStockCode() const { return m_model.selColStockCode(); }
    void setSelRowStockCode(const std::optional<QString>& code) { m_model.setSelRowStockCode(code); }
    void setSelColStockCode(const std::optional<QString>& code) { m_model.setSelColStockCode(code); }
    int recentDayes() const { return m_model.recentDayes(); }
    // A different period clears the data; nothing is asked and nothing is redrawn here.
    void setRecentDayes(int days);
    // Asks for the daily K-lines of every security (only those without records when onlyMissing),
    // 10 ms apart.
    void autoRefreshRelevance(bool onlyMissing);
    void setSelStockRelevance(std::function<void(const EntityList&)> block) { m_selStockRelevance = std::move(block); }
    void setRelevanceGrideDidEditBlock(std::function<void(QVRelevanceGridVC*)> block)
    {
        m_editBlock = std::move(block);
    }
    const QVRelevanceMatrixModel& model() const { return m_model; }

    // Where requests go: the chart request handler unless a test records them.
    using RequestSender = std::function<void(const QString& code, const QString& dataType, const QString& start,
                                             const QString& end, qint64 days)>;
    void setRequestSender(RequestSender sender) { m_requestSender = std::move(sender); }
    ChartVIewDataRequestHandel* reqHandle();

    // ---- Table ----
    void reloadData();
    QVRelevanceTableCell* cellAt(int row, int col) const;
    QVRelevanceTableCell* headerCellAt(int col) const;
    // A click in the body (row from 0, column 0 the row headers) and on a column header.
    void tableViewDidMouseClick(int row, int col);
    void tableViewDidClickTableColumn(int col);

    // ---- Editing ----
    QVStockSearchVc* stockSearchVc() const { return m_searchVc; }
    bool isSearchShown() const { return m_searchVc && m_searchVc->isVisible(); }
    QToolButton* btnDelStock() const { return m_delButton; }
    bool isDeleteButtonShown() const;
    // The position the delete button deletes (its tag).
    int deleteButtonPosition() const { return m_delPosition; }
    void mouseHoverInTableView(QVRelevanceTableCell* cell, bool exit);
    void mouseHoverInTableHeader(int col);
    void deleteBtnClickAction();
    bool shouldReorderColumn(int col, int to) const;
    void tableViewColumnDidMove(int oldCol, int newCol);
    // The drag data of a row, or nothing for the add row.
    QMimeData* writeRowsWithIndexes(int row) const;
    QMimeData* writeColumn(int col) const;
    bool acceptDrop(const QMimeData* data, int row);
    static std::optional<qv::RelevanceDrag> dragOf(const QMimeData* data);

    // ChartViewDataRequestHandelDelegate
    void chartDataHandlerDidRecvIntervalKData(ChartVIewDataRequestHandel* handler, const HqHistoryQueryKlineResponse& m,
                                              const QString& stockCode, qint64 days) override;
    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Target { None, Append, Replace };
    void initialTableViewUI();
    void relvanceGridDidEditOrSelectChangned();
    void reqHistoryStockPrice(const EntityPtr& entity, int days);
    void selectGrid(int row, int colStock);
    void resendSelectedPair();
    void cleanSelStockState();
    void addStock(const EntityPtr& entity, bool reload);
    void deleteStockAtIndex(int p, bool reload);
    void showSearchViewIn(QWidget* host, const QRect& frame, Target target, int position);
    void removeSearchView();
    void showDelButtonIn(QWidget* host, const QRect& frame, int position);
    void hideDelButton();
    void applyCellColors(QVRelevanceTableCell* cell, int row, int col);
    void applyHeaderColors(QVRelevanceTableCell* cell, int col);
    QVRelevanceTableCell* makeCell();
    void startDrag(QVRelevanceTableCell* cell);
    void handleDrop(QDropEvent* event);
    QColor color(const char* name) const;

    QVRelevanceMatrixModel m_model;
    bool m_loaded = false;
    bool m_isFirst = false;
    QScrollArea* m_scrollView = nullptr;
    QWidget* m_tableView = nullptr;
    QList<QVRelevanceTableCell*> m_headerCells;
    QList<QList<QVRelevanceTableCell*>> m_cells;
    QPointer<QVStockSearchVc> m_searchVc;
    Target m_searchTarget = Target::None;
    int m_searchPosition = -1;
    QPointer<QToolButton> m_delButton;
    int m_delPosition = -1;
    QPointer<ChartVIewDataRequestHandel> m_reqHandle;
    RequestSender m_requestSender;
    std::function<void(const EntityList&)> m_selStockRelevance;
    std::function<void(QVRelevanceGridVC*)> m_editBlock;
    QPointer<QVRelevanceTableCell> m_pressCell;
    QPoint m_pressPos;
    bool m_dragged = false;
};
