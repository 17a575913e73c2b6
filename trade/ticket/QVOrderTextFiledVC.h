#pragma once

#include "trade/model/ticket/QVOrderInputFilter.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QPointer>
#include <QFont>
#include <QWidget>

class QVOrderTextFiledVC;
class QVTradeMaskView;
class QToolButton;

// Everything the order input field reports to its owner. Every operation is optional.
class QVOrderTextFiledDelegate {
public:
    virtual ~QVOrderTextFiledDelegate() = default;
    // An accepted change of the text (kinds 0 and 1: every change).
    virtual void controlTextFiledDidChange(QVOrderTextFiledVC* field) { Q_UNUSED(field); }
    // Backspace in a code field, before the character goes.
    virtual void deleteBackward(QVOrderTextFiledVC* field) { Q_UNUSED(field); }
    // The drop-down arrow of an enabled field was clicked.
    virtual void stockDealTypeChange(QVOrderTextFiledVC* field) { Q_UNUSED(field); }
    virtual void lockClickActionCallBack(QVOrderTextFiledVC* field, int kind) { (void)field, (void)kind; }
    // Stepper codes: price minus 0 / plus 1, quantity minus 2 / plus 3, any other kind 0.
    virtual void dealTextFiledMinAddAction(QVOrderTextFiledVC* field, int code) { (void)field, (void)code; }
    virtual void insertNewlineCommandSelector(QVOrderTextFiledVC* field) { Q_UNUSED(field); }
    virtual void textFiledMoveUpAndDownAction(QVOrderTextFiledVC* field, bool up) { (void)field, (void)up; }
    virtual void textFiledScrollWheelWithUpAndDownAction(QVOrderTextFiledVC* field, bool up)
    {
        (void)field, (void)up;
    }
    virtual void txtFieldDidBecomeFirstResponder(QVOrderTextFiledVC* field) { Q_UNUSED(field); }
};

// The one input box the order forms build their entries from: a security code (kind 0), a
// choice with a drop-down arrow (1), a price (2) or a quantity (3) with steppers and a lock, or
// another number (4, optionally a percentage). It filters what is typed (OrderInputFilter),
// shows numbers grouped by thousands when asked, greys itself out when disabled (the lock and
// the arrow stay usable) and reports every action to its delegate. It decides nothing about
// orders. The owner keeps it.
class QVOrderTextFiledVC : public QWidget, public TextFiledCursorSetResponderDelegate {
    Q_OBJECT
public:
    static constexpr int kCode = qv::OrderInputFilter::kCode;
    static constexpr int kChoice = qv::OrderInputFilter::kChoice;
    static constexpr int kPrice = qv::OrderInputFilter::kPrice;
    static constexpr int kQuantity = qv::OrderInputFilter::kQuantity;
    static constexpr int kOther = qv::OrderInputFilter::kOther;
    static constexpr int kAdornmentWidth = 20;
    static constexpr int kStepperWidth = 24;
    static constexpr int kNarrowStepperWidth = 16;
    // Scroll reports come at most this often.
    static constexpr qint64 kScrollIntervalMs = 100;

    static QVOrderTextFiledVC* createOrderTextFiledWithType(int kind, int tradeType, QWidget* parent = nullptr);
    ~QVOrderTextFiledVC() override;

    int textFiledType() const { return m_filter.config().kind; }
    int tradeType() const { return m_filter.config().tradeType; }
    void setTradeType(int tradeType);
    int marketType() const { return m_marketType; }
    int stockType() const { return m_filter.config().stockType; }
    void setStockType(int stockType) { m_filter.config().stockType = stockType; }
    QString dataType() const { return m_filter.config().dataType; }
    void setDataType(const QString& dataType) { m_filter.config().dataType = dataType; }
    int decPlaces() const { return m_filter.config().decPlaces; }
    void setDecPlaces(int decPlaces) { m_filter.config().decPlaces = decPlaces; }
    bool needLock() const { return m_needLock; }
    void setNeedLock(bool on);
    bool isEnabledField() const { return m_enabled; }
    void setEnabled(bool on);
    bool needPercent() const { return m_filter.config().needPercent; }
    void setNeedPercent(bool on);
    bool needThousands() const { return m_filter.config().needThousands; }
    void setNeedThousands(bool on) { m_filter.config().needThousands = on; }

    // A price field's text is a price its market takes (OrderInputFilter::isPlainPrice with the
    // market's decimals): typing filters keystrokes, but a pasted or set text is checked here.
    bool holdsPlainPrice() const
    {
        const QString v = stringValue();
        return qv::OrderInputFilter::isPlainPrice(v, m_filter.priceDecimals(v));
    }

    // Kinds 2 to 4: the text without separators; kinds 0 and 1: the text as shown.
    QString stringValue() const;
    void setStringValue(const QString& value);
    QString displayedText() const;
    void setPlaceholderString(const QString& text);
    void setFont(const QFont& font);
    // A code or choice field: the least width that shows the text whole in the field's font at
    // the given size (its margins, cursor and arrow included).
    int widthShowingWhole(const QString& text, double points) const;
    // The field's own font size in pixels (before any step down to fit its text).
    double basePixels() const;

    void setDelegate(QVOrderTextFiledDelegate* delegate) { m_delegate.set(delegate); }
    QVOrderTextFiledDelegate* delegate() const { return m_delegate.get(); }

    void becomeFirstResponder();
    void resignFirstResponder();
    bool hasEditingFocus() const;
    // The box's border colour (focus highlight of the owner).
    void setBorderColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }

    TextFiledCursorSet* field() const { return m_field; }
    QToolButton* minButton() const { return m_minBtn; }
    QToolButton* addButton() const { return m_addBtn; }
    QToolButton* lockButton() const { return m_lockBtn; }
    QToolButton* arrowButton() const { return m_arrowBtn; }
    QVTradeMaskView* greyView() const { return m_greyView; }
    qint64 lastScrollTime() const { return m_lastScrollTime; }
    // A scroll of the wheel at a moment (milliseconds); the wheel event handler calls it.
    void scrollWheel(qint64 timestampMs, double deltaY);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;

private:
    QVOrderTextFiledVC(int kind, int tradeType, QWidget* parent);
    void textEdited(const QString& text);
    void layoutParts();
    void fitTextToField();
    // Colours and glyphs from the skin (again after a skin switch).
    void applyColors();
    void stepperClicked(bool plus);
    void applyEnabled();

    qv::OrderInputFilter m_filter;
    int m_marketType = 0;
    bool m_needLock = true;
    bool m_enabled = true;
    qint64 m_lastScrollTime = 0;
    QColor m_borderColor;
    qv::WeakDelegate<QVOrderTextFiledDelegate> m_delegate;
    TextFiledCursorSet* m_field = nullptr;
    QFont m_baseFont; // the field's font; a long text is shown smaller (fitTextToField)
    QToolButton* m_minBtn = nullptr;
    QToolButton* m_addBtn = nullptr;
    QToolButton* m_lockBtn = nullptr;
    QToolButton* m_arrowBtn = nullptr;
    QVTradeMaskView* m_greyView = nullptr;
    bool m_settingText = false;
};
