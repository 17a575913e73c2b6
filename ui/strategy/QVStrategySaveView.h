#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

class QVButton;
class TextFiledCursorSet;
class QVStrategySaveView;

// What the save-plan bar tells its host.
class QVStrategySaveViewDelegate {
public:
    virtual ~QVStrategySaveViewDelegate() = default;
    // The save button was pressed with the name field's text (empty when collapsed).
    virtual void saveBtnClickWithSaveView(QVStrategySaveView* view, const QString& saveTitle) = 0;
    // Reset (true, the button read "重置") or cancel (false, it read "取消").
    virtual void resetBtnClickWithSaveView(QVStrategySaveView* view, bool isResetClick) = 0;
};

// The save-plan bar under a screener's conditions: a name field and the buttons "保存" and
// "重置" / "取消". It only manages its own controls; the host saves, resets and gives it its
// height (76 while naming, 51 collapsed).
class QVStrategySaveView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVStrategySaveView(QWidget* parent = nullptr);

    void setDelegate(QVStrategySaveViewDelegate* delegate) { m_delegate.set(delegate); }
    QVStrategySaveViewDelegate* delegate() const { return m_delegate.get(); }

    // Back to the collapsed state (after a successful save, when the host's page disappears).
    void handleSaveSuccessAction();
    // Opens the bar on an existing plan's name.
    void editWithName(const QString& name);

    void savaBtnClick();
    void resetBtnClick();
    void controlTextDidChange();
    void updateSaveBtnUI(bool enabled);
    // The save button enabled (the focus colour) or not (grey): the plan bar's and the picker's.
    static void styleSaveButton(QVButton* button, bool enabled);

    QVBaseView* saveTextFieldBgView() const { return m_saveTextFieldBgView; }
    TextFiledCursorSet* saveTextField() const { return m_saveTextField; }
    QVButton* saveBtn() const { return m_saveBtn; }
    QVButton* resetBtn() const { return m_resetBtn; }
    // Naming: the field frame is shown (the reset button reads "取消").
    bool isNaming() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();

    qv::WeakDelegate<QVStrategySaveViewDelegate> m_delegate;
    QVBaseView* m_line = nullptr;
    QVBaseView* m_saveTextFieldBgView = nullptr;
    TextFiledCursorSet* m_saveTextField = nullptr;
    QVButton* m_saveBtn = nullptr;
    QVButton* m_resetBtn = nullptr;
};
