<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="延时15分钟">
        <source>延时15分钟</source>
        <translation>Delayed 15 min</translation>
    </message>
    <message id="占基金股份比例">
        <source>占基金股份比例</source>
        <translation>Weight in Fund</translation>
    </message>
    <message id="最后交易日">
        <source>最后交易日</source>
        <translation>Last Trading Day</translation>
    </message>
    <message id="发行商">
        <source>发行商</source>
        <translation>Issuer</translation>
    </message>
    <message id="个股备注">
        <source>个股备注</source>
        <translation>Stock note</translation>
    </message>
    <message id="A股">
        <source>A股</source>
        <translation>A-shares</translation>
    </message>
    <message id="全部港股">
        <source>全部港股</source>
        <translation>All HK Stocks</translation>
    </message>
    <message id="主板">
        <source>主板</source>
        <translation>Main Board</translation>
    </message>
    <message id="创业板">
        <source>创业板</source>
        <translation>GEM</translation>
    </message>
    <message id="ETF">
        <source>ETF</source>
        <translation>ETF</translation>
    </message>
    <message id="港股通">
        <source>港股通</source>
        <translation>Stock Connect</translation>
    </message>
    <message id="全部美股">
        <source>全部美股</source>
        <translation>All US Stocks</translation>
    </message>
    <message id="纽交所">
        <source>纽交所</source>
        <translation>NYSE</translation>
    </message>
    <message id="美交所">
        <source>美交所</source>
        <translation>NYSE American</translation>
    </message>
    <message id="纳斯达克">
        <source>纳斯达克</source>
        <translation>NASDAQ</translation>
    </message>
    <message id="中概股">
        <source>中概股</source>
        <translation>China Concept</translation>
    </message>
    <message id="全部A股">
        <source>全部A股</source>
        <translation>All A-shares</translation>
    </message>
    <message id="沪市主板">
        <source>沪市主板</source>
        <translation>Shanghai Main Board</translation>
    </message>
    <message id="深市主板">
        <source>深市主板</source>
        <translation>Shenzhen Main Board</translation>
    </message>
    <message id="科创板">
        <source>科创板</source>
        <translation>STAR Market</translation>
    </message>
    <message id="获取港股实时行情">
        <source>获取港股实时行情</source>
        <translation>Get HK Real-time Quotes</translation>
    </message>
    <message id="切换实时行情">
        <source>切换实时行情</source>
        <translation>Switch to Real-time</translation>
    </message>
    <message id="获取全美行情">
        <source>获取全美行情</source>
        <translation>Get All-US Quotes</translation>
    </message>
    <message id="刷新行情">
        <source>刷新行情</source>
        <translation>Refresh</translation>
    </message>
    <message id="当前没有行情权限，无法查看OTC股票行情信息。">
        <source>当前没有行情权限，无法查看OTC股票行情信息。</source>
        <translation>You have no quote rights for OTC stocks, so their quotes cannot be shown.</translation>
    </message>
    <message id="当前行情为美股延时行情，延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。">
        <source>当前行情为美股延时行情，延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。</source>
        <translation>US quotes are delayed by 15 minutes; trade-by-trade records and bid/ask data are not available.</translation>
    </message>
    <message id="无有效的港期行情权限，如需查看行情，请前往行情商城购买。">
        <source>无有效的港期行情权限，如需查看行情，请前往行情商城购买。</source>
        <translation>You have no valid HK futures quote rights. To view quotes, please purchase them in the quote store.</translation>
    </message>
    <message id="无有效美期行情权限，如需查看行情，请前往行情商城购买。">
        <source>无有效美期行情权限，如需查看行情，请前往行情商城购买。</source>
        <translation>You have no valid US futures quote rights. To view quotes, please purchase them in the quote store.</translation>
    </message>
    <message id="无有效新加坡期货行情权限，如需查看行情，请前往行情商城购买。">
        <source>无有效新加坡期货行情权限，如需查看行情，请前往行情商城购买。</source>
        <translation>You have no valid Singapore futures quote rights. To view quotes, please purchase them in the quote store.</translation>
    </message>
    <message id="当前期权行情为延时行情，延时15分钟，可前往切换期权实时行情。">
        <source>当前期权行情为延时行情，延时15分钟，可前往切换期权实时行情。</source>
        <translation>Option quotes are delayed by 15 minutes; you can switch to real-time option quotes.</translation>
    </message>
    <message id="当前行情为Cboe全球指数延时行情权限，行情延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。">
        <source>当前行情为Cboe全球指数延时行情权限，行情延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。</source>
        <translation>Cboe global index quotes are delayed by 15 minutes; trade-by-trade records and bid/ask data are not available.</translation>
    </message>
    <message id="应港交所要求，港股基本报价服务（BMP）对应列表最多只能展示20只证券为实时行情，超出部分为15分钟延时行情。基本报价服务只提供基本市场资讯作参考用途。同时，请手动刷新查看BMP实时行情。">
        <source>应港交所要求，港股基本报价服务（BMP）对应列表最多只能展示20只证券为实时行情，超出部分为15分钟延时行情。基本报价服务只提供基本市场资讯作参考用途。同时，请手动刷新查看BMP实时行情。</source>
        <translation>As required by HKEX, basic market price (BMP) lists show real-time quotes for at most 20 securities; the rest are delayed by 15 minutes. BMP quotes are basic market information for reference only. Please refresh by hand to see BMP real-time quotes.</translation>
    </message>
    <message id="置顶">
        <source>置顶</source>
        <translation>Move to Top</translation>
    </message>
    <message id="置底">
        <source>置底</source>
        <translation>Move to Bottom</translation>
    </message>
    <message id="复制至其他分组">
        <source>复制至其他分组</source>
        <translation>Copy to Other Group</translation>
    </message>
    <message id="移出分组">
        <source>移出分组</source>
        <translation>Remove from Group</translation>
    </message>
    <message id="移动至其他分组">
        <source>移动至其他分组</source>
        <translation>Move to Other Group</translation>
    </message>
    <message id="查看报价">
        <source>查看报价</source>
        <translation>View Quote</translation>
    </message>
    <message id="上移一位">
        <source>上移一位</source>
        <translation>Move Up</translation>
    </message>
    <message id="下移一位">
        <source>下移一位</source>
        <translation>Move Down</translation>
    </message>
    <message id="智能展示">
        <source>智能展示</source>
        <translation>Smart Display</translation>
    </message>
    <message id="智能展示分组">
        <source>智能展示分组</source>
        <translation>Smart Group Display</translation>
    </message>
    <message id="智能排序">
        <source>智能排序</source>
        <translation>Smart Sort</translation>
    </message>
    <message id="编辑备注">
        <source>编辑备注</source>
        <translation>Edit Note</translation>
    </message>
    <message id="列表显示备注">
        <source>列表显示备注</source>
        <translation>Show Notes in List</translation>
    </message>
    <message id="可融资融券股票">
        <source>可融资融券股票</source>
        <translation>Margin &amp; Short Stocks</translation>
    </message>
    <message id="OTC市场">
        <source>OTC市场</source>
        <translation>OTC Market</translation>
    </message>
    <message id="夜盘">
        <source>夜盘</source>
        <translation>Overnight</translation>
    </message>
    <message id="可融资股票">
        <source>可融资股票</source>
        <translation>Marginable Stocks</translation>
    </message>
    <message id="相关成分股">
        <source>相关成分股</source>
        <translation>Constituents</translation>
    </message>
    <message id="同行业股票涨幅排名">
        <source>同行业股票涨幅排名</source>
        <translation>Same-Industry Ranking by Change</translation>
    </message>
</context>
</TS>
