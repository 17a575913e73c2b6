#pragma once

#include <QAbstractButton>
#include <QDate>
#include <QPointer>

class QVCalenderView;

// One day button of the month calendar. It draws itself from its owner's colours: the
// background, a rounded selection plate, the day number (in the text colour for days of the
// month or section, else the secondary colour), a hairline above the day and a bar under
// today. A cell without a day is blank; a cell without an owner draws nothing.
class QVCalenderCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit QVCalenderCell(QVCalenderView* owner, QWidget* parent = nullptr);

    void setSelected(bool on);
    bool selected() const { return m_selected; }
    void setIsCurrentMonth(bool on);
    bool isCurrentMonth() const { return m_isCurrentMonth; }
    void setOwner(QVCalenderView* owner);
    QVCalenderView* owner() const { return m_owner; }
    // The day shown; an invalid date leaves the cell blank (empty title).
    void setRepresentedDate(const QDate& date);
    const QDate& representedDate() const { return m_representedDate; }
    // The day shown is the owner's today.
    bool isToday() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QVCalenderView> m_owner;
    QDate m_representedDate;
    bool m_selected = false;
    bool m_isCurrentMonth = false;
};
