<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="警示">
        <source>警示</source>
        <translation>Warning</translation>
    </message>
    <message id="危险">
        <source>危险</source>
        <translation>Danger</translation>
    </message>
    <message id="证券市值">
        <source>证券市值</source>
        <translation>Securities value</translation>
    </message>
    <message id="多头市值">
        <source>多头市值</source>
        <translation>Long market value</translation>
    </message>
    <message id="空头市值">
        <source>空头市值</source>
        <translation>Short market value</translation>
    </message>
    <message id="冻结资金">
        <source>冻结资金</source>
        <translation>Frozen funds</translation>
    </message>
    <message id="IPO在途资金">
        <source>IPO在途资金</source>
        <translation>IPO funds in transit</translation>
    </message>
    <message id="现金可取">
        <source>现金可取</source>
        <translation>Withdrawable cash</translation>
    </message>
    <message id="本月累计利息">
        <source>本月累计利息</source>
        <translation>Interest this month</translation>
    </message>
    <message id="最大购买力">
        <source>最大购买力</source>
        <translation>Max buying power</translation>
    </message>
    <message id="现金购买力">
        <source>现金购买力</source>
        <translation>Cash buying power</translation>
    </message>
    <message id="沽空购买力">
        <source>沽空购买力</source>
        <translation>Short-sell buying power</translation>
    </message>
    <message id="风险状态">
        <source>风险状态</source>
        <translation>Risk status</translation>
    </message>
    <message id="初始保证金">
        <source>初始保证金</source>
        <translation>Initial margin</translation>
    </message>
    <message id="维持保证金">
        <source>维持保证金</source>
        <translation>Maintenance margin</translation>
    </message>
    <message id="追缴保证金">
        <source>追缴保证金</source>
        <translation>Margin call</translation>
    </message>
    <message id="未实现盈亏">
        <source>未实现盈亏</source>
        <translation>Unrealised P/L</translation>
    </message>
    <message id="已实现盈亏">
        <source>已实现盈亏</source>
        <translation>Realised P/L</translation>
    </message>
    <message id="资产净值(人民币)">
        <source>资产净值(人民币)</source>
        <translation>Net assets (CNY)</translation>
    </message>
    <message id="资产净值(美元)">
        <source>资产净值(美元)</source>
        <translation>Net assets (USD)</translation>
    </message>
    <message id="资产净值(港币)">
        <source>资产净值(港币)</source>
        <translation>Net assets (HKD)</translation>
    </message>
    <message id="汇率">
        <source>汇率</source>
        <translation>Exchange rate</translation>
    </message>
    <message id="账户持仓">
        <source>账户持仓</source>
        <translation>Positions</translation>
    </message>
    <message id="成本价">
        <source>成本价</source>
        <translation>Cost</translation>
    </message>
    <message id="现价">
        <source>现价</source>
        <translation>Last</translation>
    </message>
    <message id="市值">
        <source>市值</source>
        <translation>Market value</translation>
    </message>
    <message id="盈亏">
        <source>盈亏</source>
        <translation>P/L</translation>
    </message>
    <message id="去开户">
        <source>去开户</source>
        <translation>Open an account</translation>
    </message>
    <message id="您需要先开通A股通账户">
        <source>您需要先开通A股通账户</source>
        <translation>Please open a Stock Connect account first</translation>
    </message>
    <message id="您需要先开通美股账户">
        <source>您需要先开通美股账户</source>
        <translation>Please open a US stock account first</translation>
    </message>
    <message id="A股通开户审批中，需要1-2个工作日，请耐心等待。">
        <source>A股通开户审批中，需要1-2个工作日，请耐心等待。</source>
        <translation>Your Stock Connect account is being reviewed; this takes 1-2 working days.</translation>
    </message>
    <message id="美股开户审批中，需要1-2个工作日，请耐心等待。">
        <source>美股开户审批中，需要1-2个工作日，请耐心等待。</source>
        <translation>Your US stock account is being reviewed; this takes 1-2 working days.</translation>
    </message>
    <message id="请扫码开通期货账户">
        <source>请扫码开通期货账户</source>
        <translation>Scan the code to open a futures account</translation>
    </message>
    <message id="下载APP体验极速开户">
        <source>下载APP体验极速开户</source>
        <translation>Download the app to open an account in minutes</translation>
    </message>
    <message id="足不出户">
        <source>足不出户</source>
        <translation>From home</translation>
    </message>
    <message id="线上极速开通港美股账户">
        <source>线上极速开通港美股账户</source>
        <translation>Open HK and US stock accounts online</translation>
    </message>
    <message id="实时行情">
        <source>实时行情</source>
        <translation>Real-time quotes</translation>
    </message>
    <message id="免费赠送港股美股实时行情">
        <source>免费赠送港股美股实时行情</source>
        <translation>Free real-time HK and US quotes</translation>
    </message>
</context>
</TS>
