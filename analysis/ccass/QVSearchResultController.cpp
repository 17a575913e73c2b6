#include "analysis/ccass/QVSearchResultController.h"

#include "ui/controls/QVScroller.h"
#include "ui/table/QVChosenRow.h"
#include "ui/table/QVTableItemDelegate.h"
#include "ui/table/QVTextRowsTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QVBoxLayout>

// The rows of the list, read from the owner's results.
class QVSearchResultController::Model : public QVTextRowsTableModel {
public:
    explicit Model(QVSearchResultController* owner) : QVTextRowsTableModel(owner), m_owner(owner) {}

protected:
    int textRowCount() const override { return int(m_owner->m_results.size()); }
    int textColumnCount() const override { return 2; }
    QString textAt(int row, int column) const override
    {
        return cellText(m_owner->m_results.at(row), m_owner->columnIdentifier(column));
    }
    QColor textColorAt(int) const override { return m_owner->m_textColor.color(); }

private:
    QVSearchResultController* m_owner;
};

QVSearchResultController::QVSearchResultController(QWidget* parent) : QWidget(parent)
{
    m_table = new QVTableView(this);
    m_model = new Model(this);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new QVTableItemDelegate(m_table));
    m_table->setEventDelegate(this);
    // The search field keeps the keyboard: the box moves the selection for it.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The skin's flat scroller, not the platform's light bar over a dark list.
    m_table->setVerticalScrollBar(new QVScroller(Qt::Vertical));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setMinimumSectionSize(0);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setDisableGlobalSelectionEffect(true);
    m_table->setTableBackgroundColor(m_rowColor);
    m_table->setRowViewFactory([this](int row) { return makeRowView(row); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionDidChange(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setColumnWidth(0, kCodeWidth);
    qv::followTheme(this, [this] { m_table->viewport()->update(); });
}

QVSearchResultController::~QVSearchResultController() = default;

QString QVSearchResultController::columnIdentifier(int column) const
{
    return column == 0 ? kCodeColumn : column == 1 ? kNameColumn : QString();
}

QString QVSearchResultController::cellText(const QVParticipantModel& p, const QString& column)
{
    if (column == kCodeColumn)
        return p.participantCode().isEmpty() ? QStringLiteral("--") : p.participantCode();
    if (column == kNameColumn) {
        if (!p.participantShortName().isEmpty())
            return p.participantShortName();
        return !p.participantName().isEmpty() ? p.participantName() : p.participantCode();
    }
    return {};
}

void QVSearchResultController::setResultArray(const std::optional<QList<QVParticipantModel>>& results)
{
    m_model->reset([&] { m_results = results.value_or(QList<QVParticipantModel>()); });
}

void QVSearchResultController::setBackgroudColor(const qv::ThemeColor& color)
{
    m_backgroudColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color.color());
    pal.setColor(QPalette::Base, color.color());
    setPalette(pal);
    setAutoFillBackground(true);
    m_table->setTableBackgroundColor(color);
    QPalette tablePal = m_table->palette();
    tablePal.setColor(QPalette::Base, color.color());
    tablePal.setColor(QPalette::Window, color.color());
    m_table->setPalette(tablePal);
    m_table->viewport()->update();
}

void QVSearchResultController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_table->setColumnWidth(0, kCodeWidth);
    m_table->setColumnWidth(1, std::max(0, width() - kCodeWidth));
}

std::unique_ptr<QVTableRowView> QVSearchResultController::makeRowView(int row)
{
    auto view = std::make_unique<QVTableRowView>(double(kRowHeight), true);
    view->setDefBgColor(m_rowColor);
    view->setSelColor(m_selectedColor);
    view->setHoverColor(m_hoverColor);
    if (m_currentSelecRow != -1 && row == m_currentSelecRow) {
        view->setDefBgColor(m_selectedColor);
        view->setIsChoosed(true);
    }
    return view;
}

bool QVSearchResultController::isRowChosen(int row) const
{
    QVTableRowView* view = m_table->rowViewAtRow(row, false);
    return view ? view->isChoosed() : (m_currentSelecRow != -1 && row == m_currentSelecRow);
}

void QVSearchResultController::paintRow(int row, bool chosen)
{
    QVTableRowView* view = m_table->rowViewAtRow(row, false);
    if (!view)
        return;
    view->setDefBgColor(chosen ? m_selectedColor : m_rowColor);
    view->setIsChoosed(chosen);
    m_table->viewport()->update();
}

void QVSearchResultController::selectionDidChange()
{
    m_currentSelecRow = qv::chosenrow::followSelection(*m_table, m_currentSelecRow, m_results.size(),
                                                       [this](int row, bool chosen) { paintRow(row, chosen); });
}

void QVSearchResultController::selectTableViewWithRow(qint64 row)
{
    if (m_results.isEmpty() || row < 0 || row >= m_results.size())
        return;
    const QModelIndex index = m_model->index(int(row), 0);
    m_table->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(m_model->index(int(m_currentSelecRow), 0));
}

void QVSearchResultController::pressAt(QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || m_results.isEmpty())
        return;
    const int row = m_table->rowAt(mouse->position().toPoint().y());
    if (row < 0 || row >= m_results.size())
        return;
    // The callback may release the list: call it with a copy.
    const QVParticipantModel picked = m_results.at(row);
    if (MouseDownCallback callback = m_mouseDownCallback)
        callback(picked);
}

void QVSearchResultController::tableViewDidMouseClick(QVTableView*, QInputEvent* event) { pressAt(event); }

void QVSearchResultController::tableViewDidMouseDoubleClick(QVTableView*, QInputEvent* event) { pressAt(event); }

void QVSearchResultController::tableViewDidRightMouseDown(QVTableView*, QInputEvent* event) { pressAt(event); }
