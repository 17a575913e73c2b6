#pragma once

#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "ui/strategy/QVStrategyConditionTextFieldView.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/common/WeakDelegate.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class PickerConditionParam;
class QVButton;
class QVBaseView;
class QVScrollView;

// What the analyzer page hears from its condition column.
class QVNewStockAnalyzerMenuVcDelegate {
public:
    virtual ~QVNewStockAnalyzerMenuVcDelegate() = default;
    // The conditions of every row that is set, their identifiers in the same order, and whether
    // presets (not the user) made the change.
    virtual void menuVcDidConditionChangedWithParams(const QList<PickerConditionParam>& params,
                                                     const QStringList& changedIds, bool isAutoChange) = 0;
    // The user pressed reset (told before the rows are cleared).
    virtual void menuVcDidClickResetBtn() = 0;
};

// The analyzer's condition column: one scrolling column of section headers, drop-down rows
// (board, industry, listing year, sponsor) and range rows (the IPO figures) built from the
// analyzer catalogue once at creation, and a reset button below. Every change of a row reports
// the conditions of all rows that are set; presets replace every row's state and report as an
// automatic change. Owned by the analyzer page, which is its delegate.
class QVNewStockAnalyzerMenuVc : public QWidget,
                                 public QVStrategyDropDrowMenuViewDelegate,
                                 public QVStrategyConditionTextFieldViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kRowGap = 10;
    static constexpr int kBottomHeight = 50;

    explicit QVNewStockAnalyzerMenuVc(QWidget* parent = nullptr);
    ~QVNewStockAnalyzerMenuVc() override;

    void setDelegate(QVNewStockAnalyzerMenuVcDelegate* delegate) { m_delegate.set(delegate); }

    // Replaces every row's state by the presets (unknown rows and ids are skipped) and reports.
    void filtrateWithConditionInfoes(const QList<QVNewStockAnalyzerPreset>& presets);
    // Clears every row without reporting.
    void resetContions();
    // The conditions of the rows that are set; their identifiers become changedViewIds.
    QList<PickerConditionParam> packageConditionsParams();
    void resetBtnClick();

    const QStringList& changedViewIds() const { return m_changedViewIds; }
    double scrollTotalHeight() const { return m_scrollTotalHeight; }
    const QList<QVStrategyDropDrowMenuView*>& dropViews() const { return m_dropViews; }
    const QList<QVStrategyConditionTextFieldView*>& conditionViews() const { return m_conditionViews; }
    // The row of an identifier (a drop-down or a range row); null for none.
    QWidget* rowView(const QString& identifier) const { return m_viewMap.value(identifier); }
    QVScrollView* scrollView() const { return m_scrollView; }
    QWidget* scrollContentView() const { return m_scrollContentView; }
    QVButton* resetBtn() const { return m_resetBtn; }

    // Row callbacks.
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*, const QVDropDownMenuItem&) override;
    void dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView*,
                                                         const QList<QVDropDownMenuItem>&) override;
    void conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView*, const QVStrategyConditionModelPtr&) override;
    bool textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(QVStrategyConditionTextFieldView* view) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildColumn();
    void handleConditonChangedEvent();
    void applySkin();

    qv::WeakDelegate<QVNewStockAnalyzerMenuVcDelegate> m_delegate;
    QList<QVNewStockAnalyzerDropSection> m_dropSectionArr;
    QList<QVNewStockAnalyzerConditionSection> m_conditonSectionArr;
    QList<QVStrategyDropDrowMenuView*> m_dropViews;
    QList<QVStrategyConditionTextFieldView*> m_conditionViews;
    QList<QWidget*> m_rows; // every row in column order
    QHash<QString, QWidget*> m_viewMap;
    QStringList m_changedViewIds;
    QSize m_currentSize;
    double m_scrollTotalHeight = 0;
    bool m_isAutoChange = false;
    QByteArray m_lastReported; // the conditions of the last report, packed
    bool m_hasReported = false;

    QVScrollView* m_scrollView = nullptr;
    QWidget* m_scrollContentView = nullptr;
    QVBaseView* m_rightLineView = nullptr;
    QVBaseView* m_bottomBgView = nullptr;
    QVBaseView* m_bottomLineView = nullptr;
    QVButton* m_resetBtn = nullptr;
};
