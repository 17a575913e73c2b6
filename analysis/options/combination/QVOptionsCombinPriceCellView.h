// The premium cell of the combination table: a stepper over the leg's premium with a menu of the
// four premium sources and a lock. Typing, stepping and the focus lock the leg and set its
// premium (the user's premium is the one the position is analysed with); picking a source or
// opening the lock lets the premium follow the quote again. Each change is reported through
// inputPriceChangedBlock; the table does the rest.
#pragma once

#include "analysis/model/options/QVOptionCombinInputRules.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "analysis/options/combination/QVCombinAnalyzeInputView.h"
#include "analysis/options/combination/QVOptionCombinBaseCellView.h"

#include <QPointer>

#include <functional>

class QMenu;

class QVOptionsCombinPriceCellView : public QVOptionCombinBaseCellView,
                                     public QVCombinAnalyzeInputViewDelegate,
                                     private TextFiledCursorSetResponderDelegate {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 90;

    explicit QVOptionsCombinPriceCellView(QWidget* parent = nullptr);
    ~QVOptionsCombinPriceCellView() override;

    void setModel(const QVOptsProfitStockModelPtr& model);
    const QVOptsProfitStockModelPtr& model() const { return m_model; }
    bool needDrop() const { return m_needDrop; }
    void setNeedDrop(bool needDrop);
    double minPrice() const { return m_minPrice; }
    double maxPrice() const { return m_maxPrice; }
    double perPrice() const { return m_perPrice; }
    QVCombinAnalyzeInputView* inputView() const { return m_inputView; }

    void setInputPriceChangedBlock(std::function<void(QVOptionsCombinPriceCellView*)> block)
    {
        m_inputPriceChangedBlock = std::move(block);
    }
    void setTextFieldFocusChangedBlock(std::function<void(bool focused)> block)
    {
        m_textFieldFocusChangedBlock = std::move(block);
    }

    // The source menu, made on first use; its actions carry the source identifiers as data.
    QMenu* dropMenu();
    // The action of a menu entry.
    void selectPriceSource(const QString& identifier);

    // ---- The stepper's reports.
    void inputViewDidClickBtn(QVCombinAnalyzeInputView*, bool isAdd) override;
    void inputViewDidClickDropBtn(QVCombinAnalyzeInputView*, QToolButton* dropBtn) override;
    void inputViewDidClickLockBtn(QVCombinAnalyzeInputView*, QToolButton* lockBtn) override;
    void textDidChange(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;
    void showPremium();
    void priceChanged();
    void lockLeg();

    QVOptsProfitStockModelPtr m_model;
    bool m_needDrop = true;
    double m_minPrice = qv::QVOptionCombinInputRules::kMinPrice;
    double m_maxPrice = qv::QVOptionCombinInputRules::kMaxPrice;
    double m_perPrice = qv::QVOptionCombinInputRules::kPerPrice;
    QVCombinAnalyzeInputView* m_inputView = nullptr;
    QPointer<QMenu> m_dropMenu;
    std::function<void(QVOptionsCombinPriceCellView*)> m_inputPriceChangedBlock;
    std::function<void(bool)> m_textFieldFocusChangedBlock;
};
