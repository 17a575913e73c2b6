#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

// The main window's bottom bar in its least form: the states of the three server connections
// (platform, quote, quote push), each as a coloured dot and a text, refreshed every second and
// whenever serverNetworkLinks() is called. The index marquee and the market-state texts are not
// part of it yet. The main window owns it.
class QVStatusBarView : public QWidget {
    Q_OBJECT
public:
    enum LinkState { Disconnected = 0, Connecting = 1, Connected = 2 };
    static constexpr int kHeight = 24;

    explicit QVStatusBarView(QWidget* parent = nullptr);

    // Re-reads the three connections' states.
    void serverNetworkLinks();
    // The main timer's 3-second refresh.
    void refreshEvent() { serverNetworkLinks(); }

    LinkState linkState(int connection) const { return m_states[connection]; }
    // "平台：已连接" ... as shown, in connection order.
    QStringList linkTexts() const;
    static QString stateText(LinkState state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LinkState m_states[3] = {Disconnected, Disconnected, Disconnected};
    QTimer m_timer;
};
