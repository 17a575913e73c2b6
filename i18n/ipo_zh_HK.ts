<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="上市年份">
        <source>上市年份</source>
        <translation>上市年份</translation>
    </message>
    <message id="亿1">
        <source>亿1</source>
        <translation>億</translation>
    </message>
    <message id="以前">
        <source>以前</source>
        <translation>以前</translation>
    </message>
    <message id="打新指标">
        <source>打新指标</source>
        <translation>打新指標</translation>
    </message>
    <message id="范围">
        <source>范围</source>
        <translation>範圍</translation>
    </message>
    <message id="行情指标">
        <source>行情指标</source>
        <translation>行情指標</translation>
    </message>
    <message id="上涨概率">
        <source>上涨概率</source>
        <translation>上漲概率</translation>
    </message>
    <message id="与&quot;%1&quot;类似的新股，共有%2只符合条件">
        <source>与&quot;%1&quot;类似的新股，共有%2只符合条件</source>
        <translation>與"%1"類似的新股，共有%2隻符合條件</translation>
    </message>
    <message id="共有%1只股票满足筛选条件">
        <source>共有%1只股票满足筛选条件</source>
        <translation>共有%1隻股票滿足篩選條件</translation>
    </message>
    <message id="只">
        <source>只</source>
        <translation>隻</translation>
    </message>
    <message id="新股个数">
        <source>新股个数</source>
        <translation>新股個數</translation>
    </message>
    <message id="破发概率">
        <source>破发概率</source>
        <translation>破發概率</translation>
    </message>
    <message id="统计当前筛选结果的上涨概率，上涨概率=首日涨跌幅＞0的股票数量/筛选出的股票总数*100%">
        <source>统计当前筛选结果的上涨概率，上涨概率=首日涨跌幅＞0的股票数量/筛选出的股票总数*100%</source>
        <translation>統計當前篩選結果的上漲概率，上漲概率=首日漲跌幅＞0的股票數量/篩選出的股票總數*100%</translation>
    </message>
    <message id="统计当前筛选结果的破发概率，破发概率=首日涨跌幅＜0的股票数量/筛选出的股票总数*100%">
        <source>统计当前筛选结果的破发概率，破发概率=首日涨跌幅＜0的股票数量/筛选出的股票总数*100%</source>
        <translation>統計當前篩選結果的破發概率，破發概率=首日漲跌幅＜0的股票數量/篩選出的股票總數*100%</translation>
    </message>
    <message id="首日涨跌分析">
        <source>首日涨跌分析</source>
        <translation>首日漲跌分析</translation>
    </message>
    <message id="风险提示：该图表是以筛选结果等客观事实为基础进行的统计，非预测性数据，结果仅供参考，不构成投资建议。">
        <source>风险提示：该图表是以筛选结果等客观事实为基础进行的统计，非预测性数据，结果仅供参考，不构成投资建议。</source>
        <translation>風險提示：該圖表是以篩選結果等客觀事實為基礎進行的統計，非預測性數據，結果僅供參考，不構成投資建議。</translation>
    </message>
</context>
</TS>
