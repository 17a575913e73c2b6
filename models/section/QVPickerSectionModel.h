#pragma once

#include "models/section/QVSectionModel.h"

#include <QtGlobal>

// The section of the stock picker's condition list: adds the number of changed conditions that
// its header shows.
class QVPickerSectionModel : public QVSectionModel {
public:
    using QVSectionModel::QVSectionModel;
    qint64 changeCount() const { return m_changeCount; }
    void setChangeCount(qint64 count) { m_changeCount = count; }

private:
    qint64 m_changeCount = 0;
};
