#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class HoverButton;
class KLineChartRecordEntity;
class QLabel;
class QMenu;
class QVTechIdxTipsVC;
class QVTechIndexBaseModel;

// What a tips row asks of and tells its host (the overlay bar).
class TechIdxTipsVcDelegate {
public:
    virtual ~TechIdxTipsVcDelegate() = default;
    // The types the row's menu offers (nothing: the full main list).
    virtual std::optional<QList<qint64>> techIdxTipsGetAllTypes(QVTechIdxTipsVC* tips) = 0;
    // The types shown on the chart (ticked in the menu; picking one does nothing).
    virtual QList<qint64> techIdxTipsGetSelTechTypes(QVTechIdxTipsVC* tips) = 0;
    virtual void techIdxTipsForTypeIsReveal(QVTechIdxTipsVC* tips, qint64 type, bool reveal)
    {
        Q_UNUSED(tips); Q_UNUSED(type); Q_UNUSED(reveal);
    }
    virtual void techIdxTipsDidClickConfig(QVTechIdxTipsVC* tips, qint64 type) { Q_UNUSED(tips); Q_UNUSED(type); }
    virtual void techIdxTipsDidClose(QVTechIdxTipsVC* tips, qint64 type) { Q_UNUSED(tips); Q_UNUSED(type); }
    // The user picked another type in the row's menu (-1: "关闭全部"); the row already shows it.
    virtual void techIdxTipsDidReplaceWithType(QVTechIdxTipsVC* tips, qint64 oldType, qint64 newType)
    {
        Q_UNUSED(tips); Q_UNUSED(oldType); Q_UNUSED(newType);
    }
};

// One row of live values of a main-chart indicator (MA, EMA, BOLL, SAR, VWAP, BBI) over the
// K-line: the name button with the type menu, seven 110-point value labels in the lines' colours
// (a switched-off line dimmed to 30 %; a click on a label switches its line), and, while the
// pointer is over the name or the indicator is hidden, the eye, settings and close buttons. It
// follows "KQVNotificationChangeTechPerfer" for its own type. Owned by the overlay bar.
class QVTechIdxTipsVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelCount = 7;
    static constexpr int kLabelWidth = 110;
    static constexpr int kLabelHeight = 13;
    static constexpr int kConfigBarWidth = 68;

    explicit QVTechIdxTipsVC(QWidget* parent = nullptr);
    ~QVTechIdxTipsVC() override;

    TechIdxTipsVcDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TechIdxTipsVcDelegate* delegate) { m_delegate = delegate; }

    qint64 currentTechIdxType() const { return m_currentTechIdxType; }
    void setCurrentTechIdxType(qint64 type);
    const std::shared_ptr<QVTechIndexBaseModel>& currentTechIdxPrefModel() const { return m_currentTechIdxPrefModel; }
    const std::shared_ptr<KLineChartRecordEntity>& currentRecord() const { return m_currentRecord; }
    void updateValue(const std::shared_ptr<KLineChartRecordEntity>& record);
    void updateTechIdxPreferenceState();
    bool isEditState() const { return m_isEditState; }
    void setIsEditState(bool edit);
    bool isHoverIn() const { return m_isHoverIn; }

    HoverButton* btnTechNam() const { return m_btnTechNam; }
    QWidget* tipsBgView() const { return m_tipsBgView; }
    QLabel* label(int n) const { return n >= 1 && n <= kLabelCount ? m_labels.at(n - 1) : nullptr; }
    QWidget* configBgView() const { return m_configBgView; }
    bool isConfigBarShown() const { return m_configBarShown; }
    HoverButton* btnHide() const { return m_btnHide; }
    HoverButton* btnConfig() const { return m_btnConfig; }
    HoverButton* btnClose() const { return m_btnClose; }
    QMenu* techTypeMenu();

    // Actions.
    void btnTechNamAction();
    void menuItemClick(qint64 type);
    void btnHideAction();
    void btnConfigAction();
    void btnCloseAction();
    // Switches the line of a label tag (1 to 7) of the row's type.
    void switchLineWithTag(int tag);
    // The colour a label shows for a type's line (dimmed when the label is disabled).
    QColor labelColor(int n) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void reloadPrefModel();
    void updateConfigBar();
    void layoutRow();
    void applyLabelColours();
    QColor sarColour() const;
    void showConfigBar(bool shown);

    qint64 m_currentTechIdxType = 0;
    std::shared_ptr<QVTechIndexBaseModel> m_currentTechIdxPrefModel;
    std::shared_ptr<KLineChartRecordEntity> m_currentRecord;
    qv::WeakDelegate<TechIdxTipsVcDelegate> m_delegate;
    bool m_isEditState = false;
    bool m_isHoverIn = false;
    bool m_configBarShown = false;
    QSize m_currentSize{-1, -1};
    HoverButton* m_btnTechNam = nullptr;
    QWidget* m_tipsBgView = nullptr;
    QList<QLabel*> m_labels;
    QWidget* m_configBgView = nullptr;
    HoverButton* m_btnHide = nullptr;
    HoverButton* m_btnConfig = nullptr;
    HoverButton* m_btnClose = nullptr;
    QPointer<QMenu> m_techTypeMenu;
};
