/*
 * Shows the panel where the user picks sort keys, puts them in order of priority and sets their
 * directions, and the tool window that holds it. m_allDataArray is the fixed set of keys on offer
 * and m_dataArray the chosen ones, first key first. Adding, removing and moving a key change
 * m_dataArray, then reloadData rebuilds the rows and the height, then syncPreferenceInfo hands the
 * whole list to saveCombSortDataBlock. A direction change only restyles its row before saving. The
 * window follows the panel through heightChanged and closeRequested.
 */
#include "trade/orders/QVOrderCombSortVC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QDrag>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These offsets are also contained in the sums of windowHeight, so a change here needs a change
// there.
constexpr int kTopBarHeight = 30;
constexpr int kMenuTop = 38;
constexpr int kTableTop = 72;

QColor color(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The form with alpha is needed because the plain name() would drop the transparency of a skin
// colour.
QString css(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// The button takes no keyboard focus, so a click on it leaves the focus where it was.
QPushButton* iconButton(const char* image, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(QString::fromLatin1(image)));
    b->setIconSize(QSize(16, 16));
    b->setFlat(true);
    b->setFixedSize(20, 20);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    return b;
}

// Border, background and text colour are written as one style sheet, because setStyleSheet
// replaces the previous one entirely.
void styleChooser(QPushButton* b, bool selected)
{
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:2px;background:%2;color:%3;}")
                         .arg(css(color("kTheme_f_main")),
                              css(color(selected ? "kTheme_btnc_down2" : "kTheme_kmain_bg2")),
                              css(color(selected ? "kTheme_t_focus1" : "kTheme_t_main"))));
}

// One chosen key: its title, to top, to bottom, remove, and the ascending/descending chooser.
class CombSortRow : public QWidget {
public:
    // The row index is captured by value in the button handlers, so it holds only for the order
    // the row was built in. reloadData therefore builds all rows anew after a change of order
    // instead of moving the existing ones.
    CombSortRow(QVOrderCombSortVC* owner, int row, const QVOrderCombSortModel& model, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CombSortCell"));
        // A plain QWidget subclass paints a style sheet background only with this attribute. The
        // selector by object name keeps the background off the label and the buttons inside.
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#CombSortCell{background:%1;}").arg(css(color("kTheme_kmain_bg"))));
        const int w = QVOrderCombSortVC::kWidth;
        auto* title = new QLabel(model.titleName, this);
        title->setFont(qv::appFont(12));
        title->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(css(color("kTheme_t_main"))));
        // The label reaches to w - 150 while the leftmost icon starts at w - 187, so the two
        // overlap. That is why the label is lowered beneath the icons.
        title->setGeometry(8, 0, w - 8 - 150, QVOrderCombSortVC::kRowHeight);
        // A press on the title goes through to the row, which does not handle it, and so on up to
        // the panel, where dragging a row begins.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        title->lower();
        // Positions are counted from the right edge: the two 50-point choosers end 8 points before
        // it, and the remove icon sits 13 points to their left. The other icons follow in steps of
        // 23, which is 20 for the icon and 3 for the gap.
        const int chooserX = w - 108;
        const int removeX = chooserX - 13 - 20;
        auto* remove = iconButton("QVCommon_btn_rub", this);
        remove->move(removeX, 2);
        auto* bottom = iconButton("QVCommon_bottom", this);
        bottom->move(removeX - 23, 2);
        auto* top = iconButton("QVCommon_top", this);
        top->move(removeX - 46, 2);
        QObject::connect(top, &QPushButton::clicked, owner, [owner, row] { owner->rowAction(row, QVOrderCombSortVC::ToTop); });
        QObject::connect(bottom, &QPushButton::clicked, owner,
                         [owner, row] { owner->rowAction(row, QVOrderCombSortVC::ToBottom); });
        QObject::connect(remove, &QPushButton::clicked, owner,
                         [owner, row] { owner->rowAction(row, QVOrderCombSortVC::Remove); });
        m_asc = new QPushButton(QVLocalizedString("升序"), this);
        m_desc = new QPushButton(QVLocalizedString("降序"), this);
        for (QPushButton* b : {m_asc, m_desc}) {
            b->setFont(qv::appFont(12));
            b->setFixedSize(50, 20);
            b->setFocusPolicy(Qt::NoFocus);
        }
        m_asc->move(chooserX, 2);
        m_desc->move(chooserX + 50, 2);
        QObject::connect(m_asc, &QPushButton::clicked, owner, [owner, row] { owner->selectSortDirection(row, true); });
        QObject::connect(m_desc, &QPushButton::clicked, owner, [owner, row] { owner->selectSortDirection(row, false); });
        // Both chooser buttons must exist by now, since the call styles the pair.
        selectSortTab(model.isAsc);
        setFixedSize(w, QVOrderCombSortVC::kRowHeight);
    }
    // Changes the look only. The direction itself is kept in the owner's m_dataArray.
    void selectSortTab(bool ascending)
    {
        styleChooser(m_asc, ascending);
        styleChooser(m_desc, !ascending);
    }

private:
    QPushButton* m_asc;
    QPushButton* m_desc;
};

} // namespace

// A missing entry reads as an empty string or false, so a map without "isAsc" gives a descending
// key.
QVOrderCombSortModel QVOrderCombSortModel::fromMap(const QVariantMap& map)
{
    return {map.value(QStringLiteral("titleName")).toString(), map.value(QStringLiteral("identifier")).toString(),
            map.value(QStringLiteral("isAsc")).toBool()};
}

// The key names must stay equal to those in fromMap, because lists given out by chosenEntries come
// back through refreshScreenData.
QVariantMap QVOrderCombSortModel::toMap() const
{
    return {{QStringLiteral("titleName"), titleName},
            {QStringLiteral("identifier"), identifier},
            {QStringLiteral("isAsc"), isAsc}};
}

QVOrderCombSortVC* QVOrderCombSortVC::createOrderCombSortVCWithTradeType(qint64 tradeType, const QVariantList& dataArray,
                                                                       QWidget* parent)
{
    return new QVOrderCombSortVC(tradeType, dataArray, parent);
}

// dataArray lists the keys on offer, not the chosen ones; those arrive through refreshScreenData.
// The closing reloadData uses the menu button, the table, both bottom buttons and the title parts,
// so it has to stay after their creation.
QVOrderCombSortVC::QVOrderCombSortVC(qint64 tradeType, const QVariantList& dataArray, QWidget* parent)
    : QWidget(parent), m_tradeType(tradeType), m_rawDataArray(dataArray)
{
    setObjectName(QStringLiteral("QVOrderCombSortVC"));
    // Drops are accepted by the panel as a whole. The table and the rows do not register for them,
    // so Qt passes drags over them up to here.
    setAcceptDrops(true);
    for (const QVariant& entry : dataArray)
        m_allDataArray.append(QVOrderCombSortModel::fromMap(entry.toMap()));

    m_topBar = new QWidget(this);
    // The bar and its title let the mouse through, so a press on them reaches mousePressEvent and
    // can move the window.
    m_topBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title = new QLabel(QVLocalizedString("设置排序条件"), this);
    m_title->setFont(qv::appFont(12));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_close = iconButton("", this);
    m_close->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVPanel_closed")));
    connect(m_close, &QPushButton::clicked, this, &QVOrderCombSortVC::confirm);

    m_menuButton = new QPushButton(QVLocalizedString("选择排序项"), this);
    m_menuButton->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
    // The reversed direction puts the fold arrow to the right of the text.
    m_menuButton->setLayoutDirection(Qt::RightToLeft);
    m_menuButton->setFont(qv::appFont(12));
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    connect(m_menuButton, &QPushButton::clicked, this, [this] {
        // The menu is built on every click so that it offers just the keys not chosen at that
        // moment. It opens 6 points below the top of the button, thus over it, and at least as
        // wide.
        QMenu* menu = popUpMenu();
        menu->setMinimumWidth(m_menuButton->width());
        menu->popup(mapToGlobal(m_menuButton->geometry().topLeft() + QPoint(0, 6)));
    });

    m_table = new QWidget(this);
    m_table->setObjectName(QStringLiteral("combSortTable"));

    m_clear = new QPushButton(QVLocalizedString("清空全部条件"), this);
    m_clear->setFont(qv::appFont(12));
    m_clear->setFlat(true);
    m_clear->setFocusPolicy(Qt::NoFocus);
    connect(m_clear, &QPushButton::clicked, this, &QVOrderCombSortVC::clearAll);
    m_sure = new QPushButton(QVLocalizedString("确定"), this);
    m_sure->setFont(qv::appFont(12));
    m_sure->setFocusPolicy(Qt::NoFocus);
    m_sure->setStyleSheet(QStringLiteral("QPushButton{background:#FAB843;color:black;border:none;border-radius:2px;}"));
    connect(m_sure, &QPushButton::clicked, this, &QVOrderCombSortVC::confirm);

    m_title->setStyleSheet(QStringLiteral("color:%1;").arg(css(color("kTheme_t_main"))));
    m_menuButton->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;border-radius:2px;padding:0 6px;}"
                       "QPushButton:disabled{color:%4;}")
            .arg(css(color("kTheme_t_secondary")), css(color("kTheme_trade_txt_bg")), css(color("kTheme_trade_borderColor")),
                 css(color("kTheme_t_gray"))));
    m_clear->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;}")
                               .arg(css(color("kTheme_t_secondary"))));
    reloadData();
}

// The order of the result is the sort priority, with the first entry as the primary key.
QVariantList QVOrderCombSortVC::chosenEntries() const
{
    QVariantList out;
    for (const QVOrderCombSortModel& m : m_dataArray)
        out.append(m.toMap());
    return out;
}

// Replaces the chosen keys with the host's list and does not call the save block, so loading a
// list never writes it back.
void QVOrderCombSortVC::refreshScreenData(const QVariantList& entries)
{
    m_dataArray.clear();
    for (const QVariant& e : entries)
        m_dataArray.append(QVOrderCombSortModel::fromMap(e.toMap()));
    reloadData();
}

int QVOrderCombSortVC::windowHeight() const
{
    // With keys, 128 is the table top of 72, a gap of 18, the buttons' 24 and a margin of 14.
    // Without keys, the panel ends 18 points below the menu button: 38 + 24 + 18 = 80.
    return m_dataArray.isEmpty() ? 80 : int(kRowHeight * m_dataArray.size() + 128);
}

// Keeps the order of the offered keys and leaves out those chosen, compared by identifier only, so
// a changed direction does not bring a key back into the menu.
QVariantList QVOrderCombSortVC::menuEntries() const
{
    QVariantList out;
    for (const QVOrderCombSortModel& key : m_allDataArray) {
        const bool chosen = std::any_of(m_dataArray.begin(), m_dataArray.end(),
                                        [&](const QVOrderCombSortModel& m) { return m.identifier == key.identifier; });
        if (!chosen)
            out.append(key.toMap());
    }
    return out;
}

bool QVOrderCombSortVC::isMenuEnabled() const
{
    // Only the counts are compared, which relies on the chosen keys being distinct and all among
    // those on offer. With five on offer and five chosen, nothing is left to pick.
    return m_dataArray.size() != m_allDataArray.size();
}

QMenu* QVOrderCombSortVC::popUpMenu()
{
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu(this);
    m_menu->setTitle(QStringLiteral("MyMenu"));
    for (const QVariant& entry : menuEntries()) {
        const QVariantMap key = entry.toMap();
        QAction* action = m_menu->addAction(key.value(QStringLiteral("titleName")).toString());
        const QString id = key.value(QStringLiteral("identifier")).toString();
        // The action carries the identifier, not a position, so the choice does not depend on
        // where the key stands in the list.
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { chooseMenuItem(id); });
    }
    return m_menu;
}

void QVOrderCombSortVC::chooseMenuItem(const QString& identifier)
{
    for (const QVOrderCombSortModel& key : m_allDataArray) {
        if (key.identifier == identifier) {
            // The new key goes last, giving it the lowest priority, and starts with the direction
            // of the offered entry. Duplicates are not checked here; menuEntries keeps them out by
            // offering only unchosen keys.
            m_dataArray.append(key);
            break;
        }
    }
    reloadData();
    syncPreferenceInfo();
}

// Remove takes out only a key that is among those on offer, and reloads and saves even if nothing
// was removed. The two moves return early on a bad row and leave everything untouched.
void QVOrderCombSortVC::rowAction(int row, RowAction action)
{
    if (action == Remove) {
        if (row >= 0 && row < m_dataArray.size()) {
            const QString id = m_dataArray[row].identifier;
            const bool known = std::any_of(m_allDataArray.begin(), m_allDataArray.end(),
                                           [&](const QVOrderCombSortModel& m) { return m.identifier == id; });
            if (known)
                m_dataArray.removeAt(row);
        }
        reloadData();
        syncPreferenceInfo();
        return;
    }
    if (row < 0 || row >= m_dataArray.size())
        return;
    // The key is taken out first and then put back at one end. From A, B, C, moving row 2 to the
    // top gives C, A, B, and moving row 0 to the bottom gives B, C, A.
    const QVOrderCombSortModel key = m_dataArray.takeAt(row);
    if (action == ToTop)
        m_dataArray.insert(0, key);
    else
        m_dataArray.append(key);
    reloadData();
    syncPreferenceInfo();
}

// Neither the order nor the height changes, so the row is restyled in place and no rebuild is
// needed. The cast holds because reloadData fills m_rows with CombSortRow objects only.
void QVOrderCombSortVC::selectSortDirection(int row, bool ascending)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    m_dataArray[row].isAsc = ascending;
    if (auto* r = static_cast<CombSortRow*>(rowView(row)))
        r->selectSortTab(ascending);
    syncPreferenceInfo();
}

// Saves an empty list and closes the panel in the same step, unlike removing the last key, which
// leaves it open.
void QVOrderCombSortVC::clearAll()
{
    m_dataArray.clear();
    reloadData();
    if (saveCombSortDataBlock)
        saveCombSortDataBlock({});
    emit closeRequested();
}

// Saves nothing, because each edit has already been handed to the save block. The close button
// runs this too, so closing does not undo changes.
void QVOrderCombSortVC::confirm()
{
    emit closeRequested();
}

// Packs the table's tag and the row indexes as compact JSON under the panel's own format. Only the
// first index is range-checked, and it is also the only one acceptDrop uses. The caller owns the
// returned object; null means there is nothing to drag.
QMimeData* QVOrderCombSortVC::dragDataForRows(const QList<int>& rows) const
{
    if (rows.isEmpty() || rows.first() < 0 || rows.first() >= m_dataArray.size())
        return nullptr;
    QJsonArray indexes;
    for (int r : rows)
        indexes.append(r);
    auto* data = new QMimeData;
    data->setData(kDraggedType, QJsonDocument(QJsonObject{{QStringLiteral("tableType"), kSortTableView},
                                                          {QStringLiteral("indexes"), indexes}})
                                    .toJson(QJsonDocument::Compact));
    return data;
}

// dropRow names a gap between rows, from 0 before the first to the row count after the last, which
// is why a value equal to the size is allowed.
bool QVOrderCombSortVC::acceptDrop(const QMimeData* data, int dropRow)
{
    if (!data || !data->hasFormat(kDraggedType))
        return false;
    const QJsonObject archive = QJsonDocument::fromJson(data->data(kDraggedType)).object();
    if (archive.value(QStringLiteral("tableType")).toString() != kSortTableView)
        return true; // another table's rows: accepted, nothing moves
    const QJsonArray indexes = archive.value(QStringLiteral("indexes")).toArray();
    if (indexes.isEmpty())
        return false;
    // An index that is not a number becomes -1 and fails the range check below.
    const int from = indexes.first().toInt(-1);
    if (dropRow < 0 || dropRow > m_dataArray.size() || from < 0 || from >= m_dataArray.size())
        return false;
    const QVOrderCombSortModel key = m_dataArray.takeAt(from);
    // Taking the key out shifts the later gaps down by one. From A, B, C, D, dragging row 0 to gap
    // 3 inserts at 2 and gives B, C, A, D; dragging row 3 to gap 1 needs no correction and gives
    // A, D, B, C.
    m_dataArray.insert(from < dropRow ? dropRow - 1 : dropRow, key);
    reloadData();
    syncPreferenceInfo();
    return true;
}

QAbstractButton* QVOrderCombSortVC::menuButton() const { return m_menuButton; }
QAbstractButton* QVOrderCombSortVC::clearButton() const { return m_clear; }
QAbstractButton* QVOrderCombSortVC::confirmButton() const { return m_sure; }
QAbstractButton* QVOrderCombSortVC::closeButton() const { return m_close; }

// Gives null for a row out of range, so callers must test the result.
QWidget* QVOrderCombSortVC::rowView(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : nullptr;
}

// Brings the whole panel in line with m_dataArray: button states, rows, height and positions. It
// does not save, so callers that act on a user's edit call syncPreferenceInfo afterwards.
void QVOrderCombSortVC::reloadData()
{
    m_menuButton->setEnabled(isMenuEnabled());
    const bool any = !m_dataArray.isEmpty();
    m_table->setVisible(any);
    m_sure->setVisible(any);
    m_clear->setVisible(any);
    qDeleteAll(m_rows);
    m_rows.clear();
    for (int i = 0; i < m_dataArray.size(); ++i) {
        auto* row = new CombSortRow(this, i, m_dataArray[i], m_table);
        row->move(0, i * kRowHeight);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        row->show();
        m_rows.append(row);
    }
    const int h = windowHeight();
    if (height() != h) {
        // The panel takes its new size before the signal goes out, so a listener finds the height
        // already in place.
        resize(kWidth, h);
        emit heightChanged(h);
    }
    // The direct call is needed because a move keeps the height and causes no resize event, and a
    // hidden widget gets its resize event only when shown.
    layoutParts();
}

// Passes on the complete list, not the single change. Without a save block the edit stays in the
// panel only.
void QVOrderCombSortVC::syncPreferenceInfo()
{
    if (saveCombSortDataBlock)
        saveCombSortDataBlock(chosenEntries());
}

void QVOrderCombSortVC::layoutParts()
{
    const int w = width();
    m_topBar->setGeometry(0, 0, w, kTopBarHeight);
    m_title->setGeometry(10, 0, w - 50, kTopBarHeight);
    m_close->move(w - 28, (kTopBarHeight - 20) / 2);
    m_menuButton->setGeometry(10, kMenuTop, 130, 24);
    m_table->setGeometry(0, kTableTop, w, int(kRowHeight * m_dataArray.size()));
    // The buttons sit 18 points below the last row. This gap and the button height are part of the
    // 128 in windowHeight.
    const int bottom = kTableTop + int(kRowHeight * m_dataArray.size()) + 18;
    m_clear->setGeometry(6, bottom, 110, 24);
    m_sure->setGeometry(w - 70, bottom, 60, 24);
}

void QVOrderCombSortVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVOrderCombSortVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color("kTheme_kmain_bg"));
    // The strip is painted here, after the background that would otherwise cover it, since the top
    // bar widget draws nothing of its own.
    p.fillRect(QRect(0, 0, width(), kTopBarHeight), color("kTheme_kmain_bg2"));
}

int QVOrderCombSortVC::rowAtY(int y) const
{
    const int inTable = y - m_table->y();
    // Without this test a point just above the table would count as row 0, because integer
    // division rounds toward zero. There is no upper limit here; dragDataForRows rejects a row
    // past the end.
    if (inTable < 0)
        return -1;
    return inTable / kRowHeight;
}

// Decides what a following move will do: a press on the top bar of a hosted panel prepares to move
// the window, a press in the table remembers the row. Both marks are reset first so that nothing
// is left from an earlier press.
void QVOrderCombSortVC::mousePressEvent(QMouseEvent* event)
{
    m_pressAt = event->position().toPoint();
    m_pressRow = -1;
    m_dragWindowFrom = QPoint();
    if (m_pressAt.y() < kTopBarHeight && window() != this) {
        // Keeps the pointer's offset from the window's corner, so the window follows without
        // jumping to the pointer.
        m_dragWindowFrom = event->globalPosition().toPoint() - window()->pos();
    } else if (m_table->isVisible() && m_table->geometry().contains(m_pressAt)) {
        m_pressRow = rowAtY(m_pressAt.y());
    }
}

void QVOrderCombSortVC::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (!m_dragWindowFrom.isNull()) {
        // The top bar moves the window.
        window()->move(event->globalPosition().toPoint() - m_dragWindowFrom);
        return;
    }
    // The row drag starts only after the platform's drag distance, so a click with a slight
    // movement does not reorder anything.
    if (m_pressRow < 0 || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    QMimeData* data = dragDataForRows({m_pressRow});
    // Cleared before exec, which runs its own event loop until the drop, so that later moves
    // cannot start a second drag from the same press.
    m_pressRow = -1;
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag object takes over ownership of the data.
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void QVOrderCombSortVC::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kDraggedType))
        event->acceptProposedAction();
}

// Repeats the format test for each move and fixes the action to a move, matching the one
// mouseMoveEvent offers.
void QVOrderCombSortVC::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(kDraggedType)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void QVOrderCombSortVC::dropEvent(QDropEvent* event)
{
    // The drop row: the row boundary nearest to the pointer.
    const int y = event->position().toPoint().y() - m_table->y();
    // Adding half a row before dividing rounds to the nearer gap: the upper half of row 2 gives 2,
    // the lower half 3. The clamp turns points above the table into 0 and points below the last
    // row into the row count.
    const int row = std::clamp((y + kRowHeight / 2) / kRowHeight, 0, int(m_dataArray.size()));
    if (acceptDrop(event->mimeData(), row)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

// The window takes the panel as its child through the layout and therefore owns it. Closing only
// hides the window, as deletion on close is off, so the panel and its chosen keys remain for the
// next popUpAt.
QVOrderCombSortWC::QVOrderCombSortWC(QVOrderCombSortVC* content, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_content(content)
{
    setObjectName(QStringLiteral("QVOrderCombSortWC"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setFixedSize(QVOrderCombSortVC::kWidth, content->windowHeight());
    // The window keeps its top edge and width when the set-up grows or shrinks.
    connect(content, &QVOrderCombSortVC::heightChanged, this,
            [this](int h) { setFixedSize(QVOrderCombSortVC::kWidth, h); });
    connect(content, &QVOrderCombSortVC::closeRequested, this, &QWidget::close);
}

// The move comes before show so the window does not first appear at its old place. Raising and
// activating also bring forward a window that is already open.
void QVOrderCombSortWC::popUpAt(const QPoint& globalTopLeft)
{
    move(globalTopLeft);
    show();
    raise();
    activateWindow();
}
