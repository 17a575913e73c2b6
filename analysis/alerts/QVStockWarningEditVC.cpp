/*
 * Lets the member edit one price alert: its kind, value, frequency and extra session boxes. The
 * rules sit in m_model; each control passes its input there, and refreshControls then reads back
 * what to show, enable or hide. Text set by the code itself is marked with m_settingText so that
 * it does not return as typing. For a new security, setStockEntity comes first and resetContainUI
 * then builds the kind menu. Saving, cancelling and the way to a missing permission leave through
 * blocks.
 */
#include "analysis/alerts/QVStockWarningEditVC.h"

#include "analysis/alerts/QVStockWarningImages.h"
#include "analysis/model/alerts/QVStockWarningKinds.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int kEditLabelX = 16;
constexpr int kEditControlX = 86;
constexpr int kEditControlWidth = 200;
constexpr int kEditRowHeight = 24;
// The bottom of the frequency row, 88 + 24. The session box and the overnight box are placed from
// here.
constexpr int kEditFrequencyBottom = 112;

QColor editGreyLevel(double white)
{
    // Adds a half to round instead of cutting off: 0.8 gives 204.5 and so 204, and 229.0 / 255.0
    // gives 229 even if the product falls just below it.
    const int v = int(white * 255 + 0.5);
    return QColor(v, v, v);
}

void editSetTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    // Covers the text roles of labels, buttons and input fields, so the caller need not know which
    // one a widget uses.
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

QLabel* editRowLabel(QWidget* parent, const char* text)
{
    auto* l = new QLabel(QVLocalizedString(text), parent);
    editSetTextColor(l, qv::alertHexColor(QStringLiteral("333333")));
    return l;
}

QIcon editCheckboxImage(bool on)
{
    // The white skin's pictures: the panel is white in both skins.
    const QString name = on ? QStringLiteral("QVMarket_checkbox2_selected") : QStringLiteral("QVMarket_checkbox2");
    QIcon icon = QVSkinThemeManager::shareSkinManager().imageForName(name, QVSkinThemeManager::kWhiteSkinID);
    // If the skin has no such picture, the alert pictures supply one under the same name.
    return icon.isNull() ? qv::alertImage(name) : icon;
}

QPushButton* editCheckBox(QWidget* parent)
{
    // A plain button and not a checkable one: whether the box is on is known only to m_model, and
    // refreshBoxes shows it by changing the icon.
    auto* b = new QPushButton(parent);
    b->setFlat(true);
    // A click on the box leaves the keyboard focus where it is, for instance in the value field.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(14, 14));
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; background: transparent; }"));
    return b;
}

QPushButton* editTextButton(QWidget* parent, const char* title)
{
    auto* b = new QPushButton(QVLocalizedString(title), parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // The disabled colour matters for the save button, which refreshControls turns off when the
    // model does not allow saving.
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #008CFF; }"
                                    "QPushButton:disabled { color: #B6B6B6; }"));
    return b;
}

} // namespace

QVStockWarningEditVC::QVStockWarningEditVC(QWidget* parent) : QWidget(parent)
{
    // The kind menu shows the kinds' pictures by name.
    qv::ensureAlertImages();
    m_lblType = editRowLabel(this, "提醒类型");
    m_lblValue = editRowLabel(this, "提醒数值");
    m_lblRate = editRowLabel(this, "提醒频率");

    m_warningTypeMenu = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(3, std::nullopt, QStringLiteral("warningType"),
                                                                          QString(), this);
    m_warningRateMenu = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(2, std::nullopt, QStringLiteral("warningRate"),
                                                                          QString(), this);
    for (QVStrategyDropDrowMenuView* menu : {m_warningTypeMenu, m_warningRateMenu}) {
        menu->setBgColor(QColor(Qt::white));
        menu->setBorderColor(editGreyLevel(0.8));
        menu->setTitleColor(QColor(Qt::black));
        menu->setNeedHighLight(false);
        menu->setShowAllLvTitle(false);
        menu->setShowSelectState(false);
        // Both menus report to this object, so the two click handlers have to tell them apart by
        // the view they get.
        menu->setDelegate(this);
    }
    // The ids are numbers in text form, which the click handler turns back with toInt for
    // chooseFrequency. They equal the positions in the menu.
    m_warningRateMenu->updateMenuItems({
        QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("仅提醒一次"), QStringLiteral("0")),
        QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("每日提醒一次"), QStringLiteral("1")),
        QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("持续提醒"), QStringLiteral("2")),
    });
    m_warningRateMenu->updateSelectItem(m_warningRateMenu->menuItems().first());

    m_valueField = new QLineEdit(this);
    // Roman input only: digits and a point.
    m_valueField->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_valueField));
    // Turns off input methods, whose composed text would otherwise be an additional way into the
    // field.
    m_valueField->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_valueField->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid #CCCCCC; }"
                                               "QLineEdit:disabled { background: #F5F5F5; color: #999999; }"));
    // textChanged is also emitted when the code calls setText, not just on typing. That is why
    // each setText on this field is wrapped in m_settingText.
    connect(m_valueField, &QLineEdit::textChanged, this, &QVStockWarningEditVC::valueTextChanged);
    m_unitLabel = editRowLabel(this, "");
    m_unitLabel->clear();
    m_hintLabel = new QLabel(this);
    QFont small = m_hintLabel->font();
    qv::setFontPixels(small, 11);
    m_hintLabel->setFont(small);

    m_btnBiddingOrUSBfAft = editCheckBox(this);
    m_lblBiddingTip = new QLabel(this);
    m_lblBiddingTip->setFont(small);
    m_lblBiddingTip->setWordWrap(true);
    editSetTextColor(m_lblBiddingTip, qv::alertHexColor(QStringLiteral("999999")));
    m_btnUSOverNight = editCheckBox(this);
    m_lblOverNightTip = new QLabel(QVLocalizedString("开启后，夜盘交易期间产生价格变化时将会触发提醒"), this);
    m_lblOverNightTip->setFont(small);
    m_lblOverNightTip->setWordWrap(true);
    editSetTextColor(m_lblOverNightTip, qv::alertHexColor(QStringLiteral("999999")));
    m_btnUSOverNight->setText(QVLocalizedString("夜盘时段提醒"));
    // Clicks go to the model first and the icon follows from it, so the picture cannot drift from
    // the value that will be saved.
    connect(m_btnBiddingOrUSBfAft, &QPushButton::clicked, this, [this] {
        m_model.toggleSessionBox();
        refreshBoxes();
    });
    connect(m_btnUSOverNight, &QPushButton::clicked, this, [this] {
        m_model.toggleOvernightBox();
        refreshBoxes();
    });

    m_btnCancel = editTextButton(this, "取消");
    m_btnSave = editTextButton(this, "保存");
    connect(m_btnSave, &QPushButton::clicked, this, &QVStockWarningEditVC::saveClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QVStockWarningEditVC::cancelClick);

    resize(520, 150);
    // Brings the controls to a defined state before any security is set.
    resetContainUI();
}

void QVStockWarningEditVC::setStockEntity(std::shared_ptr<QVStockModel> stock)
{
    // Refreshes the controls but does not rebuild the kind menu. Only resetContainUI does that, so
    // it has to follow when the new security offers other kinds.
    m_model.setStockEntity(std::move(stock));
    refreshControls();
}

void QVStockWarningEditVC::setRelateStock(std::shared_ptr<QVStockModel> stock)
{
    // Only hands the security to the model; no control is refreshed here.
    m_model.setRelateStock(std::move(stock));
}

void QVStockWarningEditVC::resetContainUI()
{
    // The model is reset before its groups are read, so that the menu is built from its new state.
    m_model.resetContainUI();
    QList<QVDropDownMenuItem> items;
    const auto stock = m_model.stockEntity();
    // Without a security, market and type both count as 0.
    const int market = stock ? int(stock->marketType()) : 0;
    const int type = stock ? int(stock->stockType()) : 0;
    for (const QVStockWarningEditModel::Group& g : m_model.menuGroups()) {
        QList<QVDropDownMenuItem> subs;
        for (int k : g.types) {
            const auto tips = QVStockWarningKinds::tipsForWarnProperty(k, market, type);
            // The kind's number becomes the item's id, and the handler for two-level choices turns
            // it back into a number for chooseKind.
            subs << QVDropDownMenuItem::dropDownItemWithTitle(tips->at(0), QString::number(k), tips->at(2));
        }
        items << QVDropDownMenuItem::dropDownItemWithTitle(g.key, g.key, subs);
    }
    // With no groups the menu keeps its former entries, and no first entry is selected that does
    // not exist.
    if (!items.isEmpty()) {
        m_warningTypeMenu->updateMenuItems(items);
        m_warningTypeMenu->updateSelectTitleWithIdex(0, 0);
    }
    m_btnBiddingOrUSBfAft->setText(m_model.sessionBoxTitle());
    m_lblBiddingTip->setText(m_model.sessionBoxTip());
    // Comes last because it refreshes all controls, including the menu selection, from the reset
    // values.
    resetRemindParam();
}

void QVStockWarningEditVC::resetRemindParam()
{
    m_model.resetRemindParam();
    refreshControls();
}

void QVStockWarningEditVC::setRemindModel(const StockRemindVo* record)
{
    // The model takes over the alert first; the refresh then shows its kind, value and frequency
    // in place of those on screen.
    m_model.setRemindModel(record);
    refreshControls();
}

void QVStockWarningEditVC::valueTextChanged(const QString& text)
{
    // Text that the code puts in itself stops here. Without this test, each correction would be
    // handed to the model as new typing.
    if (m_settingText)
        return;
    const QString shown = m_model.textDidChange(text);
    // The model may return something other than what was typed. If it turned 12.345 into 12.34,
    // the field would be set to 12.34, the nested call would return at the test above, and the
    // refresh below would run once.
    if (shown != text) {
        m_settingText = true;
        m_valueField->setText(shown);
        m_settingText = false;
    }
    refreshControls();
}

void QVStockWarningEditVC::refreshControls()
{
    // The menu is addressed by group and position within the group. A kind without a place there
    // has nothing to select, so only the title is changed.
    if (const auto place = m_model.currentPlace()) {
        m_warningTypeMenu->updateSelectTitleWithIdex(place->section, place->item);
    } else if (const auto stock = m_model.stockEntity()) {
        // An opened alert of a kind not in the menu: its own kind is named.
        if (const auto tips = QVStockWarningKinds::tipsForWarnProperty(m_model.currentKind(), int(stock->marketType()),
                                                                       int(stock->stockType())))
            m_warningTypeMenu->setMenuTitle(tips->at(0));
    }
    m_warningRateMenu->updateSelectTitleWithIdex(m_model.frequencyPosition());
    // setText moves the cursor to the end. Comparing first leaves the cursor alone while the
    // member types in the middle of a number the model accepts.
    if (m_valueField->text() != m_model.fieldText()) {
        m_settingText = true;
        m_valueField->setText(m_model.fieldText());
        m_settingText = false;
    }
    const bool valueOn = m_model.valueFieldEnabled();
    m_valueField->setEnabled(valueOn);
    m_warningRateMenu->setEnable(m_model.frequencyMenuEnabled());
    // A menu that is turned off also gets a lighter border, level 229 instead of 204.
    m_warningRateMenu->setBorderColor(editGreyLevel(m_model.frequencyMenuEnabled() ? 0.8 : 229.0 / 255.0));
    m_unitLabel->setText(m_model.unit());
    m_hintLabel->setText(m_model.hint());
    editSetTextColor(m_hintLabel, qv::alertHexColor(m_model.hintColor()));
    m_btnSave->setEnabled(m_model.saveEnabled());
    // The boxes depend on the same model state as the controls above, and this call also places
    // everything again.
    refreshBoxes();
}

void QVStockWarningEditVC::refreshBoxes()
{
    const bool session = m_model.sessionBoxVisible();
    m_btnBiddingOrUSBfAft->setVisible(session);
    m_lblBiddingTip->setVisible(session);
    // State and icon are set even for a hidden box, so it is right as soon as a later refresh
    // shows it.
    m_btnBiddingOrUSBfAft->setEnabled(m_model.sessionBoxEnabled());
    m_btnBiddingOrUSBfAft->setIcon(editCheckboxImage(m_model.sessionBoxOn()));
    editSetTextColor(m_btnBiddingOrUSBfAft, qv::alertHexColor(m_model.sessionBoxEnabled() ? QVStockWarningEditModel::kBoxEnabledColor
                                                                                    : QVStockWarningEditModel::kBoxDisabledColor));
    const bool overnight = m_model.overnightBoxVisible();
    m_btnUSOverNight->setVisible(overnight);
    m_lblOverNightTip->setVisible(overnight);
    m_btnUSOverNight->setEnabled(m_model.overnightBoxEnabled());
    m_btnUSOverNight->setIcon(editCheckboxImage(m_model.overnightBoxOn()));
    editSetTextColor(m_btnUSOverNight, qv::alertHexColor(m_model.overnightBoxEnabled() ? QVStockWarningEditModel::kBoxEnabledColor
                                                                                  : QVStockWarningEditModel::kBoxDisabledColor));
    // The overnight box has no fixed place: its gap comes from the model and can differ after each
    // change, so every refresh of the boxes has to end with a layout.
    layoutParts();
}

int QVStockWarningEditVC::overnightTop() const
{
    // A gap of 16 would give 128, the same line as the session box; a larger one moves it further
    // down.
    return kEditFrequencyBottom + m_model.overnightTopGap();
}

void QVStockWarningEditVC::layoutParts()
{
    const int w = width();
    m_lblType->setGeometry(kEditLabelX, 14, 64, kEditRowHeight);
    m_warningTypeMenu->setGeometry(kEditControlX, 14, kEditControlWidth, kEditRowHeight - 2);
    m_lblValue->setGeometry(kEditLabelX, 48, 64, kEditRowHeight);
    m_valueField->setGeometry(kEditControlX, 48, kEditControlWidth, kEditRowHeight - 2);
    m_unitLabel->setGeometry(kEditControlX + kEditControlWidth + 6, 48, 80, kEditRowHeight);
    // The hint fills the space between two rows: the field ends at 48 + 22 = 70, and the hint's 14
    // pixels end at 84, before the frequency row at 88.
    m_hintLabel->setGeometry(kEditControlX, 70, std::max(0, w - kEditControlX - 16), 14);
    m_lblRate->setGeometry(kEditLabelX, 88, 64, kEditRowHeight);
    m_warningRateMenu->setGeometry(kEditControlX, 88, kEditControlWidth, kEditRowHeight - 2);
    m_btnBiddingOrUSBfAft->setGeometry(kEditLabelX, kEditFrequencyBottom + 16, 240, 20);
    // The tips are indented by 18, so their text starts to the right of the 14 pixel box picture.
    m_lblBiddingTip->setGeometry(kEditLabelX + 18, kEditFrequencyBottom + 36, std::max(0, w - kEditLabelX - 34), 30);
    m_btnUSOverNight->setGeometry(kEditLabelX, overnightTop(), 240, 20);
    m_lblOverNightTip->setGeometry(kEditLabelX + 18, overnightTop() + 20, std::max(0, w - kEditLabelX - 34), 30);
    // The buttons hang on the bottom edge while all rows above are counted from the top. At 520 by
    // 150 they lie at 120, with save at 456 and cancel at 400, so a new height moves only the
    // buttons.
    const int buttonsY = height() - 30;
    m_btnSave->setGeometry(w - 16 - 48, buttonsY, 48, 24);
    m_btnCancel->setGeometry(w - 16 - 48 - 8 - 48, buttonsY, 48, 24);
}

void QVStockWarningEditVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVStockWarningEditVC::paintEvent(QPaintEvent*)
{
    // White in both skins.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void QVStockWarningEditVC::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                                          const QVDropDownMenuItem& item)
{
    // Choices with one level matter only from the frequency menu; the kind menu reports its
    // choices through the two-level handler.
    if (view != m_warningRateMenu)
        return;
    m_model.chooseFrequency(item.itemID().toInt());
}

void QVStockWarningEditVC::dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(QVStrategyDropDrowMenuView* view,
                                                                                   const QVDropDownMenuItem&,
                                                                                   const QVDropDownMenuItem& second)
{
    if (view != m_warningTypeMenu)
        return;
    // The group is ignored, since the second item's id alone names the kind. The refresh is needed
    // because unit, hint, boxes and the enabled states are read from the model again.
    m_model.chooseKind(second.itemID().toInt());
    refreshControls();
}

void QVStockWarningEditVC::saveClick()
{
    QString message;
    // The permission test comes before save, so a forbidden alert reaches neither the model's save
    // nor the block. The model fills in the message that the prompt shows.
    if (m_model.forbidStockWarningSet(&message)) {
        showPermissionPrompt(message);
        return;
    }
    // The block gets the record that save returns, not the raw contents of the controls.
    const StockRemindVo& record = m_model.save();
    if (m_saveBlock)
        m_saveBlock(record);
}

void QVStockWarningEditVC::cancelClick()
{
    // Only tells the owner. The model and the controls keep what was entered until they are reset
    // or filled again.
    if (m_cancelBlock)
        m_cancelBlock();
}

void QVStockWarningEditVC::showPermissionPrompt(const QString& message)
{
    const auto stock = m_model.stockEntity();
    // Without a security this is false, and the button then offers to buy.
    const bool usOption = stock && CommonTools::isUSOptionTypeStockType(int(stock->marketType()), int(stock->stockType()));
    QMessageBox box(QMessageBox::Information, QVLocalizedString("提示"), message, QMessageBox::NoButton, this);
    QPushButton* go = box.addButton(usOption ? QVLocalizedString("去获取") : QVLocalizedString("去购买"),
                                    QMessageBox::AcceptRole);
    box.addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    box.exec();
    // Only the first button leads on; cancelling or closing the box does nothing. The flag tells
    // the receiver which of the two offers was shown.
    if (box.clickedButton() == go && m_permissionBlock)
        m_permissionBlock(usOption);
}
