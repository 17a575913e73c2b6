#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <set>

class QAbstractButton;
class QButtonGroup;
class QVLabel;
class QVPickerView;

// Told about every change of a picker's chosen indexes.
class QVPickerViewDelegate {
public:
    virtual ~QVPickerViewDelegate() = default;
    virtual void pickerViewSelectDidChanged(QVPickerView* picker, const std::set<int>& selectIndexs)
    {
        Q_UNUSED(picker); Q_UNUSED(selectIndexs);
    }
};

// A titled row of radio buttons (style 0, single choice) or check boxes (any other style,
// multiple choice) sharing the width equally under the title. It keeps the chosen indexes and
// reports every change; choosing the chosen radio button again reports nothing. The buttons
// take the focus by Tab and switch by Space.
class QVPickerView : public QWidget {
    Q_OBJECT
public:
    QVPickerView(unsigned style, const QStringList& titles, const qv::ThemeColor& textColor,
                 QWidget* parent = nullptr);
    static QVPickerView* pickerViewWithStyle(unsigned style, const QStringList& titles,
                                             const qv::ThemeColor& textColor, QWidget* parent = nullptr);

    bool isSingleChoice() const { return m_style == 0; }
    unsigned style() const { return m_style; }
    void setViewID(const QString& id) { m_viewID = id; }
    const QString& viewID() const { return m_viewID; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    void setDelegate(QVPickerViewDelegate* delegate) { m_delegate = delegate; }
    QVPickerViewDelegate* delegate() const { return m_delegate.get(); }
    const std::set<int>& selectIndexs() const { return m_selectIndexs; }
    const QList<QAbstractButton*>& buttonArr() const { return m_buttonArr; }
    QButtonGroup* buttonGroup() const { return m_group; }

    // Chooses exactly these indexes (those past the last button are ignored), reporting each.
    void selectBtnWithIndexSet(const std::set<int>& indexes);
    // A button was clicked (its state already switched).
    void btnClickEvent(QAbstractButton* button);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractButton* fastCreatBtnWithTitle(const QString& title);
    void setupUI(const QStringList& titles);
    void layoutButtons();

    unsigned m_style;
    qv::ThemeColor m_textColor;
    QString m_viewID;
    QVLabel* m_titleLabel = nullptr;
    QButtonGroup* m_group = nullptr;
    QList<QAbstractButton*> m_buttonArr;
    QPointer<QAbstractButton> m_currentButton;
    std::set<int> m_selectIndexs;
    qv::WeakDelegate<QVPickerViewDelegate> m_delegate;
};
