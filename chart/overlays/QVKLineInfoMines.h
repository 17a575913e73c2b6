#pragma once

// The corporate events of a K-line bar under the pointer:
// - QVKInfoMinesVC: the pop-up's content, either the bar's announcements as a list of at most six
//   rows (the sixth reads "......" when there are more; a click opens the detail window at that
//   announcement) or the stacked blocks of its splits, dividends, financial reports and buybacks
//   (each kind whose chart switch is on), at most 400 points high, scrolling beyond.
// - QVKLineInfoMines: the chart module's controller of the pop-up window. A show waits until the
//   pointer has rested 0.6 s; the first close after a quiet spell is immediate, closes within
//   0.6 s of the previous one wait 0.6 s. It also opens the announcement window
//   (QVKInfoMinesDetailWC). Both debouncers take an injectable clock.
// Main thread.

#include "chart/model/KLineChartInteraction.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class DelayTimeModel;
class KLineChartRecordEntity;
class QScrollArea;
class QVKInfoMinesDetailWC;
class QVLabel;
class QVPopWindow;
struct ChartDividendVo;
struct ChartFinreportVo;
class RepurchaseDataVo;

class QVKInfoMinesVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kMaxRows = 6;
    static constexpr int kMaxHeight = 400;
    static constexpr int kWidth = 296;

    explicit QVKInfoMinesVC(QWidget* parent = nullptr);

    // Builds the content for a bar: the announcement list for kind 1, the blocks otherwise.
    void infoMinesTips(std::shared_ptr<KLineChartRecordEntity> record, qint64 kind,
                       const qv::KLineInfoMineSwitches& switches);
    void addFinreportOrDividendMsg(bool finreport, bool dividend, bool split, bool repurchase);
    static QString formateDate(const QString& date);

    // The announcement list (the content for kind 1) and its rows.
    QWidget* bulletinBgView() const { return m_bulletinBg; }
    int numberOfRows() const;
    QString rowText(int row) const;
    QVLabel* rowLabel(int row) const;
    int hoverRow() const { return m_hoverRow; }
    int selectRow() const { return m_selectRow; }
    void setHoverRow(int row);
    // A click on a row (out of range: nothing).
    void selectRowAt(int row);
    std::function<void(const std::shared_ptr<KLineChartRecordEntity>&, qint64 kind, int row)> selectedBlock;

    // The composite list.
    QScrollArea* scrollView() const { return m_scroll; }
    QWidget* documentView() const { return m_document; }
    // The blocks, top first, with their title label.
    const QList<QWidget*>& blocks() const { return m_blocks; }

    QWidget* repurchaseView(const RepurchaseDataVo& vo);
    QWidget* finreportView(const ChartFinreportVo& vo);
    QWidget* dividendView(const ChartDividendVo& vo, const QString& tips);

    const std::shared_ptr<KLineChartRecordEntity>& record() const { return m_record; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVLabel* _addLabel(const QRect& frame, QWidget* father);
    void reloadRows();
    int blockWidth() const;

    std::shared_ptr<KLineChartRecordEntity> m_record;
    qint64 m_type = 0;
    QWidget* m_bulletinBg = nullptr;
    QList<QVLabel*> m_rows;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_document = nullptr;
    QList<QWidget*> m_blocks;
    int m_selectRow = -1;
    int m_hoverRow = -1;
};

class QVKLineInfoMines : public QObject {
    Q_OBJECT
public:
    static constexpr double kDelay = 0.6;

    // `host`: the widget whose window the pop-up stays above.
    explicit QVKLineInfoMines(QWidget* host, QObject* parent = nullptr);
    ~QVKLineInfoMines() override;

    // The pointer rests on an event icon of a bar (point: the icon's anchor, global).
    void showInfoMinesPopWindow(std::shared_ptr<KLineChartRecordEntity> record, qint64 kind, const QPoint& point,
                                const qv::KLineInfoMineSwitches& switches);
    void closeInfoMinesPopWindow();
    void showInfoMinesDetailWin(const std::shared_ptr<KLineChartRecordEntity>& record, qint64 kind, int index);

    QVPopWindow* infoMinesPopWin();
    QVKInfoMinesVC* infoMinesVc();
    QVKInfoMinesDetailWC* infoMinesDetailWc();
    DelayTimeModel* openDelayer();
    DelayTimeModel* closeDelayer();
    bool isOpen() const;
    // The clock of both debouncers (tests).
    void setClock(std::function<QDateTime()> clock);

private:
    void delayPopUpTipsWindow();

    QPointer<QWidget> m_host;
    QPointer<QVPopWindow> m_popWin;
    QPointer<QVKInfoMinesVC> m_vc;
    QPointer<QVKInfoMinesDetailWC> m_detailWc;
    DelayTimeModel* m_openDelayer = nullptr;
    DelayTimeModel* m_closeDelayer = nullptr;
    std::function<QDateTime()> m_clock;
};
