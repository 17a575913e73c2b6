<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="&#x27;R&#x27; - 特定条件/价格交易，或报告交易">
        <source>&#x27;R&#x27; - 特定条件/价格交易，或报告交易</source>
        <translation>&#x27;R&#x27; - 特定條件/價格交易，或報告交易</translation>
    </message>
    <message id="&#x27;C1&#x27;:取消除最后报告或开盘报告以外的交易报告 ">
        <source>&#x27;C1&#x27;:取消除最后报告或开盘报告以外的交易报告 </source>
        <translation>&#x27;C1&#x27;:取消除最後報告或開盤報告以外的交易報告 </translation>
    </message>
    <message id="&#x27;C2&#x27;:取消上次报告的交易">
        <source>&#x27;C2&#x27;:取消上次报告的交易</source>
        <translation>&#x27;C2&#x27;:取消上次報告的交易</translation>
    </message>
    <message id="&#x27;C3&#x27;:取消当天第一笔交易">
        <source>&#x27;C3&#x27;:取消当天第一笔交易</source>
        <translation>&#x27;C3&#x27;:取消當天第一筆交易</translation>
    </message>
    <message id="&#x27;C4&#x27;:该交易是当天针对该特定期权合约唯一报告的交易，现予以取消">
        <source>&#x27;C4&#x27;:该交易是当天针对该特定期权合约唯一报告的交易，现予以取消</source>
        <translation>&#x27;C4&#x27;:該交易是當天針對該特定期權合約唯一報告的交易，現予以取消</translation>
    </message>
    <message id="&#x27;O1&#x27;:交易报告延迟且顺序错误">
        <source>&#x27;O1&#x27;:交易报告延迟且顺序错误</source>
        <translation>&#x27;O1&#x27;:交易報告延遲且順序錯誤</translation>
    </message>
    <message id="&#x27;O2&#x27;:开盘交易报告延迟且顺序错误">
        <source>&#x27;O2&#x27;:开盘交易报告延迟且顺序错误</source>
        <translation>&#x27;O2&#x27;:開盤交易報告延遲且順序錯誤</translation>
    </message>
    <message id="&#x27;U1&#x27;:交易在正常交易时间之外执行">
        <source>&#x27;U1&#x27;:交易在正常交易时间之外执行</source>
        <translation>&#x27;U1&#x27;:交易在正常交易時間之外執行</translation>
    </message>
    <message id="&#x27;U2&#x27;:交易在正常交易时间之外执行">
        <source>&#x27;U2&#x27;:交易在正常交易时间之外执行</source>
        <translation>&#x27;U2&#x27;:交易在正常交易時間之外執行</translation>
    </message>
    <message id="注:点击“?”按钮查看更多">
        <source>注:点击“?”按钮查看更多</source>
        <translation>注:點擊“?”按鈕查看更多</translation>
    </message>
    <message id="&#x27;　&#x27; : 自动对盘">
        <source>&#x27;　&#x27; : 自动对盘</source>
        <translation>&#x27;　&#x27; : 自動對盤</translation>
    </message>
    <message id="&#x27;Ａ&#x27; : 收购">
        <source>&#x27;Ａ&#x27; : 收购</source>
        <translation>&#x27;Ａ&#x27; : 收購</translation>
    </message>
    <message id="&#x27;Ｂ&#x27; : 批量交易">
        <source>&#x27;Ｂ&#x27; : 批量交易</source>
        <translation>&#x27;Ｂ&#x27; : 批量交易</translation>
    </message>
    <message id="&#x27;Ｃ&#x27; : 现金交易">
        <source>&#x27;Ｃ&#x27; : 现金交易</source>
        <translation>&#x27;Ｃ&#x27; : 現金交易</translation>
    </message>
    <message id="&#x27;Ｄ&#x27; : 分销">
        <source>&#x27;Ｄ&#x27; : 分销</source>
        <translation>&#x27;Ｄ&#x27; : 分銷</translation>
    </message>
    <message id="&#x27;Ｆ&#x27; : 跨市场交易">
        <source>&#x27;Ｆ&#x27; : 跨市场交易</source>
        <translation>&#x27;Ｆ&#x27; : 跨市場交易</translation>
    </message>
    <message id="&#x27;Ｇ&#x27; : 批量卖出">
        <source>&#x27;Ｇ&#x27; : 批量卖出</source>
        <translation>&#x27;Ｇ&#x27; : 批量賣出</translation>
    </message>
    <message id="&#x27;Ｈ&#x27; : 离价交易">
        <source>&#x27;Ｈ&#x27; : 离价交易</source>
        <translation>&#x27;Ｈ&#x27; : 離價交易</translation>
    </message>
    <message id="&#x27;Ｉ&#x27; : 碎股交易">
        <source>&#x27;Ｉ&#x27; : 碎股交易</source>
        <translation>&#x27;Ｉ&#x27; : 碎股交易</translation>
    </message>
    <message id="&#x27;Ｋ&#x27; : 第127条交易（纽交所规则）或第155条交易">
        <source>&#x27;Ｋ&#x27; : 第127条交易（纽交所规则）或第155条交易</source>
        <translation>&#x27;Ｋ&#x27; : 第127條交易（紐交所規則）或第155條交易</translation>
    </message>
    <message id="&#x27;Ｌ&#x27; : 延迟交易">
        <source>&#x27;Ｌ&#x27; : 延迟交易</source>
        <translation>&#x27;Ｌ&#x27; : 延遲交易</translation>
    </message>
    <message id="注：点击“?”按钮查看更多">
        <source>注：点击“?”按钮查看更多</source>
        <translation>注：點擊“?”按鈕查看更多</translation>
    </message>
    <message id="&#x27;↑&#x27; - 外盘,以卖一或更高的价格主动买入股票">
        <source>&#x27;↑&#x27; - 外盘,以卖一或更高的价格主动买入股票</source>
        <translation>&#x27;↑&#x27; - 外盤,以賣一或更高的價格主動買入股票</translation>
    </message>
    <message id="&#x27;↓&#x27; - 内盘,以买一或更低的价格主动卖出股票">
        <source>&#x27;↓&#x27; - 内盘,以买一或更低的价格主动卖出股票</source>
        <translation>&#x27;↓&#x27; - 內盤,以買一或更低的價格主動賣出股票</translation>
    </message>
    <message id="&#x27;‒&#x27; - 中性盘,以买一价与卖一价撮合成交">
        <source>&#x27;‒&#x27; - 中性盘,以买一价与卖一价撮合成交</source>
        <translation>&#x27;‒&#x27; - 中性盤,以買一價與賣一價撮合成交</translation>
    </message>
    <message id="&#x27;Ｐ&#x27; : 开市前成交盘">
        <source>&#x27;Ｐ&#x27; : 开市前成交盘</source>
        <translation>&#x27;Ｐ&#x27; : 開市前成交盤</translation>
    </message>
    <message id="&#x27;Ｍ&#x27; : 非自动对盘">
        <source>&#x27;Ｍ&#x27; : 非自动对盘</source>
        <translation>&#x27;Ｍ&#x27; : 非自動對盤</translation>
    </message>
    <message id="&#x27;Ｙ&#x27; : 同一证券商自动对盘">
        <source>&#x27;Ｙ&#x27; : 同一证券商自动对盘</source>
        <translation>&#x27;Ｙ&#x27; : 同一證券商自動對盤</translation>
    </message>
    <message id="&#x27;Ｘ&#x27; : 同一证券商非自动对盘">
        <source>&#x27;Ｘ&#x27; : 同一证券商非自动对盘</source>
        <translation>&#x27;Ｘ&#x27; : 同一證券商非自動對盤</translation>
    </message>
    <message id="&#x27;Ｄ&#x27; : 碎股交易">
        <source>&#x27;Ｄ&#x27; : 碎股交易</source>
        <translation>&#x27;Ｄ&#x27; : 碎股交易</translation>
    </message>
    <message id="&#x27;Ｕ&#x27; : 竞价交易">
        <source>&#x27;Ｕ&#x27; : 竞价交易</source>
        <translation>&#x27;Ｕ&#x27; : 競價交易</translation>
    </message>
    <message id="&#x27;＊&#x27; : 交易的一方不是香港交易所的成员，属于场外交易">
        <source>&#x27;＊&#x27; : 交易的一方不是香港交易所的成员，属于场外交易</source>
        <translation>&#x27;＊&#x27; : 交易的一方不是香港交易所的成員，屬於場外交易</translation>
    </message>
    <message id="&#x27; ↑ &#x27; : 主动买入（外盘），即以卖一价或更高的价格成交股票">
        <source>&#x27; ↑ &#x27; : 主动买入（外盘），即以卖一价或更高的价格成交股票</source>
        <translation>&#x27; ↑ &#x27; : 主動買入（外盤），即以賣一價或更高的價格成交股票</translation>
    </message>
    <message id="&#x27; ↓ &#x27; : 主动卖出（内盘），即以买一价或更低的价格成交股票">
        <source>&#x27; ↓ &#x27; : 主动卖出（内盘），即以买一价或更低的价格成交股票</source>
        <translation>&#x27; ↓ &#x27; : 主動賣出（內盤），即以買一價或更低的價格成交股票</translation>
    </message>
    <message id="&#x27; ◆ &#x27; : 中性盘，即以买一价与卖一价之间的价格撮合成交">
        <source>&#x27; ◆ &#x27; : 中性盘，即以买一价与卖一价之间的价格撮合成交</source>
        <translation>&#x27; ◆ &#x27; : 中性盤，即以買一價與賣一價之間的價格撮合成交</translation>
    </message>
    <message id="分时成交">
        <source>分时成交</source>
        <translation>分時成交</translation>
    </message>
    <message id="夜盘逐笔">
        <source>夜盘逐笔</source>
        <translation>夜盤逐筆</translation>
    </message>
    <message id="盘前逐笔">
        <source>盘前逐笔</source>
        <translation>盤前逐筆</translation>
    </message>
    <message id="盘后逐笔">
        <source>盘后逐笔</source>
        <translation>盤後逐筆</translation>
    </message>
    <message id="盘中逐笔">
        <source>盘中逐笔</source>
        <translation>盤中逐筆</translation>
    </message>
    <message id="逐笔交易">
        <source>逐笔交易</source>
        <translation>逐筆交易</translation>
    </message>
    <message id="成交统计">
        <source>成交统计</source>
        <translation>成交統計</translation>
    </message>
    <message id="更多逐笔明细">
        <source>更多逐笔明细</source>
        <translation>更多逐筆明細</translation>
    </message>
    <message id="成交高亮按成交额≥">
        <source>成交高亮按成交额≥</source>
        <translation>成交高亮按成交額≥</translation>
    </message>
    <message id="成交高亮按成交量≥">
        <source>成交高亮按成交量≥</source>
        <translation>成交高亮按成交量≥</translation>
    </message>
    <message id="成交高亮按成交量≥10倍近1个月的平均每笔成交量">
        <source>成交高亮按成交量≥10倍近1个月的平均每笔成交量</source>
        <translation>成交高亮按成交量≥10倍近1個月的平均每筆成交量</translation>
    </message>
    <message id="成交高亮按成交量≥10倍近3个交易日的平均每笔成交量">
        <source>成交高亮按成交量≥10倍近3个交易日的平均每笔成交量</source>
        <translation>成交高亮按成交量≥10倍近3個交易日的平均每筆成交量</translation>
    </message>
    <message id="请输入1-1000000之间的有效整数">
        <source>请输入1-1000000之间的有效整数</source>
        <translation>請輸入1-1000000之間的有效整數</translation>
    </message>
    <message id="请输入1000-10000000之间的有效整数">
        <source>请输入1000-10000000之间的有效整数</source>
        <translation>請輸入1000-10000000之間的有效整數</translation>
    </message>
    <message id="逐笔成交设置">
        <source>逐笔成交设置</source>
        <translation>逐筆成交設置</translation>
    </message>
</context>
</TS>
