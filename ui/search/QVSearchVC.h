#pragma once

#include "data/security/QVStockModel.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/RestartableTimer.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractScrollArea;
class QLabel;
class QVAlertRowColorTbView;
class QVSearchVC;

// What the trade-code drop-down tells its host. Both optional.
class SearchViewDelegate {
public:
    virtual ~SearchViewDelegate() = default;
    // The user clicked a row (also the tip row).
    virtual void searchViewPopViewSelectedRowCell(QVSearchVC* view, int row) { (void)view, (void)row; }
    // Right after, with the row's entry, when there are entries.
    virtual void selectedItem(const std::shared_ptr<QVStockModel>& entry) { (void)entry; }
};

// The small list of matching securities that trade screens show under their code field. The
// host searches, puts the view in its own pop window, hands the matches over and moves the
// selection itself from its code field's arrow keys (selectRow, which paints the highlight
// without a delegate call); clicks are reported to the host. Without matches a tip row, or in
// title mode the title "关联股票" over an empty list. The host owns it.
class QVSearchVC : public QWidget {
    Q_OBJECT
public:
    using ModelList = QVStockModel::ModelList;

    static constexpr int kRowHeight = 20;
    static constexpr int kTitleMargin = 15;
    static constexpr int kCornerRadius = 5;
    static constexpr int kReloadAfterScrollMs = 100;
    static QColor backgroundColor() { return QColor(0xF0, 0xF0, 0xF0); }
    static QColor highlightColor() { return QColor(0x46, 0x98, 0xFB); }

    explicit QVSearchVC(QWidget* parent = nullptr);
    ~QVSearchVC() override;

    const ModelList& tempDataArray() const { return m_rows; }
    // New rows: no row selected, the list reloads.
    void setTempDataArray(const ModelList& rows);
    bool needParam() const { return m_needParam; }
    void setNeedParam(bool needParam);
    QObject* supObject() const { return m_supObject; }
    void setSupObject(QObject* object) { m_supObject = object; }
    void setSearchDelegate(SearchViewDelegate* delegate) { m_delegate.set(delegate); }
    SearchViewDelegate* searchDelegate() const { return m_delegate.get(); }

    QVAlertRowColorTbView* dealCodeMenu() const { return m_table; }
    QAbstractScrollArea* searchScroll() const;
    QLabel* tipsTit() const { return m_title; }
    // The table's top margin (15 in title mode, 0 otherwise).
    int tabViewTopMargin() const { return m_topMargin; }

    // Host-driven selection: highlights the row without a delegate call.
    void selectRow(int row);
    int selectedRow() const { return m_selectedRow; }
    int numberOfRows() const;
    // The text of a row (the tip text for the tip row).
    QString rowText(int row) const;
    QColor rowTextColor(int row) const;
    QString tipText() const { return m_tipText; }
    // The width that shows every row's text whole, with the vertical scroller beside it.
    int preferredWidth() const;

    // Tests inject the timer of the reload after scrolling.
    void setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory);

signals:
    // The list was reloaded (new rows, or the looks redrawn after scrolling).
    void reloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Model;
    void reloadData();
    void selectionDidChange();
    void paintRow(int row, bool chosen);
    void layoutParts();

    ModelList m_rows;
    bool m_needParam = false;
    QPointer<QObject> m_supObject;
    qv::WeakDelegate<SearchViewDelegate> m_delegate;
    int m_selectedRow = -1;
    QString m_tipText;
    int m_topMargin = 0;
    QVAlertRowColorTbView* m_table = nullptr;
    Model* m_model = nullptr;
    QLabel* m_title = nullptr;
    std::unique_ptr<qv::RestartableTimer> m_scrollTimer;
};
