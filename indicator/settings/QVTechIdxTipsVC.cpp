/*
 * Draws one row over the chart for one main-chart indicator: a name button, value labels for its
 * lines and a small bar with eye, settings and close buttons. A new type loads its preference
 * model from the shared store, and the model then decides which labels are enabled, their colours
 * and whether values or buttons show. Bar records come in through updateValue, which keeps the
 * last one so a preference change can redraw the texts without the host sending it again. Clicks
 * write to the model first, then to the store, and are then reported by notification or through
 * the delegate. Picking, closing and configuring go to the delegate, which also supplies the types
 * for the menu.
 */
#include "indicator/settings/QVTechIdxTipsVC.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/indicator/QVTechIndexBaseModel.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/settings/QVTechConfigView.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVReadableTextColor.h"
#include "core/theme/QVAppFont.h"

#include <QEnterEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

Q_LOGGING_CATEGORY(lcTechTips, "qv.indicator.tips")

namespace {

QPixmap tipsSkinPixmap(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().imageForName(QString::fromLatin1(name)).pixmap(16, 16);
}

QColor tipsSkinColour(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The model fields of a main-chart type's line n (1 to 7): its switch and its colour.
QString lineSwitchKey(qint64 type, int n)
{
    // An empty key means the type has no line n, and callers rely on that: the label is disabled,
    // labelColor returns an invalid colour and a click does nothing. For type 1002, n = 2 gives
    // "haveUPPER" and n = 4 gives an empty key.
    switch (type) {
    case 1000: return n <= 7 ? QStringLiteral("haveMA%1").arg(n) : QString();
    case 1001: return n <= 7 ? QStringLiteral("haveEMA%1").arg(n) : QString();
    case 1002: return n == 1 ? QStringLiteral("haveMID") : n == 2 ? QStringLiteral("haveUPPER") : n == 3 ? QStringLiteral("haveLOWER") : QString();
    case 1003: return n == 1 ? QStringLiteral("haveSar") : QString();
    case 1004: return n == 1 ? QStringLiteral("haveVWAP") : QString();
    case 1005: return n == 1 ? QStringLiteral("haveBBI") : QString();
    default: return {};
    }
}

QString lineColourKey(qint64 type, int n)
{
    // Type 1003 has no entry because its colour comes from the record's trend, in sarColour. The
    // MA and EMA cases do not check n, since labelColor has already turned away an n without a
    // switch key.
    switch (type) {
    case 1000: return QStringLiteral("ma%1Color").arg(n);
    case 1001: return QStringLiteral("ema%1Color").arg(n);
    case 1002: return n == 1 ? QStringLiteral("midColor") : n == 2 ? QStringLiteral("upperColor") : n == 3 ? QStringLiteral("lowerColor") : QString();
    case 1004: return n == 1 ? QStringLiteral("vwapColor") : QString();
    case 1005: return n == 1 ? QStringLiteral("bbiColor") : QString();
    default: return {};
    }
}

// Whether label n shows for the type: label 1 always; 2 and 3 not for VWAP and BBI; 4 to 7 only
// for MA and EMA.
bool labelVisible(qint64 type, int n)
{
    if (n == 1)
        return true;
    // Type 1003 passes here for labels 2 and 3, but updateValue leaves their texts empty, so
    // nothing is written in those slots.
    if (n <= 3)
        return type != 1004 && type != 1005;
    return type != 1002 && type != 1003 && type != 1004 && type != 1005;
}

QString valueText(const QString& prefix, bool on, const TechValue* value)
{
    // A line that is off, or a bar without a value yet, shows its prefix alone.
    if (!on || !value || value->isEmpty())
        return prefix;
    // The value is narrowed to float before formatting, so about seven significant digits survive:
    // 1234567.891 becomes 1234567.875.
    return prefix + KLineCommon::fixedDecimals(double(float(value->value())), 3);
}

} // namespace

QVTechIdxTipsVC::QVTechIdxTipsVC(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // follow the pointer between the name and the buttons.
    setMouseTracking(true);
    // A QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    m_btnTechNam = new HoverButton(this);
    m_btnTechNam->setObjectName(QStringLiteral("btnTechNam"));
    m_btnTechNam->setFocusPolicy(Qt::NoFocus);
    m_btnTechNam->setLayoutDirection(Qt::RightToLeft); // the fold arrow after the name
    connect(m_btnTechNam, &QPushButton::clicked, this, [this] { btnTechNamAction(); });

    m_tipsBgView = new QWidget(this);
    // The value area and its labels let the pointer through, so presses reach the row, whose
    // mousePressEvent finds the label itself.
    m_tipsBgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = font();
    qv::setFontPixels(small, 11);
    for (int n = 1; n <= kLabelCount; ++n) {
        auto* label = new QLabel(m_tipsBgView);
        label->setFont(small);
        label->setObjectName(QStringLiteral("lblMA%1").arg(n));
        // The tag is the line number n that mousePressEvent hands to switchLineWithTag; it has to
        // match the n used in lineSwitchKey.
        label->setProperty("tag", n);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_labels.append(label);
    }

    m_configBgView = new QWidget(this);
    m_configBgView->resize(kConfigBarWidth, 20);
    m_configBgView->hide();
    const auto makeButton = [this](const char* name, const char* image) {
        auto* b = new HoverButton(m_configBgView);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setNeedHover(false);
        b->setHoverBorder(false);
        b->setImage(tipsSkinPixmap(image));
        b->setAlternateImage(tipsSkinPixmap(image));
        return b;
    };
    m_btnHide = makeButton("btnHide", "QVCommon_eye");
    m_btnConfig = makeButton("btnConfig", "QVStock_Panel_setter");
    m_btnClose = makeButton("btnClose", "QVCommon_configClosed");
    // Three 20-wide buttons with gaps of 2: they start at 2, 24 and 46 and end at 66, which
    // kConfigBarWidth has to cover.
    m_btnHide->setGeometry(2, 0, 20, 20);
    m_btnConfig->setGeometry(24, 0, 20, 20);
    m_btnClose->setGeometry(46, 0, 20, 20);
    connect(m_btnHide, &QPushButton::clicked, this, [this] { btnHideAction(); });
    connect(m_btnConfig, &QPushButton::clicked, this, [this] { btnConfigAction(); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { btnCloseAction(); });

    // Name button: main text colour, the fold arrow, "指标" until a type is set.
    QPalette p = m_btnTechNam->palette();
    p.setColor(QPalette::ButtonText, tipsSkinColour("kTheme_t_main"));
    m_btnTechNam->setPalette(p);
    m_btnTechNam->setImage(tipsSkinPixmap("QVStock_fold_down"));
    m_btnTechNam->setAlternateImage(tipsSkinPixmap("QVStock_fold_down"));
    m_btnTechNam->setText(QVLocalizedString("指标"));
    m_btnTechNam->setNeedHover(false);
    m_btnTechNam->setHoverBorder(false);

    // Preference changes arrive here, including those this row posts from switchLineWithTag, which
    // does not refresh the row itself. Changes to other types are ignored.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVTechConfigView::kChangeTechPerferNotification, [this](const QVNotification& n) {
            if (QVTechConfigView::changedTechType(n) == m_currentTechIdxType)
                reloadPrefModel();
        });
    resize(400, 20);
}

QVTechIdxTipsVC::~QVTechIdxTipsVC() = default;

// ---- Type and model ----

void QVTechIdxTipsVC::setCurrentTechIdxType(qint64 type)
{
    // Setting the same type again does not read the model again; reloadPrefModel does that.
    if (type == m_currentTechIdxType)
        return;
    m_currentTechIdxType = type;
    m_btnTechNam->setText(type == -1 ? QVLocalizedString("指标") : KLineCommon::techIdxLocalizedTipsWithType(type));
    // The new name can change the button's width and so the place of the value area.
    // showConfigBar, reached through reloadPrefModel, copies that area's x, so the layout has to
    // be current first.
    layoutRow();
    reloadPrefModel();
}

void QVTechIdxTipsVC::reloadPrefModel()
{
    // Type -1 has no model. The row then counts as hidden in updateConfigBar, its labels are
    // disabled and the eye is drawn closed. The store key is techIdxTipsWithType, the same one
    // used when writing back, not the localized name on the button.
    m_currentTechIdxPrefModel =
        m_currentTechIdxType == -1
            ? nullptr
            : QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(
                  KLineCommon::techIdxTipsWithType(m_currentTechIdxType));
    updateTechIdxPreferenceState();
}

void QVTechIdxTipsVC::updateTechIdxPreferenceState()
{
    for (int n = 1; n <= kLabelCount; ++n) {
        QLabel* l = label(n);
        // tipShown remembers what the type asks for, apart from the room available. layoutRow
        // combines the two, so a label hidden for lack of room can return when the row gets wider.
        l->setProperty("tipShown", labelVisible(m_currentTechIdxType, n));
        l->setVisible(labelVisible(m_currentTechIdxType, n));
        const QString key = lineSwitchKey(m_currentTechIdxType, n);
        l->setEnabled(!key.isEmpty() && m_currentTechIdxPrefModel &&
                      m_currentTechIdxPrefModel->valueForKey(key).toBool());
    }
    // Runs after the loop because labelColor dims a line according to its label's enabled state.
    applyLabelColours();
    updateConfigBar();
    const QPixmap eye = tipsSkinPixmap(m_currentTechIdxPrefModel && m_currentTechIdxPrefModel->showTechIdx()
                                       ? "QVCommon_eye"
                                       : "QVCommon_eye_close");
    m_btnHide->setImage(eye);
    m_btnHide->setAlternateImage(eye);
    // Prefixes and switches come from the model, so the texts of the last record are built again;
    // this also lays out the row.
    updateValue(m_currentRecord);
}

QColor QVTechIdxTipsVC::sarColour() const
{
    // With no record or no SAR item the trend counts as 0 and takes the stop colour. Trend -1
    // takes the rise colour, and other non-zero values take the fall colour.
    std::shared_ptr<SARItem> sar = m_currentRecord ? m_currentRecord->sarObj() : nullptr;
    const qint64 trend = sar ? sar->trend : 0;
    if (trend == 0)
        return tipsSkinColour("kTheme_main_stop");
    return trend == -1 ? tipsSkinColour("kTheme_main_rise") : tipsSkinColour("kTheme_main_fall");
}

QColor QVTechIdxTipsVC::labelColor(int n) const
{
    // An invalid result means "not a line of this type" and makes applyLabelColours skip the
    // label. A line without a usable colour in the model gets Qt::transparent instead, which is a
    // valid QColor, so it is still handled as a line.
    QLabel* l = label(n);
    if (!l || lineSwitchKey(m_currentTechIdxType, n).isEmpty())
        return {};
    QColor c;
    if (m_currentTechIdxType == 1003) {
        c = sarColour();
    } else {
        const QVariant v = m_currentTechIdxPrefModel ? m_currentTechIdxPrefModel->valueForKey(lineColourKey(m_currentTechIdxType, n))
                                                     : QVariant();
        c = v.value<QColor>();
        if (!c.isValid())
            c = Qt::transparent;
    }
    if (!l->isEnabled())
        c.setAlphaF(0.3f);
    return c;
}

void QVTechIdxTipsVC::applyLabelColours()
{
    // The row lies over the chart: each label is written in a shade of its line's colour that
    // reads there (a switched-off line's dimmed colour too), so none fades into the chart.
    const QColor chart = tipsSkinColour("kTheme_kmain_bg");
    for (int n = 1; n <= kLabelCount; ++n) {
        const QColor line = labelColor(n);
        if (!line.isValid())
            continue; // not a line of this type: the label keeps its colour
        const QColor c = qv::readableShade(line, chart);
        QLabel* l = label(n);
        QPalette p = l->palette();
        // The label of a switched-off line is disabled and drawn from the Disabled group, so that
        // group needs the colour as well.
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Disabled, QPalette::WindowText, c);
        l->setPalette(p);
    }
}

// ---- Values ----

void QVTechIdxTipsVC::updateValue(const std::shared_ptr<KLineChartRecordEntity>& record)
{
    // Kept before anything else, since sarColour reads the trend from it when the labels are
    // coloured below. A null record, or a type outside 1000 to 1005, leaves the texts empty and so
    // clears the labels.
    m_currentRecord = record;
    // The MA and EMA loop writes up to texts[6], so kLabelCount must not fall below 7.
    QStringList texts(kLabelCount);
    const qint64 t = m_currentTechIdxType;
    const auto on = [this, t](int n) {
        const QString key = lineSwitchKey(t, n);
        return m_currentTechIdxPrefModel && !key.isEmpty() && m_currentTechIdxPrefModel->valueForKey(key).toBool();
    };
    if (record && t >= 1000 && t <= 1005) {
        switch (t) {
        case 1000:
        case 1001: {
            std::shared_ptr<MAItem> ma = t == 1000 ? record->maObj() : nullptr;
            std::shared_ptr<EMAItem> ema = t == 1001 ? record->emaObj() : nullptr;
            for (int n = 1; n <= 7; ++n) {
                const QString period = QStringLiteral("movingAvgPeriod%1").arg(n);
                // The period becomes part of the prefix: 20 gives "MA20: " or "EMA20: ". Without a
                // model it is 0.
                const qint64 p = m_currentTechIdxPrefModel ? m_currentTechIdxPrefModel->valueForKey(period).toLongLong() : 0;
                const QString prefix = QStringLiteral("%1%2: ").arg(t == 1000 ? u"MA" : u"EMA").arg(p);
                const TechValue* v = t == 1000 ? (ma ? ma->line(n) : nullptr) : (ema ? ema->line(n) : nullptr);
                texts[n - 1] = valueText(prefix, on(n), v);
            }
            break;
        }
        case 1002: {
            // The shared pointer keeps the item alive while valueText reads its fields by address.
            // A missing item passes null, which leaves the prefix alone.
            std::shared_ptr<BollItem> boll = record->bollObj();
            texts[0] = valueText(on(1) ? QStringLiteral("MID: ") : QStringLiteral("MID:"), on(1), boll ? &boll->mid : nullptr);
            texts[1] = valueText(on(2) ? QStringLiteral("UPPER: ") : QStringLiteral("UPPER:"), on(2), boll ? &boll->upper : nullptr);
            texts[2] = valueText(on(3) ? QStringLiteral("LOWER: ") : QStringLiteral("LOWER:"), on(3), boll ? &boll->lower : nullptr);
            break;
        }
        case 1003: {
            std::shared_ptr<SARItem> sar = record->sarObj();
            texts[0] = valueText(on(1) ? QStringLiteral("BB: ") : QStringLiteral("BB:"), on(1), sar ? &sar->sar : nullptr);
            break;
        }
        case 1004: {
            std::shared_ptr<VWAPItem> vwap = record->vwapObj();
            texts[0] = valueText(on(1) ? QStringLiteral("VWAP: ") : QStringLiteral("VWAP:"), on(1), vwap ? &vwap->vwap : nullptr);
            break;
        }
        case 1005: {
            std::shared_ptr<BBIItem> bbi = record->bbiObj();
            texts[0] = valueText(on(1) ? QStringLiteral("BBI: ") : QStringLiteral("BBI:"), on(1), bbi ? &bbi->bbi : nullptr);
            break;
        }
        default:
            break;
        }
    }
    for (int n = 1; n <= kLabelCount; ++n)
        label(n)->setText(texts.at(n - 1));
    // Slot widths follow the texts, so the layout comes after they are set.
    layoutRow();
    // SAR's colour follows the trend of the bar just stored, so it has to be worked out again for
    // each record. MA, EMA and BOLL take theirs from the model alone, and
    // updateTechIdxPreferenceState has already applied them.
    if (t == 1003 || t == 1004 || t == 1005)
        applyLabelColours();
}

// ---- Button bar and edit state ----

void QVTechIdxTipsVC::setIsEditState(bool edit)
{
    // In the edit state the button bar takes the place of the values. updateConfigBar runs even
    // when the state is unchanged, because the enter and leave events also change m_isHoverIn,
    // which it reads.
    m_isEditState = edit;
    updateConfigBar();
}

void QVTechIdxTipsVC::showConfigBar(bool shown)
{
    // layoutRow reads this flag to decide whether to place the bar or only set its width. The bar
    // starts at the same x as the values and is raised to lie over them.
    m_configBarShown = shown;
    if (shown) {
        m_configBgView->setGeometry(m_tipsBgView->x(), 0, m_configBgView->width(), m_configBgView->height());
        m_configBgView->show();
        m_configBgView->raise();
    } else {
        m_configBgView->hide();
    }
}

void QVTechIdxTipsVC::updateConfigBar()
{
    // A missing model counts as hidden. A hidden indicator keeps its eye button in view so that it
    // can be revealed again, while settings and close appear only with the pointer in the row. The
    // shown branch sets the three buttons visible because the other branch may have hidden two of
    // them.
    const bool shown = m_currentTechIdxPrefModel && m_currentTechIdxPrefModel->showTechIdx();
    if (shown) {
        m_tipsBgView->setVisible(!m_isEditState);
        if (m_isEditState) {
            showConfigBar(true);
            m_btnHide->setVisible(true);
            m_btnConfig->setVisible(true);
            m_btnClose->setVisible(true);
        } else {
            showConfigBar(false);
        }
    } else {
        m_tipsBgView->hide();
        showConfigBar(true);
        m_btnHide->setVisible(true);
        m_btnConfig->setVisible(m_isHoverIn);
        m_btnClose->setVisible(m_isHoverIn);
    }
}

// ---- Layout ----

void QVTechIdxTipsVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // layoutRow is also called directly when the name or texts change, so a resize event with the
    // same size has nothing to add.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutRow();
}

void QVTechIdxTipsVC::layoutRow()
{
    const int h = height();
    const int w = width();
    // The name button holds its name and fold arrow whole, however long the wording.
    m_btnTechNam->setGeometry(12, int((h - 20) * 0.5), std::max(64, m_btnTechNam->fontMetrics().horizontalAdvance(m_btnTechNam->text()) + 16 + 10), 20);
    // QRect::right() is the last pixel inside, so + 1 gives the edge and + 2 the gap. A name 30
    // wide asks for 56 and gets the minimum of 64: the button covers 12 to 75 and x0 is 78. In a
    // row 400 wide, 322 remain for the values.
    const int x0 = m_btnTechNam->geometry().right() + 1 + 2;
    if (m_configBarShown)
        m_configBgView->setGeometry(x0, 0, kConfigBarWidth, h);
    else
        m_configBgView->resize(kConfigBarWidth, m_configBgView->height());
    m_tipsBgView->setGeometry(x0, 0, std::max(0, w - x0), h);
    // The labels are centred by the button bar's height, so the bar's geometry is set before this.
    const int y = int((m_configBgView->height() - kLabelHeight) * 0.5);
    int x = 0;
    const int room = m_tipsBgView->width();
    for (QLabel* l : std::as_const(m_labels)) {
        // A value longer than the slot widens it, so no number is cut; a tip the row has no room
        // left for is not shown.
        const int text = l->fontMetrics().horizontalAdvance(l->text());
        l->setGeometry(x, y, std::max(kLabelWidth, text + 6), kLabelHeight);
        // Before the first preference update a label has no tipShown and its visibility is left
        // alone. The room test uses the text's width, not the slot's: with room 322 and x = 300, a
        // text of 20 shows and one of 30 does not. Hidden labels still use up their slot.
        if (l->property("tipShown").isValid())
            l->setVisible(l->property("tipShown").toBool() && x + text <= room);
        x = l->geometry().right() + 1 + 2;
    }
}

// ---- Pointer ----

void QVTechIdxTipsVC::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Set before setIsEditState, which updates the bar and reads this flag for the settings and
    // close buttons.
    m_isHoverIn = true;
    setIsEditState(m_btnTechNam->geometry().contains(event->position().toPoint()));
}

void QVTechIdxTipsVC::mouseMoveEvent(QMouseEvent* event)
{
    QRect test = m_btnTechNam->geometry();
    // While the buttons show, the active area reaches from the name to 2 pixels past the bar. With
    // the name alone, the bar would vanish as the pointer moved from the name towards a button.
    if (m_isEditState && m_configBarShown)
        test.setWidth(m_configBgView->geometry().right() + 1 - test.x() + 2);
    const bool edit = test.contains(event->position().toPoint());
    if (edit != m_isEditState)
        setIsEditState(edit);
    QWidget::mouseMoveEvent(event);
}

void QVTechIdxTipsVC::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Cleared before the bar is updated, so that a hidden indicator goes back to its eye button
    // alone.
    m_isHoverIn = false;
    setIsEditState(false);
}

void QVTechIdxTipsVC::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (QLabel* l : std::as_const(m_labels)) {
        // Label positions are relative to the value area and the pointer is relative to the row,
        // so the corner is mapped into the row first.
        const QRect frame(m_tipsBgView->mapTo(this, l->geometry().topLeft()), l->size());
        if (frame.contains(at)) {
            switchLineWithTag(l->property("tag").toInt());
            event->accept();
            return;
        }
    }
    event->ignore(); // on to the chart
}

void QVTechIdxTipsVC::switchLineWithTag(int tag)
{
    const qint64 t = m_currentTechIdxType;
    const QString key = lineSwitchKey(t, tag);
    if (key.isEmpty() || !m_currentTechIdxPrefModel)
        return;
    const QVariant v = m_currentTechIdxPrefModel->valueForKey(key);
    if (!v.isValid())
        qCWarning(lcTechTips).noquote() << QStringLiteral("Error:  技术指标：%1 点击enbale出错：tag %2, key：%3")
                                                .arg(m_currentTechIdxPrefModel->indexName())
                                                .arg(tag)
                                                .arg(key);
    else
        m_currentTechIdxPrefModel->setValueForKey(!v.toBool(), key);
    // The store is written before the notification goes out, because the observer reads the model
    // back from the store.
    QVTechPreferenceStore::shareStore().setTechInfoDictObject(m_currentTechIdxPrefModel, KLineCommon::techIdxTipsWithType(t));
    QVTechConfigView::postChangeTechPerfer(t);
}

// ---- Buttons and menu ----

QMenu* QVTechIdxTipsVC::techTypeMenu()
{
    if (!m_techTypeMenu) {
        m_techTypeMenu = new QMenu(QVLocalizedString("指标"), this);
        m_techTypeMenu->setObjectName(QStringLiteral("techTypeMenu"));
    }
    return m_techTypeMenu;
}

void QVTechIdxTipsVC::btnTechNamAction()
{
    TechIdxTipsVcDelegate* d = m_delegate.get();
    // No answer and an empty answer differ: nullopt, or no delegate, offers the full main list,
    // while an empty list opens no menu.
    std::optional<QList<qint64>> offered = d ? d->techIdxTipsGetAllTypes(this) : std::nullopt;
    const QList<qint64> types = offered ? *offered : KLineCommon::allMainIndexTypes();
    if (types.isEmpty())
        return;
    const QList<qint64> selected = d ? d->techIdxTipsGetSelTechTypes(this) : QList<qint64>{};
    QMenu* menu = techTypeMenu();
    // The same menu object is used for every opening, so the old entries go before new ones are
    // added.
    menu->clear();
    // The callback holds a guarded pointer, so a choice that arrives after the row is deleted does
    // nothing.
    QPointer<QVTechIdxTipsVC> self(this);
    KLineCommon::setTechItemForMenu(menu, types, selected, [self](qint64 type) {
        if (self)
            self->menuItemClick(type);
    });
    KLineCommon::popCarouselStyleAction(m_btnTechNam, menu);
}

void QVTechIdxTipsVC::menuItemClick(qint64 type)
{
    TechIdxTipsVcDelegate* d = m_delegate.get();
    // A type that is already selected, in this row or another, is not taken, which keeps two rows
    // from showing the same indicator.
    if (d && d->techIdxTipsGetSelTechTypes(this).contains(type))
        return;
    // Read before the switch overwrites it, as the delegate needs both types to replace one with
    // the other in its list. The delegate is told last, when the row already shows the new type,
    // and is fetched again in case it went away meanwhile.
    const qint64 old = m_currentTechIdxType;
    setCurrentTechIdxType(type);
    if (TechIdxTipsVcDelegate* again = m_delegate.get())
        again->techIdxTipsDidReplaceWithType(this, old, type);
}

void QVTechIdxTipsVC::btnHideAction()
{
    if (!m_currentTechIdxPrefModel)
        return;
    // This path posts no notification, so the row refreshes itself below. The delegate comes last
    // and receives the new state: true when the indicator has just been revealed.
    m_currentTechIdxPrefModel->setShowTechIdx(!m_currentTechIdxPrefModel->showTechIdx());
    QVTechPreferenceStore::shareStore().setTechInfoDictObject(m_currentTechIdxPrefModel,
                                                              KLineCommon::techIdxTipsWithType(m_currentTechIdxType));
    updateTechIdxPreferenceState();
    if (TechIdxTipsVcDelegate* d = m_delegate.get())
        d->techIdxTipsForTypeIsReveal(this, m_currentTechIdxType, m_currentTechIdxPrefModel->showTechIdx());
}

void QVTechIdxTipsVC::btnConfigAction()
{
    if (TechIdxTipsVcDelegate* d = m_delegate.get())
        d->techIdxTipsDidClickConfig(this, m_currentTechIdxType);
}

void QVTechIdxTipsVC::btnCloseAction()
{
    // The row only reports the click and does not remove itself or change its type; that is left
    // to the delegate.
    if (TechIdxTipsVcDelegate* d = m_delegate.get())
        d->techIdxTipsDidClose(this, m_currentTechIdxType);
}
