<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="个股备注">
        <source>个股备注</source>
        <translation>個股備註</translation>
    </message>
    <message id="交易所允许融资融券的股票">
        <source>交易所允许融资融券的股票</source>
        <translation>交易所允許融資融券的股票</translation>
    </message>
    <message id="北京">
        <source>北京</source>
        <translation>北京</translation>
    </message>
    <message id="参与收市竞价交易的股票">
        <source>参与收市竞价交易的股票</source>
        <translation>參與收市競價交易的股票</translation>
    </message>
    <message id="取消股票预警">
        <source>取消股票预警</source>
        <translation>取消股票預警</translation>
    </message>
    <message id="合约资料">
        <source>合约资料</source>
        <translation>合約資料</translation>
    </message>
    <message id="同行业股票">
        <source>同行业股票</source>
        <translation>同行業股票</translation>
    </message>
    <message id="延时15分钟">
        <source>延时15分钟</source>
        <translation>延時15分鐘</translation>
    </message>
    <message id="成分股">
        <source>成分股</source>
        <translation>成分股</translation>
    </message>
    <message id="支持夜盘交易">
        <source>支持夜盘交易</source>
        <translation>支持夜盤交易</translation>
    </message>
    <message id="支持融券卖出，融券参考利率%1">
        <source>支持融券卖出，融券参考利率%1</source>
        <translation>支持融券賣出，融券參考利率%1</translation>
    </message>
    <message id="支持融资买入，融资保证金率%1">
        <source>支持融资买入，融资保证金率%1</source>
        <translation>支持融資買入，融資保證金率%1</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>數量</translation>
    </message>
    <message id="沪深港通标的股票">
        <source>沪深港通标的股票</source>
        <translation>滬深港通標的股票</translation>
    </message>
    <message id="沪深股通标的股票">
        <source>沪深股通标的股票</source>
        <translation>滬深股通標的股票</translation>
    </message>
    <message id="沪港通标的股票">
        <source>沪港通标的股票</source>
        <translation>滬港通標的股票</translation>
    </message>
    <message id="沪股通标的股票">
        <source>沪股通标的股票</source>
        <translation>滬股通標的股票</translation>
    </message>
    <message id="沽空成交">
        <source>沽空成交</source>
        <translation>沽空成交</translation>
    </message>
    <message id="沽空池剩余%1">
        <source>沽空池剩余%1</source>
        <translation>沽空池剩餘%1</translation>
    </message>
    <message id="涨幅">
        <source>涨幅</source>
        <translation>漲幅</translation>
    </message>
    <message id="涨跌分布">
        <source>涨跌分布</source>
        <translation>漲跌分佈</translation>
    </message>
    <message id="深度摆盘">
        <source>深度摆盘</source>
        <translation>深度擺盤</translation>
    </message>
    <message id="深港通标的股票">
        <source>深港通标的股票</source>
        <translation>深港通標的股票</translation>
    </message>
    <message id="深股通标的股票">
        <source>深股通标的股票</source>
        <translation>深股通標的股票</translation>
    </message>
    <message id="盈亏分析">
        <source>盈亏分析</source>
        <translation>盈虧分析</translation>
    </message>
    <message id="盘口">
        <source>盘口</source>
        <translation>盤口</translation>
    </message>
    <message id="美东时间">
        <source>美东时间</source>
        <translation>美東時間</translation>
    </message>
    <message id="美中">
        <source>美中</source>
        <translation>美中</translation>
    </message>
    <message id="融券参考利率%1，沽空池剩余%2">
        <source>融券参考利率%1，沽空池剩余%2</source>
        <translation>融券參考利率%1，沽空池剩餘%2</translation>
    </message>
    <message id="设置股票预警">
        <source>设置股票预警</source>
        <translation>設置股票預警</translation>
    </message>
    <message id="财报">
        <source>财报</source>
        <translation>財報</translation>
    </message>
    <message id="资讯">
        <source>资讯</source>
        <translation>資訊</translation>
    </message>
    <message id="资金">
        <source>资金</source>
        <translation>資金</translation>
    </message>
    <message id="跌幅">
        <source>跌幅</source>
        <translation>跌幅</translation>
    </message>
    <message id="逐笔成交">
        <source>逐笔成交</source>
        <translation>逐筆成交</translation>
    </message>
    <message id="非美籍投资者卖出或转移PTP相关证券将产生预扣税">
        <source>非美籍投资者卖出或转移PTP相关证券将产生预扣税</source>
        <translation>非美籍投資者賣出或轉移PTP相關證券將產生預扣稅</translation>
    </message>
    <message id="买">
        <source>买</source>
        <translation>買</translation>
    </message>
    <message id="卖">
        <source>卖</source>
        <translation>賣</translation>
    </message>
    <message id="切换实时行情">
        <source>切换实时行情</source>
        <translation>切換實時行情</translation>
    </message>
</context>
</TS>
