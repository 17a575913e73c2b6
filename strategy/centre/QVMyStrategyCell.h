#pragma once

#include "models/strategy/QVStrataryMyPlanModel.h"
#include "ui/controls/QVThemeColor.h"

#include <QJsonObject>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBaseView;
class QVButton;
class QVLabel;

// One saved plan in the list of saved plans: a strip with the plan's kind, its name, a summary
// of its conditions and the edit, copy and delete buttons shown while the pointer is over it.
// The page hands it the plan, its row and the three actions and performs them itself.
class QVMyStrategyCell : public QWidget {
    Q_OBJECT
public:
    using PlanBlock = std::function<void(const QVStrataryMyPlanModel&)>;
    using DeleteBlock = std::function<void(const QVStrataryMyPlanModel&, qint64 row)>;

    explicit QVMyStrategyCell(QWidget* parent = nullptr);

    void setPlanModel(const QVStrataryMyPlanModel& plan);
    const QVStrataryMyPlanModel& planModel() const { return m_planModel; }
    void setCurrentRow(qint64 row) { m_currentRow = row; }
    qint64 currentRow() const { return m_currentRow; }
    void setEditBlock(PlanBlock block) { m_editBlock = std::move(block); }
    void setCopyBlock(PlanBlock block) { m_copyBlock = std::move(block); }
    void setDeleteBlock(DeleteBlock block) { m_deleteBlock = std::move(block); }
    void setIsSelected(bool selected);
    bool isSelected() const { return m_isSelected; }

    void editBtnClick();
    void copiedBtnClick();
    void deleteBtnClick();
    void mouseEntered();
    void mouseExited();

    // ---- summaries (the texts the cell shows)
    void configWarrantConditionLabel(const QJsonObject& dict);
    void configUsOptionLabelWithConditionInfo(const QJsonObject& dict);
    void configStockPickerConditionLabel(const QJsonObject& dict, qint64 marketType);
    static QString warrantSummary(const QJsonObject& dict);
    static QString usOptionSummary(const QJsonObject& dict);
    static QString updatePublisherLabel(const QStringList& codes);
    static QString formatStringWithMin(const QString& min, const QString& max);
    static QString configVerticalString(qint64 pickType);
    // Whether the kind strip shows a title turned on its side (a title in letters) rather than
    // its characters one under the other.
    static bool stripReadsSideways(const QString& title);
    // The strip colour of a kind, empty for an unknown kind.
    static QString stripColorName(qint64 pickType);

    QVBaseView* contentBgView() const { return m_contentBgView; }
    QVBaseView* typeBgView() const { return m_typeBgView; }
    QVLabel* typeNameLabel() const { return m_typeNameLabel; }
    QVLabel* nameLabel() const { return m_nameLabel; }
    QVLabel* conditionLabel() const { return m_conditionLabel; }
    QVButton* editBtn() const { return m_editBtn; }
    QVButton* copiedBtn() const { return m_copiedBtn; }
    QVButton* deleteBtn() const { return m_deleteBtn; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setButtonsHidden(bool hidden);
    void showSummary(const QString& summary);

    QVStrataryMyPlanModel m_planModel;
    qint64 m_currentRow = 0;
    PlanBlock m_editBlock, m_copyBlock;
    DeleteBlock m_deleteBlock;
    bool m_isSelected = false;
    // Not given: the background stays clear and the row view's panel shows through.
    qv::ThemeColor m_selectedColor, m_hoverColor, m_defaultColor;
    QVBaseView* m_contentBgView = nullptr;
    QVBaseView* m_typeBgView = nullptr;
    QVLabel* m_typeNameLabel = nullptr;
    QVLabel* m_nameLabel = nullptr;
    QVLabel* m_conditionLabel = nullptr;
    QVButton* m_editBtn = nullptr;
    QVButton* m_copiedBtn = nullptr;
    QVButton* m_deleteBtn = nullptr;
};
