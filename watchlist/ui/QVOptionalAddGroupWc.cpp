/*
 * Asks the user for a group name and hands it to the current watchlist manager, either to create a
 * group or to rename the one given through setGroup(). Each user edit passes through
 * controlTextDidChange(), which cleans the field and enables or disables the OK button; a click
 * and the Return key both end in okBtnClick(), which picks the path by window type. Creating is
 * asynchronous: the answer arrives as a notification, and optionalStockStateUpdated() then tells
 * the delegate and closes, or shows the error. A rename needs its group set before OK is pressed.
 */
#include "watchlist/ui/QVOptionalAddGroupWc.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVThemeColor.h"
#include "models/watchlist/QVOptionalNotyBody.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptionalModalAlert.h"
#include "watchlist/ui/QVOptionalStyle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

QVOptionalAddGroupWc::QVOptionalAddGroupWc(int windowType, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_windowType(windowType)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kWidth, kHeight);
    // Any type other than kNewGroup gets the rename texts here, while okBtnClick() acts only on
    // the two named types.
    setWindowTitle(windowType == kNewGroup ? QVLocalizedString("新建分组") : QVLocalizedString("重命名"));
    setAutoFillBackground(true);

    m_iconImgView = new QLabel(this);
    m_iconImgView->setFixedSize(32, 32);
    // If the skin has no such image, the label stays empty but keeps its 32 by 32 place, so the
    // fields do not shift.
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_answer2"));
    if (!icon.isNull())
        m_iconImgView->setPixmap(icon.pixmap(32, 32));
    m_descLabel = qv::optionalstyle::label(this, windowType == kNewGroup ? QVLocalizedString("请输入新建分组名称：")
                                                                       : QVLocalizedString("请输入分组新名称："),
                                           12);
    m_textField = new QLineEdit(this);
    m_textField->setFixedHeight(26);
    if (windowType == kNewGroup)
        m_textField->setPlaceholderText(QVLocalizedString("最多5个汉字/10个字符"));
    m_errorTextField = qv::optionalstyle::label(this, QString(), 11);
    m_errorTextField->setObjectName(QStringLiteral("errorTextField"));
    // The error line stays in the layout with a fixed height even when empty, so the rows above it
    // do not jump when a message appears.
    m_errorTextField->setFixedHeight(16);
    m_okBtn = qv::optionalstyle::button(this, QVLocalizedString("确定"), true, true);
    m_cancelBtn = qv::optionalstyle::button(this, QVLocalizedString("取消"), false, true);
    m_okBtn->setFixedSize(72, 26);
    m_cancelBtn->setFixedSize(72, 26);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(6);
    fields->addWidget(m_descLabel);
    fields->addWidget(m_textField);
    fields->addWidget(m_errorTextField);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_iconImgView, 0, Qt::AlignTop);
    top->addLayout(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_okBtn);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->addLayout(top);
    root->addStretch(1);
    root->addLayout(buttons);

    // The prompt and the error line are given their skin's colours themselves: under the window's
    // style sheet the palette's text colour alone left the prompt dark on the dark skin's ground.
    auto applyTextColours = [this] {
        qv::optionalstyle::setTextColor(m_descLabel, qv::skinColor(QStringLiteral("kTheme_t_main")));
        qv::optionalstyle::setTextColor(m_errorTextField, qv::skinColor(QStringLiteral("kTheme_t_err")));
    };
    qv::optionalstyle::applySkinLook(this);
    applyTextColours();
    qv::followTheme(this, applyTextColours);

    // textEdited is emitted for the user's edits but not for setText() or clear(), so the handler
    // can write the field back without calling itself.
    connect(m_textField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    connect(m_okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
    QVNotificationCenter::defaultCenter().addObserver(this, QVOptionalNotyBody::kNotificationName,
                                                      [this](const QVNotification& n) { optionalStockStateUpdated(n); });
}

QVOptionalAddGroupWc::~QVOptionalAddGroupWc() = default;

void QVOptionalAddGroupWc::showCentered()
{
    // A visible parent gives the area to centre over, otherwise the primary screen without its
    // task bars does. With neither, the area stays invalid and the window is shown where it is.
    QRect area;
    if (QWidget* p = parentWidget(); p && p->isVisible())
        area = p->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // For an area of 1920 by 1080 at the origin, QRect's centre is (959, 539), so the 360 by 174
    // window goes to (779, 452).
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    m_textField->setFocus();
}

// ---------------------------------------------------------------- name rules

QString QVOptionalAddGroupWc::disableEmoji(const QString& text)
{
    // This is a list of kept ranges, negated: whatever lies outside them is removed. Spaces and
    // ASCII symbols are inside, so they survive here and are left to isInputRuleNotBlank(). No
    // kept range goes beyond U+FFFF, which is what lets controlTextDidChange() drop the last
    // character as one unit.
    static const QRegularExpression outside(
        QStringLiteral("[^\\x{0020}-\\x{007E}\\x{00A0}-\\x{00BE}\\x{2E80}-\\x{A4CF}\\x{F900}-\\x{FAFF}"
                       "\\x{FE30}-\\x{FE4F}\\x{FF00}-\\x{FFEF}\\x{0080}-\\x{009F}\\x{2000}-\\x{201F}\\r\\n]"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.remove(outside);
    return out;
}

bool QVOptionalAddGroupWc::isInputRuleNotBlank(const QString& text)
{
    // The star lets an empty text pass, so clearing the field is no rule break; ensureName() and
    // renameGroup() refuse the empty name themselves.
    static const QRegularExpression rule(QStringLiteral("^[a-zA-Z\\x{4E00}-\\x{9FA5}\\d]*$"));
    return rule.match(text).hasMatch();
}

// Two checks follow the cleaning. A text within the length limit that breaks the character rule
// loses its last character: typing "-" after "ab" gives "ab-", which is cut back to "ab". A text
// over the limit is left for the user to shorten, with OK disabled.
void QVOptionalAddGroupWc::controlTextDidChange()
{
    QString text = disableEmoji(m_textField->text());
    // By the limit's units, four Chinese characters and two letters make 10 and pass; a third
    // letter makes 11 and is refused.
    if (CommonTools::getByteStringLength(text) <= kMaxNameUnits) {
        m_errorTextField->clear();
        m_okBtn->setEnabled(true);
        // The cleaned text holds no surrogate pair, so the last unit is a whole character.
        if (!isInputRuleNotBlank(text))
            text.chop(1);
    } else {
        m_errorTextField->setText(QVLocalizedString("分组名称不能超过5个汉字/10个字符"));
        m_okBtn->setEnabled(false);
    }
    // The field is written only when the text changed, because setText() moves the cursor to the
    // end and would disturb an edit in the middle of a valid name.
    if (text != m_textField->text())
        m_textField->setText(text);
}

// ---------------------------------------------------------------- buttons

void QVOptionalAddGroupWc::okBtnClick()
{
    // The Return key comes here without going through the button, so the disabled state has to be
    // tested again to hold back a name that is too long.
    if (!m_okBtn->isEnabled())
        return;
    if (m_windowType == kNewGroup)
        ensureName();
    else if (m_windowType == kRenameGroup)
        renameGroup();
}

void QVOptionalAddGroupWc::ensureName()
{
    const QString name = m_textField->text();
    if (name.isEmpty())
        return;
    // The window stays open after the request; it is closed by optionalStockStateUpdated() when a
    // success arrives. The field is emptied without waiting, so after a refusal the user types the
    // name again.
    if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current())
        manager->addGroupWithGroupName(name);
    m_textField->clear();
}

void QVOptionalAddGroupWc::renameGroup()
{
    const QString name = m_textField->text();
    if (name.isEmpty())
        return;
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!manager)
        return;
    // The comparison is exact, so names that differ only in letter case count as different. On a
    // match the window stays open with the typed text, ready to be changed.
    for (const auto& g : manager->getGroupModels()) {
        if (g && g->name == name) {
            qv::optionalalert::run({QString(), QVLocalizedString("该分组已存在，请重新输入"),
                                    {QVLocalizedString("确认")}, QStringLiteral("QVTrade_answer2"), kDuplicateAlertSize});
            return;
        }
    }
    manager->renameGroup(m_group, name);
    closeWindow();
    m_textField->clear();
}

void QVOptionalAddGroupWc::cancelBtnClick()
{
    // A hidden window returns early, so windowClosed() is not emitted a second time for a window
    // that is already closed.
    if (!isVisible())
        return;
    m_textField->clear();
    m_errorTextField->clear();
    closeWindow();
}

void QVOptionalAddGroupWc::closeWindow()
{
    hide();
    emit windowClosed();
}

void QVOptionalAddGroupWc::closeEvent(QCloseEvent* event)
{
    // The window is kept for the next use: closing only hides it.
    event->ignore();
    m_textField->clear();
    m_errorTextField->clear();
    closeWindow();
}

void QVOptionalAddGroupWc::keyPressEvent(QKeyEvent* event)
{
    // QLineEdit passes Return and Escape on to its parent, so these keys work while the field has
    // the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okBtnClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelBtnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- answers

void QVOptionalAddGroupWc::optionalStockStateUpdated(const QVNotification& n)
{
    // Every open name window takes every add-group answer, whichever window asked; a hidden one
    // (kept for its next use) takes none, so it neither reports another screen's group to its
    // host nor announces the count again.
    if (!isVisible() || n.userInfo.value(QVOptionalNotyBody::kOpTypeKey).toInt() != QVOptionalNotyBody::kAddGroupResult)
        return;
    const QVariantMap result = n.userInfo.value(QVOptionalNotyBody::kObjKey).toMap();
    const qint64 code = result.value(QVOptionalNotyBody::kReponsCodeKey).toLongLong();
    // The delegate hears of the group first, then the count notice goes out, and the window closes
    // last. An answer without a group still closes the window, but the delegate is not called.
    if (code == 0) {
        m_errorTextField->clear();
        m_textField->clear();
        const auto group = result.value(QVOptionalNotyBody::kGroupKey).value<QVOptionalGroupPtr>();
        if (group)
            if (QVOptionalAddGroupWcDelegate* d = m_delegate.get())
                d->optionalAddGroupWindow(this, group);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QVOptionalStocksManager::kGroupCountSuccess);
        // These two codes show the message carried by the answer and leave the window open for
        // another try. Any other code changes nothing on screen.
        closeWindow();
    } else if (code == 10000 || code == 20031) {
        m_errorTextField->setText(result.value(QVOptionalNotyBody::kReponsMsgKey).toString());
    }
}
