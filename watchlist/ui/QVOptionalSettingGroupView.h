#pragma once

#include <QColor>

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

// The three columns of the settings window's security list (code with its check box, name,
// market), as the list's header ("代码", "名称", "市场") and as the layout every security row is
// painted in. The header's check box can be mixed.
class QVOptionalSettingGroupView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodeWidth = 130;
    // The colour of the three titles.
    void setTextColor(const QColor& color);
    static constexpr int kMarketWidth = 70;

    explicit QVOptionalSettingGroupView(QWidget* parent = nullptr);
    static QVOptionalSettingGroupView* groupView(QWidget* parent = nullptr) { return new QVOptionalSettingGroupView(parent); }

    QCheckBox* codeBtn() const { return m_codeBtn; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* marketLabel() const { return m_marketLabel; }
    using ButtonBlock = std::function<void(QCheckBox*)>;
    void setBtnClickEvent(ButtonBlock block) { m_btnClickEvent = std::move(block); }
    void codeBtnClick();

    // Column frames inside a row of the given rectangle (shared with the painted rows).
    static QRect codeRect(const QRect& row);
    static QRect nameRect(const QRect& row);
    static QRect marketRect(const QRect& row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* m_codeBtn = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_marketLabel = nullptr;
    ButtonBlock m_btnClickEvent;
};
