#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QVColorWell;

// One parameter row of an indicator's parameter page: the row's name (a label, or for BBI a
// check box that takes the row's average into the BBI or out of it), the period field, the
// line-shown check box and the line's colour well. The row knows nothing of models: its page
// sets the texts, tags and blocks and reacts to them. Owned by its page's content view.
class QVTechConfigUnitView : public QWidget {
    Q_OBJECT
public:
    using ControlBlock = std::function<void(QWidget* control)>;

    // A new row; with `nameAsCheckBox` the name check box shows in place of the name label.
    static QVTechConfigUnitView* techConfigUnit(bool nameAsCheckBox, QWidget* parent = nullptr);

    QLabel* lblTechName() const { return m_lblTechName; }
    QCheckBox* btnCheckTechName() const { return m_btnCheckTechName; }
    QLineEdit* txtPeriod() const { return m_txtPeriod; }
    QCheckBox* btnCheckTech() const { return m_btnCheckTech; }
    QVColorWell* btnColor() const { return m_btnColor; }
    // Where the period field sits (its x is the column of the placeholder texts).
    QWidget* periodHolder() const { return m_periodHolder; }

    void setCheckTechNameBlock(ControlBlock block) { m_checkTechNameBlock = std::move(block); }
    void setCheckLineBlock(ControlBlock block) { m_checkLineBlock = std::move(block); }
    void setSelColorBlock(ControlBlock block) { m_selColorBlock = std::move(block); }

    // The controls' actions: each calls its block with the control, when the block is set.
    void btnCheckTechNameAction();
    void checkTechLineAction();
    void selectColorAction();

    // Column positions of the row's controls (the page's column titles sit above them).
    static constexpr int kNameX = 10;
    static constexpr int kPeriodX = 150;
    static constexpr int kLineX = 250;
    static constexpr int kColorX = 350;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit QVTechConfigUnitView(QWidget* parent);

    QLabel* m_lblTechName = nullptr;
    QCheckBox* m_btnCheckTechName = nullptr;
    QWidget* m_periodHolder = nullptr;
    QLineEdit* m_txtPeriod = nullptr;
    QCheckBox* m_btnCheckTech = nullptr;
    QVColorWell* m_btnColor = nullptr;
    ControlBlock m_checkTechNameBlock;
    ControlBlock m_checkLineBlock;
    ControlBlock m_selColorBlock;
};
