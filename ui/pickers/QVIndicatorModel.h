#pragma once

#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVIndicatorTipsInfo.h"

#include <QString>

#include <memory>
#include <optional>

// One legend entry of a chart: title, marker colours, optional value and help tip, and whether
// the series is shown. Shared (std::shared_ptr) between the chart page that owns the series and
// the legend that shows and switches it.
class QVIndicatorModel {
public:
    QVIndicatorModel() = default;
    static std::shared_ptr<QVIndicatorModel> modelWithTitle(const QString& title, const qv::ThemeColor& titleColor,
                                                            bool canSel, const qv::ThemeColor& selColor);

    // The series is shown (YES at creation).
    bool selected() const { return m_selected; }
    void setSelected(bool on) { m_selected = on; }
    // Clicks may switch the entry (NO at creation).
    bool canSelect() const { return m_canSelect; }
    void setCanSelect(bool on) { m_canSelect = on; }
    // A 10 x 10 square marker instead of a 2-point line.
    bool isSquare() const { return m_isSquare; }
    void setIsSquare(bool on) { m_isSquare = on; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const qv::ThemeColor& titleColor() const { return m_titleColor; }
    void setTitleColor(const qv::ThemeColor& c) { m_titleColor = c; }
    const QString& valueStr() const { return m_valueStr; }
    void setValueStr(const QString& text) { m_valueStr = text; }
    const qv::ThemeColor& valueColor() const { return m_valueColor; }
    void setValueColor(const qv::ThemeColor& c) { m_valueColor = c; }
    const qv::ThemeColor& deSelColor() const { return m_deSelColor; }
    void setDeSelColor(const qv::ThemeColor& c) { m_deSelColor = c; }
    const qv::ThemeColor& deSelTitColor() const { return m_deSelTitColor; }
    void setDeSelTitColor(const qv::ThemeColor& c) { m_deSelTitColor = c; }
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    const qv::ThemeColor& selColor() const { return m_selColor; }
    void setSelColor(const qv::ThemeColor& c) { m_selColor = c; }
    // The help tip; none by default.
    const std::optional<QVIndicatorTipsInfo>& tipsInfo() const { return m_tipsInfo; }
    void setTipsInfo(std::optional<QVIndicatorTipsInfo> info) { m_tipsInfo = std::move(info); }

    // The title and marker colours of the moment: a selectable entry shows its deselected
    // colours while off, any other entry always its own.
    qv::ThemeColor currentTitleColor() const;
    qv::ThemeColor currentMarkerColor() const;

private:
    bool m_selected = true;
    bool m_canSelect = false;
    bool m_isSquare = false;
    QString m_title;
    qv::ThemeColor m_titleColor;
    QString m_valueStr;
    qv::ThemeColor m_valueColor;
    qv::ThemeColor m_deSelColor = qv::ThemeColor::named(QStringLiteral("kTheme_legend_gray_bg"));
    qv::ThemeColor m_deSelTitColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_gray"));
    qint64 m_index = 0;
    qv::ThemeColor m_selColor;
    std::optional<QVIndicatorTipsInfo> m_tipsInfo;
};

using QVIndicatorModelPtr = std::shared_ptr<QVIndicatorModel>;
