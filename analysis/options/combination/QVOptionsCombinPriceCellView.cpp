/*
 * Edits one leg's premium through typing, stepping, a menu of price sources and a lock, writing
 * directly to the model given to setModel. Taking the premium by hand locks the leg; choosing a
 * source unlocks it. Source, lock and step changes are reported through the price block at once,
 * while typed text reaches the model on the way and is reported when the field loses focus. The
 * input rules decide what text is accepted and shown.
 */
#include "analysis/options/combination/QVOptionsCombinPriceCellView.h"

#include "core/base/QVLocalized.h"

#include <QMenu>
#include <QToolButton>

using Rules = qv::QVOptionCombinInputRules;

QVOptionsCombinPriceCellView::QVOptionsCombinPriceCellView(QWidget* parent) : QVOptionCombinBaseCellView(parent)
{
    m_inputView = QVCombinAnalyzeInputView::inputView(this);
    m_inputView->setDelegate(this);
    m_inputView->setBgViewWidth(kBoxWidth);
    m_inputView->textField()->setResponDelegate(this);
    connect(m_inputView->textField(), &QLineEdit::textEdited, this, [this](const QString& t) { textDidChange(t); });
}

QVOptionsCombinPriceCellView::~QVOptionsCombinPriceCellView() = default;

void QVOptionsCombinPriceCellView::resizeEvent(QResizeEvent* event)
{
    QVOptionCombinBaseCellView::resizeEvent(event);
    // Trailing edge 2 points inside the cell's, 4 points from its top and bottom.
    const int w = kBoxWidth + 2 * QVCombinAnalyzeInputView::kButtonWidth;
    m_inputView->setGeometry(std::max(0, width() - 2 - w), 4, std::min(w, width() - 2), std::max(0, height() - 8));
}

// A null model is allowed: the field shows "--", the lock appears open and the handlers leave the
// leg alone.
void QVOptionsCombinPriceCellView::setModel(const QVOptsProfitStockModelPtr& model)
{
    m_model = model;
    showPremium();
    m_inputView->setIsLock(m_model && m_model->isLock());
}

void QVOptionsCombinPriceCellView::setNeedDrop(bool needDrop)
{
    m_needDrop = needDrop;
    m_inputView->setDropBtnWidth(needDrop ? QVCombinAnalyzeInputView::kButtonWidth : 0);
}

void QVOptionsCombinPriceCellView::showPremium()
{
    m_inputView->textField()->setText(m_model ? Rules::premiumText(*m_model) : QStringLiteral("--"));
}

void QVOptionsCombinPriceCellView::priceChanged()
{
    if (m_inputPriceChangedBlock)
        m_inputPriceChangedBlock(this);
}

// The view is locked even without a model, while the model is written only if it is not locked
// yet. Nothing is reported here; callers do that once the premium is settled.
void QVOptionsCombinPriceCellView::lockLeg()
{
    m_inputView->setIsLock(true);
    if (m_model && !m_model->isLock())
        m_model->setIsLock(true);
}

QMenu* QVOptionsCombinPriceCellView::dropMenu()
{
    // The menu is built on first use and kept for later openings; the cell owns it as its parent.
    if (!m_dropMenu) {
        m_dropMenu = new QMenu(this);
        for (const qv::CombinPriceSource& source : Rules::priceSources()) {
            QAction* action = m_dropMenu->addAction(QVLocalizedString(source.title));
            action->setCheckable(true);
            action->setData(source.identifier);
            // The identifier is captured by value because source exists only during the loop.
            connect(action, &QAction::triggered, this, [this, id = source.identifier] { selectPriceSource(id); });
        }
    }
    return m_dropMenu;
}

void QVOptionsCombinPriceCellView::inputViewDidClickDropBtn(QVCombinAnalyzeInputView*, QToolButton* dropBtn)
{
    if (!m_model || !Rules::hasPremium(*m_model))
        return;
    // Clicking a checkable action flips its own tick, so the ticks are set afresh from the model
    // before each opening.
    const QString current = Rules::identifierOfType(m_model->selPriceType());
    for (QAction* action : dropMenu()->actions())
        action->setChecked(action->data().toString() == current);
    // popup returns at once; the choice arrives later through selectPriceSource, which therefore
    // tests the model again.
    dropMenu()->popup(dropBtn->mapToGlobal(QPoint(0, dropBtn->height() + 5)));
}

void QVOptionsCombinPriceCellView::selectPriceSource(const QString& identifier)
{
    if (!m_model)
        return;
    // Type and lock are set before showPremium, so the text is derived from the newly chosen
    // source, and the block is called last, when model and view agree.
    m_model->setSelPriceType(Rules::typeOfIdentifier(identifier));
    m_model->setIsLock(false);
    m_inputView->setIsLock(false);
    showPremium();
    priceChanged();
}

void QVOptionsCombinPriceCellView::inputViewDidClickLockBtn(QVCombinAnalyzeInputView*, QToolButton*)
{
    if (!m_model || !Rules::hasPremium(*m_model))
        return;
    // The model is flipped first and the view copies it, so the two cannot drift apart.
    m_model->setIsLock(!m_model->isLock());
    m_inputView->setIsLock(m_model->isLock());
    showPremium();
    priceChanged();
}

void QVOptionsCombinPriceCellView::inputViewDidClickBtn(QVCombinAnalyzeInputView*, bool isAdd)
{
    if (!m_model || m_inputView->textField()->text().isEmpty())
        return;
    lockLeg();
    // The step starts from the leg's premium, which is the user's own once locked.
    const QString base = m_model->optionsModel ? m_model->optionsModel->selectPrice : QString();
    const std::optional<QString> next = Rules::steppedPremium(base, isAdd);
    // With no next value the premium stays and nothing is reported, but the leg remains locked.
    if (!next)
        return;
    Rules::applyUserPremium(*m_model, *next);
    m_inputView->textField()->setText(*next);
    priceChanged();
}

void QVOptionsCombinPriceCellView::textDidChange(const QString& text)
{
    // No result means the text calls for no change to field or model. Otherwise the shown text and
    // the price to store are separate, so the field can be corrected without a new premium being
    // stored.
    const auto edit = Rules::premiumWhileTyping(text);
    if (!edit)
        return;
    if (edit->shown != text)
        m_inputView->textField()->setText(edit->shown);
    if (edit->lockPrice && m_model)
        Rules::applyUserPremium(*m_model, *edit->lockPrice);
}

void QVOptionsCombinPriceCellView::txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field)
{
    // Locking comes at focus, before the first key, so the leg already counts as the user's own
    // while typing.
    lockLeg();
    // Without a premium the field holds only a placeholder, which is cleared so that typing starts
    // from empty.
    if (!m_model || !Rules::hasPremium(*m_model))
        field->clear();
    if (m_textFieldFocusChangedBlock)
        m_textFieldFocusChangedBlock(true);
}

void QVOptionsCombinPriceCellView::txtFieldDidResignFirstResponder(TextFiledCursorSet* field)
{
    const QString text = field->text();
    // Any remaining text is applied and reported, even if unchanged. An empty field, or a cell
    // without a model, goes back to the model's text and reports no price.
    if (!text.isEmpty() && m_model) {
        Rules::applyUserPremium(*m_model, text);
        priceChanged();
    } else {
        showPremium();
    }
    // The focus block runs last, after the premium has been stored and reported.
    if (m_textFieldFocusChangedBlock)
        m_textFieldFocusChangedBlock(false);
}
