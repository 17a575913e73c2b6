#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QLabel;
class QVTipsButton;

// The session chooser of a US limit order: "盘中+盘前盘后" (1), "仅盘中" (0) and "仅夜盘" (3), the
// first shown only for stocks that trade before and after the regular session, the last only for
// stocks that trade overnight. A click selects the session and calls selectTypeBlock with the new
// and the previous session; selectDealTime selects without calling it. When the configuration's
// tip position "204" has a link, a help icon after the title opens it in the browser. The ticket
// owns it.
class QVPrePostTradeVC : public QWidget {
    Q_OBJECT
public:
    explicit QVPrePostTradeVC(QWidget* parent = nullptr);

    // The pop-up's size: 126 wide (166 in English) and 48 high, 24 more with pre/post support and
    // 24 more for a stock that trades overnight.
    static QSize popupSize(int localizedType, bool supportAfbf, bool supportOverNight);

    void setSupportAfbf(bool on) { m_supportAfbf = on; }
    bool supportAfbf() const { return m_supportAfbf; }
    void setSupportOverNightDeal(bool on) { m_supportOverNight = on; }
    bool supportOverNightDeal() const { return m_supportOverNight; }
    int dealSessionType() const { return m_session; }
    bool hasSelectedType() const { return m_hasSelected; }
    void selectDealTime(int session);
    using SelectTypeBlock = std::function<void(int session, int previous)>;
    void setSelectTypeBlock(SelectTypeBlock block) { m_block = std::move(block); }
    // The click of a session button (tag 1: 1, tag 0: 0, any other: 3).
    void prePostTradeingAction(int tag);
    // Each showing: hides what the stock does not support (an overnight choice falls back to 1).
    void prepareForShowing();

    QPushButton* prePostRTHBtn() const { return m_prePostRTHBtn; }
    QPushButton* RTHBtn() const { return m_RTHBtn; }
    QPushButton* overNightBtn() const { return m_overNightBtn; }
    // The help icon of the session tip, or nothing when the tip position had no link at load.
    QVTipsButton* helpButton() const { return m_helpBtn; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    bool m_supportAfbf = true;
    bool m_supportOverNight = false;
    int m_session = 1;
    bool m_hasSelected = false;
    SelectTypeBlock m_block;
    QLabel* m_titName = nullptr;
    QPushButton* m_prePostRTHBtn = nullptr;
    QPushButton* m_RTHBtn = nullptr;
    QPushButton* m_overNightBtn = nullptr;
    QVTipsButton* m_helpBtn = nullptr;
};
