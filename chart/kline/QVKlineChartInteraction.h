#pragma once

// The K-line chart's interaction state: the crosshair with its tips box and labels, the range
// selection with its mask, the corporate-event icons, the trade tags of the visible bars and the
// superimposed securities with their tips boxes. Held by QVKlineChart (its member functions in
// QVKlineChartInteraction.cpp work on it).

#include "chart/kline/QVExtentMaskView.h"
#include "chart/model/KLineChartInteraction.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/overlays/QVKInfoMinesImgView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QVChartRecord;
class QVKLineTipsView;
class QVKLineTimeTipsLabel;
class QVLabel;

struct QVKlineChartInteraction {
    // ---- Crosshair ----
    bool showLines = false;
    bool mouseEnter = false;         // the pointer is in the active area
    bool hasMousePoint = false;
    QPointF mousePoint;              // last pointer position in the viewport
    qsizetype visibleTipsIdx = -1;   // in the visible bars
    qsizetype hoverRecordIdx = -1;   // in all records
    QString hoverRecordDate;
    std::shared_ptr<QVChartRecord> tipsRecord;
    bool crossVisible = false;       // the five elements are shown
    QPointF crossPoint;              // document coordinates (y up)
    bool crossFree = false;
    QVKLineTipsView* tipsView = nullptr;
    QVLabel* dateLabel = nullptr;
    QVKLineTimeTipsLabel* valueLabel = nullptr;
    QRectF tipsFrame;                // document coordinates (y up)
    // Hand panning.
    bool pressed = false;
    bool dragged = false;
    QPointF pressPoint;
    int pressOffsetX = 0;

    // ---- Range selection ----
    QPointer<QVExtentMaskView> mask;
    QRectF extentDragRect;           // document coordinates (y up)
    QRectF placedBand;               // the mask's band as last placed, document coordinates
    qv::Range extentRange;
    qsizetype extentKCount = 0;
    bool isExtenting = false;
    qint64 klineExtentState = 0;
    QString orgBeginMatchingDate;
    QString preSelTime;
    bool reloadByExtentExpansion = false;

    // ---- Corporate-event icons and trade tags ----
    bool supportInfoMines = false;
    qv::KLineInfoMineSwitches switches;
    std::vector<std::unique_ptr<QVKInfoMinesImgView>> infoMineViews;
    std::vector<QVKInfoMinesImgView*> hoverInInfoMineViews;
    QVKInfoMinesImgView* preHoverInfoView = nullptr;
    bool supportTradeTag = false;
    std::vector<qv::KLineTradeTagEntry> tradeTags; // placements of the last paint
    std::vector<QRectF> tradeTagFrames;            // viewport coordinates
    qsizetype hoverTradeTag = -1;

    // ---- Superimposed securities ----
    QList<std::shared_ptr<QVKlineTimeDrawObj>> arrSuperimpose;
    QColor superimposeColor[3] = {QColor(0xD9, 0x79, 0xB7), QColor(0x99, 0x99, 0x99), QColor(0xE6, 0x82, 0x40)};
    std::vector<std::vector<qv::KLinePointEntry>> superimposePoints;
    QList<QVKLineTipsView*> superimposeTipsViewArr;
};
