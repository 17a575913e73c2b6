/*
 * Builds a small form in which the user types a fraction or a plain number and adds it as a
 * preset. Each keystroke passes through fieldEdited, where the model filters and caps the text
 * before the preview is redrawn. The add buttons hand the field texts to the model, show its
 * result for a moment and send a usage record. The model holds the trade type and language that
 * these steps depend on, so the reused window sets the trade type and then resets the form before
 * it is shown.
 */
#include "trade/quantity/QVDealSetNumVC.h"

#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/session/UserModel.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/windows/QMSimpleWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Labels draw their text with WindowText and buttons with ButtonText, so both roles are set and
// one helper serves either kind of widget.
void colour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

// Black stands in when the skin gives no valid colour, so the text does not end up with an invalid
// one.
QColor mainText()
{
    const QColor c = qv::themeColor(QStringLiteral("kTheme_t_main"));
    return c.isValid() ? c : QColor(Qt::black);
}

// Any type other than 0, 1 and 2 gives an empty string. The add actions leave out type 3 before
// they build a record from this.
QString marketCode(int tradeType)
{
    switch (tradeType) {
    case 0: return QStringLiteral("HK");
    case 1: return QStringLiteral("CN");
    case 2: return QStringLiteral("US");
    default: return {};
    }
}

} // namespace

QVDealSetNumVC::QVDealSetNumVC(bool isBuy, QWidget* parent)
    : QWidget(parent)
    , m_isBuy(isBuy)
{
    m_model.language = QVLocalizer::language();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 6, 10, 6);
    outer->setSpacing(4);

    auto field = [this](int width) {
        auto* e = new QLineEdit(this);
        e->setFixedWidth(width);
        e->setAlignment(Qt::AlignCenter);
        // textEdited is emitted for the user's typing and not for setText or clear. That is why
        // initializationInterface has to reset the previews itself after clearing the fields.
        connect(e, &QLineEdit::textEdited, this, [this, e] { fieldEdited(e); });
        return e;
    };
    auto addButton = [this] {
        auto* b = new QPushButton(QVLocalizedString("增加"), this);
        b->setFlat(true);
        // Without focus on the button, a click on it leaves the keyboard in the field the user was
        // typing in.
        b->setFocusPolicy(Qt::NoFocus);
        colour(b, QColor(0x46, 0x98, 0xFB));
        return b;
    };

    m_positionRow = new QWidget(this);
    auto* pos = new QGridLayout(m_positionRow);
    pos->setContentsMargins(0, 0, 0, 0);
    pos->setHorizontalSpacing(4);
    pos->setVerticalSpacing(0);
    pos->addWidget(new QLabel(QVLocalizedString("仓位"), m_positionRow), 0, 0);
    m_mole = field(42);
    m_deno = field(42);
    pos->addWidget(m_mole, 0, 1);
    pos->addWidget(new QLabel(QStringLiteral("/"), m_positionRow), 0, 2);
    pos->addWidget(m_deno, 0, 3);
    auto* positionAdd = addButton();
    pos->addWidget(positionAdd, 0, 4);
    m_positionTxt = new QLabel(m_positionRow);
    m_positionMsg = new QLabel(m_positionRow);
    // The preview spans columns 1 to 3, under both fields and the slash, and the message sits in
    // column 4 under the add button.
    pos->addWidget(m_positionTxt, 1, 1, 1, 3);
    pos->addWidget(m_positionMsg, 1, 4);
    outer->addWidget(m_positionRow);

    auto* numRow = new QGridLayout;
    numRow->setHorizontalSpacing(4);
    numRow->setVerticalSpacing(0);
    numRow->addWidget(new QLabel(QVLocalizedString("数量"), this), 0, 0);
    m_num = field(70);
    numRow->addWidget(m_num, 0, 1);
    m_unitTxt = new QLabel(QVLocalizedString("股数") + QStringLiteral("/") + QVLocalizedString("张"), this);
    numRow->addWidget(m_unitTxt, 0, 2);
    auto* numAdd = addButton();
    numRow->addWidget(numAdd, 0, 3);
    m_numTxt = new QLabel(this);
    m_numMsg = new QLabel(this);
    numRow->addWidget(m_numTxt, 1, 1, 1, 2);
    numRow->addWidget(m_numMsg, 1, 3);
    outer->addLayout(numRow);
    outer->addStretch(1);

    // The titles, previews and unit take the skin's main text colour, again at every skin switch.
    applyColors();
    qv::followTheme(this, [this] { applyColors(); });
    connect(positionAdd, &QPushButton::clicked, this, &QVDealSetNumVC::addPositionAction);
    connect(numAdd, &QPushButton::clicked, this, &QVDealSetNumVC::addNumAction);

    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    m_messageTimer->setInterval(kMessageMs);
    connect(m_messageTimer, &QTimer::timeout, this, [this] {
        m_positionMsg->hide();
        m_numMsg->hide();
    });
    // Comes last because it writes to the fields, previews and message labels created above.
    initializationInterface();
}

QVDealSetNumVC* QVDealSetNumVC::showTradeNumLockSet(const QVariantMap& info)
{
    // The window is kept between calls, as closing it does not delete it. Should it be destroyed
    // some other way, the pointer turns null and the next call builds a new pair; the editor lives
    // inside the window and goes with it.
    static QPointer<QMSimpleWindow> window;
    static QPointer<QVDealSetNumVC> editor;
    if (!window) {
        window = new QMSimpleWindow;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setWindowTitle(QVLocalizedString("自定义常用数量"));
        window->setWindowFlag(Qt::WindowStaysOnTopHint);
        window->resize(225, 124 + 22);
        editor = new QVDealSetNumVC(true, window->contentArea());
        auto* layout = new QVBoxLayout(window->contentArea());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor);
    }
    // Keys missing from info read as false and 0, that is, a sell form of trade type 0.
    editor->setIsBuy(info.value(QStringLiteral("isBuy")).toBool());
    editor->setTradeType(info.value(QStringLiteral("tradeType")).toInt());
    editor->initializationInterface();
    window->show();
    window->raise();
    window->activateWindow();
    return editor;
}

void QVDealSetNumVC::setTradeType(int tradeType)
{
    m_model.tradeType = tradeType;
    m_positionRow->setVisible(m_model.fractionRowVisible());
}

void QVDealSetNumVC::initializationInterface()
{
    m_model.language = QVLocalizer::language();
    m_mole->clear();
    m_deno->clear();
    m_num->clear();
    m_positionTxt->setText(m_model.emptyFractionPreview());
    m_numTxt->setText(QStringLiteral("--"));
    m_positionMsg->hide();
    m_numMsg->hide();
    // Focus set while the window is still hidden is remembered by Qt and takes effect once the
    // window is shown and active.
    m_mole->setFocus();
}

// Filtering comes before capping, so the cap works on text that holds just what the model lets
// through. The result is written back to the field, and m_editing turns away a nested call while
// that happens. An edit of either fraction field recomputes the preview from both.
void QVDealSetNumVC::fieldEdited(QLineEdit* field)
{
    if (m_editing)
        return;
    m_editing = true;
    QString text = m_model.filterField(field->text());
    if (field == m_mole || field == m_deno) {
        text = QVDealSetNumModel::capFractionField(text);
        field->setText(text);
        m_positionTxt->setText(m_model.fractionPreview(m_mole->text(), m_deno->text()));
    } else {
        text = QVDealSetNumModel::capNumberField(text);
        field->setText(text);
        m_numTxt->setText(QVDealSetNumModel::numberPreview(text));
    }
    m_editing = false;
}

// The two message labels are left out because showMessage colours them by result; recolouring them
// at a skin switch would turn a red message into an ordinary one.
void QVDealSetNumVC::applyColors()
{
    for (QLabel* l : findChildren<QLabel*>())
        if (l != m_positionMsg && l != m_numMsg)
            colour(l, mainText());
}

// Both labels get the text and are hidden first, so a message still standing in the other row
// disappears when the new one is shown.
void QVDealSetNumVC::showMessage(QLabel* shown, const QVDealSetNumModel::Result& result)
{
    const QColor c = result.red ? QColor(0xE0, 0x30, 0x30) : mainText();
    for (QLabel* l : {m_positionMsg, m_numMsg}) {
        l->setText(result.message);
        colour(l, c);
        l->hide();
    }
    shown->show();
    // Starting a timer that is already running restarts it, so a second press gives the new
    // message its full kMessageMs.
    m_messageTimer->start();
}

void QVDealSetNumVC::addPositionAction()
{
    const auto r = m_model.addPosition(m_mole->text(), m_deno->text());
    showMessage(m_positionMsg, r);
    // The record carries the fraction as typed: 1 and 3 give "1/3". The fields still hold their
    // text here, since adding does not clear them.
    const QString typed = m_mole->text() + u'/' + m_deno->text();
    if (m_model.tradeType != 3 && !m_mole->text().isEmpty())
        QVZHelper::defaultHelper().dataCollectForTradePositionParams(
            QStringLiteral("Trade_positions_settings"), {marketCode(m_model.tradeType), typed, UserModel::currentUser().qvNo()});
}

void QVDealSetNumVC::addNumAction()
{
    const auto r = m_model.addNumber(m_num->text());
    showMessage(m_numMsg, r);
    if (m_model.tradeType != 3 && !m_num->text().isEmpty())
        QVZHelper::defaultHelper().dataCollectForTradePositionParams(
            QStringLiteral("Trade_positions_settings"),
            {marketCode(m_model.tradeType), m_num->text(), UserModel::currentUser().qvNo()});
}

// Resetting on hide drops half-typed input and any message, so the kept window does not bring them
// back.
void QVDealSetNumVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    initializationInterface();
}
