#pragma once

#include "ui/windows/QMSimpleWindow.h"

#include <QRect>

class QVTechnicalIndexVC;

// The indicator usage and settings window ("技术指标用法和设置", 600 x 480): a kit window that
// holds QVTechnicalIndexVC. The dialog router makes one for the life of the main window and
// keeps it across closes, so its pages and their values stay. Escape closes it.
class QVTechnicalIndicatorWindow : public QMSimpleWindow {
    Q_OBJECT
public:
    // `type` is not used: the router chooses the indicator with selectTechType.
    QVTechnicalIndicatorWindow(const QRect& frame, qint64 type, QWidget* parent = nullptr);
    ~QVTechnicalIndicatorWindow() override;

    QVTechnicalIndexVC* techVc() const { return m_techVc; }
    void selectTechType(qint64 type);
    void reqGetAllTechIdxParam();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect m_frame;
    QVTechnicalIndexVC* m_techVc = nullptr;
};
