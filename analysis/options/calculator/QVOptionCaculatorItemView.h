// One row of the option calculator's form, built from its row model: a label (or the volatility
// source drop-down) on the left and, by the row's kind, the underlying search box, a value field,
// a value label with the option-chain button, radio buttons or the calculate button on the right.
// It writes what the user types and picks into its model and tells the form. Owned by the form.
#pragma once

#include "analysis/model/options/QVOptionCaculatorModel.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/search/QVStockSearchVc.h"

#include <QList>

class QRadioButton;
class QVButton;
class QVLabel;
class QVOptionCaculatorItemView;

// What a row tells the form; every operation optional.
class QVOptionCaculatorItemViewDelegate {
public:
    virtual ~QVOptionCaculatorItemViewDelegate() = default;
    virtual void optionCaculatorOptionBtnClick(QVOptionCaculatorItemView*) {}
    virtual void optionCaculatorItemViewSwithBtnClickWithId(QVOptionCaculatorItemView*, const QString& /*ID*/) {}
    virtual void optionCaculatorItemViewSearchStock(QVOptionCaculatorItemView*, const QVStockItem&) {}
    virtual void optionCaculatorItemViewIconBtnClickEvent(QVOptionCaculatorItemView*) {}
    virtual void optionCaculatorItemViewRightBtnClickEvent(QVOptionCaculatorItemView*) {}
    virtual void optionCaculatorItemViewDidStockPriceChangedEvent(QVOptionCaculatorItemView*) {}
};

class QVOptionCaculatorItemView : public QVBaseView,
                                  public QVStockSearchVcDelegate,
                                  public QVStrategyDropDrowMenuViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 30;
    static constexpr int kValueX = 194;
    static constexpr int kValueWidth = 272;
    static constexpr int kSwitchWidth = 280;
    // How long after a field takes the focus its text is selected.
    static constexpr int kSelectAllDelayMs = 160;

    static QVOptionCaculatorItemView* caculatorItemViewWithModel(const QVOptionCaculatorModelPtr& model,
                                                                 QWidget* parent = nullptr);
    QVOptionCaculatorItemView(const QVOptionCaculatorModelPtr& model, QWidget* parent = nullptr);
    ~QVOptionCaculatorItemView() override;

    const QVOptionCaculatorModelPtr& model() const { return m_model; }
    void setDelegate(QVOptionCaculatorItemViewDelegate* delegate) { m_delegate.set(delegate); }

    // Shows the model's current value.
    void reloadData();
    // Hides (true) or shows the radio buttons of a switch row.
    void setSwitchBtnBgViewState(bool hidden);
    void setCaculateBtnEnable(bool enabled);

    // The index of the volatility source the drop-down shows (0 when none).
    int selectedSourceIndex() const;
    // Makes a volatility source the drop-down's choice, without telling anyone.
    void selectSource(int index);

    // Parts (tests and the form).
    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* rightLabel() const { return m_rightLabel; }
    // The note at the right end of a text input's box (hidden while the row has none).
    QVLabel* noteLabel() const { return m_noteLabel; }
    QVButton* iconBtn() const { return m_iconBtn; }
    QVButton* rightBtn() const { return m_rightBtn; }
    TextFiledCursorSet* rightTextField() const { return m_rightTextField; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc; }
    QVBaseView* switchBtnBgView() const { return m_switchBtnBgView; }
    const QList<QRadioButton*>& switchButtons() const { return m_switchButtons; }
    QVStrategyDropDrowMenuView* dropMenuView() const { return m_dropMenuView; }
    bool isCaculateBtnEnabled() const { return m_caculateEnabled; }

    // Input events, as the widgets report them (public for the keyboard paths and tests).
    void controlTextDidChange(const QString& text);
    void switchButtonClicked(int index);
    void iconBtnClicked();
    void rightBtnClicked();
    void optionBtnClicked();

    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    bool txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;
    // QVStrategyDropDrowMenuViewDelegate
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*, const QVDropDownMenuItem&) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Focus reports of the value field and of the search box's field.
    void fieldDidBegin(QLineEdit* field);
    void fieldDidEndEditing(const QString& text);
    void layoutParts();
    void takeFocus();
    QString sourceValue(int index) const;

    QVOptionCaculatorModelPtr m_model;
    qv::WeakDelegate<QVOptionCaculatorItemViewDelegate> m_delegate;
    QVLabel* m_titleLabel = nullptr;
    QVButton* m_iconBtn = nullptr;
    QVButton* m_rightBtn = nullptr;
    QVLabel* m_rightLabel = nullptr;
    QVLabel* m_noteLabel = nullptr;
    QVBaseView* m_valueBox = nullptr;
    QVBaseView* m_chainFrame = nullptr;
    TextFiledCursorSet* m_rightTextField = nullptr;
    QVStockSearchVc* m_stockSearchVc = nullptr;
    QVBaseView* m_switchBtnBgView = nullptr;
    QList<QRadioButton*> m_switchButtons;
    QVStrategyDropDrowMenuView* m_dropMenuView = nullptr;
    bool m_caculateEnabled = true;

    class FieldFocus;
    std::unique_ptr<FieldFocus> m_fieldFocus;
};
