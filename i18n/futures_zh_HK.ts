<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="可用持仓不足">
        <source>可用持仓不足</source>
        <translation>可用持倉不足</translation>
    </message>
    <message id="委托结果未知，请在委托列表中确认后再下单">
        <source>委托结果未知，请在委托列表中确认后再下单</source>
        <translation>委託結果未知，請在委託列表中確認後再下單</translation>
    </message>
    <message id="对价">
        <source>对价</source>
        <translation>對價</translation>
    </message>
    <message id="指定日期有效">
        <source>指定日期有效</source>
        <translation>指定日期有效</translation>
    </message>
    <message id="收盘前">
        <source>收盘前</source>
        <translation>收盤前</translation>
    </message>
    <message id="早市竞价交易可在交易日8:45-9:13下单，无需指定价格，9:11后将不得改单及撤单。午市竞价交易可在交易日12:30-12:58下单，无需指定价格，12：56后将不得改单及撤单.">
        <source>早市竞价交易可在交易日8:45-9:13下单，无需指定价格，9:11后将不得改单及撤单。午市竞价交易可在交易日12:30-12:58下单，无需指定价格，12：56后将不得改单及撤单.</source>
        <translation>早市競價交易可在交易日8:45-9:13下單，無需指定價格，9:11後將不得改單及撤單。午市競價交易可在交易日12:30-12:58下單，無需指定價格，12：56後將不得改單及撤單.</translation>
    </message>
    <message id="系统繁忙，请稍后重试">
        <source>系统繁忙，请稍后重试</source>
        <translation>系統繁忙，請稍後重試</translation>
    </message>
    <message id="跟对价">
        <source>跟对价</source>
        <translation>跟對價</translation>
    </message>
    <message id="今日有效">
        <source>今日有效</source>
        <translation>今日有效</translation>
    </message>
    <message id="先开先平">
        <source>先开先平</source>
        <translation>先開先平</translation>
    </message>
    <message id="支持夜市交易">
        <source>支持夜市交易</source>
        <translation>支持夜市交易</translation>
    </message>
    <message id="期货名称">
        <source>期货名称</source>
        <translation>期貨名稱</translation>
    </message>
    <message id="重填">
        <source>重填</source>
        <translation>重填</translation>
    </message>
</context>
</TS>
