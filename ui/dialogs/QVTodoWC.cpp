/*
 * Lists tasks in a scrolling window, or shows a tip when there are none. reloadData() rebuilds the
 * models and the cells together, and the row number is what ties them: a cell reports its row, and
 * the window looks up the link there and passes it to openLink. Models and cells must therefore
 * stay equal in number and order. Pressing a cell chooses the row and opens its link, while the
 * arrow button only opens the link. Closing the window stores a time in the preferences.
 */
#include "ui/dialogs/QVTodoWC.h"
#include "ui/controls/QVShowUnfocused.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTodoTextInset = 50;
constexpr int kTodoLineSpacing = 6;

QColor todoColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

// A task that is not a map, or a key that is missing or not convertible to text, gives empty
// strings and not an error. The values are positional, so their order must match the model's
// fields.
QVTodoModel QVTodoModel::fromVariant(const QVariant& task)
{
    const QVariantMap m = task.toMap();
    auto text = [&m](const char* key) {
        const QVariant v = m.value(QString::fromLatin1(key));
        return v.canConvert<QString>() ? v.toString() : QString();
    };
    return {text("title"), text("content"), text("link"), text("taskNo")};
}

// ---------------------------------------------------------------------------------------------

QVTodoCellView::QVTodoCellView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("todoCellView"));
    setAttribute(Qt::WA_Hover);
    const QString text = todoColor("kTheme_t_main").name();
    m_mainTitle = new QLabel(this);
    m_mainTitle->setObjectName(QStringLiteral("mainTitle"));
    // Task text is shown literally; with automatic format detection, markup in it would be
    // rendered.
    m_mainTitle->setTextFormat(Qt::PlainText);
    m_mainTitle->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:bold;").arg(text));
    m_subTitle = new QLabel(this);
    m_subTitle->setObjectName(QStringLiteral("subTitle"));
    m_subTitle->setTextFormat(Qt::PlainText);
    m_subTitle->setWordWrap(true);
    m_subTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_subTitle->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(todoColor("kTheme_t_left").name()));
    m_gotoBtn = new QToolButton(this);
    m_gotoBtn->setObjectName(QStringLiteral("gotoBtn"));
    m_gotoBtn->setAutoRaise(true);
    m_gotoBtn->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVMarket_rightArrowSelected")));
    m_gotoBtn->setIconSize(QSize(16, 16));
    m_gotoBtn->setCursor(Qt::PointingHandCursor);
    m_gotoBtn->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    // The button takes the left press itself, so the cell's clicked signal is not sent as well and
    // the link opens once.
    connect(m_gotoBtn, &QToolButton::clicked, this, &QVTodoCellView::todoGotoDetailedInfoAction);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_mainTitle);
    texts->addWidget(m_subTitle, 1);
    row->addLayout(texts, 1);
    row->addWidget(m_gotoBtn, 0, Qt::AlignVCenter);
    m_lineColor = todoColor("kTheme_l_main");
    setAutoFillBackground(false);
}

void QVTodoCellView::setTexts(const QString& title, const QString& content)
{
    m_mainTitle->setText(title);
    m_subTitle->setText(content);
}

QString QVTodoCellView::titleText() const
{
    return m_mainTitle->text();
}

QString QVTodoCellView::contentText() const
{
    return m_subTitle->text();
}

// The chosen state sets the background and the pointer sets the bottom line, so a row can show
// both at once.
void QVTodoCellView::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

void QVTodoCellView::todoGotoDetailedInfoAction()
{
    if (todoRowInfoBlock)
        todoRowInfoBlock(m_currentRow);
}

void QVTodoCellView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_lineColor = todoColor("kTheme_t_link");
    update();
}

void QVTodoCellView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_lineColor = todoColor("kTheme_l_main");
    update();
}

void QVTodoCellView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Sent on the press, not the release, and with the row number given by setCurrentRow().
    emit clicked(m_currentRow);
}

void QVTodoCellView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_chosen ? todoColor("kTheme_grid_selected") : todoColor("kTheme_kmain_bg2"));
    p.fillRect(QRect(0, height() - 1, width(), 1), m_lineColor);
}

// ---------------------------------------------------------------------------------------------

QVTodoWC::QVTodoWC(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("QVTodoWC"));
    setWindowTitle(QVLocalizedString("待办任务"));
    setMinimumSize(420, 480);
    resize(420, 480);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, todoColor("kTheme_kmain_bg2"));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_todoScrollView = new QScrollArea(this);
    m_todoScrollView->setObjectName(QStringLiteral("todoScrollView"));
    m_todoScrollView->setFrameShape(QFrame::NoFrame);
    m_todoScrollView->setWidgetResizable(true);
    m_todoScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("todoTableView"));
    m_list->setAutoFillBackground(true);
    m_list->setPalette(pal);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    // The stretch stays last and pushes the rows to the top. Cells are inserted at their row
    // index, which is always before it.
    m_listLayout->addStretch(1);
    // The list was made without a parent; the scroll area takes ownership here.
    m_todoScrollView->setWidget(m_list);
    column->addWidget(m_todoScrollView);
    m_tipsTitle = new QLabel(QVLocalizedString("暂无待办任务"), this);
    m_tipsTitle->setObjectName(QStringLiteral("tipsTitle"));
    m_tipsTitle->setAlignment(Qt::AlignCenter);
    m_tipsTitle->setStyleSheet(QStringLiteral("color:%1;font-size:13px;").arg(todoColor("kTheme_t_main").name()));
    column->addWidget(m_tipsTitle);
    // Starts in the empty state, with the tip shown and the scroll area hidden.
    reloadData({});
}

void QVTodoWC::openTodoWin()
{
    // Centres the window on each opening. For a 1920 x 1040 area at the origin and a 420 x 480
    // window, the centres are (959, 519) and (209, 239), so it moves to (750, 280).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The tasks come at login and with the platform's notice, never on a click: the window goes
    // on top without taking the keyboard from what the user is typing in.
    qv::showUnfocused(this);
}

void QVTodoWC::reloadData(const QVariantList& tasks)
{
    // The choice is a row number, not a task. With row 2 of three chosen, two new tasks drop the
    // choice, while three or more keep row 2 chosen whatever task it now holds. This runs before
    // the clearing below because choose() still needs the old cells to unmark one.
    if (tasks.size() < m_models.size())
        choose(-1);
    m_models.clear();
    for (QVTodoCellView* cell : std::as_const(m_cells)) {
        m_listLayout->removeWidget(cell);
        // Deferred, because a reload may start from inside a cell's own click, and deleting that
        // cell at once would destroy it while its handler is still running.
        cell->deleteLater();
    }
    m_cells.clear();
    const bool empty = tasks.isEmpty();
    m_todoScrollView->setVisible(!empty);
    m_tipsTitle->setVisible(empty);
    QPointer<QVTodoWC> self(this);
    for (const QVariant& task : tasks) {
        const int row = int(m_models.size());
        m_models << QVTodoModel::fromVariant(task);
        auto* cell = new QVTodoCellView(m_list);
        cell->setTexts(m_models.last().title, m_models.last().content);
        cell->setCurrentRow(row);
        cell->setChosen(row == m_chosen);
        cell->todoRowInfoBlock = [self](int r) {
            if (self)
                self->jumpWebEWin(r);
        };
        connect(cell, &QVTodoCellView::clicked, this, [this](int r) {
            choose(r);
            jumpWebEWin(r);
        });
        m_listLayout->insertWidget(row, cell);
        cell->show();
        m_cells << cell;
    }
    relayoutRows();
}

// Estimates the row height from the wrapped content: text height plus the minimum height, capped
// at the maximum. Empty content gets the minimum.
int QVTodoWC::rowHeightFor(const QString& content, int textWidth)
{
    if (content.isEmpty())
        return kMinRowHeight;
    QFont f;
    qv::setFontPixels(f, 12);
    const QFontMetrics fm(f);
    // The very tall rectangle lets the text wrap by width alone, without a limit on height.
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, textWidth), 1 << 20), Qt::TextWordWrap, content);
    // Rounds to the nearest whole line, as the measured height need not be an exact multiple of
    // the spacing. With a spacing of 16 and a measured 47, (47 + 8) / 16 gives 3 lines, and the
    // text height is 3 * 16 + 2 * 6 = 60.
    const int lines = std::max(1, (r.height() + fm.lineSpacing() / 2) / std::max(1, fm.lineSpacing()));
    const int height = lines * fm.lineSpacing() + (lines - 1) * kTodoLineSpacing;
    return std::min(kMaxRowHeight, height + kMinRowHeight);
}

int QVTodoWC::rowHeight(int row) const
{
    if (m_models.isEmpty() || row < 0 || row >= m_models.size())
        return kMinRowHeight;
    return rowHeightFor(m_models.at(row).content, m_todoScrollView->viewport()->width() - kTodoTextInset);
}

void QVTodoWC::relayoutRows()
{
    for (int row = 0; row < m_cells.size(); ++row)
        m_cells.at(row)->setFixedHeight(rowHeight(row));
}

void QVTodoWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The wrapping depends on the viewport width, so the heights are worked out again after each
    // resize.
    relayoutRows();
}

QStringList QVTodoWC::shownTitles() const
{
    QStringList titles;
    for (const QVTodoCellView* cell : m_cells)
        titles << cell->titleText();
    return titles;
}

bool QVTodoWC::showsEmptyTip() const
{
    // Asks relative to this window, so the answer also holds while the window itself is hidden.
    return m_tipsTitle->isVisibleTo(this) && !m_todoScrollView->isVisibleTo(this);
}

// Moves the highlight to one row at most. A row out of range, such as -1, clears the choice. The
// old index is checked against the cells before use.
void QVTodoWC::choose(int row)
{
    if (m_chosen >= 0 && m_chosen < m_cells.size())
        m_cells.at(m_chosen)->setChosen(false);
    m_chosen = row >= 0 && row < m_models.size() ? row : -1;
    if (m_chosen >= 0)
        m_cells.at(m_chosen)->setChosen(true);
}

// Takes a point in the list widget's coordinates, since cell geometry is relative to that parent.
// A point outside the rows leaves row at -1, which clears the choice and opens nothing.
void QVTodoWC::tableViewDidMouseClick(const QPoint& listPoint)
{
    int row = -1;
    for (int r = 0; r < m_cells.size(); ++r)
        if (m_cells.at(r)->geometry().contains(listPoint))
            row = r;
    choose(row);
    jumpWebEWin(row);
}

void QVTodoWC::jumpWebEWin(int row)
{
    if (row < 0 || row >= m_models.size())
        return;
    // A copy, not a reference: openLink is the caller's code and may reload the list, which clears
    // the models.
    const QString link = m_models.at(row).link;
    if (link.isEmpty() || !openLink)
        return;
    openLink(link);
}

void QVTodoWC::closeEvent(QCloseEvent* event)
{
    // Runs on each close, whether from the title bar or from Escape.
    QVPreferenceManager::setPreferenceValue(CommonTools::GetCurrentTimeNode(), kDealTodoTimeKey);
    QWidget::closeEvent(event);
}

void QVTodoWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through close() and not hide(), so that closeEvent still stores the time.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
