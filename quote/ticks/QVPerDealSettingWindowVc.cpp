/*
 * Lets the user choose which trades are highlighted: by amount, by volume, or by a multiple of the
 * average trade. The constructor builds the widgets, colours them and loads the stored choice
 * once. A click on a row moves the selection and enables only that row's field, typing tests the
 * number against its range, and confirming writes the choice to the preferences and announces it.
 * m_currentSelectTag holds the chosen row and m_preferenceInfo the last loaded or confirmed
 * choice, from which unconfirmed fields are refilled.
 */
#include "quote/ticks/QVPerDealSettingWindowVc.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"
#include "ui/controls/QVThemeColor.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

QColor settingColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

QVPerDealSettingWindowVc::QVPerDealSettingWindowVc(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("QVPerDealSettingWindowVc"));
    setWindowTitle(QVLocalizedString("逐笔成交设置"));
    // The size must be fixed before setupUI, which places the bottom buttons from width() and
    // height(): cancel at x 266, confirm at x 343, both at y 140.
    setFixedSize(420, 170);
    setAutoFillBackground(true);
    // The order matters: applySkinColors writes to the tip label and the icons created here, and
    // windowDidLoad sets the radio buttons and fields.
    setupUI();
    applySkinColors();
    // The page keeps its settings window: a skin switch dresses it again.
    qv::followTheme(this, [this] { applySkinColors(); });
    windowDidLoad();
}

void QVPerDealSettingWindowVc::applySkinColors()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, settingColor("kTheme_kmain_bg"));
    pal.setColor(QPalette::WindowText, settingColor("kTheme_t_main"));
    setPalette(pal);
    QPalette tp = m_tipLabel->palette();
    tp.setColor(QPalette::WindowText, settingColor("kTheme_main_fall"));
    m_tipLabel->setPalette(tp);
    const QPixmap alarm =
        QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm")).pixmap(16, 16);
    m_volumeTipImageView->setPixmap(alarm);
    m_turnoverTipImageView->setPixmap(alarm);
}

QVPerDealSettingWindowVc::~QVPerDealSettingWindowVc() = default;

// The tags and the member names cross over: AmountTag belongs to m_volumeBtn and
// m_volumeTextField, VolumeTag to m_turnoverBtn and m_turnoverTextField. Go by the tag. An unknown
// tag gives a null pointer.
QRadioButton* QVPerDealSettingWindowVc::radio(int tag) const
{
    switch (tag) {
    case AmountTag:
        return m_volumeBtn;
    case VolumeTag:
        return m_turnoverBtn;
    case MultipleTag:
        return m_multiBtn;
    default:
        return nullptr;
    }
}

void QVPerDealSettingWindowVc::setupUI()
{
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // Builds one row and returns its radio button. A null field means a row without input, and
    // then tip is not touched either, so both are passed together or both left null.
    auto makeRow = [&](int y, int tag, const QString& title, const QString& unit, QLineEdit** field, QLabel** tip) {
        auto* button = new QRadioButton(title, this);
        button->setGeometry(16, y, 170, 22);
        group->addButton(button, tag);
        // clicked fires for the user's clicks but not for setChecked, so select() can change the
        // buttons without coming back into selectBtnClick.
        connect(button, &QRadioButton::clicked, this, [this, tag] { selectBtnClick(tag); });
        if (field) {
            *field = new QLineEdit(this);
            (*field)->setGeometry(190, y, 110, 22);
            (*field)->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhPreferNumbers);
            // The pointer is copied because field is the address of a member and a parameter of
            // this lambda; the connection needs the line edit itself long after the call.
            QLineEdit* f = *field;
            connect(f, &QLineEdit::textEdited, this, [this, f] { controlTextDidChange(f); });
            auto* unitLabel = new QLabel(unit, this);
            // Wide enough for its unit ("×10K" in English), the error tip after it.
            const int unitWidth = qMax(24, unitLabel->fontMetrics().horizontalAdvance(unit) + 1);
            unitLabel->setGeometry(306, y, unitWidth, 22);
            *tip = new QLabel(this);
            (*tip)->setGeometry(306 + unitWidth + 4, y + 3, 16, 16);
            (*tip)->hide();
        }
        return button;
    };
    m_volumeBtn = makeRow(14, AmountTag, QVLocalizedString("成交高亮按成交额≥"), qv::units::multiplierLabel("万"),
                          &m_volumeTextField, &m_volumeTipImageView);
    m_volumeBtn->setObjectName(QStringLiteral("volumeBtn"));
    m_turnoverBtn = makeRow(44, VolumeTag, QVLocalizedString("成交高亮按成交量≥"), QVLocalizedString("股"),
                            &m_turnoverTextField, &m_turnoverTipImageView);
    m_turnoverBtn->setObjectName(QStringLiteral("turnoverBtn"));
    m_multiBtn = makeRow(74, MultipleTag, QString(), QString(), nullptr, nullptr);
    m_multiBtn->setObjectName(QStringLiteral("multiBtn"));
    // The button is cut down to its indicator because this row's text stands in a separate label,
    // which setItem rewrites for the security.
    m_multiBtn->setGeometry(16, 74, 22, 22);
    m_mutiTipLabel = new QLabel(QVLocalizedString("成交高亮按成交量≥10倍近1个月的平均每笔成交量"), this);
    m_mutiTipLabel->setGeometry(40, 74, 370, 22);
    m_tipLabel = new QLabel(this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setGeometry(16, 104, 390, 20);
    m_tipLabel->hide();
    m_cancelBtn = new QPushButton(QVLocalizedString("取消"), this);
    m_cancelBtn->setGeometry(width() - 10 - 67 - 10 - 67, height() - 10 - 20, 67, 20);
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { bottomBtnClick(CancelTag); });
    m_confirmBtn = new QPushButton(QVLocalizedString("确定"), this);
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    m_confirmBtn->setGeometry(width() - 10 - 67, height() - 10 - 20, 67, 20);
    m_confirmBtn->setStyleSheet(QStringLiteral("QPushButton{color:white;background:#067DFF;border:1px solid #6CB3FA;"
                                               "border-radius:4px;font-size:13px;}"));
    connect(m_confirmBtn, &QPushButton::clicked, this, [this] { bottomBtnClick(ConfirmTag); });
}

// Accepts nothing but a real map. A missing preference or a value of another type becomes an empty
// map, which the callers treat as no stored choice.
QVariantMap QVPerDealSettingWindowVc::storedMap(const QVariant& v)
{
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

void QVPerDealSettingWindowVc::select(int tag)
{
    // Qt refuses to uncheck the checked button of an exclusive group. Going from amount to
    // multiple, the amount button therefore stays on during its own turn and is cleared by the
    // group when the multiple button is checked.
    for (int t : {AmountTag, VolumeTag, MultipleTag})
        radio(t)->setChecked(t == tag);
    m_currentSelectTag = tag;
}

void QVPerDealSettingWindowVc::windowDidLoad()
{
    // Loads once per window, so a second call cannot overwrite what the user has typed.
    if (m_loaded)
        return;
    m_loaded = true;
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey);
    const QVariantMap map = storedMap(stored);
    // With nothing stored the multiple rule is chosen, both fields stay empty and m_preferenceInfo
    // stays unset, so selectBtnClick later falls back to its defaults.
    if (map.isEmpty()) {
        select(MultipleTag);
        m_volumeTextField->setEnabled(false);
        m_turnoverTextField->setEnabled(false);
        return;
    }
    m_preferenceInfo = map;
    const QVariant count = map.value(QStringLiteral("count"));
    // The count is taken only if it was stored as text, the form bottomBtnClick writes. Any other
    // type counts as absent and leaves the field empty.
    const QString countText = count.typeId() == QMetaType::QString ? count.toString() : QString();
    switch (qv::textIntValue(map.value(QStringLiteral("type")).toString())) {
    case 3:
        select(MultipleTag);
        m_volumeTextField->setEnabled(false);
        m_turnoverTextField->setEnabled(false);
        break;
    case 2:
        select(VolumeTag);
        m_turnoverTextField->setEnabled(true);
        m_volumeTextField->setEnabled(false);
        if (!countText.isEmpty())
            m_turnoverTextField->setText(countText);
        break;
    case 1:
        select(AmountTag);
        m_volumeTextField->setEnabled(true);
        m_turnoverTextField->setEnabled(false);
        if (!countText.isEmpty())
            m_volumeTextField->setText(countText);
        break;
    default:
        m_currentSelectTag = 0; // nothing chosen until the user picks a row
        break;
    }
}

void QVPerDealSettingWindowVc::setItem(const QVStockItem& item)
{
    m_item = item;
    // The security changes only the wording: types 2 and 3 name the last three trading days as the
    // averaging period, the others the last month.
    const qint64 type = item.stockType();
    m_mutiTipLabel->setText(type == 2 || type == 3
                                ? QVLocalizedString("成交高亮按成交量≥10倍近3个交易日的平均每笔成交量")
                                : QVLocalizedString("成交高亮按成交量≥10倍近1个月的平均每笔成交量"));
}

// The message and the two icons share one state, since at most one row is marked at a time, so
// they are hidden together.
void QVPerDealSettingWindowVc::hideRangeTips()
{
    m_tipLabel->hide();
    m_volumeTipImageView->hide();
    m_turnoverTipImageView->hide();
}

void QVPerDealSettingWindowVc::selectBtnClick(int tag)
{
    // A click on the row already chosen must not refill the fields, or it would throw away what
    // the user is typing.
    if (tag == m_currentSelectTag) {
        radio(tag)->setChecked(true);
        return;
    }
    const QVariantMap map = storedMap(m_preferenceInfo);
    const int storedType = map.isEmpty() ? 0 : qv::textIntValue(map.value(QStringLiteral("type")).toString());
    // The stored count belongs to the stored type alone. With type 2 and count "80000" the volume
    // text becomes "80000" and the amount text the default "100"; with type 3 or nothing stored
    // both defaults apply.
    const QVariant count = storedType == 3 ? QVariant() : map.value(QStringLiteral("count"));
    const QString countText = count.typeId() == QMetaType::QString ? count.toString() : QString();
    const QString amount = storedType == 1 && !countText.isEmpty() ? countText : QStringLiteral("100");
    const QString volume = storedType == 2 && !countText.isEmpty() ? countText : QStringLiteral("50000");
    switch (tag) {
    case MultipleTag:
        m_volumeTextField->setText(amount);
        m_turnoverTextField->setText(volume);
        m_volumeTextField->setEnabled(false);
        m_turnoverTextField->setEnabled(false);
        hideRangeTips();
        break;
    // Only the field of the row not chosen is reset to its stored or default text; the chosen
    // row's field keeps its content and takes the focus. The amount case mirrors this.
    case VolumeTag:
        m_volumeTextField->setText(amount);
        m_volumeTextField->setEnabled(false);
        m_turnoverTextField->setEnabled(true);
        m_turnoverTextField->setFocus();
        break;
    case AmountTag:
        m_volumeTextField->setEnabled(true);
        m_volumeTextField->setFocus();
        m_turnoverTextField->setText(volume);
        m_turnoverTextField->setEnabled(false);
        break;
    default:
        return;
    }
    select(tag);
}

void QVPerDealSettingWindowVc::controlTextDidChange(QLineEdit* field)
{
    if (!field)
        return;
    const QString text = field->text();
    // An emptied field is not judged while typing; canSavePerference tests its text when the user
    // confirms.
    if (text.isEmpty())
        return;
    // Not a number: the last character typed goes; the range test still reads the text as it was.
    if (!qv::ticks::isNumberStr(text))
        field->setText(text.left(text.size() - 1));
    // The range functions expect the stored type numbers, 1 for amount and 2 for volume, not the
    // button tags. Trimming the text above does not call this method again, because setText does
    // not emit textEdited.
    const int type = field == m_volumeTextField ? 1 : 2;
    if (qv::ticks::perDealCountInRange(type, text)) {
        hideRangeTips();
        return;
    }
    m_tipLabel->setText(qv::ticks::perDealRangeMessage(type));
    m_tipLabel->show();
    m_volumeTipImageView->setVisible(type == 1);
    m_turnoverTipImageView->setVisible(type == 2);
}

// Tests the chosen row only, so an out-of-range text in a disabled field does not block saving.
// The multiple rule has no number and passes at once.
bool QVPerDealSettingWindowVc::canSavePerference() const
{
    switch (m_currentSelectTag) {
    case AmountTag:
        return qv::ticks::perDealCountInRange(1, m_volumeTextField->text());
    case VolumeTag:
        return qv::ticks::perDealCountInRange(2, m_turnoverTextField->text());
    case MultipleTag:
        return true;
    default:
        return false;
    }
}

void QVPerDealSettingWindowVc::bottomBtnClick(int tag)
{
    if (tag == CancelTag) {
        close();
        return;
    }
    // An unacceptable number leaves the window open and stores nothing, so the user can correct
    // it.
    if (tag != ConfirmTag || !canSavePerference())
        return;
    QVariantMap info;
    switch (m_currentSelectTag) {
    case AmountTag:
        // Type and count are both written as text, for example type "1" with count "300", because
        // windowDidLoad reads the count back only from a string.
        info = {{QStringLiteral("type"), QStringLiteral("1")}, {QStringLiteral("count"), m_volumeTextField->text()}};
        break;
    case VolumeTag:
        info = {{QStringLiteral("type"), QStringLiteral("2")}, {QStringLiteral("count"), m_turnoverTextField->text()}};
        break;
    // Only the multiple rule gets here, as canSavePerference has already refused an unknown tag.
    // It is stored without a count.
    default:
        info = {{QStringLiteral("type"), QStringLiteral("3")}};
        break;
    }
    m_preferenceInfo = info;
    QVPreferenceManager::setPreferenceValue(info, qv::ticks::kPerDealSettingKey);
    // Posted after the preference is written, so a listener that reads the key again finds the new
    // choice.
    QVNotificationCenter::defaultCenter().postNotification(qv::ticks::kPerDealSettingChangedNoty);
    close();
}

void QVPerDealSettingWindowVc::showOver(QWidget* parentWindow)
{
    // Centres on the given window, else on the primary screen, else on an assumed 800 by 600 area,
    // where the window lands at 190, 215. The parent should be a top-level window, since a child's
    // frameGeometry is relative to its own parent.
    const QRect area = parentWindow ? parentWindow->frameGeometry()
                       : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 800, 600);
    move(area.center() - rect().center());
    show();
    // show() alone does not bring forward a window that is already open behind others, so it is
    // raised and activated as well.
    raise();
    activateWindow();
}
