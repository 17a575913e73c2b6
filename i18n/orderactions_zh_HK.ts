<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="删除附加订单">
        <source>删除附加订单</source>
        <translation>刪除附加訂單</translation>
    </message>
    <message id="去改单">
        <source>去改单</source>
        <translation>去改單</translation>
    </message>
    <message id="委托价格调整为">
        <source>委托价格调整为</source>
        <translation>委託價格調整為</translation>
    </message>
    <message id="当前时间不能进行撤销操作">
        <source>当前时间不能进行撤销操作</source>
        <translation>當前時間不能進行撤銷操作</translation>
    </message>
    <message id="当前股票暂无%@，无法改单到%@，建议进入改单页进行改单。">
        <source>当前股票暂无%@，无法改单到%@，建议进入改单页进行改单。</source>
        <translation>當前股票暫無%@，無法改單到%@，建議進入改單頁進行改單。</translation>
    </message>
    <message id="快捷改单确认可以避免错误提交，请谨慎选择">
        <source>快捷改单确认可以避免错误提交，请谨慎选择</source>
        <translation>快捷改單確認可以避免錯誤提交，請謹慎選擇</translation>
    </message>
    <message id="您的委托价格已是%@，无法改单至%@。">
        <source>您的委托价格已是%@，无法改单至%@。</source>
        <translation>您的委託價格已是%@，無法改單至%@。</translation>
    </message>
    <message id="您确认一键撤单吗？">
        <source>您确认一键撤单吗？</source>
        <translation>您確認一鍵撤單嗎？</translation>
    </message>
    <message id="撤单提醒">
        <source>撤单提醒</source>
        <translation>撤單提醒</translation>
    </message>
    <message id="撤销订单">
        <source>撤销订单</source>
        <translation>撤銷訂單</translation>
    </message>
    <message id="改单失败，订单委托价格将大于等于止损触发价">
        <source>改单失败，订单委托价格将大于等于止损触发价</source>
        <translation>改單失敗，訂單委託價格將大於等於止損觸發價</translation>
    </message>
    <message id="改单失败，订单委托价格将大于等于止盈触发价">
        <source>改单失败，订单委托价格将大于等于止盈触发价</source>
        <translation>改單失敗，訂單委託價格將大於等於止盈觸發價</translation>
    </message>
    <message id="改单失败，订单委托价格将小于等于止损触发价">
        <source>改单失败，订单委托价格将小于等于止损触发价</source>
        <translation>改單失敗，訂單委託價格將小於等於止損觸發價</translation>
    </message>
    <message id="改单失败，订单委托价格将小于等于止盈触发价">
        <source>改单失败，订单委托价格将小于等于止盈触发价</source>
        <translation>改單失敗，訂單委託價格將小於等於止盈觸發價</translation>
    </message>
    <message id="改至">
        <source>改至</source>
        <translation>改至</translation>
    </message>
    <message id="止损触发价">
        <source>止损触发价</source>
        <translation>止損觸發價</translation>
    </message>
    <message id="止盈触发价">
        <source>止盈触发价</source>
        <translation>止盈觸發價</translation>
    </message>
    <message id="订单金额超出现金购买力,买入将使用到融资(参考金额:%.2f)">
        <source>订单金额超出现金购买力,买入将使用到融资(参考金额:%.2f)</source>
        <translation>訂單金額超出現金購買力,買入將使用到融資(參考金額:%.2f)</translation>
    </message>
    <message id="该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？">
        <source>该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单，是否确定撤单？</source>
        <translation>該委託單與網格條件關聯，撤單後，對應的網格條件也會被撤單，是否確定撤單？</translation>
    </message>
    <message id="该委托当前不可撤销，可能已成交或已撤销">
        <source>该委托当前不可撤销，可能已成交或已撤销</source>
        <translation>該委託當前不可撤銷，可能已成交或已撤銷</translation>
    </message>
</context>
</TS>
