/*
 * Shows a short list of matches in a rounded box and reports clicks to a delegate. m_rows,
 * m_tipText and m_selectedRow are the shared state: the model reads its texts and colours from
 * them through the owner, and the row views take their highlight from them. A change in the
 * table's selection ends in selectionDidChange, which records the row and repaints, while the
 * event filter catches clicks ahead of the table. Scrolling leads to a delayed reload, and hiding
 * the view empties the list.
 */
#include "ui/search/QVSearchVC.h"

#include "core/base/QVLocalized.h"
#include "ui/table/QVAlertRowColorTbView.h"
#include "ui/table/QVTableItemDelegate.h"
#include "ui/table/QVTextRowsTableModel.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

// Keeps no rows itself: count, text and colour are asked of the owner at each call, so the tip row
// looks like any other row to the table.
class QVSearchVC::Model : public QVTextRowsTableModel {
public:
    explicit Model(QVSearchVC* owner) : QVTextRowsTableModel(owner), m_owner(owner) {}

protected:
    int textRowCount() const override { return m_owner->numberOfRows(); }
    int textColumnCount() const override { return 1; }
    QString textAt(int row, int) const override { return m_owner->rowText(row); }
    QColor textColorAt(int row) const override { return m_owner->rowTextColor(row); }

private:
    QVSearchVC* m_owner;
};

QVSearchVC::QVSearchVC(QWidget* parent)
    : QWidget(parent)
{
    m_tipText = QVLocalizedString("无匹配股票！");
    m_title = new QLabel(QVLocalizedString("关联股票"), this);
    m_title->hide();

    m_table = new QVAlertRowColorTbView(this);
    m_model = new Model(this);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new QVTableItemDelegate(m_table));
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setAlternatingRowColors(true);
    m_table->setOddRowColor(backgroundColor());
    m_table->setEvenRowColor(backgroundColor());
    m_table->setTableBackgroundColor(backgroundColor());
    QFont font = m_table->font();
    qv::setFontPixels(font, 12);
    m_table->setFont(font);
    // The factory reads m_selectedRow at the time a row view is made, so a view made later for the
    // selected row starts out highlighted.
    m_table->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>();
        view->setDefBgColor(backgroundColor());
        view->setSelColor(highlightColor());
        view->setHoverColor(highlightColor());
        const bool chosen = row == m_selectedRow;
        view->setIsChoosed(chosen);
        view->cleanMousedInState();
        return view;
    });
    // Clicks reach the host before the selection moves.
    m_table->viewport()->installEventFilter(this);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionDidChange(); });
    // The lambda looks up m_scrollTimer when the bar moves, so a timer put in later by
    // setTimerFactory is used without a new connection.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_scrollTimer->start(kReloadAfterScrollMs);
    });
    // An empty factory selects the default timer.
    setTimerFactory({});
}

QVSearchVC::~QVSearchVC() = default;

void QVSearchVC::setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory)
{
    // Assigning destroys the previous timer along with its callback, so the callback has to be set
    // on the new one.
    m_scrollTimer = factory ? factory() : qv::RestartableTimer::create();
    m_scrollTimer->setCallback([this] { reloadData(); });
}

QAbstractScrollArea* QVSearchVC::searchScroll() const
{
    return m_table;
}

int QVSearchVC::numberOfRows() const
{
    // Without matches the tip counts as one row; with an empty tip, as in title mode, the list has
    // no rows at all.
    if (!m_rows.isEmpty())
        return int(m_rows.size());
    return m_tipText.isEmpty() ? 0 : 1;
}

QString QVSearchVC::rowText(int row) const
{
    if (m_rows.isEmpty())
        return row == 0 ? m_tipText : QString();
    // A null entry keeps its row but shows no text.
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row))
        return {};
    const QVStockModel& entry = *m_rows.at(row);
    QString name = entry.name();
    if (name.isEmpty())
        name = entry.ftName();
    if (name.isEmpty())
        name = entry.cnName();
    // The two-argument arg() fills both places in one pass, so a "%1" inside a code or name is not
    // replaced in turn.
    return QStringLiteral("%1 %2").arg(entry.codeShowed(), name);
}

QColor QVSearchVC::rowTextColor(int row) const
{
    const bool lit = row == m_selectedRow || row == m_table->hoveredRow();
    return lit ? QColor(Qt::white) : QColor(Qt::black);
}

// The widest row decides, the tip row included. The scroller's width is added whether or not it is
// showing, so its appearance does not cut the text.
int QVSearchVC::preferredWidth() const
{
    const QFontMetrics metrics(m_table->font());
    int text = 0;
    for (int row = 0; row < numberOfRows(); ++row)
        text = std::max(text, metrics.horizontalAdvance(rowText(row)));
    const int scroller = m_table->verticalScrollBar()->sizeHint().width();
    return text + 2 * QVTableItemDelegate::kTextMargin + scroller + 2;
}

void QVSearchVC::setTempDataArray(const ModelList& rows)
{
    // Rows and selection change together inside the reset, so no old row number is read against
    // the new rows. Listeners of reloaded() run after it and see the new list.
    m_model->reset([&] {
        m_rows = rows;
        m_selectedRow = -1;
    });
    emit reloaded();
}

void QVSearchVC::setNeedParam(bool needParam)
{
    m_needParam = needParam;
    // Title mode moves the table down by 15 to make room for the title and empties the tip, so a
    // list without matches stays blank under it.
    m_topMargin = needParam ? kTitleMargin : 0;
    m_title->setVisible(needParam);
    m_tipText = needParam ? QString() : QVLocalizedString("无匹配股票！");
    layoutParts();
}

void QVSearchVC::reloadData()
{
    // Redraws the checked and hover looks of the rows now visible; the selection stays.
    for (int row = 0; row < numberOfRows(); ++row)
        if (m_table->rowViewAtRow(row, false))
            paintRow(row, row == m_selectedRow);
    // Makes the view read texts and colours again, since rowTextColor depends on the selected and
    // hovered rows. An empty list has no last index to name, hence the check.
    if (numberOfRows() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(numberOfRows() - 1, 0));
    m_table->viewport()->update();
    emit reloaded();
}

void QVSearchVC::paintRow(int row, bool chosen)
{
    // A row that has no row view needs no repaint here; the factory gives it the right look when
    // its view is made.
    QVTableRowView* view = m_table->rowViewAtRow(row, false);
    if (!view)
        return;
    view->setIsChoosed(chosen);
    view->setDefBgColor(backgroundColor());
    view->cleanMousedInState();
}

void QVSearchVC::selectRow(int row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    m_table->scrollTo(m_model->index(row, 0));
    // The selection signal brings this to selectionDidChange, which sets m_selectedRow. The
    // delegate hears nothing, because only the event filter calls it.
    m_table->selectionModel()->select(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void QVSearchVC::selectionDidChange()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    const int now = rows.isEmpty() ? -1 : rows.first().row();
    const int count = numberOfRows();
    // The count is checked because the recorded row may lie beyond a list that has since become
    // shorter.
    if (m_selectedRow != -1 && m_selectedRow < count)
        paintRow(m_selectedRow, false);
    if (now != -1 && now < count)
        paintRow(now, true);
    // Must come before reloadData, which repaints each row view by comparing its row with
    // m_selectedRow; with the old value it would undo the two paints above.
    m_selectedRow = now;
    reloadData();
}

bool QVSearchVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = m_table->rowAt(mouse->position().toPoint().y());
        // rowAt gives -1 below the last row, so a press on the empty part of the table is not
        // reported.
        if (mouse->button() == Qt::LeftButton && row >= 0 && row < numberOfRows()) {
            // The host may delete this view while handling either call. The guard turns null then,
            // and the filter returns without touching a member or the base class.
            QPointer<QVSearchVC> self(this);
            if (auto* d = m_delegate.get()) {
                d->searchViewPopViewSelectedRowCell(this, row);
                if (!self)
                    return true;
                // The tip row has no entry to hand over. The delegate is fetched anew, since the
                // first call may have removed it.
                if (!m_rows.isEmpty())
                    if (auto* again = m_delegate.get())
                        again->selectedItem(m_rows.at(row));
                if (!self)
                    return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QVSearchVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A closed drop-down keeps no rows.
    setTempDataArray({});
    reloadData();
}

void QVSearchVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVSearchVC::layoutParts()
{
    // The view clips its rows to its rounded outline.
    QPainterPath outline;
    // The same outline and radius as in paintEvent, so the mask and the painted background agree.
    outline.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    m_title->setGeometry(6, 0, std::max(0, width() - 12), kTitleMargin);
    // At a height of 115 in title mode the table starts at 15 and is 100 high; the floor of 0
    // covers a view lower than its title.
    m_table->setGeometry(0, m_topMargin, width(), std::max(0, height() - m_topMargin));
}

void QVSearchVC::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(path, backgroundColor());
}
