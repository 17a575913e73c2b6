/*
 * Hands the parent to the base; destruction adds no steps.
 */
#include "models/trade/facade/QVTradeDataRequest.h"

QVTradeDataRequest::QVTradeDataRequest(QObject* parent) : QVTradeDataRequestBase(parent) {}

QVTradeDataRequest::~QVTradeDataRequest() = default;
