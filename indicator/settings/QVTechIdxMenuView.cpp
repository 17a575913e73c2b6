/*
 * Holds which main-chart and sub-chart indicators are picked for a chart and keeps four places in
 * step: the segment rows, the preferences, the service and the host. A segment click becomes an
 * indicator type through the valid lists, runs through the toggle and select methods, and ends in
 * updateTechIdxMenuSelectState, which paints, stores and uploads. Service replies take the other
 * way: they are stored first, then read back and validated. Segment positions are positions in the
 * valid lists, so rows and valid lists have to change together. Layout is skipped while the size
 * is unchanged, so code that changes the contents resets m_currentSize first.
 */
#include "indicator/settings/QVTechIdxMenuView.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "indicator/settings/QVKlineTechIdxSettingVC.h"
#include "indicator/settings/QVTechIdxSettingsServices.h"
#include "ui/shortcuts/QVShortcutKeyWC.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <cmath>

namespace {

// Saved selections live under these strings, so changing one drops what users have stored. The sub
// row has separate keys for K-line and time-sharing charts, while the main row has a single key.
const QString kMainTypesKey = QStringLiteral("QVKLineMainTechIdxTypes");
const QString kVolTypesKey = QStringLiteral("QVKLineTechIdxTypes");
const QString kFsTypesKey = QStringLiteral("QVFSTechIdxTypes");
const QString kChipStateKey = QStringLiteral("QVSupportKChipState");

// Cuts from the end, so [4, 5, 6, 7] becomes [4, 5, 6]. Shorter lists pass through as they are.
QList<qint64> firstThree(QList<qint64> types)
{
    if (types.size() > QVTechIdxMenuView::kMaxVolCharts)
        types.resize(QVTechIdxMenuView::kMaxVolCharts);
    return types;
}

} // namespace

// ---- Services ----

QVTechIdxSettingsServices& QVTechIdxSettingsServices::current()
{
    // Built on first use with its default contents, which stay in force until install replaces
    // them.
    static QVTechIdxSettingsServices services;
    return services;
}

void QVTechIdxSettingsServices::install(QVTechIdxSettingsServices services)
{
    // Assigns into the same static object, so references obtained earlier from current() stay
    // valid and see the new services.
    current() = std::move(services);
}

// ---- Creation ----

QVTechIdxMenuView::QVTechIdxMenuView(qint64 chartType, QVTechIdxMenuViewDelegate* delegate, QWidget* parent)
    : QVBaseView(parent), m_chartViewType(chartType), m_delegate(delegate)
{
    setGeometry(0, 0, 400, 32);
    // The valid lists come before the stored selections are validated against them.
    resetValidIdxTypes();
    // Runs before the rows exist and already calls the host's reload callback, so a host can be
    // called while this constructor is still running and must cope with null row pointers.
    resetCurrentSelVolCharts();
    setUpTechIdxView();
}

QVTechIdxMenuView::~QVTechIdxMenuView()
{
    // The settings window is owned by a unique_ptr, not by the widget tree, so it is closed here
    // before the member is destroyed.
    if (m_techIdxSettingWindow && m_techIdxSettingWindow->isVisible())
        m_techIdxSettingWindow->close();
}

QVTechIdxReqHandel* QVTechIdxMenuView::reqHandel()
{
    // Created on first use; the constructor's first load is what normally triggers it. Replies
    // come back to this object through the delegate interface.
    if (!m_reqHandel) {
        m_reqHandel = std::make_unique<QVTechIdxReqHandel>();
        m_reqHandel->setDelegate(this);
    }
    return m_reqHandel.get();
}

void QVTechIdxMenuView::setChartViewType(qint64 chartType)
{
    // Reloads just when the type crosses the boundary at 2: going from 2 to 5 keeps the lists,
    // going from 0 to 2 reads the other sub key and asks the service again.
    const bool wasKline = m_chartViewType >= 2;
    m_chartViewType = chartType;
    if (wasKline != (chartType >= 2)) {
        resetValidIdxTypes();
        resetCurrentSelVolCharts();
    }
}

// ---- Stored lists ----

QList<qint64> QVTechIdxMenuView::storedTypes(const QString& key)
{
    // A missing preference converts to an empty list, and entries that are not numbers are
    // skipped, so bad stored data shortens the selection instead of adding a type 0.
    QList<qint64> types;
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(key);
    for (const QVariant& v : stored.toList()) {
        bool ok = false;
        const qint64 t = v.toLongLong(&ok);
        if (ok)
            types.append(t);
    }
    return types;
}

void QVTechIdxMenuView::storeTypes(const QList<qint64>& types, const QString& key)
{
    // Written as a variant list because storedTypes reads it back with toList(). An empty
    // selection is stored as an empty list.
    QVariantList list;
    for (qint64 t : types)
        list.append(qlonglong(t));
    QVPreferenceManager::setPreferenceValue(list, key);
}

// ---- Valid lists ----

void QVTechIdxMenuView::resetValidIdxTypes()
{
    // One call fills both lists, so the two optionals are set together and describe the same chart
    // kind.
    QList<qint64> mainTypes;
    QList<qint64> volTypes;
    KLineCommon::allValidMainIndexTypes(&mainTypes, &volTypes, isFS());
    m_validMainTechIdxTypes = mainTypes;
    m_validVolTechIdxTypes = volTypes;
}

const QList<qint64>& QVTechIdxMenuView::validMainTechIdxTypes()
{
    // The optional tells "not loaded yet" from "loaded and empty", so an empty list is not fetched
    // again. The returned reference sees new contents after the next resetValidIdxTypes.
    if (!m_validMainTechIdxTypes)
        resetValidIdxTypes();
    return *m_validMainTechIdxTypes;
}

const QList<qint64>& QVTechIdxMenuView::validVolTechIdxTypes()
{
    if (!m_validVolTechIdxTypes)
        resetValidIdxTypes();
    return *m_validVolTechIdxTypes;
}

QList<qint64> QVTechIdxMenuView::validatedVolTypes(const QList<qint64>& types, bool forMain)
{
    // Keeps the order of the input, not of the valid list, and keeps duplicates: [9, 3, 1] checked
    // against [1, 2, 3] gives [3, 1].
    const QList<qint64>& valid = forMain ? validMainTechIdxTypes() : validVolTechIdxTypes();
    QList<qint64> out;
    for (qint64 t : types)
        if (valid.contains(t))
            out.append(t);
    return out;
}

qsizetype QVTechIdxMenuView::menuIndexOfVolType(qint64 type, bool inMain)
{
    // Gives the segment position too, because makeRow builds its titles from the same list. The
    // result is -1 for a type that is not offered.
    return (inMain ? validMainTechIdxTypes() : validVolTechIdxTypes()).indexOf(type);
}

qint64 QVTechIdxMenuView::volTypeWithMenuIndex(qsizetype index, bool inMain)
{
    const QList<qint64>& valid = inMain ? validMainTechIdxTypes() : validVolTechIdxTypes();
    // Reverse of menuIndexOfVolType. -1 stands for "no indicator" throughout the class, so an
    // index outside the list must not reach at().
    return index >= 0 && index < valid.size() ? valid.at(index) : -1;
}

// ---- Selections ----

void QVTechIdxMenuView::resetCurrentSelVolCharts()
{
    // When the stored state equals the current one this does nothing; otherwise the host hears of
    // the change as if the user had clicked.
    setStockChipSelected(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kChipStateKey)));
    resetLocalCurentSelVolCharts();
    // The stored lists are loaded first so that there is a selection to show before the service
    // answers; its reply then replaces them.
    if (isFS())
        reqHandel()->reqGetFSSelectedTechIdx();
    else
        reqHandel()->reqGetKlineSelectedTechIdx();
}

void QVTechIdxMenuView::resetLocalCurentSelVolCharts()
{
    // The main list has no upper limit. The sub list is validated before it is cut to three, so a
    // disabled type does not use up a place: stored [4, 5, 6, 7] with 5 disabled gives [4, 6, 7],
    // not [4, 6].
    m_mainCharts = validatedVolTypes(storedTypes(kMainTypesKey), true);
    m_volCharts = firstThree(validatedVolTypes(storedTypes(isFS() ? kFsTypesKey : kVolTypesKey), false));
    if (auto* d = m_delegate.get())
        d->techIdxMenuDidReloadMainTypes(this, m_mainCharts, m_volCharts);
}

void QVTechIdxMenuView::updateTechIdxMenuSelectState(bool save, bool syncToNet, bool forMainTech)
{
    // Paints the row from the member list and then, on request, stores and uploads that list.
    // Callers that replace a list clear the row with deselectAll first.
    const QList<qint64>& list = forMainTech ? m_mainCharts : m_volCharts;
    QVMultiSelSegmentView* row = forMainTech ? m_mainIdxMenu : m_techIdxMenu;
    if (row) {
        QList<int> indexes;
        for (qint64 t : list) {
            const qsizetype i = menuIndexOfVolType(t, forMainTech);
            // A type that is not offered has index -1, and the valid list can be renewed while the
            // row still has its old buttons, so both ends are checked.
            if (i >= 0 && i < row->arrBtn().size())
                indexes.append(int(i));
        }
        row->selectSegs(indexes, false);
    }
    // With save false the call is a pure repaint, and syncToNet has no effect.
    if (!save)
        return;
    // The request methods are given no list, so the preference is written before they are called.
    // Main and K-line sub selections share one request.
    if (forMainTech) {
        storeTypes(m_mainCharts, kMainTypesKey);
        if (syncToNet)
            reqHandel()->reqSetKlineSelectedTechIdx();
    } else if (isFS()) {
        storeTypes(m_volCharts, kFsTypesKey);
        if (syncToNet)
            reqHandel()->reqSetFsSelectedTechIdx();
    } else if (m_chartViewType >= 2) {
        // A chart type of 1 matches none of the branches, so its sub selection is shown but
        // neither stored nor uploaded.
        storeTypes(m_volCharts, kVolTypesKey);
        if (syncToNet)
            reqHandel()->reqSetKlineSelectedTechIdx();
    }
}

void QVTechIdxMenuView::selectVolTechIdxType(const QList<qint64>& types)
{
    if (m_techIdxMenu)
        m_techIdxMenu->deselectAll(false);
    // Surplus types are dropped from the end: with [4, 5, 6, 7] all valid, 4, 5 and 6 stay and the
    // host is told 6.
    m_volCharts = firstThree(validatedVolTypes(types, false));
    updateTechIdxMenuSelectState(true, true, false);
    if (auto* d = m_delegate.get())
        d->techIdxMenuDidSelType(this, m_volCharts.isEmpty() ? -1 : m_volCharts.last(), false);
}

void QVTechIdxMenuView::selectMainTechIdxTypes(const QList<qint64>& types)
{
    // Other chart types ignore the call entirely: nothing is stored and the host is not told.
    if (m_chartViewType < 2)
        return;
    if (m_mainIdxMenu)
        m_mainIdxMenu->deselectAll(false);
    m_mainCharts = validatedVolTypes(types, true);
    updateTechIdxMenuSelectState(true, true, true);
    if (auto* d = m_delegate.get())
        d->techIdxMenuDidSelType(this, m_mainCharts.isEmpty() ? -1 : m_mainCharts.last(), true);
}

void QVTechIdxMenuView::seletMoreTechIdxType(qint64 type)
{
    // The type itself decides which list is changed, not the row that was clicked, so callers
    // without a row can use this too.
    const bool main = KLineCommon::isMainIndexTypes(type);
    // Works on a copy; the member changes when the select method below has validated the result.
    QList<qint64> list = main ? m_mainCharts : m_volCharts;
    QVMultiSelSegmentView* row = main ? m_mainIdxMenu : m_techIdxMenu;
    if (list.contains(type)) {
        list.removeAll(type);
        const qsizetype i = menuIndexOfVolType(type, main);
        if (row && i >= 0 && i < row->arrBtn().size())
            row->deselectSegs({int(i)}, false);
    } else {
        // For example, [4, 5, 6] plus 7 becomes [4, 5, 6, 7], and dropping the first entry leaves
        // [5, 6, 7]. Trimming here matters because firstThree would otherwise throw away the new
        // pick.
        list.append(type);
        // Clicking a fourth sub indicator keeps the three chosen last.
        if (!main && list.size() > kMaxVolCharts)
            list = list.mid(list.size() - kMaxVolCharts);
    }
    // Removal takes this path as well, so the host receives techIdxMenuDidSelType with the last
    // remaining type, or -1, rather than the deselect callback.
    if (main)
        selectMainTechIdxTypes(list);
    else
        selectVolTechIdxType(list);
}

void QVTechIdxMenuView::multiSegViewDidSelectedIndex(QVMultiSelSegmentView* view, int index)
{
    // On the time-sharing bar m_mainIdxMenu is null, so a click there counts as a sub pick.
    const bool main = view == m_mainIdxMenu;
    const qint64 type = volTypeWithMenuIndex(index, main);
    if (type != -1)
        seletMoreTechIdxType(type);
}

void QVTechIdxMenuView::multiSegViewDidDeselectedIndex(QVMultiSelSegmentView* view, int index)
{
    const bool main = view == m_mainIdxMenu;
    const qint64 type = volTypeWithMenuIndex(index, main);
    // A reference, so removeOne edits the member directly. A type that is no longer in the list
    // causes no second store or upload.
    QList<qint64>& list = main ? m_mainCharts : m_volCharts;
    if (type != -1 && list.removeOne(type))
        updateTechIdxMenuSelectState(true, true, main);
    // The host is told even when the list did not change.
    if (auto* d = m_delegate.get())
        d->techIdxMenuDidDeSelType(this, type, main);
}

void QVTechIdxMenuView::reqHandelDidRecvKlineSelectedTechIdx(QVTechIdxReqHandel* handel,
                                                             const QList<qint64>& mainTypes,
                                                             const QList<qint64>& volTypes)
{
    Q_UNUSED(handel);
    // Stored before the chart type is checked, so a reply that arrives after a switch to the
    // time-sharing chart is still there for the next reload.
    storeTypes(mainTypes, kMainTypesKey);
    storeTypes(volTypes, kVolTypesKey);
    if (m_chartViewType < 2)
        return;
    if (m_mainIdxMenu)
        m_mainIdxMenu->deselectAll(false);
    if (m_techIdxMenu)
        m_techIdxMenu->deselectAll(false);
    m_mainCharts = mainTypes;
    // Sync is off, otherwise a selection received from the service would be sent straight back to
    // it.
    updateTechIdxMenuSelectState(true, false, true);
    // Storing this list again shortens the saved one: a reply of [4, 5, 6, 7] is left as [4, 5, 6]
    // in the preferences.
    m_volCharts = firstThree(volTypes);
    updateTechIdxMenuSelectState(true, false, false);
    // Reads back what was just stored, filters it by the valid lists and passes the result to the
    // host.
    resetLocalCurentSelVolCharts();
    // Show the validated lists (a stored type the user disabled has no segment).
    if (m_mainIdxMenu)
        m_mainIdxMenu->deselectAll(false);
    if (m_techIdxMenu)
        m_techIdxMenu->deselectAll(false);
    updateTechIdxMenuSelectState(false, false, true);
    updateTechIdxMenuSelectState(false, false, false);
}

void QVTechIdxMenuView::reqHandelDidRecvFSSelectedTechIdx(QVTechIdxReqHandel* handel, const QList<qint64>& volTypes)
{
    Q_UNUSED(handel);
    // Kept whatever the current chart is; the K-line charts then leave here with their own
    // selection untouched.
    storeTypes(volTypes, kFsTypesKey);
    if (m_chartViewType > 1)
        return;
    if (m_techIdxMenu)
        m_techIdxMenu->deselectAll(false);
    m_volCharts = firstThree(volTypes);
    // Replaces the list set above with its validated form before the row is painted.
    resetLocalCurentSelVolCharts();
    updateTechIdxMenuSelectState(false, false, false);
}

// ---- Chip ----

void QVTechIdxMenuView::setStockChipSelected(bool selected)
{
    // Stops an unchanged state from being saved and reported again. The member starts as false, so
    // a stored false makes no host call at startup.
    if (selected == m_stockChipSelected)
        return;
    // Set before recolourChip, which picks the colour from this member.
    m_stockChipSelected = selected;
    recolourChip();
    QVPreferenceManager::setPreferenceValue(selected, kChipStateKey);
    if (auto* d = m_delegate.get())
        d->techIdxMenuDidSelChip(this, selected);
}

void QVTechIdxMenuView::btnStockChipClick()
{
    setStockChipSelected(!m_stockChipSelected);
}

void QVTechIdxMenuView::recolourChip()
{
    // The button is missing on the time-sharing bar and during the constructor's first load;
    // setUpTechIdxView calls this again once it exists.
    if (!m_btnStockChip)
        return;
    auto& skin = QVSkinThemeManager::shareSkinManager();
    const QColor c = skin.colorForName(m_stockChipSelected ? QStringLiteral("kTheme_btnc_h") : QStringLiteral("kTheme_t_main"));
    // HexArgb writes the colour as #AARRGGBB, so a translucent theme colour keeps its alpha in the
    // style sheet.
    m_btnStockChip->setStyleSheet(
        QStringLiteral("QPushButton{border:none; background:transparent; color:%1;}").arg(c.name(QColor::HexArgb)));
}

// ---- Rows ----

QVMultiSelSegmentView* QVTechIdxMenuView::makeRow(const QList<qint64>& types)
{
    QStringList titles;
    // Titles follow the order of the types passed in; this is what makes a segment index usable as
    // a valid-list index.
    for (qint64 t : types)
        titles.append(KLineCommon::techIdxLocalizedTipsWithType(t));
    QVMultiSelSegmentView::Style style;
    style.font = QApplication::font();
    qv::setFontPixels(style.font, 12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"));
    style.backgroundColor = Qt::transparent;
    style.selectBackgroundColor = Qt::transparent;
    auto* row = new QVMultiSelSegmentView(titles, kSegWidth, style, this, this);
    // A child of the row, found again by its tag, so no pointer to it is kept. layoutUI gives it
    // its place.
    auto* sep = new QVBaseView(row);
    sep->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    sep->setTag(kSepLineTag);
    return row;
}

void QVTechIdxMenuView::setUpTechIdxView()
{
    if (m_techIdxMenu)
        return;
    // The time-sharing bar leaves the main row and both buttons null, which is why the rest of the
    // class tests them before use.
    if (!isFS())
        m_mainIdxMenu = makeRow(validMainTechIdxTypes());
    m_techIdxMenu = makeRow(validVolTechIdxTypes());
    // deleteLater waits for the event loop, so the layoutUI call that ends this method may still
    // find and place the line.
    if (isFS()) {
        // The time-sharing row has no separator of its own.
        if (QWidget* sep = m_techIdxMenu->viewWithTag(kSepLineTag))
            sep->deleteLater();
    }
    m_techIdxBtmLine = new QVBaseView(this);
    m_techIdxBtmLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    if (!isFS()) {
        m_btnTechIdxSetting = new QPushButton(this);
        m_btnTechIdxSetting->setObjectName(QStringLiteral("btnTechIdxSetting"));
        m_btnTechIdxSetting->setFlat(true);
        m_btnTechIdxSetting->setFocusPolicy(Qt::NoFocus);
        m_btnTechIdxSetting->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_Panel_setter")));
        m_btnTechIdxSetting->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
        connect(m_btnTechIdxSetting, &QPushButton::clicked, this, [this] { techIdxSettingBtnClick(); });
        m_btnStockChip = new QPushButton(QVLocalizedString("筹码"), this);
        m_btnStockChip->setObjectName(QStringLiteral("btnStockChip"));
        m_btnStockChip->setFlat(true);
        m_btnStockChip->setFocusPolicy(Qt::NoFocus);
        QFont f = QApplication::font();
        qv::setFontPixels(f, 12);
        m_btnStockChip->setFont(f);
        connect(m_btnStockChip, &QPushButton::clicked, this, [this] { btnStockChipClick(); });
        // Type 1 has the settings button but keeps the chip button hidden.
        m_btnStockChip->setVisible(showStockChipBtn());
        recolourChip();
    }
    updateTechIdxMenuSelectState(false, false, false);
    updateTechIdxMenuSelectState(false, false, true);
    // No real widget has this size, so layoutUI cannot take its early return.
    m_currentSize = QSize(-1, -1);
    layoutUI();
}

void QVTechIdxMenuView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutUI();
}

void QVTechIdxMenuView::layoutUI()
{
    if (!m_techIdxMenu || size() == m_currentSize)
        return;
    m_currentSize = size();
    const double w = width();
    const double h = height();
    // The chip button is 42 points, or as wide as a longer wording of its title needs.
    const int chipW = m_btnStockChip ? std::max(kChipBtnWidth, m_btnStockChip->fontMetrics().horizontalAdvance(
                                                                   m_btnStockChip->text()) + 8)
                                     : kChipBtnWidth;
    // Width held back for the chip button, or 0 without it. A title 24 pixels wide still gets 42,
    // one 50 pixels wide gets 58.
    const double c = showStockChipBtn() ? chipW : 0;
    double x2 = 0;
    double r = 0;
    if (m_mainIdxMenu) {
        const int mainW = int(std::ceil(m_mainIdxMenu->totalBtnLength()));
        m_mainIdxMenu->setGeometry(0, 0, mainW, int(std::ceil(h)));
        if (QWidget* sep = m_mainIdxMenu->viewWithTag(kSepLineTag))
            sep->setGeometry(mainW - 1, 0, 1, int(h));
        // QRect::right() is the last column inside the rectangle, so adding 1 gives the first free
        // one.
        x2 = m_mainIdxMenu->geometry().right() + 1;
        // Room left for the sub row: at width 700 with a main row of 290 and a chip of 42, this is
        // 700 - 25 - 42 - 290 = 343.
        r = std::ceil(w - kSettingBtnWidth - c - mainW);
    } else {
        r = std::ceil(w - kSettingBtnWidth - c);
    }
    // The sub row is as wide as its segments when there is room, else it ends before the chip
    // and settings buttons and the rest of the segments go into its "更多" menu.
    const double length = m_techIdxMenu->totalBtnLength();
    // The extra pixel is for the separator. With 343 free, segments of 290 give a row of 291, and
    // segments of 400 are held to 343.
    const double subW = r > length ? length + 1 : r;
    // In a narrow window the room can be negative, and the width is then held at 0.
    m_techIdxMenu->setGeometry(int(x2), 0, std::max(0, int(subW)), int(std::ceil(h)));
    if (QWidget* sep = m_techIdxMenu->viewWithTag(kSepLineTag))
        sep->setGeometry(std::max(0, int(subW) - 1), 0, 1, int(h));
    // Sits directly behind the sub row. With the row held to 343 after a main row of 290, it runs
    // from 633 to 675, where the settings button starts.
    if (m_btnStockChip && showStockChipBtn())
        m_btnStockChip->setGeometry(int(x2 + subW), 0, chipW, int(std::ceil(h)));
    if (m_btnTechIdxSetting)
        m_btnTechIdxSetting->setGeometry(int(w) - kSettingBtnWidth, 0, kSettingBtnWidth, kSettingBtnWidth);
    // The y position is 0, so this line runs along the top edge of the bar.
    m_techIdxBtmLine->setGeometry(0, 0, int(w), 1);
}

// ---- Settings window and list sheet ----

void QVTechIdxMenuView::showConfigWithType(qint64 type)
{
    // Does nothing while no handler is installed.
    if (const auto& open = QVTechIdxSettingsServices::current().selectTechType)
        open(type);
}

void QVTechIdxMenuView::techIdxSettingBtnClick()
{
    if (!m_techIdxSettingWindow) {
        m_techIdxSettingWindow = std::make_unique<QVShortcutKeyWC>(QRectF(0, 0, 200, 528));
        m_techIdxSettingWindow->setWindowTitle(QVLocalizedString("指标设置"));
        // The unique_ptr owns the window and uses it again on the next opening, so closing must
        // hide it and not delete it.
        m_techIdxSettingWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // A QPointer that turns null if the sheet is destroyed, in which case a new one is built here.
    if (!m_techIdxSettingVC) {
        auto* sheet = new QVKlineTechIdxSettingVC(m_techIdxSettingWindow.get());
        // The callback may outlive the bar, so it holds a weak pointer and checks it first.
        QPointer<QVTechIdxMenuView> self(this);
        sheet->setUpdateIdxBlock([self](const QList<QVKlineTechIdxSettingModel>& models) {
            if (self)
                self->saveTechIdxMenuWithArr(models);
        });
        m_techIdxSettingVC = sheet;
    }
    // A child window above the bar's window, centred over it.
    QWidget* sheetWindow = m_techIdxSettingWindow.get();
    // Asking for the id creates the native window; without it windowHandle() can be null and no
    // transient parent could be set.
    sheetWindow->winId();
    if (QWidget* top = window(); top && top != sheetWindow) {
        top->winId();
        if (sheetWindow->windowHandle() && top->windowHandle())
            sheetWindow->windowHandle()->setTransientParent(top->windowHandle());
        const QRect area = top->frameGeometry();
        // A 200 by 528 sheet over a window centred at (960, 540) goes to (860, 276).
        sheetWindow->move(area.center() - QPoint(sheetWindow->width() / 2, sheetWindow->height() / 2));
    }
    m_techIdxSettingWindow->setContentView(m_techIdxSettingVC);
    sheetWindow->show();
    sheetWindow->raise();
    sheetWindow->activateWindow();
    // Comes after showing and activating, so keyboard input goes to the list.
    m_techIdxSettingVC->tableView()->setFocus(Qt::OtherFocusReason);
}

void QVTechIdxMenuView::saveTechIdxMenuWithArr(const QList<QVKlineTechIdxSettingModel>& models)
{
    // The order is saved on every chart type, but the time-sharing row is not rebuilt from it.
    QVPreferenceManager::setPreferenceValue(QVKlineTechIdxSettingModel::pairsOf(models),
                                            QString::fromLatin1(QVPreferenceManager::kKLineTechIdxCurrentTypes));
    if (isFS())
        return;
    QList<QVMultiSelSegmentEntry> mainEntries;
    QList<QVMultiSelSegmentEntry> volEntries;
    for (const auto& m : models) {
        // A type that belongs to neither group gets no segment.
        if (KLineCommon::isMainIndexTypes(m.type))
            mainEntries.append({m.name, m.isSelected});
        else if (KLineCommon::isVolIndexTypes(m.type))
            volEntries.append({m.name, m.isSelected});
    }
    // The rows report their selected segments as deselected at once (each leaves the selection
    // with the old lists) and select again, 0.12 s later, those still offered.
    if (m_mainIdxMenu)
        m_mainIdxMenu->reload(mainEntries);
    m_techIdxMenu->reload(volEntries);
    // Must follow the reloads: their deselect callbacks carry indexes of the old segments, and
    // with the new lists those would name other types and remove the wrong ones.
    resetValidIdxTypes();
    // The segments changed but the size did not, so the cached size has to be cleared.
    m_currentSize = QSize(-1, -1);
    layoutUI();
}
