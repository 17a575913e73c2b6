<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="删除附加订单">
        <source>删除附加订单</source>
        <translation>Remove attached order</translation>
    </message>
    <message id="去改单">
        <source>去改单</source>
        <translation>Amend order</translation>
    </message>
    <message id="委托价格调整为">
        <source>委托价格调整为</source>
        <translation>Change order price to</translation>
    </message>
    <message id="当前时间不能进行撤销操作">
        <source>当前时间不能进行撤销操作</source>
        <translation>Orders cannot be cancelled at this time</translation>
    </message>
    <message id="当前股票暂无%@，无法改单到%@，建议进入改单页进行改单。">
        <source>当前股票暂无%@，无法改单到%@，建议进入改单页进行改单。</source>
        <translation>This security has no %@ now, so the order cannot be changed to the %@. Please amend it in the amendment window.</translation>
    </message>
    <message id="快捷改单确认可以避免错误提交，请谨慎选择">
        <source>快捷改单确认可以避免错误提交，请谨慎选择</source>
        <translation>The quick change confirmation helps avoid mistaken orders; choose with care</translation>
    </message>
    <message id="您的委托价格已是%@，无法改单至%@。">
        <source>您的委托价格已是%@，无法改单至%@。</source>
        <translation>Your order price already is the %@; it cannot be changed to the %@.</translation>
    </message>
    <message id="您确认一键撤单吗？">
        <source>您确认一键撤单吗？</source>
        <translation>Cancel all orders?</translation>
    </message>
    <message id="撤单提醒">
        <source>撤单提醒</source>
        <translation>Cancel reminder</translation>
    </message>
    <message id="撤销订单">
        <source>撤销订单</source>
        <translation>Cancel order</translation>
    </message>
    <message id="改单失败，订单委托价格将大于等于止损触发价">
        <source>改单失败，订单委托价格将大于等于止损触发价</source>
        <translation>Amendment failed: the order price would be at or above the stop-loss trigger</translation>
    </message>
    <message id="改单失败，订单委托价格将大于等于止盈触发价">
        <source>改单失败，订单委托价格将大于等于止盈触发价</source>
        <translation>Amendment failed: the order price would be at or above the take-profit trigger</translation>
    </message>
    <message id="改单失败，订单委托价格将小于等于止损触发价">
        <source>改单失败，订单委托价格将小于等于止损触发价</source>
        <translation>Amendment failed: the order price would be at or below the stop-loss trigger</translation>
    </message>
    <message id="改单失败，订单委托价格将小于等于止盈触发价">
        <source>改单失败，订单委托价格将小于等于止盈触发价</source>
        <translation>Amendment failed: the order price would be at or below the take-profit trigger</translation>
    </message>
    <message id="改至">
        <source>改至</source>
        <translation>Change to </translation>
    </message>
    <message id="止损触发价">
        <source>止损触发价</source>
        <translation>Stop-loss trigger</translation>
    </message>
    <message id="止盈触发价">
        <source>止盈触发价</source>
        <translation>Take-profit trigger</translation>
    </message>
    <message id="订单金额超出现金购买力,买入将使用到融资(参考金额:%.2f)">
        <source>订单金额超出现金购买力,买入将使用到融资(参考金额:%.2f)</source>
        <translation>The order exceeds your cash buying power; the buy will use margin financing (about %.2f)</translation>
    </message>
    <message id="该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？">
        <source>该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？</source>
        <translation>This order is linked to a grid condition order, which will be cancelled with it. Cancel the order?</translation>
    </message>
    <message id="该委托当前不可撤销，可能已成交或已撤销">
        <source>该委托当前不可撤销，可能已成交或已撤销</source>
        <translation>This order can no longer be cancelled; it may have been filled or cancelled already</translation>
    </message>
</context>
</TS>
