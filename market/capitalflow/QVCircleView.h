#pragma once

#include "market/model/CapitalFlowRules.h"

#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QVLabel;

class QVCircleViewDataSource {
public:
    virtual ~QVCircleViewDataSource() = default;
    virtual QStringList percentOfTheCircle() = 0;
    // Nothing: the ring keeps the names it has.
    virtual std::optional<QStringList> textStringOfCircle() { return std::nullopt; }
};

class QVCircleViewDelegate {
public:
    virtual ~QVCircleViewDelegate() = default;
    virtual void didSelectCircleViewAtIndex(int index) { Q_UNUSED(index); }
};

// The day's capital distribution as a ring of up to four slices from three o'clock, counter-
// clockwise, each with a leader line, its share and its name; the net inflow in the middle under
// "资金净流入" and the main-force net inflow in the top-left corner. Shares that do not add up to
// 100 (or are negative) are not drawn: the last drawing stays. A click reports the wedge under it.
class QVCircleView : public QWidget {
    Q_OBJECT
public:
    static inline const char* const kSliceColors[4] = {"kTheme_FundInflow_Bg", "kTheme_FundOutOf_Bg",
                                                       "kTheme_MainInflow_Bg", "kTheme_MainOutOf_Bg"};
    // A text the last drawing put on the ring (in widget coordinates).
    struct Label {
        QRect rect;
        QString text;
        QString colorName;
        Qt::Alignment alignment = Qt::AlignLeft;
        double pointSize = 12; // the centre texts shrink to fit their boxes
    };

    explicit QVCircleView(QWidget* parent = nullptr);

    void setDataSource(QVCircleViewDataSource* source) { m_dataSource = source; }
    void setDelegate(QVCircleViewDelegate* delegate) { m_delegate = delegate; }

    void reloadData();
    void clearData();
    void setMainFlowIn(double value);
    void setFundFlowTxt(const QString& text) { m_fundFlowTxt = text; }
    void setDataNil(bool on) { m_dataNil = on; }

    bool dataNil() const { return m_dataNil; }
    bool canDraw() const { return m_canDraw; }
    const QString& fundFlowTxt() const { return m_fundFlowTxt; }
    double mainFlowIn() const { return m_mainFlowIn; }
    const QStringList& percentArray() const { return m_percentArray; }
    const QStringList& textArray() const { return m_textArray; }
    // What the last drawing drew: its shares, slices, wedge outlines and texts.
    const QStringList& drawnShares() const { return m_drawn; }
    const QList<qv::CapitalFlowRules::RingSlice>& slices() const { return m_slices; }
    const QList<QPainterPath>& pathArray() const { return m_paths; }
    const QList<Label>& labelArray() const { return m_labels; }
    QVLabel* mainFlowInValueLabel() const { return m_mainValue; }
    QVLabel* mainFlowInCaption() const { return m_mainCaption; }
    // The centre value's text and colour name of the last drawing.
    QString centerText() const;
    QString centerColorName() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Copies the shares and names from the data source and validates them.
    void layoutPass();
    void rebuild();

    QVCircleViewDataSource* m_dataSource = nullptr;
    QVCircleViewDelegate* m_delegate = nullptr;
    QStringList m_percentArray, m_textArray, m_drawn;
    bool m_canDraw = false;
    bool m_dataNil = false;
    QString m_fundFlowTxt;
    double m_mainFlowIn = 0;
    QList<qv::CapitalFlowRules::RingSlice> m_slices;
    QList<QPainterPath> m_paths;
    QList<Label> m_labels;
    QVLabel* m_mainCaption = nullptr;
    QVLabel* m_mainValue = nullptr;
};
