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
    <message id="合约名称">
        <source>合约名称</source>
        <translation>合約名稱</translation>
    </message>
    <message id="合约代码">
        <source>合约代码</source>
        <translation>合約代碼</translation>
    </message>
    <message id="第一通知日">
        <source>第一通知日</source>
        <translation>第一通知日</translation>
    </message>
    <message id="标的">
        <source>标的</source>
        <translation>標的</translation>
    </message>
    <message id="合约类型">
        <source>合约类型</source>
        <translation>合約類型</translation>
    </message>
    <message id="合约规模">
        <source>合约规模</source>
        <translation>合約規模</translation>
    </message>
    <message id="最小变动单位">
        <source>最小变动单位</source>
        <translation>最小變動單位</translation>
    </message>
    <message id="合约价值">
        <source>合约价值</source>
        <translation>合約價值</translation>
    </message>
    <message id="交割方式">
        <source>交割方式</source>
        <translation>交割方式</translation>
    </message>
    <message id="交易时间">
        <source>交易时间</source>
        <translation>交易時間</translation>
    </message>
    <message id="所在时区">
        <source>所在时区</source>
        <translation>所在時區</translation>
    </message>
    <message id="交易所规格">
        <source>交易所规格</source>
        <translation>交易所規格</translation>
    </message>
    <message id="规格链接">
        <source>规格链接</source>
        <translation>規格鏈接</translation>
    </message>
    <message id="期货合约资料">
        <source>期货合约资料</source>
        <translation>期貨合約資料</translation>
    </message>
    <message id="主力合约连续行情">
        <source>主力合约连续行情</source>
        <translation>主力合約連續行情</translation>
    </message>
    <message id="期货合约">
        <source>期货合约</source>
        <translation>期貨合約</translation>
    </message>
    <message id="全部期货">
        <source>全部期货</source>
        <translation>全部期貨</translation>
    </message>
    <message id="股指期货">
        <source>股指期货</source>
        <translation>股指期貨</translation>
    </message>
    <message id="外汇期货">
        <source>外汇期货</source>
        <translation>外匯期貨</translation>
    </message>
    <message id="股票期货">
        <source>股票期货</source>
        <translation>股票期貨</translation>
    </message>
    <message id="金属期货">
        <source>金属期货</source>
        <translation>金屬期貨</translation>
    </message>
    <message id="能源化工期货">
        <source>能源化工期货</source>
        <translation>能源化工期貨</translation>
    </message>
    <message id="利率期货">
        <source>利率期货</source>
        <translation>利率期貨</translation>
    </message>
    <message id="农产品期货">
        <source>农产品期货</source>
        <translation>農產品期貨</translation>
    </message>
    <message id="债券期货">
        <source>债券期货</source>
        <translation>債券期貨</translation>
    </message>
    <message id="限价">
        <source>限价</source>
        <translation>限價</translation>
    </message>
    <message id="竞价">
        <source>竞价</source>
        <translation>競價</translation>
    </message>
    <message id="条件下单">
        <source>条件下单</source>
        <translation>條件下單</translation>
    </message>
</context>
</TS>
