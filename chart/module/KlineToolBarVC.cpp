/*
 * Builds and runs two 20-pixel tool bars that share one state: the time bar serves chart view
 * types 0 and 1, the K-line bar the other types. The host pushes state in through setters, which
 * store it and then run the layout passes; clicks go out through the delegate or the reverse
 * block. Legend rows for superimposed stocks are kept in one list and parented to whichever bar is
 * current. On the time bar those rows compete for space with a strip of session prices, so showing
 * rows, showing the strip and placing the labels depend on each other and run in a set order.
 */
#include "chart/module/KlineToolBarVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Read once while the views are built and written on every selection, so the choice carries over
// to the next tool bar.
const QString kRevertRightsKey = QStringLiteral("SelectRevertRightsType");
constexpr int kToolBarHeight = 20;

QColor toolBarSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QPixmap toolBarImage(const QString& name, int size)
{
    return QVSkinThemeManager::shareSkinManager().imageForName(name).pixmap(size, size);
}

QPixmap toolBarCommonImage(const QString& name, int size)
{
    // The common image set is tried first, and the skin's own images serve as the fallback when it
    // has no such name.
    QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(name);
    if (icon.isNull())
        icon = QVSkinThemeManager::shareSkinManager().imageForName(name);
    return icon.pixmap(size, size);
}

void setLabelColor(QLabel* label, const QColor& color)
{
    // WindowText is the palette role a QLabel draws its text with. Only that role changes; the
    // label's other colours stay.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QFont toolBarFont(int pointSize)
{
    QFont f;
    // The number is applied as a pixel size, so text keeps its proportion to the bar's fixed pixel
    // layout.
    qv::setFontPixels(f, pointSize);
    return f;
}

// Hex texts of the superimposed palettes (time-sharing family, K-line family).
const char* const kFsPalette[] = {"F24BEF", "ADADAD", "FF5454"};
// Must keep as many entries as the time-sharing palette, because superimposeColorWithIndex checks
// both against the same limit of 3.
const char* const kKPalette[] = {"D979B7", "999999", "E68240"};

QColor systemOrange()
{
    return QColor(255, 149, 0);
}

} // namespace

// ---------------------------------------------------------------- tool bar

KlineToolBarVC::KlineToolBarVC(const QString& nibName, qint64 chartViewType, QObject* parent) : QObject(parent)
{
    setObjectName(nibName);
    // Has to be set before buildViews, whose layout pass asks currentView which bar is in use.
    m_chartViewType = chartViewType;
    buildViews();
}

KlineToolBarVC::~KlineToolBarVC()
{
    // Rows taken off the bars belong to no view; the bars may sit in the module's view tree and
    // go with the tool bar.
    for (QVStockSuperimposeTipsVC* row : std::as_const(m_rows))
        if (!row->parentWidget())
            delete row;
    // Rows still on a bar are its Qt children and are deleted with it here. The loop above must
    // run first, since it reads parentWidget() of each row, which is not possible once a bar has
    // taken its rows along.
    m_klineBar.reset();
    m_timeBar.reset();
    // Both menus are created without a parent, so nothing else deletes them. Either may still be
    // null, which delete accepts.
    delete m_fqMenu;
    delete m_bfAftMenu;
}

void KlineToolBarVC::buildViews()
{
    m_klineBar = std::make_unique<QVBaseView>();
    m_klineBar->setObjectName(QStringLiteral("klineToolBar"));
    m_timeBar = std::make_unique<QVBaseView>();
    m_timeBar->setObjectName(QStringLiteral("timeChartBar"));
    // Gives the first layout pass real dimensions to work with before the host has sized the bars.
    for (QWidget* bar : {static_cast<QWidget*>(m_klineBar.get()), static_cast<QWidget*>(m_timeBar.get())})
        bar->resize(400, kToolBarHeight);

    // K-line bar.
    m_lblFq = new QLabel(m_klineBar.get());
    m_lblFq->setObjectName(QStringLiteral("lblFq"));
    m_lblFq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fqArrowImgView = new QLabel(m_klineBar.get());
    m_btnFq = new QPushButton(m_klineBar.get());
    m_btnFq->setObjectName(QStringLiteral("btnFq"));
    m_btnFq->setFlat(true);
    m_btnFq->setCursor(Qt::PointingHandCursor);
    m_btnFq->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_btnFq, &QPushButton::clicked, this, [this] { KLineCommon::popCarouselStyleAction(m_btnFq, fqMenu()); });
    m_lblKCoordinateType = new QLabel(m_klineBar.get());
    m_lblKCoordinateType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_btnAdd = new HoverButton(m_klineBar.get());
    m_btnAdd->setObjectName(QStringLiteral("btnKlineAdd"));
    m_btnMinus = new HoverButton(m_klineBar.get());
    m_btnMinus->setObjectName(QStringLiteral("btnKlineMinus"));
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { clickExtendAction(true); });
    connect(m_btnMinus, &QPushButton::clicked, this, [this] { clickExtendAction(false); });
    m_line1 = new QWidget(m_klineBar.get());
    m_line3 = new QWidget(m_timeBar.get());

    // Time-sharing bar.
    m_avgTitleTextField = new QLabel(QVLocalizedString("均线"), m_timeBar.get());
    m_avgTitleTextField->setObjectName(QStringLiteral("avgTitleTextField"));
    m_lblFsCoordinateType = new QLabel(m_timeBar.get());
    m_lblFsCoordinateType->setObjectName(QStringLiteral("lblFsCoordinateType"));
    m_lblFsCoordinateType->hide();
    m_btnFsReverse = new QPushButton(m_timeBar.get());
    m_btnFsReverse->setObjectName(QStringLiteral("btnFsReverse"));
    m_btnFsReverse->setFlat(true);
    m_btnFsReverse->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_btnFsReverse->hide();
    connect(m_btnFsReverse, &QPushButton::clicked, this, [this] { fsReverSuperimposeCoords(); });
    m_bfAftBgView = new QVBaseView(m_timeBar.get());
    m_bfAftBgView->setObjectName(QStringLiteral("bfAftBgView"));
    m_btnBfAft = new HoverButton(m_bfAftBgView);
    m_btnBfAft->setObjectName(QStringLiteral("btnBfAft"));
    m_bfAftArrowImg = new QLabel(m_bfAftBgView);
    connect(m_btnBfAft, &QPushButton::clicked, this, [this] {
        // Runs right before the menu opens, so its visible items and tick match the stock and
        // session of that moment.
        validateBfAftMenu();
        KLineCommon::popCarouselStyleAction(m_btnBfAft, bfAftMenu());
    });
    m_bfAftBgView->hide();

    // Loading: the stored adjustment (the store's default 1; 0 without an account).
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kRevertRightsKey);
    m_revRightsType = stored.isValid() ? stored.toLongLong() : 0;
    // Distance from the bar's right edge to the left edge of the minus button, not to its right
    // edge. The first layout below already needs it.
    m_btnMinusRightMargin = 34;
    for (HoverButton* b : {m_btnAdd, m_btnMinus}) {
        b->setNeedHover(false);
        b->setHoverBorder(false);
    }
    // Touches nearly every widget created above, so it cannot move up before them.
    applyColors();
    // Both bars take the colours and images of a new skin (the module shows one of them).
    qv::followTheme(m_klineBar.get(), [this] { applySkin(); });
    bfAftMenu();
    // Goes through the normal selection path to set the title, which also writes the value back to
    // the preferences.
    selectRevertRightsType(m_revRightsType);
    _layoutUI();
}

// Caches the rise, fall, stop and text colours that the price strip reads later, so it must run
// before the strip is made or reloaded. The strip's own labels are not touched here; applySkin
// recolours them.
void KlineToolBarVC::applyColors()
{
    m_riseColor = toolBarSkin("kTheme_main_rise");
    m_fallColor = toolBarSkin("kTheme_main_fall");
    m_stopColor = toolBarSkin("kTheme_main_stop");
    m_textColor = toolBarSkin("kTheme_t_main");
    for (QLabel* l : {m_lblFq, m_lblFsCoordinateType, m_lblKCoordinateType}) {
        l->setFont(toolBarFont(12));
        setLabelColor(l, m_textColor);
    }
    m_btnBfAft->setFont(toolBarFont(12));
    m_btnBfAft->setStyleSheet(QStringLiteral("color:%1;").arg(m_textColor.name()));
    m_avgTitleTextField->setFont(toolBarFont(12));
    setLabelColor(m_avgTitleTextField, toolBarSkin("kTheme_t_focus"));
    for (QWidget* line : {m_line1, m_line3}) {
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, toolBarSkin("kTheme_f_main"));
        line->setPalette(pal);
    }
    m_btnAdd->setImage(toolBarImage(QStringLiteral("QVStock_klineAdd"), 20));
    m_btnMinus->setImage(toolBarImage(QStringLiteral("QVStock_klineMinus"), 20));
    m_fqArrowImgView->setPixmap(toolBarImage(QStringLiteral("QVStock_fold_down"), 14));
    m_bfAftArrowImg->setPixmap(toolBarImage(QStringLiteral("QVStock_fold_down"), 14));
}

void KlineToolBarVC::applySkin()
{
    applyColors();
    // The flip icon also comes from the skin, but is set only in this method, so a skin change has
    // to call it.
    _updateReverseBtnState();
    for (QVLabel* l : std::as_const(m_tips))
        l->setTextColor(m_textColor);
    // The strip's values take the new rise, fall and text colours.
    if (m_values.size() >= 5)
        _reloadFsBfAftTipsValue();
    m_timeBar->update();
}

QWidget* KlineToolBarVC::currentView() const
{
    return (m_chartViewType == 0 || m_chartViewType == 1) ? static_cast<QWidget*>(m_timeBar.get())
                                                          : static_cast<QWidget*>(m_klineBar.get());
}

QWidget* KlineToolBarVC::klineBar() const
{
    return m_klineBar.get();
}

QWidget* KlineToolBarVC::timeChartBar() const
{
    return m_timeBar.get();
}

void KlineToolBarVC::setBgColor(const QString& themeColor)
{
    const qv::ThemeColor c = qv::ThemeColor::named(themeColor);
    m_klineBar->setBackgroundColor(c);
    m_timeBar->setBackgroundColor(c);
    m_bfAftBgView->setBackgroundColor(c);
}

void KlineToolBarVC::layoutIfNeeded(bool force)
{
    // Compares only the size of the current bar. Pass force when something other than that size
    // has changed and the layout must follow.
    const QSize size = currentView()->size();
    if (!force && size == m_recordedSize)
        return;
    m_recordedSize = size;
    _layoutUI();
}

void KlineToolBarVC::_layoutUI()
{
    // The time bar goes first, because the legend rows start at the right edge of labels that it
    // places.
    layoutTimeBar();
    _updateSuperimposeLayout();
    _layoutKToolBarContent();
}

void KlineToolBarVC::_layoutKToolBarContent()
{
    // Everything is placed from right to left, each item from the one before. With a bar 400 by 20
    // and the margin of 34, minus starts at 366, add at 340 and the arrow at 320; an adjustment
    // label of the minimum width 45 then starts at 271.
    const double W = m_klineBar->width();
    const double H = m_klineBar->height();
    const QRect minus(int(W - m_btnMinusRightMargin), int((H - 20) / 2), 20, 20);
    m_btnMinus->setGeometry(minus);
    const QRect add(minus.x() - 26, minus.y(), 20, 20);
    m_btnAdd->setGeometry(add);
    const QRect arrow(add.x() - 20, int((H - 14) / 2), 14, 14);
    m_fqArrowImgView->setGeometry(arrow);
    // The labels grow leftwards to hold their text, so a longer wording is not cut at its left edge.
    const auto textWidth = [](const QLabel* l) { return std::max(45, l->fontMetrics().horizontalAdvance(l->text()) + 2); };
    const int fqWidth = textWidth(m_lblFq);
    const QRect fq(arrow.x() - 4 - fqWidth, arrow.y(), fqWidth, 14);
    m_lblFq->setGeometry(fq);
    // One transparent button covers the label and most of the arrow, so a click on either opens
    // the menu. It is raised to stay above both.
    m_btnFq->setGeometry(fq.x(), int((H - 26) / 2), fqWidth + 15, 26);
    m_btnFq->raise();
    // An empty text still gets the minimum width of 45, which is why kToolsLeft leaves the label
    // out when it has no text.
    const int coordsWidth = textWidth(m_lblKCoordinateType);
    m_lblKCoordinateType->setGeometry(fq.x() - 5 - coordsWidth, fq.y(), coordsWidth, 14);
    m_line1->setGeometry(0, int(H) - 1, int(W), 1);
    // Called at the end, when all geometry is final, so the callback can read kToolsLeft and get
    // the new edge.
    if (m_kToolsLaidOut)
        m_kToolsLaidOut();
}

int KlineToolBarVC::kToolsLeft() const
{
    // Gives the x at which the tools begin, leaving the space to its left free. With labels of 45
    // and the adjustment label at 271, the result is 271 without a coordinate text and 221 with
    // one.
    const int fq = std::min(m_lblFq->x(), m_btnFq->x());
    return m_lblKCoordinateType->text().isEmpty() ? fq : std::min(fq, m_lblKCoordinateType->x());
}

void KlineToolBarVC::layoutTimeBar()
{
    const int W = m_timeBar->width();
    const int H = m_timeBar->height();
    m_avgTitleTextField->setGeometry(8, (H - 14) / 2, 56, 14);
    if (m_isFsFullCoordinate)
        m_lblFsCoordinateType->setGeometry(68, (H - 13) / 2, 49, 13);
    m_bfAftBgView->setGeometry(W - 96, 0, 90, H);
    m_btnBfAft->setGeometry(0, 0, 72, H);
    m_bfAftArrowImg->setGeometry(74, (H - 14) / 2, 14, 14);
    // isVisibleTo tells whether the switch would show if the bar did, so the answer holds before
    // the bar is on screen. On a bar 400 wide the flip button starts at 280 beside a visible
    // switch and at 374 without one.
    const int flipRight = m_bfAftBgView->isVisibleTo(m_timeBar.get()) ? W - 100 : W - 6;
    m_btnFsReverse->setGeometry(flipRight - 20, (H - 20) / 2, 20, 20);
    m_line3->setGeometry(0, H - 1, W, 1);
    _refreshBfAftFsTipsLeftPadding();
}

// ---------------------------------------------------------------- state from the host

void KlineToolBarVC::setChartViewType(qint64 type)
{
    if (type == m_chartViewType)
        return;
    const qint64 old = m_chartViewType;
    m_chartViewType = type;
    // Needs the new type already stored, since it tests m_chartViewType to decide on the session
    // switch and the strip.
    _updateFSBfAftToolState();
    const bool oldFs = old == 0 || old == 1;
    const bool newFs = type == 0 || type == 1;
    // Rows stay in place only for a change between types 0 and 1. Every other change, one K-line
    // type to another included, takes them off the bar until setArrSuperimposeItems runs again.
    if (oldFs && newFs)
        return;
    // The rows come back with the next list, on the bar of the new family.
    for (QVStockSuperimposeTipsVC* row : std::as_const(m_rows))
        row->setParent(nullptr);
}

void KlineToolBarVC::setStockEntity(const std::shared_ptr<QVStockModel>& model)
{
    m_stockEntity = model;
    _updateFSBfAftToolState();
}

void KlineToolBarVC::setIsFsFullCoordinate(bool on)
{
    m_isFsFullCoordinate = on;
    m_lblFsCoordinateType->setVisible(on);
    if (on) {
        // The geometry must be set before _updateSuperimposeLayout below, which starts the rows at
        // this label's right edge. layoutTimeBar places the label only while the flag is on.
        m_lblFsCoordinateType->setGeometry(68, (m_timeBar->height() - 13) / 2, 49, 13);
        m_lblFsCoordinateType->setText(QVLocalizedString("满占坐标"));
    } else {
        m_lblFsCoordinateType->setText(QString());
    }
    _updateSuperimposeLayout();
    _refreshBfAftFsTipsLeftPadding();
}

void KlineToolBarVC::setKCoordsType(qint64 type)
{
    m_kCoordsType = type;
    // Zero clears the text and any other value shows the logarithmic wording. The new text changes
    // the label's width, so the bar is laid out again.
    m_lblKCoordinateType->setText(type != 0 ? QVLocalizedString("对数坐标") : QString());
    _layoutKToolBarContent();
}

// ---------------------------------------------------------------- price adjustment

QString KlineToolBarVC::fqTitle(qint64 type)
{
    // 1 is forward adjusted and 0 unadjusted; every other value, not just 2, gets the backward
    // title.
    if (type == 1)
        return QVLocalizedString("前复权");
    if (type == 0)
        return QVLocalizedString("不复权");
    return QVLocalizedString("后复权");
}

QMenu* KlineToolBarVC::fqMenu()
{
    if (!m_fqMenu) {
        m_fqMenu = new QMenu();
        m_fqMenu->setObjectName(QStringLiteral("fqMenu"));
        for (qint64 tag : {0, 1, 2}) {
            QAction* a = m_fqMenu->addAction(fqTitle(tag));
            a->setData(tag);
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, tag] { selectRevertRightsType(tag); });
        }
        // Ticks are worked out each time the menu opens, so they are right even when the type was
        // set by a direct call and not through the menu.
        connect(m_fqMenu, &QMenu::aboutToShow, this, [this] {
            for (QAction* a : m_fqMenu->actions())
                a->setChecked(a->data().toLongLong() == m_revRightsType);
        });
    }
    return m_fqMenu;
}

// Stores the type, updates the title and saves the preference before the delegate is told, so a
// delegate that reads any of them sees the new value. There is no test for an unchanged type:
// selecting the same one again still notifies.
void KlineToolBarVC::selectRevertRightsType(qint64 type)
{
    m_revRightsType = type;
    m_lblFq->setText(fqTitle(type));
    _layoutKToolBarContent();
    QVPreferenceManager::setPreferenceValue(QVariant::fromValue(type), kRevertRightsKey);
    if (auto* d = m_delegate.get())
        d->klineToolBarChooseRevertRightType(this, type);
}

void KlineToolBarVC::clickExtendAction(bool add)
{
    if (auto* d = m_delegate.get()) {
        if (add)
            d->klineToolBarClickAdd(this);
        else
            d->klineToolBarClickMinus(this);
    }
}

// ---------------------------------------------------------------- legends

QColor KlineToolBarVC::superimposeColorWithIndex(qsizetype index) const
{
    // Both palettes hold three colours; a fourth stock, index 3, and all after it share the
    // orange.
    if (index < 0 || index >= 3)
        return systemOrange();
    const bool fs = m_chartViewType == 0 || m_chartViewType == 1;
    return QColor(QStringLiteral("#") + QString::fromLatin1(fs ? kFsPalette[index] : kKPalette[index]));
}

// Matches rows to stocks by position: existing rows are refilled, missing ones created and surplus
// ones dropped from the end. Row i therefore shows items[i], which the close callback relies on to
// find its row.
void KlineToolBarVC::setArrSuperimposeItems(const QList<std::shared_ptr<QVStockItem>>& items)
{
    m_items = items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QVStockSuperimposeTipsVC* row = nullptr;
        if (i < m_rows.size()) {
            row = m_rows[i];
        } else {
            row = new QVStockSuperimposeTipsVC();
            QPointer<KlineToolBarVC> self(this);
            row->closeBlock = [self](const std::shared_ptr<QVStockItem>& closed) {
                // The host answers with a new list, which may drop this very row.
                const std::shared_ptr<QVStockItem> stock = closed;
                // The callback belongs to the row, which can outlive the tool bar, hence the
                // guarded pointer in place of this.
                if (!self)
                    return;
                if (auto* d = self->m_delegate.get())
                    d->klineToolBarCloseSuperimposeStock(self, stock);
                // Looks the stock up after the delegate has answered. If the host has set a list
                // without it by then, the index is -1 and nothing more is removed; otherwise the
                // row is taken out here. The match is by pointer, not by stock code.
                const qsizetype at = self->m_items.indexOf(stock);
                if (at >= 0 && at < self->m_rows.size()) {
                    QVStockSuperimposeTipsVC* gone = self->m_rows.takeAt(at);
                    gone->deleteLater();
                }
            };
            m_rows.append(row);
        }
        // Applies to new rows and to those taken off by setChartViewType; a row already on a bar
        // keeps its parent.
        if (!row->parentWidget())
            row->setParent(currentView());
        // The colour is passed again for reused rows too, as it depends on both the position and
        // the chart family.
        row->updateWithStock(items[i], superimposeColorWithIndex(i));
    }
    // Rows may go from inside their own close button's click: deleted on the next turn.
    while (m_rows.size() > items.size()) {
        QVStockSuperimposeTipsVC* gone = m_rows.takeLast();
        gone->hide();
        // Taking the parent away at once clears the row from the bar, although its deletion waits
        // for the event loop.
        gone->setParent(nullptr);
        gone->deleteLater();
    }
    _updateSuperimposeLayout();
    _updateReverseBtnState();
}

void KlineToolBarVC::_updateSuperimposeLayout()
{
    const bool fs = m_chartViewType == 0 || m_chartViewType == 1;
    int x = 2;
    // QRect::right() is the last pixel inside, so the 1 steps past it and the 2 is the gap. The
    // average title spans 8 to 63 and rows start at 66; the full-coordinate label spans 68 to 116
    // and they start at 119.
    if (fs)
        x = m_isFsFullCoordinate ? int(m_lblFsCoordinateType->geometry().right() + 1 + 2)
                                 : int(m_avgTitleTextField->geometry().right() + 1 + 2);
    const int H = currentView()->height();
    const int y = (H - 20) / 2;
    for (QVStockSuperimposeTipsVC* row : std::as_const(m_rows)) {
        // A row without a parent is waiting for the next list; showing it would open it as a
        // window of its own.
        if (!row->parentWidget())
            continue;
        const int w = row->preferredWidth();
        row->setGeometry(x, y, w, 20);
        row->show();
        row->_layoutUI();
        x += w + 8;
    }
    // Must come after the loop, because the strip's visibility depends on whether the first row is
    // showing. The call leads on to layoutTimeBar but not back here, so the two do not loop.
    if (m_chartViewType == 0)
        _updateFSBfAftToolState();
}

void KlineToolBarVC::_updateReverseBtnState()
{
    const QVariant tags = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVStockImposeTagsSwitch"));
    // A missing preference counts as on. The flip button also needs exactly one superimposed
    // stock.
    const bool doubleCoords = !tags.isValid() || tags.toBool();
    m_btnFsReverse->setVisible(m_items.size() == 1 && doubleCoords);
    m_btnFsReverse->setIcon(QIcon(toolBarCommonImage(
        m_chartReverState ? QStringLiteral("QVStock_flipOpen") : QStringLiteral("QVStock_flipClose"), 16)));
    m_btnFsReverse->setToolTip(m_chartReverState ? QVLocalizedString("关闭坐标翻转")
                                                 : QVLocalizedString("开启坐标翻转"));
}

void KlineToolBarVC::fsReverSuperimposeCoords()
{
    // The state is not flipped here: the block is called first, then the button's icon and tooltip
    // are redrawn from whatever m_chartReverState holds afterwards.
    if (m_fsCoordsReverseBlock)
        m_fsCoordsReverseBlock();
    _updateReverseBtnState();
}

// ---------------------------------------------------------------- US session switch and strip

QString KlineToolBarVC::sessionTitle(qint64 type)
{
    switch (type) {
    case 0: return QVLocalizedString("盘前行情");
    case 2: return QVLocalizedString("盘后行情");
    case 3: return QVLocalizedString("夜盘行情");
    // Covers 1, the regular session, and any value without a case of its own.
    default: return QVLocalizedString("盘中行情");
    }
}

QMenu* KlineToolBarVC::bfAftMenu()
{
    if (!m_bfAftMenu) {
        m_bfAftMenu = new QMenu();
        m_bfAftMenu->setObjectName(QStringLiteral("bfAftMenu"));
        // Listed in the order of the trading day, overnight first and after-hours last, not by
        // number.
        for (qint64 tag : {3, 0, 1, 2}) {
            QAction* a = m_bfAftMenu->addAction(sessionTitle(tag));
            a->setData(tag);
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, tag] { selectBfAftMenuItem(tag); });
        }
    }
    return m_bfAftMenu;
}

void KlineToolBarVC::validateBfAftMenu()
{
    // Without a stock both tests are false and only the regular session remains. The overnight
    // item has its own test, so it can show without the other two extended sessions, or the other
    // way round.
    const QVStockModel* m = m_stockEntity.get();
    const bool overnight = m && KLineCommon::isUSOverNightStock(*m);
    const bool bfAft = m && KLineCommon::supportBeforeAfter(m->marketType(), m->stockType());
    for (QAction* a : bfAftMenu()->actions()) {
        const qint64 tag = a->data().toLongLong();
        if (tag == 3)
            a->setVisible(overnight);
        else if (tag == 0 || tag == 2)
            a->setVisible(bfAft);
        else
            a->setVisible(true);
        a->setChecked(tag == m_timeTradeType);
        a->setEnabled(true);
    }
}

// The user's path: it tells the delegate. setTimeTradeType is the host's path and does not, so a
// host that sets the session is not called back for it.
void KlineToolBarVC::selectBfAftMenuItem(qint64 tag)
{
    m_btnBfAft->setText(sessionTitle(tag));
    m_timeTradeType = tag;
    if (auto* d = m_delegate.get())
        d->klineToolBarSelTimeTradeType(this, tag);
}

void KlineToolBarVC::setTimeTradeType(qint64 type)
{
    if (type == m_timeTradeType)
        return;
    if (bfAftMenu()->actions().isEmpty())
        return;
    // -1 stands for the regular session. If the current session is already 1, a -1 still passes
    // the equality test above, but ends at 1 with the same title.
    m_timeTradeType = type == -1 ? 1 : type;
    QString title;
    for (QAction* a : bfAftMenu()->actions())
        if (a->data().toLongLong() == m_timeTradeType) {
            title = a->text();
            break;
        }
    m_btnBfAft->setText(title);
}

bool KlineToolBarVC::isBfAftSwitchShown() const
{
    // isHidden reads the switch's own flag, so the result does not depend on whether the bar is on
    // screen.
    return !m_bfAftBgView->isHidden();
}

bool KlineToolBarVC::isBfAftStripShown() const
{
    return m_stripShown;
}

// Decides in one pass whether the session switch and the price strip show. Both need view type 0
// and a stock with extended sessions. The strip also needs the matching session, 0 or 2 for before
// and after hours and 3 for overnight, and no visible legend row, since rows use the same space.
void KlineToolBarVC::_updateFSBfAftToolState()
{
    const QVStockModel* m = m_stockEntity.get();
    const bool bfAft = m_chartViewType == 0 && m && KLineCommon::supportBeforeAfter(m->marketType(), m->stockType());
    const bool overnight = m_chartViewType == 0 && m && KLineCommon::isUSOverNightStock(*m);
    m_bfAftBgView->setHidden(!(bfAft || overnight));
    // Fills in the first title, and also replaces an empty one left by setTimeTradeType when no
    // menu item matched.
    if (m_btnBfAft->text().isEmpty())
        m_btnBfAft->setText(sessionTitle(m_timeTradeType));
    bool show = false;
    if (!m_rows.isEmpty() && m_rows.first()->parentWidget() && !m_rows.first()->isHidden())
        show = false;
    else if (bfAft && (m_timeTradeType == 0 || m_timeTradeType == 2))
        show = true;
    else if (overnight && m_timeTradeType == 3)
        show = true;
    // Stored before the reload below, which gives this state to labels it has only just created.
    m_stripShown = show;
    for (QVLabel* l : std::as_const(m_tips))
        l->setVisible(show);
    for (QVLabel* l : std::as_const(m_values))
        l->setVisible(show);
    if (show)
        _reloadFsBfAftTipsValue();
    // Runs last, because showing or hiding the switch moves the flip button, and the strip is
    // placed anew as well.
    layoutTimeBar();
}

void KlineToolBarVC::_setupBfAftFsTipsUI()
{
    static const char* const titles[] = {QT_TRID_NOOP("价格"), QT_TRID_NOOP("涨幅"), QT_TRID_NOOP("最高"),
                                         QT_TRID_NOOP("最低"), QT_TRID_NOOP("成交量")};
    for (const char* t : titles) {
        auto make = [this](const QString& text) {
            auto* l = new QVLabel(text.isEmpty() ? QStringLiteral("--") : text, m_timeBar.get());
            l->setFont(toolBarFont(11));
            l->setTextColor(m_textColor);
            l->hide();
            // Keeps the strip below the session switch, so a long strip runs behind the switch
            // instead of covering it.
            l->stackUnder(m_bfAftBgView);
            return l;
        };
        // Tips and values grow together, so index i in both lists is one title and its value;
        // placing and reloading depend on this.
        m_tips.append(make(QVLocalizedString(t)));
        m_values.append(make(QStringLiteral("0")));
    }
    _refreshBfAftFsTipsLeftPadding();
}

void KlineToolBarVC::_refreshBfAftFsTipsLeftPadding()
{
    if (m_tips.isEmpty())
        return;
    const int offset = m_lblFsCoordinateType->isVisibleTo(m_timeBar.get()) ? m_lblFsCoordinateType->width() + 6 : 6;
    const QRect avg = m_avgTitleTextField->geometry();
    // The avg title is as wide as its text for this purpose.
    const int avgRight = avg.left() + QFontMetrics(m_avgTitleTextField->font()).horizontalAdvance(m_avgTitleTextField->text());
    // With the title at 8 and a text 24 wide, the first label starts at 38. A label 30 wide then
    // puts its value at 70: 2 pixels separate a title from its value and 6 a value from the next
    // title.
    int x = avgRight + offset;
    const int centre = avg.center().y();
    for (qsizetype i = 0; i < m_tips.size(); ++i) {
        for (QVLabel* l : {m_tips[i], m_values[i]}) {
            const QSize s = QFontMetrics(l->font()).size(Qt::TextSingleLine, l->text()) + QSize(2, 0);
            l->setGeometry(x, centre - s.height() / 2, s.width(), s.height());
            x += s.width() + (l == m_tips[i] ? 2 : 6);
        }
    }
}

void KlineToolBarVC::_reloadFsBfAftTipsValue()
{
    // The labels are created on the first reload, so a chart that never shows the strip never has
    // them.
    if (m_values.isEmpty()) {
        _setupBfAftFsTipsUI();
        // Labels made by this reload take the visibility the pass has just decided, so the strip
        // shows on its first pass too.
        for (QVLabel* l : std::as_const(m_tips))
            l->setVisible(m_stripShown);
        for (QVLabel* l : std::as_const(m_values))
            l->setVisible(m_stripShown);
    }
    if (m_values.size() < 5)
        return;
    const QVStockModel* m = m_stockEntity.get();
    // Without a stock all prices are 0, so each one equals the previous close and takes the stop
    // colour.
    const float P = m ? m->preClosePrice().toFloat() : 0.f;
    const float L = m ? m->lastPrice().toFloat() : 0.f;
    const float Hi = m ? m->highPrice().toFloat() : 0.f;
    const float Lo = m ? m->lowPrice().toFloat() : 0.f;
    const qint64 market = m ? m->marketType() : 0, type = m ? m->stockType() : 0;
    const QString code = m ? m->securityCode() : QString();
    auto colour = [&](float x) { return x > P ? m_riseColor : x == P ? m_stopColor : m_fallColor; };
    auto price = [&](float x) { return KLineCommon::floatPriceToString(double(x), market, type, code); };
    // The first title gives way to the session's name, so the wording set at creation is replaced
    // on the first reload.
    m_tips[0]->setText(sessionTitle(m_timeTradeType));
    m_values[0]->setText(price(L));
    m_values[0]->setTextColor(colour(L));
    // A previous close of 0 gives 0 instead of a division by zero. From 50 to 51 the result is
    // 2.00%. Dividing by the absolute value keeps the sign right for negative prices: from -10 to
    // -9 is a rise of 10.00%.
    const double R = P == 0.f ? 0.0 : (double(L) - double(P)) / std::fabs(double(P)) * 100.0;
    m_values[1]->setText(QString::asprintf("%.2f%%", R));
    m_values[1]->setTextColor(colour(L));
    m_values[2]->setText(price(Hi));
    m_values[2]->setTextColor(colour(Hi));
    m_values[3]->setText(price(Lo));
    m_values[3]->setTextColor(colour(Lo));
    const qint64 vol = m ? m->volume().toLongLong() : 0;
    m_values[4]->setText(KLineCommon::volumeFourSignificantFigures((long double)vol));
    m_values[4]->setTextColor(m_textColor);
    // Label widths follow their texts, so new values move everything to their right and the strip
    // must be placed again.
    _refreshBfAftFsTipsLeftPadding();
}
