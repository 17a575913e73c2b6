<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="可用持仓不足">
        <source>可用持仓不足</source>
        <translation>Not enough position available</translation>
    </message>
    <message id="委托结果未知，请在委托列表中确认后再下单">
        <source>委托结果未知，请在委托列表中确认后再下单</source>
        <translation>The order's result is unknown; check the order list before placing it again</translation>
    </message>
    <message id="对价">
        <source>对价</source>
        <translation>Opposite</translation>
    </message>
    <message id="指定日期有效">
        <source>指定日期有效</source>
        <translation>Good till date</translation>
    </message>
    <message id="收盘前">
        <source>收盘前</source>
        <translation> close</translation>
    </message>
    <message id="早市竞价交易可在交易日8:45-9:13下单，无需指定价格，9:11后将不得改单及撤单。午市竞价交易可在交易日12:30-12:58下单，无需指定价格，12：56后将不得改单及撤单.">
        <source>早市竞价交易可在交易日8:45-9:13下单，无需指定价格，9:11后将不得改单及撤单。午市竞价交易可在交易日12:30-12:58下单，无需指定价格，12：56后将不得改单及撤单.</source>
        <translation>Morning auction orders can be placed from 8:45 to 9:13 on trading days without a price; from 9:11 they can no longer be amended or cancelled. Afternoon auction orders can be placed from 12:30 to 12:58 without a price; from 12:56 they can no longer be amended or cancelled.</translation>
    </message>
    <message id="系统繁忙，请稍后重试">
        <source>系统繁忙，请稍后重试</source>
        <translation>The system is busy, please try again later</translation>
    </message>
    <message id="跟对价">
        <source>跟对价</source>
        <translation>Follow opposite</translation>
    </message>
    <message id="今日有效">
        <source>今日有效</source>
        <translation>Today only</translation>
    </message>
    <message id="先开先平">
        <source>先开先平</source>
        <translation>First in, first out</translation>
    </message>
    <message id="支持夜市交易">
        <source>支持夜市交易</source>
        <translation>Night session trading</translation>
    </message>
    <message id="期货名称">
        <source>期货名称</source>
        <translation>Futures name</translation>
    </message>
    <message id="重填">
        <source>重填</source>
        <translation>Reset</translation>
    </message>
    <message id="合约名称">
        <source>合约名称</source>
        <translation>Contract name</translation>
    </message>
    <message id="合约代码">
        <source>合约代码</source>
        <translation>Contract code</translation>
    </message>
    <message id="第一通知日">
        <source>第一通知日</source>
        <translation>First notice day</translation>
    </message>
    <message id="标的">
        <source>标的</source>
        <translation>Underlying</translation>
    </message>
    <message id="合约类型">
        <source>合约类型</source>
        <translation>Contract type</translation>
    </message>
    <message id="合约规模">
        <source>合约规模</source>
        <translation>Contract size</translation>
    </message>
    <message id="最小变动单位">
        <source>最小变动单位</source>
        <translation>Minimum tick</translation>
    </message>
    <message id="合约价值">
        <source>合约价值</source>
        <translation>Contract value</translation>
    </message>
    <message id="交割方式">
        <source>交割方式</source>
        <translation>Settlement</translation>
    </message>
    <message id="交易时间">
        <source>交易时间</source>
        <translation>Trading hours</translation>
    </message>
    <message id="所在时区">
        <source>所在时区</source>
        <translation>Time zone</translation>
    </message>
    <message id="交易所规格">
        <source>交易所规格</source>
        <translation>Exchange specs</translation>
    </message>
    <message id="规格链接">
        <source>规格链接</source>
        <translation>Specification</translation>
    </message>
    <message id="期货合约资料">
        <source>期货合约资料</source>
        <translation>Futures contract information</translation>
    </message>
    <message id="主力合约连续行情">
        <source>主力合约连续行情</source>
        <translation>Main contracts (continuous)</translation>
    </message>
    <message id="期货合约">
        <source>期货合约</source>
        <translation>Futures contracts</translation>
    </message>
    <message id="全部期货">
        <source>全部期货</source>
        <translation>All futures</translation>
    </message>
    <message id="股指期货">
        <source>股指期货</source>
        <translation>Index futures</translation>
    </message>
    <message id="外汇期货">
        <source>外汇期货</source>
        <translation>FX futures</translation>
    </message>
    <message id="股票期货">
        <source>股票期货</source>
        <translation>Stock futures</translation>
    </message>
    <message id="金属期货">
        <source>金属期货</source>
        <translation>Metal futures</translation>
    </message>
    <message id="能源化工期货">
        <source>能源化工期货</source>
        <translation>Energy &amp; chemicals</translation>
    </message>
    <message id="利率期货">
        <source>利率期货</source>
        <translation>Interest rate futures</translation>
    </message>
    <message id="农产品期货">
        <source>农产品期货</source>
        <translation>Agricultural futures</translation>
    </message>
    <message id="债券期货">
        <source>债券期货</source>
        <translation>Bond futures</translation>
    </message>
    <message id="限价">
        <source>限价</source>
        <translation>Limit</translation>
    </message>
    <message id="竞价">
        <source>竞价</source>
        <translation>Auction</translation>
    </message>
    <message id="条件下单">
        <source>条件下单</source>
        <translation>Cond.</translation>
    </message>
</context>
</TS>
