#pragma once

#include "analysis/model/ccass/QVParticipantModel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableView.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractScrollArea;

// The list of matching CCASS participants that drops down under the participant search box while
// the user types: code and name columns, one highlighted row that the box moves with the arrow
// keys, and a press on a row (left, double or right) handed to the box's callback. The search box
// makes it on first use and owns it inside its pop window.
class QVSearchResultController : public QWidget, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    using MouseDownCallback = std::function<void(const QVParticipantModel& participant)>;

    static constexpr int kRowHeight = 24;
    static constexpr int kCodeWidth = 80;
    static inline const QString kCodeColumn = QStringLiteral("code");
    static inline const QString kNameColumn = QStringLiteral("name");

    explicit QVSearchResultController(QWidget* parent = nullptr);
    ~QVSearchResultController() override;

    // The rows, reloaded at once; none empties the list.
    void setResultArray(const std::optional<QList<QVParticipantModel>>& results);
    const QList<QVParticipantModel>& resultArray() const { return m_results; }
    // Selects that row alone and scrolls it into view; a row outside the list changes nothing.
    void selectTableViewWithRow(qint64 row);
    // The highlighted row, -1 for none; a new result list keeps it.
    qint64 currentSelecRow() const { return m_currentSelecRow; }
    // Background of the list, its table and scroll area.
    void setBackgroudColor(const qv::ThemeColor& color);
    QColor backgroudColor() const { return m_backgroudColor.color(); }
    void setMouseDownCallback(MouseDownCallback callback) { m_mouseDownCallback = std::move(callback); }
    bool hasMouseDownCallback() const { return bool(m_mouseDownCallback); }

    QVTableView* tableView() const { return m_table; }
    QAbstractScrollArea* scrollView() const { return m_table; }
    // What a cell of a column shows for a participant.
    static QString cellText(const QVParticipantModel& participant, const QString& column);
    QString columnIdentifier(int column) const;
    // Whether a row's view paints it as the highlighted row (tests and the item delegate).
    bool isRowChosen(int row) const;

    // QVTableViewEventDelegate: every press on a row picks it.
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidRightMouseDown(QVTableView* table, QInputEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Model;
    void selectionDidChange();
    void paintRow(int row, bool chosen);
    void pressAt(QInputEvent* event);
    std::unique_ptr<QVTableRowView> makeRowView(int row);

    QList<QVParticipantModel> m_results;
    qint64 m_currentSelecRow = -1;
    MouseDownCallback m_mouseDownCallback;
    qv::ThemeColor m_backgroudColor;
    const qv::ThemeColor m_textColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    const qv::ThemeColor m_rowColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    const qv::ThemeColor m_selectedColor = qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected"));
    const qv::ThemeColor m_hoverColor = qv::ThemeColor::named(QStringLiteral("kTheme_grid_bottomline"));
    QVTableView* m_table = nullptr;
    Model* m_model = nullptr;
};
