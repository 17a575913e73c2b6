#pragma once

#include <QWidget>

class QVBaseView;
class QVLabel;
class QVMobileImgView;

// A translucent overlay telling that data did not arrive in time. The owner lays it over its
// content and removes it when the data comes; it has no retry control of its own.
class QVDataTimeOutView : public QWidget {
    Q_OBJECT
public:
    explicit QVDataTimeOutView(QWidget* parent = nullptr);
    static QVDataTimeOutView* dataTimeOutView(QWidget* parent = nullptr);

    QVBaseView* bgView() const { return m_bgView; }
    QVLabel* tipLabel() const { return m_tipLabel; }
    QVMobileImgView* timeoutImgView() const { return m_timeoutImgView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVBaseView* m_bgView = nullptr;
    QVLabel* m_tipLabel = nullptr;
    QVMobileImgView* m_timeoutImgView = nullptr;
};
