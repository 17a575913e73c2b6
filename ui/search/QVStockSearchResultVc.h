#pragma once

#include "data/security/QVStockModel.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableView.h"

#include <QFont>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractScrollArea;

// Told which entry of the result list the user picked.
class QVStockSearchResultVcDelegate {
public:
    virtual ~QVStockSearchResultVcDelegate() = default;
    virtual void stockItemChangedWithStockItem(const std::shared_ptr<QVStockModel>& entry) = 0;
};

// The list of search results under a stock search box: code, name and an optional type column,
// a highlighted current row that the box moves with the arrow keys, and a pick by Return or by a
// click (left, double or right) reported to the delegate. The box owns it, inside its pop window.
class QVStockSearchResultVc : public QWidget, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    using ModelList = QVStockModel::ModelList;

    static constexpr int kRowHeight = 24;
    static constexpr int kCodeWidth = 70;
    static constexpr int kTypeWidth = 45;
    static constexpr int kFreeWidth = 10;
    // Column identifiers.
    static inline const QString kCodeColumn = QStringLiteral("securityCode");
    static inline const QString kNameColumn = QStringLiteral("name");
    static inline const QString kTypeColumn = QStringLiteral("marketTypeColumnID");
    // Codes of the pseudo rows a style-2 box lists first.
    static inline const QString kAllStockCode = QStringLiteral("kAnalyzeAllStockCode");
    static inline const QString kOptionalStockCode = QStringLiteral("kOptionalStock");

    explicit QVStockSearchResultVc(bool needShowMarketType, QWidget* parent = nullptr);
    ~QVStockSearchResultVc() override;
    static std::unique_ptr<QVStockSearchResultVc> stockSearchResultVcWithNeedShowMarketType(bool needShowMarketType);

    bool needShowMarketType() const { return m_needShowMarketType; }
    void setDelegate(QVStockSearchResultVcDelegate* delegate) { m_delegate.set(delegate); }
    QVStockSearchResultVcDelegate* delegate() const { return m_delegate.get(); }

    void reloadTableViewWithData(const std::optional<ModelList>& entries);
    const ModelList& searchArr() const { return m_entries; }
    qint64 currentSelecRow() const { return m_currentRow; }
    // The highlight follows when the rows are next made (the next reload).
    void setCurrentSelecRow(qint64 row) { m_currentRow = row; }
    void moveToNextStock();
    void moveToPreStock();
    void enterClickEvent();
    void selectTableWithRow(qint64 row);

    bool forceLayout() const { return m_forceLayout; }
    void setForceLayout(bool force) { m_forceLayout = force; }
    // Refits the name column to the width (when the size changed or a fit is forced).
    void layoutSubViews();

    bool followTheme() const { return m_followTheme; }
    void setFollowTheme(bool follow);
    QColor backgroundColor() const { return m_bgColor.color(); }
    QColor chosenColor() const { return m_chosenColor.color(); }
    QColor hoverColor() const { return m_hoverColor.color(); }
    QColor textColor() const { return m_textColor.color(); }

    QVTableView* tableView() const { return m_table; }
    QAbstractScrollArea* scrollView() const;
    // Loads the view (its backgrounds) if it was not yet; the box calls it when it makes its pop
    // window.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }

    // What a cell of the entry shows, by column identifier.
    static QString cellText(const QVStockModel& entry, const QString& column);
    static QString marketName(qint64 marketType, qint64 stockType);
    // How the cell of a row and column is painted in a cell of that width: its font (the list's
    // or a smaller step that shows the text whole), where a text still too long is cut, and how
    // far its text room reaches past the cell's edges.
    struct CellLook {
        QFont font;
        Qt::TextElideMode elide;
        int growLeft;
        int growRight;
    };
    CellLook cellLook(int row, int column, int cellWidth, const QFont& font) const;
    QString columnIdentifier(int column) const;

    // QVTableViewEventDelegate
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidRightMouseDown(QVTableView* table, QInputEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Model;
    class CellDelegate;
    void pickAtEvent(QInputEvent* event);
    void pickRow(qint64 row);
    void selectionDidChange();
    void paintRow(int row, bool chosen);
    void applyBackgrounds();
    std::unique_ptr<QVTableRowView> makeRowView(int row);

    bool m_needShowMarketType = false;
    qv::WeakDelegate<QVStockSearchResultVcDelegate> m_delegate;
    ModelList m_entries;
    qint64 m_currentRow = 0;
    bool m_followTheme = false;
    bool m_forceLayout = false;
    bool m_viewLoaded = false;
    QSizeF m_currentSize;
    qv::ThemeColor m_bgColor;
    qv::ThemeColor m_chosenColor;
    qv::ThemeColor m_hoverColor;
    qv::ThemeColor m_textColor;
    QVTableView* m_table = nullptr;
    Model* m_model = nullptr;
};
