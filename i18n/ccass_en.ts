<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="历史走势图">
        <source>历史走势图</source>
        <translation>History Trend</translation>
    </message>
    <message id="收起历史走势图">
        <source>收起历史走势图</source>
        <translation>Collapse the history trend chart</translation>
    </message>
    <message id="展开历史走势图">
        <source>展开历史走势图</source>
        <translation>Expand the history trend chart</translation>
    </message>
    <message id="TOP5集中度">
        <source>TOP5集中度</source>
        <translation>TOP5 Concentration</translation>
    </message>
    <message id="TOP10集中度">
        <source>TOP10集中度</source>
        <translation>TOP10 Concentration</translation>
    </message>
    <message id="100%*前%1名占比之和/(CCASS占比-不记名投资者占比)">
        <source>100%*前%1名占比之和/(CCASS占比-不记名投资者占比)</source>
        <translation>100% x sum of the top %1 holders' shares / (CCASS share - unnamed investors' share)</translation>
    </message>
    <message id="TOP5占比">
        <source>TOP5占比</source>
        <translation>TOP5 Share</translation>
    </message>
    <message id="TOP5集中度变动排行">
        <source>TOP5集中度变动排行</source>
        <translation>TOP5 Concentration Change</translation>
    </message>
    <message id="公司回购信息">
        <source>公司回购信息</source>
        <translation>Company Buybacks</translation>
    </message>
    <message id="占比变动">
        <source>占比变动</source>
        <translation>Change</translation>
    </message>
    <message id="参与者">
        <source>参与者</source>
        <translation>Participant</translation>
    </message>
    <message id="变动市值">
        <source>变动市值</source>
        <translation>Changed Value</translation>
    </message>
    <message id="回购均价">
        <source>回购均价</source>
        <translation>Avg Buyback Price</translation>
    </message>
    <message id="回购比例">
        <source>回购比例</source>
        <translation>Ratio</translation>
    </message>
    <message id="回购金额">
        <source>回购金额</source>
        <translation>Buyback Amount</translation>
    </message>
    <message id="持股变动">
        <source>持股变动</source>
        <translation>Change</translation>
    </message>
    <message id="近1周">
        <source>近1周</source>
        <translation>Last Week</translation>
    </message>
    <message id="近1天">
        <source>近1天</source>
        <translation>Last Day</translation>
    </message>
    <message id="增持比例">
        <source>增持比例</source>
        <translation>Increase %</translation>
    </message>
    <message id="增持市值">
        <source>增持市值</source>
        <translation>Increase Value</translation>
    </message>
    <message id="减持比例">
        <source>减持比例</source>
        <translation>Decrease %</translation>
    </message>
    <message id="减持市值">
        <source>减持市值</source>
        <translation>Decrease Value</translation>
    </message>
    <message id="每日沽空比例">
        <source>每日沽空比例</source>
        <translation>Daily Short</translation>
    </message>
    <message id="未平仓沽空">
        <source>未平仓沽空</source>
        <translation>Open Short</translation>
    </message>
    <message id="%@（%@）出现非市场操作转仓不少于%@股，占比不少于%@">
        <source>%@（%@）出现非市场操作转仓不少于%@股，占比不少于%@</source>
        <translation>%@ (%@) saw non-market transfers of no fewer than %@ shares, no less than %@</translation>
    </message>
    <message id="中等">
        <source>中等</source>
        <translation>Medium</translation>
    </message>
    <message id="全部等级">
        <source>全部等级</source>
        <translation>All Levels</translation>
    </message>
    <message id="出现非市场操作转仓不少于%@股票">
        <source>出现非市场操作转仓不少于%@股票</source>
        <translation>Non-market transfers of no less than %@ of the shares</translation>
    </message>
    <message id="提仓">
        <source>提仓</source>
        <translation>Withdrawals</translation>
    </message>
    <message id="提仓+转仓">
        <source>提仓+转仓</source>
        <translation>Withdrawals + Transfers</translation>
    </message>
    <message id="有股东从非中央结算系统单日转出%@股票">
        <source>有股东从非中央结算系统单日转出%@股票</source>
        <translation>A shareholder moved %@ of the shares out of non-CCASS holdings in one day</translation>
    </message>
    <message id="有股东从非中央结算系统单日转出%@（%@）%@股，占比%@">
        <source>有股东从非中央结算系统单日转出%@（%@）%@股，占比%@</source>
        <translation>A shareholder moved %@ (%@) %@ shares out of non-CCASS holdings in one day, %@ of the total</translation>
    </message>
    <message id="有股东从非中央结算系统连续3交易日累计转出%@股票">
        <source>有股东从非中央结算系统连续3交易日累计转出%@股票</source>
        <translation>A shareholder moved %@ of the shares out of non-CCASS holdings over 3 trading days</translation>
    </message>
    <message id="有股东从非中央结算系统连续3交易日累计转出%@（%@）%@股，占比%@">
        <source>有股东从非中央结算系统连续3交易日累计转出%@（%@）%@股，占比%@</source>
        <translation>A shareholder moved %@ (%@) %@ shares out of non-CCASS holdings over 3 trading days, %@ of the total</translation>
    </message>
    <message id="轻量">
        <source>轻量</source>
        <translation>Light</translation>
    </message>
    <message id="重要">
        <source>重要</source>
        <translation>Important</translation>
    </message>
    <message id="Top5占比=100%*前5名占比之和/(CCASS占比-不记名投资者占比)">
        <source>Top5占比=100%*前5名占比之和/(CCASS占比-不记名投资者占比)</source>
        <translation>Top5 share = 100% x sum of the top 5 shares / (CCASS share - unnamed investors' share)</translation>
    </message>
    <message id="共有 %@ 条数据">
        <source>共有 %@ 条数据</source>
        <translation>%@ records in all</translation>
    </message>
    <message id="非市场大额股份转移提示">
        <source>非市场大额股份转移提示</source>
        <translation>Large Non-market Share Transfers</translation>
    </message>
    <message id="免责声明：用户不得以任何形式或方式复制、转载、下载或储存此处提供的任何内容、信息或数据。数据供应商及其控股公司和附属公司尽力确保所提供信息的准确性和可靠性，但不保证其准确可靠，亦不对因任何不准确或遗漏而引起的任何损失或损害承担责任（不论是侵权、合约或其他责任）。">
        <source>免责声明：用户不得以任何形式或方式复制、转载、下载或储存此处提供的任何内容、信息或数据。数据供应商及其控股公司和附属公司尽力确保所提供信息的准确性和可靠性，但不保证其准确可靠，亦不对因任何不准确或遗漏而引起的任何损失或损害承担责任（不论是侵权、合约或其他责任）。</source>
        <translation>Disclaimer: users may not reproduce, copy, download or store any content, information or data provided here in any form or manner. The data vendor, its holding companies and their subsidiaries endeavour to ensure the accuracy and reliability of the information provided but do not guarantee it, and accept no liability, whether in tort, contract or otherwise, for any loss or damage arising from any inaccuracy or omission.</translation>
    </message>
    <message id="回购查询">
        <source>回购查询</source>
        <translation>Buyback Query</translation>
    </message>
    <message id="数仓异动">
        <source>数仓异动</source>
        <translation>CCASS Changes</translation>
    </message>
    <message id="沽空查询">
        <source>沽空查询</source>
        <translation>Short Selling Query</translation>
    </message>
    <message id="结算系统-参与者">
        <source>结算系统-参与者</source>
        <translation>CCASS - Participant</translation>
    </message>
    <message id="结算系统-股票">
        <source>结算系统-股票</source>
        <translation>CCASS - Stock</translation>
    </message>
    <message id="托管人">
        <source>托管人</source>
        <translation>Custodians</translation>
    </message>
    <message id="经纪商">
        <source>经纪商</source>
        <translation>Broker</translation>
    </message>
    <message id="其他中间人">
        <source>其他中间人</source>
        <translation>Other intermediaries</translation>
    </message>
    <message id="中间人">
        <source>中间人</source>
        <translation>Intermediaries</translation>
    </message>
    <message id="记名投资者">
        <source>记名投资者</source>
        <translation>Named investors</translation>
    </message>
    <message id="不记名投资者">
        <source>不记名投资者</source>
        <translation>Unnamed investors</translation>
    </message>
    <message id="CCASS总数">
        <source>CCASS总数</source>
        <translation>CCASS total</translation>
    </message>
    <message id="CCASS以外">
        <source>CCASS以外</source>
        <translation>Outside CCASS</translation>
    </message>
    <message id="总发行股数">
        <source>总发行股数</source>
        <translation>Total issued shares</translation>
    </message>
    <message id="当日股数">
        <source>当日股数</source>
        <translation>Shares on the day</translation>
    </message>
    <message id="上日股数">
        <source>上日股数</source>
        <translation>Shares on the previous day</translation>
    </message>
    <message id="变动股数">
        <source>变动股数</source>
        <translation>Change in shares</translation>
    </message>
    <message id="转出比例">
        <source>转出比例</source>
        <translation>Share transferred out</translation>
    </message>
    <message id="市场成交均价">
        <source>市场成交均价</source>
        <translation>Average market price</translation>
    </message>
    <message id="涉及市值">
        <source>涉及市值</source>
        <translation>Market value concerned</translation>
    </message>
    <message id="券商单边交易总股数">
        <source>券商单边交易总股数</source>
        <translation>Shares of one-sided broker trades</translation>
    </message>
    <message id="市场成交量">
        <source>市场成交量</source>
        <translation>Market volume</translation>
    </message>
    <message id="转仓股数">
        <source>转仓股数</source>
        <translation>Shares moved between positions</translation>
    </message>
    <message id="转仓比例">
        <source>转仓比例</source>
        <translation>Share moved</translation>
    </message>
    <message id="汇总概览">
        <source>汇总概览</source>
        <translation>Summary</translation>
    </message>
    <message id="股东类型">
        <source>股东类型</source>
        <translation>Holder type</translation>
    </message>
    <message id="持股数">
        <source>持股数</source>
        <translation>Shares held</translation>
    </message>
    <message id="占比">
        <source>占比</source>
        <translation>Share</translation>
    </message>
    <message id="非中央结算系统转出">
        <source>非中央结算系统转出</source>
        <translation>Transferred out of CCASS</translation>
    </message>
    <message id="非市场操作转仓">
        <source>非市场操作转仓</source>
        <translation>Non-market position transfer</translation>
    </message>
    <message id="参与者编码">
        <source>参与者编码</source>
        <translation>Participant ID</translation>
    </message>
    <message id="中央结算系统参与者名称">
        <source>中央结算系统参与者名称</source>
        <translation>CCASS participant name</translation>
    </message>
    <message id="持股数量">
        <source>持股数量</source>
        <translation>Shares held</translation>
    </message>
    <message id="持股变动数">
        <source>持股变动数</source>
        <translation>Change in shares</translation>
    </message>
    <message id="持股比例">
        <source>持股比例</source>
        <translation>Holding ratio</translation>
    </message>
    <message id="变动比例">
        <source>变动比例</source>
        <translation>Change ratio</translation>
    </message>
    <message id="最后持股日期">
        <source>最后持股日期</source>
        <translation>Last holding date</translation>
    </message>
    <message id="共有 %1 条数据">
        <source>共有 %1 条数据</source>
        <translation>%1 records in all</translation>
    </message>
    <message id="持股日期">
        <source>持股日期</source>
        <translation>Holding date</translation>
    </message>
    <message id="至">
        <source>至</source>
        <translation>to</translation>
    </message>
    <message id="输入股票代码/名称/拼音">
        <source>输入股票代码/名称/拼音</source>
        <translation>Enter code/name/pinyin</translation>
    </message>
    <message id="仅支持查询最近12个月的数据。">
        <source>仅支持查询最近12个月的数据。</source>
        <translation>Only data of the last 12 months can be queried.</translation>
    </message>
    <message id="确定">
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message id="每次查询的时间区域不能超过12个月长度">
        <source>每次查询的时间区域不能超过12个月长度</source>
        <translation>A query range may not exceed 12 months</translation>
    </message>
    <message id="腾讯控股">
        <source>腾讯控股</source>
        <translation>Tencent</translation>
    </message>
    <message id="交易日期">
        <source>交易日期</source>
        <translation>Trade Date</translation>
    </message>
    <message id="代码">
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message id="名称">
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message id="持股市值">
        <source>持股市值</source>
        <translation>Holding Value</translation>
    </message>
    <message id="当日收盘价">
        <source>当日收盘价</source>
        <translation>Close of the Day</translation>
    </message>
    <message id="净买卖股数">
        <source>净买卖股数</source>
        <translation>Net Shares Bought/Sold</translation>
    </message>
    <message id="经纪商持股详情">
        <source>经纪商持股详情</source>
        <translation>Broker Holding Details</translation>
    </message>
    <message id="最多支持5个标签页">
        <source>最多支持5个标签页</source>
        <translation>At most 5 tabs are supported</translation>
    </message>
    <message id="请关闭部分再新建标签页">
        <source>请关闭部分再新建标签页</source>
        <translation>Close some tabs before opening a new one</translation>
    </message>
    <message id="变动均价">
        <source>变动均价</source>
        <translation>Avg. Price of Change</translation>
    </message>
    <message id="数仓_汇丰银行">
        <source>数仓_汇丰银行</source>
        <translation>Chengwan Bank</translation>
    </message>
    <message id="持股比例前5">
        <source>持股比例前5</source>
        <translation>Top 5 by Holding Ratio</translation>
    </message>
    <message id="变动比例前5">
        <source>变动比例前5</source>
        <translation>Top 5 by Change Ratio</translation>
    </message>
    <message id="持股市值前5">
        <source>持股市值前5</source>
        <translation>Top 5 by Holding Value</translation>
    </message>
    <message id="日K图">
        <source>日K图</source>
        <translation>Daily K-line Chart</translation>
    </message>
    <message id="加载中…">
        <source>加载中…</source>
        <translation>Loading…</translation>
    </message>
    <message id="沽空均价_rank">
        <source>沽空均价_rank</source>
        <translation>Avg price</translation>
    </message>
    <message id="沽空金额_rank">
        <source>沽空金额_rank</source>
        <translation>Amount</translation>
    </message>
    <message id="沽空比例_rank">
        <source>沽空比例_rank</source>
        <translation>Ratio</translation>
    </message>
    <message id="未平仓沽空量_rank">
        <source>未平仓沽空量_rank</source>
        <translation>Shares</translation>
    </message>
    <message id="本周合计沽空量_rank">
        <source>本周合计沽空量_rank</source>
        <translation>This week</translation>
    </message>
    <message id="占总股本_rank">
        <source>占总股本_rank</source>
        <translation>% of issued</translation>
    </message>
    <message id="回购均价_rank">
        <source>回购均价_rank</source>
        <translation>Avg price</translation>
    </message>
    <message id="回购金额_rank">
        <source>回购金额_rank</source>
        <translation>Amount</translation>
    </message>
</context>
</TS>
