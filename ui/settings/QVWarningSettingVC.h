#pragma once

#include "ui/controls/QVSegmentView.h"

#include <QWidget>

class QLabel;
namespace qv {
class SettingsSocketClient;
}

// The alerts page of the settings window in its least form: its three tabs (risk tips, stock
// alerts, alert sound) and the two server reads the window asks for at every platform
// handshake (the member's alert settings, request 110, and the order-filled sound preference
// 58). The tabs' own settings belong to the alerts screens and are not offered here yet; each
// tab says so.
class QVWarningSettingVC : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kUserWarningSettingRequest = 110;
    static constexpr int kTradeFinishedSoundPref = 58;

    explicit QVWarningSettingVC(QWidget* parent = nullptr);

    void requestUserWarningSetting();
    void reqTradeFinishedSoundPreference();
    // Selects the tab when the index is one of the tabs; other indexes do nothing.
    void jumpTabView(int index);
    int currentTab() const { return m_segment->currentIndex(); }
    // Answers taken so far (for the window's start-up reads).
    int answersReceived() const { return m_answers; }

    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

private:
    qv::SettingsSocketClient* m_client = nullptr;
    QVSegmentView* m_segment = nullptr;
    QLabel* m_note = nullptr;
    int m_answers = 0;
};
