#pragma once

#include "ui/common/WidgetTools.h"

#include <QString>

// One clickable word of a hyperlink label: its text and where it is in the label's text.
struct QVAttributeModel {
    QString string;
    qv::TextRange range;
    bool operator==(const QVAttributeModel&) const = default;
};
