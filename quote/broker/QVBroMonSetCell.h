#pragma once

#include "quote/model/BrokerMonitorStyles.h"
#include "ui/common/WeakDelegate.h"

#include <QWidget>

class QLabel;
class QPushButton;

// Told which entry of the style list the user wants to edit or delete. Both optional.
class BroMonSetDelegate {
public:
    virtual ~BroMonSetDelegate() = default;
    virtual void removeSetBtnAction(int row) { Q_UNUSED(row); }
    virtual void modificationSetBtnAction(int row) { Q_UNUSED(row); }
};

// A row of the broker monitor's style list: the target (a broker's name or a seat / seat range),
// the sample "1234" drawn in the entry's style, and the edit and delete buttons. The cell's
// identifier holds its row number in decimal text.
class QVBroMonSetCell : public QWidget {
    Q_OBJECT
public:
    explicit QVBroMonSetCell(QWidget* parent = nullptr);

    void setDelegate(BroMonSetDelegate* delegate) { m_delegate = delegate; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    const QString& identifier() const { return m_identifier; }

    // Shows an entry: its target and its style (an entry without style shows an unstyled sample).
    void setStyleEntry(const BrokerMonitorStyle& entry);

    QLabel* name() const { return m_name; }
    QLabel* styleLal() const { return m_styleLal; }
    QPushButton* modBtn() const { return m_modBtn; }
    QPushButton* remBtn() const { return m_remBtn; }
    // Where the sample is drawn, in the cell's coordinates.
    QRect sampleRect() const;

    // A colour text of the style ("#RRGGBB"); "#######" or anything else is no colour.
    static std::optional<QColor> colorOfText(const QString& text);

    void removeSetBtn();
    void modificationSetBtn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qv::WeakDelegate<BroMonSetDelegate> m_delegate;
    QString m_identifier;
    QLabel* m_name = nullptr;
    QLabel* m_styleLal = nullptr;
    QPushButton* m_modBtn = nullptr;
    QPushButton* m_remBtn = nullptr;
};
