/*
 * Shows the shortcut table one group at a time, with a recorder in each row, and settles
 * conflicts, resets and cloud synchronisation. The data centre owns the entries; the page keeps a
 * list of references and rebuilds its rows through handleHotKeyTypeChanged whenever the table, the
 * group or the theme changes. Conflicts from the monitor and from a cell meet in conflictHandle,
 * which relies on the entry noted when recording began. Local changes are saved at once and
 * uploaded when the page is hidden, while a reset uploads straight away.
 */
#include "ui/shortcuts/QVHotKeySettingVc.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/shortcuts/QVShortcutMonitor.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVCustomButton.h"
#include "ui/shortcuts/QVHotKeySettingCellView.h"
#include "ui/shortcuts/QVHotKeySettingDescCellView.h"
#include "ui/shortcuts/QVShortcutAlert.h"
#include "ui/shortcuts/QVShortcutView.h"
#include "ui/shortcuts/ShortcutPalette.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {
constexpr int kSide = 20;          // outer margin
constexpr int kMenuWidth = 120;    // the group list
constexpr int kHeaderHeight = 30;  // the column titles above the entry table
constexpr int kBottomHeight = 52;  // the bar with the restore button
constexpr int kTipHeight = 26;

// A label's text colour. Set as a style rule: inside a window with a style sheet (the settings
// window) a palette set on a label can be replaced when the label is polished.
void setTextColor(QLabel* label, const QColor& c)
{
    // An invalid colour leaves the label's present style alone.
    if (c.isValid())
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(c.name()));
}

// A plain coloured widget, used for the separator lines. The colour sits in the palette's Window
// role, which applySkinColors overwrites for the two table lines.
QWidget* filled(QWidget* parent, const QColor& color)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    return w;
}
} // namespace

QVHotKeySettingVc::QVHotKeySettingVc(QWidget* parent) : QWidget(parent)
{
    setup();
}

QVHotKeySettingVc::~QVHotKeySettingVc() = default;

void QVHotKeySettingVc::setup()
{
    if (QVShortcutDataCenter* dc = dataCenter())
        m_currentHotKeys = dc->generalHotKeys();
    // Process-wide hooks: the last page installed wins; they hold the page weakly.
    QPointer<QVHotKeySettingVc> self(this);
    QVShortcutMonitor& monitor = QVShortcutMonitor::sharedMonitor();
    monitor.setConfictCallback([self](const QVShortCut& pressed) {
        if (self)
            self->conflictHandle(pressed, true);
    });
    // Notes which entry is being recorded. conflictHandle later uses this copy as the receiver of
    // the disputed key, and without it a confirmed conflict changes nothing.
    monitor.setBeginRecordingCallback([self](const QVShortCut& recording) {
        if (self)
            self->m_tmpShortcut = recording;
    });
    // The widgets must exist before applySkinColors, which uses them without null checks, and
    // before the tip bar is shown or hidden, which lays them out.
    setupUI();
    applySkinColors();
    qv::followTheme(this, [this] { applySkinColors(); });
    const QVShortcutDataCenter* dc = dataCenter();
    // The synchronisation bar is shown until the data centre has had its server data, and also
    // when there is no data centre.
    if (dc && dc->hadReqData())
        hiddenTipView();
    else
        showTipView();
}

// Reads the current palette into the colour members and pushes it to the widgets. The members
// matter afterwards too: paintEvent, the row factory and newly built cells take their colours from
// them.
void QVHotKeySettingVc::applySkinColors()
{
    const qv::shortcutpalette::Palette colors = qv::shortcutpalette::current();
    m_bgColor = colors.page;
    m_tableSelectColor = colors.chosen;
    m_leftTextColor = colors.text;
    setTextColor(m_tipLabel, colors.secondaryText);
    for (QLabel* l : {m_descLabel, m_hotKeyTiLabel})
        setTextColor(l, colors.secondaryText);
    for (QWidget* line : {m_lineView, m_bottomLineView}) {
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, colors.line);
        line->setPalette(pal);
    }
    m_menuTableView->setTableBackgroundColor(m_bgColor);
    m_hotKeyTableView->setTableBackgroundColor(m_bgColor);
    // Items keep the colour they were given, so the existing ones have to be recoloured one by
    // one.
    for (int r = 0; r < m_menuModel->rowCount(); ++r)
        m_menuModel->item(r)->setForeground(m_leftTextColor);
    paintGroupRows();
    // The description cells take the text colour again.
    handleHotKeyTypeChanged(m_currentSelecRow);
    update();
}

void QVHotKeySettingVc::setupUI()
{
    // The background is painted by paintEvent in m_bgColor, so Qt need not fill it first.
    setAutoFillBackground(false);
    m_tipView = new QWidget(this);
    m_tipView->setObjectName(QStringLiteral("tipView"));
    m_tipLabel = new QLabel(QVLocalizedString("由于网络原因,快捷键云同步失败,您可尝试"), m_tipView);
    m_tipBtn = new QPushButton(QVLocalizedString("再次同步"), m_tipView);
    m_tipBtn->setObjectName(QStringLiteral("tipBtn"));
    m_tipBtn->setFlat(true);
    m_tipBtn->setCursor(Qt::PointingHandCursor);
    m_tipBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:0;color:#008CFF;background:transparent;}"));
    m_tipBtmLine = filled(m_tipView, QColor(0x00, 0x8C, 0xFF));
    m_indicator = new QProgressBar(m_tipView);
    // An empty range turns the bar into a busy indicator without a percentage.
    m_indicator->setRange(0, 0);
    m_indicator->setTextVisible(false);
    m_indicator->hide();
    connect(m_tipBtn, &QPushButton::clicked, this, [this] { tipBtnClick(); });

    m_descLabel = new QLabel(QVLocalizedString("功能说明"), this);
    m_hotKeyTiLabel = new QLabel(QVLocalizedString("快捷键"), this);
    m_hotKeyTiLabel->setAlignment(Qt::AlignCenter);
    m_helpBtn = QVCustomButton::buttonWithStyle(0, this);
    m_helpBtn->setObjectName(QStringLiteral("helpBtn"));
    m_helpBtn->setText(QStringLiteral("?"));
    m_helpBtn->setToolTip(QVLocalizedString("快捷键"));
    // (A link blue that reads at 4:1 on the settings page; #008CFF stood at 2.9:1.)
    m_helpBtn->setStyleSheet(QStringLiteral("QPushButton { color: #0070CC; border: none; background: transparent; }"));
    connect(m_helpBtn, &QPushButton::clicked, this, [this] { helpBtnClick(); });

    m_lineView = filled(this, QColor(0xDC, 0xD7, 0xD6));
    m_bottomLineView = filled(this, QColor(0xDC, 0xD7, 0xD6));
    m_bottomView = new QWidget(this);
    m_resetBtn = new QPushButton(QVLocalizedString("恢复默认"), m_bottomView);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    connect(m_resetBtn, &QPushButton::clicked, this, [this] { resetBtnClick(); });

    setupLeftTableView();
    setupHotKeyTableView();
    resize(640, 460);
}

void QVHotKeySettingVc::setupLeftTableView()
{
    // The row number is the group number given to the data centre, so the order has to match
    // hotKeysOfGroup: 0 general, 1 quotes, 2 trade.
    m_menuTitles = {QVLocalizedString("通用快捷键"), QVLocalizedString("行情快捷键"), QVLocalizedString("交易快捷键")};
    m_menuTableView = new QVTableView(this);
    m_menuTableView->setObjectName(QStringLiteral("menuTableView"));
    m_menuTableView->setTableBackgroundColor(m_bgColor);
    m_menuTableView->horizontalHeader()->hide();
    m_menuTableView->horizontalHeader()->setStretchLastSection(true);
    m_menuTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_menuTableView->verticalHeader()->setDefaultSectionSize(36);
    m_menuTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_menuTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_menuModel = new QStandardItemModel(0, 1, this);
    for (const QString& title : m_menuTitles) {
        auto* item = new QStandardItem(title);
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(m_leftTextColor);
        item->setEditable(false);
        m_menuModel->appendRow(item);
    }
    m_menuTableView->setModel(m_menuModel);
    // Row views can be made at any time, so the factory looks up the chosen row and the colours
    // when called. paintGroupRows applies the same two settings to rows that already exist.
    m_menuTableView->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>(24, true);
        view->setDefBgColor(m_bgColor);
        view->setSelColor(m_tableSelectColor);
        view->setHoverColor(m_bgColor);
        const bool chosen = row == m_currentSelecRow;
        view->setDefBgColor(chosen ? m_tableSelectColor : m_bgColor);
        view->setIsChoosed(chosen);
        return view;
    });
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would no longer fire.
    connect(m_menuTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    selectGroup(current.row());
            });
}

void QVHotKeySettingVc::setupHotKeyTableView()
{
    m_hotKeyTableView = new QVTableView(this);
    m_hotKeyTableView->setObjectName(QStringLiteral("hotKeyTableView"));
    m_hotKeyTableView->setTableBackgroundColor(m_bgColor);
    m_hotKeyTableView->horizontalHeader()->hide();
    m_hotKeyTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_hotKeyTableView->verticalHeader()->setDefaultSectionSize(30);
    m_hotKeyTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows are only carriers for the cell widgets: the table neither selects them nor takes
    // the keyboard focus itself.
    m_hotKeyTableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_hotKeyTableView->setFocusPolicy(Qt::NoFocus);
    // The model holds no entry data; it supplies the rows and indexes to which the cell widgets
    // are attached.
    m_hotKeyModel = new QStandardItemModel(0, 2, this);
    m_hotKeyModel->setHorizontalHeaderLabels({QStringLiteral("desc"), QStringLiteral("hotKey")});
    m_hotKeyTableView->setModel(m_hotKeyModel);
    handleHotKeyTypeChanged(m_currentSelecRow);
}

void QVHotKeySettingVc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_bgColor);
}

// ---- Groups ----

void QVHotKeySettingVc::selectGroup(int row)
{
    // Choosing the present group again is ignored, which spares its rows a rebuild and keeps the
    // scroll position.
    if (row < 0 || row >= m_menuTitles.size() || row == m_currentSelecRow)
        return;
    // Set before the repaint, since paintGroupRows compares each row with this member.
    m_currentSelecRow = row;
    paintGroupRows();
    handleHotKeyTypeChanged(row);
}

void QVHotKeySettingVc::paintGroupRows()
{
    for (int r = 0; r < m_menuTitles.size(); ++r) {
        // A row may have no view to colour; it is skipped.
        if (QVTableRowView* view = m_menuTableView->rowViewAtRow(r, true)) {
            const bool chosen = r == m_currentSelecRow;
            view->setDefBgColor(chosen ? m_tableSelectColor : m_bgColor);
            view->setIsChoosed(chosen);
        }
    }
    m_menuTableView->viewport()->update();
}

// Rebuilds the entry table for a group. Besides a group change it serves as the general refresh
// after a conflict, a reset, a synchronisation or a theme change, when it is called with the row
// already chosen. Without a data centre, or with a group outside 0 to 2, it shows the list it
// already has.
void QVHotKeySettingVc::handleHotKeyTypeChanged(int group)
{
    if (QVShortcutDataCenter* dc = dataCenter(); dc && group >= 0 && group <= 2)
        m_currentHotKeys = dc->hotKeysOfGroup(group);
    // Rows are rebuilt: every cell shows the data centre's current objects.
    m_hotKeyModel->removeRows(0, m_hotKeyModel->rowCount());
    m_hotKeyModel->setRowCount(int(m_currentHotKeys.size()));
    QPointer<QVHotKeySettingVc> self(this);
    for (int row = 0; row < m_currentHotKeys.size(); ++row) {
        const QVShortCutRef& entry = m_currentHotKeys[row];
        auto* desc = new QVHotKeySettingDescCellView;
        // A null entry still gets its row, with an empty description.
        desc->titleLabel()->setText(entry ? entry->keyDesc() : QString());
        setTextColor(desc->titleLabel(), m_leftTextColor);
        // The view takes ownership of the cell and deletes it with its row, so pointers to cells
        // must not be kept across a rebuild.
        m_hotKeyTableView->setIndexWidget(m_hotKeyModel->index(row, 0), desc);
        auto* key = new QVHotKeySettingCellView;
        key->setShortcut(entry);
        // The recorded entry passed by the cell is ignored; the receiver comes from m_tmpShortcut,
        // as it does for conflicts found by the monitor.
        key->setConfictCallback([self](const QVShortCut&, const QVShortCut& holder) {
            if (self)
                self->conflictHandle(holder, false);
        });
        m_hotKeyTableView->setIndexWidget(m_hotKeyModel->index(row, 1), key);
    }
    // Each rebuild goes back to the top, including a refresh of the same group.
    m_hotKeyTableView->verticalScrollBar()->setValue(0);
    reSetTableColumnWidth();
}

// Gives null for a row outside the table. The result is valid only until the next rebuild.
QVHotKeySettingCellView* QVHotKeySettingVc::keyCellAt(int row) const
{
    if (row < 0 || row >= m_hotKeyModel->rowCount())
        return nullptr;
    return qobject_cast<QVHotKeySettingCellView*>(m_hotKeyTableView->indexWidget(m_hotKeyModel->index(row, 1)));
}

// ---- Layout ----

void QVHotKeySettingVc::reSetTableColumnWidth()
{
    m_hotKeyTableView->setColumnWidth(1, kKeyColumnWidth);
    // The tip bar is as wide as the content area even while hidden, so it serves as the measure.
    // With the page 640 wide that is 479, which leaves 295 for the description column.
    m_hotKeyTableView->setColumnWidth(0, std::max(0, m_tipView->width() - 184));
}

void QVHotKeySettingVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// Places everything by hand from the page's size and m_topMargin. At 640 by 460 the content starts
// at x 141 and is 479 wide, and the tables end at y 408, above the bottom bar. Differences are
// held at 0 so that a very small page does not produce negative sizes.
void QVHotKeySettingVc::layoutParts()
{
    const int right = width() - kSide;
    const int contentLeft = kSide + kMenuWidth + 1;
    const int contentWidth = std::max(0, right - contentLeft);
    const int top = m_topMargin;
    const int bottom = height() - kBottomHeight;

    // The synchronisation bar above the entry table.
    m_tipView->setGeometry(contentLeft, (kBarTopMargin - kTipHeight) / 2, contentWidth, kTipHeight);
    // The link, its underline and the busy indicator follow the text's measured width, so a longer
    // translation pushes them to the right.
    const int tipTextWidth = m_tipLabel->sizeHint().width();
    m_tipLabel->setGeometry(0, 0, tipTextWidth, kTipHeight);
    const int linkWidth = m_tipBtn->sizeHint().width();
    m_tipBtn->setGeometry(tipTextWidth + 4, 0, linkWidth, kTipHeight - 4);
    m_tipBtmLine->setGeometry(tipTextWidth + 4, kTipHeight - 5, linkWidth, 1);
    m_indicator->setGeometry(tipTextWidth + linkWidth + 12, (kTipHeight - 12) / 2, 40, 12);

    m_menuTableView->setGeometry(kSide, top, kMenuWidth, std::max(0, bottom - top));
    m_lineView->setGeometry(kSide + kMenuWidth, top, 1, std::max(0, bottom - top));

    m_descLabel->setGeometry(contentLeft + 24, top, contentWidth / 2, kHeaderHeight);
    m_hotKeyTiLabel->setGeometry(contentLeft + contentWidth - 24 - kKeyColumnWidth, top, kKeyColumnWidth, kHeaderHeight);
    m_helpBtn->setGeometry(right - 22, top + 5, 20, 20);
    m_bottomLineView->setGeometry(contentLeft, top + kHeaderHeight, contentWidth, 1);
    m_hotKeyTableView->setGeometry(contentLeft, top + kHeaderHeight + 1, contentWidth,
                                   std::max(0, bottom - top - kHeaderHeight - 1));

    m_bottomView->setGeometry(0, bottom, width(), kBottomHeight);
    // At least 96 by 28, and larger if the translated text needs it. A height of 28 puts the
    // button 12 below the top of the bar.
    const QSize resetSize = m_resetBtn->sizeHint().expandedTo(QSize(96, 28));
    m_resetBtn->setGeometry(width() - kSide - resetSize.width(), (kBottomHeight - resetSize.height()) / 2,
                            resetSize.width(), resetSize.height());
    // Has to come after the tip bar's geometry is set, because the column width is computed from
    // it.
    reSetTableColumnWidth();
}

void QVHotKeySettingVc::showTipView()
{
    m_tipView->show();
    // The larger margin makes room for the bar above the tables; hiddenTipView gives the space
    // back. The margin alone moves nothing until layoutParts runs.
    m_topMargin = kBarTopMargin;
    layoutParts();
}

void QVHotKeySettingVc::hiddenTipView()
{
    m_tipView->hide();
    m_topMargin = kTopMargin;
    layoutParts();
}

bool QVHotKeySettingVc::isTipViewShown() const
{
    // Tests the bar's own hidden flag. isVisible would also be false while the page itself is not
    // on screen.
    return !m_tipView->isHidden();
}

// ---- Conflicts ----

void QVHotKeySettingVc::conflictHandle(const QVShortCut& holder, bool isMonitorConf)
{
    // The alert takes the key window: the recording is over either way.
    QVShortcutView::endCurrentRecording();
    QVShortcutAlert alert;
    alert.iconName = QStringLiteral("QVTrade_alarm2");
    alert.message = QVLocalizedString("快捷键相冲突");
    alert.informativeText =
        QVLocalizedString("设置的快捷键与“%1”快捷键冲突，确认要替换吗？点击\"确定\"将替换冲突功能的快捷键并将冲突功能的快捷键重置为\"未设置\"状态。")
            .arg(holder.keyDesc());
    alert.buttons = {QVLocalizedString("确认"), QVLocalizedString("取消")};
    // Only the result 1000 goes ahead. Any other answer, or no noted recording, leaves both
    // entries and their registrations untouched.
    if (alert.run(window()) != 1000 || !m_tmpShortcut)
        return;
    handleConflictAction(*m_tmpShortcut, holder, isMonitorConf);
}

// Moves the key from holder to receiver. If the holder has Ctrl+K, the receiver ends up with
// Ctrl+K and the holder with no key and no modifiers. Conflicts from the monitor and from the page
// are treated alike.
void QVHotKeySettingVc::handleConflictAction(const QVShortCut& receiver, const QVShortCut& holder, bool isMonitorConf)
{
    Q_UNUSED(isMonitorConf);
    QVShortcutDataCenter* dc = dataCenter();
    if (!dc)
        return;
    QVShortcutMonitor& monitor = QVShortcutMonitor::sharedMonitor();
    // Both are released before their keys change. The hot-key backend refuses a combination that
    // is still held, so the receiver could not be registered while the holder had it.
    monitor.unregisterShortcut(holder);
    monitor.unregisterShortcut(receiver);
    // The receiving entry is the table's own object; the giving one may be a copy.
    const QVShortCutRef taker = dc->shortcutForKeyId(receiver.keyId());
    if (taker) {
        // The key is copied to the receiver before the table is updated with the cleared one:
        // holder is a reference and may be the very object that the update changes.
        taker->setKeyCode(holder.keyCode());
        taker->setModifierFlags(holder.modifierFlags());
    }
    QVShortCut giver = holder;
    giver.setKeyCode(QVShortCut::kUnassigned);
    giver.setModifierFlags(0);
    dc->updateDataWithShortcut(giver);
    if (taker)
        dc->registWithShortcut(*taker);
    dc->savePreference();
    // Saving is local; this mark makes uploadIfChanged send the table when the page is hidden.
    dc->setHadUpload(false);
    monitor.setRecordingCut(std::nullopt);
    // The receiver and the holder may both be on screen, and the holder may be in another group;
    // only the chosen group is rebuilt, the others are read afresh when selected.
    handleHotKeyTypeChanged(m_currentSelecRow);
}

// ---- Buttons ----

void QVHotKeySettingVc::resetBtnClick()
{
    QVShortcutAlert alert;
    alert.iconName = QStringLiteral("QVTrade_answer2");
    alert.message = QVLocalizedString("恢复默认键位");
    alert.informativeText = QVLocalizedString("是否将所有的快捷键恢复成默认键位?");
    alert.buttons = {QVLocalizedString("确认"), QVLocalizedString("取消")};
    if (alert.run(window()) == 1000)
        handleResetAction();
}

// The order matters: the old keys are unregistered while the table still holds them, then the
// defaults are loaded, saved and sent, and only then registered. An open recording is ended first,
// so that it cannot write into the table being replaced.
void QVHotKeySettingVc::handleResetAction()
{
    QVShortcutDataCenter* dc = dataCenter();
    if (!dc)
        return;
    QVShortcutView::endCurrentRecording();
    dc->unregisteHotKeys();
    dc->resetHotKeyData();
    dc->savePreference();
    dc->uploadDataToServer();
    dc->registeHotKeys();
    handleHotKeyTypeChanged(m_currentSelecRow);
}

void QVHotKeySettingVc::tipBtnClick()
{
    QVShortcutDataCenter* dc = dataCenter();
    if (!dc)
        return;
    // One synchronisation at a time: further clicks do nothing until the answer has come and its
    // alert is closed.
    if (m_syncing)
        return;
    // The answer replaces the table and ends in a modal alert: no key is recorded meanwhile, so
    // neither the rebuilt rows nor the alert can take a combination the user is typing.
    m_syncing = true;
    QVShortcutView::endCurrentRecording();
    m_hotKeyTableView->setEnabled(false);
    m_resetBtn->setEnabled(false);
    m_indicator->show();
    QPointer<QVHotKeySettingVc> self(this);
    // The page may be gone when the answer comes, hence the weak pointer and the test before the
    // first use.
    dc->requestPreferenceInfoFromServerWithAction([self](bool ok) {
        if (!self)
            return;
        self->m_indicator->hide();
        QVShortcutView::endCurrentRecording();
        QVShortcutAlert alert;
        alert.message = QVLocalizedString("快捷键云同步");
        alert.buttons = {QVLocalizedString("确认")};
        if (ok) {
            // On success the bar goes and the rows are rebuilt from the received table. On failure
            // both stay, so the user can try again.
            self->hiddenTipView();
            self->handleHotKeyTypeChanged(self->m_currentSelecRow);
            alert.iconName = QStringLiteral("QVTrade_answer2");
            alert.informativeText = QVLocalizedString("同步成功");
        } else {
            alert.iconName = QStringLiteral("QVTrade_alarm2");
            alert.informativeText = QVLocalizedString("同步失败");
        }
        // The alert runs its own event loop, during which the page can be destroyed; the pointer
        // is therefore tested again before the controls are released.
        alert.run(self->window());
        if (!self)
            return;
        self->m_hotKeyTableView->setEnabled(true);
        self->m_resetBtn->setEnabled(true);
        self->m_syncing = false;
    });
}

void QVHotKeySettingVc::helpBtnClick()
{
    const std::optional<QVHandoutsItem> item =
        QVClientConfig::shareClientConfig().urls().positionItem(QString::fromLatin1(kHelpPositionId));
    // Without a configured item, or with an empty address, the button does nothing.
    if (!item)
        return;
    const QString address = item->currentRedirectUrl();
    if (!address.isEmpty())
        CommonToolsUI::openUrlOnSafari(address);
}

// ---- Leaving ----

void QVHotKeySettingVc::hideEvent(QHideEvent* event)
{
    // Hiding covers leaving for another page as well as closing the window, so changes are sent
    // once per visit and not once per recorded key.
    QWidget::hideEvent(event);
    uploadIfChanged();
}

void QVHotKeySettingVc::uploadIfChanged()
{
    QVShortcutDataCenter* dc = dataCenter();
    // Nothing is sent when the table is already marked as uploaded or an upload started here is
    // still running.
    if (!dc || dc->hadUpload() || m_uploading)
        return;
    m_uploading = true;
    QPointer<QVHotKeySettingVc> self(this);
    // The flag is cleared whatever the result. If the table is still marked as not uploaded after
    // a failure, the next time the page is hidden it is sent again.
    dc->uploadDataToServer([self](bool) {
        if (self)
            self->m_uploading = false;
    });
}
