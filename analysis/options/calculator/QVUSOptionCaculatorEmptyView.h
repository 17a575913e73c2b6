// The cover the option calculator's form lays over its values when the server knows no option
// for the chosen underlying or contract: "暂无期权" centred on the form's background.
#pragma once

#include "ui/controls/QVBaseView.h"

class QVLabel;

class QVUSOptionCaculatorEmptyView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVUSOptionCaculatorEmptyView(QWidget* parent = nullptr);
    QVLabel* textLabel() const { return m_textLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_textLabel = nullptr;
};
