// The order engine's refusals and prompts, and those of the trade requests that answer orders,
// in the three languages a connection may read: the engine and the handlers write simplified
// Chinese, and the answer is worded for the connection as it leaves.
#include "backend/accounts/OrderEngine.h"

#include <QRegularExpression>

#include <algorithm>

namespace backend {

namespace {

// Each refusal text in simplified Chinese, traditional Chinese and English; %1.. are its arguments.
struct RefusalWording {
    // This text is the lookup key. It must equal what the engine or a handler writes, character
    // for character apart from the arguments, or the message goes out untranslated.
    const char* simplified;
    const char* traditional;
    const char* english;
};

// refusalPatterns builds one pattern for each row, in row order, and refusalIn returns to the row
// by the pattern's index. The first matching row wins. A percent sign counts as an argument only
// when a digit follows: "10%" stays literal, and "%3%" is argument 3 followed by a plain percent
// sign. A new refusal needs its row here to be translated.
const RefusalWording kRefusalWordings[] = {
    {"该市场不支持此订单类型", "該市場不支持此訂單類型", "This order type is not supported in this market"},
    {"交易市场与证券不符", "交易市場與證券不符", "The trading market does not match the security"},
    {"买卖方向错误", "買賣方向錯誤", "Invalid buy or sell direction"},
    {"该市场不支持此交易时段", "該市場不支持此交易時段", "This trading session is not supported in this market"},
    {"交易时段错误", "交易時段錯誤", "Invalid trading session"},
    {"盘前盘后及夜盘只支持限价单", "盤前盤後及夜盤只支持限價單",
     "Only limit orders are accepted in the pre-market, after-hours and overnight sessions"},
    {"委托价格错误", "委託價格錯誤", "Invalid order price"},
    {"委托价格不符合最小价位（%1）", "委託價格不符合最小價位（%1）", "The order price is not a multiple of the tick size (%1)"},
    {"委托价格已超出价格范围（跌停价%1，涨停价%2）", "委託價格已超出價格範圍（跌停價%1，漲停價%2）",
     "The order price is outside the price limits (limit down %1, limit up %2)"},
    {"竞价单及竞价限价单只可在竞价时段下单", "競價單及競價限價單只可在競價時段下單",
     "At-auction and at-auction limit orders can only be placed in the auction sessions"},
    {"开市前时段对盘及暂停期间不接受竞价单", "開市前時段對盤及暫停期間不接受競價單",
     "At-auction orders are not accepted during the pre-opening matching and blocking periods"},
    {"委托价格超出开市前竞价价格范围（%1-%2）", "委託價格超出開市前競價價格範圍（%1-%2）",
     "The order price is outside the pre-opening auction price range (%1-%2)"},
    {"委托价格超出收市竞价价格范围（%1-%2）", "委託價格超出收市競價價格範圍（%1-%2）",
     "The order price is outside the closing auction price range (%1-%2)"},
    {"碎股单数量须少于一手", "碎股單數量須少於一手", "An odd-lot order must be for less than one lot"},
    {"委托数量须为每手股数的整数倍", "委託數量須為每手股數的整數倍", "The order quantity must be a whole number of lots"},
    {"账户不存在", "帳戶不存在", "The account does not exist"},
    {"证券代码不存在", "證券代碼不存在", "The security code does not exist"},
    {"该证券已过最后交易日（%1），不能交易", "該證券已過最後交易日（%1），不能交易",
     "The security is past its last trading day (%1) and can no longer be traded"},
    {"委托数量错误", "委託數量錯誤", "Invalid order quantity"},
    {"零股须一次性卖出", "零股須一次性賣出", "Odd shares must be sold all at once"},
    {"委托价格%1与现价%2相差超过%3%，确定继续下单吗？", "委託價格%1與現價%2相差超過%3%，確定繼續下單嗎？",
     "The order price %1 differs from the current price %2 by more than %3%. Place the order anyway?"},
    {"价格偏离提示", "價格偏離提示", "Price deviation"},
    {"账户未开通卖空", "帳戶未開通賣空", "Short selling is not enabled for this account"},
    {"委托不存在或已不可修改", "委託不存在或已不可修改", "The order does not exist or can no longer be modified"},
    {"委托不存在或已不可撤销", "委託不存在或已不可撤銷", "The order does not exist or can no longer be cancelled"},
    {"收市竞价时段12:06至12:10不接受改单", "收市競價時段12:06至12:10不接受改單",
     "Amendments are not accepted in the closing auction from 12:06 to 12:10"},
    {"收市竞价时段12:06至12:10不接受撤单", "收市競價時段12:06至12:10不接受撤單",
     "Cancellations are not accepted in the closing auction from 12:06 to 12:10"},
    {"收市竞价时段16:06至16:10不接受改单", "收市競價時段16:06至16:10不接受改單",
     "Amendments are not accepted in the closing auction from 16:06 to 16:10"},
    {"收市竞价时段16:06至16:10不接受撤单", "收市競價時段16:06至16:10不接受撤單",
     "Cancellations are not accepted in the closing auction from 16:06 to 16:10"},
    {"开市前时段09:15至09:30不接受改单", "開市前時段09:15至09:30不接受改單",
     "Amendments are not accepted in the pre-opening session from 09:15 to 09:30"},
    {"开市前时段09:15至09:30不接受撤单", "開市前時段09:15至09:30不接受撤單",
     "Cancellations are not accepted in the pre-opening session from 09:15 to 09:30"},
    // The trade requests' own refusals.
    {"委托请求无效", "委託請求無效", "Invalid order request"},
    {"改单请求无效", "改單請求無效", "Invalid amendment request"},
    {"撤单请求无效", "撤單請求無效", "Invalid cancellation request"},
    {"交易已锁定，请重新解锁", "交易已鎖定，請重新解鎖", "Trading is locked, please unlock it again"},
    {"部分委托撤单失败", "部分委託撤單失敗", "Some orders could not be cancelled"},
    {"委托不存在或已完成", "委託不存在或已完成", "The order does not exist or is already finished"},
    {"交易登录已超时", "交易登錄已超時", "The trade login has timed out"},
    {"委托参数无效", "委託參數無效", "Invalid order parameters"},
    {"委托价格偏离现价超过10%", "委託價格偏離現價超過10%", "The order price is more than 10% away from the current price"},
    {"当前时间不能撤单", "當前時間不能撤單", "Orders cannot be cancelled at this time"},
    // Funds and holdings.
    {"可用资金不足", "可用資金不足", "Insufficient available funds"},
    {"可卖数量不足", "可賣數量不足", "Insufficient quantity available to sell"},
    {"购买力不足：需%1，可用%2", "購買力不足：需%1，可用%2", "Insufficient buying power: %1 needed, %2 available"},
    {"A股当日买入的%1股须下一交易日方可卖出，当前可卖%2股", "A股當日買入的%1股須下一交易日方可賣出，當前可賣%2股",
     "The %1 A shares bought today can only be sold from the next trading day; %2 can be sold now"},
    // Futures orders.
    {"未开通期货账户", "未開通期貨帳戶", "No futures account has been opened"},
    {"期货账户已锁定", "期貨帳戶已鎖定", "The futures account is locked"},
    {"期货合约不存在", "期貨合約不存在", "The futures contract does not exist"},
    {"委托不存在", "委託不存在", "The order does not exist"},
    {"期货不支持此订单类型", "期貨不支持此訂單類型", "This order type is not supported for futures"},
    {"有效期类型错误", "有效期類型錯誤", "Invalid validity type"},
    {"指定日期无效", "指定日期無效", "The specified date is invalid"},
    {"指定日期不可晚于合约到期日", "指定日期不可晚於合約到期日", "The specified date cannot be later than the contract's expiry date"},
    {"只有限价单可参与夜市交易", "只有限價單可參與夜市交易", "Only limit orders can trade in the night session"},
    {"该合约不设夜市", "該合約不設夜市", "This contract has no night session"},
    {"暂无行情，无法下单", "暫無行情，無法下單", "No quote yet, the order cannot be placed"},
    {"该合约币种暂不支持开仓", "該合約幣種暫不支持開倉", "Positions cannot be opened in this contract's currency for now"},
    {"可用保证金不足", "可用保證金不足", "Insufficient available margin"},
    // Condition orders, grid orders and the legs attached to an order.
    {"条件单请求无效", "條件單請求無效", "Invalid condition order request"},
    {"该证券不支持条件单", "該證券不支持條件單", "Condition orders are not supported for this security"},
    {"证券代码不存在: %1", "證券代碼不存在: %1", "The security code does not exist: %1"},
    {"条件类型错误", "條件類型錯誤", "Invalid condition type"},
    {"委托价格类型错误", "委託價格類型錯誤", "Invalid order price type"},
    {"请输入您的委托价格", "請輸入您的委託價格", "Please enter your order price"},
    {"数量必须为%1的整数倍。", "數量必須為%1的整數倍。", "The quantity must be a multiple of %1."},
    {"委托价格不符合最小价位", "委託價格不符合最小價位", "The order price is not a multiple of the tick size"},
    {"请输入您的触发价格", "請輸入您的觸發價格", "Please enter your trigger price"},
    {"请输入正确的跟踪股票", "請輸入正確的跟蹤股票", "Please enter a valid tracked security"},
    {"到达时间过期或超出限制。", "到達時間過期或超出限制。", "The trigger time has passed or is beyond the limit."},
    {"止盈止损价格条件不能为空！", "止盈止損價格條件不能為空！", "The take-profit or stop-loss price condition cannot be empty!"},
    {"请输入成本价", "請輸入成本價", "Please enter the cost price"},
    {"请输入触发百分比", "請輸入觸發百分比", "Please enter the trigger percentage"},
    {"请输入触发价差", "請輸入觸發價差", "Please enter the trigger price spread"},
    {"参考价格错误", "參考價格錯誤", "Invalid reference price"},
    {"有效日期错误", "有效日期錯誤", "Invalid expiry date"},
    {"触发时段错误", "觸發時段錯誤", "Invalid trigger session"},
    {"条件单不存在", "條件單不存在", "The condition order does not exist"},
    {"条件单已失效", "條件單已失效", "The condition order is no longer in force"},
    {"网格条件单请在网格表单中修改", "網格條件單請在網格表單中修改", "Please modify a grid condition order in the grid form"},
    {"网格订单缺少证券代码", "網格訂單缺少證券代碼", "The grid order has no security code"},
    {"网格参数错误", "網格參數錯誤", "Invalid grid parameters"},
    {"网格价格错误", "網格價格錯誤", "Invalid grid price"},
    {"网格区间错误", "網格區間錯誤", "Invalid grid range"},
    {"网格订单不存在", "網格訂單不存在", "The grid order does not exist"},
    {"该订单类型不支持附加订单", "該訂單類型不支持附加訂單", "This order type does not take attached orders"},
    {"止盈止损触发价无效", "止盈止損觸發價無效", "Invalid take-profit or stop-loss trigger price"},
    {"无止盈止损条件", "無止盈止損條件", "No take-profit or stop-loss conditions"},
    {"附加订单不存在", "附加訂單不存在", "The attached order does not exist"},
    {"披露类型无效", "披露類型無效", "Invalid disclosure type"},
    {"风险提示设置无效", "風險提示設置無效", "Invalid risk notice setting"},
};

// A wording's simplified text as a whole-text pattern, its arguments captured in the order they
// appear, with their numbers.
struct RefusalPattern {
    QRegularExpression pattern;
    // Entry k is the number of the argument caught by capture group k + 1, as group 0 is the whole
    // match. Keeping the numbers lets a translation place its arguments in another order than the
    // simplified text does.
    QList<int> arguments;
};

// An argument's mark in a wording ("%1").
const QRegularExpression& argumentMark()
{
    // Takes a single digit, so a wording can use %0 to %9; "%10" would be read as argument 1
    // followed by a zero. The same expression reads the simplified texts and fills the
    // translations, which keeps both sides agreed on what an argument is.
    static const QRegularExpression mark(QStringLiteral("%(\\d)"));
    return mark;
}

// The list has the same length and order as kRefusalWordings, which refusalIn relies on. Skipping
// or sorting rows here would pair messages with the wrong translation.
const QList<RefusalPattern>& refusalPatterns()
{
    // Built on the first call and kept, so the expressions are not put together again for each
    // message. Initialisation of a local static runs once even if several threads arrive together.
    static const QList<RefusalPattern> patterns = [] {
        QList<RefusalPattern> list;
        const QRegularExpression& argument = argumentMark();
        for (const RefusalWording& w : kRefusalWordings) {
            const QString text = QString::fromUtf8(w.simplified);
            RefusalPattern p;
            // Both ends are anchored because some wordings begin others: without the anchors,
            // "委托不存在" would also match "委托不存在或已完成" and give the wrong translation.
            QString expression = QStringLiteral("^");
            // End of the last argument mark handled; the fixed text between it and the next mark
            // is copied from here.
            qsizetype at = 0;
            for (auto it = argument.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // Fixed text is escaped so that characters such as "." or "?" match only
                // themselves. The group takes as little as it can but at least one character: for
                // "（%1-%2）", the message part "（95.1-98.2）" gives 95.1 and 98.2. A message whose
                // argument is empty does not match.
                expression += QRegularExpression::escape(text.mid(at, m.capturedStart() - at)) + QStringLiteral("(.+?)");
                p.arguments << m.captured(1).toInt();
                at = m.capturedEnd();
            }
            // Adds the text after the last mark. For a wording without arguments this is the whole
            // text, and the pattern is a plain comparison.
            expression += QRegularExpression::escape(text.mid(at)) + QStringLiteral("$");
            p.pattern = QRegularExpression(expression);
            list << p;
        }
        return list;
    }();
    return patterns;
}

} // namespace

// Finds the wording the finished message was made from, reads the arguments back out of it and
// sets them into the translation. For example, "购买力不足：需100，可用50" in English becomes "Insufficient
// buying power: 100 needed, 50 available".
QString OrderEngine::refusalIn(const QString& message, const QString& language)
{
    // Any language code that begins with "en" reads English, whereas traditional Chinese needs
    // exactly zh_HK or zh_TW.
    const bool english = language.startsWith(u"en");
    const bool traditional = language == u"zh_HK" || language == u"zh_TW";
    // Other languages, zh_CN among them, get the simplified text as it was written, without a
    // search.
    if ((!english && !traditional) || message.isEmpty())
        return message;
    const QList<RefusalPattern>& patterns = refusalPatterns();
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        // The pattern covers the whole text, so a message with anything added before or after a
        // known wording is not recognised.
        const QRegularExpressionMatch m = patterns[i].pattern.match(message);
        if (!m.hasMatch())
            continue;
        // The index is valid for both lists because refusalPatterns adds one entry for each row.
        const RefusalWording& w = kRefusalWordings[i];
        QString out = QString::fromUtf8(english ? w.english : w.traditional);
        // Each argument goes back in by its number; the values themselves are not re-read as
        // placeholders.
        QList<std::pair<int, QString>> values;
        // Pairs each captured text with its argument number: for the buying power example above,
        // {1, "100"} and {2, "50"}.
        for (qsizetype a = 0; a < patterns[i].arguments.size(); ++a)
            values.append({patterns[i].arguments[a], m.captured(int(a) + 1)});
        QString result;
        const QRegularExpression& argument = argumentMark();
        qsizetype at = 0;
        // Walks the marks of the untouched translation while the output grows in result. Replacing
        // inside one string instead would let a value that contains "%2" be taken for a mark.
        for (auto it = argument.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch am = it.next();
            result += out.mid(at, am.capturedStart() - at);
            const int number = am.captured(1).toInt();
            // Looks up by number, not by position, so a translation may reorder an argument,
            // repeat it or leave it out.
            const auto found = std::find_if(values.cbegin(), values.cend(), [number](const auto& v) { return v.first == number; });
            // A mark for which the simplified text has no argument stays in the output as written.
            result += found != values.cend() ? found->second : am.captured(0);
            at = am.capturedEnd();
        }
        // Adds what follows the last mark; a translation without marks is returned whole here,
        // since at is still 0.
        return result + out.mid(at);
    }
    // A text that matches no row is passed on unchanged, so the reader sees it in the language it
    // was written in and not an empty answer.
    return message;
}

} // namespace backend
