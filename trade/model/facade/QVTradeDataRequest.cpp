/*
 * Hands the parent to QVTradeDataRequestBase and adds no work of its own.
 */
#include "trade/model/facade/QVTradeDataRequest.h"

QVTradeDataRequest::QVTradeDataRequest(QObject* parent) : QVTradeDataRequestBase(parent) {}

QVTradeDataRequest::~QVTradeDataRequest() = default;
