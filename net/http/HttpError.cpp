#include "net/http/HttpError.h"

#include "core/diagnostics/QVReportRedaction.h"


namespace qv {

QString HttpError::withoutQueries(const QString& text)
{
    return withoutUrlQueries(text);
}

} // namespace qv
