<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="上市年份">
        <source>上市年份</source>
        <translation>Listing year</translation>
    </message>
    <message id="亿1">
        <source>亿1</source>
        <translation>100M</translation>
    </message>
    <message id="以前">
        <source>以前</source>
        <translation> and earlier</translation>
    </message>
    <message id="打新指标">
        <source>打新指标</source>
        <translation>Subscription figures</translation>
    </message>
    <message id="范围">
        <source>范围</source>
        <translation>Scope</translation>
    </message>
    <message id="行情指标">
        <source>行情指标</source>
        <translation>Market figures</translation>
    </message>
    <message id="上涨概率">
        <source>上涨概率</source>
        <translation>Rise probability</translation>
    </message>
    <message id="与&quot;%1&quot;类似的新股，共有%2只符合条件">
        <source>与&quot;%1&quot;类似的新股，共有%2只符合条件</source>
        <translation>IPOs similar to "%1": %2 match</translation>
    </message>
    <message id="共有%1只股票满足筛选条件">
        <source>共有%1只股票满足筛选条件</source>
        <translation>%1 stocks match the conditions</translation>
    </message>
    <message id="只">
        <source>只</source>
        <translation> stocks</translation>
    </message>
    <message id="新股个数">
        <source>新股个数</source>
        <translation>IPOs</translation>
    </message>
    <message id="破发概率">
        <source>破发概率</source>
        <translation>Break-issue probability</translation>
    </message>
    <message id="统计当前筛选结果的上涨概率，上涨概率=首日涨跌幅＞0的股票数量/筛选出的股票总数*100%">
        <source>统计当前筛选结果的上涨概率，上涨概率=首日涨跌幅＞0的股票数量/筛选出的股票总数*100%</source>
        <translation>Share of the current result that rose: stocks with a first-day change &gt; 0 / stocks screened * 100%</translation>
    </message>
    <message id="统计当前筛选结果的破发概率，破发概率=首日涨跌幅＜0的股票数量/筛选出的股票总数*100%">
        <source>统计当前筛选结果的破发概率，破发概率=首日涨跌幅＜0的股票数量/筛选出的股票总数*100%</source>
        <translation>Share of the current result that broke issue: stocks with a first-day change &lt; 0 / stocks screened * 100%</translation>
    </message>
    <message id="首日涨跌分析">
        <source>首日涨跌分析</source>
        <translation>First-day performance</translation>
    </message>
    <message id="风险提示：该图表是以筛选结果等客观事实为基础进行的统计，非预测性数据，结果仅供参考，不构成投资建议。">
        <source>风险提示：该图表是以筛选结果等客观事实为基础进行的统计，非预测性数据，结果仅供参考，不构成投资建议。</source>
        <translation>Risk notice: this chart is a statistic of objective facts such as the screening result, not a forecast; it is for reference only and is no investment advice.</translation>
    </message>
</context>
</TS>
