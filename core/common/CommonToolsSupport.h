#pragma once

// Types the shared helper class declares its operations with.
#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include "core/common/CommonToolsContext.h"
#include "core/common/RequestOwnerToken.h"
