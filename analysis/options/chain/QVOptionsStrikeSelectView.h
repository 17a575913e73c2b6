#pragma once

#include "models/analysis/options/QVOptionChainModels.h"
#include "ui/section/QVSectionTableCell.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QVLabel;
class QVOptionsStrikeSelectDropView;
class QVOptionsStrikeSelectView;
class QVPopWindow;

class QVOptionsStrikeSelectDropViewDelegate {
public:
    virtual ~QVOptionsStrikeSelectDropViewDelegate() = default;
    virtual void selectDropViewDidSelectModel(QVOptionsStrikeSelectDropView* view, const QVOptionsStrikeCountModel& model) = 0;
};

// The drop panel of the strike-count selector: the preset rows (4, 8, 16 strikes, all), each
// showing a line along its bottom edge under the mouse, and a field for a custom count of one or
// two digits with its OK button (its title grey while the field is empty). The panel keeps its
// choice and the field's text between openings.
class QVOptionsStrikeSelectDropView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 154;
    static constexpr int kHeight = 123;
    static constexpr int kRowHeight = 22;

    explicit QVOptionsStrikeSelectDropView(QWidget* parent = nullptr);
    ~QVOptionsStrikeSelectDropView() override;

    void setDelegate(QVOptionsStrikeSelectDropViewDelegate* delegate) { m_delegate = delegate; }
    const QVOptionsStrikeCountModel& defaultModel() const { return m_presets.first(); }
    const QList<QVOptionsStrikeCountModel>& strikeCountArr() const { return m_presets; }
    const QVOptionsStrikeCountModel& currentModel() const { return m_current; }
    void setCurrentModel(const QVOptionsStrikeCountModel& model);
    QVOptionsStrikeCountModel& cusModel() { return m_cus; }
    QLineEdit* textField() const { return m_field; }
    QPushButton* sureBtn() const { return m_sure; }
    bool sureBtnEnable() const { return m_sureEnabled; }

    // A click on a preset row; OK (only while enabled).
    void clickRow(int row);
    void sureBtnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setSureBtnEnable(bool enabled);
    void fieldEdited(const QString& text);
    void applySkin();
    int rowAt(const QPoint& p) const;

    QVOptionsStrikeSelectDropViewDelegate* m_delegate = nullptr;
    QList<QVOptionsStrikeCountModel> m_presets;
    QVOptionsStrikeCountModel m_cus;
    QVOptionsStrikeCountModel m_current;
    QLineEdit* m_field = nullptr;
    QPushButton* m_sure = nullptr;
    bool m_sureEnabled = false;
    int m_hoverRow = -1;
};

class QVOptionsStrikeSelectViewDelegate {
public:
    virtual ~QVOptionsStrikeSelectViewDelegate() = default;
    virtual void selectViewDidSelectModel(QVOptionsStrikeSelectView* view, const QVOptionsStrikeCountModel& model) = 0;
};

// The option chain's strike-count selector: the caption "行权价" and a drop button showing the
// current choice that opens the drop panel below it. Every choice, made in the panel or set by
// count from outside, is told to the delegate.
class QVOptionsStrikeSelectView : public QWidget, public QVOptionsStrikeSelectDropViewDelegate {
    Q_OBJECT
public:
    explicit QVOptionsStrikeSelectView(QWidget* parent = nullptr);
    ~QVOptionsStrikeSelectView() override;

    void setDelegate(QVOptionsStrikeSelectViewDelegate* delegate) { m_delegate = delegate; }
    const QVOptionsStrikeCountModel& selectModel() const { return m_select; }
    // Selects by count from outside (0 the all row, a count no preset has the custom model).
    void selectWithCount(qint64 count);
    QPushButton* dropBtn() const { return m_dropBtn; }
    QVOptionsStrikeSelectDropView* dropView() const { return m_dropView; }
    QVPopWindow* popWindow() const { return m_popWindow; }
    void dropBtnClick();

    void selectDropViewDidSelectModel(QVOptionsStrikeSelectDropView* view, const QVOptionsStrikeCountModel& model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(const QVOptionsStrikeCountModel& model);
    void applySkin();

    QVOptionsStrikeSelectViewDelegate* m_delegate = nullptr;
    QVOptionsStrikeCountModel m_select;
    QVLabel* m_titleLabel = nullptr;
    QWidget* m_dropBtnBgView = nullptr;
    QPushButton* m_dropBtn = nullptr;
    QVOptionsStrikeSelectDropView* m_dropView = nullptr;
    QPointer<QVPopWindow> m_popWindow;
};

// The strike column's data cell: the strike, with a 14-point "S" (sell, the sell colour) or "B"
// (buy, the buy colour) square at the left for the call's pick and at the right for the put's.
class QVOptionsStrikeTableCell : public QVSectionTableCell {
public:
    quint64 callPriceType = 0;
    quint64 putPriceType = 0;
    QColor buyColor;
    QColor sellColor;

    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
};
