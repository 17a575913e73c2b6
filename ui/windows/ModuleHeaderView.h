#pragma once

#include "ui/controls/QVBaseView.h"

// A module's title strip in the skin's title colour with a 1-point line along its top and bottom
// edges (the per-trade page, the fast stock view, the related-stocks list, the correlation panel,
// the futures information view). The colours follow the skin.
class ModuleHeaderView : public QVBaseView {
    Q_OBJECT
public:
    explicit ModuleHeaderView(QWidget* parent = nullptr);
    ~ModuleHeaderView() override;

    QVBaseView* topLine() const { return m_topLine; }
    QVBaseView* bottomLine() const { return m_bottomLine; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addLine();

    QVBaseView* m_topLine = nullptr;
    QVBaseView* m_bottomLine = nullptr;
};
