<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="警示">
        <source>警示</source>
        <translation>警示</translation>
    </message>
    <message id="危险">
        <source>危险</source>
        <translation>危險</translation>
    </message>
    <message id="证券市值">
        <source>证券市值</source>
        <translation>證券市值</translation>
    </message>
    <message id="多头市值">
        <source>多头市值</source>
        <translation>多頭市值</translation>
    </message>
    <message id="空头市值">
        <source>空头市值</source>
        <translation>空頭市值</translation>
    </message>
    <message id="冻结资金">
        <source>冻结资金</source>
        <translation>凍結資金</translation>
    </message>
    <message id="IPO在途资金">
        <source>IPO在途资金</source>
        <translation>IPO在途資金</translation>
    </message>
    <message id="现金可取">
        <source>现金可取</source>
        <translation>現金可取</translation>
    </message>
    <message id="本月累计利息">
        <source>本月累计利息</source>
        <translation>本月累計利息</translation>
    </message>
    <message id="最大购买力">
        <source>最大购买力</source>
        <translation>最大購買力</translation>
    </message>
    <message id="现金购买力">
        <source>现金购买力</source>
        <translation>現金購買力</translation>
    </message>
    <message id="沽空购买力">
        <source>沽空购买力</source>
        <translation>沽空購買力</translation>
    </message>
    <message id="风险状态">
        <source>风险状态</source>
        <translation>風險狀態</translation>
    </message>
    <message id="初始保证金">
        <source>初始保证金</source>
        <translation>初始保證金</translation>
    </message>
    <message id="维持保证金">
        <source>维持保证金</source>
        <translation>維持保證金</translation>
    </message>
    <message id="追缴保证金">
        <source>追缴保证金</source>
        <translation>追繳保證金</translation>
    </message>
    <message id="未实现盈亏">
        <source>未实现盈亏</source>
        <translation>未實現盈虧</translation>
    </message>
    <message id="已实现盈亏">
        <source>已实现盈亏</source>
        <translation>已實現盈虧</translation>
    </message>
    <message id="资产净值(人民币)">
        <source>资产净值(人民币)</source>
        <translation>資產淨值(人民幣)</translation>
    </message>
    <message id="资产净值(美元)">
        <source>资产净值(美元)</source>
        <translation>資產淨值(美元)</translation>
    </message>
    <message id="资产净值(港币)">
        <source>资产净值(港币)</source>
        <translation>資產淨值(港幣)</translation>
    </message>
    <message id="汇率">
        <source>汇率</source>
        <translation>匯率</translation>
    </message>
    <message id="账户持仓">
        <source>账户持仓</source>
        <translation>賬戶持倉</translation>
    </message>
    <message id="成本价">
        <source>成本价</source>
        <translation>成本價</translation>
    </message>
    <message id="现价">
        <source>现价</source>
        <translation>現價</translation>
    </message>
    <message id="市值">
        <source>市值</source>
        <translation>市值</translation>
    </message>
    <message id="盈亏">
        <source>盈亏</source>
        <translation>盈虧</translation>
    </message>
    <message id="去开户">
        <source>去开户</source>
        <translation>去開戶</translation>
    </message>
    <message id="您需要先开通A股通账户">
        <source>您需要先开通A股通账户</source>
        <translation>您需要先開通A股通賬戶</translation>
    </message>
    <message id="您需要先开通美股账户">
        <source>您需要先开通美股账户</source>
        <translation>您需要先開通美股賬戶</translation>
    </message>
    <message id="A股通开户审批中，需要1-2个工作日，请耐心等待。">
        <source>A股通开户审批中，需要1-2个工作日，请耐心等待。</source>
        <translation>A股通開戶審批中，需要1-2個工作日，請耐心等待。</translation>
    </message>
    <message id="美股开户审批中，需要1-2个工作日，请耐心等待。">
        <source>美股开户审批中，需要1-2个工作日，请耐心等待。</source>
        <translation>美股開戶審批中，需要1-2個工作日，請耐心等待。</translation>
    </message>
    <message id="请扫码开通期货账户">
        <source>请扫码开通期货账户</source>
        <translation>請掃碼開通期貨賬戶</translation>
    </message>
    <message id="下载APP体验极速开户">
        <source>下载APP体验极速开户</source>
        <translation>下載APP體驗極速開戶</translation>
    </message>
    <message id="足不出户">
        <source>足不出户</source>
        <translation>足不出戶</translation>
    </message>
    <message id="线上极速开通港美股账户">
        <source>线上极速开通港美股账户</source>
        <translation>線上極速開通港美股賬戶</translation>
    </message>
    <message id="实时行情">
        <source>实时行情</source>
        <translation>實時行情</translation>
    </message>
    <message id="免费赠送港股美股实时行情">
        <source>免费赠送港股美股实时行情</source>
        <translation>免費贈送港股美股實時行情</translation>
    </message>
</context>
</TS>
